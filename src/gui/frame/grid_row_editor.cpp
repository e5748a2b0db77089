#include "gui/frame/grid_row_editor.h"

#include "core/item_list.h"

#include "gui/dialog_service.h"
#include "gui/frame/edit_history.h"
#include "gui/frame/exercise_row_model.h"
#include "gui/frame/long_texts.h"
#include "gui/widgets/question_grid.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QAction>
#include <QDataWidgetMapper>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QUndoCommand>

#include <algorithm>
#include <memory>

namespace qv::ui {

// How the panel's fields and the model's values meet: a field shows its value
// through the long-text handling, and gives back its text on one line (or the
// whole value it keeps). When the row changes under the panel (a row stored, a
// step taken back), a field is set again only where its text differs, so that
// the teacher's cursor and typing stay.
class PanelFieldDelegate : public QAbstractItemDelegate
{
public:
    explicit PanelFieldDelegate(LongTexts *longTexts, QObject *parent)
        : QAbstractItemDelegate(parent)
        , m_longTexts(longTexts)
    {
    }
    // The next fillings show the row anew, every field set (a row chosen, Escape).
    void setShowingRow(bool showing) { m_showingRow = showing; }
    // Fields whose line breaks are values of their own (an explanation).
    void setKeepingLineBreaks(const QList<QWidget *> &fields) { m_keepingLineBreaks = fields; }

    // The value a field gives its row, which holds `stored`.
    QString valueOf(const QWidget *field, const QString &stored) const
    {
        if (!m_keepingLineBreaks.contains(field))
            return m_longTexts->oneLineValue(field, shownText(field));
        if (const QString *kept = m_longTexts->keptText(field))
            return *kept;
        // The box shows every line end as LF: a value left as it was keeps its own.
        const QString shown = shownText(field);
        QString storedAsShown = stored;
        storedAsShown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        return shown == storedAsShown ? stored : shown;
    }

    void setEditorData(QWidget *field, const QModelIndex &index) const override
    {
        const QString value = index.data(Qt::EditRole).toString();
        if (!m_showingRow && (m_longTexts->keptText(field) || shownText(field) == value))
            return;
        m_longTexts->setText(field, value);
    }
    void setModelData(QWidget *field, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        model->setData(index, valueOf(field, index.data(Qt::EditRole).toString()));
    }
    // The fields are the panel's, never painted in a view.
    void paint(QPainter *, const QStyleOptionViewItem &, const QModelIndex &) const override {}
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {}; }

private:
    LongTexts *m_longTexts;
    bool m_showingRow = false;
    QList<QWidget *> m_keepingLineBreaks;
};

// Applying the panel to a row: taken back by giving the row its values before,
// made again by giving it the panel's.
class GridRowEditor::RowChange : public QUndoCommand
{
public:
    // Applying the panel: adding the row when it was never filled, else changing it.
    RowChange(GridRowEditor *editor, int row, const QStringList &before, const QStringList &after, bool added)
        : QUndoCommand((added ? QStringLiteral("Ajouter la ligne %1") : QStringLiteral("Modifier la ligne %1")).arg(row))
        , m_editor(editor)
        , m_row(row)
        , m_before(before)
        , m_after(after)
    {
    }
    // A change named `text`, made by its first redo().
    RowChange(GridRowEditor *editor, int row, const QStringList &before, const QStringList &after, const QString &text)
        : QUndoCommand(text)
        , m_editor(editor)
        , m_row(row)
        , m_before(before)
        , m_after(after)
        , m_done(false)
    {
    }
    void redo() override
    {
        if (std::exchange(m_done, false))
            return; // submitted by the panel already
        m_editor->restoreRow(m_row, m_after);
    }
    void undo() override { m_editor->restoreRow(m_row, m_before); }

private:
    GridRowEditor *m_editor;
    int m_row;
    QStringList m_before, m_after;
    bool m_done = true;
};

