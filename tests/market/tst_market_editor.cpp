// The word-market editor window: its word list, its grid and edit panel, and
// what it hands to the shared frame (file bytes, page).
#include "core/types/exercise_types.h"
#include "gui/market/market_editor.h"

#include "gui/app_context.h"
#include "core/text/encoding.h"
#include "gui/dialog_service.h"
#include "gui/widgets/question_grid.h"
#include "core/market/market_page.h"
#include "support/files.h"
#include "support/editors.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace qv;
using test::contents;
using test::writeRaw;
using Answer = ui::DialogService::Answer;

namespace {

// Expected text of the information message shown when "+" is pressed while the list already holds
// 35 words or more.
const QString Full = QStringLiteral("Nombre de mots atteint");
// Expected text of the message shown when "-" is pressed with no word selected in the list.
const QString NoSelection = QStringLiteral("Veuillez sélectionner un mot");

// Builds the word-frame caption the window should show for n listed words. The "/35" stays fixed
// even when n is larger, as after opening a file with 40 words.
QString caption(int n)
{
    return QStringLiteral("Liste des mots (%1/35)").arg(n);
}

// Reads the list widget's rows top to bottom, so comparisons check the order the user sees rather
// than the exercise record.
QStringList listed(const MarketEditor &w)
{
    QStringList words;
    for (int i = 0; i < w.wordList()->count(); ++i)
        words.append(w.wordList()->item(i)->text());
    return words;
}

// Types a word into the entry field and presses "+".
void addWord(MarketEditor &w, const QString &word)
{
    w.newWordField()->setText(word);
    QTest::mouseClick(w.addWordButton(), Qt::LeftButton);
}

// Clicks the centre of the cell's visual rectangle in viewport coordinates, the way a user would,
// so the grid's own click handling runs. The window must be shown for the rectangle to be
// meaningful.
void clickCell(ui::QuestionGrid *grid, int row, int column)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// Clicks an item by its on-screen rectangle, so the list's selection and current-item signals fire
// as they would for a real click.
void clickWord(QListWidget *list, int index)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(index)).center());
}

// Every cell of rows 1 to 10 holds "r.c".
MarketExercise numberedExercise()
{
    // Row index r holds the label r+1, so e.rows[2] is grid row 3 with "3.1" to "3.4", matching
    // the grid's numbering under its header row.
    MarketExercise e;
    for (int r = 0; r < 10; ++r) {
        const QString n = QString::number(r + 1);
        e.rows[r] = {n + QStringLiteral(".1"), n + QStringLiteral(".2"), n + QStringLiteral(".3"), n + QStringLiteral(".4")};
    }
    return e;
}

} // namespace

class MarketEditorTest : public QObject
{
    Q_OBJECT

private slots:
    // One temporary directory serves the whole test object; each test writes under its own file
    // names, so the files never collide.
    void init() { QVERIFY(m_dir.isValid()); }
    void newWindow();
    void keyboardOrder();
    void wordsKeepTheMarketOrder();
    void thirtyFiveWordsAtMost();
    void removingNeedsASelection();
    void clickingAWordCopiesIt();
    void openingReplacesListAndGrid();
    void storingRowThreeOnly();
    void headerRowShowsNoPanel();
    void storingKeepsNoBreakSpaces();
    void savedFileAndPageComeFromTheControls();
    void greekWordsAreSavedWhole();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Created once when the test object is built and removed with it.
    QTemporaryDir m_dir;
};

