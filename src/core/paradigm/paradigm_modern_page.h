#pragma once

#include "core/deployment_settings.h"
#include "core/modern_page.h"
#include "core/paradigm/paradigm_exercise.h"

#include <QByteArray>

namespace qv {

// The modern page of the table of forms: each table a real <table> with its
// caption and its headings (th with scope), inside a box that scrolls
// sideways on a narrow screen with the header column kept in view. Its cells
// are empty places; the data block's "tables" gives each cell its forms
// ({"forms": [...], "given": true}) and each table its "lang" ("grc" when
// every form is Greek) and its explanation, and "drawnCells" the option
// "Cases à trouver". The page's script puts a field in each cell to find
// (drawn anew at each attempt when the teacher asked for a draw) and the
// first form in each shown cell. Greek fields take Greek from any keyboard:
// Beta Code converted as the student types (the switch "β→α" turns that
// off), and the keypad "Clavier grec" under the table being filled in.
QByteArray buildModernParadigmPage(const ParadigmExercise &exercise, const DeploymentSettings &settings,
                                   const ModernPageOptions &options);

} // namespace qv
