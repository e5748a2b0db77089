// The words-on-path editor: its squares, its keyboard order, and its exercise
// going through the shared open, save and conversion flows.
#include "gui/app_context.h"
#include "core/text/encoding.h"
#include "gui/dialog_service.h"
#include "gui/grid/grid_model.h"
#include "gui/grid/grid_view.h"
#include "gui/path/path_editor.h"
#include "core/path/path_page.h"
#include "core/types/quorvane_file.h"
#include "support/files.h"
#include "support/editors.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QUndoStack>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace qv;
using test::contents;
using test::squareText;
using test::typeInSquares;
using test::writeRaw;
using Answer = ui::DialogService::Answer;

namespace {

// A .QVC file: the 100 given square lines (the rest empty), then `rest` as it stands.
QByteArray qvcBytes(const QMap<int, QByteArray> &squares, const QByteArray &rest)
{
    QByteArray bytes;
    for (int k = 0; k < 100; ++k)
        bytes += squares.value(k) + "\r\n";
    return bytes + rest;
}

// Types `text` one key at a time; keys need not be ASCII.
void typeText(QWidget *widget, const QString &text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}


} // namespace

class PathEditorTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_dir.isValid()); }
    void typingKeepsOneCharacterPerSquare_data();
    void typingKeepsOneCharacterPerSquare();
    void pastingKeepsOneCharacter();
    void longSquareFromFileIsShownWholeAndOnlyShortened();
    void focusOrder();
    void openThenSaveGivesTheSameBytes_data();
    void openThenSaveGivesTheSameBytes();
    void largerGridShownWholeAndEdited();
    void gridSize_data();
    void gridSize();
    void sizeBoxesStayUnderTheMouse_data();
    void sizeBoxesStayUnderTheMouse();
    void squaresShownAnewTakeTypingFromWhatTheyShow();
    void typedExerciseIsSavedAndConverted();
    void greekIsSavedWhole();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void PathEditorTest::typingKeepsOneCharacterPerSquare_data()
{
    QTest::addColumn<int>("square");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("kept"); // from the square on
    QTest::newRow("two letters, two squares") << 0 << QStringLiteral("ab") << QStringList{"a", "b"};
    QTest::newRow("space is a character; the row's end keeps it") << 9 << QStringLiteral(" x") << QStringList{" "};
    QTest::newRow("case unchanged") << 57 << QStringLiteral("qR") << QStringList{"q", "R"};
    QTest::newRow("accented letter in the last square") << 99 << QStringLiteral("éa") << QStringList{"é"};
}

void PathEditorTest::typingKeepsOneCharacterPerSquare()
{
    QFETCH(int, square);
    QFETCH(QString, typed);
    QFETCH(QStringList, kept);
    PathEditor w;
    QVERIFY(!w.isModified());
    typeInSquares(&w, square, typed);
    for (int k = 0; k < 100; ++k) {
        const QString expected = k >= square && k - square < kept.size() ? kept.at(k - square) : QString();
        QCOMPARE(squareText(&w, k), expected);
        QCOMPARE(w.exercise().cells[k], expected);
    }
    QVERIFY(w.isModified());
}