void MarketEditorTest::newWindow()
{
    MarketEditor w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Quorvane - Emporium, le marché des mots"));
    QCOMPARE(w.wordsFrame()->title(), caption(0));
    QVERIFY(w.panel()->isHidden());
    QCOMPARE(w.wordList()->count(), 0);
    const QStringList headers{QStringLiteral("Numéro"), QStringLiteral("Début de phrase"), QStringLiteral("Terme français"),
                              QStringLiteral("Fin de phrase"), QStringLiteral("Réponse exacte")};
    QCOMPARE(w.grid()->columnCount(), 5);
    // Eleven rows: row 0 holds the column headers and rows 1 to 10 the sentences.
    QCOMPARE(w.grid()->rowCount(), 11);
    for (int c = 0; c < 5; ++c)
        QCOMPARE(w.grid()->text(0, c), headers.at(c));
    for (int r = 1; r <= 10; ++r) {
        // Column 0 is the fixed row number, and the other four columns start empty.
        QCOMPARE(w.grid()->text(r, 0), QString::number(r));
        for (int c = 1; c < 5; ++c)
            QVERIFY(w.grid()->text(r, c).isEmpty());
    }

    // The menus with this editor's item names and captions, in their order.
    const QStringList items{QStringLiteral("open"), QStringLiteral("separatorAfterOpen"), QStringLiteral("save"),
                            QStringLiteral("saveAs"), QStringLiteral("convertToHtml"), QStringLiteral("separatorBeforeClose"),
                            QStringLiteral("close")};
    QStringList names, captions;
    // Actions whose object name is not in the list are skipped. Only the relative order of these
    // seven items is checked, not whatever else the menu holds.
    for (QAction *a : w.fileMenu()->actions()) {
        if (!items.contains(a->objectName()))
            continue;
        names.append(a->objectName());
        // A separator has no caption, so it is recorded as a null string to line up with the
        // expected list.
        captions.append(a->isSeparator() ? QString() : a->text());
    }
    QCOMPARE(names, items);
    QCOMPARE(captions, (QStringList{QStringLiteral("Modifier un exercice"), QString(), QStringLiteral("Enregistrer"),
                                    QStringLiteral("Enregistrer sous..."), QStringLiteral("Conversion HTML"), QString(),
                                    QStringLiteral("Fermer")}));
    QCOMPARE(w.fileMenu()->title(), QStringLiteral("&Fichier"));
    // A fresh window has no file and no changes, so Save starts disabled.
    QVERIFY(!w.saveAction()->isEnabled());
}

void MarketEditorTest::keyboardOrder()
{
    MarketEditor w;
    // As the window reads: the word column, then the sentences and their panel.
    const QStringList expected{QStringLiteral("newWord"), QStringLiteral("addWordButton"), QStringLiteral("removeWordButton"),
                               QStringLiteral("wordList"), QStringLiteral("saveButton"), QStringLiteral("convertButton"),
                               QStringLiteral("grid"), QStringLiteral("appendRowButton"), QStringLiteral("sentenceStart"), QStringLiteral("frenchTerm"),
                               QStringLiteral("sentenceEnd"), QStringLiteral("exactAnswer"), QStringLiteral("explanation"),
                               QStringLiteral("storeButton")};
    QStringList order;
    QWidget *widget = w.newWordField();
    // Walks the focus chain from the entry field, keeping named widgets that accept Tab. It stops
    // on wrapping back to the start or once enough names are gathered, so widgets after the store
    // button are never compared.
    do {
        if ((widget->focusPolicy() & Qt::TabFocus) && !widget->objectName().isEmpty())
            order.append(widget->objectName());
        widget = widget->nextInFocusChain();
    } while (widget != w.newWordField() && order.size() < expected.size());
    QCOMPARE(order, expected);
    // Tab leaves the sentence fields instead of typing a tab into them.
    QVERIFY(w.sentenceStartField()->tabChangesFocus());
    QVERIFY(w.sentenceEndField()->tabChangesFocus());
    QVERIFY(w.explanationField()->tabChangesFocus());
}

void MarketEditorTest::wordsKeepTheMarketOrder()
{
    ui::ScopedScriptedDialogs dialogs;
    MarketEditor w;
    // Traced order: "Aqua" then "aqua" (equal ignoring case, so arrival order). "ete" lands before
    // "été", as the unaccented form sorts first even though it was typed last. "vinum" comes
    // before "Zeus" because case is ignored.
    const QStringList typed{QStringLiteral("vinum"), QStringLiteral("Aqua"), QStringLiteral("panem"),
                            QStringLiteral("été"), QStringLiteral("aqua"), QStringLiteral("panem"),
                            QStringLiteral("Zeus"), QStringLiteral("ete")};
    for (const QString &word : typed)
        addWord(w, word);
    // A word equal to words already listed goes after them; a duplicate is a second copy.
    QCOMPARE(listed(w), (QStringList{QStringLiteral("Aqua"), QStringLiteral("aqua"), QStringLiteral("ete"),
                                     QStringLiteral("été"), QStringLiteral("panem"), QStringLiteral("panem"),
                                     QStringLiteral("vinum"), QStringLiteral("Zeus")}));
    QCOMPARE(w.wordsFrame()->title(), caption(8));
    QVERIFY(w.newWordField()->text().isEmpty());
    QVERIFY(w.isModified());
    // The exercise record's word list mirrors the widget, element for element.
    QCOMPARE(w.exercise().words, listed(w));

    // An empty entry field adds nothing and says nothing.
    addWord(w, QString());
    // Still eight: the empty field was not inserted as an empty word.
    QCOMPARE(w.wordList()->count(), 8);
    QCOMPARE(dialogs.shown.size(), 0);
}

