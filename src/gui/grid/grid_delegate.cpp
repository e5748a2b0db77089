#include "gui/grid/grid_delegate.h"

#include "gui/grid/grid_model.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace qv::ui {

namespace {

// A line edit's own maximum.
constexpr qsizetype LineEditLength = 32767;
// Far more than a cell can show: a longer text is painted cut.
constexpr qsizetype ShownLength = 2000;
// Set on an editor closed by Enter.
constexpr char Closed[] = "qvClosed";

} // namespace

QWidget *GridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    auto *editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("cellEditor"));
    editor->setFrame(false);
    editor->setFont(option.font);
    editor->setTextMargins(0, 0, 0, 0);
    editor->setAlignment(index.data(Qt::TextAlignmentRole).value<Qt::Alignment>());
    // Editing may shorten a cell longer than its limit, never lengthen it.
    connect(editor, &QLineEdit::textEdited, editor, [editor, index = QPersistentModelIndex(index)] {
        const int limit = index.data(GridModel::MaxLengthRole).toInt();
        if (limit > 0)
            editor->setMaxLength(int(std::max<qsizetype>(limit, editor->text().size())));
    });
    return editor;
}

void GridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *line = static_cast<QLineEdit *>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    const int limit = index.data(GridModel::MaxLengthRole).toInt();
    const bool tooLong = text.size() > LineEditLength;
    line->setReadOnly(tooLong);
    line->setMaxLength(int(limit > 0 ? std::clamp<qsizetype>(std::max<qsizetype>(limit, text.size()), 1, LineEditLength)
                                     : LineEditLength));
    line->setText(tooLong ? text.left(LineEditLength) : text);
}

void GridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *line = static_cast<QLineEdit *>(editor);
    if (!line->isReadOnly())
        model->setData(index, line->text(), Qt::EditRole);
}

void GridDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}

void GridDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->text.size() > ShownLength)
        option->text.truncate(ShownLength);
}

bool GridDelegate::eventFilter(QObject *watched, QEvent *event)
{
    // Enter keeps the text at once (the view then moves on), not after the
    // events waiting.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (auto *editor = qobject_cast<QWidget *>(watched); editor && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            editor->setProperty(Closed, true);
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
            return true;
        }
    }
    // Closed, the editor's focus leaving it keeps nothing more.
    if (watched->property(Closed).toBool())
        return false;
    return QStyledItemDelegate::eventFilter(watched, event);
}

} // namespace qv::ui
