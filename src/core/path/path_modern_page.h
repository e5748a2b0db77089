#pragma once

#include "core/deployment_settings.h"
#include "core/modern_page.h"
#include "core/path/path_exercise.h"

#include <QByteArray>
#include <QStringList>

namespace qv {

// The "moderne" words-on-path page: one UTF-8 HTML5 file with the 10 by 10
// grid of squares "Case A1" to "Case J10". The student types letters into the
// squares or presses the letter buttons, which fill the current square; each
// letter is checked and counted as the classic page's buttons do, and
// "Vérification" writes the solution into every wrong square.
QByteArray buildModernPathPage(const PathExercise &exercise, const DeploymentSettings &settings,
                               const ModernPageOptions &options = {});

// The page's letter buttons: one for each letter the solution needs, Latin
// letters as capitals in alphabetical order, then the others (Greek...) in
// lower case, in the order of their base letters.
QStringList modernPathLetters(const PathExercise &exercise);

} // namespace qv
