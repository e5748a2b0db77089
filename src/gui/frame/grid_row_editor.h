#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <functional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace qv {

class EditorWindow;

namespace ui {

class QuestionGrid;

// The grid-and-panel editing that the puzzle, choice and market editors share.
// The grid holds the exercise's ten rows (column 0 numbers them); choosing a
// row (a click of any button, the keyboard) shows it in the edit panel, one
// field per grid column, and highlights it; applying the panel stores its
// fields into that row, once the optional check has accepted them, as one step
// of the window's undo. The grid is the store of the rows while they are edited.
//
// Text typed in the panel is never dropped: leaving the row, and every action
// of the window that reads or replaces the exercise, applies it first (see
// commitPanel). Enter in a field applies the row and goes on to the next one;
// Escape puts back the row's stored text. No field of the panel holds a line
// break (the exercise files keep one line per value).
class GridRowEditor : public QObject
{
    Q_OBJECT
public:
    // A grid column from 1 on: its header, its width and the panel field
    // (a QLineEdit or a QPlainTextEdit) that edits it.
    struct Column {
        QString header;
        int widthTwips = 0;
        QWidget *field = nullptr;
    };
    // Gives the message that refuses the panel's values (one per column), or
    // an empty text to accept them.
    using Check = std::function<QString(const QStringList &values)>;

    GridRowEditor(EditorWindow *window, QuestionGrid *grid, QGroupBox *panel, QLineEdit *rowNumber,
                  QPushButton *storeButton, const QList<Column> &columns);

    void setCheck(Check check) { m_check = std::move(check); }

    QuestionGrid *grid() const { return m_grid; }
    QGroupBox *panel() const { return m_panel; }
    // The panel's fields, one per column from 1.
    QList<QWidget *> fields() const;
    // The row shown in the panel (the last one chosen); 0 before any.
    int currentRow() const { return m_row; }
    // True when the panel is shown and differs from its stored row.
    bool hasPendingEdits() const;
    // Applies the panel's edits, if any, keeping the panel on its row; false
    // when the check refused them (its message shown, the teacher kept on the
    // row with the text as typed).
    bool commitPanel();
    // Writes the panel's values into its row of the grid, without any check or
    // step of the undo; gives the row's values before (the recovery copy puts
    // them back at once).
    QStringList putPanelInGrid();
    int rowCount() const;

    // The grid's cells of `row` (1 to rowCount()), one per column from 1.
    QStringList rowValues(int row) const;
    void setRowValues(int row, const QStringList &values);

    // The exercise's rows from the grid, and back, through the row type's fields.
    template <typename Row, std::size_t Rows, std::size_t Fields>
    void readRows(std::array<Row, Rows> *rows, const std::array<QString Row::*, Fields> &fields) const
    {
        for (std::size_t r = 0; r < Rows; ++r)
            for (std::size_t c = 0; c < Fields; ++c)
                (*rows)[r].*fields[c] = cell(int(r) + 1, int(c) + 1);
    }
    template <typename Row, std::size_t Rows, std::size_t Fields>
    void showRows(const std::array<Row, Rows> &rows, const std::array<QString Row::*, Fields> &fields)
    {
        initGrid();
        for (std::size_t r = 0; r < Rows; ++r)
            for (std::size_t c = 0; c < Fields; ++c)
                setCell(int(r) + 1, int(c) + 1, rows[r].*fields[c]);
    }

public slots:
    // Empties the grid, then writes the headers, the row numbers and the widths.
    void initGrid();
    // Shows the grid's selected row in the panel, after applying the panel's
    // edits of another row (a click on the header row does nothing).
    void editClickedRow();
    // Stores the panel's fields into its row and hides the panel ("Ajouter/Modifier");
    // false when the panel was not shown or the check refused the values
    // (the panel then stays as typed).
    bool applyPanel();
    void storeRow() { applyPanel(); }
    // Enter in the panel: applies the row and shows the next one, the focus
    // in the first field (the last row stays).
    bool applyAndEditNextRow();
    // Escape in the panel: the fields show their row's stored values again.
    void revertPanel();

signals:
    // A row took the panel's values (`before` and `after`, one per column; equal when nothing changed).
    void rowApplied(int row, const QStringList &before, const QStringList &after);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Shows `row` in the panel and highlights it.
    void showRow(int row);
    // The teacher chose `row` in the grid (mouse or keyboard).
    void chooseRow(int row, bool focusPanel);
    // Asked before the grid moves to `row`: applies the panel's edits of another row.
    bool mayLeaveRowFor(int row);
    // Stores the panel as one step of the window's undo; the panel stays shown
    // unless `hide`.
    bool storePanel(bool hide);
    // Gives `row` the values of an undone or redone step.
    void restoreRow(int row, const QStringList &values);
    QStringList panelValues() const;
    void focusPanel();
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    // The field's text as it would be stored (its line breaks as spaces).
    QString fieldValue(const QWidget *field) const;

    EditorWindow *m_window;
    QuestionGrid *m_grid;
    QGroupBox *m_panel;
    QLineEdit *m_rowNumber;
    QList<Column> m_columns;
    Check m_check;
    int m_row = 0;
    QWidget *m_lastField = nullptr; // the panel's field that last had the focus
};

} // namespace ui
} // namespace qv
