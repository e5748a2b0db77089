// The table of forms' editor: its spreadsheet keys, a block pasted from a
// spreadsheet, every change one step of the history, the mark of the cells,
// the tables added, removed and moved, the option saved, the check, and the
// exercise going through the shared open and save flows.
#include "core/paradigm/paradigm_exercise.h"
#include "core/types/quorvane_file.h"
#include "gui/dialog_service.h"
#include "gui/grid/grid_view.h"
#include "gui/paradigm/paradigm_editor.h"
#include "gui/paradigm/paradigm_grid_model.h"
#include "support/editors.h"
#include "support/files.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <functional>

using namespace qv;

namespace {

// Returns an empty array when the file cannot be opened, so a missing or unreadable file shows up
// as a failed byte comparison rather than an error.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Keys as a table writes them, one character each: "\n" Enter, "\t" Tab,
// "\x1b" Escape, "<" Left, ">" Right, "^" Up, "v" Down, "#" F2, "$" End,
// "!" Delete, "%" Ctrl+G (Beta Code to Greek); any other character is typed.
void press(QWidget *view, const QString &keys)
{
    // The target is looked up again for every key, because an earlier key may have moved focus,
    // for example to an in-place editor the grid opened or back to the grid after Enter. When
    // nothing has focus, the key goes to the view.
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
        case u'!': QTest::keyClick(target, Qt::Key_Delete); break;
        case u'%': QTest::keyClick(target, Qt::Key_G, Qt::ControlModifier); break;
        // Text-only events with Qt::Key_unknown let Greek letters, "/", "|" and "," be typed
        // whatever the keyboard layout. The characters mapped above ("<", ">", "^", "v", "#", "$",
        // "!", "%") can never be typed as text.
        default: QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

// A table of `rows` rows of headings then forms, each row's texts joined by
// "|": the first row the columns' headings, then each row's heading and forms
// ("," between the forms of a cell, a leading "*" for a cell "donnée").
ParadigmTable table(const QString &title, const QStringList &rows)
{
    ParadigmTable t;
    t.title = title;
    // An empty list gives a table with only a title, no headings and no cells. That is the state
    // expected when nothing was entered.
    if (rows.isEmpty())
        return t;
    // The first row holds only the columns' headings, with no corner cell. So {"", "|λόγος"} gives
    // one empty column heading, one empty row heading and the single cell "λόγος".
    t.columnHeaders = rows.value(0).split(u'|');
    for (qsizetype r = 1; r < rows.size(); ++r) {
        QStringList values = rows.at(r).split(u'|');
        // takeFirst removes the row's heading, so the remaining values line up with columnHeaders.
        t.rowHeaders.append(values.takeFirst());
        QList<ParadigmCell> cells;
        for (QString value : values) {
            ParadigmCell cell;
            cell.given = value.startsWith(u'*');
            if (cell.given)
                value.remove(0, 1);
            // Forms are split by the grid model's own parser. Expected cells are therefore cut and
            // trimmed exactly as the editor cuts typed text.
            cell.forms = ui::ParadigmGridModel::formsOf(value);
            cells.append(cell);
        }
        t.cells.append(cells);
    }
    return t;
}

// The three tables the teacher pastes from a spreadsheet, headings included.
const QList<std::pair<QString, QString>> &spreadsheetTables()
{
    // Built once and kept for the whole run. The three blocks differ in their line ends (LF with a
    // final newline, CR LF, LF with none), and each begins with a tab, leaving the corner empty.
    static const QList<std::pair<QString, QString>> tables{
        {QStringLiteral("λόγος"),
         QStringLiteral("\tsingulier\tpluriel\nnominatif\tλόγος\tλόγοι\nvocatif\tλόγε\tλόγοι\naccusatif\tλόγον\tλόγους\n"
                        "génitif\tλόγου\tλόγων\ndatif\tλόγῳ\tλόγοις\n")},
        {QStringLiteral("χώρα"),
         QStringLiteral("\tsingulier\tpluriel\r\nnominatif\tχώρα\tχῶραι\r\nvocatif\tχώρα\tχῶραι\r\naccusatif\tχώραν\tχώρας\r\n"
                        "génitif\tχώρας\tχωρῶν\r\ndatif\tχώρᾳ\tχώραις\r\n")},
        {QStringLiteral("δῶρον"),
         QStringLiteral("\tsingulier\tpluriel\nnominatif\tδῶρον\tδῶρα\nvocatif\tδῶρον\tδῶρα\naccusatif\tδῶρον\tδῶρα\n"
                        "génitif\tδώρου\tδώρων\ndatif\tδώρῳ\tδώροις")},
    };
    return tables;
}

// The editor shown, the grid focused on a cell.
void focusCell(ParadigmEditor *w, int row, int column)
{
    // Focus goes to the grid first so that later key clicks reach it. Grid coordinates include the
    // headings: grid (r, c) is table cell (r − 1, c − 1), and row 0 and column 0 are the headings.
    w->grid()->setFocus();
    w->grid()->setCurrentCell(row, column);
}

void paste(ParadigmEditor *w, int row, int column, const QString &text)
{
    // This replaces the system clipboard's text. Ctrl+V on the grid then goes through the editor's
    // own paste path at the focused cell.
    QApplication::clipboard()->setText(text);
    focusCell(w, row, column);
    QTest::keyClick(w->grid(), Qt::Key_V, Qt::ControlModifier);
}

// The exercise of a Quorvane file of this type; none when it reads as none.
ParadigmExercise readFile(const QString &file)
{
    AnyExercise e;
    QString error;
    // A parse failure or an exercise of another type logs the reason and returns a default
    // exercise. The comparisons that follow then fail instead of reading the wrong alternative.
    if (!parseQuorvaneFile(bytesOf(file), &e, &error) || !std::holds_alternative<ParadigmExercise>(e)) {
        qWarning() << file << error;
        return {};
    }
    return std::get<ParadigmExercise>(e);
}

ParadigmExercise example()
{
    // Every test that uses the example reads it fresh, so changes made to one copy never reach
    // another test.
    return readFile(QStringLiteral(QV_EXAMPLE));
}

// A change of the teacher and what it makes of the exercise.
struct Change {
    // Used as the data row's tag in eachChangeIsOneStep_data.
    const char *name;
    // Acts on an editor that already shows the example, through keys, actions or direct calls.
    std::function<void(ParadigmEditor *)> make;
    // Edits a copy of the example into the exercise the change should leave behind.
    std::function<void(ParadigmExercise *)> expected;
};

const QList<Change> &changes()
{
    static const QList<Change> list{
        {"a form typed", [](ParadigmEditor *w) { focusCell(w, 1, 2); press(w->grid(), QStringLiteral("λόγοι, λόγοι\n")); },
         [](ParadigmExercise *e) { e->tables[0].cells[0][1].forms = QStringList{"λόγοι", "λόγοι"}; }},
        {"a row's heading typed", [](ParadigmEditor *w) { focusCell(w, 1, 0); press(w->grid(), QStringLiteral("nom.\t")); },
         [](ParadigmExercise *e) { e->tables[0].rowHeaders[0] = QStringLiteral("nom."); }},
        {"cells emptied", [](ParadigmEditor *w) {
             focusCell(w, 2, 1);
             // Grid (2, 1) to (3, 2) is table rows 1–2, columns 0–1. Delete clears only their
             // forms; the expected edit leaves each cell's "given" mark as it was.
             w->grid()->selectionModel()->select(QItemSelection(w->cells()->index(2, 1), w->cells()->index(3, 2)), QItemSelectionModel::ClearAndSelect);
             press(w->grid(), QStringLiteral("!"));
         },
         [](ParadigmExercise *e) {
             for (int r : {1, 2})
                 for (int c : {0, 1})
                     e->tables[0].cells[r][c].forms.clear();
         }},
        {"a block pasted past the last row", [](ParadigmEditor *w) { paste(w, 5, 1, QStringLiteral("a\tb\nc\td\n")); },
         [](ParadigmExercise *e) {
             ParadigmTable &t = e->tables[0];
             t.cells[4][0].forms = QStringList{"a"};
             t.cells[4][1].forms = QStringList{"b"};
             t.rowHeaders.append(QString());
             t.cells.append(QList<ParadigmCell>{{{"c"}, false}, {{"d"}, false}});
         }},
        {"cells marked donnée", [](ParadigmEditor *w) {
             focusCell(w, 2, 1);
             w->grid()->selectionModel()->select(QItemSelection(w->cells()->index(2, 1), w->cells()->index(2, 2)), QItemSelectionModel::ClearAndSelect);
             // With two cells selected, the action marks both cells of table row 1 as given at
             // once.
             w->givenAction()->trigger();
         },
         [](ParadigmExercise *e) { e->tables[0].cells[1][0].given = e->tables[0].cells[1][1].given = true; }},
        {"a cell marked à trouver", [](ParadigmEditor *w) { focusCell(w, 1, 1); w->givenAction()->trigger(); },
         [](ParadigmExercise *e) { e->tables[0].cells[0][0].given = false; }},
        {"a row inserted", [](ParadigmEditor *w) { focusCell(w, 2, 1); w->insertRow(); },
         [](ParadigmExercise *e) {
             e->tables[0].rowHeaders.insert(1, QString());
             e->tables[0].cells.insert(1, QList<ParadigmCell>(2));
         }},
        {"a row removed", [](ParadigmEditor *w) { focusCell(w, 2, 1); w->removeRow(); },
         [](ParadigmExercise *e) {
             e->tables[0].rowHeaders.removeAt(1);
             e->tables[0].cells.removeAt(1);
         }},
        {"a row moved down", [](ParadigmEditor *w) { focusCell(w, 1, 1); w->moveRow(1); },
         [](ParadigmExercise *e) {
             e->tables[0].rowHeaders.swapItemsAt(0, 1);
             e->tables[0].cells.swapItemsAt(0, 1);
         }},
        {"a column inserted", [](ParadigmEditor *w) { focusCell(w, 1, 2); w->insertColumn(); },
         [](ParadigmExercise *e) {
             e->tables[0].columnHeaders.insert(1, QString());
             for (auto &row : e->tables[0].cells)
                 row.insert(1, ParadigmCell());
         }},
        {"a column removed", [](ParadigmEditor *w) { focusCell(w, 1, 1); w->removeColumn(); },
         [](ParadigmExercise *e) {
             e->tables[0].columnHeaders.removeAt(0);
             for (auto &row : e->tables[0].cells)
                 row.removeAt(0);
         }},
        {"a column moved left", [](ParadigmEditor *w) { focusCell(w, 3, 2); w->moveColumn(-1); },
         [](ParadigmExercise *e) {
             e->tables[0].columnHeaders.swapItemsAt(0, 1);
             for (auto &row : e->tables[0].cells)
                 row.swapItemsAt(0, 1);
         }},
        {"a table added", [](ParadigmEditor *w) { w->action(QStringLiteral("addTable"))->trigger(); },
         [](ParadigmExercise *e) { e->tables.insert(1, ParadigmTable()); }},
        {"a table removed", [](ParadigmEditor *w) { w->action(QStringLiteral("removeTable"))->trigger(); },
         [](ParadigmExercise *e) { e->tables.removeAt(0); }},
        {"a table moved down", [](ParadigmEditor *w) { w->action(QStringLiteral("tableDown"))->trigger(); },
         [](ParadigmExercise *e) { e->tables.swapItemsAt(0, 1); }},
        {"a table moved up", [](ParadigmEditor *w) { w->tablesList()->setCurrentRow(1); w->action(QStringLiteral("tableUp"))->trigger(); },
         [](ParadigmExercise *e) { e->tables.swapItemsAt(0, 1); }},
        {"the table's title", [](ParadigmEditor *w) {
             w->tableTitleField()->setFocus();
             test::typeOver(w->tableTitleField(), QStringLiteral("ὁ λόγος"));
             // Moving focus back to the grid ends the field's edit before the exercise is
             // compared.
             focusCell(w, 1, 1);
         },
         [](ParadigmExercise *e) { e->tables[0].title = QStringLiteral("ὁ λόγος"); }},
        {"the table's title typed in Beta Code", [](ParadigmEditor *w) {
             w->tableTitleField()->setFocus();
             test::typeOver(w->tableTitleField(), QStringLiteral("o( lo/gos"));
             // Ctrl+G in the title field converts its Beta Code text. The expected title matches
             // the one typed directly in Greek just above.
             QTest::keyClick(w->tableTitleField(), Qt::Key_G, Qt::ControlModifier);
             focusCell(w, 1, 1);
         },
         [](ParadigmExercise *e) { e->tables[0].title = QStringLiteral("ὁ λόγος"); }},
        {"the table's explanation", [](ParadigmEditor *w) {
             w->explanationField()->setFocus();
             test::typeOver(w->explanationField(), QStringLiteral("Deuxième déclinaison."));
             focusCell(w, 1, 1);
         },
         [](ParadigmExercise *e) { e->tables[0].explanation = QStringLiteral("Deuxième déclinaison."); }},
        {"cells to find: all", [](ParadigmEditor *w) { w->drawnCellsBox()->setValue(0); },
         [](ParadigmExercise *e) { e->drawnCells = 0; }},
        {"cells to find: 4 drawn", [](ParadigmEditor *w) { w->drawnCellsBox()->setValue(4); },
         [](ParadigmExercise *e) { e->drawnCells = 4; }},
    };
    return list;
}

} // namespace

class ParadigmEditorTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test. m_dir is made once per test object, so every test writes under its
    // own file names.
    void init() { QVERIFY(m_dir.isValid()); }
    void spreadsheetKeys_data();
    void spreadsheetKeys();
    void eachChangeIsOneStep_data();
    void eachChangeIsOneStep();
    void limits();
    void tablesPastedFromASpreadsheetArePublished();
    void optionSavedAndReadBack_data();
    void optionSavedAndReadBack();
    void exampleSavedAsItWasRead();
    void recoveryCopyRestored();
    void checkReport_data();
    void checkReport();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void ParadigmEditorTest::spreadsheetKeys_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("keys");
    // Rows in the format read by table(), with an empty title.
    QTest::addColumn<QStringList>("rows"); // the table typed (see table())
    // Note the order: x is the grid column and y the grid row.
    QTest::addColumn<QPoint>("current"); // column, row
    QTest::addColumn<int>("steps");
    // A new exercise: its first table empty; the grid's first row and column
    // are the headings.
    QTest::newRow("a form, Enter goes down") << 1 << 1 << QStringLiteral("λόγος\n") << QStringList{"", "|λόγος"} << QPoint(1, 2) << 1;
    // Each Tab commits and moves right, so two cells are filled in two steps and the cursor ends
    // at grid column 3.
    QTest::newRow("Tab goes across") << 1 << 1 << QStringLiteral("λόγος\tλόγοι\t") << QStringList{"|", "|λόγος|λόγοι"} << QPoint(3, 1) << 2;
    // Typing in grid row 0 sets a column heading. Grid column 2 is the second heading, so the
    // first heading stays empty.
    QTest::newRow("a heading in the first row") << 0 << 2 << QStringLiteral("pluriel\n") << QStringList{"|pluriel"} << QPoint(2, 1) << 1;
    QTest::newRow("two forms, the spaces around them dropped")
        << 1 << 1 << QStringLiteral(" lo/gou ,lo/gwn\n") << QStringList{"", "|lo/gou, lo/gwn"} << QPoint(1, 2) << 1;
    QTest::newRow("Beta Code made Greek, one step more")
        << 1 << 1 << QStringLiteral("lo/gw|\n^%") << QStringList{"", "|λόγῳ"} << QPoint(1, 1) << 2;
    // Escape drops the edit before it is committed: no step is recorded and the table stays empty.
    QTest::newRow("Escape drops the typing") << 1 << 1 << QStringLiteral("xyz\x1b") << QStringList{} << QPoint(1, 1) << 0;
    // "ab" is committed, Up returns, F2 opens the cell's text, End puts the caret after "b", "c"
    // is added and Enter commits. That is 2 steps.
    QTest::newRow("F2 edits the form in place") << 1 << 1 << QStringLiteral("ab\n^#$c\n") << QStringList{"", "|abc"} << QPoint(1, 2) << 2;
    // Two Left presses stop at column 0 and two Up presses stop at row 0, without wrapping.
    QTest::newRow("arrows stop at the edges") << 1 << 1 << QStringLiteral("<<^^") << QStringList{} << QPoint(0, 0) << 0;
    // The corner cell takes no text, but Enter still moves down to grid row 1.
    QTest::newRow("the corner takes nothing") << 0 << 0 << QStringLiteral("x\n") << QStringList{} << QPoint(0, 1) << 0;
}

