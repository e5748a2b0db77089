// French typography in every window: each text the teacher reads (a window's
// title, labels, buttons, group titles, menus, tooltips, placeholders, grid
// headers) has a non-breaking space before : ; ! ? and » and after «, never a
// plain one nor none.
#include "core/page_options.h"
#include "core/types/exercise_types.h"
#include "gui/about_window.h"
#include "gui/app/main_window.h"
#include "gui/lesson/lesson_window.h"
#include "gui/page_options_dialog.h"
#include "support/editors.h"
#include "support/scripted_dialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

using namespace qv;

namespace {

// Where `text` breaks the rule, "" when it keeps it. A sign after a digit
// (a time, "14:02") or in an address ("https://") is no punctuation.
QString spacingFault(const QString &text)
{
    static const QRegularExpression fault(QStringLiteral("(?:[ \\p{L}\\p{N}\\)])[:;!?\\x{BB}]|\\x{AB}(?:[ \\p{L}\\p{N}])"));
    static const QRegularExpression notPunctuation(QStringLiteral("^(?:\\p{N}:\\p{N}|\\p{L}://)"));
    for (auto match = fault.globalMatch(text); match.hasNext();) {
        const auto found = match.next();
        const QString around = text.mid(found.capturedStart(), 4);
        if (notPunctuation.match(around).hasMatch() || notPunctuation.match(text.mid(found.capturedStart())).hasMatch())
            continue;
        // "&A propos…": the access key's "&" is not shown.
        return QStringLiteral("« %1 » dans « %2 »").arg(found.captured(), text);
    }
    return QString();
}

// Every text that `window` and what it holds show, with where it is.
QStringList textsOf(QWidget *window)
{
    QStringList texts;
    const auto add = [&](const QObject *where, const QString &text) {
        // Empty strings are skipped. Each entry is "ClassName objectName", then a tab, then the
        // text; everyWindow splits each entry at that tab.
        if (!text.isEmpty())
            texts.append(where->metaObject()->className() + QStringLiteral(" ") + where->objectName() + u'\t' + text);
    };
    // findChildren searches the whole tree of children, and the window itself is put first so that
    // its own title is checked too.
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *w : widgets) {
        add(w, w->windowTitle());
        add(w, w->toolTip());
        add(w, w->accessibleName());
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            add(w, button->text());
        if (auto *label = qobject_cast<QLabel *>(w))
            add(w, label->text());
        if (auto *group = qobject_cast<QGroupBox *>(w))
            add(w, group->title());
        if (auto *line = qobject_cast<QLineEdit *>(w))
            add(w, line->placeholderText());
        if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
            add(w, plain->placeholderText());
        if (auto *rich = qobject_cast<QTextEdit *>(w))
            add(w, rich->placeholderText());
        if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                add(w, tabs->tabText(i));
        }
        if (auto *menu = qobject_cast<QMenu *>(w))
            add(w, menu->title());
        // Only views that have a model are read, and only their horizontal header texts, which are
        // the grid headers.
        if (auto *view = qobject_cast<QAbstractItemView *>(w); view && view->model()) {
            const QAbstractItemModel *model = view->model();
            for (int c = 0; c < model->columnCount(); ++c)
                add(w, model->headerData(c, Qt::Horizontal).toString());
        }
        // The actions attached to each widget cover the menu items; each is recorded under the
        // action's own class and object name.
        for (const QAction *action : w->actions()) {
            add(action, action->text());
            add(action, action->toolTip());
            add(action, action->statusTip());
        }
    }
    return texts;
}

} // namespace

class TypographyTest : public QObject
{
    Q_OBJECT
private slots:
    // Test mode points QStandardPaths at test locations, so the windows opened here do not read or
    // write the user's real settings.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void ruleItself_data();
    void ruleItself();
    void everyWindow_data();
    void everyWindow();
};

void TypographyTest::ruleItself_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("kept");
    QTest::newRow("non-breaking") << QStringLiteral("Taille\u00a0: 5\u00a0; oui\u00a0! «\u00a0a\u00a0»") << true;
    QTest::newRow("plain space") << QStringLiteral("Taille : 5") << false;
    QTest::newRow("no space") << QStringLiteral("Taille: 5") << false;
    QTest::newRow("plain space in quotes") << QStringLiteral("« Faire un trou »") << false;
    QTest::newRow("time and address") << QStringLiteral("14:02 https://example") << true;
    // Neither "...", "—" nor "." is among the signs checked, so this text keeps the rule.
    QTest::newRow("ellipsis and dash") << QStringLiteral("Enregistrer sous... — fin.") << true;
}

void TypographyTest::ruleItself()
{
    QFETCH(QString, text);
    QFETCH(bool, kept);
    QCOMPARE(spacingFault(text).isEmpty(), kept);
}

void TypographyTest::everyWindow_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << QStringLiteral("main");
    QTest::newRow("about") << QStringLiteral("about");
    QTest::newRow("page options") << QStringLiteral("options");
    QTest::newRow("lesson") << QStringLiteral("lesson");
    // One row per alternative of the AnyExercise variant, named "editor k"; everyWindow parses k
    // back out of that name.
    for (std::size_t k = 0; k < std::variant_size_v<AnyExercise>; ++k)
        QTest::newRow(qPrintable(QStringLiteral("editor %1").arg(k))) << QStringLiteral("editor %1").arg(k);
}

void TypographyTest::everyWindow()
{
    QFETCH(QString, window);
    ui::ScopedScriptedDialogs dialogs;
    // owned deletes the windows this test creates when it ends. The About window comes from
    // showAbout and is not owned here, so it is closed through closeAbout.
    std::unique_ptr<QWidget> owned;
    QWidget *shown = nullptr;
    if (window == u"main") {
        owned = std::make_unique<MainWindow>();
    } else if (window == u"about") {
        shown = AboutWindow::showAbout();
    } else if (window == u"options") {
        owned = std::make_unique<ui::PageOptionsDialog>(PageOptions{});
    } else if (window == u"lesson") {
        owned = std::make_unique<LessonWindow>();
    } else {
        // section(u' ', 1) takes the number after "editor " and turns it into an ExerciseKind.
        owned = test::makeEditor(ExerciseKind(window.section(u' ', 1).toULongLong()));
    }
    if (!shown)
        shown = owned.get();
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QStringList faults;
    for (const QString &text : textsOf(shown)) {
        // Only the part after the tab is checked; the part before it tells where the fault is.
        if (const QString fault = spacingFault(text.section(u'\t', 1)); !fault.isEmpty())
            faults.append(text.section(u'\t', 0, 0) + QStringLiteral(": ") + fault);
    }
    // The About window is closed before the verdict, so a failing QVERIFY2, which returns from the
    // test, does not leave it open.
    if (window == u"about")
        AboutWindow::current()->closeAbout();
    // A text shown several times by widgets with the same class and name is reported only once.
    faults.removeDuplicates();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

QTEST_MAIN(TypographyTest)
#include "tst_typography.moc"
