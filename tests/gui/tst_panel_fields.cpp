// The edit panels' explanation and the multiple choice's choices: typed,
// added, removed and picked in the panel, each a step of the history, kept in
// the Quorvane file and named among what a classic file cannot hold.
#include "core/choice/choice_exercise.h"
#include "core/market/market_exercise.h"
#include "core/puzzle/puzzle_exercise.h"
#include "core/text/file_io.h"
#include "core/types/quorvane_file.h"
#include "gui/choice/choice_editor.h"
#include "gui/frame/grid_row_editor.h"
#include "gui/widgets/question_grid.h"
#include "support/editors.h"
#include "support/scripted_dialogs.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

using namespace qv;

// Drives the exercise editors through their own widgets (grid rows chosen, keys typed, panel
// buttons clicked, grid actions triggered) and checks each change against the shown exercise, the
// undo stack's count and step text, the written file's bytes and a schema validator run under
// python3. The anonymous-namespace helpers build three-item exercises of each kind, read an item's
// explanation whatever the variant holds, and show a row in the panel by setting the grid's
// current cell and emitting rowChosen. initTestCase redirects QSettings and XDG_DATA_HOME to a
// temporary directory before any test runs. ChoiceQuestion is registered as a metatype so
// choiceSteps_data can use it as a column.
Q_DECLARE_METATYPE(qv::ChoiceQuestion)

namespace {

// Merges several lambdas into one callable whose operator() overloads are the union of theirs, so
// std::visit picks the lambda matching the alternative held; a generic `auto` lambda catches every
// other alternative.
template <typename... F>
struct Overloaded : F... {
    using F::operator()...;
};

// The explanation of item `n` (from 0), whatever the type.
QString explanationOf(const AnyExercise &exercise, int n)
{
    // QList::value returns a default-constructed item when n is out of range, so a missing item
    // yields an empty explanation rather than a crash; any exercise kind other than the three
    // handled gives a fixed placeholder text instead.
    return std::visit(Overloaded{[n](const ChoiceExercise &e) { return e.questions.value(n).explanation; },
                                 [n](const PuzzleExercise &e) { return e.rows.value(n).explanation; },
                                 [n](const MarketExercise &e) { return e.rows.value(n).explanation; },
                                 [](const auto &) { return QStringLiteral("(pas d'explication)"); }},
                      exercise);
}

// Three items, the first with an explanation of two lines as a file may hold it.
AnyExercise threeItems(ExerciseKind kind)
{
    // The CRLF line end lets explanationTyped check two things: the panel shows it with a plain
    // line feed, and applying the row without touching it leaves the CRLF in the exercise.
    const QString kept = QStringLiteral("Première ligne\r\nseconde ligne");
    // Parsing empty bytes gives an empty exercise of the requested kind, which the visitor below
    // fills with exactly three items.
    AnyExercise any = parseExerciseBytes(kind, QByteArray());
    std::visit(Overloaded{[&](ChoiceExercise &e) {
                              // Each question is built positionally as text, answer, choices and
                              // explanation, the order question() below also uses; the answer "a"
                              // is the first of the three choices and the explanation starts
                              // empty.
                              e.questions.resize(3);
                              for (int n = 0; n < 3; ++n)
                                  e.questions[n] = {QStringLiteral("q%1").arg(n + 1), QStringLiteral("a"),
                                                    {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, {}};
                              e.questions[0].explanation = kept;
                          },
                          [&](PuzzleExercise &e) {
                              // Each puzzle row is three fields, the last, left empty, being the
                              // explanation the visitor sets on row 0 only.
                              e.rows.resize(3);
                              for (int n = 0; n < 3; ++n)
                                  e.rows[n] = {QStringLiteral("phrase %1").arg(n + 1), QStringLiteral("λόγος"), {}};
                              e.rows[0].explanation = kept;
                          },
                          [&](MarketExercise &e) {
                              // Each market row is five fields, the last, left empty, being the
                              // explanation; only row 0 gets the two-line text.
                              e.rows.resize(3);
                              for (int n = 0; n < 3; ++n)
                                  e.rows[n] = {QStringLiteral("Le "), QStringLiteral("chemin %1").arg(n + 1), QStringLiteral("."),
                                               QStringLiteral("ὁδός"), {}};
                              e.rows[0].explanation = kept;
                          },
                          [](auto &) {}},
               any);
    return any;
}

QByteArray bytesOf(const QString &path)
{
    QByteArray bytes;
    QString error;
    // A failed read returns a fixed marker rather than empty bytes, so a file that cannot be read
    // shows up in a comparison's output instead of looking like an empty file.
    return text::readFileBytes(path, &bytes, &error) ? bytes : QByteArray("(illisible)");
}

// Validates a written file against the schema with the real validator.
void validate(const QString &file)
{
    QProcess p;
    // Runs python3 with QV_VALIDATOR as the script and the file as its one argument;
    // waitForFinished(-1) waits with no timeout, and a crash or non-zero exit fails with the
    // validator's stdout and stderr as the message.
    p.start(QStringLiteral("python3"), {QStringLiteral(QV_VALIDATOR), file});
    QVERIFY(p.waitForFinished(-1));
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
             qPrintable(QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())));
}