void ParadigmEditorTest::spreadsheetKeys()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, keys);
    QFETCH(QStringList, rows);
    QFETCH(QPoint, current);
    QFETCH(int, steps);
    ParadigmEditor w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    focusCell(&w, row, column);
    press(w.grid(), keys);
    // The whole list of tables is compared, so an extra or missing table also fails.
    QCOMPARE(w.exercise().tables, QList<ParadigmTable>{table(QString(), rows)});
    QCOMPARE(QPoint(w.grid()->currentIndex().column(), w.grid()->currentIndex().row()), current);
    QCOMPARE(w.undoStack()->count(), steps);
    // The editor counts as modified exactly when the undo stack holds steps.
    QCOMPARE(w.isModified(), steps > 0);
}

void ParadigmEditorTest::eachChangeIsOneStep_data()
{
    QTest::addColumn<int>("change");
    for (qsizetype k = 0; k < changes().size(); ++k)
        QTest::newRow(changes().at(k).name) << int(k);
}

// On the example (two tables, 6 cells drawn), each change is one step that
// undo takes back whole and redo makes again.
void ParadigmEditorTest::eachChangeIsOneStep()
{
    QFETCH(int, change);
    // Scripted dialogs count any dialog a test did not expect. Each test ends by checking that
    // count is 0.
    ui::ScopedScriptedDialogs dialogs;
    const ParadigmExercise before = example();
    // The table moves among the changes need at least two tables.
    QVERIFY(before.tables.size() >= 2);
    ParadigmEditor w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    QVERIFY(w.openExerciseFile(QStringLiteral(QV_EXAMPLE)));
    QCOMPARE(w.exercise(), before);
    ParadigmExercise after = before;
    changes().at(change).expected(&after);
    // Guards against an expected edit that leaves the example unchanged, which would make the undo
    // and redo checks prove nothing.
    QVERIFY(after != before);

    changes().at(change).make(&w);
    QCOMPARE(w.exercise(), after);
    // The whole change must be a single command, however many cells or widgets it touched.
    QCOMPARE(w.undoStack()->count(), 1);
    QVERIFY(w.isModified());
    w.undoStack()->undo();
    QCOMPARE(w.exercise(), before);
    // Undo must also reset the side widgets (the spin box and the title field), not only the
    // exercise data.
    QCOMPARE(w.drawnCellsBox()->value(), before.drawnCells);
    QCOMPARE(w.tableTitleField()->text(), before.tables.at(w.currentTable()).title);
    // Undoing back to the point of the open makes the editor clean again.
    QVERIFY(!w.isModified());
    w.undoStack()->redo();
    QCOMPARE(w.exercise(), after);
    // After redo, the list of tables must match the table count and follow the current table.
    QCOMPARE(w.tablesList()->count(), after.tables.size());
    QCOMPARE(w.tablesList()->currentRow(), w.currentTable());
    QCOMPARE(dialogs.unexpected, 0);
}

