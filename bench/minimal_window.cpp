// bench-minimal-window: the smallest Qt Widgets program that shows one empty
// window; the yardstick of the editor's start-up time and memory.
//   bench-minimal-window [--quit-after-show] [--with-text]
// --with-text puts one line of text in the window: the smallest window that
// needs the font database, as every window of the editor does.
#include "gui/widgets/quit_on_expose.h" // the editor's own, header-only: no library of the editor is linked

#include <QApplication>
#include <QCommandLineParser>
#include <QLabel>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption quitAfterShow(QStringLiteral("quit-after-show"),
                                           QStringLiteral("Quit as soon as the window is exposed."));
    parser.addOption(quitAfterShow);
    const QCommandLineOption withText(QStringLiteral("with-text"), QStringLiteral("Show one line of text in the window."));
    parser.addOption(withText);
    parser.process(app);

    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal"));
    window.resize(640, 360); // the size of the editor's main window
    if (parser.isSet(withText))
        (new QLabel(QStringLiteral("Quorvane - Exercices"), &window))->move(20, 20);
    if (parser.isSet(quitAfterShow))
        app.installEventFilter(new qv::ui::QuitOnExpose(&app));
    window.show();
    return app.exec();
}
