/*
 * Presents one paradigm table as a text grid: row 0 holds the column headings, column 0 the row
 * headings, and each cell its forms joined by commas. The grid is sized to the largest allowed
 * table, so the cells past this one are shown shaded and typing there reaches `edited`, which
 * applies grid edits to a copy of a table and grows it to fit. `data` adds heading fonts, shading,
 * the given mark and accessible text over the base model's text.
 */
#include "gui/paradigm/paradigm_grid_model.h"

#include <QBrush>
#include <QColor>

#include <algorithm>

namespace qv::ui {

ParadigmGridModel::ParadigmGridModel(QObject *parent)
    : GridModel(parent)
{
    // Rows and columns are labelled with their grid index as text.
    setLabels([](int row) { return QString::number(row); }, [](int column) { return QString::number(column); });
}

QString ParadigmGridModel::formsText(const QStringList &forms)
{
    return forms.join(QStringLiteral(", "));
}

// Splits on commas, trims each part and drops empty ones: " a, ,b " gives "a" and "b".
QStringList ParadigmGridModel::formsOf(const QString &text)
{
    QStringList forms;
    for (const QString &part : text.split(u',')) {
        const QString form = part.trimmed();
        if (!form.isEmpty())
            forms.append(form);
    }
    return forms;
}

void ParadigmGridModel::showTable(const ParadigmTable &table)
{
    m_table = table;
    const int rows = int(table.rowCount());
    const int columns = int(table.columnCount());
    // The largest table's cells, those past this one shaded: typing there
    // makes it grow. The grid keeps its size (and the cell being typed in
    // its editor) while the table changes.
    const int shownRows = 1 + std::max(rows, MaxParadigmRows);
    const int shownColumns = 1 + std::max(columns, MaxParadigmColumns);
    // One flat list, row by row: grid (r, c) is at r * shownColumns + c.
    QList<QString> cells(qsizetype(shownRows) * shownColumns);
    for (int c = 0; c < columns; ++c)
        cells[1 + c] = table.columnHeaders.at(c);
    for (int r = 0; r < rows; ++r) {
        cells[qsizetype(1 + r) * shownColumns] = table.rowHeaders.at(r);
        const QList<ParadigmCell> row = table.cells.value(r);
        // A row with fewer cells than headings leaves the rest empty.
        for (int c = 0; c < columns && c < row.size(); ++c)
            cells[qsizetype(1 + r) * shownColumns + 1 + c] = formsText(row.at(c).forms);
    }
    // The grid is rebuilt only when its size changes; otherwise texts are set in place, so the
    // view keeps its current cell and open editor.
    if (shownRows != this->rows() || shownColumns != this->columns()) {
        setGrid(shownRows, shownColumns, cells);
        return;
    }
    for (int r = 0; r < shownRows; ++r) {
        for (int c = 0; c < shownColumns; ++c)
            setText(r, c, cells.at(qsizetype(r) * shownColumns + c));
    }
    // The marks and the shading too.
    emit dataChanged(index(0, 0), index(shownRows - 1, shownColumns - 1));
}

// Takes the table by value and returns the changed copy.
ParadigmTable ParadigmGridModel::edited(ParadigmTable table, const QList<CellEdit> &edits)
{
    auto fit = [&table](int rows, int columns) {
        rows = std::max<int>(rows, int(table.rowCount()));
        columns = std::max<int>(columns, int(table.columnCount()));
        table.rowHeaders.resize(rows);
        table.columnHeaders.resize(columns);
        table.cells.resize(rows);
        for (QList<ParadigmCell> &row : table.cells)
            row.resize(columns);
    };
    fit(0, 0); // the cells made to fit their headings
    for (const CellEdit &e : edits) {
        // The corner, negative places and places beyond the larger of the limit and the table's
        // size are skipped.
        if ((e.row == 0 && e.column == 0) || e.row < 0 || e.column < 0 || e.row > std::max<qsizetype>(MaxParadigmRows, table.rowCount())
            || e.column > std::max<qsizetype>(MaxParadigmColumns, table.columnCount()))
            continue;
        // Grid row r is table row r - 1, so it needs r rows: an edit at row 5 of a 3-row table
        // adds two empty rows.
        fit(e.row, e.column);
        if (e.row == 0)
            table.columnHeaders[e.column - 1] = e.text;
        else if (e.column == 0)
            table.rowHeaders[e.row - 1] = e.text;
        else
            table.cells[e.row - 1][e.column - 1].forms = formsOf(e.text);
    }
    return table;
}

QVariant ParadigmGridModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row() - 1;
    const int column = index.column() - 1;
    const bool heading = row < 0 || column < 0;
    // For headings this may also be true; `heading` is checked first wherever it matters.
    const bool inTable = row < m_table.rowCount() && column < m_table.columnCount();
    switch (role) {
    case Qt::FontRole:
        return heading ? QVariant(m_headingFont) : QVariant();
    case Qt::BackgroundRole:
        if (heading)
            return QBrush(QColor(0xe4, 0xe4, 0xd8));
        if (!inTable)
            return QBrush(QColor(0xf4, 0xf4, 0xf4));
        if (m_table.cells.value(row).value(column).given)
            return QBrush(QColor(0xd8, 0xe8, 0xff));
        return {};
    case Qt::ToolTipRole:
        if (!heading && inTable)
            return m_table.cells.value(row).value(column).given ? QStringLiteral("Donnée") : QStringLiteral("À trouver");
        return {};
    case Qt::AccessibleTextRole: {
        if (heading || !inTable)
            return GridModel::data(index, role);
        const ParadigmCell cell = m_table.cells.value(row).value(column);
        const QString name = paradigmCellName(m_table, row, column);
        const QString mark = cell.given ? QStringLiteral("donnée") : QStringLiteral("à trouver");
        const QString forms = formsText(cell.forms);
        return forms.isEmpty() ? QStringLiteral("%1, %2").arg(name, mark) : QStringLiteral("%1, %2\u00a0: %3").arg(name, mark, forms);
    }
    default:
        return GridModel::data(index, role);
    }
}

Qt::ItemFlags ParadigmGridModel::flags(const QModelIndex &index) const
{
    // The corner cell is neither selectable nor editable, since it belongs to no heading.
    if (index.isValid() && index.row() == 0 && index.column() == 0)
        return Qt::ItemIsEnabled;
    return GridModel::flags(index);
}

} // namespace qv::ui