// 1 to 20 tables, 12 rows and 8 columns at most: past them the actions are
// off and a block pasted is cut to the table's largest size.
void ParadigmEditorTest::limits()
{
    ParadigmEditor w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // With a single table, removing one is disabled, and the direct call below must also leave one
    // table.
    QVERIFY(!w.action(QStringLiteral("removeTable"))->isEnabled());
    w.removeTable();
    QCOMPARE(w.exercise().tables.size(), 1);
    for (int k = 1; k < MaxParadigmTables; ++k)
        w.addTable();
    QCOMPARE(w.exercise().tables.size(), MaxParadigmTables);
    QVERIFY(!w.action(QStringLiteral("addTable"))->isEnabled());
    // Past MaxParadigmTables, a direct call to addTable changes nothing either.
    w.addTable();
    QCOMPARE(w.exercise().tables.size(), MaxParadigmTables);

    // 15 lines of 10 cells pasted at the first data cell are cut to 12 rows and 8 columns. The
    // last cell kept, (11, 7), holds "h", the eighth value of a line.
    QStringList lines(15, QStringLiteral("a\tb\tc\td\te\tf\tg\th\ti\tj"));
    paste(&w, 1, 1, lines.join(u'\n'));
    const ParadigmTable pasted = w.exercise().tables.at(w.currentTable());
    QCOMPARE(pasted.rowCount(), MaxParadigmRows);
    QCOMPARE(pasted.columnCount(), MaxParadigmColumns);
    QCOMPARE(pasted.cells.at(11).at(7).forms, QStringList{"h"});
    // The model has one more row and one more column than the table, for the headings.
    QCOMPARE(w.cells()->rows(), MaxParadigmRows + 1);
    QCOMPARE(w.cells()->columns(), MaxParadigmColumns + 1);
    QVERIFY(!w.action(QStringLiteral("insertRow"))->isEnabled());
    QVERIFY(!w.action(QStringLiteral("insertColumn"))->isEnabled());
}