// Escape in the panel: taken back by putting the typing thrown away into the
// fields again, made again by showing the stored row. The exercise is the same
// either way.
class GridRowEditor::PanelRevert : public PanelStep
{
public:
    PanelRevert(GridRowEditor *editor, int row, const QStringList &typed)
        : PanelStep(QStringLiteral("l'abandon de la saisie"))
        , m_editor(editor)
        , m_row(row)
        , m_typed(typed)
    {
    }
    void redo() override
    {
        if (std::exchange(m_done, false))
            return; // reverted by Escape already
        m_editor->showInPanel(m_row, {});
    }
    void undo() override { m_editor->showInPanel(m_row, m_typed); }
    bool panelAsLeft() const override { return m_editor->panelHolds(m_row, m_typed); }

private:
    GridRowEditor *m_editor;
    int m_row;
    QStringList m_typed;
    bool m_done = true;
};

GridRowEditor::GridRowEditor(QWidget *window, EditHistory *history, LongTexts *longTexts, ExerciseRowModel *rows,
                             QuestionGrid *grid, const Panel &panel)
    : QObject(window)
    , m_window(window)
    , m_history(history)
    , m_longTexts(longTexts)
    , m_rows(rows)
    , m_grid(grid)
    , m_panel(panel)
    , m_mapper(new QDataWidgetMapper(this))
    , m_delegate(new PanelFieldDelegate(longTexts, this))
{
    m_grid->setRows(m_rows, m_rows->gridColumnCount());
    m_grid->setColumnWidthTwips(0, 700);
    for (int column = 0; column < m_rows->gridColumnCount(); ++column)
        m_grid->setColumnWidthTwips(column + 1, m_rows->columns().at(column).widthTwips);
    connect(m_rows, &QAbstractItemModel::modelReset, this, &GridRowEditor::forgetRow);

    auto rowAction = [this](const QString &name, const QString &caption, const QKeySequence &keys, void (GridRowEditor::*slot)()) {
        auto *action = new QAction(caption, m_window);
        action->setObjectName(name);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, slot);
        m_grid->addAction(action);
        return action;
    };
    // Keys that win over the panel's text fields (see eventFilter).
    m_insert = rowAction(QStringLiteral("insererLigne"), QStringLiteral("&Insérer une ligne"),
                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Insert), &GridRowEditor::insertRow);
    m_append = rowAction(QStringLiteral("ajouterLigne"), QStringLiteral("&Ajouter une ligne à la fin"),
                         QKeySequence(Qt::ALT | Qt::Key_End), &GridRowEditor::appendRow);
    m_delete = rowAction(QStringLiteral("supprimerLigne"), QStringLiteral("&Supprimer la ligne"),
                         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete), &GridRowEditor::deleteRow);
    m_up = rowAction(QStringLiteral("monterLigne"), QStringLiteral("&Monter la ligne"), QKeySequence(Qt::ALT | Qt::Key_Up),
                     &GridRowEditor::moveRowUp);
    m_down = rowAction(QStringLiteral("descendreLigne"), QStringLiteral("&Descendre la ligne"),
                       QKeySequence(Qt::ALT | Qt::Key_Down), &GridRowEditor::moveRowDown);
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_rows, &QAbstractItemModel::modelReset, this, &GridRowEditor::updateRowActions);
    connect(m_grid, &QuestionGrid::rowChosen, this, &GridRowEditor::updateRowActions);
    connect(m_grid, &QuestionGrid::rowClicked, this, &GridRowEditor::editClickedRow);
    connect(m_grid, &QuestionGrid::rowChosen, this, &GridRowEditor::chooseRow);
    m_grid->setRowChangeCheck([this](int row) { return mayLeaveRowFor(row); });

    m_delegate->setKeepingLineBreaks(m_panel.keepingLineBreaks);
    m_mapper->setModel(m_rows);
    m_mapper->setItemDelegate(m_delegate);
    m_mapper->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
    for (int column = 0; column < m_panel.fields.size(); ++column) {
        QWidget *field = m_panel.fields.at(column);
        m_mapper->addMapping(field, column);
        // The panel handles its own keys: Enter applies, Escape reverts, Tab
        // moves on as in any form.
        field->removeEventFilter(m_delegate);
        field->installEventFilter(this);
        if (auto *line = qobject_cast<QLineEdit *>(field))
            connect(line, &QLineEdit::textEdited, this, &GridRowEditor::typing);
        else
            connect(static_cast<QPlainTextEdit *>(field), &QPlainTextEdit::textChanged, this, &GridRowEditor::typing);
    }
    connect(m_panel.storeButton, &QPushButton::clicked, this, &GridRowEditor::storeRow);
    if (m_panel.appendButton) {
        m_panel.appendButton->setAutoDefault(false);
        m_panel.appendButton->setToolTip(m_append->text().remove(u'&') + QStringLiteral(" (")
                                         + m_append->shortcut().toString(QKeySequence::NativeText) + u')');
        connect(m_panel.appendButton, &QPushButton::clicked, this, &GridRowEditor::appendRow);
    }
    // Only the grid's own default: never a button that Enter would press.
    m_panel.storeButton->setAutoDefault(false);
    m_panel.storeButton->setDefault(false);
}

