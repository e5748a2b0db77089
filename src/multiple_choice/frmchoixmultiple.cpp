/*
 * Builds the multiple-choice editor window: a grid of ten numbered rows with columns for the
 * question, the exact answer and three choices, plus a panel below it that edits one row at a
 * time. Clicking a row copies it into the panel and remembers the row. Ajouter/Modifier, or Enter
 * in a single-line field, cleans up the panel's fields and refuses an answer that matches no
 * choice. Otherwise it writes the row back, hides the panel and marks the exercise modified if a
 * cell changed. exercise() and showExercise() move data between the grid and a ChoiceExercise,
 * with grid row r+1 holding question r.
 */
#include "multiple_choice/frmchoixmultiple.h"

#include "shell/app_context.h"
#include "text/lines.h"
#include "ui/dialog_service.h"
#include "ui/fonts.h"
#include "ui/form_parts.h"
#include "ui/question_grid.h"
#include "ui/twips.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QToolButton>

namespace qv {

using ui::twipsRect;

namespace {

using ui::panelLabel;
using ui::times;

// Window title, file filter and the object names and captions of the file actions, handed to
// EditorWindow at construction.
EditorFrameTexts choiceFrameTexts()
{
    EditorFrameTexts t;
    t.caption = QStringLiteral("Quorvane - Choix multiple");
    t.filter = QStringLiteral("Fichiers exercices (*.QVB)|*.QVB");
    t.openName = QStringLiteral("ouvrir");
    t.openCaption = QStringLiteral("Editer un exercice");
    t.saveName = QStringLiteral("enregistrement");
    t.saveCaption = QStringLiteral("Enregistrer");
    t.saveAsName = QStringLiteral("Enregistrer");
    t.saveAsCaption = QStringLiteral("Enregistrer sous...");
    t.convertName = QStringLiteral("creationhtml");
    t.convertCaption = QStringLiteral("Conversion HTML");
    t.closeName = QStringLiteral("fermer");
    t.closeCaption = QStringLiteral("&Fermer");
    t.separatorTop = QStringLiteral("blanc02");
    t.separatorBottom = QStringLiteral("blanc01");
    return t;
}

// Shown when the exact answer equals none of the three choices; the edit is then refused.
const QString AnswerNotAmongChoices = QStringLiteral("La réponse exacte ne se trouve pas dans la liste des choix!");

// The application's font, set explicitly so that it does not follow the
// caption font of the enclosing frame.
QFont defaultFont()
{
    QFont f = QApplication::font();
    f.setResolveMask(QFont::AllPropertiesResolved);
    return f;
}

// Creates a named single-line field at a fixed geometry; the parent owns it through Qt's
// parent-child tree.
QLineEdit *lineField(QWidget *parent, const QString &name, const QRect &rect)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setGeometry(rect);
    return field;
}

// The question typed in the multi-line field, its line breaks as "\n". The raw
// text keeps no-break spaces, which the plain-text view would turn into spaces.
QString questionText(const QPlainTextEdit *edit)
{
    QString text = edit->document()->toRawText();
    // QTextDocument ends blocks with U+2029 and soft breaks with U+2028, so both kinds are mapped.
    for (QChar &c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    }
    return text;
}

} // namespace

