#pragma once

#include "core/deployment_settings.h"
#include "core/lesson/lesson_file.h"
#include "core/scorm/scorm_package.h"
#include "core/types/exercise_types.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace qv::scorm {

// The exercise's page as a package holds it: the modern page, with the script
// that reports the student's result to the platform.
QByteArray scormPage(const AnyExercise &exercise, const DeploymentSettings &settings);
// The exercise's pass mark, in per cent: the package's mastery score.
int scormPassMark(const AnyExercise &exercise);

// The pages of a lesson's package: each exercise a SCO of its own, in the
// lesson's order, listed by its file's name (`paths`, one per exercise).
QList<PackagePage> lessonPackagePages(const QList<AnyExercise> &exercises, const QStringList &paths,
                                      const DeploymentSettings &settings);
// The title of a lesson's package (its organisation): the lesson's title, or
// the name of its file when it has none.
QString lessonPackageTitle(const Lesson &lesson, const QString &lessonPath);

} // namespace qv::scorm
