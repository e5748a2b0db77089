/*
 * Builds the editor for a puzzle exercise: a source text above a grid of question rows, with a
 * panel under the grid that edits one row's sentence, answer and explanation. The rows live in an
 * ExerciseRowModel, which addRowEditor ties to the grid, the panel, the store button and the
 * append button. The undo history tracks the source text box. exercise() rebuilds an exercise from
 * m_base, the model's rows and the text, and showExercise does the reverse, so m_base keeps
 * whatever the window does not show.
 */
#include "gui/puzzle/puzzle_editor.h"

#include "core/text/lines.h"
#include "gui/app_context.h"
#include "gui/widgets/fonts.h"
#include "gui/widgets/form_parts.h"
#include "gui/widgets/question_grid.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

using ui::frame;
using ui::panelLabel;
using ui::times;

} // namespace

PuzzleEditor::PuzzleEditor(QWidget *parent)
    : EditorWindow(editorFrameTexts(kindOf<PuzzleExercise>()), parent)
{
    setObjectName(QStringLiteral("PuzzleEditor"));
    QWidget *central = makeClientArea(10770, 9555);

    QGroupBox *sourceFrame = frame(central, QStringLiteral("sourceFrame"), QStringLiteral("Texte\u00a0:"), 12);
    m_sourceText = new QPlainTextEdit(sourceFrame);
    m_sourceText->setObjectName(QStringLiteral("sourceText"));
    m_sourceText->setFont(greekFont(12));
    // Tab goes on to the next control, as in the other fields.
    m_sourceText->setTabChangesFocus(true);
    auto *sourceLayout = new QVBoxLayout(sourceFrame);
    sourceLayout->addWidget(m_sourceText);

    QGroupBox *questionsFrame = frame(central, QStringLiteral("questionsFrame"), QStringLiteral("Questions - réponses"), 12);
    m_grid = new ui::QuestionGrid(questionsFrame);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setFont(greekFont(11));

    m_panel = new QGroupBox(questionsFrame);
    m_panel->setObjectName(QStringLiteral("panel"));
    m_panel->setFlat(true);
    m_rowNumber = new QLineEdit(m_panel);
    m_rowNumber->setObjectName(QStringLiteral("rowNumber"));
    // Read-only and without focus: the number is shown but never typed into, and Tab skips it.
    m_rowNumber->setReadOnly(true);
    m_rowNumber->setAlignment(Qt::AlignCenter);
    m_rowNumber->setFont(times(14.25, true));
    m_rowNumber->setFocusPolicy(Qt::NoFocus);
    ui::fitRowNumber(m_rowNumber);
    QLabel *segmentLabel = panelLabel(m_panel, QStringLiteral("segmentLabel"), QStringLiteral("Phrase\u00a0:"), 12);
    m_segment = new QLineEdit(m_panel);
    m_segment->setObjectName(QStringLiteral("segment"));
    m_segment->setFont(greekFont(12));
    QLabel *answerLabel = panelLabel(m_panel, QStringLiteral("answerLabel"), QStringLiteral("Réponse\u00a0:"), 12);
    m_answer = new QLineEdit(m_panel);
    m_answer->setObjectName(QStringLiteral("answer"));
    m_answer->setFont(greekFont(12));
    QLabel *explanationLabel = panelLabel(m_panel, QStringLiteral("explanationLabel"), QStringLiteral("E&xplication\u00a0:"), 12);
    m_explanation = ui::explanationBox(m_panel, greekFont(12), 1);
    explanationLabel->setBuddy(m_explanation);
    m_storeButton = new QPushButton(QStringLiteral("Ajouter/Modifier"), m_panel);
    m_storeButton->setObjectName(QStringLiteral("storeButton"));
    m_storeButton->setFont(times(9.75, true));
    m_storeButton->setDefault(true);
    auto *panelLayout = new QGridLayout(m_panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    // The explanation beside the answer: the grid keeps its height.
    panelLayout->addWidget(m_rowNumber, 0, 1, Qt::AlignLeft);
    panelLayout->addWidget(segmentLabel, 1, 0);
    panelLayout->addWidget(m_segment, 1, 1, 1, 3);
    panelLayout->addWidget(answerLabel, 2, 0);
    panelLayout->addWidget(m_answer, 2, 1);
    panelLayout->addWidget(explanationLabel, 2, 2);
    panelLayout->addWidget(m_explanation, 2, 3);
    panelLayout->addWidget(m_storeButton, 3, 0, 1, 2, Qt::AlignLeft);
    // Columns 1 and 3 share the extra width equally, so the answer and the explanation grow
    // together while the labels keep their own width.
    panelLayout->setColumnStretch(1, 1);
    panelLayout->setColumnStretch(3, 1);
    // The panel keeps its room while it is hidden: the grid does not jump.
    ui::keepRoomWhenHidden(m_panel);

    // The grid over the panel, the picture buttons beside the panel.
    m_appendButton = ui::appendRowButton(questionsFrame, QStringLiteral("Ajouter une phrase"));
    auto *questionsLayout = new QGridLayout(questionsFrame);
    // The grid spans both columns, and row 0's stretch gives it all the extra height; the panel
    // and the button column share row 1.
    questionsLayout->addWidget(m_grid, 0, 0, 1, 2);
    questionsLayout->addWidget(m_panel, 1, 0);
    // The button that adds a row heads the buttons' column: the grid keeps its height.
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_appendButton);
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_convertButton);
    buttons->addStretch(1);
    questionsLayout->addLayout(buttons, 1, 1);
    questionsLayout->setRowStretch(0, 1);
    questionsLayout->setColumnStretch(0, 1);

    auto *layout = new QVBoxLayout(central);
    layout->addWidget(exerciseHeader());
    // These stretch factors split the extra height about 29% to the text (2655 of 9270) and 71% to
    // the questions (6615 of 9270).
    layout->addWidget(sourceFrame, 2655);
    layout->addWidget(questionsFrame, 6615);
    // Tab order follows the layout, so this runs once every control is placed.
    ui::setTabOrderFromLayout(layout);

    // The model's columns come from the same row table that clearExercise, showExercise and
    // exercise() read and write, so they match.
    m_rows = new ui::ExerciseRowModel(rowTableOf<PuzzleExercise>().columns, this);
    m_rowEditor = addRowEditor(m_rows, m_grid,
                               {m_panel, m_rowNumber, m_storeButton, {m_segment, m_answer, m_explanation}, {m_explanation}, m_appendButton});
    history()->trackText(m_sourceText, QStringLiteral("Modifier le texte"), true);

    // Runs last, once the model, the panel and the history exist: it resets the rows and hides the
    // panel.
    clearExercise();
}