int GridRowEditor::rowCount() const
{
    return m_rows->rowCount();
}

QStringList GridRowEditor::rowValues(int row) const
{
    return m_rows->rowValues(row - 1);
}

bool GridRowEditor::isOnRow() const
{
    return !m_panel.box->isHidden() && m_row >= 1 && m_row <= rowCount();
}

void GridRowEditor::forgetRow()
{
    m_panel.box->hide();
    m_row = 0;
    m_grid->clearSelection();
    m_grid->setCurrentColumn(1);
}

void GridRowEditor::showRow(int row)
{
    m_panel.box->show();
    m_row = row;
    m_panel.rowNumber->setText(QString::number(row));
    m_delegate->setShowingRow(true);
    m_mapper->setCurrentIndex(row - 1);
    m_delegate->setShowingRow(false);
    m_grid->highlightCell(row, 1);
    // The row actions act on this row now.
    updateRowActions();
}

void GridRowEditor::focusPanel()
{
    m_panel.fields.constFirst()->setFocus(Qt::OtherFocusReason);
}

bool GridRowEditor::mayLeaveRowFor(int row)
{
    if (row == m_row && !m_panel.box->isHidden())
        return true;
    return commitPanel();
}

void GridRowEditor::chooseRow(int row, bool focus)
{
    if (row < 1 || row > rowCount())
        return;
    // The grid asked already before moving; asked again, a panel applied has nothing left to apply.
    if (row != m_row || m_panel.box->isHidden()) {
        if (!mayLeaveRowFor(row))
            return;
        showRow(row);
    }
    if (focus)
        focusPanel();
}

void GridRowEditor::editClickedRow()
{
    const int row = m_grid->rowSel();
    if (row < 1 || row > rowCount())
        return; // the header row holds no exercise row
    // The keyboard stays where the teacher clicked: on the grid.
    chooseRow(row, false);
}

QStringList GridRowEditor::panelValues() const
{
    const QStringList stored = rowValues(m_row);
    QStringList values;
    for (const QWidget *field : m_panel.fields)
        values.append(m_delegate->valueOf(field, stored.value(int(values.size()))));
    return values;
}

bool GridRowEditor::changePanelRow(const QString &text, const std::function<void(QStringList *values)> &change, bool checked)
{
    if (!isOnRow())
        return false;
    const int row = m_row;
    QStringList values = panelValues();
    change(&values);
    if (checked && m_check) {
        if (const QString refusal = m_check(values); !refusal.isEmpty()) {
            stayOnRefusedRow(refusal);
            return false;
        }
    }
    const QStringList before = rowValues(row);
    if (values != before)
        m_history->push(new RowChange(this, row, before, values, text));
    return true;
}

