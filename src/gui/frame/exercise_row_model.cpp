/*
 * Holds an exercise's rows as texts, one list per row fitted to the column count, beside a
 * parallel list of origins that ties each row to an item of the last setRows. Views edit one cell
 * through setData or a whole row through setRowValues; inserting, taking and swapping change both
 * lists together inside Qt's begin/end calls, so the grid and the panel follow each step.
 */
#include "gui/frame/exercise_row_model.h"

#include <algorithm>

namespace qv::ui {

ExerciseRowModel::ExerciseRowModel(const QList<RowColumn> &columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_columns(columns)
{
}

int ExerciseRowModel::gridColumnCount() const
{
    // Counts the columns marked inGrid, wherever they stand in the list.
    return int(std::count_if(m_columns.cbegin(), m_columns.cend(), [](const RowColumn &column) { return column.inGrid; }));
}

bool ExerciseRowModel::isBlankRow(const QStringList &values) const
{
    for (qsizetype c = 0; c < values.size(); ++c) {
        // A value counts as filled only when it holds more than spaces and differs from the new
        // row's value in its column: with a new row {"", "4"}, {" ", "4"} is blank and {"", "3"}
        // is not; past the new row's end the comparison is with an empty text.
        if (!values.at(c).trimmed().isEmpty() && values.at(c) != m_newRow.value(c))
            return false;
    }
    return true;
}

int ExerciseRowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ExerciseRowModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ExerciseRowModel::data(const QModelIndex &index, int role) const
{
    // Indices of another model or out of range are refused, so the at() calls below stay in
    // bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_rows.at(index.row()).at(index.column());
}

bool ExerciseRowModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::EditRole)
        return false;
    QString &field = m_rows[index.row()][index.column()];
    const QString text = value.toString();
    // An unchanged text is still accepted (true) but signals nothing.
    if (field != text) {
        field = text;
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    }
    return true;
}

Qt::ItemFlags ExerciseRowModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant ExerciseRowModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return {};
    if (orientation == Qt::Vertical)
        return section < rowCount() ? QVariant(QString::number(section + 1)) : QVariant();
    return section < columnCount() ? QVariant(m_columns.at(section).header.toString()) : QVariant();
}

QStringList ExerciseRowModel::fitted(const QStringList &values) const
{
    // Drops values past the last column and pads with empty texts: with three columns, {"a"} gives
    // {"a", "", ""}.
    QStringList row = values.mid(0, m_columns.size());
    while (row.size() < m_columns.size())
        row.append(QString());
    return row;
}

void ExerciseRowModel::setRows(const QList<QStringList> &rows)
{
    beginResetModel();
    m_rows.clear();
    m_origins.clear();
    m_rows.reserve(rows.size());
    for (const QStringList &row : rows) {
        // Every row set here is its own item, so the origins read 0, 1, 2…
        m_origins.append(int(m_rows.size()));
        m_rows.append(fitted(row));
    }
    endResetModel();
}

QStringList ExerciseRowModel::rowValues(int row) const
{
    // An out-of-range row gives an empty list.
    return m_rows.value(row);
}

void ExerciseRowModel::setRowValues(int row, const QStringList &values)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const QStringList fittedValues = fitted(values);
    if (m_rows.at(row) == fittedValues)
        return;
    m_rows[row] = fittedValues;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::DisplayRole, Qt::EditRole});
}

void ExerciseRowModel::insertItemRow(int row, const QStringList &values, int origin)
{
    // A row past the end appends and a negative one inserts first; empty values take the new
    // row's, fitted, so an unset new row gives empty texts.
    row = std::clamp(row, 0, int(m_rows.size()));
    beginInsertRows({}, row, row);
    m_rows.insert(row, fitted(values.isEmpty() ? m_newRow : values));
    m_origins.insert(row, origin);
    endInsertRows();
}

std::pair<QStringList, int> ExerciseRowModel::takeItemRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return {QStringList(), -1};
    beginRemoveRows({}, row, row);
    // Both lists lose the same entry, keeping origins aligned with rows; the pair matches
    // insertItemRow's values and origin for an undo.
    std::pair<QStringList, int> taken{m_rows.takeAt(row), m_origins.takeAt(row)};
    endRemoveRows();
    return taken;
}

void ExerciseRowModel::swapWithNext(int row)
{
    // The last row, or one outside, has no next row, and nothing changes.
    if (row < 0 || row + 1 >= m_rows.size())
        return;
    // Qt's move puts the row before the destination: the next row goes up.
    beginMoveRows({}, row + 1, row + 1, {}, row);
    m_rows.swapItemsAt(row, row + 1);
    m_origins.swapItemsAt(row, row + 1);
    endMoveRows();
}

} // namespace qv::ui
