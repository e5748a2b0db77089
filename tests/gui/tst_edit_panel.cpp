// The edit panel that the puzzle, multiple-choice and word-market editors
// share, offscreen with scripted dialogs: text typed in it is never dropped,
// the highlighted row is the panel's row, Enter and Escape.
#include "core/types/quorvane_file.h"
#include "core/types/exercise_types.h"
#include "gui/choice/choice_editor.h"
#include "gui/dialog_service.h"
#include "gui/frame/grid_row_editor.h"
#include "gui/market/market_editor.h"
#include "gui/puzzle/puzzle_editor.h"
#include "gui/widgets/question_grid.h"
#include "support/files.h"
#include "support/editors.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <memory>

using namespace qv;
using qv::test::contents;
using qv::test::fieldText;
using qv::test::makeEditor;
using qv::test::shownExercise;
using qv::test::typeKeys;
using qv::test::typeOver;
using Answer = ui::DialogService::Answer;

namespace {

const QString Refused = QStringLiteral("La réponse exacte ne se trouve pas dans la liste des choix\u00a0!");
const QString Unsaved = QStringLiteral("L'exercice a été modifié.\nVoulez-vous enregistrer les modifications\u00a0?");

// The three editors with a grid and its panel, each with a small exercise in
// rows 1 to 3 (rows 4 to 10 empty).
const ExerciseKind GridKinds[] = {kindOf<PuzzleExercise>(), kindOf<ChoiceExercise>(), kindOf<MarketExercise>()};

QByteArray sampleFile(ExerciseKind kind)
{
    switch (kind) {
    case kindOf<PuzzleExercise>(): {
        PuzzleExercise e;
        for (int r = 0; r < 3; ++r)
            e.rows[r] = {QStringLiteral("phrase %1").arg(r + 1), QStringLiteral("réponse %1").arg(r + 1)};
        e.sourceText = QStringLiteral("ἐν ἀρχῇ");
        return serializePuzzleFile(e);
    }
    case kindOf<ChoiceExercise>(): {
        ChoiceExercise e;
        for (int r = 0; r < 3; ++r)
            e.questions[r] = {QStringLiteral("question %1").arg(r + 1), QStringLiteral("a"), {QStringLiteral("a"),
                              QStringLiteral("b"), QStringLiteral("c")}};
        return serializeChoiceFile(e);
    }
    case kindOf<MarketExercise>(): {
        MarketExercise e;
        for (int r = 0; r < 3; ++r)
            e.rows[r] = {QStringLiteral("début %1").arg(r + 1), QStringLiteral("terme"), QStringLiteral("fin"), QStringLiteral("mot")};
        e.words = {QStringLiteral("aqua")};
        return serializeMarketFile(e);
    }
    case kindOf<PathExercise>(): break;
    }
    return {};
}

ui::GridRowEditor *rowsOf(EditorWindow *w)
{
    return w->findChild<ui::GridRowEditor *>();
}

QWidget *field(EditorWindow *w, int index)
{
    return rowsOf(w)->fields().at(index);
}

// A real click of `button` on a cell of the grid.
void clickCell(ui::QuestionGrid *grid, int row, int column, Qt::MouseButton button = Qt::LeftButton)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    QVERIFY(!cell.isEmpty());
    QTest::mouseClick(grid->viewport(), button, {}, cell.center());
}

// The rows of the grid's highlighted cells.
QList<int> highlightedRows(const ui::QuestionGrid *grid)
{
    QList<int> rows;
    for (const QModelIndex &index : grid->selectionModel()->selectedIndexes())
        rows.append(index.row());
    return rows;
}

// The panel shows `row`: its row, the grid's current and highlighted row.
void verifyPanelOn(EditorWindow *w, int row)
{
    ui::GridRowEditor *rows = rowsOf(w);
    QVERIFY(rows->panel()->isVisible());
    QCOMPARE(rows->currentRow(), row);
    QCOMPARE(rows->grid()->currentRow(), row);
    QCOMPARE(highlightedRows(rows->grid()), QList<int>{row});
}

} // namespace

class EditPanelTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void typedTextSurvivesLeavingTheRow_data();
    void typedTextSurvivesLeavingTheRow();
    void untouchedPanelAndEscapeChangeNothing_data();
    void untouchedPanelAndEscapeChangeNothing();
    void typedTextReachesTheFile_data();
    void typedTextReachesTheFile();
    void refusedRowKeepsTheTeacherOnIt_data();
    void refusedRowKeepsTheTeacherOnIt();
    void enterAppliesAndMovesOn_data();
    void enterAppliesAndMovesOn();
    void rowKeysWinOverTheFields_data();
    void rowKeysWinOverTheFields();
    void storeButtonLeavesNoFocusOnPictureButtons_data();
    void storeButtonLeavesNoFocusOnPictureButtons();
    void typedTextReachesTheRecoveryCopy_data();
    void typedTextReachesTheRecoveryCopy();

private:
    // Opens the sample exercise of `kind` in a shown, active editor.
    std::unique_ptr<EditorWindow> openSample(ExerciseKind kind)
    {
        const QString file = m_dir.filePath(QStringLiteral("exemple-%1%2").arg(QTest::currentDataTag()).arg(extensionOf(kind))
                                                .replace(u' ', u'_')
                                                .replace(u',', u'_'));
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(sampleFile(kind)) < 0)
            return nullptr;
        f.close();
        auto w = makeEditor(kind);
        w->show();
        if (!QTest::qWaitForWindowActive(w.get()) || !w->openExerciseFile(file))
            return nullptr;
        return w;
    }
    QTemporaryDir m_dir;
};

void EditPanelTest::typedTextSurvivesLeavingTheRow_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("target"); // the row left for; 0: below row 2
    const std::pair<const char *, int> ways[] = {
        {"left click", 5}, {"right click", 5}, {"middle click", 5}, {"click on the number", 5},
        {"Down", 3}, {"Up", 1}, {"Page Down", 0}, {"Ctrl+End", 10}, {"Ctrl+Home", 1}, {"Page Up", 1},
    };
    for (ExerciseKind kind : GridKinds) {
        for (const auto &[way, target] : ways)
            QTest::addRow("%s, %s", qPrintable(extensionOf(kind)), way) << int(kind) << QString::fromUtf8(way) << target;
    }
}

// Text typed in the panel of row 2 and not applied goes into row 2 when the
// teacher goes to another row, by mouse (any button) or keyboard; the panel
// then shows the row that the grid highlights.
void EditPanelTest::typedTextSurvivesLeavingTheRow()
{
    QFETCH(int, kind);
    QFETCH(QString, way);
    QFETCH(int, target);
    const auto k = ExerciseKind(kind);
    ui::ScopedScriptedDialogs dialogs;
    const auto w = openSample(k);
    QVERIFY(w);
    ui::QuestionGrid *grid = rowsOf(w.get())->grid();
    clickCell(grid, 2, 2);
    verifyPanelOn(w.get(), 2);
    QCOMPARE(w->focusWidget(), grid); // a click leaves the keyboard on the grid
    typeOver(field(w.get(), 0), QStringLiteral("tapé"));
    QVERIFY(!w->isModified()); // not applied yet

    if (way.endsWith(u"click") || way == u"click on the number") {
        const Qt::MouseButton button = way.startsWith(u"right") ? Qt::RightButton
                                       : way.startsWith(u"middle") ? Qt::MiddleButton
                                                                   : Qt::LeftButton;
        clickCell(grid, target, way == u"click on the number" ? 0 : 1, button);
    } else {
        grid->setFocus();
        if (way == u"Down")
            QTest::keyClick(grid, Qt::Key_Down);
        else if (way == u"Up")
            QTest::keyClick(grid, Qt::Key_Up);
        else if (way == u"Page Down")
            QTest::keyClick(grid, Qt::Key_PageDown);
        else if (way == u"Ctrl+End")
            QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        else if (way == u"Ctrl+Home")
            QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
        else
            QTest::keyClick(grid, Qt::Key_PageUp);
    }
    if (target == 0) {
        target = grid->currentRow();
        QVERIFY2(target > 2, qPrintable(QString::number(target)));
    }
    QCOMPARE(grid->text(2, 1), QStringLiteral("tapé"));
    QVERIFY(w->isModified());
    QVERIFY(w->windowTitle().endsWith(QStringLiteral(" *")));
    verifyPanelOn(w.get(), target);
    QCOMPARE(fieldText(field(w.get(), 0)), grid->text(target, 1));
    QCOMPARE(dialogs.shown.size(), 0);
}

