#pragma once

#include <QTableWidget>

namespace qv::ui {

// Makes the view paint at most the first few thousand characters of each item:
// an item holding a whole file of text (megabytes on one line) would take the
// view minutes to measure and elide. The items keep their whole text.
void limitShownText(QAbstractItemView *view);

// The question grid of the editors: row 0 is the fixed header row and column 0
// the fixed number column; rows 1..n are the exercise's items. The grid is both
// the view and the store of the exercise while it is edited. Cells are not
// edited in place: a click reports the row, and the window's edit panel does the rest.
class QuestionGrid : public QTableWidget
{
    Q_OBJECT
public:
    QuestionGrid(int rows, int columns, QWidget *parent = nullptr);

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

public:
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    // The rows share the grid's height, so that the header and the ten items
    // show at once; the columns share its width.
    void resizeEvent(QResizeEvent *event) override;

private:
    void styleFixedCell(QTableWidgetItem *item, int row, int column) const;
    // The width the column's header (and, for column 0, the row numbers) needs.
    int neededWidth(int column) const;
    void shareWidth();

    QList<int> m_weights; // pixels, from the twips given per column
};

} // namespace qv::ui
