#include "gui/frame/grid_row_editor.h"

#include "gui/dialog_service.h"
#include "gui/frame/editor_window.h"
#include "gui/widgets/question_grid.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include <algorithm>

namespace qv::ui {

namespace {

// The text typed in a field, a box's line breaks as "\n". A box's raw text
// keeps no-break spaces, which its plain-text view would turn into spaces.
QString shownText(const QWidget *field)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(field))
        return line->text();
    QString text = static_cast<const QPlainTextEdit *>(field)->document()->toRawText();
    for (QChar &c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    }
    return text;
}

void setShownText(QWidget *field, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(field))
        line->setText(text);
    else
        static_cast<QPlainTextEdit *>(field)->setPlainText(text);
}

} // namespace

GridRowEditor::GridRowEditor(EditorWindow *window, QuestionGrid *grid, QGroupBox *panel, QLineEdit *rowNumber,
                             QPushButton *storeButton, const QList<Column> &columns)
    : QObject(window)
    , m_window(window)
    , m_grid(grid)
    , m_panel(panel)
    , m_rowNumber(rowNumber)
    , m_columns(columns)
{
    connect(m_grid, &QuestionGrid::rowClicked, this, &GridRowEditor::editClickedRow);
    connect(m_grid, &QuestionGrid::rowChosen, this, &GridRowEditor::chooseRow);
    m_grid->setRowChangeCheck([this](int row) { return mayLeaveRowFor(row); });
    connect(storeButton, &QPushButton::clicked, this, &GridRowEditor::storeRow);
    // Only the grid's own default: never a button that Enter would press.
    storeButton->setAutoDefault(false);
    storeButton->setDefault(false);
    for (const Column &column : m_columns) {
        column.field->installEventFilter(this);
        if (auto *line = qobject_cast<QLineEdit *>(column.field))
            connect(line, &QLineEdit::textEdited, m_window, &EditorWindow::notePendingTyping);
        else
            connect(static_cast<QPlainTextEdit *>(column.field), &QPlainTextEdit::textChanged, m_window,
                    &EditorWindow::notePendingTyping);
    }
}

QList<QWidget *> GridRowEditor::fields() const
{
    QList<QWidget *> list;
    for (const Column &column : m_columns)
        list.append(column.field);
    return list;
}

int GridRowEditor::rowCount() const
{
    return m_grid->rowCount() - 1;
}

QString GridRowEditor::cell(int row, int column) const
{
    return m_grid->text(row, column);
}

void GridRowEditor::setCell(int row, int column, const QString &text)
{
    m_grid->setText(row, column, text);
}

QStringList GridRowEditor::rowValues(int row) const
{
    QStringList values;
    for (int column = 1; column <= m_columns.size(); ++column)
        values.append(cell(row, column));
    return values;
}

void GridRowEditor::setRowValues(int row, const QStringList &values)
{
    for (int column = 1; column <= m_columns.size() && column <= values.size(); ++column)
        setCell(row, column, values.at(column - 1));
}

void GridRowEditor::initGrid()
{
    // A new exercise: the panel shows none of its rows yet.
    m_panel->hide();
    m_row = 0;
    m_grid->clearSelection();
    m_grid->clearAll();
    for (int row = 1; row <= rowCount(); ++row)
        setCell(row, 0, QString::number(row));
    setCell(0, 0, QStringLiteral("Numéro"));
    m_grid->setColumnWidthTwips(0, 700);
    for (int column = 1; column <= m_columns.size(); ++column) {
        setCell(0, column, m_columns.at(column - 1).header);
        m_grid->setColumnWidthTwips(column, m_columns.at(column - 1).widthTwips);
    }
    m_grid->setCurrentColumn(1);
}

void GridRowEditor::showRow(int row)
{
    m_panel->show();
    m_row = row;
    m_rowNumber->setText(cell(row, 0));
    for (int column = 1; column <= m_columns.size(); ++column) {
        QWidget *field = m_columns.at(column - 1).field;
        if (auto *line = qobject_cast<QLineEdit *>(field))
            m_window->setControlText(line, cell(row, column));
        else
            m_window->setControlText(static_cast<QPlainTextEdit *>(field), cell(row, column));
    }
    m_grid->highlightCell(row, 1);
}

void GridRowEditor::focusPanel()
{
    m_columns.constFirst().field->setFocus(Qt::OtherFocusReason);
}

