/*
 * Builds, once, the descriptor through which the rest of the program reads, writes, checks,
 * displays and converts a words-on-path exercise, wiring in functions declared elsewhere.
 * pathClassicMisfits adds the one limit of the classic file: its fixed square grid.
 */
#include "core/path/path_exercise.h"

#include "core/item_list.h"

#include "core/path/path_modern_page.h"
#include "core/path/path_page.h"

#include <algorithm>

namespace qv {

// Nothing is lost for a ClassicPathSize × ClassicPathSize grid. Any other size gives one French
// line naming it; a 12 × 8 grid yields that single line with 12 and 8.
static QStringList pathClassicMisfits(const PathExercise &exercise)
{
    if (exercise.rows == ClassicPathSize && exercise.columns == ClassicPathSize)
        return {};
    return {QStringLiteral("une grille de %1 × %2 cases (le fichier classique en garde 10 × 10)")
                .arg(exercise.rows).arg(exercise.columns)};
}


const ExerciseType<PathExercise> &exerciseType(std::type_identity<PathExercise>)
{
    // A function-local static is built on the first call, and every caller then gets the same
    // object.
    static const ExerciseType<PathExercise> type{
        .jsonName = u"path",
        .displayName = u"Mots sur sentier",
        .mimeComment = u"Quorvane words-on-path exercise",
        .mimeCommentFr = u"Exercice Quorvane\u00a0: mots sur sentier",
        .rows = noRows<PathExercise>(), // a grid of squares, edited square by square
        .classicFile = ClassicFile<PathExercise>{
            .extension = u".QVC",
            .utf16 = false,
            .parse = parsePathFile,
            .write = serializePathFile,
            .misfits = pathClassicMisfits,
        },
        .classicPage = ClassicPage<PathExercise>{.build = pathPageBytes},
        .buildModernPage = buildModernPathPage,
        .check = checkPathExercise,
        .toJson = pathToJson,
        .fromJson = pathFromJson,
        .toNative = pathToNative,
        .nativeKeys = QList<QStringView>{u"rows", u"columns", u"cells", u"horizontal", u"vertical"},
        .nativeItemKeys = QList<QStringView>{},
        .fromNative = pathFromNative,
        .texts = pathTexts,
        .textPlace = pathTextPlace,
    };
    return type;
}

} // namespace qv