// The teacher pastes λόγος, χώρα and δῶρον from a spreadsheet, each with its
// headings from the corner, sets 6 cells drawn, and publishes the page.
void ParadigmEditorTest::tablesPastedFromASpreadsheetArePublished()
{
    ui::ScopedScriptedDialogs dialogs;
    ParadigmEditor w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    const QStringList headings{QStringLiteral("|singulier|pluriel")};
    for (qsizetype k = 0; k < spreadsheetTables().size(); ++k) {
        const auto &[title, block] = spreadsheetTables().at(k);
        // addTable makes the new table current, which the check that follows confirms for every k.
        if (k > 0)
            w.addTable();
        QCOMPARE(w.currentTable(), k);
        const int steps = w.undoStack()->count();
        // Pasting at the corner (0, 0) reads the block's first line as column headings and each
        // later line's first value as a row heading.
        paste(&w, 0, 0, block);
        QCOMPARE(w.undoStack()->count(), steps + 1); // one step
        test::typeOver(w.tableTitleField(), title);
        // Moving focus back to the grid commits the typed title before the next table is added.
        focusCell(&w, 1, 1);
    }
    w.drawnCellsBox()->setValue(6);
    const ParadigmExercise e = w.exercise();
    QCOMPARE(e.tables.size(), 3);
    QCOMPARE(e.drawnCells, 6);
    QCOMPARE(e.tables.at(0), table(QStringLiteral("λόγος"), {QStringLiteral("singulier|pluriel"), QStringLiteral("nominatif|λόγος|λόγοι"),
                                                           QStringLiteral("vocatif|λόγε|λόγοι"), QStringLiteral("accusatif|λόγον|λόγους"),
                                                           QStringLiteral("génitif|λόγου|λόγων"), QStringLiteral("datif|λόγῳ|λόγοις")}));
    // Each CR LF line end is taken as one break, so no carriage return stays in the last cells.
    QCOMPARE(e.tables.at(1).cells.at(4).at(0).forms, QStringList{QStringLiteral("χώρᾳ")}); // CR LF lines
    // The last line is read even with no final line end.
    QCOMPARE(e.tables.at(2).cells.at(4).at(1).forms, QStringList{QStringLiteral("δώροις")}); // no final line end
    QCOMPARE(w.tablesList()->item(2)->text(), QStringLiteral("δῶρον"));
    QVERIFY(checkParadigmExercise(e).isEmpty());

    // Undone paste by paste, the tables come back empty.
    w.undoStack()->setIndex(0);
    QCOMPARE(w.exercise().tables.size(), 1);
    QCOMPARE(w.exercise().tables.at(0), ParadigmTable());
    // Redoing every step must give back the exact exercise, titles and option included.
    w.undoStack()->setIndex(w.undoStack()->count());
    QCOMPARE(w.exercise(), e);

    const QString file = path(QStringLiteral("declinaisons.quorvane"));
    // The scripted dialogs answer the next file dialog with this path, so saveAs and convertToHtml
    // write into the temporary folder.
    dialogs.setNextFileName(file);
    QVERIFY(w.saveAs());
    QCOMPARE(readFile(file), e);
    const QString page = path(QStringLiteral("declinaisons.html"));
    dialogs.setNextFileName(page);
    w.convertToHtml();
    const QByteArray html = bytesOf(page);
    QVERIFY(html.contains("δώροις"));
    QVERIFY(html.contains("<table"));
    QCOMPARE(dialogs.unexpected, 0);
}

