// Every window opens inside the screen, and every control of an editor can be
// reached (the form scrolls where the screen is smaller than the form). Run
// once per screen: 1366×768 at scale 1, and 1920×1080 at scale 2 (960×540
// logical pixels), given by the offscreen platform's screen configuration.
#include "core/types/exercise_types.h"
#include "gui/about_window.h"
#include "gui/editors/editor_list.h"
#include "gui/frame/editor_window.h"
#include "gui/app/main_window.h"
#include "gui/app/splash_window.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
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
    void windowInsideScreen_data();
    void windowInsideScreen();
    void everyControlReachable_data();
    void everyControlReachable();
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

QTEST_MAIN(WindowFitTest)
#include "tst_window_fit.moc"
