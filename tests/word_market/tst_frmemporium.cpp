// The word-market editor window: its word list, its grid and edit panel, and
// what it hands to the shared frame (file bytes, page, lossy characters).
#include "word_market/frmemporium.h"

#include "shell/app_context.h"
#include "text/encoding.h"
#include "ui/dialog_service.h"
#include "ui/question_grid.h"
#include "word_market/market_page.h"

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
using Answer = ui::DialogService::Answer;

namespace {

// Expected texts of the two information messages: the refusal of "+" once the list holds its
// maximum, and "-" pressed while no word is selected.
const QString Full = QStringLiteral("Nombre de mots atteint");
const QString NoSelection = QStringLiteral("Veuillez sélectionner un mot");

// Gives "<absent>" instead of an empty array when the file cannot be opened, so a missing file
// never compares equal to an expected empty byte array.
QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

// The denominator is fixed at 35 whatever the count: caption(8) gives "Listes des mots (8/35)",
// and a list loaded with 40 words gives "(40/35)".
QString caption(int n)
{
    return QStringLiteral("Listes des mots (%1/35)").arg(n);
}

// Reads the items top to bottom, so comparisons with it check the displayed order and not just the
// set of words.
QStringList listed(const frmemporium &w)
{
    QStringList words;
    for (int i = 0; i < w.List1->count(); ++i)
        words.append(w.List1->item(i)->text());
    return words;
}

// Types a word into the entry field and presses "+".
void addWord(frmemporium &w, const QString &word)
{
    w.Text1->setText(word);
    // A QTest click reaches the button without the window being shown, which is why several tests
    // below add words to a hidden window.
    QTest::mouseClick(w.Command1, Qt::LeftButton);
}

void clickCell(ui::QuestionGrid *grid, int row, int column)
{
    // visualRect gives the cell in viewport coordinates, so the click goes to the viewport at the
    // cell's centre; the geometry only means something once the window is shown and exposed.
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

void clickWord(QListWidget *list, int index)
{
    // Same idea as clickCell: the item rectangle is in viewport coordinates, and the caller must
    // have shown the window first.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(index)).center());
}

// Every cell of rows 1 to 10 holds "r.c".
MarketExercise numberedExercise()
{
    MarketExercise e;
    // Exercise row r lands in grid row r + 1, columns 1 to 4: for r = 2 the cells read "3.1" to
    // "3.4", which storingRowThreeOnly reads back from grid row 3.
    for (int r = 0; r < 10; ++r) {
        const QString n = QString::number(r + 1);
        e.rows[r] = {n + QStringLiteral(".1"), n + QStringLiteral(".2"), n + QStringLiteral(".3"), n + QStringLiteral(".4")};
    }
    return e;
}

} // namespace

// Each slot builds its own frmemporium, and scripted dialogs are installed per test; only the
// temporary folder below is shared by all of them.
class TestFrmemporium : public QObject
{
    Q_OBJECT

private slots:
    // init runs before every test function; the folder itself lives for the whole run, so each
    // test writes files with names of its own.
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
    void savedFileAndPageComeFromTheControls();
    void lossyCharactersAreAskedAbout();

private:
    // Absolute path of a file inside the shared temporary folder.
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TestFrmemporium::newWindow()
{
    frmemporium w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Quorvane - Emporium, le marché des mots"));
    QCOMPARE(w.Liste01->title(), caption(0));
    QVERIFY(w.Frame2->isHidden());
    QCOMPARE(w.List1->count(), 0);
    const QStringList headers{QStringLiteral("Numéro"), QStringLiteral("Début de phrase"), QStringLiteral("Terme français"),
                              QStringLiteral("Fin de phrase"), QStringLiteral("Réponse exacte")};
    // Row 0 holds the column titles and column 0 the row numbers 1 to 10, so 11 rows by 5 columns,
    // with every answer cell empty on a new window.
    QCOMPARE(w.grille01->columnCount(), 5);
    QCOMPARE(w.grille01->rowCount(), 11);
    for (int c = 0; c < 5; ++c)
        QCOMPARE(w.grille01->text(0, c), headers.at(c));
    for (int r = 1; r <= 10; ++r) {
        QCOMPARE(w.grille01->text(r, 0), QString::number(r));
        for (int c = 1; c < 5; ++c)
            QVERIFY(w.grille01->text(r, c).isEmpty());
    }

    // The menus with this editor's item names and captions, in their order.
    const QStringList items{QStringLiteral("Ouvrir"), QStringLiteral("fb02"), QStringLiteral("enregistrement"),
                            QStringLiteral("enregistrer"), QStringLiteral("creationhtml"), QStringLiteral("fb01"),
                            QStringLiteral("Fermer")};
    QStringList names, captions;
    // The file menu also holds actions of the shared frame; filtering on the editor's object names
    // keeps only these seven and checks their relative order.
    for (QAction *a : w.fileMenu()->actions()) {
        if (!items.contains(a->objectName()))
            continue;
        names.append(a->objectName());
        // The two "fb" entries are separators, recorded with an empty caption.
        captions.append(a->isSeparator() ? QString() : a->text());
    }
    QCOMPARE(names, items);
    QCOMPARE(captions, (QStringList{QStringLiteral("Editer un exercice"), QString(), QStringLiteral("Enregistrer"),
                                    QStringLiteral("Enregistrer sous..."), QStringLiteral("Conversion HTML"), QString(),
                                    QStringLiteral("Fermer")}));
    QCOMPARE(w.fileMenu()->title(), QStringLiteral("&Fichier"));
    // A new window has nothing to save, so the save action starts disabled.
    QVERIFY(!w.saveAction()->isEnabled());
}

void TestFrmemporium::keyboardOrder()
{
    frmemporium w;
    const QStringList expected{QStringLiteral("Text1"), QStringLiteral("Command1"), QStringLiteral("List1"),
                               QStringLiteral("Command2"), QStringLiteral("grille01"), QStringLiteral("Command3"),
                               QStringLiteral("text2"), QStringLiteral("Text5"), QStringLiteral("Text3"),
                               QStringLiteral("text4"), QStringLiteral("Command4"), QStringLiteral("Command5")};
    QStringList order;
    QWidget *widget = w.Text1;
    // Walks the focus chain from Text1, keeping only named widgets that accept Tab; it stops when
    // the chain comes back to Text1 or enough names are collected, so a longer chain cannot loop
    // forever.
    do {
        if ((widget->focusPolicy() & Qt::TabFocus) && !widget->objectName().isEmpty())
            order.append(widget->objectName());
        widget = widget->nextInFocusChain();
    } while (widget != w.Text1 && order.size() < expected.size());
    QCOMPARE(order, expected);
    // Tab leaves the sentence fields instead of typing a tab into them.
    QVERIFY(w.text2->tabChangesFocus());
    QVERIFY(w.text4->tabChangesFocus());
}

void TestFrmemporium::wordsKeepTheMarketOrder()
{
    ui::ScopedScriptedDialogs dialogs;
    frmemporium w;
    const QStringList typed{QStringLiteral("vinum"), QStringLiteral("Aqua"), QStringLiteral("panem"),
                            QStringLiteral("été"), QStringLiteral("aqua"), QStringLiteral("panem"),
                            QStringLiteral("Zeus"), QStringLiteral("ete")};
    // The list is not kept in typing order: "ete", typed last, sorts before "été", so accents are
    // not ignored, while "Zeus" after "vinum" shows that case is.
    for (const QString &word : typed)
        addWord(w, word);
    // A word equal to words already listed goes after them; a duplicate is a second copy.
    QCOMPARE(listed(w), (QStringList{QStringLiteral("Aqua"), QStringLiteral("aqua"), QStringLiteral("ete"),
                                     QStringLiteral("été"), QStringLiteral("panem"), QStringLiteral("panem"),
                                     QStringLiteral("vinum"), QStringLiteral("Zeus")}));
    QCOMPARE(w.Liste01->title(), caption(8));
    QVERIFY(w.Text1->text().isEmpty());
    QVERIFY(w.isModified());
    // The exercise handed to the frame takes its words from the list in the same order.
    QCOMPARE(w.exercise().words, listed(w));

    // An empty entry field adds nothing and says nothing.
    addWord(w, QString());
    QCOMPARE(w.List1->count(), 8);
    QCOMPARE(dialogs.shown.size(), 0);
}

void TestFrmemporium::thirtyFiveWordsAtMost()
{
    ui::ScopedScriptedDialogs dialogs;
    frmemporium w;
    // Zero-padded names such as "mot07" make the sorted order equal the typing order.
    for (int i = 1; i <= 34; ++i)
        addWord(w, QStringLiteral("mot%1").arg(i, 2, 10, QLatin1Char('0')));
    QCOMPARE(w.Liste01->title(), caption(34));
    // The 35th word is still accepted without a message; only a 36th is refused.
    addWord(w, QStringLiteral("dernier"));
    QCOMPARE(w.List1->count(), 35);
    QCOMPARE(w.Liste01->title(), caption(35));
    QCOMPARE(dialogs.messages(), QStringList());

    // The Return key in the entry field is "+" too.
    w.Text1->setText(QStringLiteral("trop"));
    QTest::keyClick(w.Text1, Qt::Key_Return);
    QCOMPARE(dialogs.messages(), QStringList{Full});
    QCOMPARE(dialogs.shown.constFirst().kind, QStringLiteral("information"));
    QCOMPARE(w.List1->count(), 35);
    QVERIFY(!listed(w).contains(QStringLiteral("trop")));
    QCOMPARE(w.Liste01->title(), caption(35));
    // A refused word is still cleared from the entry field.
    QVERIFY(w.Text1->text().isEmpty());
}

void TestFrmemporium::removingNeedsASelection()
{
    ui::ScopedScriptedDialogs dialogs;
    frmemporium w;
    // The word clicks below use item geometry, so the window must be shown and exposed.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (const char *word : {"alpha", "beta", "gamma"})
        addWord(w, QString::fromLatin1(word));

    QTest::mouseClick(w.Command2, Qt::LeftButton);
    QCOMPARE(dialogs.messages(), QStringList{NoSelection});
    QCOMPARE(w.List1->count(), 3);
    QCOMPARE(w.Liste01->title(), caption(3));

    dialogs.clear();
    // The list sorts to alpha, beta, gamma, so index 1 selects "beta".
    clickWord(w.List1, 1);
    w.Text1->setText(QStringLiteral("alpha")); // the entry field's text is not what "-" removes
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    QCOMPARE(dialogs.messages(), QStringList());
    QCOMPARE(listed(w), (QStringList{QStringLiteral("alpha"), QStringLiteral("gamma")}));
    QCOMPARE(w.Liste01->title(), caption(2));
    // "-" leaves the entry field untouched.
    QCOMPARE(w.Text1->text(), QStringLiteral("alpha"));
    QVERIFY(w.isModified());

    // The removed word took the selection with it.
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    QCOMPARE(dialogs.messages(), QStringList{NoSelection});
    QCOMPARE(w.List1->count(), 2);
}

void TestFrmemporium::clickingAWordCopiesIt()
{
    ui::ScopedScriptedDialogs dialogs;
    frmemporium w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (const char *word : {"panem", "aujourd'hui", "vinum"})
        addWord(w, QString::fromLatin1(word));

    // Sorted, the list reads aujourd'hui, panem, vinum, so index 2 is "vinum".
    clickWord(w.List1, 2);
    QCOMPARE(w.Text1->text(), QStringLiteral("vinum"));
    // Clicking the same word again after "+" emptied the field copies it again.
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(listed(w).count(QStringLiteral("vinum")), 2);
    clickWord(w.List1, 0);
    QCOMPARE(w.Text1->text(), QStringLiteral("aujourd'hui"));
    clickWord(w.List1, 0);
    QCOMPARE(w.Text1->text(), QStringLiteral("aujourd'hui"));
    // Moving through the list with the keyboard copies too.
    w.List1->setFocus();
    // From "aujourd'hui" at index 0, Down moves the current item to index 1, "panem".
    QTest::keyClick(w.List1, Qt::Key_Down);
    QCOMPARE(w.Text1->text(), QStringLiteral("panem"));
    QCOMPARE(dialogs.shown.size(), 0);
}

void TestFrmemporium::openingReplacesListAndGrid()
{
    ui::ScopedScriptedDialogs dialogs;
    const QString shortFile = path(QStringLiteral("court.QVA"));
    {
        QFile f(shortFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Three field lines with CRLF endings: row 1 gets its first three answer cells and nothing
        // else. The byte after "D" must come back as "é" in the grid.
        f.write("D\xe9" "but 1\r\nterme 1\r\nfin 1\r\n");
    }
    MarketExercise forty;
    for (int i = 40; i >= 1; --i)
        forty.words.append(QStringLiteral("mot%1").arg(i, 2, 10, QLatin1Char('0')));
    const QString fortyFile = path(QStringLiteral("quarante.QVA"));
    QString error;
    QVERIFY2(WriteMarketFile(fortyFile, forty, &error), qPrintable(error));

    frmemporium w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.showExercise(numberedExercise());
    // Makes the window modified, so the first open must ask whether to drop it.
    addWord(w, QStringLiteral("ancien"));

    // A short file leaves every field it does not reach empty, and no words.
    dialogs.setNextAnswer(Answer::No); // the unsaved word is dropped
    dialogs.setNextFileName(shortFile);
    w.Ouvrir_Click();
    QCOMPARE(w.exerciseFileName(), shortFile);
    QCOMPARE(w.grille01->text(1, 1), QStringLiteral("Début 1"));
    QCOMPARE(w.grille01->text(1, 3), QStringLiteral("fin 1"));
    QVERIFY(w.grille01->text(1, 4).isEmpty());
    QVERIFY(w.grille01->text(2, 1).isEmpty());
    // Loading replaces only answer cells: the titles and row numbers stay.
    QCOMPARE(w.grille01->text(0, 4), QStringLiteral("Réponse exacte"));
    QCOMPARE(w.grille01->text(10, 0), QStringLiteral("10"));
    QCOMPARE(w.List1->count(), 0);
    QCOMPARE(w.Liste01->title(), caption(0));

    // 40 words from a file are all kept, sorted; "+" refuses more, "-" takes one away.
    dialogs.setNextFileName(fortyFile);
    // The window is unmodified after the previous open, so no question is scripted;
    // dialogs.unexpected at the end checks that none was shown.
    w.Ouvrir_Click();
    QCOMPARE(w.List1->count(), 40);
    QCOMPARE(w.Liste01->title(), caption(40));
    QCOMPARE(w.List1->item(0)->text(), QStringLiteral("mot01"));
    QCOMPARE(w.List1->item(39)->text(), QStringLiteral("mot40"));
    // The limit applies to "+" only: a file with 40 words keeps all of them, but no 41st can be
    // added.
    addWord(w, QStringLiteral("encore"));
    QCOMPARE(dialogs.messages().constLast(), Full);
    QCOMPARE(w.List1->count(), 40);
    QVERIFY(w.Text1->text().isEmpty());
    clickWord(w.List1, 0);
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    QCOMPARE(w.List1->count(), 39);
    QCOMPARE(w.Liste01->title(), caption(39));
    QCOMPARE(w.List1->item(0)->text(), QStringLiteral("mot02"));
    QCOMPARE(dialogs.unexpected, 0);
}

void TestFrmemporium::storingRowThreeOnly()
{
    ui::ScopedScriptedDialogs dialogs;
    frmemporium w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.showExercise(numberedExercise());

    // A click on row 5 fills the panel; a click on row 3 (its number cell) refills it.
    clickCell(w.grille01, 5, 2);
    QVERIFY(w.Frame2->isVisible());
    QCOMPARE(w.Text6->text(), QStringLiteral("5"));
    clickCell(w.grille01, 3, 0);
    QCOMPARE(w.currentRow(), 3);
    QCOMPARE(w.Text6->text(), QStringLiteral("3"));
    // text2, Text3, text4 and Text5 map to grid columns 1 to 4 of the current row.
    QCOMPARE(w.text2->toPlainText(), QStringLiteral("3.1"));
    QCOMPARE(w.Text3->text(), QStringLiteral("3.2"));
    QCOMPARE(w.text4->toPlainText(), QStringLiteral("3.3"));
    QCOMPARE(w.Text5->text(), QStringLiteral("3.4"));

    // Line breaks typed into the sentence fields become one space each.
    w.text2->setPlainText(QStringLiteral("Ὁ ἔμπορος\nπωλεῖ"));
    w.Text3->setText(QStringLiteral("le vin"));
    w.text4->clear();
    w.text4->insertPlainText(QStringLiteral("ἐν"));
    // Return and then Shift+Return are two breaks, so the stored text has two spaces between "ἐν"
    // and "τῇ".
    QTest::keyClick(w.text4, Qt::Key_Return);
    QTest::keyClick(w.text4, Qt::Key_Return, Qt::ShiftModifier); // a soft line break
    w.text4->insertPlainText(QStringLiteral("τῇ ἀγορᾷ."));
    w.Text5->setText(QStringLiteral("οἶνον"));
    // Storing writes the panel back to its row and hides the panel.
    QTest::mouseClick(w.Command3, Qt::LeftButton);

    QVERIFY(w.Frame2->isHidden());
    const QStringList row3{QStringLiteral("3"), QStringLiteral("Ὁ ἔμπορος πωλεῖ"), QStringLiteral("le vin"),
                           QStringLiteral("ἐν  τῇ ἀγορᾷ."), QStringLiteral("οἶνον")};
    for (int r = 0; r <= 10; ++r) {
        for (int c = 0; c < 5; ++c) {
            QString expected;
            if (r == 3)
                expected = row3.at(c);
            else if (r == 0 || c == 0)
                expected = w.grille01->text(r, c); // fixed texts, checked below
            else
                expected = QStringLiteral("%1.%2").arg(r).arg(c);
            QCOMPARE(w.grille01->text(r, c), expected);
        }
    }
    QCOMPARE(w.grille01->text(0, 2), QStringLiteral("Terme français"));
    QCOMPARE(w.grille01->text(7, 0), QStringLiteral("7"));
    QVERIFY(w.isModified());
    // The file keeps its 40 field lines.
    QCOMPARE(serializeMarketFile(w.exercise()).count("\r\n"), 40);

    // Storing without a row shown changes nothing.
    w.text2->setPlainText(QStringLiteral("perdu"));
    // The previous store hid the panel, so "perdu" never reaches row 3.
    w.Command3_Click();
    QCOMPARE(w.grille01->text(3, 1), row3.at(1));
}

void TestFrmemporium::headerRowShowsNoPanel()
{
    frmemporium w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.showExercise(numberedExercise());
    for (int c = 0; c < 5; ++c) {
        // Header cells never open the panel, whichever column is clicked.
        clickCell(w.grille01, 0, c);
        QVERIFY(w.Frame2->isHidden());
    }
    QCOMPARE(w.currentRow(), 0);
    w.Command3_Click();
    // With row 0 current, storing leaves the exercise equal to the one shown, so the header row is
    // never written.
    QCOMPARE(w.exercise(), numberedExercise());
}

void TestFrmemporium::savedFileAndPageComeFromTheControls()
{
    ui::ScopedScriptedDialogs dialogs;
    frmemporium w;
    MarketExercise e = numberedExercise();
    // rows[0] is grid row 1; its last field has characters the file encoding cannot hold.
    e.rows[0] = {QStringLiteral("Il est parti "), QStringLiteral("aujourd'hui"), QStringLiteral("."), QStringLiteral("σήμερον")};
    w.showExercise(e);
    for (const char *word : {"vinum", "Aqua", "panem"})
        addWord(w, QString::fromLatin1(word));

    const QString file = path(QStringLiteral("marche.QVA"));
    dialogs.setNextFileName(file);
    dialogs.setNextAnswer(Answer::Yes); // σήμερον cannot be stored: write it anyway
    // enregistrer is "Save as": it asks for a file name, then asks about lossy characters.
    QVERIFY(w.enregistrer_Click());
    const QByteArray bytes = contents(file);
    // Each of the seven characters of "σήμερον" is written as one "?".
    QVERIFY(bytes.startsWith("Il est parti \r\naujourd'hui\r\n.\r\n???????\r\n2.1\r\n"));
    QVERIFY(bytes.endsWith("10.4\r\nAqua\r\npanem\r\nvinum\r\n"));
    // 40 field lines plus the 3 words; the words follow the rows in sorted order.
    QCOMPARE(bytes.count("\r\n"), 43);

    const QString page = path(QStringLiteral("marche.HTML"));
    dialogs.setNextFileName(page);
    w.creationhtml_Click();
    // The page written must match, byte for byte, the page built from the window's current
    // exercise with the deployment settings.
    QCOMPARE(contents(page), marketPageFile(BuildMarketPage(w.exercise(), deploymentSettings())));
    QCOMPARE(dialogs.messages().constLast(), QStringLiteral("La conversion est terminée."));
    QCOMPARE(dialogs.unexpected, 0);
}

void TestFrmemporium::lossyCharactersAreAskedAbout()
{
    ui::ScopedScriptedDialogs dialogs;
    frmemporium w;
    addWord(w, QStringLiteral("ἀγορά"));
    const QString file = path(QStringLiteral("perte.QVA"));
    dialogs.setNextFileName(file);
    dialogs.setNextAnswer(Answer::No);
    // Answering No cancels the save: false is returned, no file is created, and the window stays
    // modified.
    QVERIFY(!w.enregistrer_Click());
    QCOMPARE(dialogs.messages(), QStringList{text::lossyCharactersQuestion(QStringLiteral("ἀγορά"))});
    QVERIFY(!QFile::exists(file));
    QVERIFY(w.isModified());

    // Without such characters nothing is asked.
    dialogs.clear();
    // Clearing the widget itself empties the words that are saved, as the file below shows.
    w.List1->clear();
    // The file was never created, so no overwrite question comes before the save.
    dialogs.setNextFileName(file);
    QVERIFY(w.enregistrer_Click());
    QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("L'enregistrement est terminé.")});
    // An exercise with empty fields and no words is still 40 empty CRLF lines.
    QCOMPARE(contents(file), QByteArray("\r\n").repeated(40));
}

// QTEST_MAIN provides the application object that the widgets in these tests need, and runs every
// private slot.
QTEST_MAIN(TestFrmemporium)
#include "tst_frmemporium.moc"
