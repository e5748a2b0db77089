#pragma once

#include "core/choice/choice_exercise.h"
#include "gui/frame/editor_window.h"
#include "gui/frame/exercise_row_model.h"
#include "gui/frame/grid_row_editor.h"

#include <QtGlobal>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qv {

namespace ui { class QuestionGrid; }

// ChoiceEditor: ten questions in a grid of numbered rows, each with its
// exact answer and three choices, edited one at a time in a panel that refuses
// an exact answer that is not among the choices.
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
    QPushButton *storeButton() const { return m_storeButton; } // "Ajouter/Modifier"

public slots:
    void clearExercise() override;

protected:
    void showRecord(const AnyExercise &exercise) override { showExercise(std::get<ChoiceExercise>(exercise)); }
    AnyExercise record() const override { return exercise(); }
    void afterOpen() override;

private:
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
    QPushButton *m_storeButton = nullptr;
    ui::GridRowEditor *m_rowEditor = nullptr;
};

} // namespace qv