void PathEditorTest::pastingKeepsOneCharacter()
{
    PathEditor w;
    QApplication::clipboard()->setText(QStringLiteral("xyz"));
    w.grid()->setCurrentCell(2, 0);
    QTest::keyClick(w.grid(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(squareText(&w, 20), QStringLiteral("x"));
    QCOMPARE(squareText(&w, 21), QString());
    QCOMPARE(w.exercise().cells[20], QStringLiteral("x"));
    QVERIFY(w.isModified());
}

void PathEditorTest::longSquareFromFileIsShownWholeAndOnlyShortened()
{
    ui::ScopedScriptedDialogs dialogs;
    const QString file = path(QStringLiteral("long.QVC"));
    writeRaw(file, qvcBytes({{12, "abc"}, {13, "d"}}, "\r\nazertyuiopqsdfghjklmverticalwxcvbn\r\n\r\n"));
    PathEditor w;
    dialogs.setNextFileName(file);
    w.open();
    QCOMPARE(squareText(&w, 12), QStringLiteral("abc"));
    QCOMPARE(w.letters()->index(1, 2).data().toString(), QStringLiteral("abc")); // shown whole
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.grid()->setFocus();
    w.grid()->setCurrentCell(1, 2);

    // Edited in place (F2): the cursor at the end, a letter more goes nowhere.
    auto editSquare = [&w] {
        QTest::keyClick(w.grid(), Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        if (editor)
            QTest::keyClick(editor, Qt::Key_End);
        return editor;
    };
    QLineEdit *square = editSquare();
    QVERIFY(square);
    QTest::keyClick(square, Qt::Key_X);
    QCOMPARE(square->text(), QStringLiteral("abc")); // nothing more goes in
    QTest::keyClick(square, Qt::Key_Backspace);
    typeText(square, QStringLiteral("y"));
    QCOMPARE(square->text(), QStringLiteral("ab")); // a shortened square stays as short
    QTest::keyClick(square, Qt::Key_Return);
    QCOMPARE(squareText(&w, 12), QStringLiteral("ab"));
    QTest::keyClick(w.grid(), Qt::Key_Left);
    square = editSquare();
    QVERIFY(square);
    square->selectAll();
    typeText(square, QStringLiteral("zw"));
    QCOMPARE(square->text(), QStringLiteral("z"));
    QTest::keyClick(square, Qt::Key_Return);
    QCOMPARE(squareText(&w, 12), QStringLiteral("z"));
    QCOMPARE(w.letters()->maxLength(1, 2), 1);

    // A square of one character keeps its limit of one.
    QCOMPARE(w.grid()->currentIndex(), w.letters()->index(1, 3));
    square = editSquare();
    QVERIFY(square);
    typeText(square, QStringLiteral("e"));
    QTest::keyClick(square, Qt::Key_Return);
    QCOMPARE(squareText(&w, 13), QStringLiteral("d"));
    w.setModified(false);
    QCOMPARE(dialogs.unexpected, 0);
}

void PathEditorTest::focusOrder()
{
    PathEditor w;
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));

    // The header, the grid's size, its squares, the picture buttons under it,
    // then the clues beside it: each stop a control, and in the grid a square.
    struct Stop {
        QWidget *control;
        int square = -1;
    };
    QList<Stop> expected{{w.rowsBox()}, {w.columnsBox()}};
    for (int k = 0; k < 100; ++k)
        expected << Stop{w.grid(), k};
    const QList<QWidget *> after{w.findChild<QToolButton *>(QStringLiteral("saveButton")),
                                 w.findChild<QToolButton *>(QStringLiteral("convertButton")),
                                 w.horizontalClues(), w.verticalClues(), w.titleField(), w.instructionsField()};
    for (QWidget *control : after)
        expected << Stop{control};
    expected << expected.constFirst(); // and round again
    QVERIFY(expected.constFirst().control);

    auto currentSquare = [&w] { return w.grid()->currentIndex().row() * 10 + w.grid()->currentIndex().column(); };
    expected.constFirst().control->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), expected.constFirst().control);
    typeText(w.horizontalClues(), QStringLiteral("x")); // the clue boxes let Tab through even with text
    for (qsizetype i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const Stop &stop = expected.at(i);
        QVERIFY2(QApplication::focusWidget() == stop.control && (stop.square < 0 || currentSquare() == stop.square),
                 qPrintable(QStringLiteral("step %1: %2, square %3")
                                .arg(i)
                                .arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("none"))
                                .arg(currentSquare())));
    }
    w.grid()->setFocus(Qt::TabFocusReason);
    QCOMPARE(currentSquare(), 0);
    QTest::keyClick(w.grid(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), w.columnsBox()); // the grid's size comes before the squares
    QCOMPARE(w.horizontalClues()->toPlainText(), QStringLiteral("x")); // no tab typed into the clues
    QCOMPARE(w.grid()->accessibleName(), QStringLiteral("Grille"));
}

void PathEditorTest::openThenSaveGivesTheSameBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("horizontalShown");
    QTest::addColumn<QString>("verticalShown");
    QTest::newRow("squares, long square, clues with a final line break and no-break spaces")
        << qvcBytes({{0, "S"}, {1, "\xe9"}, {9, " "}, {45, "ab\"\\"}, {99, "z"}},
                    "1. Chemin\xa0: odos\r\n2. <b>gras</b>\r\n\r\n"
                    "azertyuiopqsdfghjklmverticalwxcvbn\r\n"
                    "A. un\r\nazertyuiopqsdfghjklmverticalwxcvbn\r\nB. deux\r\n")
        << QStringLiteral("1. Chemin : odos\n2. <b>gras</b>\n") // the plain view shows a no-break space as a space
        << QStringLiteral("A. un\nazertyuiopqsdfghjklmverticalwxcvbn\nB. deux");
    QTest::newRow("empty exercise")
        << qvcBytes({}, "\r\nazertyuiopqsdfghjklmverticalwxcvbn\r\n\r\n") << QString() << QString();
}