// Shows row `row` (from 1) of the editor's grid in its panel.
void chooseRow(EditorWindow *editor, int row)
{
    auto *grid = editor->findChild<ui::QuestionGrid *>(QStringLiteral("grid"));
    // Setting the current cell first keeps the grid's selection on the same row the panel is about
    // to show; emitting rowChosen directly then loads the panel without a mouse click on the grid.
    grid->setCurrentCell(row, 1);
    emit grid->rowChosen(row, true);
}

void click(QAbstractButton *button)
{
    // Checks come first because a click on a hidden or disabled button does nothing, which would
    // otherwise surface only later as a puzzling comparison failure.
    QVERIFY(button->isVisible());
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

ChoiceQuestion question(const QString &answer, const QStringList &choices, const QString &explanation = {})
{
    // Every question made here shares the same fixed text, so the data rows differ only by answer,
    // choices and explanation.
    return {QStringLiteral("Génitif de λόγος ?"), answer, choices, explanation};
}

// The three forms are the starting choices in choiceSteps; the second, index 1, is the right
// answer unless the action removes the right one.
const QStringList threeChoices{QStringLiteral("λόγος"), QStringLiteral("λόγου"), QStringLiteral("λόγῳ")};

} // namespace

class PanelFieldsTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void explanationTyped_data();
    void explanationTyped();
    void choiceSteps_data();
    void choiceSteps();
    void choiceCountBounds();
    void sixChoicesShownAndEdited();
    void fourteenQuestionsMadeInTheEditor();

private:
    // Owned by the test object, so the settings directory exists for every test function and is
    // deleted only when the object is.
    QTemporaryDir m_settings;
};

void PanelFieldsTest::initTestCase()
{
    QVERIFY(m_settings.isValid());
    // Native-format user-scope QSettings resolve under the temporary directory, and XDG_DATA_HOME
    // points at its "data" subfolder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    qputenv("XDG_DATA_HOME", m_settings.filePath(QStringLiteral("data")).toUtf8());
}

void PanelFieldsTest::explanationTyped_data()
{
    QTest::addColumn<int>("kind");
    // The kind travels as an int and is cast back to ExerciseKind in the test function.
    QTest::newRow("puzzle") << int(kindOf<PuzzleExercise>());
    QTest::newRow("choice") << int(kindOf<ChoiceExercise>());
    QTest::newRow("market") << int(kindOf<MarketExercise>());
}

