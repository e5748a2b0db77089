/*
 * Edits one row of a QuestionGrid at a time in a panel of fields, one field per grid column from 1
 * on. Grid row 0 holds the headers and column 0 the row numbers, so exercise rows run from 1 to
 * rowCount(). A click on a row fills the fields through the window and remembers the row in m_row.
 * applyPanel() reads the fields, lets m_check refuse them, writes them back to that row and hides
 * the panel. It marks the window modified only when the row changed, and reports the row's old and
 * new values through rowApplied.
 */
#include "gui/grid_row_editor.h"

#include "gui/dialog_service.h"
#include "gui/editor_window.h"
#include "gui/widgets/question_grid.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

namespace qv::ui {

namespace {

// The text typed in a field, a box's line breaks as "\n". A box's raw text
// keeps no-break spaces, which its plain-text view would turn into spaces.
QString shownText(const QWidget *field)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(field))
        return line->text();
    // A field that is not a line edit must be a QPlainTextEdit. Its raw text separates blocks with
    // QChar::ParagraphSeparator, and these become "\n".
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
    connect(storeButton, &QPushButton::clicked, this, &GridRowEditor::storeRow);
    for (const Column &column : m_columns) {
        // Only line edits store on Enter, since Enter in a box starts a new line.
        if (auto *line = qobject_cast<QLineEdit *>(column.field))
            connect(line, &QLineEdit::returnPressed, this, &GridRowEditor::storeRow);
    }
}

int GridRowEditor::rowCount() const
{
    // The header row is not counted.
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
    // Grid column c holds field c - 1, and column 0 holds the row's number.
    for (int column = 1; column <= m_columns.size(); ++column)
        values.append(cell(row, column));
    return values;
}

void GridRowEditor::setRowValues(int row, const QStringList &values)
{
    // Extra values are ignored, and columns without a value keep their text.
    for (int column = 1; column <= m_columns.size() && column <= values.size(); ++column)
        setCell(row, column, values.at(column - 1));
}

void GridRowEditor::initGrid()
{
    m_grid->clearAll();
    for (int row = 1; row <= rowCount(); ++row)
        setCell(row, 0, QString::number(row));
    setCell(0, 0, QStringLiteral("Numéro"));
    m_grid->setColumnWidthTwips(0, 700);
    for (int column = 1; column <= m_columns.size(); ++column) {
        setCell(0, column, m_columns.at(column - 1).header);
        m_grid->setColumnWidthTwips(column, m_columns.at(column - 1).widthTwips);
    }
    // Starts on the first data column, not on the numbers.
    m_grid->setCurrentColumn(1);
}

void GridRowEditor::editClickedRow()
{
    const int row = m_grid->rowSel();
    // Row 0 and rows past the grid's end leave the panel as it is.
    if (row < 1 || row > rowCount())
        return; // the header row holds no exercise row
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
    m_grid->setCurrentCell(row, 1);
    // m_columns must have at least one column.
    m_columns.constFirst().field->setFocus();
}

QString GridRowEditor::fieldValue(const QWidget *field) const
{
    return m_window->oneLineValue(field, shownText(field));
}

bool GridRowEditor::applyPanel()
{
    // Returns false without storing when the panel is hidden or the row is no longer in the grid.
    if (m_panel->isHidden() || m_row < 1 || m_row > rowCount())
        return false;
    QStringList values;
    for (const Column &column : m_columns)
        values.append(fieldValue(column.field));
    if (m_check) {
        // An empty message accepts the values; any other is shown and stops the store.
        const QString refusal = m_check(values);
        if (!refusal.isEmpty()) {
            dialogs().information(m_window, refusal);
            return false; // the panel stays shown with its fields as typed
        }
    }
    // A pasted line break becomes one space, in the field too.
    for (int i = 0; i < m_columns.size(); ++i) {
        QWidget *field = m_columns.at(i).field;
        if (!m_window->keptText(field) && shownText(field) != values.at(i))
            setShownText(field, values.at(i));
    }
    // The old values are taken before writing, so rowApplied carries both.
    const QStringList before = rowValues(m_row);
    setRowValues(m_row, values);
    m_grid->setCurrentCell(m_row, 1);
    m_panel->hide();
    // Storing a row unchanged still hides the panel and emits rowApplied, but does not mark the
    // window modified.
    if (before != values)
        m_window->markModified();
    emit rowApplied(m_row, before, values);
    return true;
}

} // namespace qv::ui
