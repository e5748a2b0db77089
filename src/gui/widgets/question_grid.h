#pragma once

#include <QFont>
#include <QTableView>

#include <functional>

class QAbstractItemModel;

namespace qv::ui {

class NumberedRows;

// Makes the view paint at most the first few thousand characters of each item:
// an item holding a whole file of text (megabytes on one line) would take the
// view minutes to measure and elide. The items keep their whole text.
void limitShownText(QAbstractItemView *view);

// The question grid of the editors: a view of the rows of a table model (see
// setRows), framed as the grids of the first design: row 0 is a fixed header
// row (the model's column headers, "Numéro" over the numbers) and column 0 a
// fixed number column (the model's row headers), so that the model's row r
// and column c are the grid's row r + 1 and column c + 1. Cells are not edited
// in place: a click reports the row, and the window's edit panel does the rest.
// The teacher moves from row to row with the mouse (any button) or the keyboard
// (arrows, Tab, Page Up/Down, Home/End); the fixed header row and number
// column never become the current cell that way, and a drag selects nothing.
// The rows share the grid's height while each has the room of a line of text;
// beyond that the grid scrolls.
class QuestionGrid : public QTableView
{
    Q_OBJECT
public:
    explicit QuestionGrid(QWidget *parent = nullptr);

    // The rows shown (not owned), their first `shownColumns` columns (all
    // when negative). The grid's model() frames them.
    void setRows(QAbstractItemModel *rows, int shownColumns = -1);
    QAbstractItemModel *rows() const;

    // The font of the fixed cells (bold in the header row): by default the
    // font the grid had when it was made.
    void setFixedCellFont(const QFont &font);

    // Asked before the teacher moves to another item row (`row`); false keeps
    // the grid on its current row.
    using RowChangeCheck = std::function<bool(int row)>;
    void setRowChangeCheck(RowChangeCheck check) { m_rowChangeCheck = std::move(check); }
    // Makes (row, column) current and the one highlighted cell.
    void highlightCell(int row, int column);

    // The text shown at (row, column), fixed cells included.
    QString text(int row, int column) const;
    int rowCount() const;
    int columnCount() const;
    int currentRow() const;
    int currentColumn() const;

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
    // The teacher has moved to the item row `row`: pressed a mouse button on it,
    // moved onto it with the keyboard, or pressed Enter on it (`toPanel`: the
    // keyboard goes on to the row's edit panel; a click leaves it on the grid).
    void rowChosen(int row, bool toPanel);

public:
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    // Typing in the grid does not jump to a cell starting with the typed text.
    void keyboardSearch(const QString &) override {}

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    // The width the column's header (and, for column 0, the row numbers) needs.
    int neededWidth(int column) const;
    void shareWidth();
    // The rows share the viewport's height, each at least a line of text high.
    void shareHeight();
    int lineHeight() const;
    bool mayMoveTo(int row);

    NumberedRows *m_framed = nullptr;
    QList<int> m_weights; // pixels, from the twips given per column
    RowChangeCheck m_rowChangeCheck;
    bool m_pressRefused = false; // the release of a refused press changes nothing either
    QPoint m_currentBeforeReset{-1, -1}; // (row, column) while the rows are replaced
};

} // namespace qv::ui
