// The multiple-choice editor window, offscreen with scripted dialogs: its grid
// and edit panel, the exact-answer check and what it adds to the shared flows.
#include "core/types/exercise_types.h"
#include "core/choice/choice_page.h"
#include "gui/choice/choice_editor.h"
#include "gui/app_context.h"
#include "gui/dialog_service.h"
#include "gui/widgets/question_grid.h"
#include "support/files.h"
#include "support/editors.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

using namespace qv;
using test::contents;
using test::writeRaw;
using Answer = ui::DialogService::Answer;

// Registers the dialog answer type with Qt's meta-type system so it can be carried in QVariant
// values.
Q_DECLARE_METATYPE(qv::ui::DialogService::Answer)

namespace {

// The refusal the editor shows when the exact answer matches none of the choices; it ends with a
// no-break space before "!".
const QString Refused = QStringLiteral("La réponse exacte ne se trouve pas dans la liste des choix\u00a0!");

// A real mouse click on a cell of the grid.
void clickCell(ChoiceEditor &w, int row, int column)
{
    ui::QuestionGrid *grid = w.grid();
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    QVERIFY(!cell.isEmpty());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// QStringList::value returns an empty string past the end, so a shorter list clears the remaining
// fields.
void fillPanel(ChoiceEditor &w, const QStringList &fields)
{
    w.questionField()->setPlainText(fields.value(0));
    w.exactAnswerField()->setText(fields.value(1));
    w.choice1Field()->setText(fields.value(2));
    w.choice2Field()->setText(fields.value(3));
    w.choice3Field()->setText(fields.value(4));
}

// Reads columns 0 to 5 only; the number-of-choices column 6 is checked separately.
QStringList rowTexts(const ChoiceEditor &w, int row)
{
    QStringList texts;
    for (int column = 0; column <= 5; ++column)
        texts.append(w.grid()->text(row, column));
    return texts;
}

// Fills questions 1, 2 and 10 (indices 0, 1 and 9); the others stay default, which lets the tests
// tell stored rows apart.
ChoiceExercise sampleExercise()
{
    ChoiceExercise e;
    e.questions[0] = {QStringLiteral("Génitif de logos ?"), QStringLiteral("logou"), {QStringLiteral("logos"),
                      QStringLiteral("logou"), QStringLiteral("logôi")}};
    e.questions[1] = {QStringLiteral("Datif ?"), QStringLiteral("logôi"), {QStringLiteral("logôi"),
                      QStringLiteral("logon"), QStringLiteral("logos")}};
    e.questions[9] = {QStringLiteral("Dernière"), QStringLiteral("l'homme"), {QStringLiteral("la femme"),
                      QStringLiteral("l'homme"), QStringLiteral("l'enfant")}};
    return e;
}

} // namespace

class ChoiceEditorTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test function; every test writes its files inside m_dir.
    void init() { QVERIFY(m_dir.isValid()); }
    void newWindow();
    void clickFillsPanelHeaderDoesNot();
    void answerCheck_data();
    void answerCheck();
    void questionLineBreaksBecomeSpaces();
    void storesIntoRememberedRowAfterConversion();
    void openingWhilePanelShown();
    void command4ChoosesSaveAsThenSave();
    void greekExerciseSavedReopenedAndConverted();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void ChoiceEditorTest::newWindow()
{
    ChoiceEditor w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Quorvane - Choix multiple"));
    QVERIFY(w.panel()->isHidden());
    QCOMPARE(w.rowEditor()->currentRow(), 0);
    // One header row plus ten question rows.
    QCOMPARE(w.grid()->rowCount(), 11);
    // The first three choices and the number of choices; the panel shows the others.
    QCOMPARE(w.grid()->columnCount(), 7);
    QCOMPARE(rowTexts(w, 0), (QStringList{QStringLiteral("Numéro"), QStringLiteral("Question"),
                                          QStringLiteral("Réponse exacte"), QStringLiteral("Choix 1"),
                                          QStringLiteral("Choix 2"), QStringLiteral("Choix 3")}));
    QCOMPARE(w.grid()->text(0, 6), QStringLiteral("Nb de choix"));
    for (int row = 1; row <= 10; ++row) {
        // A new window shows each row's number, empty text cells, and "3" choices.
        QCOMPARE(rowTexts(w, row), (QStringList{QString::number(row), {}, {}, {}, {}, {}}));
        QCOMPARE(w.grid()->text(row, 6), QStringLiteral("3"));
    }
    QCOMPARE(w.exercise(), ChoiceExercise{});

    // The file menu's items with this editor's names and captions, in order.
    const QStringList named{QStringLiteral("open=Modifier un exercice"), QStringLiteral("separatorAfterOpen="),
                            QStringLiteral("save=Enregistrer"),
                            QStringLiteral("saveAs=Enregistrer sous..."),
                            QStringLiteral("convertToHtml=Conversion HTML"), QStringLiteral("separatorBeforeClose="),
                            QStringLiteral("close=&Fermer")};
    // Keeps only actions whose "name=text" appears in named, so other menu actions do not matter,
    // but the matching ones must come in named's order.
    QStringList items;
    for (QAction *a : w.fileMenu()->actions()) {
        const QString item = a->objectName() + QLatin1Char('=') + a->text();
        if (named.contains(item))
            items.append(item);
    }
    QCOMPARE(items, named);
    QCOMPARE(w.fileMenu()->title(), QStringLiteral("&Fichier"));
    QVERIFY(!w.saveAction()->isEnabled());
    auto *about = w.menuBar()->findChild<QAction *>(QStringLiteral("about"));
    QVERIFY(about);
    QCOMPARE(about->text(), QStringLiteral("À &propos de..."));

    // Keyboard order, as the window reads: the grid, the panel, then the picture buttons under them.
    auto *command4 = w.findChild<QToolButton *>(QStringLiteral("saveButton"));
    auto *command5 = w.findChild<QToolButton *>(QStringLiteral("convertButton"));
    QVERIFY(command4 && command5);
    const QList<QWidget *> expected{command5,
                                    w.grid(),
                                    w.findChild<QWidget *>(QStringLiteral("appendRowButton")),
                                    w.questionField(),
                                    w.exactAnswerField(),
                                    w.explanationField(),
                                    w.choice1Field(),
                                    w.choice2Field(),
                                    w.choice3Field(),
                                    w.rightAnswerButton(0),
                                    w.addChoiceButton(),
                                    w.removeChoiceButton(),
                                    w.storeButton(),
                                    command4};
    // Walks the focus chain from command5 and keeps only the widgets in expected. The loop ends
    // after one full turn or once all of them are found, so a broken chain cannot loop forever.
    QList<QWidget *> chain;
    QWidget *next = command5;
    do {
        if (expected.contains(next))
            chain.append(next);
        next = next->nextInFocusChain();
    } while (next != command5 && chain.size() < expected.size());
    QCOMPARE(chain, expected);
    QVERIFY(w.questionField()->tabChangesFocus());
}

// A header click leaves the panel as it is; a row click opens that row, after first trying to
// apply what the panel holds.
void ChoiceEditorTest::clickFillsPanelHeaderDoesNot()
{
    ui::ScopedScriptedDialogs dialogs;
    ChoiceEditor w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    ChoiceExercise e = sampleExercise();
    w.showExercise(e);

    // With the panel hidden, a click on the header row opens nothing.
    clickCell(w, 0, 2); // the fixed header row
    QVERIFY(w.panel()->isHidden());
    QCOMPARE(w.rowEditor()->currentRow(), 0);

    // Clicking column 4 still leaves the grid's current column on 1.
    clickCell(w, 2, 4);
    QVERIFY(w.panel()->isVisible());
    QCOMPARE(w.rowEditor()->currentRow(), 2);
    QCOMPARE(w.rowNumber()->text(), QStringLiteral("2"));
    QCOMPARE(w.questionField()->toPlainText(), QStringLiteral("Datif ?"));
    QCOMPARE((QStringList{w.exactAnswerField()->text(), w.choice1Field()->text(), w.choice2Field()->text(), w.choice3Field()->text()}),
             (QStringList{QStringLiteral("logôi"), QStringLiteral("logôi"), QStringLiteral("logon"),
                          QStringLiteral("logos")}));
    QCOMPARE(w.grid()->currentColumn(), 1);

    // A header click while the panel is shown keeps the panel and its row.
    w.exactAnswerField()->setText(QStringLiteral("tapé"));
    clickCell(w, 0, 1);
    QCOMPARE(w.rowEditor()->currentRow(), 2);
    QCOMPARE(w.exactAnswerField()->text(), QStringLiteral("tapé"));

    QCOMPARE(dialogs.shown.size(), 0);

    // Another row first applies what was typed: refused, the panel stays on its row as typed.
    clickCell(w, 10, 1);
    // "tapé" matches none of row 2's choices (logôi, logon, logos), so the row is refused and the
    // click on row 10 is dropped.
    QCOMPARE(dialogs.messages(), QStringList{Refused});
    QCOMPARE(w.rowEditor()->currentRow(), 2);
    QCOMPARE(w.grid()->currentRow(), 2);
    QCOMPARE(w.exactAnswerField()->text(), QStringLiteral("tapé"));
    QCOMPARE(w.exercise(), e);

    // Accepted, the row is stored and the panel shows the other row.
    w.choice3Field()->setText(QStringLiteral("tapé"));
    clickCell(w, 10, 1);
    QCOMPARE(dialogs.messages(), QStringList{Refused});
    QCOMPARE(w.rowNumber()->text(), QStringLiteral("10"));
    QCOMPARE(w.exactAnswerField()->text(), QStringLiteral("l'homme"));
    // Row 2 of the grid is questions[1]; both its exact answer and its third choice are now
    // "tapé".
    e.questions[1].exactAnswer = e.questions[1].choices[2] = QStringLiteral("tapé");
    QCOMPARE(w.exercise(), e);
}

// The exact answer must equal one choice exactly. A case difference or a trailing space is
// refused, an all-empty row is accepted, and an empty answer is refused when no choice is empty.
void ChoiceEditorTest::answerCheck_data()
{
    QTest::addColumn<QStringList>("fields"); // question, exact answer, choices 1 to 3
    QTest::addColumn<bool>("accepted");
    QTest::newRow("answer is choice 2")
        << QStringList{QStringLiteral("Génitif ?"), QStringLiteral("logou"), QStringLiteral("logos"),
                       QStringLiteral("logou"), QStringLiteral("logôi")}
        << true;
    QTest::newRow("answer equal to two choices")
        << QStringList{QStringLiteral("q"), QStringLiteral("oui"), QStringLiteral("non"), QStringLiteral("oui"),
                       QStringLiteral("oui")}
        << true;
    QTest::newRow("empty row") << QStringList{{}, {}, {}, {}, {}} << true;
    QTest::newRow("letter case differs")
        << QStringList{QStringLiteral("q"), QStringLiteral("Logou"), QStringLiteral("logos"),
                       QStringLiteral("logou"), QStringLiteral("logôi")}
        << false;
    QTest::newRow("trailing space")
        << QStringList{QStringLiteral("q"), QStringLiteral("logou "), QStringLiteral("logos"),
                       QStringLiteral("logou"), QStringLiteral("logôi")}
        << false;
    QTest::newRow("empty answer, no empty choice")
        << QStringList{QStringLiteral("q"), QString(), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}
        << false;
}

// Row 3 starts with another question, so an accepted store always changes something and marks the
// window modified, while a refusal must leave both the exercise and the flag untouched.
void ChoiceEditorTest::answerCheck()
{
    QFETCH(QStringList, fields);
    QFETCH(bool, accepted);
    ui::ScopedScriptedDialogs dialogs;
    ChoiceEditor w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    ChoiceExercise before = sampleExercise();
    before.questions[2] = {QStringLiteral("ancienne"), QStringLiteral("x"), {QStringLiteral("x"),
                           QStringLiteral("y"), QStringLiteral("z")}};
    w.showExercise(before);

    clickCell(w, 3, 2);
    fillPanel(w, fields);
    // Stored through a real click on the button, not by calling storeRow.
    QTest::mouseClick(w.storeButton(), Qt::LeftButton);

    ChoiceExercise expected = before;
    if (accepted) {
        QCOMPARE(dialogs.messages(), QStringList());
        QVERIFY(w.panel()->isHidden());
        expected.questions[2] = {fields[0], fields[1], {fields[2], fields[3], fields[4]}};
        QVERIFY(w.isModified()); // row 3 held another question
    } else {
        QCOMPARE(dialogs.messages(), QStringList{Refused});
        QVERIFY(w.panel()->isVisible());
        QCOMPARE(w.exactAnswerField()->text(), fields[1]); // left as typed
        QCOMPARE(w.questionField()->toPlainText(), fields[0]);
        QVERIFY(!w.isModified());
    }
    QCOMPARE(w.exercise(), expected);
    QCOMPARE(w.grid()->text(3, 0), QStringLiteral("3"));
    QCOMPARE(w.grid()->currentColumn(), 1);
    QCOMPARE(dialogs.unexpected, 0);
}

// Line breaks typed or pasted into the question become single spaces when the row is stored;
// no-break spaces are kept.
void ChoiceEditorTest::questionLineBreaksBecomeSpaces()
{
    ui::ScopedScriptedDialogs dialogs;
    ChoiceEditor w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    clickCell(w, 5, 1);
    // Pasted on three lines (Enter in the field applies the row), with a
    // no-break space kept as it is.
    w.questionField()->setFocus();
    QTest::keyClicks(w.questionField(), QStringLiteral("Quel"));
    w.questionField()->insertPlainText(QStringLiteral("\u00A0est\nle genitif\n?"));
    QCOMPARE(w.questionField()->blockCount(), 3);
    w.exactAnswerField()->setText(QStringLiteral("a"));
    w.choice1Field()->setText(QStringLiteral("a"));
    w.rowEditor()->storeRow();

    const QString stored = QStringLiteral("Quel\u00A0est le genitif ?");
    QCOMPARE(w.grid()->text(5, 1), stored);
    // toRawText keeps U+00A0 as it is, whereas QTextDocument::toPlainText would turn it into an
    // ordinary space.
    QCOMPARE(w.questionField()->document()->toRawText(), stored); // the field shows the stored text

    // Pasted text with CR LF and a lone CR goes the same way.
    clickCell(w, 6, 1);
    w.questionField()->setPlainText(QStringLiteral("un\r\ndeux\rtrois"));
    w.rowEditor()->storeRow();
    QCOMPARE(w.grid()->text(6, 1), QStringLiteral("un deux trois"));

    // The file keeps one line per field.
    const QString file = path(QStringLiteral("lignes.QVB"));
    dialogs.setNextFileName(file);
    w.saveAs();
    const QByteArray bytes = contents(file);
    // 10 questions times 5 fields give 50 lines; equal counts of CR LF and LF show that every LF
    // belongs to a CR LF.
    QCOMPARE(bytes.count("\r\n"), 50);
    QCOMPARE(bytes.count('\n'), 50);
    QCOMPARE(parseChoiceFile(bytes), w.exercise());
    QVERIFY(test::saidSaved(&w, file));
}

// The panel is filled but not stored; the conversion must apply it first and keep the panel open
// on row 4.
void ChoiceEditorTest::storesIntoRememberedRowAfterConversion()
{
    ui::ScopedScriptedDialogs dialogs;
    ChoiceEditor w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.showExercise(sampleExercise());
    clickCell(w, 4, 3);
    fillPanel(w, {QStringLiteral("Quatre ?"), QStringLiteral("δ"), QStringLiteral("α"), QStringLiteral("β"),
                  QStringLiteral("δ")});

    const QString page = path(QStringLiteral("choix.HTML"));
    dialogs.setNextFileName(page);
    w.convertToClassicHtml();
    // The first dialog shown is the file dialog for the page, with the HTML filter.
    QCOMPARE(dialogs.shown.constFirst().text, QStringLiteral("Fichiers HTML (*.HTML)|*.HTML"));
    QCOMPARE(dialogs.messages(), QStringList{pageWrittenMessage(page)});
    // The panel was applied first: the page holds it, and the panel stays on its row.
    QCOMPARE(rowTexts(w, 4), (QStringList{QStringLiteral("4"), QStringLiteral("Quatre ?"), QStringLiteral("δ"),
                                          QStringLiteral("α"), QStringLiteral("β"), QStringLiteral("δ")}));
    QCOMPARE(rowTexts(w, 1).at(1), QStringLiteral("Génitif de logos ?"));
    QCOMPARE(contents(page), choicePageFile(buildChoicePage(w.exercise(), deploymentSettings())));
    QVERIFY(w.panel()->isVisible());
    QCOMPARE(w.rowEditor()->currentRow(), 4);
    w.rowEditor()->storeRow();

    // The next conversion holds the stored row, Greek included.
    dialogs.setNextFileName(page);
    // The page now exists; a Yes is scripted for the second conversion to the same name, and
    // dialogs.unexpected at the end shows that no other dialog appeared.
    dialogs.setNextAnswer(Answer::Yes);
    w.convertToClassicHtml();
    const QByteArray written = contents(page);
    QCOMPARE(written, choicePageFile(buildChoicePage(w.exercise(), deploymentSettings())));
    QVERIFY(written.contains("&#948;")); // δ
    QCOMPARE(dialogs.unexpected, 0);
}

void ChoiceEditorTest::openingWhilePanelShown()
{
    ui::ScopedScriptedDialogs dialogs;
    const QString file = path(QStringLiteral("ouvert.QVB"));
    QString error;
    // The file exists before the window opens it; a failed write stops the test with its reason.
    QVERIFY2(writeRecordFile(file, sampleExercise(), &error), qPrintable(error));

    ChoiceEditor w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Row 1 is opened and filled, but not stored.
    clickCell(w, 2, 1);
    fillPanel(w, {QStringLiteral("gardée"), QStringLiteral("r"), QStringLiteral("r"), QStringLiteral("s"),
                  QStringLiteral("t")});

    // The panel's row is applied first: the exercise is modified, so the
    // teacher is asked before it is replaced; Cancel keeps it.
    dialogs.setNextAnswer(Answer::Cancel);
    w.open();
    QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("L'exercice a été modifié.\nVoulez-vous enregistrer les modifications\u00a0?")});
    // Cancel stops the open before any file dialog is shown.
    QCOMPARE(dialogs.shown.size(), 1);
    ChoiceExercise typed;
    typed.questions[1] = {QStringLiteral("gardée"), QStringLiteral("r"), {QStringLiteral("r"), QStringLiteral("s"), QStringLiteral("t")}};
    QCOMPARE(w.exercise(), typed);
    QVERIFY(w.isModified());

    dialogs.clear();
    dialogs.setNextAnswer(Answer::No);
    dialogs.setNextFileName(file);
    w.open();
    // Entry 0 is the save question answered No; entry 1 is the open dialog, with this editor's
    // filter.
    QCOMPARE(dialogs.shown.at(1).kind, QStringLiteral("open"));
    QCOMPARE(dialogs.shown.at(1).text, QStringLiteral("Fichiers exercices (*.quorvane *.QVB)|*.quorvane;*.QVB"));
    QCOMPARE(w.exercise(), sampleExercise());
    QCOMPARE(rowTexts(w, 0).at(0), QStringLiteral("Numéro"));
    QCOMPARE(rowTexts(w, 7).at(0), QStringLiteral("7"));
    QVERIFY(w.saveAction()->isEnabled());
    QCOMPARE(w.grid()->currentColumn(), 1);
    // The panel shows no row of the new exercise: nothing of the old one can land in it.
    QVERIFY(w.panel()->isHidden());
    // After the open, no row is remembered, so storeRow below changes nothing and the window stays
    // unmodified.
    QCOMPARE(w.rowEditor()->currentRow(), 0);
    w.rowEditor()->storeRow();
    QCOMPARE(w.exercise(), sampleExercise());
    QVERIFY(!w.isModified());
    QCOMPARE(dialogs.unexpected, 0);
}