void MarketEditorTest::thirtyFiveWordsAtMost()
{
    ui::ScopedScriptedDialogs dialogs;
    MarketEditor w;
    // Zero-padded numbers (mot01 to mot34) make alphabetical order match numeric order.
    for (int i = 1; i <= 34; ++i)
        addWord(w, QStringLiteral("mot%1").arg(i, 2, 10, QLatin1Char('0')));
    QCOMPARE(w.wordsFrame()->title(), caption(34));
    // The 35th word is accepted without any message; only a 36th is refused.
    addWord(w, QStringLiteral("dernier"));
    QCOMPARE(w.wordList()->count(), 35);
    QCOMPARE(w.wordsFrame()->title(), caption(35));
    QCOMPARE(dialogs.messages(), QStringList());

    // The Return key in the entry field is "+" too.
    w.newWordField()->setText(QStringLiteral("trop"));
    // Return in the entry field goes through the same path as "+", so the same limit message
    // appears.
    QTest::keyClick(w.newWordField(), Qt::Key_Return);
    QCOMPARE(dialogs.messages(), QStringList{Full});
    QCOMPARE(dialogs.shown.constFirst().kind, QStringLiteral("information"));
    QCOMPARE(w.wordList()->count(), 35);
    QVERIFY(!listed(w).contains(QStringLiteral("trop")));
    QCOMPARE(w.wordsFrame()->title(), caption(35));
    // Even a refused word clears the entry field.
    QVERIFY(w.newWordField()->text().isEmpty());
}

void MarketEditorTest::removingNeedsASelection()
{
    ui::ScopedScriptedDialogs dialogs;
    MarketEditor w;
    // The window is shown so the item rectangles used by clickWord are real.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (const char *word : {"alpha", "beta", "gamma"})
        addWord(w, QString::fromLatin1(word));

    QTest::mouseClick(w.removeWordButton(), Qt::LeftButton);
    QCOMPARE(dialogs.messages(), QStringList{NoSelection});
    QCOMPARE(w.wordList()->count(), 3);
    QCOMPARE(w.wordsFrame()->title(), caption(3));

    dialogs.clear();
    // List order is alpha, beta, gamma, so index 1 selects "beta".
    clickWord(w.wordList(), 1);
    w.newWordField()->setText(QStringLiteral("alpha")); // the entry field's text is not what "-" removes
    QTest::mouseClick(w.removeWordButton(), Qt::LeftButton);
    QCOMPARE(dialogs.messages(), QStringList());
    QCOMPARE(listed(w), (QStringList{QStringLiteral("alpha"), QStringLiteral("gamma")}));
    QCOMPARE(w.wordsFrame()->title(), caption(2));
    // Removing a word leaves the entry field as it was.
    QCOMPARE(w.newWordField()->text(), QStringLiteral("alpha"));
    QVERIFY(w.isModified());

    // The removed word took the selection with it.
    QTest::mouseClick(w.removeWordButton(), Qt::LeftButton);
    QCOMPARE(dialogs.messages(), QStringList{NoSelection});
    QCOMPARE(w.wordList()->count(), 2);
}

