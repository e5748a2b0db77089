#pragma once

#include "gui/frame/editor_window.h"
#include "core/path/path_exercise.h"

#include <QList>

#include <array>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace qv {

// PathEditor: a grid of one-letter squares, 4 to 20 rows ("A", "B"…) and
// columns ("1", "2"…), ten by ten at first, its size set under it ("Taille"),
// and the across and down clue texts.
class PathEditor : public EditorWindow
{
    Q_OBJECT
public:
    explicit PathEditor(QWidget *parent = nullptr);

    // The exercise held by the window's squares and clue boxes.
    PathExercise exercise() const;
    // Shows `exercise` in the squares and clue boxes.
    void showExercise(const PathExercise &exercise);

    // The squares of the grid, row by row: square k is at row k / columns,
    // column k % columns.
    const QList<QLineEdit *> &squares() const { return m_shown; }
    QPlainTextEdit *horizontalClues() const { return m_horizontal; }
    // The grid's size: rows and columns.
    QSpinBox *rowsBox() const { return m_rowsBox; }
    QSpinBox *columnsBox() const { return m_columnsBox; }

    // Gives the grid `rows` rows and `columns` columns (4 to 20 each), one
    // step of the undo; the letters outside it are dropped, after the
    // teacher said yes. False when nothing changed.
    bool resizeGrid(int rows, int columns);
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
    // Every square made so far at row r, column c: r * MaxPathSize + c; the
    // grid shows those within its size, made as a larger grid needs them.
    std::array<QLineEdit *, MaxPathSize * MaxPathSize> m_squares{};
    std::array<QLabel *, MaxPathSize> m_rowLabels{};
    std::array<QLabel *, MaxPathSize> m_columnLabels{};
    QList<QLineEdit *> m_shown; // the grid's squares, row by row
    QGridLayout *m_gridLayout = nullptr;
    QLayout *m_formLayout = nullptr;
    QSpinBox *m_rowsBox = nullptr;
    QSpinBox *m_columnsBox = nullptr;
    QPlainTextEdit *m_horizontal = nullptr;
    QPlainTextEdit *m_vertical = nullptr;
    bool m_typesDown = false;
    QWidget *m_view = nullptr; // where the form shows (the scroll area's view)
    int m_baseSide = 0;        // a square's side at the form's first size
    int m_side = 0;            // and as the window's room gives it
    void focusSquare(int index);
    // Makes the squares (and the rulers) of a grid of that size not made yet.
    void makeSquares(int rows, int columns);
    // Shows the squares within the base's size, hides the others.
    void layOutGrid();
    // Shows the grid (size and squares) of `exercise`, the rest as it is.
    void showGrid(const PathExercise &exercise);
    // The squares (and the rulers, and their letters) grow with the room the
    // window gives the form, from their first size up; the clues keep their share.
    void fitSquares();
};

} // namespace qv
