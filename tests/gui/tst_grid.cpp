// The grid of short texts shared by the editors: its keyboard (a crossword's
// and a spreadsheet's), its edits as one change each, its limits, its
// clipboard and what it tells a screen reader.
#include "gui/grid/grid_model.h"
#include "gui/grid/grid_view.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

using namespace qv::ui;

namespace {

// Keys as a table writes them, one character each: "\x1b" Escape, "\n" Enter,
// "\t" Tab, "<" Left, ">" Right, "^" Up, "v" Down, "#" F2, "$" End, "~"
// Backspace, "!" Delete; any other character is typed.
void press(QWidget *view, const QString &keys)
{
    // The target is looked up again for each key, because typing can open a line editor that takes
    // the focus; later keys must reach that editor, and the view is used only when nothing has the
    // focus.
    for (const QChar c : keys) {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : view;
        switch (c.unicode()) {
        case u'\x1b': QTest::keyClick(target, Qt::Key_Escape); break;
        case u'\n': QTest::keyClick(target, Qt::Key_Return); break;
        case u'\t': QTest::keyClick(target, Qt::Key_Tab); break;
        case u'<': QTest::keyClick(target, Qt::Key_Left); break;
        case u'>': QTest::keyClick(target, Qt::Key_Right); break;
        case u'^': QTest::keyClick(target, Qt::Key_Up); break;
        case u'v': QTest::keyClick(target, Qt::Key_Down); break;
        case u'#': QTest::keyClick(target, Qt::Key_F2); break;
        case u'$': QTest::keyClick(target, Qt::Key_End); break;
        case u'~': QTest::keyClick(target, Qt::Key_Backspace); break;
        case u'!': QTest::keyClick(target, Qt::Key_Delete); break;
        // Any other character is sent as its text with no key code, so letters such as Greek ones
        // arrive exactly as written in the table.
        default: QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

// The cells row by row, each row's cells joined by "|", rows by "/".
QString shown(const GridModel &model)
{
    // For the empty 3×4 grid this gives "|||/|||/|||": four empty cells make three "|" in each
    // row.
    QStringList rows;
    for (int r = 0; r < model.rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < model.columns(); ++c)
            cells << model.text(r, c);
        rows << cells.join(u'|');
    }
    return rows.join(u'/');
}

// A window with a grid of 3 rows and 4 columns, its edits counted.
struct Fixture {
    QWidget window;
    GridModel model;
    GridView *view = new GridView(&window);
    QLineEdit *after = new QLineEdit(&window); // the next control
    QList<QList<CellEdit>> edits;
    QStringList stepNames;

    // The listed cells fill the grid row by row from (0,0). For example, {"", "", "λ"} puts λ at
    // row 0, column 2.
    Fixture(bool oneLetter, const QList<QString> &cells = {})
    {
        model.setGrid(3, 4, cells);
        // The handler logs each change list with its step name, then writes every cell's text with
        // setText. The tests see a change in the model only after it has passed through here.
        model.setEditHandler([this](const QList<CellEdit> &e, const QString &name) {
            edits.append(e);
            stepNames.append(name);
            for (const CellEdit &cell : e)
                model.setText(cell.row, cell.column, cell.text);
        });
        view->setGridModel(&model);
        view->setOneLetterPerCell(oneLetter);
        view->setCellSide(30);
        view->move(0, 0);
        after->move(0, 200);
        window.resize(300, 300);
        window.show();
        // The window is made active so that key clicks go to the focused widget; each test still
        // waits for it with qWaitForWindowActive.
        QApplication::setActiveWindow(&window);
    }
    // The point holds (row, column) in x and y, not pixels, like the start and end columns of the
    // table.
    QPoint current() const { return {view->currentIndex().row(), view->currentIndex().column()}; }
};

} // namespace

class GridTest : public QObject
{
    Q_OBJECT
private slots:
    void keyboard_data();
    void keyboard();
    void tabLeavesAfterTheLastCell();
    void cellLimitOnlyShortens();
    void clipboardBlocks_data();
    void clipboardBlocks();
    void screenReaderNames();
};

void GridTest::keyboard_data()
{
    QTest::addColumn<bool>("oneLetter");
    // This decides where typing moves next. In a spreadsheet grid, Enter also follows it, as in
    // the Tab row of the spreadsheet table, where Enter after c goes from (1,0) to (1,1).
    QTest::addColumn<bool>("down"); // the typing direction
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QPoint>("end");
    QTest::addColumn<QString>("cells");
    QTest::addColumn<int>("edits");
    const QString empty = QStringLiteral("|||/|||/|||");
    // Trace: Left and Up do nothing at (0,0); >> goes to (0,2); vvv goes to (1,2), then (2,2),
    // then stays there; < ends at (2,1).
    QTest::newRow("arrows stop at the edges") << false << false << QPoint(0, 0) << "<^>>vvv<" << QPoint(2, 1) << empty << 0;
    QTest::newRow("Tab row by row") << false << false << QPoint(0, 2) << "\t\t\t" << QPoint(1, 1) << empty << 0;
    // a goes into (0,1), b into (0,2), c into (0,3). The cursor cannot move past the last column,
    // so d would replace c; the grid keeps c instead, which leaves three edits.
    QTest::newRow("crossword: letters across, the row's end keeps its letter")
        << true << false << QPoint(0, 1) << "abcd" << QPoint(0, 3) << "|a|b|c/|||/|||" << 3;
    QTest::newRow("crossword: letters down") << true << true << QPoint(0, 3) << "xyz" << QPoint(2, 3) << "|||x/|||y/|||z" << 3;
    QTest::newRow("crossword: a letter over a letter") << true << false << QPoint(1, 0) << "ab<<c" << QPoint(1, 1) << "|||/c|b||/|||" << 3;
    // Backspace moves back from an empty cell and empties a full cell where it stands. Trace: from
    // empty (1,2) to (1,1); empty b; to (1,0); empty a; then back across rows to (0,3). That is 2
    // letters plus 2 emptyings, so 4 edits.
    QTest::newRow("crossword: Backspace empties, then goes back across rows")
        << true << false << QPoint(1, 0) << "ab~~~~~" << QPoint(0, 3) << "|||/|||/|||" << 4;
    // After q the cursor rests on the empty (2,2), so Backspace only moves up to (1,2) and changes
    // nothing.
    QTest::newRow("crossword: Backspace goes up") << true << true << QPoint(0, 2) << "pq~" << QPoint(1, 2) << "||p|/||q|/|||" << 2;
    QTest::newRow("Enter moves on, the edges stop it") << true << true << QPoint(0, 0) << "\n\n\n" << QPoint(2, 0) << empty << 0;
    QTest::newRow("spreadsheet: typing opens the cell, Enter keeps it and moves on")
        << false << true << QPoint(0, 0) << "λόγος\nλόγου\n" << QPoint(2, 0) << "λόγος|||/λόγου|||/|||" << 2;
    QTest::newRow("spreadsheet: Tab keeps the typing and moves on, row by row, not editing")
        << false << false << QPoint(0, 3) << "ab\tc\n" << QPoint(1, 1) << "|||ab/c|||/|||" << 2;
    QTest::newRow("spreadsheet: Escape drops the typing") << false << true << QPoint(0, 0) << "abc\x1b" << QPoint(0, 0) << empty << 0;
    // ab is committed and the cursor moves right; < returns to it, F2 reopens the editor, and End
    // puts the caret after b. The second commit is "abc", so there are 2 edits.
    QTest::newRow("spreadsheet: F2 edits at the end") << false << false << QPoint(0, 0) << "ab\n<#$c\n" << QPoint(0, 1) << "abc|||/|||/|||"
                                                        << 2;
    // The second Delete falls on a cell that is already empty and makes no edit.
    QTest::newRow("Delete empties the cell, once") << false << false << QPoint(0, 0) << "a\n<!!" << QPoint(0, 0) << empty << 2;
}

void GridTest::keyboard()
{
    QFETCH(bool, oneLetter);
    QFETCH(bool, down);
    QFETCH(QPoint, start);
    QFETCH(QString, keys);
    Fixture f(oneLetter);
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.view->setTypingDirection(down ? Qt::Vertical : Qt::Horizontal);
    f.view->setFocus();
    // This is called as setCurrentCell(row, column).
    f.view->setCurrentCell(start.x(), start.y());
    press(f.view, keys);
    QTEST(f.current(), "end");
    QTEST(shown(f.model), "cells");
    QTEST(int(f.edits.size()), "edits");
    for (const QList<CellEdit> &e : std::as_const(f.edits))
        QCOMPARE(e.size(), 1); // one cell changed a step
}

// Tab from the control before comes to the first cell, goes through them and
// leaves after the last one; Shift+Tab comes back to the last one.
void GridTest::tabLeavesAfterTheLastCell()
{
    Fixture f(true);
    auto *before = new QLineEdit(&f.window);
    before->show();
    QWidget::setTabOrder(before, f.view);
    QWidget::setTabOrder(f.view, f.after);
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.view);
    // Tab k lands on row k/4 and column k%4; for example, k=5 gives (1,1). The twelfth Tab, from
    // (2,3), leaves the grid.
    for (int k = 0; k < 12; ++k) {
        QCOMPARE(f.current(), QPoint(k / 4, k % 4));
        QTest::keyClick(f.view, Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), f.after);
    // Shift+Tab coming back from the next control lands on the last cell, (2,3), and not on the
    // first.
    QTest::keyClick(f.after, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), f.view);
    QCOMPARE(f.current(), QPoint(2, 3));
    f.view->setCurrentCell(0, 0);
    QTest::keyClick(f.view, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), before);
}

