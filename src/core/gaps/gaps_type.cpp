#include "core/gaps/gaps_exercise.h"

#include "core/gaps/gaps_modern_page.h"

namespace qv {

// The text with gaps is kept in the Quorvane file alone: no classic file, no
// classic page.
const ExerciseType<GapsExercise> &exerciseType(std::type_identity<GapsExercise>)
{
    static const ExerciseType<GapsExercise> type{
        .extension = u"",
        .jsonName = u"gaps",
        .displayName = u"Texte à trous",
        .mimeComment = u"Quorvane text with gaps",
        .mimeCommentFr = u"Exercice Quorvane\u00a0: Texte à trous",
        .utf16File = false,
        .rows = noRows<GapsExercise>(),
        .parseFile = nullptr,
        .writeFile = nullptr,
        .buildPage = nullptr,
        .buildModernPage = buildModernGapsPage,
        .check = checkGapsExercise,
        .toJson = gapsToJson,
        .fromJson = gapsFromJson,
        .toNative = gapsToNative,
        .nativeKeys = QList<QStringView>{u"text"},
        .nativeItemKeys = QList<QStringView>{u"answers", u"hint", u"explanation"},
        .fromNative = gapsFromNative,
        .classicMisfits = nullptr,
        .texts = gapsTexts,
        .textPlace = gapsTextPlace,
    };
    return type;
}

} // namespace qv