void PathEditorTest::openThenSaveGivesTheSameBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, horizontalShown);
    QFETCH(QString, verticalShown);
    ui::ScopedScriptedDialogs dialogs;
    const QString file = path(QStringLiteral("%1.QVC").arg(QTest::currentDataTag()));
    writeRaw(file, bytes);
    const PathExercise inFile = parsePathFile(bytes);

    PathEditor w;
    typeInSquares(&w, 3, QStringLiteral("q")); // replaced by the file
    dialogs.setNextAnswer(Answer::No);                 // drop the typed square
    dialogs.setNextFileName(file);
    w.open();
    QCOMPARE(dialogs.shown.at(1).kind, QStringLiteral("open"));
    QCOMPARE(dialogs.shown.at(1).text, QStringLiteral("Fichiers exercices (*.quorvane *.QVC)|*.quorvane;*.QVC"));
    QVERIFY(!w.isModified());
    QVERIFY(w.saveAction()->isEnabled());
    for (int k = 0; k < 100; ++k)
        QCOMPARE(squareText(&w, k), inFile.cells[k]);
    QCOMPARE(w.horizontalClues()->toPlainText(), horizontalShown);
    QCOMPARE(w.verticalClues()->toPlainText(), verticalShown);
    QCOMPARE(w.exercise(), inFile);

    QVERIFY(QFile::remove(file));
    QVERIFY(w.save());
    QVERIFY(test::saidSaved(&w, file));
    QCOMPARE(contents(file), bytes);
    QCOMPARE(dialogs.unexpected, 0);
}

void PathEditorTest::typedExerciseIsSavedAndConverted()
{
    ui::ScopedScriptedDialogs dialogs;
    PathEditor w;
    typeInSquares(&w, 0, QStringLiteral("Lo"));
    typeInSquares(&w, 99, QStringLiteral("S"));
    typeText(w.horizontalClues(), QStringLiteral("A. logos"));
    QTest::keyClick(w.horizontalClues(), Qt::Key_Return);
    typeText(w.horizontalClues(), QStringLiteral("B. <i>deux</i>"));
    QTest::keyClick(w.horizontalClues(), Qt::Key_Return);
    typeText(w.verticalClues(), QStringLiteral("1. un"));
    QTest::keyClick(w.verticalClues(), Qt::Key_Return, Qt::ShiftModifier); // a line break inside the paragraph
    typeText(w.verticalClues(), QStringLiteral("2. deux"));

    PathExercise expected;
    expected.cells[0] = QStringLiteral("L");
    expected.cells[1] = QStringLiteral("o");
    expected.cells[99] = QStringLiteral("S");
    expected.horizontal = QStringLiteral("A. logos\r\nB. <i>deux</i>\r\n");
    expected.vertical = QStringLiteral("1. un\r\n2. deux");
    QCOMPARE(w.exercise(), expected);
    QVERIFY(w.isModified());

    const QString file = path(QStringLiteral("tape.QVC"));
    dialogs.setNextFileName(file);
    w.saveOrSaveAs();
    QVERIFY(dialogs.messages().isEmpty());
    QVERIFY(test::saidSaved(&w, file));
    QCOMPARE(contents(file), serializePathFile(expected));
    QCOMPARE(parsePathFile(contents(file)), expected);
    QVERIFY(!w.isModified());

    const QString page = path(QStringLiteral("sentier.HTML"));
    dialogs.setNextFileName(page);
    w.convertToClassicHtml();
    QCOMPARE(dialogs.messages().constLast(), pageWrittenMessage(page));
    QCOMPARE(contents(page), pathPageFile(buildPathPage(expected, deploymentSettings())));
    QVERIFY(contents(page).contains("lettres[99]=\"S\";"));
    QCOMPARE(dialogs.unexpected, 0);
}

// Greek squares and clues are saved as typed, without a question.
void PathEditorTest::greekIsSavedWhole()
{
    ui::ScopedScriptedDialogs dialogs;
    PathEditor w;
    typeInSquares(&w, 4, QStringLiteral("λ"));
    typeText(w.verticalClues(), QStringLiteral("ὁδός, é"));

    const QString file = path(QStringLiteral("grec.QVC"));
    dialogs.setNextFileName(file);
    QVERIFY(w.saveAs());
    QVERIFY(dialogs.messages().isEmpty());
    QVERIFY(test::saidSaved(&w, file));
    QVERIFY(contents(file).startsWith("\xEF\xBB\xBF\r\n\r\n\r\n\r\n\xCE\xBB\r\n"));
    PathEditor reopened;
    QVERIFY(reopened.openExerciseFile(file));
    QCOMPARE(reopened.exercise().cells[4], QStringLiteral("λ"));
    QCOMPARE(reopened.exercise().vertical, QStringLiteral("ὁδός, é"));
    QCOMPARE(dialogs.unexpected, 0);
}