// "Explication" in the panel: typed (Shift+Enter breaks its line) and applied
// with its row as one step, never shown in the grid, following its row when
// it moves; a classic file cannot hold it. An explanation left alone keeps its
// own line ends when its row is applied.
void PanelFieldsTest::explanationTyped()
{
    QFETCH(int, kind);
    ui::ScopedScriptedDialogs dialogs;
    auto editor = test::makeEditor(ExerciseKind(kind));
    editor->show();
    QApplication::setActiveWindow(editor.get());
    QVERIFY(QTest::qWaitForWindowActive(editor.get()));
    const AnyExercise start = threeItems(ExerciseKind(kind));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("trois.quorvane"));
    QString error;
    // Writing the three items to a file and opening it makes the editor start from file contents;
    // the comparison confirms the open reproduced them before any edit.
    QVERIFY(text::writeFileBytes(file, quorvaneFileBytes(start), &error));
    QVERIFY(editor->openExerciseFile(file));
    QCOMPARE(test::shownExercise(editor.get()), start);
    auto *field = editor->findChild<QPlainTextEdit *>(QStringLiteral("explanation"));
    auto *store = editor->findChild<QPushButton *>(QStringLiteral("storeButton"));
    auto *grid = editor->findChild<ui::QuestionGrid *>(QStringLiteral("grid"));
    QVERIFY(field && store && grid);
    auto *label = editor->findChild<QLabel *>(QStringLiteral("explanationLabel"));
    QVERIFY(label);
    // "&x" makes Alt+X the mnemonic, and the buddy check is what makes that mnemonic focus the
    // explanation field; a non-breaking space sits before the colon.
    QCOMPARE(label->text(), QStringLiteral("E&xplication\u00a0:"));
    QCOMPARE(label->buddy(), field);

    // The first row's explanation as the file holds it, applied untouched.
    chooseRow(editor.get(), 1);
    // The file's CRLF is shown as a single line feed; clicking store with nothing changed must add
    // no undo step, which keeps the CRLF intact in the exercise.
    QCOMPARE(field->toPlainText(), QStringLiteral("Première ligne\nseconde ligne"));
    QTest::mouseClick(store, Qt::LeftButton);
    QCOMPARE(editor->undoStack()->count(), 0);

    chooseRow(editor.get(), 2);
    QVERIFY(field->toPlainText().isEmpty());
    field->setFocus();
    test::typeKeys(field, QStringLiteral("Le génitif"));
    // Shift+Return inserts a line break inside the field; the row is not applied yet, as the next
    // comparison with an empty explanation shows.
    QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
    test::typeKeys(field, QStringLiteral("en -ου."));
    QCOMPARE(explanationOf(test::shownExercise(editor.get()), 1), QString()); // not applied yet
    QTest::keyClick(field, Qt::Key_Return);                                    // applies the row
    const QString typed = QStringLiteral("Le génitif\nen -ου.");
    // The single step names row 2 in its text, while explanationOf counts from 0, hence index 1.
    QCOMPARE(editor->undoStack()->count(), 1);
    QCOMPARE(editor->undoStack()->text(0), QStringLiteral("Modifier la ligne 2"));
    const AnyExercise typedIn = test::shownExercise(editor.get());
    QCOMPARE(explanationOf(typedIn, 1), typed);
    QCOMPARE(explanationOf(typedIn, 0), QStringLiteral("Première ligne\r\nseconde ligne"));
    // Rows 0 to 3 across every column cover the grid's whole content here, and the typed
    // explanation must appear in none of them.
    for (int row = 0; row <= 3; ++row) {
        for (int column = 0; column < grid->columnCount(); ++column)
            QVERIFY(!grid->text(row, column).contains(QStringLiteral("génitif")));
    }
    // classicFileMisfits names what a classic file cannot hold; once an explanation exists, "des
    // explications" must be among its entries.
    QVERIFY(classicFileMisfits(typedIn).contains(QStringLiteral("des explications")));

    // Down with its row (the panel went on to the last row: the action follows the row chosen again).
    chooseRow(editor.get(), 2);
    QAction *down = editor->findChild<QAction *>(QStringLiteral("descendreLigne"));
    QVERIFY(down->isEnabled());
    down->trigger();
    QCOMPARE(explanationOf(test::shownExercise(editor.get()), 2), typed);
    QCOMPARE(field->toPlainText(), typed); // the panel went with it

    // The first undo reverses the move and the second the edit, giving the opened exercise back;
    // one redo re-applies only the edit, so row 2 still holds the explanation as in typedIn.
    editor->undoStack()->undo();
    editor->undoStack()->undo();
    QCOMPARE(test::shownExercise(editor.get()), start);
    editor->undoStack()->redo();
    QCOMPARE(test::shownExercise(editor.get()), typedIn);
    // Clears the modified flag so the editor is not left modified when it is destroyed at the end
    // of the test.
    editor->setModified(false);
    QCOMPARE(dialogs.unexpected, 0);
}

