// Undo and redo in the four editors, offscreen with scripted dialogs: each
// kind of change is one step, named in the "Édition" menu; the modified flag
// and the title's "*" follow the state last saved.
#include "core/types/quorvane_file.h"
#include "core/types/exercise_types.h"
#include "gui/choice/choice_editor.h"
#include "gui/dialog_service.h"
#include "gui/frame/grid_row_editor.h"
#include "gui/market/market_editor.h"
#include "gui/grid/grid_view.h"
#include "gui/path/path_editor.h"
#include "gui/puzzle/puzzle_editor.h"
#include "gui/recovery.h"
#include "gui/widgets/question_grid.h"
#include "support/editors.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QFile>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <functional>
#include <memory>

using namespace qv;
using Answer = ui::DialogService::Answer;
using qv::test::cursorOf;
using qv::test::fieldText;
using qv::test::makeEditor;
using qv::test::shownExercise;
using qv::test::typeKeys;
using qv::test::typeOver;

namespace {

// The three kinds whose editor has a GridRowEditor panel. The path editor works through squares
// and clue boxes, handled by textControl and squares().
const ExerciseKind GridKinds[] = {kindOf<PuzzleExercise>(), kindOf<ChoiceExercise>(), kindOf<MarketExercise>()};

// Builds a small exercise of each kind and serialises it into the bytes of a file. A kind not
// listed gets empty bytes.
QByteArray sampleFile(ExerciseKind kind)
{
    switch (kind) {
    case kindOf<PuzzleExercise>(): {
        PuzzleExercise e;
        e.rows[0] = {QStringLiteral("phrase"), QStringLiteral("réponse")};
        // The source text has a "\r\n" line break, so the undo tests also cover text spread over
        // several lines.
        e.sourceText = QStringLiteral("ἐν ἀρχῇ\r\nἦν ὁ λόγος");
        return serializePuzzleFile(e);
    }
    case kindOf<ChoiceExercise>(): {
        ChoiceExercise e;
        // One question with its answer "a" and three choices; the rest of the questions stay
        // empty.
        e.questions[0] = {QStringLiteral("question"), QStringLiteral("a"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}};
        return serializeChoiceFile(e);
    }
    case kindOf<MarketExercise>(): {
        MarketExercise e;
        e.rows[0] = {QStringLiteral("début"), QStringLiteral("terme"), QStringLiteral("fin"), QStringLiteral("mot")};
        e.words = {QStringLiteral("aqua"), QStringLiteral("panem")};
        return serializeMarketFile(e);
    }
    case kindOf<PathExercise>(): {
        PathExercise e;
        e.cells[0] = QStringLiteral("L");
        e.cells[1] = QStringLiteral("AB"); // longer than a square takes
        // The clue lists are several lines joined by "\r\n".
        e.horizontal = QStringLiteral("1. logos\r\n2. ergon");
        e.vertical = QStringLiteral("1. lego");
        return serializePathFile(e);
    }
    }
    return {};
}

void clickCell(ui::QuestionGrid *grid, int row, int column)
{
    // An empty rectangle means the cell is not laid out where it can be seen, so a click there
    // would hit nothing.
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    QVERIFY(!cell.isEmpty());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// The keys of the window, as the teacher presses them on the focused control.
void pressUndo(EditorWindow *w) { QTest::keyClick(w->focusWidget(), Qt::Key_Z, Qt::ControlModifier); }
// Ctrl+Y is sent to the focused widget, like Ctrl+Z, so a field that handles its own undo gets the
// key first.
void pressRedo(EditorWindow *w) { QTest::keyClick(w->focusWidget(), Qt::Key_Y, Qt::ControlModifier); }

// A tracked text control of an editor, by name.
QWidget *textControl(EditorWindow *w, const QString &name)
{
    // "source" counts only for a PuzzleEditor. Every other name assumes a PathEditor, because of
    // the static_cast below.
    if (auto *p = qobject_cast<PuzzleEditor *>(w); p && name == u"source")
        return p->sourceText();
    auto *path = static_cast<PathEditor *>(w);
    if (name == u"horizontal")
        return path->horizontalClues();
    if (name == u"vertical")
        return path->verticalClues();
    // A square: the grid, that square current.
    const int square = name.mid(6).toInt();
    path->grid()->setCurrentCell(square / 10, square % 10);
    return path->grid();
}

} // namespace

class UndoTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void editMenu();
    void appliedRowsAndTheSavedState_data();
    void appliedRowsAndTheSavedState();
    void marketWords();
    void typingIsOneStepPerField_data();
    void typingIsOneStepPerField();
    void squares();
    void betaCodeIsOneStep_data();
    void betaCodeIsOneStep();
    void panelFieldUndoesItsOwnTypingFirst();
    void escapeIsAStep_data();
    void escapeIsAStep();
    void openNewAndRestoreStartAnew_data();
    void openNewAndRestoreStartAnew();
    void recoveryCopyFollowsEveryChange();

private:
    // Writes the sample to a new file "exemple-N" plus the kind's extension, with N counting up,
    // so every call gets a fresh file. The window is shown and must be active before keys are
    // sent. It returns null on any failure, so callers QVERIFY the result, and *file is set only
    // on success.
    std::unique_ptr<EditorWindow> openSample(ExerciseKind kind, QString *file = nullptr)
    {
        const QString path = m_dir.filePath(QStringLiteral("exemple-%1%2").arg(++m_files).arg(extensionOf(kind)));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(sampleFile(kind)) < 0)
            return nullptr;
        f.close();
        auto w = makeEditor(kind);
        w->show();
        if (!QTest::qWaitForWindowActive(w.get()) || !w->openExerciseFile(path))
            return nullptr;
        if (file)
            *file = path;
        return w;
    }
    // The temporary folder holding every sample file, removed together with the test object.
    QTemporaryDir m_dir;
    int m_files = 0;
};

void UndoTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // Every openSample call writes into m_dir, so the tests cannot run without it.
    QVERIFY(m_dir.isValid());
}

// "&Édition" comes after "&Fichier", with "Annuler" and "Rétablir" and their keys.
void UndoTest::editMenu()
{
    PathEditor w;
    QStringList menus;
    for (QAction *action : w.menuBar()->actions())
        menus.append(action->text());
    // Only the first two menus are compared, so menus after "&Édition" do not matter here.
    QCOMPARE(menus.mid(0, 2), (QStringList{QStringLiteral("&Fichier"), QStringLiteral("&Édition")}));
    // The edit menu holds exactly the undo and redo actions, in that order.
    QCOMPARE(w.editMenu()->actions(), (QList<QAction *>{w.undoAction(), w.redoAction()}));
    QCOMPARE(w.undoAction()->text(), QStringLiteral("Annuler"));
    QCOMPARE(w.redoAction()->text(), QStringLiteral("Rétablir"));
    // With nothing done yet the undo stack is empty, so both actions are disabled.
    QVERIFY(!w.undoAction()->isEnabled());
    QVERIFY(!w.redoAction()->isEnabled());
    QCOMPARE(w.undoAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    // Redo has two shortcuts, Ctrl+Shift+Z first and Ctrl+Y second.
    QCOMPARE(w.redoAction()->shortcuts(),
             (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}));
}

void UndoTest::appliedRowsAndTheSavedState_data()
{
    QTest::addColumn<int>("kind");
    // The kind goes into the data table as an int and is turned back into an ExerciseKind in the
    // test.
    for (ExerciseKind kind : GridKinds)
        QTest::newRow(qPrintable(extensionOf(kind))) << int(kind);
}

