#include "gui/widgets/question_grid.h"

#include "gui/widgets/numbered_rows.h"
#include "gui/widgets/twips.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>
#include <numeric>

namespace qv::ui {

namespace {

class ShortTextDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Far more than a cell or a list line can show.
    static constexpr qsizetype Shown = 2000;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->text.size() > Shown)
            option->text.truncate(Shown);
    }

    // A text too long for its cell shows whole as the cell's tooltip; a text
    // shown whole has none. Measured when asked, so that the tooltip follows
    // the text and the column's width.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        if (event->type() != QEvent::ToolTip || !index.isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        QStyleOptionViewItem shown = option;
        initStyleOption(&shown, index);
        const QString whole = index.data(Qt::DisplayRole).toString();
        if (whole.isEmpty() || !isElided(shown, view)) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        QToolTip::showText(event->globalPos(), whole.left(Shown), view->viewport(), view->visualRect(index));
        return true;
    }

private:
    static bool isElided(const QStyleOptionViewItem &option, const QAbstractItemView *view)
    {
        const QWidget *widget = option.widget ? option.widget : view;
        QStyle *style = widget->style();
        // The text's room in the cell: the style's text rectangle less the margins it draws the text within.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &option, widget).adjusted(margin, 0, -margin, 0);
        const QFontMetrics metrics(option.font);
        for (const QString &line : option.text.split(u'\n')) {
            if (metrics.horizontalAdvance(line) > room.width())
                return true;
        }
        return option.text.size() >= Shown;
    }
};

} // namespace

void limitShownText(QAbstractItemView *view)
{
    view->setItemDelegate(new ShortTextDelegate(view));
}

QuestionGrid::QuestionGrid(QWidget *parent)
    : QTableView(parent)
    , m_framed(new NumberedRows(this))
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    // Tab leaves the grid for the next control; the arrow keys move between cells.
    setTabKeyNavigation(false);
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    limitShownText(this);
    m_framed->setFixedLook(palette().button(), palette().buttonText(), font());
    setModel(m_framed);
    // The current cell stays where it was when the rows are replaced (a file opened).
    connect(m_framed, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { m_currentBeforeReset = {currentColumn(), currentRow()}; });
    connect(m_framed, &QAbstractItemModel::modelReset, this, [this] {
        const QPoint before = std::exchange(m_currentBeforeReset, QPoint(-1, -1));
        if (before.y() >= 0 && before.y() < rowCount() && before.x() >= 0 && before.x() < columnCount())
            setCurrentCell(before.y(), before.x());
        shareWidth();
        shareHeight();
    });
    connect(m_framed, &QAbstractItemModel::rowsInserted, this, [this] {
        shareWidth();
        shareHeight();
    });
    connect(m_framed, &QAbstractItemModel::rowsRemoved, this, [this] {
        shareWidth();
        shareHeight();
    });
    connect(this, &QTableView::clicked, this, [this](const QModelIndex &index) {
        if (index.row() >= 1)
            emit rowClicked(index.row(), index.column());
    });
}

void QuestionGrid::setRows(QAbstractItemModel *rows, int shownColumns)
{
    m_framed->setSource(rows, shownColumns);
    if (m_weights.size() < columnCount())
        m_weights.resize(columnCount(), 0);
}

QAbstractItemModel *QuestionGrid::rows() const
{
    return m_framed->source();
}

void QuestionGrid::setFixedCellFont(const QFont &font)
{
    m_framed->setFixedLook(palette().button(), palette().buttonText(), font);
    shareWidth();
}

QString QuestionGrid::text(int row, int column) const
{
    return model()->index(row, column).data().toString();
}

int QuestionGrid::rowCount() const
{
    return model()->rowCount();
}

int QuestionGrid::columnCount() const
{
    return model()->columnCount();
}

int QuestionGrid::currentRow() const
{
    return currentIndex().row();
}

int QuestionGrid::currentColumn() const
{
    return currentIndex().column();
}

void QuestionGrid::setColumnWidthTwips(int column, int value)
{
    if (column >= m_weights.size())
        m_weights.resize(column + 1, 0);
    m_weights[column] = twips(value);
    shareWidth();
}

int QuestionGrid::neededWidth(int column) const
{
    // The header and the row numbers are shown whole (the item rows may be
    // cut, with their tooltip); the last number is the widest.
    QList<int> rows{0};
    if (column == 0 && rowCount() > 1)
        rows << 1 << rowCount() - 1;
    int needed = 0;
    for (const int r : rows) {
        const QModelIndex cell = model()->index(r, column);
        const QString shown = cell.data().toString();
        if (shown.isEmpty())
            continue;
        // The cell's font says what it changes (bold); the grid's font gives the rest.
        const QFont cellFont = cell.data(Qt::FontRole).value<QFont>().resolve(font());
        needed = std::max(needed, QFontMetrics(cellFont).horizontalAdvance(shown));
    }
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    return needed + margin + 4;
}