// A grid of 20 rows and 13 columns from a Quorvane file: every square shown
// in its place, the arrows and typing bounded by its size, saved whole.
void PathEditorTest::largerGridShownWholeAndEdited()
{
    ui::ScopedScriptedDialogs dialogs;
    PathExercise e;
    e.rows = 20;
    e.columns = 13;
    e.cells = QList<QString>(e.rows * e.columns);
    for (int k = 0; k < e.rows * e.columns; ++k)
        e.cells[k] = QString(QChar(u'α' + k % 24));
    e.cells[e.rows * e.columns - 1].clear();
    const QString file = path(QStringLiteral("grand.quorvane"));
    writeRaw(file, quorvaneFileBytes(e));

    PathEditor w;
    QVERIFY(w.openExerciseFile(file));
    QCOMPARE(w.letters()->rows(), 20);
    QCOMPARE(w.letters()->columns(), 13);
    for (int k = 0; k < 20 * 13; ++k)
        QCOMPARE(w.letters()->index(k / 13, k % 13).data().toString(), e.cells[k]);
    QCOMPARE(w.rowsBox()->value(), 20);
    QCOMPARE(w.columnsBox()->value(), 13);
    // The rulers: the rows' letters, the columns' numbers.
    QCOMPARE(w.letters()->headerData(19, Qt::Vertical).toString(), QStringLiteral("T"));
    QCOMPARE(w.letters()->headerData(12, Qt::Horizontal).toString(), QStringLiteral("13"));
    QCOMPARE(w.exercise(), e);

    // T13, the last square: typed there, then Right and Down stay on it.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.grid()->setFocus();
    typeInSquares(&w, 259, QStringLiteral("ω"));
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down})
        QTest::keyClick(w.grid(), key);
    QCOMPARE(w.grid()->currentIndex(), w.letters()->index(19, 12));
    QTest::keyClick(w.grid(), Qt::Key_Up);
    QCOMPARE(w.grid()->currentIndex(), w.letters()->index(18, 12));
    QCOMPARE(w.undoStack()->undoText(), QStringLiteral("Modifier la case T13"));
    e.cells[259] = QStringLiteral("ω");
    QCOMPARE(w.exercise(), e);
    QVERIFY(w.save());
    QCOMPARE(contents(file), quorvaneFileBytes(e));
    QCOMPARE(dialogs.unexpected, 0);
}

void PathEditorTest::gridSize_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("bySpinBox"); // the rows' box (else both at once)
    QTest::addColumn<int>("answer");    // to the question before letters are dropped; -1: none asked
    QTest::addColumn<bool>("changed");
    QTest::newRow("grown to 14 × 20") << 14 << 20 << false << -1 << true;
    QTest::newRow("more rows, by the box") << 12 << 10 << true << -1 << true;
    QTest::newRow("shrunk past no letter") << 10 << 9 << false << -1 << true;
    QTest::newRow("shrunk past letters, No") << 6 << 4 << false << int(Answer::No) << false;
    QTest::newRow("shrunk past letters, Yes") << 6 << 4 << false << int(Answer::Yes) << true;
    QTest::newRow("fewer rows by the box, Yes") << 4 << 10 << true << int(Answer::Yes) << true;
}