// A row applied (a new one, a changed one) is one step each; undone back to
// the file as opened, the exercise is no longer modified; after a save, that
// is the state without "*".
void UndoTest::appliedRowsAndTheSavedState()
{
    QFETCH(int, kind);
    ui::ScopedScriptedDialogs dialogs;
    QString file;
    const auto w = openSample(ExerciseKind(kind), &file);
    QVERIFY(w);
    auto *rows = w->findChild<ui::GridRowEditor *>();
    QWidget *first = rows->fields().constFirst();
    const QString title = w->windowTitle();
    QVERIFY(!title.endsWith(u'*'));
    // Copies of rows 1 and 4 as opened, so undoing can be checked against them.
    const QStringList row1 = rows->rowValues(1);
    const QStringList row4 = rows->rowValues(4);

    // Row 4 is empty in each sample, so applying it with Return is named "Ajouter la ligne 4". Row
    // 1 already holds data, so its change below is named "Modifier".
    clickCell(rows->grid(), 4, 1);
    typeOver(first, QStringLiteral("quatre"));
    QTest::keyClick(first, Qt::Key_Return);
    QCOMPARE(w->undoAction()->text(), QStringLiteral("Annuler Ajouter la ligne 4"));
    QCOMPARE(w->windowTitle(), title + QStringLiteral(" *"));
    clickCell(rows->grid(), 1, 1);
    typeOver(first, QStringLiteral("un"));
    clickCell(rows->grid(), 2, 1); // applied on leaving the row
    QCOMPARE(w->undoAction()->text(), QStringLiteral("Annuler Modifier la ligne 1"));
    QStringList changed1 = row1;
    changed1[0] = QStringLiteral("un");
    QCOMPARE(rows->rowValues(1), changed1);

    // Ctrl+Z in the panel's untouched field: the window's undo.
    pressUndo(w.get());
    QCOMPARE(rows->rowValues(1), row1);
    QCOMPARE(w->redoAction()->text(), QStringLiteral("Rétablir Modifier la ligne 1"));
    // The row undone is the highlighted one, shown in the panel.
    QCOMPARE(rows->currentRow(), 1);
    QCOMPARE(rows->grid()->currentRow(), 1);
    QCOMPARE(fieldText(first), row1.at(0));
    // The second undo takes back row 4, which brings the exercise back to the file as opened: not
    // modified, no "*", and nothing left to undo.
    w->undoAction()->trigger();
    QCOMPARE(rows->rowValues(4), row4);
    QVERIFY(!w->isModified());
    QCOMPARE(w->windowTitle(), title);
    QVERIFY(!w->undoAction()->isEnabled());

    // One redo with each of the two redo shortcuts, which together bring back both steps.
    pressRedo(w.get());
    QTest::keyClick(w->focusWidget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(rows->rowValues(4).constFirst(), QStringLiteral("quatre"));
    QCOMPARE(rows->rowValues(1), changed1);
    QVERIFY(w->isModified());
    QCOMPARE(w->windowTitle(), title + QStringLiteral(" *"));

    QVERIFY(w->save());
    QCOMPARE(w->windowTitle(), title);
    // The bytes right after the save; after undo and redo the exercise must serialise to exactly
    // these bytes again.
    const QByteArray saved = exerciseFileBytes(shownExercise(w.get()));
    // Undoing from the saved state marks the exercise modified again; redoing returns to the saved
    // state without "*".
    w->undoAction()->trigger();
    QVERIFY(w->isModified());
    QCOMPARE(w->windowTitle(), title + QStringLiteral(" *"));
    w->redoAction()->trigger();
    QVERIFY(!w->isModified());
    QCOMPARE(w->windowTitle(), title);
    QCOMPARE(exerciseFileBytes(shownExercise(w.get())), saved);
    QCOMPARE(dialogs.unexpected, 0);
}

// A word added or removed is one step; undone, the list and its count are as before.
void UndoTest::marketWords()
{
    ui::ScopedScriptedDialogs dialogs;
    const auto owned = openSample(kindOf<MarketExercise>());
    QVERIFY(owned);
    auto *w = static_cast<MarketEditor *>(owned.get());
    auto words = [w] {
        QStringList list;
        for (int i = 0; i < w->wordList()->count(); ++i)
            list.append(w->wordList()->item(i)->text());
        return list;
    };
    // The frame title shows how many words there are; it must be the same again once every step is
    // undone.
    const QString count = w->wordsFrame()->title();
    w->newWordField()->setText(QStringLiteral("ἄρτος"));
    w->addWord();
    QCOMPARE(w->undoAction()->text(), QStringLiteral("Annuler Ajouter le mot «\u00a0ἄρτος\u00a0»"));
    w->newWordField()->setText(QStringLiteral("oleum"));
    w->addWord();
    // The list is kept in sorted order, Latin before Greek, so after the two additions row 0 is
    // still "aqua".
    w->wordList()->setCurrentRow(0); // aqua
    w->removeWord();
    QCOMPARE(w->undoAction()->text(), QStringLiteral("Annuler Retirer le mot «\u00a0aqua\u00a0»"));
    const QStringList changed = words();
    QCOMPARE(changed, (QStringList{QStringLiteral("oleum"), QStringLiteral("panem"), QStringLiteral("ἄρτος")}));

    w->undoAction()->trigger();
    // The first undo brings "aqua" back to its sorted place; the next two undos take back "oleum"
    // and then "ἄρτος".
    QCOMPARE(words(), (QStringList{QStringLiteral("aqua"), QStringLiteral("oleum"), QStringLiteral("panem"), QStringLiteral("ἄρτος")}));
    w->undoAction()->trigger();
    w->undoAction()->trigger();
    QCOMPARE(words(), (QStringList{QStringLiteral("aqua"), QStringLiteral("panem")}));
    QCOMPARE(w->wordsFrame()->title(), count);
    QVERIFY(!w->isModified());
    // Three redos replay the three steps: two additions and one removal.
    for (int i = 0; i < 3; ++i)
        w->redoAction()->trigger();
    QCOMPARE(words(), changed);
    QVERIFY(w->isModified());
    QCOMPARE(dialogs.unexpected, 0);
}

void UndoTest::typingIsOneStepPerField_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("control");
    // step is the step name expected after "Annuler " in the undo action's text.
    QTest::addColumn<QString>("step");
    QTest::newRow("puzzle source text") << int(kindOf<PuzzleExercise>()) << QStringLiteral("source") << QStringLiteral("Modifier le texte");
    QTest::newRow("path across") << int(kindOf<PathExercise>()) << QStringLiteral("horizontal")
                                 << QStringLiteral("Modifier les définitions horizontales");
    QTest::newRow("path down") << int(kindOf<PathExercise>()) << QStringLiteral("vertical")
                               << QStringLiteral("Modifier les définitions verticales");
}