void PanelFieldsTest::choiceSteps_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("step"); // the undo text
    QTest::addColumn<ChoiceQuestion>("after");
    const ChoiceQuestion before = question(QStringLiteral("λόγου"), threeChoices);
    QTest::newRow("explanation typed") << QStringLiteral("explain") << QStringLiteral("Modifier la ligne 1")
                                       << question(QStringLiteral("λόγου"), threeChoices, QStringLiteral("En -ου."));
    // Adding appends an empty choice; the answer is unchanged because its choice is still there.
    QTest::newRow("choice added") << QStringLiteral("add") << QStringLiteral("Ajouter un choix à la question 1")
                                  << question(QStringLiteral("λόγου"), threeChoices + QStringList{QString()});
    // Removal drops the last choice, choice 3 in the step text, leaving the answer λόγου, which is
    // still among the first two.
    QTest::newRow("choice removed") << QStringLiteral("remove") << QStringLiteral("Supprimer le choix 3 de la question 1")
                                    << question(QStringLiteral("λόγου"), threeChoices.first(2));
    QTest::newRow("right answer changed, by the mouse")
        << QStringLiteral("pick") << QStringLiteral("Choisir la bonne réponse de la question 1")
        << question(QStringLiteral("λόγῳ"), threeChoices);
    QTest::newRow("right answer changed, by the keyboard")
        << QStringLiteral("pick by key") << QStringLiteral("Choisir la bonne réponse de la question 1")
        << question(QStringLiteral("λόγῳ"), threeChoices);
    // Typing over choice index 1, the right one, carries the answer along, so both the choice and
    // the answer become λόγοιο.
    QTest::newRow("right choice renamed, then applied")
        << QStringLiteral("rename") << QStringLiteral("Modifier la ligne 1")
        << question(QStringLiteral("λόγοιο"), {QStringLiteral("λόγος"), QStringLiteral("λόγοιο"), QStringLiteral("λόγῳ")});
    // This row starts with λόγῳ, index 2, as the answer, so removing the last choice leaves an
    // empty answer.
    QTest::newRow("right choice removed: no answer left")
        << QStringLiteral("remove the right one") << QStringLiteral("Supprimer le choix 3 de la question 1")
        << question(QString(), threeChoices.first(2));
}

