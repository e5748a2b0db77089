/*
 * Shows a GridModel in a table, editing its cells through a GridDelegate and driving the keyboard
 * itself. keyPressEvent() handles copy, paste, Enter, Delete, Backspace and one-letter typing, and
 * leaves other keys to QTableView. Moves go through moveOn(), which follows the typing direction,
 * or through tabTo(), which goes row by row; focusNextPrevChild() and closeEditor() use them for
 * Tab and for Enter in an editor. Typed letters, pastes and deletions all reach the model as one
 * GridModel::edit() each. m_written blocks further letters after one is written at the grid's
 * edge, and currentChanged() clears it whenever the current cell moves.
 */
#include "gui/grid/grid_view.h"

#include "gui/grid/grid_delegate.h"
#include "gui/grid/grid_model.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>

namespace qv::ui {

GridView::GridView(QWidget *parent)
    : QTableView(parent)
{
    // The view is the delegate's parent and deletes it.
    setItemDelegate(new GridDelegate(this));
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // The spreadsheet triggers by default; setOneLetterPerCell() drops AnyKeyPressed for a
    // crossword.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        // Clicking a label selects nothing, since its row or column is never selected as a whole.
        header->setSectionsClickable(false);
        header->setHighlightSections(true);
        // Lets setCellSide() make cells smaller than the header's usual minimum.
        header->setMinimumSectionSize(1);
        header->setDefaultAlignment(Qt::AlignCenter);
    }
}

void GridView::setGridModel(GridModel *model)
{
    // Signals of the model shown before stop reaching this view, so its resets no longer move the
    // current cell here.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    setModel(model);
    // The current cell stays where it was when the grid is shown anew (another
    // size), as long as the grid still has it.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        // Stored as (column, row), so x is the column and y the row.
        m_beforeReset = {currentIndex().column(), currentIndex().row()};
    });
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        // Resets the saved place to (-1, -1), so a later reset with no valid current cell restores
        // nothing.
        const QPoint before = std::exchange(m_beforeReset, QPoint(-1, -1));
        if (before.y() >= 0 && before.y() < m_model->rows() && before.x() >= 0 && before.x() < m_model->columns())
            setCurrentCell(before.y(), before.x());
        // sizeHint() depends on the number of rows and columns, so layouts must ask again.
        updateGeometry();
    });
}

void GridView::setOneLetterPerCell(bool oneLetter)
{
    m_oneLetter = oneLetter;
    EditTriggers triggers = QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed;
    // In one-letter mode a printable key never opens the editor; keyPressEvent() writes it into
    // the cell instead.
    if (!oneLetter)
        triggers |= QAbstractItemView::AnyKeyPressed;
    setEditTriggers(triggers);
}

void GridView::setCellSide(int side)
{
    m_side = side;
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        // Fixed sections keep the side; existing sections are resized and new ones take the
        // default.
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setDefaultSectionSize(side);
        for (int k = 0; k < header->count(); ++k)
            header->resizeSection(k, side);
    }
    horizontalHeader()->setFixedHeight(side);
    verticalHeader()->setFixedWidth(side);
    // sizeHint() covers the whole grid, so no scroll bar is needed.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    updateGeometry();
}

void GridView::setCurrentCell(int row, int column)
{
    // A place outside the grid, or no model, leaves the current cell as it is.
    if (!m_model || row < 0 || row >= m_model->rows() || column < 0 || column >= m_model->columns())
        return;
    setCurrentIndex(m_model->index(row, column));
}

bool GridView::moveOn(int steps)
{
    const QModelIndex current = currentIndex();
    if (!m_model || !current.isValid())
        return false;
    int row = current.row(), column = current.column();
    if (m_direction == Qt::Vertical) {
        // Going down keeps the column and does not wrap; the check after the branch refuses a row
        // past either edge.
        row += steps;
    } else {
        // k is the cell's place counted row by row. With 3 columns, from row 1, column 0, one step
        // back gives k = 2, which is row 0, column 2; from row 0, column 2, one step on gives k =
        // 3 in row 1, so the move is refused.
        const int k = row * m_model->columns() + column + steps;
        if (k < 0 || k >= m_model->rows() * m_model->columns())
            return false;
        // Typing goes on along the row only; going back (Backspace, Tab)
        // takes the end of the row before.
        if (steps > 0 && k / m_model->columns() != row)
            return false;
        row = k / m_model->columns();
        column = k % m_model->columns();
    }
    if (row < 0 || row >= m_model->rows())
        return false;
    setCurrentCell(row, column);
    return true;
}

QSize GridView::sizeHint() const
{
    if (m_side <= 0 || !m_model)
        return QTableView::sizeHint();
    // The frame is counted on both sides.
    const int frame = 2 * frameWidth();
    return {frame + verticalHeader()->width() + m_model->columns() * m_side,
            frame + horizontalHeader()->height() + m_model->rows() * m_side};
}

QSize GridView::minimumSizeHint() const
{
    // With a fixed cell side the view cannot shrink below the whole grid.
    return m_side > 0 ? sizeHint() : QTableView::minimumSizeHint();
}

void GridView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // A new current cell can take a letter again.
    m_written = false;
    QTableView::currentChanged(current, previous);
}

QModelIndexList GridView::selectedCells() const
{
    QModelIndexList cells = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    // With nothing selected, the current cell alone counts as selected.
    if (cells.isEmpty() && currentIndex().isValid())
        cells.append(currentIndex());
    return cells;
}

