// How the windows are laid out: no text is cut, at the default size and at
// both screen scales; the editors grow with their window; a grid cell too
// narrow for its text shows it as a tooltip; Tab follows the visual order.
// Run once per screen, like the window-size test (1366×768 at scale 1, and
// 1920×1080 at scale 2).
#include "core/types/exercise_types.h"
#include "gui/about_window.h"
#include "gui/editors/editor_list.h"
#include "gui/frame/editor_window.h"
#include "gui/app/main_window.h"
#include "gui/app/splash_window.h"
#include "gui/widgets/question_grid.h"
#include "gui/window_places.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QStatusBar>
#include <QUndoStack>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QToolTip>

using namespace qv;

namespace {

// An exercise as a teacher writes one: every row filled, and (for the market)
// a full word list, whose count shows in the list's heading.
AnyExercise realisticExercise(const QString &editor)
{
    const QString greek = QStringLiteral("ὁ ἄνθρωπος φύσει πολιτικὸν ζῷον");
    if (editor == u"puzzle") {
        PuzzleExercise e;
        for (int r = 0; r < 10; ++r)
            e.rows[r] = {greek, QStringLiteral("L'homme est par nature un animal politique")};
        e.sourceText = greek;
        return e;
    }
    if (editor == u"choice") {
        ChoiceExercise e;
        for (int r = 0; r < 10; ++r)
            e.questions[r] = {QStringLiteral("Quel est le génitif de λόγος ?"), QStringLiteral("λόγου"), {QStringLiteral("λόγου"), QStringLiteral("λόγῳ"), QStringLiteral("λόγον")}};
        return e;
    }
    if (editor == u"market") {
        MarketExercise e;
        for (int r = 0; r < 10; ++r)
            e.rows[r] = {QStringLiteral("ὁ"), QStringLiteral("l'homme"), QStringLiteral("ἐστιν"), QStringLiteral("ἄνθρωπος")};
        for (int w = 0; w < MarketWordLimit; ++w)
            e.words.append(QStringLiteral("λόγος%1").arg(w));
        return e;
    }
    PathExercise e;
    for (int k = 0; k < 100; ++k)
        e.cells[k] = QString(QChar(u'α' + k % 24));
    e.horizontal = QStringLiteral("A. Le discours\r\nB. L'homme");
    e.vertical = QStringLiteral("1. La cité\r\n2. Le temps");
    return e;
}

EditorWindow *openEditorWith(const QString &name)
{
    const AnyExercise exercise = realisticExercise(name);
    EditorWindow *editor = editorEntry(kindOf(exercise)).make();
    editor->restoreRecoveredWork(QString(), exerciseFileBytes(exercise));
    editor->setModified(false); // closed without the unsaved-changes question
    return editor;
}

// Shows the first row in the edit panel, as a click on it does.
void clickFirstRow(QWidget *window)
{
    if (auto *grid = window->findChild<ui::QuestionGrid *>(QStringLiteral("grid"))) {
        grid->setCurrentCell(1, 1);
        grid->selectionModel()->select(grid->model()->index(1, 1), QItemSelectionModel::ClearAndSelect);
        emit grid->rowClicked(1, 1);
    }
}

QWidget *makeWindow(const QString &name)
{
    if (name == u"main")
        return new MainWindow;
    if (name == u"about")
        return AboutWindow::showAbout();
    if (name == u"splash")
        return new SplashWindow;
    return openEditorWith(name);
}

// The text as drawn: without its mnemonic marks and its trailing spaces.
QString withoutMnemonic(QString text)
{
    text = text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

// The widest line of `text` in `metrics`.
int textWidth(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

QString describe(const QWidget *widget, const QString &text, QSize has, QSize needs)
{
    return QStringLiteral("%1 \"%2\": %3×%4, needs %5×%6")
        .arg(widget->objectName(), text)
        .arg(has.width())
        .arg(has.height())
        .arg(needs.width())
        .arg(needs.height());
}

// What of `widget` cuts its text, or nothing.
QStringList cutTexts(QWidget *widget)
{
    QStringList cut;
    const QFontMetrics metrics(widget->font());
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        const QString text = label->text();
        if (text.isEmpty() || label->textFormat() == Qt::RichText)
            return cut;
        const QString shown = label->buddy() ? withoutMnemonic(text) : QString(text).remove(QRegularExpression(QStringLiteral(" +$")));
        const QRect room = label->contentsRect().marginsRemoved(QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
        QSize needs;
        if (label->wordWrap()) {
            needs = metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap | int(label->alignment()), shown).size();
            // A word longer than the width cannot be wrapped: it is cut.
            for (const QString &word : shown.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                needs.setWidth(std::max(needs.width(), metrics.horizontalAdvance(word)));
        } else {
            needs = QSize(textWidth(metrics, shown), metrics.height() * int(shown.count(u'\n') + 1));
        }
        if (room.width() < needs.width() || room.height() < needs.height())
            cut << describe(label, shown, room.size(), needs);
    } else if (auto *box = qobject_cast<QGroupBox *>(widget)) {
        if (box->title().isEmpty())
            return cut;
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.textAlignment = box->alignment();
        if (box->isFlat())
            option.features |= QStyleOptionFrame::Flat;
        const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        const QSize needs(textWidth(metrics, withoutMnemonic(box->title())), metrics.height());
        if (title.right() >= box->width() || title.width() < needs.width() || title.height() < needs.height()
            || title.left() < 0)
            cut << describe(box, box->title(), title.size(), needs) + QStringLiteral(" in %1 wide").arg(box->width());
    } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        const QString text = withoutMnemonic(button->text());
        if (text.isEmpty())
            return cut;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        QStyle::SubElement contents = QStyle::SE_PushButtonContents;
        if (qobject_cast<QCheckBox *>(button))
            contents = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<QRadioButton *>(button))
            contents = QStyle::SE_RadioButtonContents;
        else if (!qobject_cast<QPushButton *>(button))
            return cut; // the picture buttons show no text
        const QRect room = button->style()->subElementRect(contents, &option, button);
        const QSize needs(textWidth(metrics, text), metrics.height());
        if (room.width() < needs.width() || room.height() < needs.height())
            cut << describe(button, text, room.size(), needs);
    } else if (auto *field = qobject_cast<QLineEdit *>(widget)) {
        // A field that only shows a value (the row number) shows all of it.
        if (!field->isReadOnly() || field->text().isEmpty())
            return cut;
        const QRect room = field->contentsRect().marginsRemoved(field->textMargins());
        const QSize needs(metrics.horizontalAdvance(field->text()), metrics.height());
        if (room.width() < needs.width() || room.height() < needs.height())
            cut << describe(field, field->text(), room.size(), needs);
    } else if (auto *grid = qobject_cast<ui::QuestionGrid *>(widget)) {
        // The header row and the row numbers.
        for (int c = 0; c < grid->columnCount(); ++c) {
            for (int r = 0; r < grid->rowCount(); ++r) {
                if (r != 0 && c != 0)
                    continue;
                const QModelIndex cell = grid->model()->index(r, c);
                const QString text = cell.data().toString();
                if (text.isEmpty())
                    continue;
                // As the view draws it: what the cell's font sets, over the grid's font.
                const QFontMetrics cellMetrics(cell.data(Qt::FontRole).value<QFont>().resolve(grid->font()));
                // The cell's text margins: a focus frame's margin and a pixel, on either side.
                const int margin = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
                const QSize has(grid->columnWidth(c) - margin, grid->rowHeight(r));
                const QSize needs(cellMetrics.horizontalAdvance(text), cellMetrics.height());
                if (has.width() < needs.width() || has.height() < needs.height())
                    cut << describe(grid, text, has, needs);
            }
        }
    } else if (auto *bar = qobject_cast<QMenuBar *>(widget)) {
        for (QAction *action : bar->actions()) {
            if (!action->isVisible() || action->text().isEmpty())
                continue;
            const QRect at = bar->actionGeometry(action);
            const QSize needs(metrics.horizontalAdvance(withoutMnemonic(action->text())), metrics.height());
            if (!bar->rect().contains(at) || at.width() < needs.width() || at.height() < needs.height())
                cut << describe(bar, action->text(), at.size(), needs);
        }
    }
    return cut;
}

QList<QWidget *> tabChain(QWidget *first, int steps)
{
    QList<QWidget *> chain{first};
    for (int i = 0; i < steps; ++i) {
        QWidget *focused = QApplication::focusWidget();
        QTest::keyClick(focused, Qt::Key_Tab);
        chain.append(QApplication::focusWidget());
    }
    return chain;
}

QStringList names(const QList<QWidget *> &widgets)
{
    QStringList list;
    for (const QWidget *w : widgets)
        list.append(w ? w->objectName() : QStringLiteral("(none)"));
    return list;
}

} // namespace

class LayoutsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Each test opens the windows at their first size: no place kept.
    void init() { ui::forgetWindowPlaces(); }
    void noTextCut_data();
    void noTextCut();
    void editorsGrowWithTheirWindow_data();
    void editorsGrowWithTheirWindow();
    void mainWindowLabelsStayByTheirPictures();
    void columnsShareTheGridWidth_data();
    void columnsShareTheGridWidth();
    void longCellShowsTooltip();
    void tabFollowsVisualOrder_data();
    void tabFollowsVisualOrder();
    void rightAnswerByArrows_data();
    void rightAnswerByArrows();
};

void LayoutsTest::initTestCase()
{
    const QString expected = qEnvironmentVariable("QV_EXPECTED_SCREEN");
    QVERIFY(!expected.isEmpty());
    const QSize size = QApplication::primaryScreen()->geometry().size();
    QCOMPARE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()), expected);
}

void LayoutsTest::noTextCut_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("fullScreen");
    for (const char *name : {"main", "about", "splash", "puzzle", "choice", "market", "path"}) {
        QTest::addRow("%s", name) << QString::fromLatin1(name) << false;
        QTest::addRow("%s, as large as the screen", name) << QString::fromLatin1(name) << true;
    }
}

// Every visible widget that shows a text is as wide and as tall as its text
// needs in its own font, with the edit panel shown and an exercise loaded, at
// the window's first size and as large as the screen.
void LayoutsTest::noTextCut()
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
    clickFirstRow(w);
    QApplication::processEvents();
    QFETCH(bool, fullScreen);
    if (fullScreen) {
        w->resize(w->screen()->availableGeometry().size().expandedTo(w->minimumSize()).boundedTo(w->maximumSize()));
        QApplication::processEvents();
    }
    QStringList cut;
    QList<QWidget *> widgets = w->findChildren<QWidget *>();
    widgets.prepend(w);
    for (QWidget *widget : std::as_const(widgets)) {
        if (widget->isVisible())
            cut << cutTexts(widget);
    }
    // Nor is a label's text covered by the label beside it (a text over its
    // own shadow has the shadow's place exactly).
    const QList<QLabel *> labels = w->findChildren<QLabel *>();
    for (const QLabel *label : labels) {
        for (const QLabel *other : labels) {
            if (label < other && label->parentWidget() == other->parentWidget() && label->isVisible() && other->isVisible()
                && !label->text().isEmpty() && !other->text().isEmpty() && label->geometry() != other->geometry()
                && label->geometry().intersects(other->geometry()))
                cut << QStringLiteral("\"%1\" and \"%2\" overlap").arg(label->text(), other->text());
        }
    }
    // The window's title, beside the title bar's buttons.
    const QFontMetrics titleMetrics(QApplication::font());
    if (!(w->windowFlags() & Qt::FramelessWindowHint) && w->width() < titleMetrics.horizontalAdvance(w->windowTitle()) + 120)
        cut << QStringLiteral("title \"%1\" in %2").arg(w->windowTitle()).arg(w->width());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
}