void ParadigmEditorTest::optionSavedAndReadBack_data()
{
    QTest::addColumn<int>("drawn");
    QTest::addColumn<bool>("keyInFile");
    // 0 means every cell is to be found, and that value leaves the "drawnCells" key out of the
    // saved file.
    QTest::newRow("every cell marked") << 0 << false;
    QTest::newRow("6 drawn") << 6 << true;
    QTest::newRow("all the cells of the largest table") << MaxDrawnCells << true;
}

void ParadigmEditorTest::optionSavedAndReadBack()
{
    QFETCH(int, drawn);
    QFETCH(bool, keyInFile);
    ui::ScopedScriptedDialogs dialogs;
    ParadigmEditor w;
    QVERIFY(w.openExerciseFile(QStringLiteral(QV_EXAMPLE)));
    w.drawnCellsBox()->setValue(drawn);
    QCOMPARE(w.exercise().drawnCells, drawn);
    const QString file = path(QStringLiteral("option %1.quorvane").arg(drawn));
    dialogs.setNextFileName(file);
    // On failure, the messages the editor showed are printed.
    QVERIFY2(w.saveAs(), qPrintable(dialogs.messages().join(u'\n')));
    QCOMPARE(bytesOf(file).contains("\"drawnCells\""), keyInFile);
    ParadigmEditor reopened;
    // A second editor reads the file back, so the value comes from the file and not from the first
    // editor's state.
    QVERIFY(reopened.openExerciseFile(file));
    QCOMPARE(reopened.drawnCellsBox()->value(), drawn);
    QCOMPARE(reopened.exercise(), w.exercise());
    QCOMPARE(dialogs.unexpected, 0);
}

