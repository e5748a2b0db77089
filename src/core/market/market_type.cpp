#include "core/market/market_exercise.h"

#include "core/market/market_modern_page.h"
#include "core/market/market_page.h"

namespace qv {

const ExerciseType<MarketExercise> &exerciseType(std::type_identity<MarketExercise>)
{
    static const ExerciseType<MarketExercise> type{
        .extension = u".QVA",
        .jsonName = u"market",
        .displayName = u"Emporium, le marché des mots",
        .mimeComment = u"Quorvane word-market exercise",
        .mimeCommentFr = u"Exercice Quorvane : Emporium, le marché des mots",
        .utf16File = false,
        .rows = rowsByFields<&MarketExercise::rows, &MarketRow::sentenceStart, &MarketRow::frenchTerm,
                             &MarketRow::sentenceEnd, &MarketRow::exactAnswer>(
            {{u"Début de phrase", 1500}, {u"Terme français", 1500}, {u"Fin de phrase", 1500}, {u"Réponse exacte", 1500}}),
        .parseFile = parseMarketFile,
        .writeFile = serializeMarketFile,
        .buildPage = marketPageBytes,
        .buildModernPage = buildModernMarketPage,
        .check = checkMarketExercise,
        .toJson = marketToJson,
        .fromJson = marketFromJson,
        .texts = marketTexts,
        .textPlace = marketTextPlace,
    };
    return type;
}

} // namespace qv
