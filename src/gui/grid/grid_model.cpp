/*
 * Keeps a rows by columns grid of strings in one flat list, row by row, so cell (row, column) sits
 * at row * columns + column. setGrid() replaces the whole grid inside a model reset, and setText()
 * changes one cell and signals only that cell. Teacher edits, whether from the delegate through
 * setData() or from the view through edit(), are cut to each cell's limit, cleared of cells
 * outside the grid or unchanged, and merged by cell. The kept edits then go to the edit handler as
 * one call, or straight to setText() when no handler is set.
 */
#include "gui/grid/grid_model.h"

#include <algorithm>

namespace qv::ui {

GridModel::GridModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void GridModel::setGrid(int rows, int columns, const QList<QString> &cells)
{
    beginResetModel();
    // Negative sizes count as zero, so the product sizing the list is never negative.
    m_rows = std::max(0, rows);
    m_columns = std::max(0, columns);
    // Extra cells are dropped and missing ones padded empty: with 2 rows, 3 columns and 4 cells,
    // the list keeps the 4 and gains 2 empty strings; with 7 cells it keeps the first 6.
    m_cells = cells.mid(0, qsizetype(m_rows) * m_columns);
    m_cells.resize(qsizetype(m_rows) * m_columns);
    endResetModel();
}

QString GridModel::text(int row, int column) const
{
    // A cell outside the grid reads as an empty string.
    return contains(row, column) ? m_cells.at(qsizetype(row) * m_columns + column) : QString();
}

void GridModel::setText(int row, int column, const QString &text)
{
    if (!contains(row, column))
        return;
    QString &cell = m_cells[qsizetype(row) * m_columns + column];
    // Giving a cell the text it already holds emits nothing.
    if (cell == text)
        return;
    cell = text;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed);
}

void GridModel::setLabels(Label rowLabel, Label columnLabel)
{
    m_rowLabel = std::move(rowLabel);
    m_columnLabel = std::move(columnLabel);
    // An empty grid has no sections to name, so no range from 0 to -1 is signalled.
    if (m_rows > 0)
        emit headerDataChanged(Qt::Vertical, 0, m_rows - 1);
    if (m_columns > 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
}

int GridModel::maxLength(int row, int column) const
{
    if (m_maxLength <= 0)
        return 0;
    // A cell holding more than the limit gets its own length as its limit. With a limit of 5 and a
    // cell of 8 characters, an edit of 10 is cut to 8 and equals the cell, so it is dropped, while
    // an edit of 3 is kept.
    return int(std::max<qsizetype>(m_maxLength, text(row, column).size()));
}

bool GridModel::edit(const QList<CellEdit> &edits, const QString &stepName)
{
    QList<CellEdit> kept;
    // Each edit is taken by value, so the truncation below changes only this copy.
    for (CellEdit e : edits) {
        if (!contains(e.row, e.column))
            continue;
        if (const int limit = maxLength(e.row, e.column); limit > 0)
            e.text.truncate(limit);
        if (e.text == text(e.row, e.column))
            continue;
        // A cell edited twice in one edit takes its last text.
        const auto same = std::find_if(kept.begin(), kept.end(),
                                       [&e](const CellEdit &k) { return k.row == e.row && k.column == e.column; });
        if (same != kept.end())
            same->text = e.text;
        else
            kept.append(e);
    }
    // Returns false without calling the handler, so an edit that changes nothing makes no step.
    if (kept.isEmpty())
        return false;
    if (m_editHandler) {
        // With a handler, edit() itself changes no cell.
        m_editHandler(kept, stepName);
    } else {
        for (const CellEdit &e : std::as_const(kept))
            setText(e.row, e.column, e.text);
    }
    return true;
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !contains(index.row(), index.column()))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        // One alignment serves every cell.
        return QVariant::fromValue(m_alignment);
    case Qt::AccessibleTextRole: {
        // Read out by its place, then what it holds.
        const QString place = QStringLiteral("ligne %1, colonne %2").arg(index.row() + 1).arg(index.column() + 1);
        const QString held = text(index.row(), index.column());
        // Row 1, column 2 holding "x" reads as "ligne 2, colonne 3" followed by a no-break space,
        // ": " and "x".
        return held.isEmpty() ? place : QStringLiteral("%1\u00a0: %2").arg(place, held);
    }
    case MaxLengthRole:
        // This is the grid-wide limit, not maxLength() for the cell; the delegate widens it to the
        // cell's text itself.
        return m_maxLength;
    default:
        return {};
    }
}

bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    // Goes through edit() like every other edit, so the typed text is cut, compared and made a
    // step the same way.
    edit({CellEdit{index.row(), index.column(), value.toString()}});
    return true;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    const Label &label = orientation == Qt::Vertical ? m_rowLabel : m_columnLabel;
    // With no label function the header shows the section's number from 1, so section 0 shows "1".
    return label ? label(section) : QString::number(section + 1);
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

} // namespace qv::ui
