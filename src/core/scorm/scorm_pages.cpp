#include "core/scorm/scorm_pages.h"

#include "core/choice/choice_modern_page.h"
#include "core/market/market_modern_page.h"
#include "core/modern_page.h"
#include "core/path/path_modern_page.h"
#include "core/puzzle/puzzle_modern_page.h"

#include <variant>

namespace qv::scorm {

QByteArray scormPage(const AnyExercise &exercise, const DeploymentSettings &settings)
{
    ModernPageOptions options;
    options.scorm = true;
    struct Builder {
        const DeploymentSettings &settings;
        const ModernPageOptions &options;
        QByteArray operator()(const PuzzleExercise &e) const { return buildModernPuzzlePage(e, settings, options); }
        QByteArray operator()(const ChoiceExercise &e) const { return buildModernChoicePage(e, settings, options); }
        QByteArray operator()(const MarketExercise &e) const { return buildModernMarketPage(e, settings, options); }
        QByteArray operator()(const PathExercise &e) const { return buildModernPathPage(e, settings, options); }
    };
    return std::visit(Builder{settings, options}, exercise);
}

} // namespace qv::scorm