// Each change of a question's choices in the panel is one step that says
// what it undoes; undo gives the question back, redo makes it again.
void PanelFieldsTest::choiceSteps()
{
    QFETCH(QString, action);
    QFETCH(QString, step);
    QFETCH(ChoiceQuestion, after);
    ui::ScopedScriptedDialogs dialogs;
    ChoiceEditor editor;
    editor.show();
    QApplication::setActiveWindow(&editor);
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    ChoiceExercise e;
    // Only the "remove the right one" action starts with the third choice as the answer, so that
    // its removal empties the answer.
    e.questions[0] = question(action == u"remove the right one" ? QStringLiteral("λόγῳ") : QStringLiteral("λόγου"), threeChoices);
    editor.showExercise(e);
    chooseRow(&editor, 1);
    // The checked radio button index follows the starting answer: 2 for λόγῳ, 1 for λόγου.
    QVERIFY(editor.rightAnswerButton(action == u"remove the right one" ? 2 : 1)->isChecked());

    if (action == u"explain") {
        editor.explanationField()->setFocus();
        test::typeKeys(editor.explanationField(), QStringLiteral("En -ου."));
        click(editor.storeButton());
    } else if (action == u"add") {
        click(editor.addChoiceButton());
        QCOMPARE(QApplication::focusWidget(), editor.choiceField(3)); // on to the new choice
    } else if (action.startsWith(u"remove")) {
        click(editor.removeChoiceButton());
        QVERIFY(!editor.choiceField(2)->isVisible());
    } else if (action == u"pick") {
        click(editor.rightAnswerButton(2));
        QCOMPARE(editor.exactAnswerField()->text(), QStringLiteral("λόγῳ"));
    } else if (action == u"pick by key") {
        editor.rightAnswerButton(1)->setFocus();
        // Down on a checked radio button moves the check to the next one, from index 1 to 2, and
        // that alone makes a step, as the mouse does.
        QTest::keyClick(editor.rightAnswerButton(1), Qt::Key_Down);
        QVERIFY(editor.rightAnswerButton(2)->isChecked());
    } else if (action == u"rename") {
        editor.choiceField(1)->setFocus();
        test::typeOver(editor.choiceField(1), QStringLiteral("λόγοιο"));
        // The answer field follows the renamed choice before anything is applied; Return in the
        // choice field then applies the row as one step.
        QCOMPARE(editor.exactAnswerField()->text(), QStringLiteral("λόγοιο")); // the answer follows its choice
        QVERIFY(editor.rightAnswerButton(1)->isChecked());
        QTest::keyClick(editor.choiceField(1), Qt::Key_Return);
    }
    QCOMPARE(editor.undoStack()->count(), 1);
    QCOMPARE(editor.undoStack()->text(0), step);
    QCOMPARE(editor.exercise().questions[0], after);
    QCOMPARE(dialogs.shown.size(), 0); // no refusal

    editor.undoStack()->undo();
    // Undo restores the whole exercise and the panel's three choice fields, whichever action ran.
    QCOMPARE(editor.exercise(), e);
    QCOMPARE(editor.choiceCount(), 3);
    editor.undoStack()->redo();
    QCOMPARE(editor.exercise().questions[0], after);
    // Redo restores the panel's field count too: for example 4 after "add" and 2 after either
    // removal.
    QCOMPARE(editor.choiceCount(), int(after.choices.size()));
    editor.setModified(false);
    QCOMPARE(dialogs.unexpected, 0);
}

// From 2 to 6 choices: the button that would leave those bounds is greyed;
// both buttons are reached by Tab and named for screen readers.
void PanelFieldsTest::choiceCountBounds()
{
    ui::ScopedScriptedDialogs dialogs;
    ChoiceEditor editor;
    editor.show();
    ChoiceExercise e;
    e.questions[0] = question(QStringLiteral("λόγου"), threeChoices.first(2));
    editor.showExercise(e);
    chooseRow(&editor, 1);
    QCOMPARE(editor.choiceCount(), 2);
    QVERIFY(!editor.removeChoiceButton()->isEnabled());
    QVERIFY(editor.addChoiceButton()->isEnabled());
    // Starting from 2 choices, each click adds one; with six as the upper bound, as the comment
    // above states, that is four clicks and MaxChoices - 2 = 4 undo steps.
    for (int n = 3; n <= MaxChoices; ++n) {
        click(editor.addChoiceButton());
        QCOMPARE(editor.choiceCount(), n);
        QVERIFY(editor.choiceField(n - 1)->isVisible());
        QVERIFY(editor.rightAnswerButton(n - 1)->isVisible());
    }
    QVERIFY(!editor.addChoiceButton()->isEnabled());
    QVERIFY(editor.removeChoiceButton()->isEnabled());
    QCOMPARE(editor.exercise().questions[0].choices.size(), MaxChoices);
    QCOMPARE(editor.undoStack()->count(), MaxChoices - 2);

    for (QPushButton *button : {editor.addChoiceButton(), editor.removeChoiceButton()}) {
        // Tests the TabFocus bit, so a policy such as StrongFocus also passes.
        QVERIFY(button->focusPolicy() & Qt::TabFocus);
        QVERIFY(!QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name).isEmpty());
    }
    // The radio button at index 4 is named with its 1-based number, "Choix 5".
    QCOMPARE(QAccessible::queryAccessibleInterface(editor.rightAnswerButton(4))->text(QAccessible::Name),
             QStringLiteral("Choix 5\u00a0: bonne réponse"));
    editor.setModified(false);
    QCOMPARE(dialogs.unexpected, 0);
}

