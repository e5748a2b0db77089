// bench-minimal-window: the smallest Qt Widgets program that shows one empty
// window; the yardstick of the editor's start-up time and memory.
//   bench-minimal-window [--quit-after-show]
#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// --quit-after-show: quits once the first window has been exposed and painted,
// exactly as the editor does.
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

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption quitAfterShow(QStringLiteral("quit-after-show"),
                                           QStringLiteral("Quit as soon as the window is exposed."));
    parser.addOption(quitAfterShow);
    parser.process(app);

    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal"));
    window.resize(640, 360); // the size of the editor's main window
    if (parser.isSet(quitAfterShow))
        app.installEventFilter(new QuitOnExpose(&app));
    window.show();
    return app.exec();
}