// Typing on in one field is one step, undone whole with Ctrl+Z, the cursor
// where the change was; once the focus has left the field, typing there is a
// new step.
void UndoTest::typingIsOneStepPerField()
{
    QFETCH(int, kind);
    QFETCH(QString, control);
    QFETCH(QString, step);
    ui::ScopedScriptedDialogs dialogs;
    const auto w = openSample(ExerciseKind(kind));
    QVERIFY(w);
    auto *box = static_cast<QPlainTextEdit *>(textControl(w.get(), control));
    const QString opened = box->toPlainText();
    box->setFocus();
    QTextCursor cursor = box->textCursor();
    // The cursor is put at position 2, so the typing lands inside the existing text.
    cursor.setPosition(2);
    box->setTextCursor(cursor);
    QTest::keyClicks(box, QStringLiteral("abc"));
    // "abc", Return, "de" and Backspace insert "abc\nd" at position 2, and all of it counts as a
    // single step.
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, QStringLiteral("de"));
    QTest::keyClick(box, Qt::Key_Backspace);
    const QString typed = box->toPlainText();
    QCOMPARE(typed, opened.left(2) + QStringLiteral("abc\nd") + opened.mid(2));
    QCOMPARE(w->undoStack()->count(), 1);
    QCOMPARE(w->undoAction()->text(), QStringLiteral("Annuler ") + step);
    QVERIFY(w->isModified());

    // Moving the focus away ends the current step, so the "X" typed after coming back is a second
    // one.
    w->findChild<QToolButton *>(QStringLiteral("saveButton"))->setFocus(); // the focus leaves the field
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("X"));
    QCOMPARE(w->undoStack()->count(), 2);

    pressUndo(w.get());
    QCOMPARE(box->toPlainText(), typed);
    // The second undo takes back the whole first step at once and puts the cursor back at 2.
    pressUndo(w.get());
    QCOMPARE(box->toPlainText(), opened);
    QCOMPARE(cursorOf(box), 2);
    QVERIFY(!w->isModified());
    pressRedo(w.get());
    QCOMPARE(box->toPlainText(), typed);
    // Position 2 plus the 5 characters of "abc\nd" gives 7.
    QCOMPARE(cursorOf(box), 7); // after the text put back
    QVERIFY(w->isModified());
    // Typing after an undo does not join the step before it.
    QTest::keyClicks(box, QStringLiteral("Y"));
    QCOMPARE(w->undoStack()->count(), 2);
    pressUndo(w.get());
    QCOMPARE(box->toPlainText(), typed);
    QCOMPARE(dialogs.unexpected, 0);
}

