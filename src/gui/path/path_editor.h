#pragma once

#include "gui/frame/editor_window.h"
#include "core/path/path_exercise.h"
#include "gui/grid/grid_model.h"

class QGroupBox;
class QPlainTextEdit;
class QSpinBox;

namespace qv {

namespace ui {
class GridModel;
class GridView;
} // namespace ui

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

    // The grid's squares: a view of the letters, row by row.
    ui::GridView *grid() const { return m_grid; }
    ui::GridModel *letters() const { return m_letters; }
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
    bool typesDown() const;
    void setTypesDown(bool down);

public slots:
    void clearExercise() override;

protected:
    // Shift+Enter in the grid, and the room the window gives the form.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showRecord(const AnyExercise &exercise) override { showExercise(std::get<PathExercise>(exercise)); }
    AnyExercise record() const override { return exercise(); }
private:
    // The exercise shown, with what the window does not show (title, options,
    // explanations…): what is saved is this with the window's values.
    PathExercise m_base;
    ui::GridModel *m_letters = nullptr;
    ui::GridView *m_grid = nullptr;
    QGroupBox *m_gridFrame = nullptr;
    QLayout *m_formLayout = nullptr;
    QSpinBox *m_rowsBox = nullptr;
    QSpinBox *m_columnsBox = nullptr;
    QPlainTextEdit *m_horizontal = nullptr;
    QPlainTextEdit *m_vertical = nullptr;
    QWidget *m_view = nullptr; // where the form shows (the scroll area's view)
    int m_baseSide = 0;        // a square's side at the form's first size
    int m_side = 0;            // and as the window's room gives it
    // The teacher's change of squares, one step of the history.
    void pushLetters(const QList<ui::CellEdit> &edits, const QString &stepName);
    // The size boxes as the base's size, the squares fitted to it.
    void layOutGrid();
    // Gives the squares that side, their letters a font to match.
    void setSquareSide(int side);
    // Shows the grid (size and squares) of `exercise`, the rest as it is.
    void showGrid(const PathExercise &exercise);
    // The squares (and the rulers, and their letters) grow with the room the
    // window gives the form, from their first size up; the clues keep their share.
    void fitSquares();
};

} // namespace qv