// A question of six choices from a Quorvane file shows all of them, the right
// one marked, and each is edited and kept.
void PanelFieldsTest::sixChoicesShownAndEdited()
{
    ui::ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("six.quorvane"));
    ChoiceExercise e;
    e.questions.resize(2);
    const QStringList six{QStringLiteral("α"), QStringLiteral("β"), QStringLiteral("γ"),
                          QStringLiteral("δ"), QStringLiteral("ε"), QStringLiteral("ζ")};
    // ε is index 4, so only radio button 4 must be checked; the second question gives Return a row
    // to move on to.
    e.questions[0] = question(QStringLiteral("ε"), six);
    e.questions[1] = question(QStringLiteral("λόγου"), threeChoices);
    QString error;
    QVERIFY(text::writeFileBytes(file, quorvaneFileBytes(e), &error));
    ChoiceEditor editor;
    editor.show();
    QVERIFY(editor.openExerciseFile(file));
    chooseRow(&editor, 1);
    for (int c = 0; c < MaxChoices; ++c) {
        QVERIFY(editor.choiceField(c)->isVisible());
        QCOMPARE(editor.choiceField(c)->text(), six[c]);
        QCOMPARE(editor.rightAnswerButton(c)->isChecked(), c == 4);
    }
    // Column 6 of row 1 shows the number of choices, here 6.
    QCOMPARE(editor.grid()->text(1, 6), QStringLiteral("6")); // the grid's count of choices
    editor.choiceField(5)->setFocus();
    test::typeOver(editor.choiceField(5), QStringLiteral("ζῷον"));
    // Return applies the row and moves the panel to question 2, which has only three choices:
    // field index 3 is hidden and button 1, for λόγου, is checked.
    QTest::keyClick(editor.choiceField(5), Qt::Key_Return); // applied, on to the next question
    QCOMPARE(editor.rowEditor()->currentRow(), 2);
    QVERIFY(!editor.choiceField(3)->isVisible());
    QVERIFY(editor.rightAnswerButton(1)->isChecked());
    e.questions[0].choices[5] = QStringLiteral("ζῷον");
    QCOMPARE(editor.exercise(), e);
    // Saving and reopening in a fresh editor shows the renamed sixth choice was written and read
    // back.
    QVERIFY(editor.save());
    ChoiceEditor reopened;
    QVERIFY(reopened.openExerciseFile(file));
    QCOMPARE(reopened.exercise(), e);
    QCOMPARE(dialogs.unexpected, 0);
}