void EditPanelTest::untouchedPanelAndEscapeChangeNothing_data()
{
    QTest::addColumn<int>("kind");
    for (ExerciseKind kind : GridKinds)
        QTest::newRow(qPrintable(extensionOf(kind))) << int(kind);
}

// A panel left as shown stores nothing (no empty row becomes a change); Escape
// puts back the row's stored text, which then counts as untouched.
void EditPanelTest::untouchedPanelAndEscapeChangeNothing()
{
    QFETCH(int, kind);
    const auto k = ExerciseKind(kind);
    ui::ScopedScriptedDialogs dialogs;
    const auto w = openSample(k);
    QVERIFY(w);
    const AnyExercise before = shownExercise(w.get());
    ui::QuestionGrid *grid = rowsOf(w.get())->grid();
    clickCell(grid, 7, 1);
    clickCell(grid, 2, 1);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    dialogs.setNextFileName(m_dir.filePath(QStringLiteral("page-%1.HTML").arg(kind)));
    w->convertToClassicHtml();
    QVERIFY(!w->isModified());
    QCOMPARE(w->undoStack()->count(), 0);

    const QString stored = grid->text(3, 1);
    QWidget *first = field(w.get(), 0);
    first->setFocus();
    typeOver(first, QStringLiteral("à oublier"));
    QTest::keyClick(first, Qt::Key_Escape);
    QCOMPARE(fieldText(first), stored);
    verifyPanelOn(w.get(), 3);
    QCOMPARE(w->focusWidget(), first);
    clickCell(grid, 4, 1);
    w->close(); // nothing to ask
    QVERIFY(shownExercise(w.get()) == before);
    QVERIFY(!w->isModified());
    QCOMPARE(dialogs.messages(), QStringList{pageWrittenMessage(m_dir.filePath(QStringLiteral("page-%1.HTML").arg(kind)))});
    QCOMPARE(dialogs.unexpected, 0);
}

void EditPanelTest::typedTextReachesTheFile_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("closing");
    for (ExerciseKind kind : GridKinds) {
        QTest::addRow("%s, save", qPrintable(extensionOf(kind))) << int(kind) << false;
        QTest::addRow("%s, close then Yes", qPrintable(extensionOf(kind))) << int(kind) << true;
    }
}

// Typed and not applied: a save writes it; closing asks about it first, and
// Yes saves it.
void EditPanelTest::typedTextReachesTheFile()
{
    QFETCH(int, kind);
    QFETCH(bool, closing);
    const auto k = ExerciseKind(kind);
    ui::ScopedScriptedDialogs dialogs;
    std::unique_ptr<EditorWindow> owned = openSample(k);
    QVERIFY(owned);
    QPointer<EditorWindow> w = owned.release(); // deleted on close
    const QString file = w->exerciseFileName();
    clickCell(rowsOf(w)->grid(), 3, 1);
    typeOver(field(w, 0), QStringLiteral("ἐν ἀρχῇ"));

    if (closing) {
        dialogs.setNextAnswer(Answer::Yes);
        QVERIFY(w->close());
        QCOMPARE(dialogs.messages(), QStringList{Unsaved});
        QTRY_VERIFY(w.isNull());
    } else {
        QVERIFY(w->save());
        QVERIFY(dialogs.messages().isEmpty());
        QVERIFY(test::saidSaved(w, file));
        QVERIFY(!w->isModified());
        QCOMPARE(rowsOf(w)->grid()->text(3, 1), QStringLiteral("ἐν ἀρχῇ"));
        QCOMPARE(contents(file), exerciseFileBytes(shownExercise(w)));
        delete w;
    }
    QVERIFY(contents(file).contains(k == kindOf<PuzzleExercise>() ? QByteArray(reinterpret_cast<const char *>(u"ἐν ἀρχῇ"), 14)
                                                              : QStringLiteral("ἐν ἀρχῇ").toUtf8()));
    QCOMPARE(dialogs.unexpected, 0);
}

