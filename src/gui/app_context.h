#pragma once

#include "core/deployment_settings.h"

#include <QFont>
#include <QIcon>

namespace qv {

// The deployment settings in force for this run of the editor, and the file
// they were read from ("" for the built-in settings).
const DeploymentSettings &deploymentSettings();
const QString &deploymentSettingsFile();
void setDeploymentSettings(const DeploymentSettings &settings, const QString &file = QString());

// The font for Greek text: Palatino Linotype where it exists, else a
// polytonic-capable serif.
QFont greekFont(qreal pointSize = 11);

// The program's drawn pictures (":/pictures/NAME.svg").
QIcon picture(const QString &name);
QString picturePath(const QString &name);

} // namespace qv