void ChoiceEditorTest::command4ChoosesSaveAsThenSave()
{
    ui::ScopedScriptedDialogs dialogs;
    ChoiceEditor w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    clickCell(w, 1, 1);
    fillPanel(w, {QStringLiteral("Génitif ?"), QStringLiteral("logou"), QStringLiteral("logos"),
                  QStringLiteral("logou"), QStringLiteral("logôi")});
    // Stored explicitly, so the save below writes this row.
    w.rowEditor()->storeRow();

    const QString file = path(QStringLiteral("exo.QVB"));
    dialogs.setNextFileName(file);
    auto *command4 = w.findChild<QToolButton *>(QStringLiteral("saveButton"));
    // The window has no file name yet, so the button goes through the save-as dialog.
    QTest::mouseClick(command4, Qt::LeftButton); // no file name: save as
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown.at(0).kind, QStringLiteral("save"));
    QCOMPARE(dialogs.shown.at(0).text, QStringLiteral("Exercices Quorvane (*.quorvane)|*.quorvane|Fichiers exercices (*.QVB)|*.QVB"));
    QVERIFY(dialogs.messages().isEmpty());
    QVERIFY(test::saidSaved(&w, file));
    QCOMPARE(w.exerciseFileName(), file);
    QByteArray bytes = contents(file);
    // The text fits in Windows-1252, so é and ô are single bytes and there is no byte-order mark;
    // the CR LF after logôi is the start of the empty second question.
    QVERIFY(bytes.startsWith("G\xE9nitif ?\r\nlogou\r\nlogos\r\nlogou\r\nlog\xF4i\r\n\r\n"));
    // 50 CR LF pairs make 100 bytes; then "Génitif ?" is 9 bytes and logou, logos, logou and logôi
    // are 5 each, 129 in all.
    QCOMPARE(bytes.size(), 100 + 9 + 5 + 5 + 5 + 5);

    clickCell(w, 10, 1);
    fillPanel(w, {QStringLiteral("dix"), QStringLiteral("10"), QStringLiteral("10"), {}, {}});
    w.rowEditor()->storeRow();
    dialogs.shown.clear();
    // The file name is now known, so the same button saves without a dialog.
    QTest::mouseClick(command4, Qt::LeftButton); // named: saves without a dialog
    QCOMPARE(dialogs.shown.size(), 0);
    QVERIFY(test::saidSaved(&w, file));
    QCOMPARE(parseChoiceFile(contents(file)), w.exercise());
    QCOMPARE(parseChoiceFile(contents(file)).questions[9].question, QStringLiteral("dix"));
    QCOMPARE(dialogs.unexpected, 0);
}