void MarketEditorTest::clickingAWordCopiesIt()
{
    ui::ScopedScriptedDialogs dialogs;
    MarketEditor w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (const char *word : {"panem", "aujourd'hui", "vinum"})
        addWord(w, QString::fromLatin1(word));

    // Sorted order is aujourd'hui, panem, vinum, so index 2 is "vinum".
    clickWord(w.wordList(), 2);
    QCOMPARE(w.newWordField()->text(), QStringLiteral("vinum"));
    // Clicking the same word again after "+" emptied the field copies it again.
    QTest::mouseClick(w.addWordButton(), Qt::LeftButton);
    QCOMPARE(listed(w).count(QStringLiteral("vinum")), 2);
    clickWord(w.wordList(), 0);
    QCOMPARE(w.newWordField()->text(), QStringLiteral("aujourd'hui"));
    // A second click on the already-selected item still copies its text, even though the selection
    // does not change.
    clickWord(w.wordList(), 0);
    QCOMPARE(w.newWordField()->text(), QStringLiteral("aujourd'hui"));
    // Moving through the list with the keyboard copies too.
    w.wordList()->setFocus();
    // Down moves the current item from row 0 to row 1 ("panem"). A change of current item copies
    // it, with no click.
    QTest::keyClick(w.wordList(), Qt::Key_Down);
    QCOMPARE(w.newWordField()->text(), QStringLiteral("panem"));
    QCOMPARE(dialogs.shown.size(), 0);
}

