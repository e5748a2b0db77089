#include "core/choice/choice_exercise.h"

#include "core/choice/choice_modern_page.h"
#include "core/choice/choice_page.h"

namespace qv {

const ExerciseType<ChoiceExercise> &exerciseType(std::type_identity<ChoiceExercise>)
{
    static const ExerciseType<ChoiceExercise> type{
        {u".QVB", u"choice", u"Choix multiple", false},
        parseChoiceFile,
        serializeChoiceFile,
        choicePageBytes,
        buildModernChoicePage,
        checkChoiceExercise,
        choiceToJson,
        choiceFromJson,
        choiceTexts,
        choiceTextPlace,
    };
    return type;
}

} // namespace qv
