#pragma once

#include "core/deployment_settings.h"
#include "core/path/path_exercise.h"

#include <QByteArray>
#include <QString>

namespace qv {

struct PathPage {
    QString head;
    QString body; // begins with CR LF
    QString foot;
};

PathPage BuildPathPage(const PathExercise &exercise, const DeploymentSettings &settings);

// The page file: Windows-1252, head, body and foot each followed by CR LF.
QByteArray pathPageFile(const PathPage &page);

// pathPageFile(BuildPathPage(exercise, settings)), with the parts that do not
// depend on the exercise encoded once for a batch.
QByteArray pathPageBytes(const PathExercise &exercise, const DeploymentSettings &settings);

} // namespace qv
