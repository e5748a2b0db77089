#include "core/path/path_exercise.h"

#include "core/path/path_modern_page.h"
#include "core/path/path_page.h"

namespace qv {

const ExerciseType<PathExercise> &exerciseType(std::type_identity<PathExercise>)
{
    static const ExerciseType<PathExercise> type{
        {u".QVC", u"path", u"Mots sur sentier", false},
        parsePathFile,
        serializePathFile,
        pathPageBytes,
        buildModernPathPage,
        checkPathExercise,
        pathToJson,
        pathFromJson,
        pathTexts,
        pathTextPlace,
    };
    return type;
}

} // namespace qv