void MarketEditorTest::openingReplacesListAndGrid()
{
    ui::ScopedScriptedDialogs dialogs;
    const QString shortFile = path(QStringLiteral("court.QVA"));
    {
        QFile f(shortFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Three Windows-1252 lines ended by CR LF: they fill only the first three fields of row 1.
        f.write("D\xe9" "but 1\r\nterme 1\r\nfin 1\r\n");
    }
    MarketExercise forty;
    // Written from 40 down to 1, so the sorted list seen after opening shows that reading puts the
    // words in order.
    for (int i = 40; i >= 1; --i)
        forty.words.append(QStringLiteral("mot%1").arg(i, 2, 10, QLatin1Char('0')));
    const QString fortyFile = path(QStringLiteral("quarante.QVA"));
    QString error;
    QVERIFY2(writeRecordFile(fortyFile, forty, &error), qPrintable(error));

    MarketEditor w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The grid is filled and a word added first, so the open below has to replace both rather than
    // find them empty.
    w.showExercise(numberedExercise());
    // The added word leaves unsaved changes, which makes open ask a question before discarding
    // them.
    addWord(w, QStringLiteral("ancien"));

    // A short file leaves every field it does not reach empty, and no words.
    dialogs.setNextAnswer(Answer::No); // the unsaved word is dropped
    dialogs.setNextFileName(shortFile);
    w.open();
    QCOMPARE(w.exerciseFileName(), shortFile);
    QCOMPARE(w.grid()->text(1, 1), QStringLiteral("Début 1"));
    QCOMPARE(w.grid()->text(1, 3), QStringLiteral("fin 1"));
    QVERIFY(w.grid()->text(1, 4).isEmpty());
    // Row 2 held "2.1" before the open; a short file clears fields it does not reach instead of
    // leaving old ones.
    QVERIFY(w.grid()->text(2, 1).isEmpty());
    // The header row and the number column are not part of the file and survive the open.
    QCOMPARE(w.grid()->text(0, 4), QStringLiteral("Réponse exacte"));
    QCOMPARE(w.grid()->text(10, 0), QStringLiteral("10"));
    QCOMPARE(w.wordList()->count(), 0);
    QCOMPARE(w.wordsFrame()->title(), caption(0));

    // 40 words from a file are all kept, sorted; "+" refuses more, "-" takes one away.
    dialogs.setNextFileName(fortyFile);
    w.open();
    QCOMPARE(w.wordList()->count(), 40);
    QCOMPARE(w.wordsFrame()->title(), caption(40));
    // mot01 to mot40 in order, all 40 kept even though "+" stops at 35.
    QCOMPARE(w.wordList()->item(0)->text(), QStringLiteral("mot01"));
    QCOMPARE(w.wordList()->item(39)->text(), QStringLiteral("mot40"));
    // With 40 words the list is over the limit, so "+" refuses and shows the same limit message.
    addWord(w, QStringLiteral("encore"));
    QCOMPARE(dialogs.messages().constLast(), Full);
    QCOMPARE(w.wordList()->count(), 40);
    QVERIFY(w.newWordField()->text().isEmpty());
    // Removing the first word brings the count to 39; the caption follows the actual count.
    clickWord(w.wordList(), 0);
    QTest::mouseClick(w.removeWordButton(), Qt::LeftButton);
    QCOMPARE(w.wordList()->count(), 39);
    QCOMPARE(w.wordsFrame()->title(), caption(39));
    QCOMPARE(w.wordList()->item(0)->text(), QStringLiteral("mot02"));
    // No dialog appeared beyond the scripted question and file names.
    QCOMPARE(dialogs.unexpected, 0);
}

void MarketEditorTest::storingRowThreeOnly()
{
    ui::ScopedScriptedDialogs dialogs;
    MarketEditor w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.showExercise(numberedExercise());

    // A click on row 5 fills the panel; a click on row 3 (its number cell) refills it.
    clickCell(w.grid(), 5, 2);
    QVERIFY(w.panel()->isVisible());
    QCOMPARE(w.rowNumber()->text(), QStringLiteral("5"));
    clickCell(w.grid(), 3, 0);
    // currentRow uses grid row numbers, where 0 is the header row, so the third sentence is 3.
    QCOMPARE(w.rowEditor()->currentRow(), 3);
    QCOMPARE(w.rowNumber()->text(), QStringLiteral("3"));
    QCOMPARE(w.sentenceStartField()->toPlainText(), QStringLiteral("3.1"));
    QCOMPARE(w.frenchTermField()->text(), QStringLiteral("3.2"));
    QCOMPARE(w.sentenceEndField()->toPlainText(), QStringLiteral("3.3"));
    QCOMPARE(w.exactAnswerField()->text(), QStringLiteral("3.4"));

    // Line breaks typed into the sentence fields become one space each.
    w.sentenceStartField()->setPlainText(QStringLiteral("Ὁ ἔμπορος\nπωλεῖ"));
    w.frenchTermField()->setText(QStringLiteral("le vin"));
    w.sentenceEndField()->clear();
    // Pasted: a line break and a soft line break (Enter in the field applies the row).
    w.sentenceEndField()->insertPlainText(QStringLiteral("ἐν\n\u2028τῇ ἀγορᾷ."));
    w.exactAnswerField()->setText(QStringLiteral("οἶνον"));
    QTest::mouseClick(w.storeButton(), Qt::LeftButton);

    QVERIFY(w.panel()->isHidden());
    const QStringList row3{QStringLiteral("3"), QStringLiteral("Ὁ ἔμπορος πωλεῖ"), QStringLiteral("le vin"),
                           QStringLiteral("ἐν  τῇ ἀγορᾷ."), QStringLiteral("οἶνον")};
    // Every cell other than row 3 must be left as numberedExercise set it.
    for (int r = 0; r <= 10; ++r) {
        for (int c = 0; c < 5; ++c) {
            QString expected;
            if (r == 3)
                expected = row3.at(c);
            else if (r == 0 || c == 0)
                expected = w.grid()->text(r, c); // fixed texts, checked below
            else
                expected = QStringLiteral("%1.%2").arg(r).arg(c);
            QCOMPARE(w.grid()->text(r, c), expected);
        }
    }
    QCOMPARE(w.grid()->text(0, 2), QStringLiteral("Terme français"));
    QCOMPARE(w.grid()->text(7, 0), QStringLiteral("7"));
    QVERIFY(w.isModified());
    // The file keeps its 40 field lines.
    QCOMPARE(serializeMarketFile(w.exercise()).count("\r\n"), 40);

    // Storing without a row shown changes nothing.
    w.sentenceStartField()->setPlainText(QStringLiteral("perdu"));
    w.rowEditor()->storeRow();
    QCOMPARE(w.grid()->text(3, 1), row3.at(1));
}

void MarketEditorTest::headerRowShowsNoPanel()
{
    MarketEditor w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.showExercise(numberedExercise());
    for (int c = 0; c < 5; ++c) {
        // Clicking any header cell never opens the panel.
        clickCell(w.grid(), 0, c);
        QVERIFY(w.panel()->isHidden());
    }
    // 0 means no sentence row is selected.
    QCOMPARE(w.rowEditor()->currentRow(), 0);
    w.rowEditor()->storeRow();
    // Storing with no row selected leaves the whole record equal to what was shown.
    QCOMPARE(w.exercise(), numberedExercise());
}

// A sentence typed with no-break spaces (French punctuation) keeps them: storing
// a row untouched changes nothing.
void MarketEditorTest::storingKeepsNoBreakSpaces()
{
    MarketEditor w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    MarketExercise e = numberedExercise();
    // rows[1] is grid row 2. Each no-break space sits where a plain space or a line break could
    // replace it.
    e.rows[1] = {QStringLiteral("Que vend-il\u00A0?"), QStringLiteral("le\u00A0vin"), QStringLiteral("\u00A0!"), QStringLiteral("οἶνον")};
    w.showExercise(e);
    clickCell(w.grid(), 2, 1);
    QVERIFY(w.panel()->isVisible());
    // Storing the untouched fields must give back the very same strings.
    QTest::mouseClick(w.storeButton(), Qt::LeftButton);
    QVERIFY(w.panel()->isHidden());
    QCOMPARE(w.exercise(), e);
    // A store that changes nothing does not mark the window modified.
    QVERIFY(!w.isModified());
}

void MarketEditorTest::savedFileAndPageComeFromTheControls()
{
    ui::ScopedScriptedDialogs dialogs;
    MarketEditor w;
    MarketExercise e = numberedExercise();
    // A trailing space and a Greek answer: spaces are kept as typed, and Greek makes the file
    // UTF-8 behind a byte-order mark.
    e.rows[0] = {QStringLiteral("Il est parti "), QStringLiteral("aujourd'hui"), QStringLiteral("."), QStringLiteral("σήμερον")};
    w.showExercise(e);
    // Added out of order; the file lists them sorted.
    for (const char *word : {"vinum", "Aqua", "panem"})
        addWord(w, QString::fromLatin1(word));

    const QString file = path(QStringLiteral("marche.QVA"));
    dialogs.setNextFileName(file);
    QVERIFY(w.saveAs());
    const QByteArray bytes = contents(file);
    // Row 1's four fields, then row 2's first field "2.1", each ended by CR LF.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBFIl est parti \r\naujourd'hui\r\n.\r\n" + QStringLiteral("σήμερον").toUtf8() + "\r\n2.1\r\n"));
    QVERIFY(bytes.endsWith("10.4\r\nAqua\r\npanem\r\nvinum\r\n"));
    // 40 field lines plus 3 words gives 43 line ends.
    QCOMPARE(bytes.count("\r\n"), 43);

    const QString page = path(QStringLiteral("marche.HTML"));
    dialogs.setNextFileName(page);
    w.convertToClassicHtml();
    // The page written matches the one built from the exercise record with the deployment
    // settings.
    QCOMPARE(contents(page), marketPageFile(buildMarketPage(w.exercise(), deploymentSettings())));
    QCOMPARE(dialogs.messages().constLast(), pageWrittenMessage(page));
    QCOMPARE(dialogs.unexpected, 0);
}

// Greek words are saved as typed (UTF-8 after the byte-order mark), without a
// question; without them the file is Windows-1252 as ever.
void MarketEditorTest::greekWordsAreSavedWhole()
{
    ui::ScopedScriptedDialogs dialogs;
    MarketEditor w;
    addWord(w, QStringLiteral("ἀγορά"));
    const QString file = path(QStringLiteral("grec.QVA"));
    dialogs.setNextFileName(file);
    QVERIFY(w.saveAs());
    QVERIFY(dialogs.messages().isEmpty());
    QVERIFY(test::saidSaved(&w, file));
    // Byte-order mark, 40 empty field lines (80 bytes), then the Greek word in UTF-8.
    QCOMPARE(contents(file), "\xEF\xBB\xBF" + QByteArray("\r\n").repeated(40) + QStringLiteral("ἀγορά\r\n").toUtf8());
    MarketEditor reopened;
    // A fresh window reads the word back intact from the UTF-8 file.
    QVERIFY(reopened.openExerciseFile(file));
    QCOMPARE(reopened.exercise().words, QStringList{QStringLiteral("ἀγορά")});

    dialogs.clear();
    // Emptying the list widget directly changes what is saved: the second file has no words.
    w.wordList()->clear();
    dialogs.setNextFileName(file);
    // The file now exists, so Save As asks before replacing it.
    dialogs.setNextAnswer(Answer::Yes); // overwrite
    QVERIFY(w.saveAs());
    // With no Greek left, the file is 80 bytes of empty lines and no byte-order mark.
    QCOMPARE(contents(file), QByteArray("\r\n").repeated(40));
    QCOMPARE(dialogs.unexpected, 0);
}

QTEST_MAIN(MarketEditorTest)
#include "tst_market_editor.moc"
