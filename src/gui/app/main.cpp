// quorvane: the exercise editor.
#include "gui/app_context.h"
#include "gui/app/main_window.h"
#include "gui/app/splash_window.h"
#include "gui/translations.h"
#include "gui/widgets/quit_on_expose.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QGuiApplication>

#include <cstdio>

using namespace qv;

int main(int argc, char **argv)
{
    // The application object must exist before the parser, pictures and translations that follow.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quorvane"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quorvane.Quorvane"));
    QApplication::setWindowIcon(picture(QStringLiteral("logo")));
    ui::installFrenchTranslations(&app);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Quorvane\u00a0: exercices interactifs"));
    parser.addHelpOption();
    QCommandLineOption settingsOption(QStringLiteral("settings"),
                                      QStringLiteral("Réglages de déploiement (fichier INI)."), QStringLiteral("FICHIER"));
    QCommandLineOption quitAfterShow(QStringLiteral("quit-after-show"),
                                     QStringLiteral("Quitte dès que la première fenêtre est affichée (mesure du démarrage)."));
    parser.addOption(settingsOption);
    parser.addOption(quitAfterShow);
    QCommandLineOption versionOption(QStringLiteral("version"), QStringLiteral("Affiche la version."));
    parser.addOption(versionOption);
    parser.addPositionalArgument(QStringLiteral("fichiers"), QStringLiteral("Exercices à ouvrir."), QStringLiteral("[FICHIER...]"));
    // QCommandLineParser::process prints help and exits for --help, and exits with an error on an
    // unknown option.
    parser.process(app);
    if (parser.isSet(versionOption)) {
        fputs("quorvane " QUORVANE_VERSION "\n", stdout);
        // The version goes to stdout. A failed flush, such as a closed pipe, makes the exit status
        // 1.
        return fflush(stdout) == 0 ? 0 : 1;
    }

    DeploymentSettings settings = defaultDeploymentSettings();
    QString reason;
    QString settingsFile;
    // Without --settings, an empty name is passed. On failure, the program prints the file
    // involved and the reason, then stops before any window appears.
    if (!loadDeploymentSettings(parser.value(settingsOption), &settings, &reason, &settingsFile)) {
        fprintf(stderr, "quorvane: %s: %s\n", qPrintable(settingsFile), qPrintable(reason));
        return 1;
    }
    // Stored before any window is built, since the windows read the settings in force through
    // deploymentSettings().
    setDeploymentSettings(settings, settingsFile);

    const QStringList files = parser.positionalArguments();
    MainWindow *mainWindow = nullptr;
    // Captures by reference: files, parser and mainWindow live in main until app.exec returns, and
    // the lambda may run later from the splash's signal.
    auto showMain = [&] {
        mainWindow = new MainWindow;
        mainWindow->setAttribute(Qt::WA_DeleteOnClose);
        if (files.isEmpty())
            mainWindow->show();
        else
            mainWindow->openFiles(files); // shows the main window itself when no editor opened
        // Work that an editor ended without saving (a crash, a power cut) is
        // offered back once the windows are up.
        if (!parser.isSet(quitAfterShow))
            QMetaObject::invokeMethod(mainWindow, &MainWindow::offerRecoveredWork, Qt::QueuedConnection);
    };

    // Installed before any window is shown, so that the first window to appear is the one that
    // ends the timed run.
    if (parser.isSet(quitAfterShow))
        app.installEventFilter(new ui::QuitOnExpose(&app));
    if (!files.isEmpty() || parser.isSet(quitAfterShow)) {
        // Opened from the desktop, or timed: straight to the exercises.
        showMain();
    } else {
        auto *splash = new SplashWindow;
        // Without files, the main window is built only once the splash screen has been left.
        QObject::connect(splash, &SplashWindow::left, showMain);
        splash->show();
    }
    return app.exec();
}
