#include "gui/choice/choice_editor.h"

#include "gui/app_context.h"
#include "core/text/lines.h"
#include "gui/dialog_service.h"
#include "gui/grid_row_editor.h"
#include "gui/widgets/fonts.h"
#include "gui/widgets/form_parts.h"
#include "gui/widgets/question_grid.h"
#include "gui/widgets/twips.h"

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

QLineEdit *lineField(QWidget *parent, const QString &name, const QRect &rect)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setGeometry(rect);
    return field;
}

// The grid's columns from 1 on.
constexpr std::array<QString ChoiceQuestion::*, 5> RowFields{&ChoiceQuestion::question, &ChoiceQuestion::exactAnswer,
                                                             &ChoiceQuestion::choice1, &ChoiceQuestion::choice2,
                                                             &ChoiceQuestion::choice3};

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

    m_questionsFrame = ui::frame(central, QStringLiteral("questionsFrame"), QStringLiteral("Questions - réponses"),
                       twipsRect(120, 120, 10455, 6855), 12);

    m_grid = new ui::QuestionGrid(11, 6, m_questionsFrame);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setGeometry(twipsRect(240, 360, 9855, 3855));
    m_grid->setFont(ui::namedFont(QStringLiteral("MS Sans Serif"), QFont::SansSerif, 8.25, false));

    m_panel = new QGroupBox(m_questionsFrame);
    m_panel->setObjectName(QStringLiteral("panel"));
    m_panel->setGeometry(twipsRect(120, 4200, 10215, 2535));
    m_panel->setFlat(true);
    m_panel->setFont(defaultFont());

    m_rowNumber = lineField(m_panel, QStringLiteral("rowNumber"), twipsRect(480, 120, 495, 390));
    m_rowNumber->setReadOnly(true);
    m_rowNumber->setAlignment(Qt::AlignCenter);
    m_rowNumber->setFont(times(14.25, true));
    m_rowNumber->setFocusPolicy(Qt::NoFocus);

    panelLabel(m_panel, QStringLiteral("Label2"), QStringLiteral("Question:"), twipsRect(240, 720, 1215, 375), 12);
    m_question = new QPlainTextEdit(m_panel);
    m_question->setObjectName(QStringLiteral("question"));
    m_question->setGeometry(twipsRect(1560, 480, 3375, 735));
    m_question->setTabChangesFocus(true);
    panelLabel(m_panel, QStringLiteral("Label1"), QStringLiteral("Réponse:"), twipsRect(240, 1320, 1215, 375), 12);
    m_exactAnswer = lineField(m_panel, QStringLiteral("exactAnswer"), twipsRect(1560, 1320, 3375, 375));
    panelLabel(m_panel, QStringLiteral("Label3"), QStringLiteral("Choix 1:"), twipsRect(5160, 480, 1215, 375), 12);
    m_choice1 = lineField(m_panel, QStringLiteral("choice1"), twipsRect(6480, 480, 3615, 375));
    panelLabel(m_panel, QStringLiteral("Label4"), QStringLiteral("Choix 2:"), twipsRect(5160, 960, 1215, 375), 12);
    m_choice2 = lineField(m_panel, QStringLiteral("choice2"), twipsRect(6480, 960, 3615, 375));
    panelLabel(m_panel, QStringLiteral("Label5"), QStringLiteral("Choix 3:"), twipsRect(5160, 1440, 1215, 375), 12);
    m_choice3 = lineField(m_panel, QStringLiteral("choice3"), twipsRect(6480, 1440, 3615, 375));

    m_storeButton = new QPushButton(QStringLiteral("Ajouter/Modifier"), m_panel);
    m_storeButton->setObjectName(QStringLiteral("storeButton"));
    m_storeButton->setGeometry(twipsRect(1800, 1800, 2415, 495));
    m_storeButton->setFont(times(9.75, true));

    m_saveButton->setParent(central);
    m_saveButton->setGeometry(twipsRect(240, 7080, 615, 615));
    m_convertButton->setParent(central);
    m_convertButton->setGeometry(twipsRect(960, 7080, 615, 615));

    // Keyboard order: the picture buttons, the grid, then the panel.
    QWidget *order[] = {m_convertButton, m_saveButton, m_grid, m_question, m_exactAnswer, m_choice1, m_choice2, m_choice3, m_storeButton};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    m_rowEditor = new ui::GridRowEditor(this, m_grid, m_panel, m_rowNumber, m_storeButton,
                                        {{QStringLiteral("Question"), 2000, m_question},
                                         {QStringLiteral("Réponse exacte"), 1750, m_exactAnswer},
                                         {QStringLiteral("Choix 1"), 1750, m_choice1},
                                         {QStringLiteral("Choix 2"), 1750, m_choice2},
                                         {QStringLiteral("Choix 3"), 1750, m_choice3}});
    m_rowEditor->setCheck(answerAmongChoices);

    clearExercise();
}

void ChoiceEditor::clearExercise()
{
    m_panel->hide();
    m_rowEditor->initGrid();
    saveAction()->setEnabled(false);
    setModified(false);
}

ChoiceExercise ChoiceEditor::exercise() const
{
    ChoiceExercise e;
    m_rowEditor->readRows(&e.questions, RowFields);
    return e;
}

void ChoiceEditor::showExercise(const ChoiceExercise &e)
{
    m_rowEditor->showRows(e.questions, RowFields);
}

void ChoiceEditor::showFileBytes(const QByteArray &bytes)
{
    showExercise(parseChoiceFile(bytes));
}

void ChoiceEditor::afterOpen()
{
    m_grid->setCurrentColumn(1);
}

} // namespace qv