void EditPanelTest::refusedRowKeepsTheTeacherOnIt_data()
{
    QTest::addColumn<QString>("action");
    for (const char *action : {"click on row 5", "Down in the grid", "Enter", "picture button Enregistrer",
                               "Enregistrer sous", "Conversion HTML", "Conversion HTML moderne", "Aperçu",
                               "Aperçu moderne", "Vérifier", "SCORM", "Modifier un exercice", "Nouveau",
                               "a file opened from elsewhere", "Fermer", "Annuler"})
        QTest::newRow(action) << QString::fromUtf8(action);
}

// The multiple-choice check refuses the row typed in the panel: whatever the
// teacher did, the message is shown, the teacher stays on that row with the
// text as typed, and the action is not done.
void EditPanelTest::refusedRowKeepsTheTeacherOnIt()
{
    QFETCH(QString, action);
    ui::ScopedScriptedDialogs dialogs;
    std::unique_ptr<EditorWindow> owned = openSample(kindOf<ChoiceExercise>());
    QVERIFY(owned);
    auto *w = static_cast<ChoiceEditor *>(owned.get());
    // Row 1 applied by Enter, a step to undo; the panel moves on to row 2.
    clickCell(w->grid(), 1, 1);
    typeOver(w->questionField(), QStringLiteral("appliquée"));
    QTest::keyClick(w->questionField(), Qt::Key_Return);
    verifyPanelOn(w, 2);
    const ChoiceExercise before = w->exercise();
    const QStringList filesBefore = QDir(m_dir.path()).entryList(QDir::Files);
    w->exactAnswerField()->setFocus();
    typeOver(w->exactAnswerField(), QStringLiteral("nulle part"));
    QSignalSpy closed(w, &EditorWindow::closed);

    const QString elsewhere = m_dir.filePath(QStringLiteral("ailleurs.QVB"));
    dialogs.setNextFileName(elsewhere);
    if (action == u"click on row 5")
        clickCell(w->grid(), 5, 1);
    else if (action == u"Down in the grid")
        QTest::keyClick(w->grid(), Qt::Key_Down);
    else if (action == u"Enter")
        QTest::keyClick(w->exactAnswerField(), Qt::Key_Return);
    else if (action == u"picture button Enregistrer")
        QTest::mouseClick(w->findChild<QToolButton *>(QStringLiteral("saveButton")), Qt::LeftButton);
    else if (action == u"Enregistrer sous")
        w->saveAs();
    else if (action == u"Conversion HTML")
        w->convertToClassicHtml();
    else if (action == u"Conversion HTML moderne")
        w->convertToHtml();
    else if (action == u"Aperçu")
        w->previewClassic();
    else if (action == u"Aperçu moderne")
        w->preview();
    else if (action == u"Vérifier")
        w->showCheckReport();
    else if (action == u"SCORM")
        w->exportScormPackage();
    else if (action == u"Modifier un exercice")
        w->open();
    else if (action == u"Nouveau")
        w->newExercise();
    else if (action == u"a file opened from elsewhere") // the main window, the recent files
        QVERIFY(!w->openExerciseFile(elsewhere));
    else if (action == u"Fermer")
        QVERIFY(!w->close());
    else if (action == u"Annuler")
        w->undoAction()->trigger();
    else
        QFAIL("unknown action");

    QCOMPARE(dialogs.messages(), QStringList{Refused});
    QCOMPARE(dialogs.shown.size(), 1);
    QVERIFY(dialogs.openedUrls.isEmpty());
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), filesBefore);
    QCOMPARE(closed.size(), 0);
    QVERIFY(w->isVisible());
    QCOMPARE(w->exercise(), before);
    QCOMPARE(w->exerciseFileName().isEmpty(), false);
    QCOMPARE(w->undoStack()->index(), 1);
    verifyPanelOn(w, 2);
    QCOMPARE(w->exactAnswerField()->text(), QStringLiteral("nulle part"));
    QCOMPARE(w->focusWidget(), w->exactAnswerField());

    // Mended, the same action goes through.
    w->choice3Field()->setText(QStringLiteral("nulle part"));
    QVERIFY(w->rowEditor()->commitPanel());
    QCOMPARE(w->grid()->text(2, 2), QStringLiteral("nulle part"));
    dialogs.clear();
    dialogs.setNextAnswer(Answer::No);
    QVERIFY(w->close());
}

