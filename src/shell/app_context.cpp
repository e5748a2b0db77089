/*
 * Keeps one process-wide copy of the deployment settings, built from the defaults on first use,
 * and builds the Greek font and named icons.
 */
#include "shell/app_context.h"

namespace qv {

namespace {
DeploymentSettings &current()
{
    // Initialized once, on the first call.
    static DeploymentSettings settings = defaultDeploymentSettings();
    return settings;
}
} // namespace

const DeploymentSettings &deploymentSettings()
{
    return current();
}

void setDeploymentSettings(const DeploymentSettings &settings)
{
    current() = settings;
}

QFont greekFont(qreal pointSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("Palatino Linotype"), QStringLiteral("Gentium Plus"), QStringLiteral("Gentium"),
                      QStringLiteral("Noto Serif"), QStringLiteral("DejaVu Serif")});
    font.setPointSizeF(pointSize);
    return font;
}

QIcon picture(const QString &name)
{
    // Icons come from the resources as ":/pictures/<name>.svg".
    return QIcon(QStringLiteral(":/pictures/%1.svg").arg(name));
}

} // namespace qv
