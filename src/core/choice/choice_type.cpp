#include "core/choice/choice_exercise.h"

#include "core/choice/choice_modern_page.h"
#include "core/choice/choice_page.h"

namespace qv {

const ExerciseType<ChoiceExercise> &exerciseType(std::type_identity<ChoiceExercise>)
{
    static const ExerciseType<ChoiceExercise> type{
        .extension = u".QVB",
        .jsonName = u"choice",
        .displayName = u"Choix multiple",
        .mimeComment = u"Quorvane multiple-choice exercise",
        .mimeCommentFr = u"Exercice Quorvane : choix multiple",
        .utf16File = false,
        .rows = rowsByFields<&ChoiceExercise::questions, &ChoiceQuestion::question, &ChoiceQuestion::exactAnswer,
                             &ChoiceQuestion::choice1, &ChoiceQuestion::choice2, &ChoiceQuestion::choice3>(
            {{u"Question", 2000}, {u"Réponse exacte", 1750}, {u"Choix 1", 1750}, {u"Choix 2", 1750}, {u"Choix 3", 1750}}),
        .parseFile = parseChoiceFile,
        .writeFile = serializeChoiceFile,
        .buildPage = choicePageBytes,
        .buildModernPage = buildModernChoicePage,
        .check = checkChoiceExercise,
        .toJson = choiceToJson,
        .fromJson = choiceFromJson,
        .texts = choiceTexts,
        .textPlace = choiceTextPlace,
    };
    return type;
}

} // namespace qv