bool GridRowEditor::hasPendingEdits() const
{
    return isOnRow() && panelValues() != rowValues(m_row);
}

void GridRowEditor::withPanelApplied(const std::function<void()> &read)
{
    if (!hasPendingEdits()) {
        read();
        return;
    }
    // The row holds the panel's values only while `read` runs: no view, and
    // not the panel, hears of it.
    const QSignalBlocker quiet(m_rows);
    const QStringList stored = rowValues(m_row);
    m_rows->setRowValues(m_row - 1, panelValues());
    read();
    m_rows->setRowValues(m_row - 1, stored);
}

bool GridRowEditor::commitPanel()
{
    return !hasPendingEdits() || storePanel(false);
}

bool GridRowEditor::applyPanel()
{
    return storePanel(true);
}

void GridRowEditor::stayOnRefusedRow(const QString &refusal)
{
    dialogs().information(m_window, refusal);
    // The panel stays shown on its row, with its fields as typed, the focus
    // back in the field the teacher was typing in.
    m_grid->highlightCell(m_row, 1);
    if (m_lastField)
        m_lastField->setFocus(Qt::OtherFocusReason);
    else
        focusPanel();
}

bool GridRowEditor::storePanel(bool hide)
{
    if (!isOnRow())
        return false;
    const QStringList values = panelValues();
    if (m_check) {
        if (const QString refusal = m_check(values); !refusal.isEmpty()) {
            stayOnRefusedRow(refusal);
            return false;
        }
    }
    const int row = m_row;
    const QStringList before = rowValues(row);
    m_mapper->submit();
    // A pasted line break becomes one space, in the field too.
    m_mapper->revert();
    m_grid->highlightCell(row, 1);
    if (hide) {
        const bool hadFocus = m_panel.box->isAncestorOf(QApplication::focusWidget());
        m_panel.box->hide();
        // Not on to the picture buttons, where Enter or Space would save or convert.
        if (hadFocus)
            m_grid->setFocus(Qt::OtherFocusReason);
    }
    if (before != values)
        m_history->push(new RowChange(this, row, before, values, m_rows->isBlankRow(before)));
    return true;
}

void GridRowEditor::restoreRow(int row, const QStringList &values)
{
    m_rows->setRowValues(row - 1, values);
    // The row undone or redone is the one highlighted, and the panel's if it is shown.
    if (!m_panel.box->isHidden())
        showRow(row);
    else
        m_grid->highlightCell(row, 1);
}

bool GridRowEditor::applyAndEditNextRow()
{
    if (!storePanel(false))
        return false;
    if (m_row >= rowCount() && rowCount() < MaxItems) {
        insertRowAt(rowCount() + 1);
        return true;
    }
    showRow(std::min(m_row + 1, rowCount()));
    focusPanel();
    return true;
}

void GridRowEditor::revertPanel()
{
    if (!isOnRow())
        return;
    const QStringList typed = panelValues();
    const bool pending = typed != rowValues(m_row);
    showInPanel(m_row, {});
    if (pending)
        m_history->pushPanelStep(new PanelRevert(this, m_row, typed));
}

void GridRowEditor::showInPanel(int row, const QStringList &values)
{
    QWidget *focused = QApplication::focusWidget();
    showRow(row);
    for (int column = 0; column < values.size() && column < m_panel.fields.size(); ++column)
        m_longTexts->setText(m_panel.fields.at(column), values.at(column));
    emit typing(); // the recovery copy follows what the panel holds
    if (focused && m_panel.box->isAncestorOf(focused))
        focused->setFocus(Qt::OtherFocusReason);
}

bool GridRowEditor::panelHolds(int row, const QStringList &values) const
{
    return isOnRow() && m_row == row && panelValues() == values;
}

