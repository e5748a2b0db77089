#pragma once

#include "core/choice/choice_exercise.h"
#include "core/deployment_settings.h"

#include <QByteArray>
#include <QString>

namespace qv {

struct ChoicePage {
    QString text;   // the page text; its last line has no line end of its own
    QString footer; // the credits footer line
};

ChoicePage buildChoicePage(const ChoiceExercise &exercise, const DeploymentSettings &settings);

// The page file: Windows-1252, the text and the footer each followed by CR LF.
QByteArray choicePageFile(const ChoicePage &page);

// choicePageFile(buildChoicePage(exercise, settings)), with the parts that do
// not depend on the exercise encoded once for a batch.
QByteArray choicePageBytes(const ChoiceExercise &exercise, const DeploymentSettings &settings);

} // namespace qv
