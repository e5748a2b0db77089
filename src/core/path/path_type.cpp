#include "core/path/path_exercise.h"

#include "core/path/path_modern_page.h"
#include "core/path/path_page.h"

namespace qv {

const ExerciseType<PathExercise> &exerciseType(std::type_identity<PathExercise>)
{
    static const ExerciseType<PathExercise> type{
        .extension = u".QVC",
        .jsonName = u"path",
        .displayName = u"Mots sur sentier",
        .mimeComment = u"Quorvane words-on-path exercise",
        .mimeCommentFr = u"Exercice Quorvane : mots sur sentier",
        .utf16File = false,
        .rows = noRows<PathExercise>(), // a grid of squares, edited square by square
        .parseFile = parsePathFile,
        .writeFile = serializePathFile,
        .buildPage = pathPageBytes,
        .buildModernPage = buildModernPathPage,
        .check = checkPathExercise,
        .toJson = pathToJson,
        .fromJson = pathFromJson,
        .texts = pathTexts,
        .textPlace = pathTextPlace,
    };
    return type;
}

} // namespace qv
