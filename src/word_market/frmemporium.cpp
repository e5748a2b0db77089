/*
 * Implements the word-market editor window: a word list with an entry field and "+" / "-" buttons
 * on the left, and a grid of ten sentence rows with an edit panel on the right. A grid row click
 * copies that row into the panel and remembers it in m_currentRow, and Command3_Click writes the
 * panel back into that row. Words enter the list one at a time through insertWord, which keeps
 * them in the order insertMarketWord defines. Whole exercises go in through showExercise or
 * showFileBytes, both ending in showSortedExercise, and come out through exercise(). The
 * constructor builds every control, links the keyboard order and the signals, then calls Form_Load
 * to start from an unmodified state.
 */
#include "word_market/frmemporium.h"

#include "shell/app_context.h"
#include "text/lines.h"
#include "ui/dialog_service.h"
#include "ui/fonts.h"
#include "ui/form_parts.h"
#include "ui/question_grid.h"
#include "ui/twips.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace qv {

using ui::twipsRect;

namespace {

using ui::frame;
using ui::namedFont;
using ui::panelLabel;
using ui::times;

// Collects this editor's window caption, open-dialog filter, and the object names and captions
// handed to the EditorWindow base for its file actions and separators.
EditorFrameTexts marketFrameTexts()
{
    EditorFrameTexts t;
    t.caption = QStringLiteral("Quorvane - Emporium, le marché des mots");
    t.filter = QStringLiteral("Fichiers exercices (*.QVA)|*.QVA");
    t.openName = QStringLiteral("Ouvrir");
    t.openCaption = QStringLiteral("Editer un exercice");
    t.saveName = QStringLiteral("enregistrement");
    t.saveCaption = QStringLiteral("Enregistrer");
    t.saveAsName = QStringLiteral("enregistrer");
    t.saveAsCaption = QStringLiteral("Enregistrer sous...");
    t.convertName = QStringLiteral("creationhtml");
    t.convertCaption = QStringLiteral("Conversion HTML");
    t.closeName = QStringLiteral("Fermer");
    t.closeCaption = QStringLiteral("Fermer");
    t.separatorTop = QStringLiteral("fb02");
    t.separatorBottom = QStringLiteral("fb01");
    return t;
}

// A field in the default font (the frames' caption font would pass down otherwise).
template <typename Field>
Field *field(QWidget *parent, const QString &name, const QRect &rect)
{
    auto *f = new Field(parent);
    f->setObjectName(name);
    f->setGeometry(rect);
    f->setFont(QApplication::font());
    return f;
}

// The two sentence fields: plain text only; Tab moves on to the next field.
QPlainTextEdit *sentenceField(QWidget *parent, const QString &name, const QRect &rect)
{
    auto *f = field<QPlainTextEdit>(parent, name, rect);
    f->setTabChangesFocus(true);
    f->setLineWrapMode(QPlainTextEdit::NoWrap);
    return f;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &caption, const QRect &rect, const QFont &font)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(rect);
    b->setFont(font);
    return b;
}

} // namespace

