// Takes a picture of the screen with the main window, then with each editor
// (and its edit panel), then with the About window,
// as the teacher sees them (run under Xvfb by scripts/screenshots.sh).
#include "core/types/exercise_types.h"
#include "gui/about_window.h"
#include "gui/app_context.h"
#include "gui/editors/editor_list.h"
#include "gui/frame/editor_window.h"
#include "gui/app/main_window.h"
#include "gui/translations.h"
#include "gui/widgets/question_grid.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTest>

#include <cstdio>

using namespace qv;

namespace {

bool shoot(QWidget *window, const QString &path)
{
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    QTest::qWait(300);
    QScreen *screen = window->screen();
    const QPixmap picture = screen->grabWindow(0);
    const QRect frame = window->frameGeometry();
    std::printf("%s: window %dx%d at %d,%d on a screen of %dx%d (scale %.1f)\n", qPrintable(QFileInfo(path).fileName()),
                frame.width(), frame.height(), frame.x(), frame.y(), screen->geometry().width(), screen->geometry().height(),
                screen->devicePixelRatio());
    return picture.save(path);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER SUFFIX\n", argv[0]);
        return 2;
    }
    ui::installFrenchTranslations(&app);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QString suffix = QString::fromLocal8Bit(argv[2]);
    bool ok = true;
    MainWindow main;
    ok = shoot(&main, folder.filePath(QStringLiteral("main-%1.png").arg(suffix))) && ok;
    main.hide();
    const struct {
        ExerciseKind kind;
        const char *name;
    } editors[] = {{kindOf<PuzzleExercise>(), "puzzle"}, {kindOf<ChoiceExercise>(), "choice"}, {kindOf<MarketExercise>(), "market"},
                   {kindOf<PathExercise>(), "path"}};
    for (const auto &editor : editors) {
        EditorWindow *window = editorEntry(editor.kind).make();
        ok = shoot(window, folder.filePath(QStringLiteral("%1-%2.png").arg(QLatin1String(editor.name), suffix))) && ok;
        // The edit panel, as a click on the first row shows it.
        if (auto *grid = window->findChild<ui::QuestionGrid *>(QStringLiteral("grid"))) {
            grid->setCurrentCell(1, 1);
            emit grid->rowClicked(1, 1);
            ok = shoot(window, folder.filePath(QStringLiteral("%1-panel-%2.png").arg(QLatin1String(editor.name), suffix))) && ok;
        }
        window->close();
    }
    AboutWindow *about = AboutWindow::showAbout();
    ok = shoot(about, folder.filePath(QStringLiteral("about-%1.png").arg(suffix))) && ok;
    about->close();
    return ok ? 0 : 1;
}
