// Every window opens inside the screen, and every control of an editor can be
// reached (the form scrolls where the screen is smaller than the form). Run
// once per screen: 1366×768 at scale 1, and 1920×1080 at scale 2 (960×540
// logical pixels), given by the offscreen platform's screen configuration.
#include "core/types/exercise_types.h"
#include "core/types/quorvane_file.h"
#include "gui/about_window.h"
#include "gui/editors/editor_list.h"
#include "gui/frame/editor_window.h"
#include "gui/app/main_window.h"
#include "gui/app/splash_window.h"
#include "gui/dialog_service.h"
#include "gui/frame/grid_row_editor.h"
#include "gui/widgets/question_grid.h"
#include "gui/window_places.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTreeView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <QPointer>
#include <QScopeGuard>

#include <memory>

using namespace qv;

class WindowFitTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Each test opens the windows as the first time: no place kept.
    void init() { ui::forgetWindowPlaces(); }
    void windowInsideScreen_data();
    void windowInsideScreen();
    void everyControlReachable_data();
    void everyControlReachable();
    void mainWindowComesBackInside_data();
    void mainWindowComesBackInside();
    void focusedControlInView_data();
    void focusedControlInView();
    void fileDialogWhole_data();
    void fileDialogWhole();
    void pathSquaresGrowWithTheWindow();
    void firstOpenShowsTheWholeForm_data();
    void firstOpenShowsTheWholeForm();
    void placeKeptPerEditor_data();
    void placeKeptPerEditor();
};

void WindowFitTest::initTestCase()
{
    // The screen this run was given: "1366x768" or "960x540" (1920×1080 at scale 2).
    const QString expected = qEnvironmentVariable("QV_EXPECTED_SCREEN");
    QVERIFY(!expected.isEmpty());
    const QSize size = QApplication::primaryScreen()->geometry().size();
    QCOMPARE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()), expected);
}