// Opened, then saved under another name: the same bytes, nothing modified.
void ParadigmEditorTest::exampleSavedAsItWasRead()
{
    ui::ScopedScriptedDialogs dialogs;
    ParadigmEditor w;
    QVERIFY(w.openExerciseFile(QStringLiteral(QV_EXAMPLE)));
    QVERIFY(!w.isModified());
    // Opening fills the list with one entry per table and the grid with the first table.
    QCOMPARE(w.tablesList()->count(), example().tables.size());
    QCOMPARE(w.cells()->text(1, 1), QStringLiteral("λόγος"));
    // Looking at the other table changes nothing.
    w.tablesList()->setCurrentRow(1);
    QCOMPARE(w.currentTable(), 1);
    QCOMPARE(w.tableTitleField()->text(), example().tables.at(1).title);
    QVERIFY(!w.isModified());
    const QString file = path(QStringLiteral("copie.quorvane"));
    dialogs.setNextFileName(file);
    QVERIFY(w.saveAs());
    // Saving unchanged content writes back the example's exact bytes.
    QCOMPARE(bytesOf(file), bytesOf(QStringLiteral(QV_EXAMPLE)));
    QCOMPARE(dialogs.unexpected, 0);
}

// A recovery copy comes back whole, as unsaved changes of its file.
void ParadigmEditorTest::recoveryCopyRestored()
{
    ui::ScopedScriptedDialogs dialogs;
    const QString file = path(QStringLiteral("perdu.quorvane"));
    ParadigmExercise e = example();
    e.tables[1].cells[2][1].given = true;
    e.drawnCells = 0;
    ParadigmEditor w;
    // The file does not exist yet. The editor takes its name from the first argument and its
    // content from the bytes.
    w.restoreRecoveredWork(file, quorvaneFileBytes(e));
    QVERIFY(w.isModified());
    QCOMPARE(w.exerciseFileName(), file);
    QCOMPARE(w.exercise(), e);
    QCOMPARE(w.drawnCellsBox()->value(), 0);
    // The file name is already known, so save writes to it without asking; no unexpected dialog
    // may open.
    QVERIFY(w.save());
    QCOMPARE(readFile(file), e);
    QCOMPARE(dialogs.unexpected, 0);
}

