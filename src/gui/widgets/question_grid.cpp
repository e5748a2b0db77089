#include "gui/widgets/question_grid.h"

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

#include <numeric>

#include <algorithm>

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

QuestionGrid::QuestionGrid(int rows, int columns, QWidget *parent)
    : QTableWidget(rows, columns, parent)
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
    m_weights.fill(0, columns);
    limitShownText(this);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            auto *item = new QTableWidgetItem;
            styleFixedCell(item, r, c);
            setItem(r, c, item);
        }
    }
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (row >= 1)
            emit rowClicked(row, column);
    });
}

void QuestionGrid::styleFixedCell(QTableWidgetItem *item, int row, int column) const
{
    if (row == 0 || column == 0) {
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(palette().button());
        item->setForeground(palette().buttonText());
        if (column == 0 && row > 0)
            item->setTextAlignment(Qt::AlignCenter);
        QFont bold = font();
        bold.setBold(row == 0);
        item->setFont(bold);
    } else {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
}

QString QuestionGrid::text(int row, int column) const
{
    const QTableWidgetItem *cell = item(row, column);
    return cell ? cell->text() : QString();
}

void QuestionGrid::setText(int row, int column, const QString &text)
{
    QTableWidgetItem *cell = item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        styleFixedCell(cell, row, column);
        setItem(row, column, cell);
    }
    cell->setText(text);
    if (row == 0 || column == 0)
        shareWidth();
}

void QuestionGrid::clearAll()
{
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            setText(r, c, QString());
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
    int needed = 0;
    // The header and the row numbers are shown whole (the item rows may be cut, with their tooltip).
    for (int r = 0; r < rowCount(); ++r) {
        if (r != 0 && column != 0)
            break;
        if (const QTableWidgetItem *cell = item(r, column); cell && !cell->text().isEmpty())
            // The item's font says what it changes (bold); the grid's font gives the rest.
            needed = std::max(needed, QFontMetrics(cell->font().resolve(font())).horizontalAdvance(cell->text()));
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

void QuestionGrid::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    const int rows = rowCount();
    if (rows > 0) {
        verticalHeader()->setMinimumSectionSize(1);
        verticalHeader()->setDefaultSectionSize(qMax(1, viewport()->height() / rows));
    }
    shareWidth();
}

QSize QuestionGrid::minimumSizeHint() const
{
    // Each row tall enough for its text.
    const QFontMetrics metrics(font());
    const int rowHeight = metrics.height() + 4;
    return QSize(minimumWidth(), rowHeight * rowCount() + 2 * frameWidth());
}

QSize QuestionGrid::sizeHint() const
{
    return minimumSizeHint().expandedTo(QTableWidget::sizeHint());
}

void QuestionGrid::setCurrentColumn(int column)
{
    const int row = currentRow() >= 1 ? currentRow() : 1;
    setCurrentCell(row, column);
}

void QuestionGrid::setCurrentCell(int row, int column)
{
    QTableWidget::setCurrentCell(row, column, QItemSelectionModel::NoUpdate);
}

void QuestionGrid::highlightCell(int row, int column)
{
    QTableWidget::setCurrentCell(row, column, QItemSelectionModel::ClearAndSelect);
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
    QTableWidget::mousePressEvent(event);
    if (pressed.isValid())
        emit rowChosen(pressed.row(), true);
}

void QuestionGrid::mouseMoveEvent(QMouseEvent *event)
{
    // A drag would move the current cell to another row unasked.
    if (event->buttons() != Qt::NoButton) {
        event->accept();
        return;
    }
    QTableWidget::mouseMoveEvent(event);
}

void QuestionGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressRefused) {
        m_pressRefused = false;
        event->accept();
        return;
    }
    QTableWidget::mouseReleaseEvent(event);
}

void QuestionGrid::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentRow() >= 1) {
        emit rowChosen(currentRow(), true);
        event->accept();
        return;
    }
    const int before = currentRow();
    QTableWidget::keyPressEvent(event);
    if (currentRow() != before && currentRow() >= 1)
        emit rowChosen(currentRow(), false);
}

QModelIndex QuestionGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    QModelIndex target = QTableWidget::moveCursor(action, modifiers);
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
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty())
        return currentRow();
    return ranges.constLast().bottomRow();
}

} // namespace qv::ui