void LayoutsTest::editorsGrowWithTheirWindow_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("growing");
    QTest::newRow("puzzle") << "puzzle" << QStringList{"grid", "sourceText", "segment", "answer"};
    QTest::newRow("choice") << "choice" << QStringList{"grid", "question", "exactAnswer", "choice1"};
    QTest::newRow("market") << "market" << QStringList{"grid", "wordList", "sentenceStart", "frenchTerm"};
    QTest::newRow("path") << "path" << QStringList{"horizontal", "vertical"};
}

// Made larger (as a maximised window on the 1920×1080 screen at scale 1), the
// grid, the fields and the lists take the room; the form fills the window.
void LayoutsTest::editorsGrowWithTheirWindow()
{
    QFETCH(QString, window);
    QFETCH(QStringList, growing);
    std::unique_ptr<QWidget> w(makeWindow(window));
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    clickFirstRow(w.get());
    QApplication::processEvents();
    QHash<QString, QSize> before;
    for (const QString &name : growing) {
        auto *control = w->findChild<QWidget *>(name);
        QVERIFY2(control, qPrintable(name));
        before[name] = control->size();
    }
    const QSize larger = w->size() * 3 / 2;
    w->resize(larger);
    QTRY_COMPARE(w->size(), larger);
    QApplication::processEvents();
    for (const QString &name : growing) {
        const QSize after = w->findChild<QWidget *>(name)->size();
        QVERIFY2(after.width() > before[name].width(), qPrintable(name + QStringLiteral(" %1 -> %2").arg(before[name].width()).arg(after.width())));
    }
    for (const QString &name : {QStringLiteral("grid"), QStringLiteral("sourceText"), QStringLiteral("wordList"), QStringLiteral("horizontal")}) {
        if (auto *control = w->findChild<QWidget *>(name); control && growing.contains(name))
            QVERIFY2(control->height() > before[name].height(), qPrintable(name));
    }
    // No grey border around a form that stays at its first size.
    auto *form = w->findChild<QWidget *>(QStringLiteral("client"));
    QVERIFY(form);
    QCOMPARE(form->size(), form->parentWidget()->size());
}