// A square is one step per change; a square read longer than one letter comes
// back whole.
void UndoTest::squares()
{
    ui::ScopedScriptedDialogs dialogs;
    const auto owned = openSample(kindOf<PathExercise>());
    QVERIFY(owned);
    auto *w = static_cast<PathEditor *>(owned.get());
    w->grid()->setFocus();
    // Square 14 is row 1, column 4, shown as B5; square 1 is row 0, column 1, shown as A2, which
    // holds "AB" in the sample.
    test::typeInSquares(w, 14, QStringLiteral("O")); // B5
    QCOMPARE(w->undoAction()->text(), QStringLiteral("Annuler Modifier la case B5"));
    w->grid()->setCurrentCell(0, 1); // A2
    // Backspace on A2 clears both of its letters.
    QTest::keyClick(w->grid(), Qt::Key_Backspace);
    QCOMPARE(test::squareText(w, 1), QString());
    QCOMPARE(w->undoAction()->text(), QStringLiteral("Annuler Modifier la case A2"));
    pressUndo(w);
    QCOMPARE(test::squareText(w, 1), QStringLiteral("AB"));
    pressUndo(w);
    QCOMPARE(test::squareText(w, 14), QString());
    QVERIFY(!w->isModified());
    pressRedo(w);
    QCOMPARE(test::squareText(w, 14), QStringLiteral("O"));
    // The exercise data follows the grid after a redo, not just what is shown.
    QCOMPARE(w->exercise().cells[14], QStringLiteral("O"));
    QCOMPARE(dialogs.unexpected, 0);
}

void UndoTest::betaCodeIsOneStep_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("control");
    QTest::newRow("puzzle source text") << int(kindOf<PuzzleExercise>()) << QStringLiteral("source");
    QTest::newRow("path clues") << int(kindOf<PathExercise>()) << QStringLiteral("vertical");
    // "square22" is row 2, column 2.
    QTest::newRow("path square") << int(kindOf<PathExercise>()) << QStringLiteral("square22");
}

// "Convertir le bêta-code" is a step of its own, apart from the typing before it.
void UndoTest::betaCodeIsOneStep()
{
    QFETCH(int, kind);
    QFETCH(QString, control);
    ui::ScopedScriptedDialogs dialogs;
    const auto w = openSample(ExerciseKind(kind));
    QVERIFY(w);
    QWidget *field = textControl(w.get(), control);
    const QString opened = fieldText(field);
    field->setFocus();
    const bool square = control.startsWith(u"square");
    // qobject_cast yields null for the text boxes; only a square uses the grid, and its current
    // cell is kept.
    auto *grid = qobject_cast<ui::GridView *>(field);
    const QModelIndex cell = grid ? grid->currentIndex() : QModelIndex();
    if (square)
        QTest::keyClicks(field, QStringLiteral("w")); // typing moves on to the next square
    else
        typeOver(field, QStringLiteral("lo/gos"));
    field->setFocus();
    // Typing moved the current cell on, so it is put back on the square that was typed in before
    // converting.
    if (grid)
        grid->setCurrentIndex(cell);
    const QString typed = fieldText(field);
    w->convertBetaCode();
    // "w" becomes "ω" in the square, and "lo/gos" becomes "λόγος" in the text boxes.
    QCOMPARE(fieldText(field), square ? QStringLiteral("ω") : QStringLiteral("λόγος"));
    QCOMPARE(w->undoAction()->text(), QStringLiteral("Annuler Convertir le bêta-code"));
    // The first undo takes back only the conversion, and the second takes back the typing.
    pressUndo(w.get());
    QCOMPARE(fieldText(field), typed);
    pressUndo(w.get());
    QCOMPARE(fieldText(field), opened);
    QVERIFY(!w->isModified());
    // Two redos replay the typing and then the conversion.
    pressRedo(w.get());
    pressRedo(w.get());
    QCOMPARE(fieldText(field), square ? QStringLiteral("ω") : QStringLiteral("λόγος"));
    QCOMPARE(dialogs.unexpected, 0);
}

