// Takes a picture of the screen with each window as the teacher sees it: the
// start-up window, the main window, each editor (and its edit panel), the
// main window back after "Fermer", the lesson's window, the About window, "Préférences", the
// progress window of a long wait and the file dialog (run under Xvfb by
// scripts/screenshots.sh). A window not wholly inside the free
// area of the screen is reported, and the run fails.
#include "core/async_job.h"
#include "core/types/exercise_types.h"
#include "gui/about_window.h"
#include "gui/app_context.h"
#include "gui/editors/editor_list.h"
#include "gui/frame/editor_window.h"
#include "gui/frame/frame_texts.h"
#include "gui/app/main_window.h"
#include "gui/app/splash_window.h"
#include "gui/lesson/lesson_window.h"
#include "gui/dialog_service.h"
#include "gui/preferences_dialog.h"
#include "gui/translations.h"
#include "gui/widgets/question_grid.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdio>

using namespace qv;

namespace {

bool shoot(QWidget *window, const QString &path)
{
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    QTest::qWait(300);
    QScreen *screen = window->screen();
    const QPixmap picture = screen->grabWindow(0);
    const QRect frame = window->frameGeometry();
    const bool whole = screen->availableGeometry().contains(frame);
    std::printf("%s: window %dx%d at %d,%d on a screen of %dx%d (scale %.1f)%s\n", qPrintable(QFileInfo(path).fileName()),
                frame.width(), frame.height(), frame.x(), frame.y(), screen->geometry().width(), screen->geometry().height(),
                screen->devicePixelRatio(), whole ? "" : " NOT WHOLE");
    return picture.save(path) && whole;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s FOLDER SUFFIX [LESSON]\n", argv[0]);
        return 2;
    }
    ui::installFrenchTranslations(&app);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QString suffix = QString::fromLocal8Bit(argv[2]);
    bool ok = true;
    {
        SplashWindow splash;
        ok = shoot(&splash, folder.filePath(QStringLiteral("splash-%1.png").arg(suffix))) && ok;
    }
    MainWindow main;
    ok = shoot(&main, folder.filePath(QStringLiteral("main-%1.png").arg(suffix))) && ok;
    // Left at the bottom right, half off the screen, as a window system may put it.
    const QRect free = main.screen()->availableGeometry();
    main.move(free.bottomRight() - QPoint(main.width() / 2, main.height() / 2));
    for (const ExerciseKind kind : exerciseKinds()) {
        EditorWindow *window = main.openEditor(kind);
        if (!window)
            continue;
        const QString name = typeInfo(kind).jsonName.toString();
        ok = shoot(window, folder.filePath(QStringLiteral("%1-%2.png").arg(name, suffix))) && ok;
        // The edit panel, as a click on the first row shows it.
        if (auto *grid = window->findChild<ui::QuestionGrid *>(QStringLiteral("grid"))) {
            grid->setCurrentCell(1, 1);
            emit grid->rowClicked(1, 1);
            ok = shoot(window, folder.filePath(QStringLiteral("%1-panel-%2.png").arg(name, suffix))) && ok;
        }
        window->closeEditor();
    }
    // The lesson's window, on a lesson of three exercises.
    if (argc > 3 && main.openLesson(QString::fromLocal8Bit(argv[3]))) {
        ok = shoot(main.lessonWindow(), folder.filePath(QStringLiteral("lesson-%1.png").arg(suffix))) && ok;
        main.lessonWindow()->close();
    }
    // Back after "Fermer" in the last editor.
    ok = shoot(&main, folder.filePath(QStringLiteral("main-back-%1.png").arg(suffix))) && ok;
    AboutWindow *about = AboutWindow::showAbout();
    ok = shoot(about, folder.filePath(QStringLiteral("about-%1.png").arg(suffix))) && ok;
    about->close();
    // "Préférences", as the teacher first opens it.
    {
        ui::PreferencesDialog preferences(teacherPreferences(deploymentSettings()), &main);
        ok = shoot(&preferences, folder.filePath(QStringLiteral("preferences-%1.png").arg(suffix))) && ok;
    }
    // The progress window of a long wait (printing the sheets), as it shows
    // after half a second; then "Annuler".
    {
        class Endless : public AsyncJob
        {
        public:
            void cancel() override { finish(); }
        } job;
        QTimer::singleShot(900, &main, [&] {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                auto *progress = qobject_cast<QProgressDialog *>(window);
                if (progress && progress->isVisible()) {
                    ok = shoot(progress, folder.filePath(QStringLiteral("progress-%1.png").arg(suffix))) && ok;
                    if (auto *cancel = progress->findChild<QPushButton *>())
                        cancel->click();
                }
            }
        });
        ui::QtDialogService().waitFor(&main, QStringLiteral("Impression de la fiche et du corrigé…"), &job);
    }
    // Qt's own file dialog, in its details, as the program sizes it.
    QFileDialog dialog(&main, QStringLiteral("Ouvrir"), QDir::homePath(), exerciseOpenFilter().section(u'|', 0, 0));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    ui::fitFileDialog(&dialog);
    ok = shoot(&dialog, folder.filePath(QStringLiteral("file-dialog-%1.png").arg(suffix))) && ok;
    return ok ? 0 : 1;
}
