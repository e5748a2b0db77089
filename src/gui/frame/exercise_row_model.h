#pragma once

#include "core/exercise_type.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include <utility>

namespace qv::ui {

// The rows of an exercise while an editor edits them: one row per item of
// the exercise (a question, a sentence…), one column per field of a row, as
// the list of types describes the type's rows (RowTable). The editor reads
// its exercise from here and shows it here; its grid and edit panel are views
// of it. The rows are texts, whatever their number.
class ExerciseRowModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ExerciseRowModel(const QList<RowColumn> &columns, QObject *parent = nullptr);

    const QList<RowColumn> &columns() const { return m_columns; }
    // The columns the grid shows: the first ones; the others are edited in
    // the edit panel alone (an explanation).
    int gridColumnCount() const;
    // The values of a row inserted empty (a question's number of choices);
    // empty texts by default.
    void setNewRowValues(const QStringList &values) { m_newRow = values; }
    // Whether `values` are those of a row never filled: empty (or spaces, as
    // some files hold them), or as a new row has them.
    bool isBlankRow(const QStringList &values) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    // The text of a field (display and edit roles).
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // The columns' headers; the rows' numbers, from 1.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Every row, one value per column.
    const QList<QStringList> &rows() const { return m_rows; }
    // Replaces every row (a row's missing values: empty; extra ones dropped).
    void setRows(const QList<QStringList> &rows);
    // Row `row` (from 0), one value per column.
    QStringList rowValues(int row) const;
    void setRowValues(int row, const QStringList &values);

    // For each row, the item of the exercise last shown (setRows) that it
    // holds, -1 for a row inserted since: an editor gives each row back the
    // rest of its item (explanation, further choices) by it.
    const QList<int> &origins() const { return m_origins; }
    // Inserts a row before `row` (from 0; rowCount() appends); with no
    // values, those of a new row.
    void insertItemRow(int row, const QStringList &values, int origin = -1);
    // Removes row `row`; its values and its origin are given back for an undo.
    std::pair<QStringList, int> takeItemRow(int row);
    // Swaps row `row` with the next one.
    void swapWithNext(int row);

private:
    QStringList fitted(const QStringList &values) const;

    QList<RowColumn> m_columns;
    QList<QStringList> m_rows;
    QList<int> m_origins;
    QStringList m_newRow;
};

} // namespace qv::ui
