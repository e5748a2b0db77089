/*
 * Registers the text-with-gaps exercise type as one descriptor that ties its JSON name, display
 * names, checker, JSON and native readers and writers and its modern page builder together, with
 * no classic file or page; native files hold "text" at the top level and "answers", "hint" and
 * "explanation" in each item.
 */
#include "core/gaps/gaps_exercise.h"

#include "core/gaps/gaps_modern_page.h"

namespace qv {

// The text with gaps is kept in the Quorvane file alone: no classic file, no
// classic page.
const ExerciseType<GapsExercise> &exerciseType(std::type_identity<GapsExercise>)
{
    // A function-local static: built once, on the first call, even when several threads call at
    // once, and every caller gets a reference to that same descriptor.
    static const ExerciseType<GapsExercise> type{
        .jsonName = u"gaps",
        .displayName = u"Texte à trous",
        .mimeComment = u"Quorvane text with gaps",
        .mimeCommentFr = u"Exercice Quorvane\u00a0: Texte à trous",
        .rows = noRows<GapsExercise>(),
        .classicFile = std::nullopt,
        .classicPage = std::nullopt,
        .buildModernPage = buildModernGapsPage,
        .check = checkGapsExercise,
        .toJson = gapsToJson,
        .fromJson = gapsFromJson,
        .toNative = gapsToNative,
        .nativeKeys = QList<QStringView>{u"text"},
        .nativeItemKeys = QList<QStringView>{u"answers", u"hint", u"explanation"},
        .fromNative = gapsFromNative,
        .texts = gapsTexts,
        .textPlace = gapsTextPlace,
    };
    return type;
}

} // namespace qv
