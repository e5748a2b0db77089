#pragma once

#include "core/paradigm/paradigm_exercise.h"
#include "gui/grid/grid_model.h"

#include <QFont>

namespace qv::ui {

// One table of forms as the cells of a spreadsheet: the header row in the
// first row, the header column in the first column (the corner left blank and
// closed), each cell's forms separated by commas; the grid as large as the
// largest table, the cells past this one's shaded, where typing adds rows
// and columns.
class ParadigmGridModel : public GridModel
{
    Q_OBJECT
public:
    explicit ParadigmGridModel(QObject *parent = nullptr);

    // Shows `table`.
    void showTable(const ParadigmTable &table);
    const ParadigmTable &table() const { return m_table; }
    // The headings' font (the cells': the view's).
    void setHeadingFont(const QFont &font) { m_headingFont = font; }

    // The text of a cell's forms, and the forms of a cell's text (the
    // spaces around each dropped, the empty ones too).
    static QString formsText(const QStringList &forms);
    static QStringList formsOf(const QString &text);

    // `table` with the edits of its grid's cells (headings and forms), grown
    // to hold those past its last row or column (up to the largest table);
    // the edits past that and those of the corner are left out.
    static ParadigmTable edited(ParadigmTable table, const QList<CellEdit> &edits);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    ParadigmTable m_table;
    QFont m_headingFont;
};

} // namespace qv::ui
