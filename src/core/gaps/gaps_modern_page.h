#pragma once

#include "core/deployment_settings.h"
#include "core/gaps/gaps_exercise.h"
#include "core/modern_page.h"

#include <QByteArray>

namespace qv {

// The modern page of the text with gaps: the text with an input in each gap,
// sized to its longest answer, and one "Valider" that marks every gap. Each
// gap is an empty place in the text; its data ({"answers", "size", "lang":
// "grc" for a Greek gap, "hint" and "explanation" as runs}) is in the data
// block's "gaps", from which the page's script builds its field. A gap
// whose answers are Greek takes Greek from any keyboard: Beta Code converted
// as the student types (its switch "β→α" turns that off), and the keypad
// "Clavier grec" under the gap being typed in.
QByteArray buildModernGapsPage(const GapsExercise &exercise, const DeploymentSettings &settings,
                               const ModernPageOptions &options);

} // namespace qv