frmchoixmultiple::frmchoixmultiple(QWidget *parent)
    : EditorWindow(choiceFrameTexts(), parent)
{
    setObjectName(QStringLiteral("frmchoixmultiple"));
    // The client area and every rectangle below are given in twips and converted by twipsRect;
    // Frame2 sits inside Frame1, below the grid.
    QWidget *central = makeClientArea(10770, 7875);

    Frame1 = ui::frame(central, QStringLiteral("Frame1"), QStringLiteral("Questions - réponses"),
                       twipsRect(120, 120, 10455, 6855), 12);

    // Eleven rows: row 0 holds the headers and rows 1 to 10 the questions. Of the six columns,
    // column 0 holds the row number.
    grille01 = new ui::QuestionGrid(11, 6, Frame1);
    grille01->setObjectName(QStringLiteral("grille01"));
    grille01->setGeometry(twipsRect(240, 360, 9855, 3855));
    grille01->setFont(ui::namedFont(QStringLiteral("MS Sans Serif"), QFont::SansSerif, 8.25, false));

    Frame2 = new QGroupBox(Frame1);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(twipsRect(120, 4200, 10215, 2535));
    Frame2->setFlat(true);
    Frame2->setFont(defaultFont());

    // Read-only and unfocusable, because it only shows the row number copied from the grid's
    // column 0.
    Text6 = lineField(Frame2, QStringLiteral("Text6"), twipsRect(480, 120, 495, 390));
    Text6->setReadOnly(true);
    Text6->setAlignment(Qt::AlignCenter);
    Text6->setFont(times(14.25, true));
    Text6->setFocusPolicy(Qt::NoFocus);

    panelLabel(Frame2, QStringLiteral("Label2"), QStringLiteral("Question:"), twipsRect(240, 720, 1215, 375), 12);
    Text1 = new QPlainTextEdit(Frame2);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twipsRect(1560, 480, 3375, 735));
    // With Tab moving focus, the multi-line question box joins the Tab chain instead of taking Tab
    // as a character.
    Text1->setTabChangesFocus(true);
    panelLabel(Frame2, QStringLiteral("Label1"), QStringLiteral("Réponse:"), twipsRect(240, 1320, 1215, 375), 12);
    Text2 = lineField(Frame2, QStringLiteral("Text2"), twipsRect(1560, 1320, 3375, 375));
    panelLabel(Frame2, QStringLiteral("Label3"), QStringLiteral("Choix 1:"), twipsRect(5160, 480, 1215, 375), 12);
    Text3 = lineField(Frame2, QStringLiteral("Text3"), twipsRect(6480, 480, 3615, 375));
    panelLabel(Frame2, QStringLiteral("Label4"), QStringLiteral("Choix 2:"), twipsRect(5160, 960, 1215, 375), 12);
    Text4 = lineField(Frame2, QStringLiteral("Text4"), twipsRect(6480, 960, 3615, 375));
    panelLabel(Frame2, QStringLiteral("Label5"), QStringLiteral("Choix 3:"), twipsRect(5160, 1440, 1215, 375), 12);
    Text5 = lineField(Frame2, QStringLiteral("Text5"), twipsRect(6480, 1440, 3615, 375));

    Command3 = new QPushButton(QStringLiteral("Ajouter/Modifier"), Frame2);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setGeometry(twipsRect(1800, 1800, 2415, 495));
    Command3->setFont(times(9.75, true));

    // The inherited Command4 and Command5 are reparented into this window's client area and placed
    // below the frame.
    Command4->setParent(central);
    Command4->setGeometry(twipsRect(240, 7080, 615, 615));
    Command5->setParent(central);
    Command5->setGeometry(twipsRect(960, 7080, 615, 615));

    // Keyboard order: the picture buttons, the grid, then the panel.
    QWidget *order[] = {Command5, Command4, grille01, Text1, Text2, Text3, Text4, Text5, Command3};
    // setTabOrder links each widget to the next one, so the array order is the Tab order.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(grille01, &ui::QuestionGrid::rowClicked, this, &frmchoixmultiple::grille01_Click);
    connect(Command3, &QPushButton::clicked, this, &frmchoixmultiple::Command3_Click);
    // Enter in any single-line field commits the panel like the button does. The question box is
    // left out, since a QPlainTextEdit has no returnPressed signal.
    for (QLineEdit *field : {Text2, Text3, Text4, Text5})
        connect(field, &QLineEdit::returnPressed, this, &frmchoixmultiple::Command3_Click);

    // Called last, once all widgets exist and the signals are connected.
    Form_Load();
}

void frmchoixmultiple::Form_Load()
{
    // The panel stays hidden until a grid row is clicked, and Command3_Click does nothing while it
    // is hidden.
    Frame2->hide();
    initgrille();
    // A fresh window has nothing to save, so the save action starts disabled and the modified flag
    // cleared.
    saveAction()->setEnabled(false);
    setModified(false);
}

void frmchoixmultiple::initgrille()
{
    // clearAll empties every cell, so showExercise can rely on this call to drop a previous
    // exercise.
    grille01->clearAll();
    for (int row = 1; row <= 10; ++row)
        grille01->setText(row, 0, QString::number(row));
    // Column widths in twips, one per column, in the same order as headers.
    static const int widths[] = {700, 2000, 1750, 1750, 1750, 1750};
    static const QString headers[] = {QStringLiteral("Numéro"), QStringLiteral("Question"),
                                      QStringLiteral("Réponse exacte"), QStringLiteral("Choix 1"),
                                      QStringLiteral("Choix 2"), QStringLiteral("Choix 3")};
    for (int column = 0; column < 6; ++column) {
        grille01->setText(0, column, headers[column]);
        grille01->setColumnWidthTwips(column, widths[column]);
    }
}

