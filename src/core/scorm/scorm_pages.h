#pragma once

#include "core/deployment_settings.h"
#include "core/types/exercise_types.h"

#include <QByteArray>

namespace qv::scorm {

// The exercise's page as a package holds it: the modern page, with the script
// that reports the student's result to the platform.
QByteArray scormPage(const AnyExercise &exercise, const DeploymentSettings &settings);
// The exercise's pass mark, in per cent: the package's mastery score.
int scormPassMark(const AnyExercise &exercise);

} // namespace qv::scorm