// In a panel field with typing not yet applied, Ctrl+Z undoes that typing
// (a Beta Code conversion there too); then it undoes the window's steps.
void UndoTest::panelFieldUndoesItsOwnTypingFirst()
{
    ui::ScopedScriptedDialogs dialogs;
    const auto owned = openSample(kindOf<ChoiceExercise>());
    QVERIFY(owned);
    auto *w = static_cast<ChoiceEditor *>(owned.get());
    clickCell(w->grid(), 1, 1);
    typeOver(w->questionField(), QStringLiteral("appliquée"));
    QTest::keyClick(w->questionField(), Qt::Key_Return); // row 1 applied, on to row 2
    // "ti/s" is typed into row 2's field and not applied, so it is undone by the field itself and
    // is not a step of the window.
    QTest::keyClicks(w->questionField(), QStringLiteral("ti/s"));
    w->convertBetaCode();
    QCOMPARE(w->questionField()->toPlainText(), QStringLiteral("τίς"));
    pressUndo(w);
    QCOMPARE(w->questionField()->toPlainText(), QStringLiteral("ti/s"));
    QCOMPARE(w->grid()->text(1, 1), QStringLiteral("appliquée"));
    // The field's own undo can take several presses to empty the field; the count is capped at 8
    // so the loop always ends.
    for (int i = 0; i < 8 && !w->questionField()->toPlainText().isEmpty(); ++i)
        pressUndo(w);
    QCOMPARE(w->questionField()->toPlainText(), QString());
    QCOMPARE(w->grid()->text(1, 1), QStringLiteral("appliquée"));
    // Once the field is empty, the next Ctrl+Z goes to the window and takes back row 1.
    pressUndo(w);
    QCOMPARE(w->grid()->text(1, 1), QStringLiteral("question"));
    QVERIFY(!w->isModified());
    QCOMPARE(dialogs.unexpected, 0);
}

void UndoTest::escapeIsAStep_data()
{
    QTest::addColumn<int>("kind");
    // Each grid kind is run twice: once with no change before Escape, and once with a row applied
    // before it.
    QTest::addColumn<bool>("savedBefore"); // the exercise as saved when Escape is pressed
    for (ExerciseKind kind : GridKinds) {
        QTest::newRow(qPrintable(extensionOf(kind) + QStringLiteral(" saved"))) << int(kind) << true;
        QTest::newRow(qPrintable(extensionOf(kind) + QStringLiteral(" modified"))) << int(kind) << false;
    }
}

