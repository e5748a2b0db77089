#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <functional>

namespace qv::ui {

// One cell's new text, at `row` and `column` of the grid.
struct CellEdit {
    int row = 0;
    int column = 0;
    QString text;
    friend bool operator==(const CellEdit &, const CellEdit &) = default;
};

// A grid of short texts, row by row (a crossword's squares, a table of
// forms), with a label for each row and each column. The teacher's edits come
// in through setData() or edit() and go to the edit handler, which makes them
// a step of the window's history; the steps themselves change the cells with
// setText(). Without a handler, an edit changes the cells at once.
class GridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The longest text the teacher may type in a cell (see setMaxLength), 0
    // for no limit.
    static constexpr int MaxLengthRole = Qt::UserRole;

    explicit GridModel(QObject *parent = nullptr);

    // Shows a grid of that size; `cells` row by row, the missing ones empty.
    void setGrid(int rows, int columns, const QList<QString> &cells);
    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    const QList<QString> &cells() const { return m_cells; }
    QString text(int row, int column) const;
    // Gives the cell `text` as it is (an undo or a redo).
    void setText(int row, int column, const QString &text);

    // The labels of the rows and of the columns ("A", "1"…): by default their
    // numbers from 1.
    using Label = std::function<QString(int)>;
    void setLabels(Label rowLabel, Label columnLabel);
    // How the cells' texts sit in them; by default on the left, centred in height.
    void setAlignment(Qt::Alignment alignment) { m_alignment = alignment; }

    // The teacher types at most `length` characters in a cell (0: no limit);
    // a longer text read from a file is kept whole and may only be shortened.
    void setMaxLength(int length) { m_maxLength = length; }
    // The cell's limit: the longest of that and of its text.
    int maxLength(int row, int column) const;

    // Where the teacher's edits go: each call one step (`stepName` the step's
    // name when the caller names it, else empty).
    using EditHandler = std::function<void(const QList<CellEdit> &edits, const QString &stepName)>;
    void setEditHandler(EditHandler handler) { m_editHandler = std::move(handler); }
    // An edit of the teacher: each text cut to its cell's limit, the cells
    // outside the grid and those unchanged left out. False when nothing is left.
    bool edit(const QList<CellEdit> &edits, const QString &stepName = QString());

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    bool contains(int row, int column) const { return row >= 0 && row < m_rows && column >= 0 && column < m_columns; }
    int m_rows = 0;
    int m_columns = 0;
    QList<QString> m_cells;
    Label m_rowLabel, m_columnLabel;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    int m_maxLength = 0;
    EditHandler m_editHandler;
};

} // namespace qv::ui
