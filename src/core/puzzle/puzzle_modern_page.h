#pragma once

#include "core/deployment_settings.h"
#include "core/modern_page.h"
#include "core/puzzle/puzzle_exercise.h"

#include <QByteArray>

namespace qv {

// The "moderne" puzzle page: the source text as a focusable region from
// which the student selects a piece (mouse, touch or Shift+arrows) and drags
// it onto a box, places it with the box's button, or types it. A piece placed
// or dropped is kept only when it is the box's answer (outer spaces aside);
// "Correction" trims the boxes, says which are right and shows the answers.
// Rows whose segment and answer are both blank are left out.
QByteArray buildModernPuzzlePage(const PuzzleExercise &exercise, const DeploymentSettings &settings,
                                 const ModernPageOptions &options = {});

} // namespace qv
