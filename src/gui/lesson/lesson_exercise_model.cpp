/*
 * Holds a lesson's exercise list for the view and lets a row be dragged within it. A drag carries
 * only the row's number under a private MIME type. A drop becomes a moveRequested signal and does
 * not change the list. The list changes only through setEntries (a full reset) and moveEntry (one
 * move), which the window calls when it shows a lesson state, so the view follows every undo and
 * redo.
 */
#include "gui/lesson/lesson_exercise_model.h"

#include <QMimeData>

namespace qv::ui {

namespace {

// This is the only type offered and accepted, so data dragged from another list or program fails
// canDropMimeData.
const QString RowMimeType = QStringLiteral("application/x-quorvane-lesson-row");

// The row a drag carries, -1 when it carries none of this list's.
int draggedRow(const QMimeData *data, int rows)
{
    if (!data || !data->hasFormat(RowMimeType))
        return -1;
    // The bytes are the decimal row number that mimeData wrote.
    bool ok = false;
    const int row = data->data(RowMimeType).toInt(&ok);
    // A number outside 0 to rows-1 gives -1, as does text that is not a number.
    return ok && row >= 0 && row < rows ? row : -1;
}

} // namespace

void LessonExerciseModel::setEntries(const QStringList &entries)
{
    // An equal list skips the reset, so a step that leaves the exercises as they were keeps the
    // view's current row.
    if (entries == m_entries)
        return;
    beginResetModel();
    m_entries = entries;
    endResetModel();
}

void LessonExerciseModel::moveEntry(int from, int to)
{
    const int rows = int(m_entries.size());
    if (from < 0 || from >= rows || to < 0 || to >= rows || from == to)
        return;
    // Qt's destination is the row before which the moved row lands, counted before the move, while
    // QList::move takes the final index. Moving 1 to 3 gives destination 4; moving 3 to 1 gives
    // destination 1.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    m_entries.move(from, to);
    endMoveRows();
}

int LessonExerciseModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant LessonExerciseModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_entries.at(index.row());
    // Row 1 is read out as "2. " followed by its path.
    if (role == Qt::AccessibleTextRole)
        return QStringLiteral("%1. %2").arg(index.row() + 1).arg(m_entries.at(index.row()));
    return {};
}

Qt::ItemFlags LessonExerciseModel::flags(const QModelIndex &index) const
{
    // The root accepts drops, so a row let go on the empty space below the last one still lands.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled
        | Qt::ItemNeverHasChildren;
}

QStringList LessonExerciseModel::mimeTypes() const
{
    return {RowMimeType};
}

QMimeData *LessonExerciseModel::mimeData(const QModelIndexList &indexes) const
{
    // Only a single row can be dragged; with no data returned, the view starts no drag.
    if (indexes.size() != 1 || !indexes.first().isValid())
        return nullptr;
    auto *data = new QMimeData;
    data->setData(RowMimeType, QByteArray::number(indexes.first().row()));
    return data;
}

bool LessonExerciseModel::canDropMimeData(const QMimeData *data, Qt::DropAction action, int, int,
                                          const QModelIndex &) const
{
    return action == Qt::MoveAction && draggedRow(data, rowCount()) >= 0;
}

bool LessonExerciseModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int,
                                       const QModelIndex &parent)
{
    const int rows = rowCount();
    const int from = draggedRow(data, rows);
    if (action != Qt::MoveAction || from < 0)
        return false;
    // Before `row`; on a row, before it; on the empty space, after the last.
    int before = row >= 0 ? row : parent.isValid() ? parent.row() : rows;
    // Dragging row 1 before row 3 gives before 3 and to 2, because taking row 1 out first shifts
    // the later rows up. Dropping it before row 1 or row 2 gives to 1, which asks for nothing.
    before = std::clamp(before, 0, rows);
    const int to = before > from ? before - 1 : before;
    if (to != from)
        emit moveRequested(from, to);
    // Not taken as done: the view then removes nothing of its own.
    return false;
}

} // namespace qv::ui
