#pragma once

#include "gui/frame/editor_window.h"
#include "core/path/path_exercise.h"

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace qv {

// PathEditor: a ten-by-ten grid of one-letter squares (rows "A" to "J",
// columns "1" to "10") and the across and down clue texts.
class PathEditor : public EditorWindow
{
    Q_OBJECT
public:
    explicit PathEditor(QWidget *parent = nullptr);

    // The exercise held by the window's squares and clue boxes.
    PathExercise exercise() const;
    // Shows `exercise` in the squares and clue boxes.
    void showExercise(const PathExercise &exercise);

    // Square k (row k / 10, column k % 10).
    const std::array<QLineEdit *, 100> &squares() const { return m_squares; }
    // Elements 0 to 9: the row letters; 10 to 19: the column numbers.
    const std::array<QLabel *, 20> &rulerLabels() const { return m_rulerLabels; }
    QPlainTextEdit *horizontalClues() const { return m_horizontal; }
    QPlainTextEdit *verticalClues() const { return m_vertical; }

    // Typing a letter moves on to the next square across (the default) or down.
    bool typesDown() const { return m_typesDown; }
    void setTypesDown(bool down);

public slots:
    void clearExercise() override;

protected:
    // The keyboard of the squares: arrows, typing, Backspace, Shift+Enter.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showRecord(const AnyExercise &exercise) override { showExercise(std::get<PathExercise>(exercise)); }
    AnyExercise record() const override { return exercise(); }
private:
    // The exercise shown, with what the window does not show (title, options,
    // explanations…): what is saved is this with the window's values.
    PathExercise m_base;
    std::array<QLineEdit *, 100> m_squares{};
    std::array<QLabel *, 20> m_rulerLabels{};
    QPlainTextEdit *m_horizontal = nullptr;
    QPlainTextEdit *m_vertical = nullptr;
    bool m_typesDown = false;
    QWidget *m_view = nullptr; // where the form shows (the scroll area's view)
    int m_baseSide = 0;        // a square's side at the form's first size
    int m_side = 0;            // and as the window's room gives it
    void focusSquare(int index);
    // The squares (and the rulers, and their letters) grow with the room the
    // window gives the form, from their first size up; the clues keep their share.
    void fitSquares();
};

} // namespace qv