void WindowFitTest::windowInsideScreen_data()
{
    QTest::addColumn<QString>("window");
    for (const char *name : {"main", "about", "splash", "puzzle", "choice", "market", "path"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

namespace {

QWidget *makeWindow(const QString &name)
{
    if (name == u"main")
        return new MainWindow;
    if (name == u"about")
        return AboutWindow::showAbout(); // the one About window
    if (name == u"splash")
        return new SplashWindow;
    const ExerciseKind kind = name == u"puzzle"   ? kindOf<PuzzleExercise>()
                              : name == u"choice" ? kindOf<ChoiceExercise>()
                              : name == u"market" ? kindOf<MarketExercise>()
                                                  : kindOf<PathExercise>();
    return editorEntry(kind).make();
}

} // namespace

void WindowFitTest::windowInsideScreen()
{
    QFETCH(QString, window);
    QPointer<QWidget> w(makeWindow(window));
    const auto closer = qScopeGuard([&w] {
        if (w) {
            w->setAttribute(Qt::WA_DeleteOnClose, true);
            w->close();
        }
    });
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QRect free = w->screen()->availableGeometry();
    QVERIFY2(free.contains(w->frameGeometry()),
             qPrintable(QStringLiteral("%1 in %2").arg(QDebug::toString(w->frameGeometry()), QDebug::toString(free))));
}

void WindowFitTest::everyControlReachable_data()
{
    QTest::addColumn<QString>("window");
    for (const char *name : {"puzzle", "choice", "market", "path"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Each button and field of the form can be scrolled into the window's view:
// it lies inside the form, and the scroll bars run over all of the form that
// the view does not show.
void WindowFitTest::everyControlReachable()
{
    QFETCH(QString, window);
    std::unique_ptr<QWidget> w(makeWindow(window));
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    auto *scroll = w->findChild<QScrollArea *>(QStringLiteral("clientScroll"));
    QVERIFY(scroll);
    QWidget *form = scroll->widget();
    const QSize view = scroll->viewport()->size();
    // The form is larger than the view only where a scroll bar makes up the difference.
    QCOMPARE(scroll->horizontalScrollBar()->maximum(), std::max(0, form->width() - view.width()));
    QCOMPARE(scroll->verticalScrollBar()->maximum(), std::max(0, form->height() - view.height()));
    QVERIFY(scroll->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff);
    QVERIFY(scroll->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff);
    for (QWidget *control : form->findChildren<QWidget *>()) {
        if (!qobject_cast<QAbstractButton *>(control) && !control->inherits("QLineEdit") && !control->inherits("QPlainTextEdit"))
            continue;
        if (!control->isVisible())
            continue;
        // Inside the form, which the scroll bars cover whole.
        const QRect inForm(control->mapTo(form, QPoint(0, 0)), control->size());
        QVERIFY2(form->rect().contains(inForm), qPrintable(control->objectName() + u' ' + QDebug::toString(inForm)));
    }
}

void WindowFitTest::mainWindowComesBackInside_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPoint>("offset"); // where the main window was left, from the free area's bottom right
    for (ExerciseKind kind : {kindOf<PuzzleExercise>(), kindOf<ChoiceExercise>(), kindOf<MarketExercise>(), kindOf<PathExercise>()}) {
        const QString name = extensionOf(kind);
        QTest::newRow(qPrintable(name + QStringLiteral(" half off"))) << int(kind) << QPoint(-200, -120);
        QTest::newRow(qPrintable(name + QStringLiteral(" past the corner"))) << int(kind) << QPoint(300, 200);
    }
}

// After "Fermer" in the last editor, the main window comes back wholly inside
// the free area of its screen, wherever it was left.
void WindowFitTest::mainWindowComesBackInside()
{
    QFETCH(int, kind);
    QFETCH(QPoint, offset);
    MainWindow main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    const QRect free = main.screen()->availableGeometry();
    QVERIFY2(free.contains(main.frameGeometry()), qPrintable(QDebug::toString(main.frameGeometry())));
    main.move(free.bottomRight() + offset);
    QPointer<EditorWindow> editor(main.openEditor(ExerciseKind(kind)));
    QVERIFY(editor);
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    QVERIFY(free.contains(editor->frameGeometry()));
    QVERIFY(main.isHidden());
    editor->closeEditor();
    QVERIFY(main.isVisible());
    QVERIFY2(free.contains(main.frameGeometry()),
             qPrintable(QStringLiteral("%1 in %2").arg(QDebug::toString(main.frameGeometry()), QDebug::toString(free))));
}

void WindowFitTest::focusedControlInView_data()
{
    QTest::addColumn<QString>("window");
    for (const char *name : {"puzzle", "choice", "market", "path"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Whichever control of the form gets the keyboard (the edit panel's fields
// once a row is chosen, every other field and button), the form scrolls so
// that the teacher sees it.
void WindowFitTest::focusedControlInView()
{
    QFETCH(QString, window);
    std::unique_ptr<QWidget> w(makeWindow(window));
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    auto *scroll = w->findChild<QScrollArea *>(QStringLiteral("clientScroll"));
    QVERIFY(scroll);
    if (auto *rows = w->findChild<ui::GridRowEditor *>()) {
        // A row chosen in the grid shows the panel; Enter gives its first field the keyboard.
        ui::QuestionGrid *grid = rows->grid();
        const QRect cell = grid->visualRect(grid->model()->index(1, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(rows->panel()->isVisible());
        QCOMPARE(QApplication::focusWidget(), grid);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), rows->fields().constFirst());
    }
    const QRect view = scroll->viewport()->rect();
    auto inView = [scroll](const QWidget *control) {
        return QRect(control->mapTo(scroll->viewport(), QPoint(0, 0)), control->size());
    };
    auto check = [&](QWidget *control) {
        QTRY_VERIFY2(view.contains(inView(control)),
                     qPrintable(QStringLiteral("%1 at %2 in %3")
                                    .arg(control->objectName(), QDebug::toString(inView(control)), QDebug::toString(view))));
    };
    check(QApplication::focusWidget());
    if (QTest::currentTestFailed())
        return;
    for (QWidget *control : scroll->widget()->findChildren<QWidget *>()) {
        // A spin box's own line edit gives the keyboard to its box, which is checked instead.
        const bool field = qobject_cast<QAbstractButton *>(control) || control->inherits("QLineEdit")
                           || control->inherits("QPlainTextEdit") || control->inherits("QAbstractSpinBox");
        if (!field || !control->isVisible() || control->focusPolicy() == Qt::NoFocus || control->focusProxy())
            continue;
        if (control->height() > view.height() || control->width() > view.width())
            continue; // larger than the view: the teacher scrolls it
        // From the other end of the form each time, so that every one needs the scroll.
        scroll->verticalScrollBar()->setValue(inView(control).top() > view.height() / 2 ? 0 : scroll->verticalScrollBar()->maximum());
        if (control->hasFocus())
            control->clearFocus();
        control->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), control);
        check(control);
        if (QTest::currentTestFailed())
            return;
    }
}

void WindowFitTest::fileDialogWhole_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("open") << int(QFileDialog::AcceptOpen);
    QTest::newRow("save") << int(QFileDialog::AcceptSave);
}

// Qt's own file dialog, as the program sizes it, lies inside the screen with
// each column of its details as wide as its heading and its longest entry.
void WindowFitTest::fileDialogWhole()
{
    QFETCH(int, mode);
    QTemporaryDir dir;
    for (const char *name : {"Exercice de révision des aoristes du chapitre douze.QVD", "court.QVD"}) {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QFileDialog dialog(nullptr, QStringLiteral("Ouvrir"), dir.path(), QStringLiteral("Fichiers exercices (*.QVD)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptMode(mode));
    dialog.setViewMode(QFileDialog::Detail);
    ui::fitFileDialog(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QRect free = dialog.screen()->availableGeometry();
    QVERIFY2(free.contains(dialog.frameGeometry()), qPrintable(QDebug::toString(dialog.frameGeometry())));
    auto *details = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    QVERIFY(details && details->isVisible());
    QTRY_COMPARE(details->model()->rowCount(details->rootIndex()), 2);
    QHeaderView *header = details->header();
    auto cut = [&]() -> QString {
        for (int section = 0; section < header->count(); ++section) {
            if (header->isSectionHidden(section))
                continue;
            const int needed = std::max(header->sectionSizeHint(section), static_cast<const QAbstractItemView *>(details)->sizeHintForColumn(section));
            if (header->sectionSize(section) < needed)
                return QStringLiteral("column %1: %2 < %3").arg(section).arg(header->sectionSize(section)).arg(needed);
        }
        if (header->length() > details->viewport()->width())
            return QStringLiteral("columns %1 wide in %2").arg(header->length()).arg(details->viewport()->width());
        return QString();
    };
    QTRY_VERIFY2(cut().isEmpty(), qPrintable(cut()));
}

// The path editor's squares grow with its window, staying square and the
// form whole in its view, and come back to their size with the window's.
void WindowFitTest::pathSquaresGrowWithTheWindow()
{
    std::unique_ptr<QWidget> w(makeWindow(QStringLiteral("path")));
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    auto *scroll = w->findChild<QScrollArea *>(QStringLiteral("clientScroll"));
    auto *grid = w->findChild<QTableView *>(QStringLiteral("grid"));
    QVERIFY(scroll && grid);
    // F6, as its column and row are wide and high.
    auto side = [grid] { return QSize(grid->columnWidth(5), grid->rowHeight(5)); };
    // Its room in the view, the grid's line aside.
    auto inView = [grid] { return grid->visualRect(grid->model()->index(5, 5)).size() + QSize(1, 1); };
    const QSize first = w->size();
    const QSize square = side();
    const QFont letters = grid->font();
    QCOMPARE(inView(), square);
    w->resize(first * 2);
    QTRY_VERIFY2(side().width() >= square.width() * 3 / 2, qPrintable(QDebug::toString(side())));
    QCOMPARE(side().height(), side().width());
    QCOMPARE(inView(), side());
    QVERIFY(grid->font().pointSizeF() > letters.pointSizeF());
    QTRY_COMPARE(scroll->verticalScrollBar()->maximum(), 0);
    QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    // The whole grid shows, without scroll bars of its own.
    QCOMPARE(grid->verticalScrollBar()->maximum(), 0);
    QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
    w->resize(first);
    QTRY_COMPARE(side(), square);
    QCOMPARE(grid->font().pointSizeF(), letters.pointSizeF());
}

void WindowFitTest::firstOpenShowsTheWholeForm_data()
{
    QTest::addColumn<QString>("window");
    for (const char *name : {"puzzle", "choice", "market", "path"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// The first time, an editor opens large enough on a laptop's screen that its
// grid, its panel (six choices in the multiple choice) and its buttons are all
// in view: nothing to scroll.
void WindowFitTest::firstOpenShowsTheWholeForm()
{
    QFETCH(QString, window);
    if (QApplication::primaryScreen()->geometry().height() < 768)
        QSKIP("a screen smaller than a laptop's scrolls the form");
    std::unique_ptr<QWidget> w(makeWindow(window));
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    if (window == u"choice") {
        ChoiceExercise e;
        e.questions[0] = {QStringLiteral("Quel est le génitif de λόγος ?"), QStringLiteral("λόγου"),
                          {QStringLiteral("λόγος"), QStringLiteral("λόγου"), QStringLiteral("λόγῳ"), QStringLiteral("λόγον"),
                           QStringLiteral("λόγοι"), QStringLiteral("λόγων")}};
        static_cast<EditorWindow *>(w.get())->restoreRecoveredWork(QString(), quorvaneFileBytes(e));
        static_cast<EditorWindow *>(w.get())->setModified(false);
    }
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    if (auto *rows = w->findChild<ui::GridRowEditor *>()) {
        ui::QuestionGrid *grid = rows->grid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 1)).center());
        QVERIFY(rows->panel()->isVisible());
    }
    auto *scroll = w->findChild<QScrollArea *>(QStringLiteral("clientScroll"));
    QTRY_COMPARE(scroll->verticalScrollBar()->maximum(), 0);
    QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    QVERIFY(w->screen()->availableGeometry().contains(w->frameGeometry()));
}

void WindowFitTest::placeKeptPerEditor_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("left"); // how the editor was left
    for (const char *name : {"puzzle", "choice", "market", "path"}) {
        for (const char *left : {"moved and resized", "maximised", "partly off the screen"})
            QTest::addRow("%s, %s", name, left) << QString::fromLatin1(name) << QString::fromLatin1(left);
    }
}

// Each editor opens where and as large as it was last closed, maximised
// included, inside the free area of the screen; another editor keeps its own.
void WindowFitTest::placeKeptPerEditor()
{
    QFETCH(QString, window);
    QFETCH(QString, left);
    const QRect free = QApplication::primaryScreen()->availableGeometry();
    const QRect wanted(free.topLeft() + QPoint(free.width() / 10, free.height() / 12), free.size() * 3 / 4);
    QRect placed;
    {
        QPointer<QWidget> w(makeWindow(window));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        if (left == u"maximised") {
            w->showMaximized();
            QTRY_VERIFY(w->isMaximized());
        } else {
            w->setGeometry(left == u"moved and resized" ? wanted : wanted.translated(free.width() / 2, free.height() / 2));
            QTRY_COMPARE(w->size(), wanted.size());
        }
        placed = w->geometry();
        QVERIFY(w->close());
        QTRY_VERIFY(w.isNull());
    }
    std::unique_ptr<QWidget> again(makeWindow(window));
    again->setAttribute(Qt::WA_DeleteOnClose, false);
    again->show();
    QVERIFY(QTest::qWaitForWindowExposed(again.get()));
    QVERIFY2(free.contains(again->frameGeometry()), qPrintable(QDebug::toString(again->frameGeometry())));
    if (left == u"maximised") {
        QTRY_VERIFY(again->isMaximized());
    } else if (left == u"moved and resized") {
        QCOMPARE(again->geometry(), placed);
    } else {
        QCOMPARE(again->size(), wanted.size()); // brought back inside, at its size
    }
    // Another editor opens at its own first place, not at this one's.
    const QString other = window == u"choice" ? QStringLiteral("puzzle") : QStringLiteral("choice");
    std::unique_ptr<QWidget> first(makeWindow(other));
    first->setAttribute(Qt::WA_DeleteOnClose, false);
    first->show();
    QVERIFY(QTest::qWaitForWindowExposed(first.get()));
    QVERIFY(!first->isMaximized());
    QVERIFY(first->size() != wanted.size());
}

QTEST_MAIN(WindowFitTest)
#include "tst_window_fit.moc"