void EditPanelTest::enterAppliesAndMovesOn_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("pressedIn"); // the field where Enter is pressed
    for (ExerciseKind kind : GridKinds) {
        const auto w = makeEditor(kind);
        const QList<QWidget *> fields = rowsOf(w.get())->fields();
        for (int i = 0; i < fields.size(); ++i)
            QTest::addRow("%s, %s", qPrintable(extensionOf(kind)), qPrintable(fields.at(i)->objectName())) << int(kind) << i;
    }
}

// Enter in any field of the panel (none holds a line break, not even the
// fields of several lines) applies the row and shows the next one, the focus
// in the first field; a second Enter goes on again and opens no dialog. On
// the last row it adds an empty row after it, as a spreadsheet does.
void EditPanelTest::enterAppliesAndMovesOn()
{
    QFETCH(int, kind);
    QFETCH(int, pressedIn);
    const auto k = ExerciseKind(kind);
    ui::ScopedScriptedDialogs dialogs;
    const auto w = openSample(k);
    QVERIFY(w);
    ui::QuestionGrid *grid = rowsOf(w.get())->grid();
    clickCell(grid, 1, 1);
    typeOver(field(w.get(), 0), QStringLiteral("un"));
    QWidget *pressed = field(w.get(), pressedIn);
    pressed->setFocus();
    QTest::keyClick(pressed, Qt::Key_Return);
    QCOMPARE(grid->text(1, 1), QStringLiteral("un"));
    if (auto *box = qobject_cast<QPlainTextEdit *>(pressed))
        QCOMPARE(box->blockCount(), 1); // no line break went in
    verifyPanelOn(w.get(), 2);
    QCOMPARE(fieldText(field(w.get(), 0)), grid->text(2, 1));
    QCOMPARE(w->focusWidget(), field(w.get(), 0));
    QCOMPARE(w->undoStack()->count(), 1);

    QTest::keyClick(w->focusWidget(), Qt::Key_Enter); // the keypad's
    verifyPanelOn(w.get(), 3);
    QCOMPARE(w->focusWidget(), field(w.get(), 0));
    QCOMPARE(w->undoStack()->count(), 1); // row 2 was left as it was

    clickCell(grid, 10, 1);
    QCOMPARE(w->focusWidget(), grid);
    QTest::keyClick(grid, Qt::Key_Return); // the keyboard's way into the panel
    QCOMPARE(w->focusWidget(), field(w.get(), 0));
    typeOver(field(w.get(), 0), QStringLiteral("dix"));
    QTest::keyClick(w->focusWidget(), Qt::Key_Return);
    QCOMPARE(grid->text(10, 1), QStringLiteral("dix"));
    QCOMPARE(rowsOf(w.get())->rowCount(), 11);
    verifyPanelOn(w.get(), 11);
    QCOMPARE(fieldText(field(w.get(), 0)), QString());
    QCOMPARE(w->focusWidget(), field(w.get(), 0));
    typeOver(field(w.get(), 0), QStringLiteral("onze"));
    QTest::keyClick(w->focusWidget(), Qt::Key_Return);
    QCOMPARE(grid->text(11, 1), QStringLiteral("onze"));
    QCOMPARE(rowsOf(w.get())->rowCount(), 12);
    verifyPanelOn(w.get(), 12);
    QCOMPARE(dialogs.shown.size(), 0);
}

