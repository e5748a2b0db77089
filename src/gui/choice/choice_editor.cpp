#include "gui/choice/choice_editor.h"

#include "gui/widgets/fonts.h"
#include "gui/widgets/form_parts.h"
#include "gui/widgets/question_grid.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

using ui::panelLabel;
using ui::times;

// "Fermer" has an access key in this editor.
EditorFrameTexts choiceFrameTexts()
{
    EditorFrameTexts texts = editorFrameTexts(kindOf<ChoiceExercise>());
    texts.closeCaption = QStringLiteral("&Fermer");
    return texts;
}

const QString AnswerNotAmongChoices = QStringLiteral("La réponse exacte ne se trouve pas dans la liste des choix!");

// The application's font, set explicitly so that it does not follow the
// caption font of the enclosing frame.
QFont defaultFont()
{
    QFont f = QApplication::font();
    f.setResolveMask(QFont::AllPropertiesResolved);
    return f;
}

QLineEdit *lineField(QWidget *parent, const QString &name)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    return field;
}

// Refuses an exact answer that is not among the three choices.
QString answerAmongChoices(const QStringList &values)
{
    const QString &answer = values.at(1);
    return answer == values.at(2) || answer == values.at(3) || answer == values.at(4) ? QString() : AnswerNotAmongChoices;
}

} // namespace

