#include "gui/window_places.h"

#include "gui/widgets/screen_fit.h"

#include <QSettings>
#include <QWidget>

namespace qv::ui {

namespace {

const QString Group = QStringLiteral("fenetres");

QSettings settings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quorvane"), QStringLiteral("Quorvane"));
}

} // namespace

bool restoreWindowPlace(QWidget *window, const QString &key)
{
    const QByteArray kept = settings().value(Group + u'/' + key).toByteArray();
    if (kept.isEmpty() || !window->restoreGeometry(kept))
        return false;
    // A screen smaller than the one it was closed on, or gone: inside the free area all the same.
    if (!window->isMaximized() && !window->isFullScreen())
        keepOnScreen(window);
    return true;
}

void keepWindowPlace(const QWidget *window, const QString &key)
{
    QSettings s = settings();
    s.setValue(Group + u'/' + key, window->saveGeometry());
}

void forgetWindowPlaces()
{
    QSettings s = settings();
    s.remove(Group);
}

} // namespace qv::ui
