#include "gui/widgets/question_grid.h"

#include "gui/widgets/twips.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QResizeEvent>
#include <QStyledItemDelegate>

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
    if (row == 0) {
        const int needed = QFontMetrics(cell->font()).horizontalAdvance(text) + 12;
        if (columnWidth(column) < needed)
            setColumnWidth(column, needed);
    }
}

void QuestionGrid::clearAll()
{
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            setText(r, c, QString());
}

void QuestionGrid::setColumnWidthTwips(int column, int value)
{
    // Never narrower than the column's header text in this system's fonts.
    const QTableWidgetItem *header = item(0, column);
    const int needed = header ? QFontMetrics(header->font()).horizontalAdvance(header->text()) + 12 : 0;
    setColumnWidth(column, qMax(twips(value), needed));
}

void QuestionGrid::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    const int rows = rowCount();
    if (rows > 0) {
        verticalHeader()->setMinimumSectionSize(1);
        verticalHeader()->setDefaultSectionSize(qMax(1, viewport()->height() / rows));
    }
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

int QuestionGrid::rowSel() const
{
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty())
        return currentRow();
    return ranges.constLast().bottomRow();
}

} // namespace qv::ui
