#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace qv::ui {

// --quit-after-show (a benchmark aid): installed on the application, quits
// once the first window has been exposed and painted, so that a start-up
// measurement ends when the user sees the window. Header-only: the
// benchmark's minimal window program uses it without the editor's libraries.
class QuitOnExpose : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && watched->isWindowType() && static_cast<QWindow *>(watched)->isExposed()) {
            qApp->removeEventFilter(this);
            // The window paints while it handles this event; quit right after.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }
};

} // namespace qv::ui
