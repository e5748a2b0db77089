/*
 * Builds the multiple-choice editor: a grid of question rows above a panel that edits the current
 * row, whose fields are handed to a GridRowEditor in the order of the row table's columns. The
 * hidden choice-count field decides how many of the choice rows show. The radio buttons mirror
 * whichever choice equals the exact-answer field. Picking, adding and removing a choice go through
 * changePanelRow as named steps. Saving rebuilds a ChoiceExercise from m_base, carries each row's
 * unshown data by its origin index, then writes the grid's values over it.
 */
#include "gui/choice/choice_editor.h"

#include "gui/widgets/fonts.h"
#include "gui/widgets/form_parts.h"
#include "gui/widgets/question_grid.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace qv {

namespace {

using ui::panelLabel;
using ui::times;

// "Fermer" has an access key in this editor.
EditorFrameTexts choiceFrameTexts()
{
    // Starts from the texts of the choice kind and changes only the close caption; its ampersand
    // gives the button an Alt access key.
    EditorFrameTexts texts = editorFrameTexts(kindOf<ChoiceExercise>());
    texts.closeCaption = QStringLiteral("&Fermer");
    return texts;
}

const QString AnswerNotAmongChoices = QStringLiteral("La réponse exacte ne se trouve pas dans la liste des choix\u00a0!");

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

using Column = ChoiceRowColumns;

// The number of choices a row holds.
int choiceCountOf(const QStringList &values)
{
    // When the Count cell is missing or not a number, value() and toInt fail together and the
    // default question's number of choices is used. A number is clamped into the allowed range, so
    // a count above the maximum becomes MaxChoices and zero becomes MinChoices.
    bool known = false;
    const int count = values.value(Column::Count).toInt(&known);
    return known ? std::clamp(count, MinChoices, MaxChoices) : int(ChoiceQuestion().choices.size());
}

// Refuses an exact answer that is not among the question's choices.
QString answerAmongChoices(const QStringList &values)
{
    // Only the first choiceCountOf choices are compared, so a match in a choice beyond the count
    // is still refused. With Count "3", answer "B" and choices A, B, C, the loop matches at c = 1
    // and the empty string accepts the row.
    const QString &answer = values.at(Column::ExactAnswer);
    for (int c = 0; c < choiceCountOf(values); ++c) {
        if (values.at(Column::ofChoice(c)) == answer)
            return QString();
    }
    return AnswerNotAmongChoices;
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

    QLabel *questionLabel = panelLabel(m_panel, QStringLiteral("questionLabel"), QStringLiteral("Question\u00a0:"), 12);
    m_question = new QPlainTextEdit(m_panel);
    m_question->setObjectName(QStringLiteral("question"));
    m_question->setTabChangesFocus(true);
    QLabel *answerLabel = panelLabel(m_panel, QStringLiteral("exactAnswerLabel"), QStringLiteral("Réponse\u00a0:"), 12);
    m_exactAnswer = lineField(m_panel, QStringLiteral("exactAnswer"));
    QLabel *explanationLabel = panelLabel(m_panel, QStringLiteral("explanationLabel"), QStringLiteral("E&xplication\u00a0:"), 12);
    m_explanation = ui::explanationBox(m_panel, m_question->font(), 2);
    explanationLabel->setBuddy(m_explanation);
    // Each button's id is its choice index, which showRightAnswer and pickRightAnswer use directly
    // as an index into m_choices.
    m_rightAnswerGroup = new QButtonGroup(this);
    for (int c = 0; c < MaxChoices; ++c) {
        const QString n = QString::number(c + 1);
        m_choiceLabels.append(panelLabel(m_panel, QStringLiteral("choice%1Label").arg(n), QStringLiteral("Choix %1\u00a0:").arg(n), 12));
        m_choices.append(lineField(m_panel, QStringLiteral("choice%1").arg(n)));
        auto *right = new QRadioButton(m_panel);
        right->setObjectName(QStringLiteral("rightAnswer%1").arg(n));
        right->setToolTip(QStringLiteral("Bonne réponse"));
        right->setAccessibleName(QStringLiteral("Choix %1\u00a0: bonne réponse").arg(n));
        m_rightAnswerGroup->addButton(right, c);
        m_rightAnswers.append(right);
    }
    // These three pointers alias the first fields of m_choices for the accessors; they are not
    // separate widgets.
    m_choice1 = m_choices.at(0);
    m_choice2 = m_choices.at(1);
    m_choice3 = m_choices.at(2);
    // The hidden field holds the Count column's text. Because it is among the row editor's fields,
    // loading a row sets it, and its textChanged signal then reshows the matching number of
    // choices.
    m_choiceCount = lineField(m_panel, QStringLiteral("choiceCount"));
    m_choiceCount->hide();
    m_storeButton = new QPushButton(QStringLiteral("Ajouter/Modifier"), m_panel);
    m_storeButton->setObjectName(QStringLiteral("storeButton"));
    m_storeButton->setFont(times(9.75, true));
    m_addChoice = new QPushButton(QStringLiteral("Ajouter un &choix"), m_panel);
    m_addChoice->setObjectName(QStringLiteral("addChoice"));
    m_addChoice->setAccessibleName(QStringLiteral("Ajouter un choix"));
    m_removeChoice = new QPushButton(QStringLiteral("Supprimer le &dernier choix"), m_panel);
    m_removeChoice->setObjectName(QStringLiteral("removeChoice"));
    m_removeChoice->setAccessibleName(QStringLiteral("Supprimer le dernier choix"));
    for (QPushButton *button : {m_addChoice, m_removeChoice}) {
        // Enter in the panel applies the row, never one of these.
        button->setAutoDefault(false);
        button->setFont(times(9.75, true));
    }

    // Two columns: the question, its answer, its explanation and the button;
    // the choices.
    auto *questionColumn = new QGridLayout;
    questionColumn->addWidget(m_rowNumber, 0, 0, Qt::AlignLeft);
    questionColumn->addWidget(questionLabel, 1, 0, Qt::AlignTop);
    questionColumn->addWidget(m_question, 1, 1);
    questionColumn->addWidget(answerLabel, 2, 0);
    questionColumn->addWidget(m_exactAnswer, 2, 1);
    questionColumn->addWidget(explanationLabel, 3, 0, Qt::AlignTop);
    questionColumn->addWidget(m_explanation, 3, 1);
    questionColumn->setColumnStretch(1, 1);
    questionColumn->setRowStretch(1, 1);
    // The question field may shrink to the height of a single-line field.
    m_question->setMinimumHeight(m_exactAnswer->sizeHint().height());
    // Each choice, its field and the button that makes it the right answer;
    // under them the buttons that add and remove choices.
    auto *choiceColumn = new QGridLayout;
    for (int c = 0; c < MaxChoices; ++c) {
        choiceColumn->addWidget(m_choiceLabels.at(c), c + 1, 0);
        choiceColumn->addWidget(m_choices.at(c), c + 1, 1);
        choiceColumn->addWidget(m_rightAnswers.at(c), c + 1, 2);
    }
    auto *choiceButtons = new QHBoxLayout;
    choiceButtons->addWidget(m_addChoice);
    choiceButtons->addWidget(m_removeChoice);
    choiceButtons->addStretch(1);
    choiceColumn->addLayout(choiceButtons, MaxChoices + 1, 1, 1, 2);
    choiceColumn->setColumnStretch(1, 1);
    choiceColumn->setRowStretch(MaxChoices + 2, 1);
    // The empty first row matches the row number's height, so "Choix 1" lines up with the
    // question.
    choiceColumn->setRowMinimumHeight(0, m_rowNumber->height());
    // The button under the question's column, in line with its fields.
    auto *storeRow = new QHBoxLayout;
    const int labelsWidth = std::max({questionLabel->sizeHint().width(), answerLabel->sizeHint().width(),
                                      explanationLabel->sizeHint().width()});
    // Indenting by the widest label plus the column spacing puts the button under the fields
    // rather than under their labels.
    storeRow->addSpacing(labelsWidth + questionColumn->spacing());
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

    m_appendButton = ui::appendRowButton(m_questionsFrame, QStringLiteral("Ajouter une question"));
    auto *questionsLayout = new QVBoxLayout(m_questionsFrame);
    // The stretch factors split the frame's height between the grid and the panel in the ratio
    // 3855 to 2535.
    questionsLayout->addWidget(m_grid, 3855);
    questionsLayout->addLayout(ui::leftAligned(m_appendButton));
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
    // Tab goes from choice to choice, so that typing goes on in the next one;
    // the buttons that pick the right answer are one stop after the choices
    // (the checked one; the arrows move within them), then the buttons.
    QWidget::setTabOrder(m_choices.constLast(), m_rightAnswers.constFirst());
    for (int c = 1; c < MaxChoices; ++c)
        QWidget::setTabOrder(m_rightAnswers.at(c - 1), m_rightAnswers.at(c));
    QWidget::setTabOrder(m_rightAnswers.constLast(), m_addChoice);

    m_rows = new ui::ExerciseRowModel(rowTableOf<ChoiceExercise>().columns, this);
    // A new question starts as the first row read from a default exercise, so it has the default
    // number of choices; this relies on the default exercise reading as at least one row.
    m_rows->setNewRowValues(rowTableOf<ChoiceExercise>().read(ChoiceExercise()).constFirst());
    // The field list follows the table's column order: question, exact answer, choices 1 to 3, the
    // count, choices 4 to 6, explanation. Reordering it would put values in the wrong fields.
    m_rowEditor = addRowEditor(m_rows, m_grid,
                               {m_panel,
                                m_rowNumber,
                                m_storeButton,
                                {m_question, m_exactAnswer, m_choices.at(0), m_choices.at(1), m_choices.at(2), m_choiceCount,
                                 m_choices.at(3), m_choices.at(4), m_choices.at(5), m_explanation},
                                {m_explanation},
                                m_appendButton});
    // The check is given the row's values; an empty string accepts the row, any other text refuses
    // it with that message.
    m_rowEditor->setCheck(answerAmongChoices);

    connect(m_choiceCount, &QLineEdit::textChanged, this, &ChoiceEditor::showChoiceCount);
    connect(m_exactAnswer, &QLineEdit::textChanged, this, &ChoiceEditor::showRightAnswer);
    for (int c = 0; c < MaxChoices; ++c) {
        // Renaming the right choice renames the answer.
        // (A field's textEdited comes before its textChanged.)
        connect(m_choices.at(c), &QLineEdit::textEdited, this, [this, c](const QString &text) {
            if (m_rightAnswers.at(c)->isChecked())
                m_exactAnswer->setText(text);
        });
        connect(m_choices.at(c), &QLineEdit::textChanged, this, &ChoiceEditor::showRightAnswer);
    }
    connect(m_rightAnswerGroup, &QButtonGroup::idClicked, this, &ChoiceEditor::pickRightAnswer);
    connect(m_addChoice, &QPushButton::clicked, this, &ChoiceEditor::addChoice);
    connect(m_removeChoice, &QPushButton::clicked, this, &ChoiceEditor::removeChoice);
    // Shows the choice rows for the field's current text; an empty field falls back to the default
    // count.
    showChoiceCount();

    clearExercise();
}

void ChoiceEditor::clearExercise()
{
    m_panel->hide();
    // Resetting m_base keeps a new exercise from carrying the previous file's unshown data into a
    // save.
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
    // origins() gives each row's index in m_base.questions, or a negative value for a row added
    // since it was shown; value() also yields a default for an index out of range. For example,
    // origins [2, 0, -1] give m_base's third question, its first, then a new one, whose shown
    // columns write() then overwrites.
    for (const int origin : m_rows->origins())
        e.questions.append(origin >= 0 ? m_base.questions.value(origin) : ChoiceQuestion());
    rowTableOf<ChoiceExercise>().write(&e, m_rows->rows());
    applyHeader(&e.common);
    return e;
}

void ChoiceEditor::showExercise(const ChoiceExercise &e)
{
    showHeader(e.common);
    // m_base is replaced before the rows are set, so the rows' origins refer to this exercise's
    // questions.
    m_base = e;
    m_rows->setRows(rowTableOf<ChoiceExercise>().read(e));
}

int ChoiceEditor::choiceCount() const
{
    // The list is only long enough to reach Count, so choiceCountOf reads only the hidden field's
    // text.
    QStringList values(Column::Count + 1);
    values[Column::Count] = m_choiceCount->text();
    return choiceCountOf(values);
}

void ChoiceEditor::showChoiceCount()
{
    const int count = choiceCount();
    for (int c = 0; c < MaxChoices; ++c) {
        m_choiceLabels.at(c)->setVisible(c < count);
        m_choices.at(c)->setVisible(c < count);
        m_rightAnswers.at(c)->setVisible(c < count);
    }
    // Each button is disabled at its bound, so the count stays between MinChoices and MaxChoices.
    m_addChoice->setEnabled(count < MaxChoices);
    m_removeChoice->setEnabled(count > MinChoices);
    showRightAnswer();
}

void ChoiceEditor::showRightAnswer()
{
    // The choice that reads as the answer, the one marked already first; none when none does.
    const QString answer = m_exactAnswer->text();
    const int count = choiceCount();
    // A checked button that is still shown and still matches stays checked, even when another
    // choice reads the same. With choices "a", "b", "a" and answer "a", a checked third button
    // stays checked, while a checked second button moves the mark to the first.
    int right = m_rightAnswerGroup->checkedId();
    if (right < 0 || right >= count || m_choices.at(right)->text() != answer) {
        right = -1;
        for (int c = 0; c < count && right < 0; ++c) {
            if (m_choices.at(c)->text() == answer)
                right = c;
        }
    }
    // An exclusive group will not let its checked button be unchecked, so exclusivity is lifted
    // while every button is set, which allows none to be checked.
    m_rightAnswerGroup->setExclusive(false);
    for (int c = 0; c < MaxChoices; ++c)
        m_rightAnswers.at(c)->setChecked(c == right);
    m_rightAnswerGroup->setExclusive(true);
}

void ChoiceEditor::pickRightAnswer(int choice)
{
    const int question = m_rowEditor->currentRow();
    // The answer becomes exactly the picked choice's text, as one named step of the row editor.
    m_rowEditor->changePanelRow(
        QStringLiteral("Choisir la bonne réponse de la question %1").arg(question),
        [choice](QStringList *values) { (*values)[Column::ExactAnswer] = values->at(Column::ofChoice(choice)); }, true);
    showRightAnswer(); // the button of the answer kept, if the step was refused
    // Said where the teacher sees it, whether picked by the mouse or the arrows.
    const int right = m_rightAnswerGroup->checkedId();
    // checkedId() is -1 when no choice matches the answer, and then no message is shown.
    if (right >= 0)
        statusBar()->showMessage(QStringLiteral("Bonne réponse\u00a0: choix %1").arg(right + 1), 5000);
}

void ChoiceEditor::addChoice()
{
    const int count = choiceCount();
    // The guard holds even when the slot is reached with the button enabled late or called
    // directly.
    if (count >= MaxChoices)
        return;
    // With three choices, Count becomes "4" and the fourth choice is cleared; focus moves to that
    // field only when the step was applied.
    const bool added = m_rowEditor->changePanelRow(
        QStringLiteral("Ajouter un choix à la question %1").arg(m_rowEditor->currentRow()),
        [count](QStringList *values) {
            (*values)[Column::Count] = QString::number(count + 1);
            (*values)[Column::ofChoice(count)] = QString();
        },
        true);
    if (added)
        m_choices.at(count)->setFocus(Qt::OtherFocusReason);
}

void ChoiceEditor::removeChoice()
{
    const int count = choiceCount();
    if (count <= MinChoices)
        return;
    const int last = count - 1;
    // Removing the right choice leaves the question without an answer, to be picked again.
    const QString answer = m_exactAnswer->text();
    // The answer is lost only when the last choice equals it and no earlier choice does: with
    // choices "x", "y", "x" and answer "x", the first choice still matches, so the answer is kept.
    bool answerLost = m_choices.at(last)->text() == answer;
    for (int c = 0; c < last; ++c)
        answerLost = answerLost && m_choices.at(c)->text() != answer;
    m_rowEditor->changePanelRow(
        QStringLiteral("Supprimer le choix %1 de la question %2").arg(count).arg(m_rowEditor->currentRow()),
        [last, answerLost](QStringList *values) {
            (*values)[Column::Count] = QString::number(last);
            (*values)[Column::ofChoice(last)] = QString();
            if (answerLost)
                (*values)[Column::ExactAnswer] = QString();
        },
        !answerLost);
    // When removing reaches the minimum the remove button is disabled, so focus, which may have
    // been on it, goes to the add button.
    if (!m_removeChoice->isEnabled())
        m_addChoice->setFocus(Qt::OtherFocusReason);
}

void ChoiceEditor::afterOpen()
{
    m_grid->setCurrentColumn(1);
}

} // namespace qv
