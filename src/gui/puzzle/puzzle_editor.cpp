#include "gui/puzzle/puzzle_editor.h"

#include "gui/app_context.h"
#include "core/text/beta_code.h"
#include "core/text/encoding.h"
#include "core/text/lines.h"
#include "gui/grid_row_editor.h"
#include "gui/widgets/fonts.h"
#include "gui/widgets/form_parts.h"
#include "gui/widgets/question_grid.h"
#include "gui/widgets/twips.h"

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

// The grid's columns from 1 on.
constexpr std::array<QString PuzzleRow::*, 2> RowFields{&PuzzleRow::segment, &PuzzleRow::answer};

} // namespace

PuzzleEditor::PuzzleEditor(QWidget *parent)
    : EditorWindow(editorFrameTexts(kindOf<PuzzleExercise>()), parent)
{
    setObjectName(QStringLiteral("PuzzleEditor"));
    QWidget *central = makeClientArea(10770, 9555);

    QGroupBox *sourceFrame = frame(central, QStringLiteral("sourceFrame"), QStringLiteral("Texte :"), twipsRect(120, 0, 10455, 2655), 12);
    m_sourceText = new QPlainTextEdit(sourceFrame);
    m_sourceText->setObjectName(QStringLiteral("sourceText"));
    m_sourceText->setGeometry(twipsRect(120, 360, 10095, 2055));
    m_sourceText->setFont(greekFont(12));

    QGroupBox *frame1 = frame(central, QStringLiteral("Frame1"), QStringLiteral("Questions - réponses"),
                              twipsRect(120, 2760, 10455, 6615), 12);
    m_grid = new ui::QuestionGrid(11, 3, frame1);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setGeometry(twipsRect(120, 360, 10095, 3735));
    m_grid->setFont(greekFont(11));

    m_saveButton->setParent(frame1);
    m_saveButton->setGeometry(twipsRect(9600, 4440, 615, 615));
    m_convertButton->setParent(frame1);
    m_convertButton->setGeometry(twipsRect(9600, 5160, 615, 615));

    m_panel = new QGroupBox(frame1);
    m_panel->setObjectName(QStringLiteral("panel"));
    m_panel->setGeometry(twipsRect(240, 4080, 9255, 2415));
    m_panel->setFlat(true);
    m_rowNumber = new QLineEdit(m_panel);
    m_rowNumber->setObjectName(QStringLiteral("rowNumber"));
    m_rowNumber->setGeometry(twipsRect(1560, 120, 495, 390));
    m_rowNumber->setReadOnly(true);
    m_rowNumber->setAlignment(Qt::AlignCenter);
    m_rowNumber->setFont(times(14.25, true));
    m_rowNumber->setFocusPolicy(Qt::NoFocus);
    panelLabel(m_panel, QStringLiteral("Label1"), QStringLiteral("Phrase:"), twipsRect(0, 645, 1215, 375), 12);
    m_segment = new QLineEdit(m_panel);
    m_segment->setObjectName(QStringLiteral("segment"));
    m_segment->setGeometry(twipsRect(1320, 600, 7575, 495));
    m_segment->setFont(greekFont(12));
    panelLabel(m_panel, QStringLiteral("Label4"), QStringLiteral("Réponse :"), twipsRect(0, 1250, 1215, 375), 12);
    m_answer = new QLineEdit(m_panel);
    m_answer->setObjectName(QStringLiteral("answer"));
    m_answer->setGeometry(twipsRect(1320, 1200, 7575, 495));
    m_answer->setFont(greekFont(12));
    m_storeButton = new QPushButton(QStringLiteral("Ajouter/Modifier"), m_panel);
    m_storeButton->setObjectName(QStringLiteral("storeButton"));
    m_storeButton->setGeometry(twipsRect(360, 1800, 2415, 495));
    m_storeButton->setFont(times(9.75, true));
    m_storeButton->setDefault(true);

    m_rowEditor = new ui::GridRowEditor(this, m_grid, m_panel, m_rowNumber, m_storeButton,
                                        {{QStringLiteral(" (segments de) Phrases"), 3000, m_segment},
                                         {QStringLiteral("Réponses - Traductions"), 3000, m_answer}});
    connect(m_sourceText, &QPlainTextEdit::textChanged, this, [this] { markModified(); });

    clearExercise();
}

void PuzzleEditor::clearExercise()
{
    m_rowEditor->initGrid();
    m_panel->hide();
    saveAction()->setEnabled(false);
    setModified(false);
}

PuzzleExercise PuzzleEditor::exercise() const
{
    PuzzleExercise e;
    m_rowEditor->readRows(&e.rows, RowFields);
    const QString *kept = keptText(m_sourceText);
    // The box's line ends are LF; the exercise's are CR LF.
    e.sourceText = kept ? *kept : text::lineBreaksToCrLf(m_sourceText->toPlainText());
    return e;
}

void PuzzleEditor::showExercise(const PuzzleExercise &e)
{
    m_sourceText->clear();
    m_rowEditor->showRows(e.rows, RowFields);
    // The box takes CR LF as one line end.
    setControlText(m_sourceText, e.sourceText);
}

void PuzzleEditor::showFileBytes(const QByteArray &bytes)
{
    showExercise(parsePuzzleFile(bytes));
}

void PuzzleEditor::afterOpen()
{
    m_grid->setCurrentColumn(1);
}

} // namespace qv
