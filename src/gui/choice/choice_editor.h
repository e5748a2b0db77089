#pragma once

#include "core/choice/choice_exercise.h"
#include "gui/frame/editor_window.h"
#include "gui/frame/exercise_row_model.h"
#include "gui/frame/grid_row_editor.h"

#include <QList>
#include <QtGlobal>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace qv {

namespace ui { class QuestionGrid; }

// ChoiceEditor: questions in a grid of numbered rows, each with its exact
// answer, two to six choices and an explanation, edited one at a time in a
// panel. The right answer is picked among the choices (a radio button beside
// each; renaming the right choice renames the answer) or typed; the panel
// refuses an exact answer that is not among the choices. Adding a choice,
// removing the last one and picking the right one are steps of the history.
class ChoiceEditor : public EditorWindow
{
    Q_OBJECT
public:
    explicit ChoiceEditor(QWidget *parent = nullptr);

    // The exercise held by the grid (rows 1 to 10, columns 1 to 5).
    ChoiceExercise exercise() const;
    // Resets the grid and shows `exercise` in it.
    void showExercise(const ChoiceExercise &exercise);
    ui::ExerciseRowModel *rowModel() const { return m_rows; }
    ui::GridRowEditor *rowEditor() const { return m_rowEditor; }
    ui::QuestionGrid *grid() const { return m_grid; }
    QGroupBox *questionsFrame() const { return m_questionsFrame; }
    QGroupBox *panel() const { return m_panel; }
    QLineEdit *rowNumber() const { return m_rowNumber; }      // number of the row being edited
    QPlainTextEdit *questionField() const { return m_question; } // question (several lines)
    QLineEdit *exactAnswerField() const { return m_exactAnswer; }      // exact answer
    QLineEdit *choice1Field() const { return m_choice1; }      // choice 1
    QLineEdit *choice2Field() const { return m_choice2; }      // choice 2
    QLineEdit *choice3Field() const { return m_choice3; }      // choice 3
    QLineEdit *choiceField(int choice) const { return m_choices.value(choice); } // from 0
    // Beside each choice: it is the right answer.
    QRadioButton *rightAnswerButton(int choice) const { return m_rightAnswers.value(choice); }
    QPushButton *addChoiceButton() const { return m_addChoice; }       // "Ajouter un choix"
    QPushButton *removeChoiceButton() const { return m_removeChoice; } // "Supprimer le dernier choix"
    QPlainTextEdit *explanationField() const { return m_explanation; } // shown after the answer
    // The number of choices of the question in the panel.
    int choiceCount() const;
    QPushButton *storeButton() const { return m_storeButton; } // "Ajouter/Modifier"

public slots:
    void clearExercise() override;

protected:
    void showRecord(const AnyExercise &exercise) override { showExercise(std::get<ChoiceExercise>(exercise)); }
    AnyExercise record() const override { return exercise(); }
    void afterOpen() override;

private:
    // The panel shows the choices of its question, and the button of the right one.
    void showChoiceCount();
    void showRightAnswer();
    void pickRightAnswer(int choice);
    void addChoice();
    void removeChoice();

    // The exercise shown, with what the window does not show (title, options,
    // explanations…): what is saved is this with the window's values.
    ChoiceExercise m_base;
    ui::ExerciseRowModel *m_rows = nullptr;
    ui::QuestionGrid *m_grid = nullptr;
    QGroupBox *m_questionsFrame = nullptr;
    QGroupBox *m_panel = nullptr;
    QLineEdit *m_rowNumber = nullptr;
    QPlainTextEdit *m_question = nullptr;
    QLineEdit *m_exactAnswer = nullptr;
    QLineEdit *m_choice1 = nullptr;
    QLineEdit *m_choice2 = nullptr;
    QLineEdit *m_choice3 = nullptr;
    QList<QLineEdit *> m_choices;           // the six choices' fields, those beyond the question's hidden
    QList<QWidget *> m_choiceLabels;
    QList<QRadioButton *> m_rightAnswers;
    QButtonGroup *m_rightAnswerGroup = nullptr;
    QLineEdit *m_choiceCount = nullptr;     // the number of choices (never shown)
    QPlainTextEdit *m_explanation = nullptr;
    QPushButton *m_addChoice = nullptr;
    QPushButton *m_removeChoice = nullptr;
    QPushButton *m_storeButton = nullptr;
    QPushButton *m_appendButton = nullptr; // "Ajouter une question", under the grid
    ui::GridRowEditor *m_rowEditor = nullptr;
};

} // namespace qv
