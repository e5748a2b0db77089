#pragma once

#include <QTableWidget>

#include <functional>

namespace qv::ui {

// Makes the view paint at most the first few thousand characters of each item:
// an item holding a whole file of text (megabytes on one line) would take the
// view minutes to measure and elide. The items keep their whole text.
void limitShownText(QAbstractItemView *view);

// The question grid of the editors: row 0 is the fixed header row and column 0
// the fixed number column; rows 1..n are the exercise's items. The grid is both
// the view and the store of the exercise while it is edited. Cells are not
// edited in place: a click reports the row, and the window's edit panel does the rest.
// The teacher moves from row to row with the mouse (any button) or the keyboard
// (arrows, Tab, Page Up/Down, Home/End); the fixed header row and number
// column never become the current cell that way, and a drag selects nothing.
class QuestionGrid : public QTableWidget
{
    Q_OBJECT
public:
    QuestionGrid(int rows, int columns, QWidget *parent = nullptr);

    // Asked before the teacher moves to another item row (`row`); false keeps
    // the grid on its current row.
    using RowChangeCheck = std::function<bool(int row)>;
    void setRowChangeCheck(RowChangeCheck check) { m_rowChangeCheck = std::move(check); }
    // Makes (row, column) current and the one highlighted cell.
    void highlightCell(int row, int column);

    QString text(int row, int column) const;
    void setText(int row, int column, const QString &text);
    // Empties every cell, header row and numbers included.
    void clearAll();

    // The column's share of the grid's width, in twips (its width in the
    // grid's first design): the columns from 1 share the width the number
    // column leaves, in proportion, each at least as wide as its header.
    void setColumnWidthTwips(int column, int twips);
    void setCurrentColumn(int column);
    void setCurrentCell(int row, int column);
    // The end row of the selection (the clicked row for an ordinary click).
    int rowSel() const;

signals:
    // A click on a cell of an item row (never on the fixed header row).
    void rowClicked(int row, int column);
    // The teacher has moved to the item row `row`: pressed a mouse button on it
    // (`pointed`), moved onto it with the keyboard, or pressed Enter on it (`pointed`).
    void rowChosen(int row, bool pointed);

public:
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    // The rows share the grid's height, so that the header and the ten items
    // show at once; the columns share its width.
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

public:
    // Typing in the grid does not jump to a cell starting with the typed text.
    void keyboardSearch(const QString &) override {}

private:
    void styleFixedCell(QTableWidgetItem *item, int row, int column) const;
    // The width the column's header (and, for column 0, the row numbers) needs.
    int neededWidth(int column) const;
    void shareWidth();

    QList<int> m_weights; // pixels, from the twips given per column

    bool mayMoveTo(int row);

    RowChangeCheck m_rowChangeCheck;
    bool m_pressRefused = false; // the release of a refused press changes nothing either
};

} // namespace qv::ui
