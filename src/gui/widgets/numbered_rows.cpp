/*
 * Wraps a source model in a fixed frame: a header row above it and a number column at its left, so
 * that each source cell sits one row down and one column right. setSource ties the source's
 * signals to this model's own, shifting rows by one, and turns column and layout changes into
 * whole resets. data and flags send row 0 and column 0 to fixedData, whose look setFixedLook sets,
 * and every other cell back to the source.
 */
#include "gui/widgets/numbered_rows.h"

#include <algorithm>
#include <utility>

namespace qv::ui {

// The source's columns framed here, capped by m_shownColumns when it is not negative; 0 without a
// source. A source of 7 columns gives 5 when shownColumns is 5, and 7 when it is -1.
int NumberedRows::sourceColumns() const
{
    if (!m_source)
        return 0;
    const int columns = m_source->columnCount();
    return m_shownColumns < 0 ? columns : std::min(columns, m_shownColumns);
}

void NumberedRows::setSource(QAbstractItemModel *source, int shownColumns)
{
    // Everything is done inside one reset, because columnCount depends on m_shownColumns and the
    // views must see the new source only after endResetModel.
    beginResetModel();
    m_shownColumns = shownColumns;
    // The old source's signals are cut first, so that they no longer reach this model.
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_source = source;
    if (source) {
        // The source's changes, one row down and one column right.
        m_connections = {
            connect(source, &QAbstractItemModel::dataChanged, this,
                    [this](const QModelIndex &from, const QModelIndex &to, const QList<int> &roles) {
                        // The changed range is cut to the shown columns, and a change lying wholly
                        // in hidden columns emits nothing: with 3 columns shown, a change of
                        // columns 2 to 6 gives last 2 and emits this model's column 3 alone.
                        const int last = std::min(to.column(), sourceColumns() - 1);
                        if (from.column() <= last)
                            emit dataChanged(index(from.row() + 1, from.column() + 1), index(to.row() + 1, last + 1), roles);
                    }),
            connect(source, &QAbstractItemModel::headerDataChanged, this,
                    [this](Qt::Orientation orientation, int first, int last) {
                        // A vertical header change is the number cells of column 0; a horizontal
                        // one is row 0, cut to the shown columns.
                        if (orientation == Qt::Vertical)
                            emit dataChanged(index(first + 1, 0), index(last + 1, 0));
                        else if (first < sourceColumns())
                            emit dataChanged(index(0, first + 1), index(0, std::min(last, sourceColumns() - 1) + 1));
                    }),
            connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); }),
            connect(source, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); }),
            connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
                    [this](const QModelIndex &, int first, int last) { beginInsertRows({}, first + 1, last + 1); }),
            connect(source, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); }),
            connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                    [this](const QModelIndex &, int first, int last) { beginRemoveRows({}, first + 1, last + 1); }),
            connect(source, &QAbstractItemModel::rowsRemoved, this, [this] { endRemoveRows(); }),
            connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this,
                    [this](const QModelIndex &, int first, int last, const QModelIndex &, int to) {
                        // The destination row is shifted by one, like the moved rows.
                        beginMoveRows({}, first + 1, last + 1, {}, to + 1);
                    }),
            connect(source, &QAbstractItemModel::rowsMoved, this, [this] { endMoveRows(); }),
            // Columns change with the whole table.
            connect(source, &QAbstractItemModel::columnsAboutToBeInserted, this, [this] { beginResetModel(); }),
            connect(source, &QAbstractItemModel::columnsInserted, this, [this] { endResetModel(); }),
            connect(source, &QAbstractItemModel::columnsAboutToBeRemoved, this, [this] { beginResetModel(); }),
            connect(source, &QAbstractItemModel::columnsRemoved, this, [this] { endResetModel(); }),
            connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] { beginResetModel(); }),
            connect(source, &QAbstractItemModel::layoutChanged, this, [this] { endResetModel(); }),
            // A source deleted first leaves the frame alone (and is asked nothing more).
            connect(source, &QObject::destroyed, this,
                    [this] {
                        // With the source gone, the frame keeps only its header row and number
                        // column, and data answers nothing for the rest.
                        beginResetModel();
                        m_source = nullptr;
                        m_connections.clear();
                        endResetModel();
                    }),
        };
    }
    endResetModel();
}

void NumberedRows::setFixedLook(const QBrush &background, const QBrush &text, const QFont &font)
{
    m_background = background;
    m_text = text;
    m_font = font;
    // Two ranges, because the fixed cells form an L: column 0 over every row, then row 0 over
    // every column. Both exist even without a source, as the counts are one more than the
    // source's.
    emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
    emit dataChanged(index(0, 0), index(0, columnCount() - 1));
}

QVariant NumberedRows::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // Fixed cells answer even without a source.
    if (index.row() == 0 || index.column() == 0)
        return fixedData(index.row(), index.column(), role);
    if (!m_source)
        return {};
    // Back to the source's coordinates.
    return m_source->data(m_source->index(index.row() - 1, index.column() - 1), role);
}

QVariant NumberedRows::fixedData(int row, int column, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        if (row == 0 && column == 0)
            return QStringLiteral("Numéro");
        if (!m_source)
            return {};
        // Both headers come from the source, shifted back by one.
        return row == 0 ? m_source->headerData(column - 1, Qt::Horizontal).toString()
                        : m_source->headerData(row - 1, Qt::Vertical).toString();
    case Qt::BackgroundRole:
        return m_background;
    case Qt::ForegroundRole:
        return m_text;
    case Qt::FontRole: {
        QFont font = m_font;
        // Only the header row is bold, the corner included; the numbers are not.
        font.setBold(row == 0);
        return font;
    }
    case Qt::TextAlignmentRole:
        // The numbers are centred; the header row keeps the view's default alignment.
        return column == 0 && row > 0 ? QVariant(int(Qt::AlignCenter)) : QVariant();
    default:
        return {};
    }
}

Qt::ItemFlags NumberedRows::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Fixed cells are enabled but not selectable, and so is every cell while there is no source.
    if (index.row() == 0 || index.column() == 0 || !m_source)
        return Qt::ItemIsEnabled;
    // Edited elsewhere (the edit panel), never in the cell.
    return m_source->flags(m_source->index(index.row() - 1, index.column() - 1)) & ~Qt::ItemIsEditable;
}

} // namespace qv::ui