// Builds every control at fixed twip positions, wires the slots, then calls Form_Load; the
// controls must exist before Form_Load runs, because it reads List1 and writes into grille01.
frmemporium::frmemporium(QWidget *parent)
    : EditorWindow(marketFrameTexts(), parent)
{
    setObjectName(QStringLiteral("frmemporium"));
    QWidget *central = makeClientArea(10770, 7875);

    // The word list.
    Liste01 = frame(central, QStringLiteral("Liste01"), QString(), twipsRect(120, 120, 2655, 6735), 12);
    Text1 = field<QLineEdit>(Liste01, QStringLiteral("Text1"), twipsRect(120, 360, 1695, 375));
    Text1->setFont(times(11.25, true));
    const QFont signFont = namedFont(QStringLiteral("Arial"), QFont::SansSerif, 14.25, true);
    Command1 = button(Liste01, QStringLiteral("Command1"), QStringLiteral("+"), twipsRect(1920, 360, 300, 390), signFont);
    Command2 = button(Liste01, QStringLiteral("Command2"), QStringLiteral("-"), twipsRect(2280, 360, 300, 390), signFont);
    List1 = field<QListWidget>(Liste01, QStringLiteral("List1"), twipsRect(120, 840, 2415, 5715));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setSortingEnabled(false); // the order is kept by insertWord
    // One line each: the list lays out a file of millions of words at once.
    List1->setUniformItemSizes(true);
    ui::limitShownText(List1);

    // The ten sentences and the edit panel.
    QGroupBox *frame1 = frame(central, QStringLiteral("Frame1"), QStringLiteral("Questions - réponses"),
                              twipsRect(2880, 120, 7815, 7695), 12);
    // One header row plus ten sentence rows, and a number column plus the four field columns that
    // initgrille labels.
    grille01 = new ui::QuestionGrid(11, 5);
    grille01->setParent(frame1);
    grille01->setObjectName(QStringLiteral("grille01"));
    grille01->setGeometry(twipsRect(120, 360, 7575, 3855));
    grille01->setFont(namedFont(QStringLiteral("MS Sans Serif"), QFont::SansSerif, 8.25, false));
    // The fixed cells took their font when the grid was made: give them the grid's.
    for (int r = 0; r < grille01->rowCount(); ++r) {
        for (int c = 0; c < grille01->columnCount(); ++c) {
            // Only the header row and the number column are touched: the header row is set bold,
            // and the number column keeps the grid's regular font.
            if (r != 0 && c != 0)
                continue;
            QFont f = grille01->font();
            f.setBold(r == 0);
            grille01->item(r, c)->setFont(f);
        }
    }

    // The edit panel for one row; it stays hidden until a sentence row is clicked (Form_Load hides
    // it).
    Frame2 = new QGroupBox(frame1);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(twipsRect(120, 4200, 7575, 3375));
    Frame2->setFlat(true);
    Text6 = field<QLineEdit>(Frame2, QStringLiteral("Text6"), twipsRect(1440, 120, 495, 390));
    // The row number shown here is copied from the grid's column 0 and cannot be edited or
    // focused.
    Text6->setReadOnly(true);
    Text6->setAlignment(Qt::AlignCenter);
    Text6->setFont(times(14.25, true));
    Text6->setStyleSheet(QStringLiteral("color:rgb(0,0,192);"));
    Text6->setFocusPolicy(Qt::NoFocus);
    panelLabel(Frame2, QStringLiteral("Label1"), QStringLiteral("Début de phrase:"), twipsRect(0, 600, 1215, 495), 9.75);
    text2 = sentenceField(Frame2, QStringLiteral("text2"), twipsRect(1320, 600, 5895, 495));
    panelLabel(Frame2, QStringLiteral("Label2"), QStringLiteral("Terme français:"), twipsRect(0, 1200, 1215, 495), 9.75);
    Text3 = field<QLineEdit>(Frame2, QStringLiteral("Text3"), twipsRect(1320, 1200, 3615, 375));
    panelLabel(Frame2, QStringLiteral("Label3"), QStringLiteral("Fin de phrase:"), twipsRect(0, 1800, 1215, 495), 9.75);
    text4 = sentenceField(Frame2, QStringLiteral("text4"), twipsRect(1320, 1800, 5895, 495));
    panelLabel(Frame2, QStringLiteral("Label4"), QStringLiteral("Réponse exacte:"), twipsRect(0, 2400, 1215, 495), 9.75);
    Text5 = field<QLineEdit>(Frame2, QStringLiteral("Text5"), twipsRect(1320, 2400, 3615, 375));
    Command3 = button(Frame2, QStringLiteral("Command3"), QStringLiteral("Ajouter/Modifier"),
                      twipsRect(1440, 2880, 2415, 495), times(9.75, true));

    // Command4 and Command5 are members of the EditorWindow base, not created here; they are moved
    // into this client area below the word list.
    Command4->setParent(central);
    Command4->setGeometry(twipsRect(360, 7080, 615, 615));
    Command5->setParent(central);
    Command5->setGeometry(twipsRect(1080, 7080, 615, 615));

    // Each widget is linked to the one before it, so Tab walks this list from the entry field to
    // Command5.
    const QList<QWidget *> keyboardOrder{Text1, Command1, List1, Command2, grille01, Command3,
                                         text2, Text5, Text3, text4, Command4, Command5};
    for (qsizetype i = 1; i < keyboardOrder.size(); ++i)
        setTabOrder(keyboardOrder.at(i - 1), keyboardOrder.at(i));

    connect(Command1, &QPushButton::clicked, this, &frmemporium::Command1_Click);
    // Enter in the entry field adds the word just as "+" does.
    connect(Text1, &QLineEdit::returnPressed, this, &frmemporium::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmemporium::Command2_Click);
    connect(List1, &QListWidget::itemClicked, this, &frmemporium::List1_Click);
    // Both signals are needed: clicking an item that is already selected changes no selection, so
    // only itemClicked reports it.
    connect(List1, &QListWidget::itemSelectionChanged, this, &frmemporium::List1_Click);
    connect(grille01, &ui::QuestionGrid::rowClicked, this, &frmemporium::grille01_Click);
    connect(Command3, &QPushButton::clicked, this, &frmemporium::Command3_Click);
    // Enter in either single-line answer field applies the panel like the "Ajouter/Modifier"
    // button.
    connect(Text3, &QLineEdit::returnPressed, this, &frmemporium::Command3_Click);
    connect(Text5, &QLineEdit::returnPressed, this, &frmemporium::Command3_Click);

    Form_Load();
}