// Escape throws away what was typed in the panel as a step of its own: Ctrl+Z
// brings the typing back into the fields (the row still as stored), Ctrl+Y
// throws it away again, and the typing brought back is applied like any other.
// The exercise saved stays saved through Escape.
void UndoTest::escapeIsAStep()
{
    QFETCH(int, kind);
    QFETCH(bool, savedBefore);
    ui::ScopedScriptedDialogs dialogs;
    const auto w = openSample(ExerciseKind(kind));
    QVERIFY(w);
    auto *rows = w->findChild<ui::GridRowEditor *>();
    QWidget *first = rows->fields().constFirst();
    QWidget *second = rows->fields().constLast();
    if (!savedBefore) { // a row applied before
        clickCell(rows->grid(), 2, 1);
        typeOver(first, QStringLiteral("deux"));
        QTest::keyClick(first, Qt::Key_Return);
    }
    // The number of steps before the typing; Escape must add exactly one.
    const int steps = w->undoStack()->count();
    const QStringList stored = rows->rowValues(1);
    clickCell(rows->grid(), 1, 1);
    typeOver(first, QStringLiteral("tapé"));
    second->setFocus();
    typeOver(second, QStringLiteral("aussi"));
    QTest::keyClick(second, Qt::Key_Escape);
    QCOMPARE(fieldText(first), stored.at(0));
    QCOMPARE(fieldText(second), stored.constLast());
    QCOMPARE(w->undoAction()->text(), QStringLiteral("Annuler l'abandon de la saisie"));
    QCOMPARE(w->undoStack()->count(), steps + 1);
    // Escape changes no stored row, so the modified flag stays as it was before.
    QCOMPARE(w->isModified(), !savedBefore);

    pressUndo(w.get());
    QCOMPARE(fieldText(first), QStringLiteral("tapé"));
    QCOMPARE(fieldText(second), QStringLiteral("aussi"));
    // Undoing the Escape puts the typing back into the fields only; the stored row stays as it
    // was.
    QCOMPARE(rows->rowValues(1), stored);
    QCOMPARE(rows->currentRow(), 1);
    QCOMPARE(w->redoAction()->text(), QStringLiteral("Rétablir l'abandon de la saisie"));

    pressRedo(w.get());
    QCOMPARE(fieldText(first), stored.at(0));
    QCOMPARE(fieldText(second), stored.constLast());
    QCOMPARE(rows->rowValues(1), stored);
    // Redo replays the Escape step rather than pushing a new one, so the count stays steps + 1.
    QCOMPARE(w->undoStack()->count(), steps + 1);
    QCOMPARE(w->isModified(), !savedBefore);

    pressUndo(w.get());
    QCOMPARE(fieldText(first), QStringLiteral("tapé"));
    QTest::keyClick(first, Qt::Key_Return); // the typing brought back, applied
    QStringList applied = stored;
    applied[0] = QStringLiteral("tapé");
    // Both the first and the last field are applied to row 1 by the Return.
    applied.last() = QStringLiteral("aussi");
    QCOMPARE(rows->rowValues(1), applied);
    QVERIFY(w->isModified());
    QCOMPARE(w->undoAction()->text(), QStringLiteral("Annuler Modifier la ligne 1"));
    QCOMPARE(dialogs.unexpected, 0);
}

void UndoTest::openNewAndRestoreStartAnew_data()
{
    QTest::addColumn<int>("kind");
    // All four kinds are listed here, since GridKinds leaves out the path editor.
    for (ExerciseKind kind : {kindOf<PuzzleExercise>(), kindOf<ChoiceExercise>(), kindOf<MarketExercise>(), kindOf<PathExercise>()})
        QTest::newRow(qPrintable(extensionOf(kind))) << int(kind);
}