void EditPanelTest::rowKeysWinOverTheFields_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("in");      // the panel's field that has the keyboard
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QStringList>("firsts"); // the rows' first values after them, rows 1 to 4
    QTest::addColumn<int>("shown");   // the panel's row after them
    QTest::addColumn<int>("rowCount");
    struct Case {
        const char *name;
        QKeySequence keys;
        QStringList firsts;
        int shown;
        int rowCount;
    };
    // The panel on row 2 ("2"), rows 1 to 3 filled.
    const Case cases[] = {
        {"Ctrl+Shift+Insert inserts before", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Insert), {"1", "", "2", "3"}, 2, 11},
        {"Ctrl+Shift+Delete deletes", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete), {"1", "3", "", ""}, 2, 9},
        {"Alt+Up moves up", QKeySequence(Qt::ALT | Qt::Key_Up), {"2", "1", "3", ""}, 1, 10},
        {"Alt+Down moves down", QKeySequence(Qt::ALT | Qt::Key_Down), {"1", "3", "2", ""}, 3, 10},
        {"Alt+End adds at the end", QKeySequence(Qt::ALT | Qt::Key_End), {"1", "2", "3", ""}, 11, 11},
    };
    for (ExerciseKind kind : GridKinds) {
        const auto w = makeEditor(kind);
        const int fields = int(rowsOf(w.get())->fields().size());
        for (const Case &c : cases) {
            for (const int in : {0, fields - 1}) // a line and a box of several lines
                QTest::addRow("%s, %s, field %d", qPrintable(extensionOf(kind)), c.name, in)
                    << int(kind) << in << c.keys << c.firsts << c.shown << c.rowCount;
        }
    }
}

// The row actions' keys act on the rows while a field of the panel has the
// keyboard: the field takes none of them (no paste, no word deleted), and the
// menu says the keys.
void EditPanelTest::rowKeysWinOverTheFields()
{
    QFETCH(int, kind);
    QFETCH(int, in);
    QFETCH(QKeySequence, keys);
    QFETCH(QStringList, firsts);
    QFETCH(int, shown);
    QFETCH(int, rowCount);
    ui::ScopedScriptedDialogs dialogs;
    const auto w = openSample(ExerciseKind(kind));
    QVERIFY(w);
    ui::QuestionGrid *grid = rowsOf(w.get())->grid();
    for (int row = 1; row <= 3; ++row)
        rowsOf(w.get())->rows()->setRowValues(row - 1, QStringList(rowsOf(w.get())->fields().size(), QString::number(row)));
    clickCell(grid, 2, 1);
    QApplication::clipboard()->setText(QStringLiteral("collé"));
    QWidget *typing = field(w.get(), in);
    typing->setFocus();
    QCOMPARE(w->focusWidget(), typing);
    QTest::keySequence(typing, keys);
    QStringList values;
    for (int row = 1; row <= 4; ++row)
        values.append(grid->text(row, 1).trimmed()); // an empty segment shows as a space
    QCOMPARE(values, firsts);
    QCOMPARE(rowsOf(w.get())->rowCount(), rowCount);
    verifyPanelOn(w.get(), shown);
    QVERIFY(!fieldText(field(w.get(), in)).contains(QStringLiteral("collé")));
    QCOMPARE(w->undoStack()->count(), 1);
    const QList<QAction *> menu = w->editMenu()->actions();
    QVERIFY(std::any_of(menu.cbegin(), menu.cend(), [&keys](const QAction *a) { return a->shortcut() == keys; }));
    w->setModified(false);
    QCOMPARE(dialogs.unexpected, 0);
}

