#pragma once

#include "core/deployment_settings.h"
#include "core/market/market_exercise.h"
#include "core/modern_page.h"

#include <QByteArray>

namespace qv {

// The "moderne" word-market page: one UTF-8 HTML5 file. The student taps a
// word and then a gap, or a gap and then a word (Enter in a gap chooses it),
// or types into the gap, and checks each sentence with "Valider la ligne N":
// the same gains, expenses and totals as the classic page. Only the rows that
// hold something are shown; each word of the market is shown once.
QByteArray buildModernMarketPage(const MarketExercise &exercise, const DeploymentSettings &settings,
                                 const ModernPageOptions &options = {});

} // namespace qv