void QuestionGrid::shareWidth()
{
    const int columns = columnCount();
    if (columns == 0)
        return;
    QList<int> needed(columns);
    for (int c = 0; c < columns; ++c)
        needed[c] = neededWidth(c);
    // Column 0 (the row numbers) keeps its width; the others share the rest
    // in proportion to their widths in twips, each at least as wide as its header.
    const int numbers = std::max(m_weights.value(0), needed[0]);
    const int frame = 2 * frameWidth();
    const int neededTotal = std::accumulate(needed.begin() + 1, needed.end(), numbers);
    const int minimum = neededTotal + frame;
    if (minimumWidth() != minimum)
        setMinimumWidth(minimum);
    const int rest = std::max(0, viewport()->width() - numbers);
    int weights = 0;
    for (int c = 1; c < columns; ++c)
        weights += std::max(1, m_weights.value(c));
    // Columns whose share is less than their header take what they need; the others share what is left.
    QList<int> widths(columns, 0);
    QList<bool> fixed(columns, false);
    int left = rest;
    for (bool changed = true; changed;) {
        changed = false;
        for (int c = 1; c < columns; ++c) {
            if (fixed[c] || weights <= 0)
                continue;
            if (left * std::max(1, m_weights.value(c)) / weights < needed[c]) {
                fixed[c] = true;
                widths[c] = needed[c];
                left -= needed[c];
                weights -= std::max(1, m_weights.value(c));
                changed = true;
            }
        }
    }
    int lastFree = -1, given = 0;
    for (int c = 1; c < columns; ++c) {
        if (fixed[c])
            continue;
        widths[c] = weights > 0 ? left * std::max(1, m_weights.value(c)) / weights : needed[c];
        given += widths[c];
        lastFree = c;
    }
    // The rounding goes to the last shared column, so that the columns fill the grid.
    if (lastFree > 0)
        widths[lastFree] += std::max(0, left - given);
    setColumnWidth(0, numbers);
    for (int c = 1; c < columns; ++c)
        setColumnWidth(c, widths[c]);
}

int QuestionGrid::lineHeight() const
{
    return QFontMetrics(font()).height() + 4;
}

void QuestionGrid::shareHeight()
{
    const int rows = rowCount();
    if (rows > 0)
        verticalHeader()->setDefaultSectionSize(std::max(lineHeight(), viewport()->height() / rows));
}

void QuestionGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    shareHeight();
    shareWidth();
}

// Rows shown at once in the smallest grid: the header and ten items.
constexpr int RowsShownAtLeast = 11;

QSize QuestionGrid::minimumSizeHint() const
{
    // Each row tall enough for its text.
    return QSize(minimumWidth(), lineHeight() * std::min(rowCount(), RowsShownAtLeast) + 2 * frameWidth());
}

QSize QuestionGrid::sizeHint() const
{
    return minimumSizeHint().expandedTo(QTableView::sizeHint());
}

void QuestionGrid::setCurrentColumn(int column)
{
    const int row = currentRow() >= 1 ? currentRow() : 1;
    setCurrentCell(row, column);
}

void QuestionGrid::setCurrentCell(int row, int column)
{
    selectionModel()->setCurrentIndex(model()->index(row, column), QItemSelectionModel::NoUpdate);
}

void QuestionGrid::highlightCell(int row, int column)
{
    selectionModel()->setCurrentIndex(model()->index(row, column), QItemSelectionModel::ClearAndSelect);
}

bool QuestionGrid::mayMoveTo(int row)
{
    return !m_rowChangeCheck || m_rowChangeCheck(row);
}

void QuestionGrid::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex pressed = indexAt(event->position().toPoint());
    m_pressRefused = false;
    if (pressed.isValid() && (pressed.row() < 1 || !mayMoveTo(pressed.row()))) {
        // The header row holds no item; a refused row change leaves the grid as it was.
        m_pressRefused = true;
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
    if (pressed.isValid())
        emit rowChosen(pressed.row(), false);
}

void QuestionGrid::mouseMoveEvent(QMouseEvent *event)
{
    // A drag would move the current cell to another row unasked.
    if (event->buttons() != Qt::NoButton) {
        event->accept();
        return;
    }
    QTableView::mouseMoveEvent(event);
}

void QuestionGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressRefused) {
        m_pressRefused = false;
        event->accept();
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

void QuestionGrid::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentRow() >= 1) {
        emit rowChosen(currentRow(), true);
        event->accept();
        return;
    }
    const int before = currentRow();
    QTableView::keyPressEvent(event);
    if (currentRow() != before && currentRow() >= 1)
        emit rowChosen(currentRow(), false);
}

QModelIndex QuestionGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    QModelIndex target = QTableView::moveCursor(action, modifiers);
    if (!target.isValid())
        return target;
    // Only the item cells: rows from 1, columns from 1.
    int row = target.row();
    int column = target.column();
    if (column < 1) {
        if (action == MovePrevious && current.isValid() && current.column() <= 1) {
            row = current.row() - 1;
            column = columnCount() - 1;
        } else {
            column = 1;
        }
    }
    row = std::max(row, 1);
    target = model()->index(row, column);
    if (current.isValid() && row != current.row() && !mayMoveTo(row))
        return current;
    return target;
}

int QuestionGrid::rowSel() const
{
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty())
        return currentRow();
    return selection.constLast().bottom();
}

} // namespace qv::ui
