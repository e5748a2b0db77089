#pragma once

#include "core/puzzle/puzzle_exercise.h"
#include "gui/frame/editor_window.h"
#include "gui/frame/exercise_row_model.h"
#include "gui/frame/grid_row_editor.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qv {

namespace ui { class QuestionGrid; }

// PuzzleEditor: the source text at the top, and a grid of ten numbered rows,
// each pairing a sentence segment with the exact text to drag onto it.
class PuzzleEditor : public EditorWindow
{
    Q_OBJECT
public:
    explicit PuzzleEditor(QWidget *parent = nullptr);

    // The exercise held by the window's controls.
    PuzzleExercise exercise() const;
    // Shows `exercise` in the controls (grid cells and source text).
    void showExercise(const PuzzleExercise &exercise);

    ui::ExerciseRowModel *rowModel() const { return m_rows; }
    ui::GridRowEditor *rowEditor() const { return m_rowEditor; }
    ui::QuestionGrid *grid() const { return m_grid; }
    QPlainTextEdit *sourceText() const { return m_sourceText; }
    QGroupBox *panel() const { return m_panel; }
    QLineEdit *rowNumber() const { return m_rowNumber; }
    QLineEdit *segmentField() const { return m_segment; }
    QLineEdit *answerField() const { return m_answer; }
    QPlainTextEdit *explanationField() const { return m_explanation; } // shown after the answer
    QPushButton *storeButton() const { return m_storeButton; }

public slots:
    void clearExercise() override;

protected:
    void showRecord(const AnyExercise &exercise) override { showExercise(std::get<PuzzleExercise>(exercise)); }
    AnyExercise record() const override { return exercise(); }
    void afterOpen() override;

private:
    // The exercise shown, with what the window does not show (title, options,
    // explanations…): what is saved is this with the window's values.
    PuzzleExercise m_base;
    ui::ExerciseRowModel *m_rows = nullptr;
    ui::QuestionGrid *m_grid = nullptr;
    QPlainTextEdit *m_sourceText = nullptr;
    QGroupBox *m_panel = nullptr;
    QLineEdit *m_rowNumber = nullptr;
    QLineEdit *m_segment = nullptr;
    QLineEdit *m_answer = nullptr;
    QPlainTextEdit *m_explanation = nullptr;
    QPushButton *m_storeButton = nullptr;
    QPushButton *m_appendButton = nullptr; // "Ajouter une phrase", under the grid
    ui::GridRowEditor *m_rowEditor = nullptr;
};

} // namespace qv
