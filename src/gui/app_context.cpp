/*
 * Holds the deployment settings in force for the whole process, together with the file they came
 * from, in function-local statics. It also builds the Greek font and the resource paths of
 * pictures. The settings start as defaultDeploymentSettings() on first access and are replaced
 * wholesale by setDeploymentSettings; references already handed out see the replacement.
 */
#include "gui/app_context.h"


// The pictures are compiled into the window library; a static library must
// register them itself.
static void initPictures()
{
    Q_INIT_RESOURCE(quorvane);
}

namespace qv {

namespace {
DeploymentSettings &current()
{
    static DeploymentSettings settings = defaultDeploymentSettings();
    return settings;
}
QString &currentFile()
{
    static QString file;
    return file;
}
} // namespace

const DeploymentSettings &deploymentSettings()
{
    return current();
}

const QString &deploymentSettingsFile()
{
    return currentFile();
}

void setDeploymentSettings(const DeploymentSettings &settings, const QString &file)
{
    current() = settings;
    currentFile() = file;
}

QFont greekFont(qreal pointSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("Palatino Linotype"), QStringLiteral("Gentium Plus"), QStringLiteral("Gentium"),
                      QStringLiteral("Noto Serif"), QStringLiteral("DejaVu Serif")});
    font.setPointSizeF(pointSize);
    return font;
}

QString picturePath(const QString &name)
{
    // The static's initializer runs initPictures once, on the first request for a path, and C++11
    // makes that single run thread-safe.
    static const bool registered = [] {
        initPictures();
        return true;
    }();
    Q_UNUSED(registered);
    return QStringLiteral(":/pictures/%1.svg").arg(name);
}

QIcon picture(const QString &name)
{
    return QIcon(picturePath(name));
}

} // namespace qv