// A change of size is one step (undone, the letters come back); shrinking
// past letters asks first; any size but 10 × 10 is beyond the classic file.
void PathEditorTest::gridSize()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(bool, bySpinBox);
    QFETCH(int, answer);
    QFETCH(bool, changed);
    ui::ScopedScriptedDialogs dialogs;
    PathEditor w;
    // Letters at A1, E5 and J9 (the tenth column stays empty).
    for (const int k : {0, 44, 88})
        typeInSquares(&w, k, QStringLiteral("λ"));
    const PathExercise before = w.exercise();
    const int steps = w.undoStack()->count();
    if (answer >= 0)
        dialogs.setNextAnswer(Answer(answer));
    if (bySpinBox)
        w.rowsBox()->setValue(rows);
    else
        w.resizeGrid(rows, columns);

    if (answer >= 0) {
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(dialogs.shown.constFirst().text.startsWith(QStringLiteral("La grille de %1 × %2 cases perd").arg(rows).arg(columns)));
    }
    QCOMPARE(dialogs.unexpected, 0);
    if (!changed) {
        QCOMPARE(w.exercise(), before);
        QCOMPARE(w.undoStack()->count(), steps);
        QCOMPARE(w.rowsBox()->value(), 10);
        QCOMPARE(w.columnsBox()->value(), 10);
        QCOMPARE(w.letters()->cells().size(), 100);
        return;
    }
    PathExercise after = before;
    after.rows = rows;
    after.columns = columns;
    after.cells = QList<QString>(rows * columns);
    for (int r = 0; r < std::min(rows, 10); ++r) {
        for (int c = 0; c < std::min(columns, 10); ++c)
            after.cells[r * columns + c] = before.cells[r * 10 + c];
    }
    QCOMPARE(w.exercise(), after);
    QCOMPARE(w.letters()->rows(), rows);
    QCOMPARE(w.letters()->columns(), columns);
    QCOMPARE(w.rowsBox()->value(), rows);
    QCOMPARE(w.columnsBox()->value(), columns);
    QCOMPARE(w.undoStack()->count(), steps + 1);
    QCOMPARE(w.undoStack()->undoText(), QStringLiteral("Changer la taille de la grille (%1 × %2)").arg(rows).arg(columns));
    QVERIFY(classicFileMisfits(after).contains(
        QStringLiteral("une grille de %1 × %2 cases (le fichier classique en garde 10 × 10)").arg(rows).arg(columns)));

    // Typing in the new grid's last square goes to its place.
    typeInSquares(&w, rows * columns - 1, QStringLiteral("z"));
    after.cells.last() = QStringLiteral("z");
    QCOMPARE(w.exercise(), after);

    w.undoStack()->undo(); // the letter
    w.undoStack()->undo(); // the size
    QCOMPARE(w.exercise(), before);
    QCOMPARE(w.letters()->cells().size(), 100);
    QCOMPARE(w.rowsBox()->value(), 10);
    QCOMPARE(w.columnsBox()->value(), 10);
    w.undoStack()->redo(); // the size again, letters dropped again
    w.undoStack()->redo(); // and the letter
    QCOMPARE(w.exercise(), after);
}

// A square shown anew by a change of size takes typing from what it shows:
// undoing that typing gives back its shown value, not an older one.
void PathEditorTest::sizeBoxesStayUnderTheMouse_data()
{
    QTest::addColumn<bool>("rowsChanged"); // else the columns
    QTest::addColumn<int>("size");
    QTest::newRow("fewer rows") << true << 5;
    QTest::newRow("more rows") << true << 20;
    QTest::newRow("more columns") << false << 14;
    QTest::newRow("fewer columns") << false << 5;
}

// A size changed in one of the "Taille" boxes leaves both boxes where they
// were: the teacher's next click lands on the box it aimed at, also when more
// rows than the window has room for make the form scroll.
void PathEditorTest::sizeBoxesStayUnderTheMouse()
{
    QFETCH(bool, rowsChanged);
    QFETCH(int, size);
    PathEditor w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QSpinBox *changedBox = rowsChanged ? w.rowsBox() : w.columnsBox();
    auto placeOf = [&w](const QWidget *box) { return box->mapTo(&w, QPoint(0, 0)); };
    const QPoint rowsAt = placeOf(w.rowsBox());
    const QPoint columnsAt = placeOf(w.columnsBox());
    changedBox->setValue(size);
    QCOMPARE(rowsChanged ? w.exercise().rows : w.exercise().columns, size);
    QApplication::processEvents();
    QCOMPARE(placeOf(w.rowsBox()), rowsAt);
    QCOMPARE(placeOf(w.columnsBox()), columnsAt);
    w.setModified(false);
}

void PathEditorTest::squaresShownAnewTakeTypingFromWhatTheyShow()
{
    ui::ScopedScriptedDialogs dialogs;
    PathEditor w;
    typeInSquares(&w, 44, QStringLiteral("λ")); // E5
    dialogs.setNextAnswer(Answer::Yes);
    QVERIFY(w.resizeGrid(4, 4));
    const PathExercise small = w.exercise();
    QVERIFY(w.resizeGrid(10, 10)); // no letter to drop: nothing asked
    QCOMPARE(squareText(&w, 44), QString());
    typeInSquares(&w, 44, QStringLiteral("x"));
    QCOMPARE(w.exercise().cells[44], QStringLiteral("x"));
    w.undoStack()->undo();
    QCOMPARE(squareText(&w, 44), QString());
    w.undoStack()->undo();
    QCOMPARE(w.exercise(), small);
    w.undoStack()->undo();
    QCOMPARE(squareText(&w, 44), QStringLiteral("λ"));
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.unexpected, 0);
}

QTEST_MAIN(PathEditorTest)
#include "tst_path_editor.moc"