void ParadigmEditorTest::checkReport_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<int>("drawn");
    QTest::addColumn<QString>("report");
    // One column and one row with a form is a valid table, so the report says no problem was
    // found.
    QTest::newRow("nothing to report") << QStringLiteral("\tsg\nnom.\tλόγος") << 0 << QStringLiteral("Aucun problème détecté.");
    // The trailing tab leaves the "pl" cell empty and not given, which the report names by table,
    // row heading and column heading.
    QTest::newRow("a cell to find without an answer")
        << QStringLiteral("\tsg\tpl\nnom.\tλόγος\t") << 0
        << QStringLiteral("Tableau 1, nom. pl\u00a0: case à trouver sans réponse\u00a0; aucune réponse de l'élève ne pourra être juste.");
    // With 3 cells to draw, the only cell to find is empty, so there is nothing to draw from.
    QTest::newRow("nothing to draw") << QStringLiteral("\tsg\nnom.\t") << 3
                                     << QStringLiteral("Tableau 1\u00a0: aucune case «\u00a0à trouver\u00a0» ne tient de forme\u00a0; il n'y a rien à tirer au sort.");
}

// F7 lists what would trip a student in the exercise as typed.
void ParadigmEditorTest::checkReport()
{
    QFETCH(QString, block);
    QFETCH(int, drawn);
    QFETCH(QString, report);
    ui::ScopedScriptedDialogs dialogs;
    ParadigmEditor w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    paste(&w, 0, 0, block);
    w.drawnCellsBox()->setValue(drawn);
    // F7 on the grid runs the check. Its report arrives as the scripted dialogs' only message,
    // with French non-breaking spaces before ":" and ";".
    QTest::keyClick(w.grid(), Qt::Key_F7);
    QCOMPARE(dialogs.messages(), QStringList{report});
    QCOMPARE(dialogs.unexpected, 0);
}

// QTEST_MAIN builds the QApplication that the widgets, focus handling and clipboard above rely on.
QTEST_MAIN(ParadigmEditorTest)
#include "tst_paradigm_editor.moc"
