#pragma once

#include <QTableView>

namespace qv::ui {

class GridModel;

// A view of a GridModel with the keyboard of a crossword or a spreadsheet:
// the arrows move from cell to cell and stop at the edges; Tab and Shift+Tab
// go through the cells row by row, and leave the grid after its last cell
// (before its first); F2 or a double click edits the cell in place; Enter
// moves on in the typing direction; Delete empties the cells selected, and
// Backspace empties the cell or, empty, goes back a cell. Ctrl+C copies the
// cells selected, Ctrl+V pastes a block of tab-separated lines (from a
// spreadsheet) from the current cell on, as one edit.
//
// A key typed in a cell either writes it and moves on to the next cell in the
// typing direction (one letter a cell, as in a crossword; at the grid's edge
// the cell keeps its letter until the teacher moves), or opens the cell's
// editor with it (a spreadsheet).
class GridView : public QTableView
{
    Q_OBJECT
public:
    explicit GridView(QWidget *parent = nullptr);

    void setGridModel(GridModel *model);
    GridModel *gridModel() const { return m_model; }

    // One letter a cell (a crossword), else each cell edited (a spreadsheet).
    void setOneLetterPerCell(bool oneLetter);
    // Where typing moves on: across (the default) or down.
    void setTypingDirection(Qt::Orientation direction) { m_direction = direction; }
    Qt::Orientation typingDirection() const { return m_direction; }

    // Square cells of that side, the labels' row and column as wide; the
    // view as large as the grid, without scroll bars.
    void setCellSide(int side);
    int cellSide() const { return m_side; }

    void setCurrentCell(int row, int column);
    // Moves `steps` cells on (back when negative) in the typing direction,
    // across the end of a row when going across. False at the grid's edge.
    bool moveOn(int steps);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Typing does not jump to a cell starting with the typed text.
    void keyboardSearch(const QString &) override {}

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    // The next cell row by row (the one before): false at the grid's end.
    bool tabTo(bool next);
    void copySelection() const;
    void paste();
    void emptySelection();
    QModelIndexList selectedCells() const;

    GridModel *m_model = nullptr;
    Qt::Orientation m_direction = Qt::Horizontal;
    bool m_oneLetter = false;
    bool m_written = false; // a letter written in the current cell that could not move on
    int m_side = 0;
    QPoint m_beforeReset{-1, -1};
};

} // namespace qv::ui