// Maximised, each label stays under its picture.
void LayoutsTest::mainWindowLabelsStayByTheirPictures()
{
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.resize(QApplication::primaryScreen()->availableGeometry().size());
    QApplication::processEvents();
    for (const EditorEntry &entry : editorList()) {
        const char *name = entry.pictureName;
        const auto *picture = w.findChild<QLabel *>(QString::fromLatin1(entry.imageName));
        const auto *label = w.findChild<QLabel *>(QString::fromLatin1(entry.labelName));
        QVERIFY2(picture && label, name);
        const QRect shown = picture->contentsRect();
        const int pictureBottom = picture->mapTo(&w, QPoint(0, (shown.height() + picture->pixmap().deviceIndependentSize().height()) / 2)).y();
        const int textTop = label->mapTo(&w, QPoint(0, 0)).y();
        QVERIFY2(textTop - pictureBottom < 30, qPrintable(QStringLiteral("%1: %2 below").arg(QLatin1String(name)).arg(textTop - pictureBottom)));
    }
}

void LayoutsTest::columnsShareTheGridWidth_data()
{
    QTest::addColumn<QString>("window");
    for (const char *name : {"puzzle", "choice", "market"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// The columns fill the grid, at the default size and larger.
void LayoutsTest::columnsShareTheGridWidth()
{
    QFETCH(QString, window);
    std::unique_ptr<QWidget> w(makeWindow(window));
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    auto *grid = w->findChild<ui::QuestionGrid *>(QStringLiteral("grid"));
    for (const QSize size : {w->size(), w->size() * 3 / 2}) {
        w->resize(size);
        QApplication::processEvents();
        int total = 0;
        for (int c = 0; c < grid->columnCount(); ++c)
            total += grid->columnWidth(c);
        QCOMPARE(total, grid->viewport()->width());
        // The item columns share it: none is less than half of another.
        for (int c = 2; c < grid->columnCount(); ++c)
            QVERIFY(grid->columnWidth(c) * 2 > grid->columnWidth(1) && grid->columnWidth(1) * 2 > grid->columnWidth(c));
    }
}

// A cell too narrow for its text shows the whole text as a tooltip; a cell
// that shows all of its text has none; the tooltip follows the text and the
// column's width.
void LayoutsTest::longCellShowsTooltip()
{
    std::unique_ptr<QWidget> w(makeWindow(QStringLiteral("choice")));
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    auto *grid = w->findChild<ui::QuestionGrid *>(QStringLiteral("grid"));
    QVERIFY(grid);
    auto tooltipAt = [grid](int row, int column) {
        QToolTip::hideText();
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
            return QStringLiteral("(a tooltip stays)");
        const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
        QHelpEvent help(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // The grid shows the rows of its model, one row and one column down.
    auto setText = [grid](int row, int column, const QString &text) {
        QAbstractItemModel *rows = grid->rows();
        QVERIFY(rows->setData(rows->index(row - 1, column - 1), text));
    };
    const QString longText = QStringLiteral("Quel est le génitif singulier de ὁ ἀγαθὸς ἀνήρ, et pourquoi le datif ne convient-il pas ici ?");
    setText(2, 1, longText);
    QCOMPARE(tooltipAt(2, 1), longText);
    QCOMPARE(tooltipAt(2, 2), QString()); // an empty cell
    setText(2, 1, QStringLiteral("λόγος"));
    QCOMPARE(tooltipAt(2, 1), QString());
    setText(2, 2, QStringLiteral("ἀνθρώπου"));
    QCOMPARE(tooltipAt(2, 2), QString());
    // Made wide enough, the long text needs no tooltip; back to narrow, it does.
    setText(2, 1, longText);
    w->resize(QApplication::primaryScreen()->availableGeometry().width() * 3, w->height());
    QApplication::processEvents();
    if (grid->columnWidth(1) > grid->fontMetrics().horizontalAdvance(longText) + 10)
        QCOMPARE(tooltipAt(2, 1), QString());
    grid->setColumnWidth(1, 40);
    QCOMPARE(tooltipAt(2, 1), longText);
    QToolTip::hideText();
}

void LayoutsTest::tabFollowsVisualOrder_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("order");
    // Tab goes through the path's grid square by square: 100 stops.
    QStringList squares;
    for (int k = 0; k < 100; ++k)
        squares << QStringLiteral("grid");
    // Top to bottom, and a column of the window before the column to its right.
    QTest::newRow("puzzle") << "puzzle"
                            << QStringList{"title", "instructions", "sourceText", "grid", "segment", "answer", "explanation", "storeButton", "appendRowButton", "saveButton", "convertButton"};
    // The choices one after the other, so that typing goes on in the next one;
    // the right answer's buttons one stop after them (the one checked).
    QTest::newRow("choice") << "choice"
                            << QStringList{"title", "instructions", "grid", "appendRowButton", "question", "exactAnswer", "explanation",
                                           "choice1", "choice2", "choice3", "rightAnswer1", "addChoice", "removeChoice",
                                           "storeButton", "saveButton", "convertButton"};
    QTest::newRow("market") << "market"
                            << QStringList{"title", "instructions", "newWord",    "addWordButton", "removeWordButton", "wordList",
                                           "saveButton", "convertButton", "grid", "appendRowButton", "sentenceStart",
                                           "frenchTerm", "sentenceEnd",   "exactAnswer",      "explanation", "storeButton"};
    QTest::newRow("path") << "path" << (QStringList{"title", "instructions", "gridRows", "gridColumns"} + squares + QStringList{"saveButton", "convertButton", "horizontal", "vertical"});
}

// From the first control, Tab goes through the window in its visual order and back to the first.
void LayoutsTest::tabFollowsVisualOrder()
{
    QFETCH(QString, window);
    QFETCH(QStringList, order);
    std::unique_ptr<QWidget> w(makeWindow(window));
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    clickFirstRow(w.get());
    auto *first = w->findChild<QWidget *>(order.constFirst());
    QVERIFY(first);
    first->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), first);
    const QStringList walked = names(tabChain(first, int(order.size())));
    QCOMPARE(walked, order + QStringList{order.constFirst()});
}

void LayoutsTest::rightAnswerByArrows_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("right"); // the right choice after them, from 1
    QTest::newRow("Down") << QList<int>{Qt::Key_Down} << 2;
    QTest::newRow("Down, Down") << QList<int>{Qt::Key_Down, Qt::Key_Down} << 3;
    QTest::newRow("Down, Up") << QList<int>{Qt::Key_Down, Qt::Key_Up} << 1;
    QTest::newRow("Space on the checked one") << QList<int>{Qt::Key_Space} << 1;
}

// Reached by Tab after the choices, the right answer's buttons move with the
// arrows; each move picks the answer in the panel, one step of the history,
// and the status bar says which. Tab then leaves the group at once.
void LayoutsTest::rightAnswerByArrows()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, right);
    std::unique_ptr<QWidget> w(makeWindow(QStringLiteral("choice")));
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    clickFirstRow(w.get());
    auto *editor = static_cast<EditorWindow *>(w.get());
    auto *lastChoice = w->findChild<QLineEdit *>(QStringLiteral("choice3"));
    lastChoice->setFocus(Qt::TabFocusReason);
    QTest::keyClick(lastChoice, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("rightAnswer1"));
    for (const int key : keys)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    const QString name = QStringLiteral("rightAnswer%1").arg(right);
    QCOMPARE(QApplication::focusWidget()->objectName(), name);
    QVERIFY(w->findChild<QRadioButton *>(name)->isChecked());
    const QString choice = w->findChild<QLineEdit *>(QStringLiteral("choice%1").arg(right))->text();
    QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("exactAnswer"))->text(), choice);
    QCOMPARE(editor->findChild<QStatusBar *>()->currentMessage(), QStringLiteral("Bonne réponse\u00a0: choix %1").arg(right));
    QCOMPARE(editor->undoStack()->count(), int(keys.count(Qt::Key_Down) + keys.count(Qt::Key_Up)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("addChoice"));
    editor->setModified(false);
}

QTEST_MAIN(LayoutsTest)
#include "tst_layouts.moc"