// Opening, a new exercise and a restored copy leave nothing to undo. A
// restored copy is unsaved work: undoing what follows it keeps the "*".
void UndoTest::openNewAndRestoreStartAnew()
{
    QFETCH(int, kind);
    const auto k = ExerciseKind(kind);
    ui::ScopedScriptedDialogs dialogs;
    QString file;
    const auto w = openSample(k, &file);
    QVERIFY(w);
    // Makes one undoable change: a letter typed into the horizontal clues for a path editor, or
    // "x" applied to row 5 for the others.
    auto change = [&w, k] {
        if (k == kindOf<PathExercise>()) {
            auto *box = static_cast<PathEditor *>(w.get())->horizontalClues();
            box->setFocus();
            QTest::keyClicks(box, QStringLiteral("x"));
            return;
        }
        auto *rows = w->findChild<ui::GridRowEditor *>();
        clickCell(rows->grid(), 5, 1);
        typeOver(rows->fields().constFirst(), QStringLiteral("x"));
        QTest::keyClick(rows->fields().constFirst(), Qt::Key_Return);
    };
    change();
    QVERIFY(w->undoAction()->isEnabled());
    // The reopen finds unsaved work, so the next dialog gets the scripted answer No.
    dialogs.setNextAnswer(Answer::No);
    QVERIFY(w->openExerciseFile(file));
    QCOMPARE(w->undoStack()->count(), 0);
    QVERIFY(!w->isModified());

    change();
    dialogs.setNextAnswer(Answer::No);
    w->newExercise();
    QCOMPARE(w->undoStack()->count(), 0);
    QVERIFY(!w->isModified());

    // A second editor, given the sample bytes as recovered work for the same file name.
    const auto restored = makeEditor(k);
    restored->restoreRecoveredWork(file, sampleFile(k));
    QCOMPARE(restored->undoStack()->count(), 0);
    QVERIFY(restored->isModified());
    QVERIFY(restored->windowTitle().endsWith(QStringLiteral(" *")));
    restored->show();
    QVERIFY(QTest::qWaitForWindowActive(restored.get()));
    auto *rows = restored->findChild<ui::GridRowEditor *>();
    // Only the path editor has no GridRowEditor; it gets its change in square 50, which is row 5,
    // column 0.
    if (rows) {
        clickCell(rows->grid(), 5, 1);
        typeOver(rows->fields().constFirst(), QStringLiteral("x"));
        QTest::keyClick(rows->fields().constFirst(), Qt::Key_Return);
    } else {
        auto *path = static_cast<PathEditor *>(restored.get());
        path->grid()->setFocus();
        test::typeInSquares(path, 50, QStringLiteral("x"));
    }
    // Undoing the only change returns to the restored state, which was never saved, so the "*"
    // stays.
    restored->undoAction()->trigger();
    QVERIFY(restored->isModified());
    QVERIFY(restored->windowTitle().endsWith(QStringLiteral(" *")));
    dialogs.setNextAnswer(Answer::No);
    QVERIFY(restored->close());
    // Every scripted answer was taken: the reopen, the new exercise and the close each showed a
    // dialog.
    QVERIFY(dialogs.scriptUsedUp());
    QCOMPARE(dialogs.unexpected, 0);
}

// The recovery copy follows each change, also those after its first copy, and
// goes when undoing comes back to the state saved.
void UndoTest::recoveryCopyFollowsEveryChange()
{
    // Sets the recovery interval to 50 ms before openSample makes the editor, so the QTRY waits
    // below stay short.
    qputenv("QUORVANE_RECOVERY_INTERVAL_MS", "50");
    ui::ScopedScriptedDialogs dialogs;
    const auto owned = openSample(kindOf<PuzzleExercise>());
    QVERIFY(owned);
    auto *w = static_cast<PuzzleEditor *>(owned.get());
    // Reads the recovery file as a JSON object whose "bytes" value is the exercise file in base64.
    // It gives "<absent>" when the file cannot be opened, "<illisible>" when the bytes do not
    // parse, and otherwise the source text of the copy.
    auto copied = [w]() -> QString {
        QFile f(w->recoveryCopyPath());
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("<absent>");
        const QJsonObject copy = QJsonDocument::fromJson(f.readAll()).object();
        AnyExercise copied;
        if (!parseQuorvaneFile(QByteArray::fromBase64(copy.value(QLatin1String("bytes")).toString().toLatin1()), &copied, nullptr))
            return QStringLiteral("<illisible>");
        return std::get<PuzzleExercise>(copied).sourceText;
    };
    w->sourceText()->setFocus();
    w->sourceText()->moveCursor(QTextCursor::End);
    QTest::keyClicks(w->sourceText(), QStringLiteral(" un"));
    QTRY_COMPARE(copied(), w->exercise().sourceText);
    // " deux" is typed without the focus leaving, so it joins the step of " un", and a single undo
    // takes both back.
    QTest::keyClicks(w->sourceText(), QStringLiteral(" deux"));
    QVERIFY(w->exercise().sourceText.endsWith(QStringLiteral("un deux")));
    QTRY_COMPARE(copied(), w->exercise().sourceText);
    w->undoAction()->trigger();
    QVERIFY(!w->isModified());
    // Once undo is back at the saved state, the recovery copy must disappear.
    QTRY_COMPARE(copied(), QStringLiteral("<absent>"));
    // The variable is cleared so the 50 ms interval does not carry over beyond this test.
    qunsetenv("QUORVANE_RECOVERY_INTERVAL_MS");
    QCOMPARE(dialogs.unexpected, 0);
}

QTEST_MAIN(UndoTest)
#include "tst_undo.moc"