void PuzzleEditor::clearExercise()
{
    // Resets m_base too, so nothing of an earlier exercise returns through exercise().
    m_base = PuzzleExercise();
    m_rows->setRows(rowTableOf<PuzzleExercise>().read(m_base));
    m_panel->hide();
    saveAction()->setEnabled(false);
    setModified(false);
}

PuzzleExercise PuzzleEditor::exercise() const
{
    PuzzleExercise e = m_base;
    // Each row takes back the rest of its item, wherever it was moved.
    e.rows.clear();
    // origins() gives each shown row the index of the base row it came from, negative for a new
    // row. For example, origins [2, 0, -1] yield base rows 2 and 0, then a default PuzzleRow;
    // write() then sets the grid's columns on each.
    for (const int origin : m_rows->origins())
        e.rows.append(origin >= 0 ? m_base.rows.value(origin) : PuzzleRow());
    rowTableOf<PuzzleExercise>().write(&e, m_rows->rows());
    const QString *kept = longTexts()->keptText(m_sourceText);
    // The box's line ends are LF; the exercise's are CR LF.
    e.sourceText = kept ? *kept : text::lineBreaksToCrLf(m_sourceText->toPlainText());
    applyHeader(&e.common);
    return e;
}

void PuzzleEditor::showExercise(const PuzzleExercise &e)
{
    showHeader(e.common);
    m_base = e;
    m_sourceText->clear();
    m_rows->setRows(rowTableOf<PuzzleExercise>().read(e));
    // The box takes CR LF as one line end.
    longTexts()->setText(m_sourceText, e.sourceText);
}

void PuzzleEditor::afterOpen()
{
    // After an exercise is opened, the grid's current column is index 1, the second.
    m_grid->setCurrentColumn(1);
}

} // namespace qv