// A new teacher makes a 14-question exercise of four choices, with a title,
// instructions and explanations, in the editor alone; saves it as a Quorvane
// file, which reopens the same and saves again to the same bytes.
void PanelFieldsTest::fourteenQuestionsMadeInTheEditor()
{
    ui::ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("génitif.quorvane"));
    ChoiceEditor editor;
    editor.show();
    QApplication::setActiveWindow(&editor);
    QVERIFY(QTest::qWaitForWindowActive(&editor));

    editor.titleField()->setFocus();
    test::typeKeys(editor.titleField(), QStringLiteral("Le génitif"));
    editor.instructionsField()->setFocus();
    test::typeKeys(editor.instructionsField(), QStringLiteral("Choisissez la forme du génitif."));
    ChoiceExercise expected;
    expected.common.title = QStringLiteral("Le génitif");
    expected.common.instructions = QStringLiteral("Choisissez la forme du génitif.");
    expected.questions.clear();
    const QStringList nouns{QStringLiteral("λόγος"), QStringLiteral("ἄνθρωπος"), QStringLiteral("δῆμος"), QStringLiteral("ἵππος"),
                            QStringLiteral("νόμος"), QStringLiteral("θεός"), QStringLiteral("οἶκος"), QStringLiteral("ποταμός"),
                            QStringLiteral("λίθος"), QStringLiteral("φίλος"), QStringLiteral("χρόνος"), QStringLiteral("κόσμος"),
                            QStringLiteral("ἀδελφός"), QStringLiteral("ἥλιος")};
    // Whenever n passes the grid's row count, a row is inserted before row n - 1 and moved down,
    // so the new row ends up last, at row n.
    for (int n = 1; n <= 14; ++n) {
        if (n > editor.rowModel()->rowCount()) {
            // A row inserted before the last, and moved down under it.
            chooseRow(&editor, n - 1);
            editor.findChild<QAction *>(QStringLiteral("insererLigne"))->trigger();
            editor.findChild<QAction *>(QStringLiteral("descendreLigne"))->trigger();
        }
        chooseRow(&editor, n);
        // chopped(2) drops the ending -ος: λόγος gives the stem λόγ and the forms λόγος, λόγου,
        // λόγῳ, λόγον; ἥλιος gives ἥλιον as the last fourth choice.
        const QString stem = nouns[n - 1].chopped(2);
        const QStringList forms{nouns[n - 1], stem + QStringLiteral("ου"), stem + QStringLiteral("ῳ"), stem + QStringLiteral("ον")};
        editor.questionField()->setFocus();
        test::typeKeys(editor.questionField(), QStringLiteral("Génitif de %1 ?").arg(nouns[n - 1]));
        // A single click on the add button is what gives the four choice fields the inner loop
        // fills.
        click(editor.addChoiceButton());
        for (int c = 0; c < 4; ++c) {
            editor.choiceField(c)->setFocus();
            test::typeKeys(editor.choiceField(c), forms[c]);
        }
        // Button index 1 marks forms[1], the genitive in -ου, as the right answer.
        click(editor.rightAnswerButton(1));
        editor.explanationField()->setFocus();
        test::typeKeys(editor.explanationField(), QStringLiteral("Le génitif singulier en -ου."));
        click(editor.storeButton());
        expected.questions.append(question(forms[1], forms, QStringLiteral("Le génitif singulier en -ου.")));
        // question() supplies a fixed question text, so the expected text is replaced by the one
        // typed for this noun.
        expected.questions.last().question = QStringLiteral("Génitif de %1 ?").arg(nouns[n - 1]);
    }
    QCOMPARE(editor.rowModel()->rowCount(), 14);
    QCOMPARE(editor.exercise(), expected);
    QCOMPARE(dialogs.shown.size(), 0); // nothing refused on the way

    // Scripts the save dialog to return this path, so saveAs writes there without a real dialog.
    dialogs.setNextFileName(file);
    QVERIFY(editor.saveAs());
    validate(file);
    const QByteArray saved = bytesOf(file);
    ChoiceEditor reopened;
    QVERIFY(reopened.openExerciseFile(file));
    QCOMPARE(reopened.exercise(), expected);
    // Marking the reopened editor modified makes save write again; identical bytes show that
    // reading and writing the file are stable.
    reopened.setModified(true);
    QVERIFY(reopened.save());
    QCOMPARE(bytesOf(file), saved);
    // Its modern page holds the fourth choices and the explanations.
    const QByteArray page = typeOf(expected).buildModernPage(expected, DeploymentSettings(), ModernPageOptions());
    QVERIFY(page.contains(expected.questions.last().choices[3].toUtf8())); // "ἥλιον"
    // The explanation travels in the page's data as runs, its Greek marked.
    const QJsonArray explanationRuns{QStringLiteral("Le génitif singulier en -"),
                                     QJsonArray{QStringLiteral("grc"), QStringLiteral("ου")}, QStringLiteral(".")};
    // The compact JSON of {"explanation": runs} with its outer braces cut off by mid(1).chopped(1)
    // matches that key and value anywhere inside a larger object in the page; plain text runs are
    // strings, and Greek runs are ["grc", text] pairs.
    QVERIFY(page.contains(QJsonDocument(QJsonObject{{QStringLiteral("explanation"), explanationRuns}})
                              .toJson(QJsonDocument::Compact)
                              .mid(1)
                              .chopped(1)));
    QCOMPARE(dialogs.unexpected, 0);
}

QTEST_MAIN(PanelFieldsTest)
#include "tst_panel_fields.moc"
