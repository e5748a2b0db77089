#pragma once

#include <QAbstractTableModel>
#include <QBrush>
#include <QFont>
#include <QList>

namespace qv::ui {

// The rows of a model framed as the editors' grids show them (QuestionGrid):
// row 0 holds the source's column headers ("Numéro" over the numbers) and
// column 0 its row headers (the row numbers), so that the source's row r and
// column c are row r + 1 and column c + 1 here. The fixed cells take the look
// given (a button's colours, bold in the header row, the numbers centred) and
// are not selectable. The source's changes, rows inserted, removed or moved
// included, reach the views at once.
class NumberedRows : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    QAbstractItemModel *source() const { return m_source; }
    // `shownColumns`: the source's first columns framed here (all when
    // negative); the others are not shown (the fields of an edit panel alone).
    void setSource(QAbstractItemModel *source, int shownColumns = -1);
    void setFixedLook(const QBrush &background, const QBrush &text, const QFont &font);

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : (m_source ? m_source->rowCount() : 0) + 1;
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : sourceColumns() + 1;
    }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QVariant fixedData(int row, int column, int role) const;
    int sourceColumns() const;

    QAbstractItemModel *m_source = nullptr;
    int m_shownColumns = -1;
    QList<QMetaObject::Connection> m_connections;
    QBrush m_background, m_text;
    QFont m_font;
};

} // namespace qv::ui