// A cell longer than its limit (read from a file) is shown whole, may be
// shortened and never lengthened; a text typed or pasted is cut to the limit.
void GridTest::cellLimitOnlyShortens()
{
    Fixture f(false, {QStringLiteral("abc")});
    // The limit is set after the grid was filled, so "abc" in (0,0) is already 2 characters over
    // it.
    f.model.setMaxLength(1);
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.view->setFocus();
    f.view->setCurrentCell(0, 0);
    // F2 and End place the caret after "abc"; the x is refused because the text is already over
    // the limit.
    press(f.view, QStringLiteral("#$x"));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("abc")); // nothing more goes in
    // Backspace leaves "ab", which is still over 1, so y is refused.
    press(f.view, QStringLiteral("~y"));
    QCOMPARE(editor->text(), QStringLiteral("ab")); // shortened, it stays as short
    press(f.view, QStringLiteral("\n"));
    QCOMPARE(f.model.text(0, 0), QStringLiteral("ab"));
    // The limit reported for the cell follows its longer stored text: it is 2 for "ab" while the
    // set limit is 1.
    QCOMPARE(f.model.maxLength(0, 0), 2);
    // "zw" fits the cell's limit of 2, "uv" is cut to "u" by the limit of 1, and (5,5) lies
    // outside the 3×4 grid and is dropped. The call still returns true.
    QVERIFY(f.model.edit({CellEdit{0, 0, QStringLiteral("zw")}, CellEdit{0, 1, QStringLiteral("uv")}, CellEdit{5, 5, QStringLiteral("out")}}));
    QCOMPARE(shown(f.model), QStringLiteral("zw|u||/|||/|||"));
    QVERIFY(!f.model.edit({CellEdit{0, 1, QStringLiteral("u")}})); // unchanged: no edit
    // One edit comes from the Enter commit and one from the three-cell edit; the unchanged edit
    // never reaches the handler.
    QCOMPARE(f.edits.size(), 2);
}