ChoiceEditor::ChoiceEditor(QWidget *parent)
    : EditorWindow(choiceFrameTexts(), parent)
{
    setObjectName(QStringLiteral("ChoiceEditor"));
    QWidget *central = makeClientArea(10770, 7875);

    m_questionsFrame = ui::frame(central, QStringLiteral("questionsFrame"), QStringLiteral("Questions - réponses"), 12);

    m_grid = new ui::QuestionGrid(m_questionsFrame);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setFont(ui::namedFont(QStringLiteral("MS Sans Serif"), QFont::SansSerif, 8.25, false));

    m_panel = new QGroupBox(m_questionsFrame);
    m_panel->setObjectName(QStringLiteral("panel"));
    m_panel->setFlat(true);
    m_panel->setFont(defaultFont());

    m_rowNumber = lineField(m_panel, QStringLiteral("rowNumber"));
    m_rowNumber->setReadOnly(true);
    m_rowNumber->setAlignment(Qt::AlignCenter);
    m_rowNumber->setFont(times(14.25, true));
    m_rowNumber->setFocusPolicy(Qt::NoFocus);
    ui::fitRowNumber(m_rowNumber);

    QLabel *questionLabel = panelLabel(m_panel, QStringLiteral("questionLabel"), QStringLiteral("Question:"), 12);
    m_question = new QPlainTextEdit(m_panel);
    m_question->setObjectName(QStringLiteral("question"));
    m_question->setTabChangesFocus(true);
    QLabel *answerLabel = panelLabel(m_panel, QStringLiteral("exactAnswerLabel"), QStringLiteral("Réponse:"), 12);
    m_exactAnswer = lineField(m_panel, QStringLiteral("exactAnswer"));
    QLabel *choice1Label = panelLabel(m_panel, QStringLiteral("choice1Label"), QStringLiteral("Choix 1:"), 12);
    m_choice1 = lineField(m_panel, QStringLiteral("choice1"));
    QLabel *choice2Label = panelLabel(m_panel, QStringLiteral("choice2Label"), QStringLiteral("Choix 2:"), 12);
    m_choice2 = lineField(m_panel, QStringLiteral("choice2"));
    QLabel *choice3Label = panelLabel(m_panel, QStringLiteral("choice3Label"), QStringLiteral("Choix 3:"), 12);
    m_choice3 = lineField(m_panel, QStringLiteral("choice3"));

    m_storeButton = new QPushButton(QStringLiteral("Ajouter/Modifier"), m_panel);
    m_storeButton->setObjectName(QStringLiteral("storeButton"));
    m_storeButton->setFont(times(9.75, true));

    // Two columns: the question, its answer and the button; the three choices.
    auto *questionColumn = new QGridLayout;
    questionColumn->addWidget(m_rowNumber, 0, 0, Qt::AlignLeft);
    questionColumn->addWidget(questionLabel, 1, 0, Qt::AlignTop);
    questionColumn->addWidget(m_question, 1, 1);
    questionColumn->addWidget(answerLabel, 2, 0);
    questionColumn->addWidget(m_exactAnswer, 2, 1);
    questionColumn->setColumnStretch(1, 1);
    questionColumn->setRowStretch(1, 1);
    m_question->setMinimumHeight(m_exactAnswer->sizeHint().height());
    auto *choiceColumn = new QGridLayout;
    choiceColumn->addWidget(choice1Label, 1, 0);
    choiceColumn->addWidget(m_choice1, 1, 1);
    choiceColumn->addWidget(choice2Label, 2, 0);
    choiceColumn->addWidget(m_choice2, 2, 1);
    choiceColumn->addWidget(choice3Label, 3, 0);
    choiceColumn->addWidget(m_choice3, 3, 1);
    choiceColumn->setColumnStretch(1, 1);
    choiceColumn->setRowStretch(4, 1);
    choiceColumn->setRowMinimumHeight(0, m_rowNumber->height());
    // The button under the question's column, in line with its fields.
    auto *storeRow = new QHBoxLayout;
    storeRow->addSpacing(questionLabel->sizeHint().width() + questionColumn->spacing());
    storeRow->addWidget(m_storeButton);
    storeRow->addStretch(1);
    auto *panelLayout = new QGridLayout(m_panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setHorizontalSpacing(12);
    panelLayout->addLayout(questionColumn, 0, 0);
    panelLayout->addLayout(choiceColumn, 0, 1);
    panelLayout->addLayout(storeRow, 1, 0);
    panelLayout->setColumnStretch(0, 1);
    panelLayout->setColumnStretch(1, 1);
    ui::keepRoomWhenHidden(m_panel);

    auto *questionsLayout = new QVBoxLayout(m_questionsFrame);
    questionsLayout->addWidget(m_grid, 3855);
    questionsLayout->addWidget(m_panel, 2535);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_convertButton);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(exerciseHeader());
    layout->addWidget(m_questionsFrame, 1);
    layout->addLayout(buttons);
    ui::setTabOrderFromLayout(layout);

    m_rows = new ui::ExerciseRowModel(rowTableOf<ChoiceExercise>().columns, this);
    m_rowEditor = addRowEditor(m_rows, m_grid,
                               {m_panel, m_rowNumber, m_storeButton, {m_question, m_exactAnswer, m_choice1, m_choice2, m_choice3}});
    m_rowEditor->setCheck(answerAmongChoices);

    clearExercise();
}

void ChoiceEditor::clearExercise()
{
    m_panel->hide();
    m_base = ChoiceExercise();
    m_rows->setRows(rowTableOf<ChoiceExercise>().read(m_base));
    saveAction()->setEnabled(false);
    setModified(false);
}

ChoiceExercise ChoiceEditor::exercise() const
{
    ChoiceExercise e = m_base;
    // Each row takes back the rest of its item, wherever it was moved.
    e.questions.clear();
    for (const int origin : m_rows->origins())
        e.questions.append(origin >= 0 ? m_base.questions.value(origin) : ChoiceQuestion());
    rowTableOf<ChoiceExercise>().write(&e, m_rows->rows());
    applyHeader(&e.common);
    return e;
}

void ChoiceEditor::showExercise(const ChoiceExercise &e)
{
    showHeader(e.common);
    m_base = e;
    m_rows->setRows(rowTableOf<ChoiceExercise>().read(e));
}

void ChoiceEditor::afterOpen()
{
    m_grid->setCurrentColumn(1);
}

} // namespace qv