bool GridRowEditor::isRowActionKey(const QKeyEvent *key) const
{
    const QKeySequence pressed(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
    const QList<QAction *> actions = rowActions();
    return std::any_of(actions.cbegin(), actions.cend(), [&pressed](const QAction *action) { return action->shortcut() == pressed; });
}

bool GridRowEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        m_lastField = static_cast<QWidget *>(watched);
    if (event->type() == QEvent::ShortcutOverride && isRowActionKey(static_cast<QKeyEvent *>(event))) {
        // Not the field's: the window's row action takes the key.
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (isRowActionKey(key))
            return true; // a row action's key, its action greyed: nothing typed either
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Shift+Enter breaks the line in a field that keeps its line breaks.
            if ((key->modifiers() & Qt::ShiftModifier) && m_panel.keepingLineBreaks.contains(watched))
                break;
            // Enter applies the row.
            applyAndEditNextRow();
            return true;
        case Qt::Key_Escape:
            revertPanel();
            return true;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

int GridRowEditor::targetRow() const
{
    if (m_row > 0)
        return m_row;
    const int row = m_grid->currentRow();
    return row >= 1 && row <= rowCount() ? row : 0;
}

void GridRowEditor::updateRowActions()
{
    const int row = targetRow();
    const int count = rowCount();
    m_insert->setEnabled(count < MaxItems);
    m_append->setEnabled(count < MaxItems);
    if (m_panel.appendButton)
        m_panel.appendButton->setEnabled(count < MaxItems);
    m_delete->setEnabled(row > 0 && count > MinItems);
    m_up->setEnabled(row > 1);
    m_down->setEnabled(row > 0 && row < count);
}

void GridRowEditor::showChangedRows(int row)
{
    forgetRow();
    if (row >= 1 && row <= rowCount())
        showRow(row);
    updateRowActions();
}

void GridRowEditor::insertRow()
{
    if (!commitPanel() || rowCount() >= MaxItems)
        return;
    insertRowAt(targetRow() > 0 ? targetRow() : rowCount() + 1);
}

void GridRowEditor::appendRow()
{
    if (!commitPanel() || rowCount() >= MaxItems)
        return;
    insertRowAt(rowCount() + 1);
}

void GridRowEditor::insertRowAt(int row)
{
    m_history->pushChange(
        QStringLiteral("Insérer la ligne %1").arg(row),
        [this, row] {
            m_rows->insertItemRow(row - 1, {});
            showChangedRows(row);
        },
        [this, row] {
            m_rows->takeItemRow(row - 1);
            showChangedRows(std::min(row, rowCount()));
        });
    focusPanel();
}

void GridRowEditor::deleteRow()
{
    const int row = targetRow();
    if (!commitPanel() || row < 1 || rowCount() <= MinItems)
        return;
    auto taken = std::make_shared<std::pair<QStringList, int>>();
    m_history->pushChange(
        QStringLiteral("Supprimer la ligne %1").arg(row),
        [this, row, taken] {
            *taken = m_rows->takeItemRow(row - 1);
            showChangedRows(std::min(row, rowCount()));
        },
        [this, row, taken] {
            m_rows->insertItemRow(row - 1, taken->first, taken->second);
            showChangedRows(row);
        });
}

void GridRowEditor::pushSwap(const QString &text, int row, int shownAfter, int shownBefore)
{
    m_history->pushChange(
        text,
        [this, row, shownAfter] {
            m_rows->swapWithNext(row - 1);
            showChangedRows(shownAfter);
        },
        [this, row, shownBefore] {
            m_rows->swapWithNext(row - 1);
            showChangedRows(shownBefore);
        });
}

void GridRowEditor::moveRowUp()
{
    const int row = targetRow();
    if (!commitPanel() || row < 2)
        return;
    pushSwap(QStringLiteral("Monter la ligne %1").arg(row), row - 1, row - 1, row);
}

void GridRowEditor::moveRowDown()
{
    const int row = targetRow();
    if (!commitPanel() || row < 1 || row >= rowCount())
        return;
    pushSwap(QStringLiteral("Descendre la ligne %1").arg(row), row, row + 1, row);
}

} // namespace qv::ui