void GridTest::clipboardBlocks_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("cells");
    QTest::newRow("one value") << QPoint(1, 1) << "λόγος" << "|||/|λόγος||/|||";
    // CR LF counts as one line break, and the last break adds no row. The empty field between two
    // tabs writes an empty (1,2).
    QTest::newRow("a block from a spreadsheet, CR LF")
        << QPoint(0, 1) << "a\tb\r\nc\t\td\r\n" << "|a|b|/|c||d/|||";
    // Pasting at (2,2), c falls past the last column and the line d, e falls past the last row, so
    // both are dropped.
    QTest::newRow("cut at the grid's edges") << QPoint(2, 2) << "a\tb\tc\nd\te" << "|||/|||/||a|b";
}

// Ctrl+V pastes a block from the current cell, one edit; Ctrl+C copies the
// cells selected as such a block.
void GridTest::clipboardBlocks()
{
    QFETCH(QPoint, at);
    QFETCH(QString, pasted);
    Fixture f(false);
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.view->setFocus();
    f.view->setCurrentCell(at.x(), at.y());
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(f.view, Qt::Key_V, Qt::ControlModifier);
    QTEST(shown(f.model), "cells");
    QCOMPARE(f.edits.size(), 1);

    f.view->selectAll();
    QTest::keyClick(f.view, Qt::Key_C, Qt::ControlModifier);
    // The copy uses tabs between columns and line breaks between rows, with no break after the
    // last row, as the rows of shown() are joined.
    QCOMPARE(QApplication::clipboard()->text(), shown(f.model).replace(u'|', u'\t').replace(u'/', u'\n'));
}

void GridTest::screenReaderNames()
{
    // Only (0,2) holds a letter; (1,3) is empty.
    Fixture f(true, {QString(), QString(), QStringLiteral("λ")});
    f.view->setAccessibleName(QStringLiteral("Grille"));
    QAccessibleInterface *grid = QAccessible::queryAccessibleInterface(f.view);
    QVERIFY(grid && grid->tableInterface());
    QCOMPARE(grid->text(QAccessible::Name), QStringLiteral("Grille"));
    auto name = [grid](int row, int column) {
        QAccessibleInterface *cell = grid->tableInterface()->cellAt(row, column);
        // A missing cell gives "(none)", so the comparison fails with a readable value.
        return cell ? cell->text(QAccessible::Name) : QStringLiteral("(none)");
    };
    QCOMPARE(name(1, 3), QStringLiteral("ligne 2, colonne 4"));
    // Names count rows and columns from 1. A filled cell adds a no-break space, a colon and its
    // text.
    QCOMPARE(name(0, 2), QStringLiteral("ligne 1, colonne 3\u00a0: λ"));
}

QTEST_MAIN(GridTest)
#include "tst_grid.moc"
