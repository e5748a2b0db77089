#pragma once

#include <QStringList>

namespace qv {

// The chronometer script of the classic puzzle and word-market pages, line by
// line: "Initialisation du chronomètre" starts it, "Arrêt du chronomètre" stops it.
QStringList classicChronometerScript();

} // namespace qv
