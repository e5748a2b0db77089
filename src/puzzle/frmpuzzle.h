#pragma once

#include "puzzle/puzzle_exercise.h"
#include "shell/editor_window.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace qv {

namespace ui { class QuestionGrid; }

// frmpuzzle: the source text at the top, and a grid of ten numbered rows,
// each pairing a sentence segment with the exact text to drag onto it.
class frmpuzzle : public EditorWindow
{
    Q_OBJECT
public:
    explicit frmpuzzle(QWidget *parent = nullptr);

    // The exercise held by the window's controls.
    PuzzleExercise exercise() const;
    // Shows `exercise` in the controls (grid cells and source text).
    void showExercise(const PuzzleExercise &exercise);
    int currentRow() const { return m_currentRow; }

    ui::QuestionGrid *grille01 = nullptr;
    QPlainTextEdit *txtFichier = nullptr;
    QGroupBox *Frame2 = nullptr;
    QLineEdit *Text6 = nullptr;
    QLineEdit *text2 = nullptr;
    QLineEdit *text5 = nullptr;
    QPushButton *Command3 = nullptr;

public slots:
    void Form_Load();
    void initgrille();
    void grille01_Click();
    void Command3_Click();
    // Converts the selection (or the whole field) of the focused field from Beta Code.
    void betaCode_Click();

protected:
    void showFileBytes(const QByteArray &bytes) override;
    AnyExercise record() const override { return exercise(); }
    bool looksLikeExerciseText(const QByteArray &bytes) const override;
    void afterOpen() override;

private:
    int m_currentRow = 1;
};

} // namespace qv