void GridView::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex current = currentIndex();
    // While a cell is being edited, keys go to QTableView and the editor.
    if (!m_model || !current.isValid() || state() == EditingState)
        return QTableView::keyPressEvent(event);
    // The keypad flag is ignored, so the keypad's Enter works like the main one.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->matches(QKeySequence::Copy)) {
        copySelection();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        paste();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter moves on and Shift+Enter moves back; Enter with any other modifier is swallowed.
        if (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)
            moveOn(modifiers == Qt::ShiftModifier ? -1 : 1);
        return;
    case Qt::Key_Delete:
        emptySelection();
        return;
    case Qt::Key_Backspace:
        if (modifiers != Qt::NoModifier)
            break;
        // An empty cell makes Backspace go back without emptying anything; otherwise the selection
        // is emptied and the current cell stays.
        if (m_model->text(current.row(), current.column()).isEmpty())
            moveOn(-1);
        else
            emptySelection();
        return;
    default:
        break;
    }
    const QString typed = event->text();
    // Shift is allowed, so capitals count as one character.
    const bool character = typed.size() == 1 && typed.at(0).isPrint()
                           && !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (m_oneLetter && character) {
        // Written in the cell, then on to the next; at the edge, the cell
        // keeps its letter.
        if (!m_written) {
            m_model->edit({CellEdit{current.row(), current.column(), typed}});
            // At the grid's edge moveOn() fails and m_written is set, so the next letter is
            // dropped until the current cell changes. On a successful move, currentChanged() has
            // already cleared the flag.
            m_written = !moveOn(1);
        }
        return;
    }
    // Arrows, F2 and the keys that open an editor in spreadsheet mode are handled here.
    QTableView::keyPressEvent(event);
}

bool GridView::tabTo(bool next)
{
    const QModelIndex current = currentIndex();
    if (!m_model || !current.isValid())
        return false;
    // Unlike moveOn() across, this wraps in both directions from one row's end to the next row's
    // start.
    const int k = current.row() * m_model->columns() + current.column() + (next ? 1 : -1);
    if (k < 0 || k >= m_model->rows() * m_model->columns())
        return false;
    setCurrentCell(k / m_model->columns(), k % m_model->columns());
    return true;
}

bool GridView::focusNextPrevChild(bool next)
{
    // Tab goes through the cells row by row, then on to the next control.
    if (tabKeyNavigation() && state() != EditingState && tabTo(next))
        return true;
    return QWidget::focusNextPrevChild(next);
}

void GridView::focusInEvent(QFocusEvent *event)
{
    // Come by Tab, the first cell; by Shift+Tab, the last.
    if (m_model && m_model->rows() > 0 && m_model->columns() > 0) {
        // Focus from Tab or Shift+Tab always starts at a corner; from other causes it keeps the
        // current cell, or takes the first if none is current.
        if (event->reason() == Qt::TabFocusReason)
            setCurrentCell(0, 0);
        else if (event->reason() == Qt::BacktabFocusReason)
            setCurrentCell(m_model->rows() - 1, m_model->columns() - 1);
        else if (!currentIndex().isValid())
            setCurrentCell(0, 0);
    }
    QTableView::focusInEvent(event);
}

void GridView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Enter kept the text: on to the next cell in the typing direction; Tab
    // and Shift+Tab: to the next or the one before, row by row, not edited.
    switch (hint) {
    case QAbstractItemDelegate::SubmitModelCache:
        // The delegate closes the editor on Enter with SubmitModelCache. NoHint keeps QTableView
        // from moving itself, so moveOn() alone decides the next cell.
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        moveOn(1);
        break;
    case QAbstractItemDelegate::EditNextItem:
    case QAbstractItemDelegate::EditPreviousItem:
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        // At either end of the grid tabTo() fails and the current cell stays.
        tabTo(hint == QAbstractItemDelegate::EditNextItem);
        break;
    default:
        QTableView::closeEditor(editor, hint);
    }
}

void GridView::copySelection() const
{
    const QModelIndexList cells = selectedCells();
    if (cells.isEmpty())
        return;
    // The extremes start out of range, so the first cell sets all four bounds of the rectangle.
    int top = m_model->rows(), left = m_model->columns(), bottom = -1, right = -1;
    for (const QModelIndex &cell : cells) {
        top = std::min(top, cell.row());
        bottom = std::max(bottom, cell.row());
        left = std::min(left, cell.column());
        right = std::max(right, cell.column());
    }
    QStringList lines;
    for (int r = top; r <= bottom; ++r) {
        QStringList line;
        // Every cell of the rectangle is copied, row by row.
        for (int c = left; c <= right; ++c)
            line << m_model->text(r, c);
        lines << line.join(u'\t');
    }
    // Tabs between cells and line breaks between rows, the block paste() reads back.
    QApplication::clipboard()->setText(lines.join(u'\n'));
}

void GridView::paste()
{
    QString text = QApplication::clipboard()->text();
    // CR is removed and one final line break dropped. With Windows line ends, "a\tb\r\nc\td\r\n"
    // becomes two rows of two cells, with no empty third row.
    text.remove(u'\r');
    if (text.endsWith(u'\n'))
        text.chop(1);
    // Only reached from keyPressEvent(), which has checked that the current cell is valid.
    const QModelIndex current = currentIndex();
    QList<CellEdit> edits;
    const QStringList lines = text.split(u'\n');
    for (qsizetype r = 0; r < lines.size(); ++r) {
        const QStringList values = lines.at(r).split(u'\t');
        for (qsizetype c = 0; c < values.size(); ++c)
            edits.append(CellEdit{current.row() + int(r), current.column() + int(c), values.at(c)});
    }
    // The whole block is one edit and so one step; cells past the grid's edges are left out by
    // edit().
    m_model->edit(edits);
}

void GridView::emptySelection()
{
    QList<CellEdit> edits;
    for (const QModelIndex &cell : selectedCells())
        edits.append(CellEdit{cell.row(), cell.column(), QString()});
    m_model->edit(edits);
}

} // namespace qv::ui
