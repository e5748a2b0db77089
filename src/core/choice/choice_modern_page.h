#pragma once

#include "core/choice/choice_exercise.h"
#include "core/deployment_settings.h"
#include "core/modern_page.h"

#include <QByteArray>

namespace qv {

// The "moderne" multiple-choice page: each question a group of radio buttons
// labelled by the question, one per choice that holds text; "Valider la
// question N" compares the chosen text with the exact answer as typed and
// gives "Bravo" 5/5 or "Aïe !" 0/5, with the running result. A validated
// question is locked. Questions without any choice are left out.
QByteArray buildModernChoicePage(const ChoiceExercise &exercise, const DeploymentSettings &settings,
                                 const ModernPageOptions &options = {});

} // namespace qv
