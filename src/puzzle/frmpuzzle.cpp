/*
 * Builds the puzzle editor window: a source text box at the top and, below it, a grid of ten
 * numbered rows. Each row pairs a sentence segment with its answer and is edited in a hidden
 * panel. Clicking a row loads it into the panel; Ajouter/Modifier or Enter writes the processed
 * fields back and marks the exercise modified when a cell changed. Any edit of the source text
 * marks it modified at once. A Grec menu converts Beta Code in the focused box or field, and
 * exercise() and showExercise() move data between the controls and a PuzzleExercise.
 */
#include "puzzle/frmpuzzle.h"

#include "shell/app_context.h"
#include "text/beta_code.h"
#include "text/encoding.h"
#include "text/lines.h"
#include "ui/fonts.h"
#include "ui/form_parts.h"
#include "ui/question_grid.h"
#include "ui/twips.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace qv {

using ui::twipsRect;

namespace {

using ui::frame;
using ui::panelLabel;
using ui::times;

// Window title, file filter and the object names and captions of the file actions, handed to
// EditorWindow.
EditorFrameTexts puzzleFrameTexts()
{
    EditorFrameTexts t;
    t.caption = QStringLiteral("Quorvane - Le Puzzle");
    t.filter = QStringLiteral("Fichiers exercices (*.QVD)|*.QVD");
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

} // namespace

frmpuzzle::frmpuzzle(QWidget *parent)
    : EditorWindow(puzzleFrameTexts(), parent)
{
    setObjectName(QStringLiteral("frmpuzzle"));
    // Sizes and positions in this constructor are in twips, converted by twipsRect.
    QWidget *central = makeClientArea(10770, 9555);

    QGroupBox *liste01 = frame(central, QStringLiteral("Liste01"), QStringLiteral("Texte :"), twipsRect(120, 0, 10455, 2655), 12);
    txtFichier = new QPlainTextEdit(liste01);
    txtFichier->setObjectName(QStringLiteral("txtFichier"));
    txtFichier->setGeometry(twipsRect(120, 360, 10095, 2055));
    txtFichier->setFont(greekFont(12));

    QGroupBox *frame1 = frame(central, QStringLiteral("Frame1"), QStringLiteral("Questions - réponses"),
                              twipsRect(120, 2760, 10455, 6615), 12);
    // Eleven rows (the header plus ten) by three columns: number, segment and answer.
    grille01 = new ui::QuestionGrid(11, 3, frame1);
    grille01->setObjectName(QStringLiteral("grille01"));
    grille01->setGeometry(twipsRect(120, 360, 10095, 3735));
    grille01->setFont(greekFont(11));

    // The inherited Command4 and Command5 move into the question frame, to the right of the panel.
    Command4->setParent(frame1);
    Command4->setGeometry(twipsRect(9600, 4440, 615, 615));
    Command5->setParent(frame1);
    Command5->setGeometry(twipsRect(9600, 5160, 615, 615));

    Frame2 = new QGroupBox(frame1);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(twipsRect(240, 4080, 9255, 2415));
    Frame2->setFlat(true);
    Text6 = new QLineEdit(Frame2);
    Text6->setObjectName(QStringLiteral("Text6"));
    Text6->setGeometry(twipsRect(1560, 120, 495, 390));
    Text6->setReadOnly(true);
    Text6->setAlignment(Qt::AlignCenter);
    Text6->setFont(times(14.25, true));
    Text6->setFocusPolicy(Qt::NoFocus);
    panelLabel(Frame2, QStringLiteral("Label1"), QStringLiteral("Phrase:"), twipsRect(0, 645, 1215, 375), 12);
    text2 = new QLineEdit(Frame2);
    text2->setObjectName(QStringLiteral("text2"));
    text2->setGeometry(twipsRect(1320, 600, 7575, 495));
    text2->setFont(greekFont(12));
    panelLabel(Frame2, QStringLiteral("Label4"), QStringLiteral("Réponse :"), twipsRect(0, 1250, 1215, 375), 12);
    text5 = new QLineEdit(Frame2);
    text5->setObjectName(QStringLiteral("text5"));
    text5->setGeometry(twipsRect(1320, 1200, 7575, 495));
    text5->setFont(greekFont(12));
    Command3 = new QPushButton(QStringLiteral("Ajouter/Modifier"), Frame2);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setGeometry(twipsRect(360, 1800, 2415, 495));
    Command3->setFont(times(9.75, true));
    Command3->setDefault(true);

    connect(grille01, &ui::QuestionGrid::rowClicked, this, &frmpuzzle::grille01_Click);
    connect(Command3, &QPushButton::clicked, this, &frmpuzzle::Command3_Click);
    // Enter in either panel field commits the panel like the button does.
    connect(text2, &QLineEdit::returnPressed, this, &frmpuzzle::Command3_Click);
    connect(text5, &QLineEdit::returnPressed, this, &frmpuzzle::Command3_Click);
    // Every change to the source text marks the exercise modified, including text inserted by the
    // Beta Code conversion.
    connect(txtFichier, &QPlainTextEdit::textChanged, this, [this] { markModified(); });

    // Typing Greek: a menu between "Fichier" and "Aide".
    auto *greek = new QMenu(QStringLiteral("&Grec"), this);
    greek->setObjectName(QStringLiteral("grec"));
    // insertMenu places the new menu before the menu bar's last action.
    menuBar()->insertMenu(menuBar()->actions().constLast(), greek);
    QAction *beta = greek->addAction(QStringLiteral("Convertir le bêta-code"));
    beta->setObjectName(QStringLiteral("betacode"));
    beta->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    // The WindowShortcut context makes Ctrl+G work from any widget in this window.
    beta->setShortcutContext(Qt::WindowShortcut);
    connect(beta, &QAction::triggered, this, &frmpuzzle::betaCode_Click);

    Form_Load();
}

void frmpuzzle::betaCode_Click()
{
    // If no widget has application focus, the source box's own hasFocus is used instead.
    QWidget *focus = QApplication::focusWidget();
    if (focus == txtFichier || (!focus && txtFichier->hasFocus())) {
        if (txtFichier->isReadOnly())
            return; // a text too long to be shown whole is kept as it is
        QTextCursor cursor = txtFichier->textCursor();
        // Without a selection the whole document is selected, so the whole text is converted.
        if (!cursor.hasSelection())
            cursor.select(QTextCursor::Document);
        // selectedText ends paragraphs with U+2029; these become '\n' before the conversion.
        const QString selected = cursor.selectedText().replace(QChar(0x2029), u'\n');
        const QString greek = text::betaCodeToGreek(selected);
        // Inserting only when the text changed stops textChanged from firing, and so keeps an
        // unchanged text from marking the exercise modified.
        if (greek != selected)
            cursor.insertText(greek);
        return;
    }
    // Only the focused field of the two is converted, and a read-only one is skipped.
    for (QLineEdit *field : {text2, text5}) {
        if (focus != field || field->isReadOnly())
            continue;
        if (field->hasSelectedText()) {
            const int start = field->selectionStart();
            const QString greek = text::betaCodeToGreek(field->selectedText());
            // The text is rebuilt around the selection. For example, in "abcde" with "bcd"
            // selected at index 1, "a" and the tail from index 1+3=4, "e", are kept. The converted
            // part, whose length may differ from 3, is then selected.
            field->setText(field->text().left(start) + greek + field->text().mid(start + field->selectedText().size()));
            field->setSelection(start, greek.size());
        } else {
            // Without a selection the whole field is converted.
            field->setText(text::betaCodeToGreek(field->text()));
        }
    }
}

void frmpuzzle::Form_Load()
{
    initgrille();
    Frame2->hide();
    // A fresh window has nothing to save yet.
    saveAction()->setEnabled(false);
    setModified(false);
}

void frmpuzzle::initgrille()
{
    // Sets the column widths, the row numbers and the headers; cells in columns 1 and 2 keep their
    // contents, so this does not clear the grid.
    grille01->setColumnWidthTwips(0, 700);
    for (int row = 10; row >= 1; --row)
        grille01->setText(row, 0, QString::number(row));
    grille01->setText(0, 0, QStringLiteral("Numéro"));
    grille01->setText(0, 1, QStringLiteral(" (segments de) Phrases"));
    grille01->setText(0, 2, QStringLiteral("Réponses - Traductions"));
    grille01->setColumnWidthTwips(1, 3000);
    grille01->setColumnWidthTwips(2, 3000);
    grille01->setCurrentColumn(1);
}

void frmpuzzle::grille01_Click()
{
    // Rows outside 1 to 10, such as the header row, are ignored.
    const int row = grille01->rowSel();
    if (row < 1 || row > 10)
        return;
    Frame2->show();
    // Remembered for Command3_Click, which writes the panel back into this row.
    m_currentRow = row;
    Text6->setText(grille01->text(row, 0));
    setControlText(text2, grille01->text(row, 1));
    setControlText(text5, grille01->text(row, 2));
    grille01->setCurrentCell(row, 1);
    text2->setFocus();
}

void frmpuzzle::Command3_Click()
{
    // Only the hidden panel needs a guard, because m_currentRow starts at 1 and is only ever set
    // to rows 1 to 10.
    if (Frame2->isHidden())
        return;
    // A pasted line break becomes one space, in the field too.
    const QString segment = oneLineValue(text2, text2->text());
    const QString answer = oneLineValue(text5, text5->text());
    // Each field is reset to its processed text unless keptText returns a text for it.
    if (!keptText(text2))
        text2->setText(segment);
    if (!keptText(text5))
        text5->setText(answer);
    // Compared before writing, so only a real change marks the exercise modified.
    const bool changed = grille01->text(m_currentRow, 1) != segment || grille01->text(m_currentRow, 2) != answer;
    grille01->setText(m_currentRow, 1, segment);
    grille01->setText(m_currentRow, 2, answer);
    grille01->setCurrentCell(m_currentRow, 1);
    Frame2->hide();
    if (changed)
        markModified();
}

PuzzleExercise frmpuzzle::exercise() const
{
    PuzzleExercise e;
    for (int r = 0; r < 10; ++r) {
        // Grid rows 1 to 10 become rows 0 to 9 of the exercise.
        e.rows[r].segment = grille01->text(r + 1, 1);
        e.rows[r].answer = grille01->text(r + 1, 2);
    }
    // If keptText returns a text for the box, that text is used as it is instead of the box's
    // contents.
    const QString *kept = keptText(txtFichier);
    // The box's line ends are LF; the exercise's are CR LF.
    e.sourceText = kept ? *kept : text::lineBreaksToCrLf(txtFichier->toPlainText());
    return e;
}

void frmpuzzle::showExercise(const PuzzleExercise &e)
{
    // initgrille does not empty cells, so the grid and the box are cleared first and nothing from
    // an earlier exercise shows through.
    grille01->clearAll();
    txtFichier->clear();
    initgrille();
    for (int r = 0; r < 10; ++r) {
        grille01->setText(r + 1, 1, e.rows[r].segment);
        grille01->setText(r + 1, 2, e.rows[r].answer);
    }
    // The box takes CR LF as one line end.
    setControlText(txtFichier, e.sourceText);
}

void frmpuzzle::showFileBytes(const QByteArray &bytes)
{
    // parsePuzzleFile turns the bytes into a PuzzleExercise, which is then shown in the controls.
    showExercise(parsePuzzleFile(bytes));
}

bool frmpuzzle::looksLikeExerciseText(const QByteArray &bytes) const
{
    // Bytes count as exercise text when looksLikeUtf16Text reports them to be UTF-16 text.
    return text::looksLikeUtf16Text(bytes);
}

void frmpuzzle::afterOpen()
{
    // After a file is opened, the segment column becomes the grid's current column.
    grille01->setCurrentColumn(1);
}

} // namespace qv
