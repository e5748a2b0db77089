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
// The grid holds the exercise's ten rows (column 0 numbers them); a click on a
// row shows it in the edit panel, one field per grid column; applying the
// panel stores its fields into the remembered row, once the optional check
// has accepted them. The grid is the store of the rows while they are edited.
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
    // The row that the last click chose; 0 before any click.
    int currentRow() const { return m_row; }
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
    // Shows the grid's selected row in the panel (a click on the header row does nothing).
    void editClickedRow();
    // Stores the panel's fields into the remembered row and hides the panel;
    // false when the panel was not shown or the check refused the values
    // (the panel then stays as typed).
    bool applyPanel();
    void storeRow() { applyPanel(); }

signals:
    // A row took the panel's values (`before` and `after`, one per column; equal when nothing changed).
    void rowApplied(int row, const QStringList &before, const QStringList &after);

private:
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
};

} // namespace ui
} // namespace qv
