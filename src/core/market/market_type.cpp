#include "core/market/market_exercise.h"

#include "core/market/market_modern_page.h"
#include "core/market/market_page.h"

namespace qv {

const ExerciseType<MarketExercise> &exerciseType(std::type_identity<MarketExercise>)
{
    static const ExerciseType<MarketExercise> type{
        {u".QVA", u"market", u"Emporium, le marché des mots", false},
        parseMarketFile,
        serializeMarketFile,
        marketPageBytes,
        buildModernMarketPage,
        checkMarketExercise,
        marketToJson,
        marketFromJson,
        marketTexts,
        marketTextPlace,
    };
    return type;
}

} // namespace qv