void EditPanelTest::storeButtonLeavesNoFocusOnPictureButtons_data()
{
    QTest::addColumn<int>("kind");
    for (ExerciseKind kind : GridKinds)
        QTest::newRow(qPrintable(extensionOf(kind))) << int(kind);
}

// After "Ajouter/Modifier" hides the panel, the focus is on the grid, not on a
// picture button that the next key would press; no button of the window is
// pressed by Enter.
void EditPanelTest::storeButtonLeavesNoFocusOnPictureButtons()
{
    QFETCH(int, kind);
    ui::ScopedScriptedDialogs dialogs;
    const auto w = openSample(ExerciseKind(kind));
    QVERIFY(w);
    ui::GridRowEditor *rows = rowsOf(w.get());
    for (auto *button : w->findChildren<QPushButton *>()) {
        QVERIFY2(!button->isDefault() && !button->autoDefault(), qPrintable(button->objectName()));
    }
    clickCell(rows->grid(), 1, 1);
    typeOver(field(w.get(), 0), QStringLiteral("un"));
    auto *store = rows->panel()->findChild<QPushButton *>();
    QVERIFY(store);
    store->setFocus();
    QTest::keyClick(store, Qt::Key_Space);
    QVERIFY(rows->panel()->isHidden());
    QCOMPARE(rows->grid()->text(1, 1), QStringLiteral("un"));
    QCOMPARE(w->focusWidget(), rows->grid());
    // Enter on the grid opens its row in the panel; Enter there goes on.
    QTest::keyClick(w->focusWidget(), Qt::Key_Return);
    verifyPanelOn(w.get(), 1);
    QCOMPARE(w->focusWidget(), field(w.get(), 0));
    QTest::keyClick(w->focusWidget(), Qt::Key_Return);
    verifyPanelOn(w.get(), 2);
    QCOMPARE(dialogs.shown.size(), 0);
}

void EditPanelTest::typedTextReachesTheRecoveryCopy_data()
{
    QTest::addColumn<int>("kind");
    for (ExerciseKind kind : GridKinds)
        QTest::newRow(qPrintable(extensionOf(kind))) << int(kind);
}

// Typed in the panel and not applied, the text is in the recovery copy (as if
// applied), the exercise shown unchanged; Escape takes it out of the copy.
void EditPanelTest::typedTextReachesTheRecoveryCopy()
{
    QFETCH(int, kind);
    qputenv("QUORVANE_RECOVERY_INTERVAL_MS", "50");
    ui::ScopedScriptedDialogs dialogs;
    const auto w = openSample(ExerciseKind(kind));
    QVERIFY(w);
    auto copied = [&w]() -> QByteArray {
        QFile f(w->recoveryCopyPath());
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray("<absent>");
        const QJsonObject copy = QJsonDocument::fromJson(f.readAll()).object();
        return QByteArray::fromBase64(copy.value(QLatin1String("bytes")).toString().toLatin1());
    };
    ui::QuestionGrid *grid = rowsOf(w.get())->grid();
    const QString stored = grid->text(3, 1);
    clickCell(grid, 3, 1);
    QWidget *first = field(w.get(), 0);
    typeOver(first, QStringLiteral("pas encore appliqué"));
    QTRY_VERIFY(copied() != "<absent>");
    const QByteArray copy = copied();
    QCOMPARE(grid->text(3, 1), stored);
    QVERIFY(!w->isModified());

    QTest::keyClick(first, Qt::Key_Escape);
    QTRY_COMPARE(copied(), QByteArray("<absent>"));

    typeOver(first, QStringLiteral("pas encore appliqué"));
    QVERIFY(rowsOf(w.get())->commitPanel());
    QCOMPARE(quorvaneFileBytes(shownExercise(w.get())), copy); // the copy holds all of the exercise
    qunsetenv("QUORVANE_RECOVERY_INTERVAL_MS");
    QCOMPARE(dialogs.shown.size(), 0);
}

QTEST_MAIN(EditPanelTest)
#include "tst_edit_panel.moc"