bool GridRowEditor::mayLeaveRowFor(int row)
{
    if (row == m_row && !m_panel->isHidden())
        return true;
    return commitPanel();
}

void GridRowEditor::chooseRow(int row, bool focus)
{
    if (row < 1 || row > rowCount())
        return;
    // The grid asked already before moving; asked again, a panel applied has nothing left to apply.
    if (row != m_row || m_panel->isHidden()) {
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
    chooseRow(row, true);
}

QString GridRowEditor::fieldValue(const QWidget *field) const
{
    return m_window->oneLineValue(field, shownText(field));
}

QStringList GridRowEditor::panelValues() const
{
    QStringList values;
    for (const Column &column : m_columns)
        values.append(fieldValue(column.field));
    return values;
}

bool GridRowEditor::hasPendingEdits() const
{
    return !m_panel->isHidden() && m_row >= 1 && m_row <= rowCount() && panelValues() != rowValues(m_row);
}

QStringList GridRowEditor::putPanelInGrid()
{
    const QStringList before = rowValues(m_row);
    setRowValues(m_row, panelValues());
    return before;
}

bool GridRowEditor::commitPanel()
{
    return !hasPendingEdits() || storePanel(false);
}

bool GridRowEditor::applyPanel()
{
    return storePanel(true);
}

bool GridRowEditor::storePanel(bool hide)
{
    if (m_panel->isHidden() || m_row < 1 || m_row > rowCount())
        return false;
    const QStringList values = panelValues();
    if (m_check) {
        const QString refusal = m_check(values);
        if (!refusal.isEmpty()) {
            dialogs().information(m_window, refusal);
            // The panel stays shown on its row, with its fields as typed, the
            // focus back in the field the teacher was typing in.
            m_grid->highlightCell(m_row, 1);
            if (m_lastField)
                m_lastField->setFocus(Qt::OtherFocusReason);
            else
                focusPanel();
            return false;
        }
    }
    // A pasted line break becomes one space, in the field too.
    for (int i = 0; i < m_columns.size(); ++i) {
        QWidget *field = m_columns.at(i).field;
        if (!m_window->keptText(field) && shownText(field) != values.at(i))
            setShownText(field, values.at(i));
    }
    const int row = m_row;
    const QStringList before = rowValues(row);
    setRowValues(row, values);
    m_grid->highlightCell(row, 1);
    if (hide) {
        const bool hadFocus = m_panel->isAncestorOf(QApplication::focusWidget());
        m_panel->hide();
        // Not on to the picture buttons, where Enter or Space would save or convert.
        if (hadFocus)
            m_grid->setFocus(Qt::OtherFocusReason);
    }
    if (before != values) {
        // A row never filled reads as empty, or as spaces from some files.
        const bool added = std::all_of(before.cbegin(), before.cend(), [](const QString &v) { return v.trimmed().isEmpty(); });
        m_window->pushChange((added ? QStringLiteral("Ajouter la ligne %1") : QStringLiteral("Modifier la ligne %1")).arg(row),
                             [this, row, values] { restoreRow(row, values); },
                             [this, row, before] { restoreRow(row, before); }, true);
    }
    emit rowApplied(row, before, values);
    return true;
}

void GridRowEditor::restoreRow(int row, const QStringList &values)
{
    setRowValues(row, values);
    // The row undone or redone is the one highlighted, and the panel's if it is shown.
    if (!m_panel->isHidden())
        showRow(row);
    else
        m_grid->highlightCell(row, 1);
}

bool GridRowEditor::applyAndEditNextRow()
{
    if (!storePanel(false))
        return false;
    showRow(std::min(m_row + 1, rowCount()));
    focusPanel();
    return true;
}

void GridRowEditor::revertPanel()
{
    if (m_panel->isHidden() || m_row < 1 || m_row > rowCount())
        return;
    QWidget *focused = QApplication::focusWidget();
    showRow(m_row);
    m_window->notePendingTyping(); // the copy forgets what was typed
    if (focused && m_panel->isAncestorOf(focused))
        focused->setFocus(Qt::OtherFocusReason);
}

bool GridRowEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        m_lastField = static_cast<QWidget *>(watched);
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // No field of the panel holds a line break: Enter applies the row.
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

} // namespace qv::ui