// Sets the initial state: the title shows the word count, the grid gets its labels, no panel is
// shown, and saving is disabled until something changes.
void frmemporium::Form_Load()
{
    updateWordCount();
    initgrille();
    Frame2->hide();
    saveAction()->setEnabled(false);
    setModified(false);
}

// Writes the fixed cells: the header labels, the numbers 1 to 10 in column 0, and the column
// widths (700 twips for the numbers, 1500 for each field). showSortedExercise calls it again after
// clearAll so the fixed cells come back.
void frmemporium::initgrille()
{
    grille01->setColumnWidthTwips(0, 700);
    for (int row = 10; row >= 1; --row)
        grille01->setText(row, 0, QString::number(row));
    grille01->setText(0, 0, QStringLiteral("Numéro"));
    grille01->setText(0, 1, QStringLiteral("Début de phrase"));
    grille01->setText(0, 2, QStringLiteral("Terme français"));
    grille01->setText(0, 3, QStringLiteral("Fin de phrase"));
    grille01->setText(0, 4, QStringLiteral("Réponse exacte"));
    for (int column = 1; column <= 4; ++column)
        grille01->setColumnWidthTwips(column, 1500);
    grille01->setCurrentColumn(1);
}

// Opens the panel on the clicked row. Row 0 (the header) and any row outside 1 to 10 are ignored,
// so a header click changes nothing.
void frmemporium::grille01_Click()
{
    const int row = grille01->rowSel();
    if (row < 1 || row > 10)
        return;
    Frame2->show();
    // Command3_Click stores into this remembered row, not into whatever row the grid selects
    // later.
    m_currentRow = row;
    Text6->setText(grille01->text(row, 0));
    setControlText(text2, grille01->text(row, 1));
    setControlText(Text3, grille01->text(row, 2));
    setControlText(text4, grille01->text(row, 3));
    setControlText(Text5, grille01->text(row, 4));
    grille01->setCurrentCell(row, 1);
    text2->setFocus();
}

// Copies the panel's four fields into the remembered row and hides the panel. It does nothing
// while the panel is hidden or no row 1 to 10 is remembered.
void frmemporium::Command3_Click()
{
    if (Frame2->isHidden() || m_currentRow < 1 || m_currentRow > 10)
        return;
    const QString fields[4] = {oneLineValue(text2, text2->toPlainText()), oneLineValue(Text3, Text3->text()),
                               oneLineValue(text4, text4->toPlainText()), oneLineValue(Text5, Text5->text())};
    // The exercise is marked modified only if a cell really changes. Example: if only Text5
    // differs, changed turns true at column 4, and applying an untouched row leaves the modified
    // flag as it was.
    bool changed = false;
    for (int column = 1; column <= 4; ++column) {
        // After the first difference, || skips the remaining comparisons, but setText below still
        // runs for all four columns.
        changed = changed || grille01->text(m_currentRow, column) != fields[column - 1];
        grille01->setText(m_currentRow, column, fields[column - 1]);
    }
    grille01->setCurrentCell(m_currentRow, 1);
    Frame2->hide();
    if (changed)
        markModified();
}

// Adds the entry field's word to the list unless it is empty or the list already holds
// MarketWordLimit words. In every case the entry field is cleared afterwards.
void frmemporium::Command1_Click()
{
    const QString word = oneLineValue(Text1, Text1->text());
    if (!word.isEmpty()) {
        if (List1->count() < MarketWordLimit) {
            insertWord(word);
            updateWordCount();
            markModified();
        } else {
            ui::dialogs().information(this, QStringLiteral("Nombre de mots atteint"));
        }
    }
    setControlText(Text1, QString());
}