void frmchoixmultiple::grille01_Click()
{
    // Any row outside 1 to 10 is ignored, and the panel keeps its current state.
    const int row = grille01->rowSel();
    if (row < 1 || row > 10)
        return; // the header row holds no question
    Frame2->show();
    // Stored for Command3_Click, which writes the panel back into this row even if the grid
    // selection moves meanwhile. The range check above keeps the value well within qint16.
    m_row = qint16(row);
    Text6->setText(grille01->text(row, 0));
    setControlText(Text1, grille01->text(row, 1));
    setControlText(Text2, grille01->text(row, 2));
    setControlText(Text3, grille01->text(row, 3));
    setControlText(Text4, grille01->text(row, 4));
    setControlText(Text5, grille01->text(row, 5));
    // Moves the current cell to the question column of the clicked row.
    grille01->setCurrentCell(row, 1);
    Text1->setFocus();
}

void frmchoixmultiple::Command3_Click()
{
    // There is nothing to commit when the panel is hidden or no row was clicked; m_row is 0 until
    // the first click.
    if (Frame2->isHidden() || m_row < 1 || m_row > 10)
        return;
    // fields[0] is the question; fields[1] to fields[4] are the answer and the three choices, each
    // passed through oneLineValue. The question is read with questionText so its no-break spaces
    // survive.
    const QString fields[5] = {oneLineValue(Text1, questionText(Text1)), oneLineValue(Text2, Text2->text()),
                               oneLineValue(Text3, Text3->text()), oneLineValue(Text4, Text4->text()),
                               oneLineValue(Text5, Text5->text())};
    const QString &answer = fields[1];
    // Comparison is exact and case-sensitive: with choices "Lyon", "Paris" and "Nice", the answer
    // "Paris" passes and "paris" is refused. Empty strings compare equal, so a row with the answer
    // and every choice empty passes.
    if (answer != fields[2] && answer != fields[3] && answer != fields[4]) {
        ui::dialogs().information(this, AnswerNotAmongChoices);
        return; // the panel stays shown with its fields as typed
    }

    // Each control is reset to its processed value unless keptText returns a text for it. The
    // reset happens only when the value differs, so the control shows what goes into the grid.
    if (!keptText(Text1) && fields[0] != questionText(Text1))
        Text1->setPlainText(fields[0]);
    QLineEdit *lines[] = {Text2, Text3, Text4, Text5};
    for (int i = 0; i < 4; ++i) {
        if (!keptText(lines[i]) && lines[i]->text() != fields[i + 1])
            lines[i]->setText(fields[i + 1]);
    }

    // Once changed is true, the || skips further comparisons, but every column is still written;
    // grid column c receives fields[c-1].
    bool changed = false;
    for (int column = 1; column <= 5; ++column) {
        changed = changed || grille01->text(m_row, column) != fields[column - 1];
        grille01->setText(m_row, column, fields[column - 1]);
    }
    grille01->setCurrentCell(m_row, 1);
    Frame2->hide();
    // Only a real cell change marks the exercise modified; committing an unchanged row does not.
    if (changed)
        markModified();
}

// Reads rows 1 to 10, columns 1 to 5, into questions 0 to 9. Neither the header row nor the number
// column is part of the exercise.
ChoiceExercise frmchoixmultiple::exercise() const
{
    ChoiceExercise e;
    for (int r = 0; r < 10; ++r) {
        ChoiceQuestion &q = e.questions[r];
        q.question = grille01->text(r + 1, 1);
        q.exactAnswer = grille01->text(r + 1, 2);
        q.choice1 = grille01->text(r + 1, 3);
        q.choice2 = grille01->text(r + 1, 4);
        q.choice3 = grille01->text(r + 1, 5);
    }
    return e;
}

void frmchoixmultiple::showExercise(const ChoiceExercise &e)
{
    // initgrille clears the grid and restores the headers and row numbers before the ten questions
    // are written in.
    initgrille();
    for (int r = 0; r < 10; ++r) {
        const ChoiceQuestion &q = e.questions[r];
        grille01->setText(r + 1, 1, q.question);
        grille01->setText(r + 1, 2, q.exactAnswer);
        grille01->setText(r + 1, 3, q.choice1);
        grille01->setText(r + 1, 4, q.choice2);
        grille01->setText(r + 1, 5, q.choice3);
    }
}

void frmchoixmultiple::showFileBytes(const QByteArray &bytes)
{
    // parseChoiceFile turns the file's bytes into a ChoiceExercise, which then replaces the grid
    // contents.
    showExercise(parseChoiceFile(bytes));
}

void frmchoixmultiple::afterOpen()
{
    // After a file is opened, the question column becomes the grid's current column.
    grille01->setCurrentColumn(1);
}

} // namespace qv
