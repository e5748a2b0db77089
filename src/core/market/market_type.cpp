/*
 * Describes the word-market exercise type in one static descriptor: its names, its five editor
 * columns, the classic file with its parser, writer and misfit check, the classic and modern page
 * builders, and the JSON and native conversions. marketClassicMisfits lists what a market exercise
 * holds that the classic file cannot keep: rows beyond the classic item count, and any
 * explanation.
 */
#include "core/market/market_exercise.h"

#include "core/item_list.h"

#include "core/market/market_modern_page.h"
#include "core/market/market_page.h"

#include <algorithm>

namespace qv {

namespace {

// More items than the classic file's ten, or fewer (the classic file would add empty ones: nothing is lost).
QStringList itemMisfits(qsizetype count, const QString &what)
{
    // At or under the classic count nothing is lost, since a shorter list is padded with empty
    // items, so no line is reported.
    if (count <= ClassicItems)
        return {};
    return {QStringLiteral("%1 %2 (le fichier classique en garde %3)").arg(count).arg(what).arg(ClassicItems)};
}

} // namespace

static QStringList marketClassicMisfits(const MarketExercise &exercise)
{
    // Rows are the only counted items here; the label "lignes" goes into the message after the
    // count.
    QStringList lines = itemMisfits(exercise.rows.size(), QStringLiteral("lignes"));
    // Market words: the classic file and page hold any number of them (its
    // reader takes every line after the rows), whatever the editor's 35.
    if (std::any_of(exercise.rows.begin(), exercise.rows.end(), [](const MarketRow &row) { return !row.explanation.isEmpty(); }))
        lines.append(QStringLiteral("des explications"));
    // Empty when the exercise fits the classic file; each string names one thing that saving in
    // that format would drop.
    return lines;
}


// The unused tag argument only picks this overload for MarketExercise.
const ExerciseType<MarketExercise> &exerciseType(std::type_identity<MarketExercise>)
{
    // A function-local static, built once on the first call (C++ makes that initialization
    // thread-safe), so every caller gets a reference to the same descriptor.
    static const ExerciseType<MarketExercise> type{
        .jsonName = u"market",
        .displayName = u"Emporium, le marché des mots",
        .mimeComment = u"Quorvane word-market exercise",
        .mimeCommentFr = u"Exercice Quorvane\u00a0: Emporium, le marché des mots",
        .rows = rowsByFields<&MarketExercise::rows, &MarketRow::sentenceStart, &MarketRow::frenchTerm,
                             &MarketRow::sentenceEnd, &MarketRow::exactAnswer, &MarketRow::explanation>(
            {{u"Début de phrase", 1500}, {u"Terme français", 1500}, {u"Fin de phrase", 1500}, {u"Réponse exacte", 1500},
             {u"Explication", 0, false}}),
        .classicFile = ClassicFile<MarketExercise>{
            .extension = u".QVA",
            .utf16 = false,
            .parse = parseMarketFile,
            .write = serializeMarketFile,
            .misfits = marketClassicMisfits,
        },
        .classicPage = ClassicPage<MarketExercise>{.build = marketPageBytes},
        .buildModernPage = buildModernMarketPage,
        .check = checkMarketExercise,
        .toJson = marketToJson,
        .fromJson = marketFromJson,
        .toNative = marketToNative,
        .nativeKeys = QList<QStringView>{u"rows", u"words"},
        .nativeItemKeys = QList<QStringView>{u"sentenceStart", u"frenchTerm", u"sentenceEnd", u"exactAnswer", u"explanation"},
        .fromNative = marketFromNative,
        .texts = marketTexts,
        .textPlace = marketTextPlace,
    };
    return type;
}

} // namespace qv
