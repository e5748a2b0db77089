#pragma once

#include <QStyledItemDelegate>

namespace qv::ui {

// Edits a cell of a GridModel in a line edit (F2, a double click, or a key
// typed in a table): Enter keeps the text, Escape drops it. The editor takes
// no more than the cell's limit, and a cell longer than its limit (read from
// a file) may only be shortened. A cell holding far more than a line edit
// takes (a whole file on one line) shows cut and read-only, and is kept.
class GridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace qv::ui