// Removes the selected word. With SingleSelection at most one item is selected, so only the first
// one matters.
void frmemporium::Command2_Click()
{
    const QList<QListWidgetItem *> selected = List1->selectedItems();
    if (selected.isEmpty()) {
        ui::dialogs().information(this, QStringLiteral("Veuillez sélectionner un mot"));
        return;
    }
    {
        // Removing a word selects none and leaves the entry field alone.
        const QSignalBlocker blocker(List1);
        // takeItem hands the item over to the caller, so it is deleted here.
        delete List1->takeItem(List1->row(selected.constFirst()));
        List1->clearSelection();
        List1->setCurrentRow(-1);
    }
    updateWordCount();
    markModified();
}

// Copies the selected word into the entry field. Nothing happens when the selection is empty, for
// example while Command2_Click clears it under its signal blocker.
void frmemporium::List1_Click()
{
    const QList<QListWidgetItem *> selected = List1->selectedItems();
    if (!selected.isEmpty())
        setControlText(Text1, selected.constFirst()->text());
}

// The list's words, top to bottom, which is their sorted order.
QStringList frmemporium::words() const
{
    QStringList list;
    list.reserve(List1->count());
    for (int i = 0; i < List1->count(); ++i)
        list.append(List1->item(i)->text());
    return list;
}

// Finds the sorted place by letting insertMarketWord insert into a copy, then taking the first
// index where the copy differs from the list. Example: list [b, d] and word c give [b, c, d];
// index 0 matches and index 1 differs, so c goes in at 1. A word equal to the last one, [b] plus b
// giving [b, b], runs off the end and goes in at 1. Only one item is inserted; the list is not
// rebuilt.
void frmemporium::insertWord(const QString &word)
{
    const QStringList before = words();
    QStringList after = before;
    insertMarketWord(&after, word);
    qsizetype at = 0;
    while (at < before.size() && before.at(at) == after.at(at))
        ++at;
    List1->insertItem(int(at), word);
}

// The frame title shows the current count against MarketWordLimit and is refreshed after every
// add, remove or load.
void frmemporium::updateWordCount()
{
    Liste01->setTitle(QStringLiteral("Listes des mots (%1/%2)").arg(List1->count()).arg(MarketWordLimit));
}

// Grid rows 1 to 10 become rows[0] to rows[9], and columns 1 to 4 become the four fields in order.
MarketExercise frmemporium::exercise() const
{
    MarketExercise e;
    for (int r = 0; r < 10; ++r) {
        MarketRow &row = e.rows[r];
        row.sentenceStart = grille01->text(r + 1, 1);
        row.frenchTerm = grille01->text(r + 1, 2);
        row.sentenceEnd = grille01->text(r + 1, 3);
        row.exactAnswer = grille01->text(r + 1, 4);
    }
    e.words = words();
    return e;
}

// Sorts a copy, so the caller's exercise keeps its word order.
void frmemporium::showExercise(const MarketExercise &e)
{
    MarketExercise sorted = e;
    sortMarketWords(&sorted.words);
    showSortedExercise(sorted);
}

// Expects e.words in list order already; the words are added as given, without sorting.
void frmemporium::showSortedExercise(const MarketExercise &e)
{
    // clearAll empties the fixed cells too; initgrille below writes them back.
    grille01->clearAll();
    {
        // Blocked so that clearing the list does not run List1_Click on the way.
        const QSignalBlocker blocker(List1);
        List1->clear();
    }
    initgrille();
    for (int r = 0; r < 10; ++r) {
        const MarketRow &row = e.rows[r];
        grille01->setText(r + 1, 1, row.sentenceStart);
        grille01->setText(r + 1, 2, row.frenchTerm);
        grille01->setText(r + 1, 3, row.sentenceEnd);
        grille01->setText(r + 1, 4, row.exactAnswer);
    }
    // All at once: a file may hold millions of words.
    List1->addItems(e.words);
    updateWordCount();
}

void frmemporium::showFileBytes(const QByteArray &bytes)
{
    // The reader puts the words at their sorted place.
    showSortedExercise(parseMarketFile(bytes));
}

// Puts the grid's current column back on the first field column after a file is opened.
void frmemporium::afterOpen()
{
    grille01->setCurrentColumn(1);
}

} // namespace qv