// A Greek exercise is saved without a question, in UTF-8 after the byte-order
// mark; reopened it shows the same text, saved again it gives the same bytes,
// and its page holds the Greek.
void ChoiceEditorTest::greekExerciseSavedReopenedAndConverted()
{
    ui::ScopedScriptedDialogs dialogs;
    ChoiceEditor w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    clickCell(w, 1, 1);
    fillPanel(w, {QStringLiteral("Génitif de ἐν ?"), QStringLiteral("ἐν"), QStringLiteral("ἐν"),
                  QStringLiteral("en"), QStringLiteral("é œ€’")});
    w.rowEditor()->storeRow();

    const QString file = path(QStringLiteral("grec.QVB"));
    dialogs.setNextFileName(file);
    QVERIFY(w.saveAs());
    QVERIFY(dialogs.messages().isEmpty());
    QVERIFY(test::saidSaved(&w, file));
    const QByteArray bytes = contents(file);
    // The file starts with the UTF-8 byte-order mark, then question one in UTF-8, ending with the
    // empty line that begins question two.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF" + QStringLiteral("Génitif de ἐν ?\r\nἐν\r\nἐν\r\nen\r\né œ€’\r\n\r\n").toUtf8()));
    QCOMPARE(bytes.count("\r\n"), 50);
    QCOMPARE(w.grid()->text(1, 2), QStringLiteral("ἐν"));

    ChoiceEditor reopened;
    // A second window reads the file from disk, so the comparison covers the real round trip.
    QVERIFY(reopened.openExerciseFile(file));
    QCOMPARE(reopened.exercise(), w.exercise());
    QCOMPARE(reopened.grid()->text(1, 1), QStringLiteral("Génitif de ἐν ?"));
    dialogs.clear();
    QVERIFY(reopened.save());
    // Saving the reopened exercise gives exactly the same bytes as the first save.
    QCOMPARE(contents(file), bytes);

    const QString page = path(QStringLiteral("grec.HTML"));
    dialogs.setNextFileName(page);
    reopened.convertToClassicHtml();
    QCOMPARE(dialogs.messages().constLast(), pageWrittenMessage(page));
    QCOMPARE(contents(page), choicePageBytes(w.exercise(), deploymentSettings()));
    QVERIFY(QString::fromUtf8(contents(page)).contains(QStringLiteral("&#7952;&#957;")) // ἐν as the page writes it
            || QString::fromUtf8(contents(page)).contains(QStringLiteral("ἐν")));
    QCOMPARE(dialogs.unexpected, 0);
}

// Creates the application and runs every private slot of ChoiceEditorTest as a test.
QTEST_MAIN(ChoiceEditorTest)
#include "tst_choice_editor.moc"
