#pragma once

#include <QAbstractListModel>
#include <QStringList>

namespace qv::ui {

// The exercises of a lesson, in order, as their paths relative to the lesson
// file. The window changes them through its undo commands; a row dragged
// within the list is not moved here but asked for (moveRequested), so that
// the move is one step of the undo like the others.
class LessonExerciseModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    QStringList entries() const { return m_entries; }
    void setEntries(const QStringList &entries);
    // Moves the row `from` so that it ends at `to`.
    void moveEntry(int from, int to);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    // A row of this list dropped before `row` (or on the row `parent`, or
    // after the last): asks for the move, changing nothing itself.
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

signals:
    void moveRequested(int from, int to);

private:
    QStringList m_entries;
};

} // namespace qv::ui
