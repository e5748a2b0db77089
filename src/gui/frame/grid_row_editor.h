#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QDataWidgetMapper;
class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QWidget;

namespace qv::ui {

class EditHistory;
class ExerciseRowModel;
class LongTexts;
class PanelFieldDelegate;
class QuestionGrid;

// The grid-and-panel editing that the puzzle, choice and market editors share,
// on the exercise's rows (an ExerciseRowModel). The grid shows the rows (its
// row n is the exercise's row n, from 1; column 0 numbers them); choosing a
// row (a click of any button, the keyboard) shows it in the edit panel, one
// field per column of the model, bound to it by a QDataWidgetMapper in manual
// submit, and highlights it. Applying the panel ("Ajouter/Modifier", Enter,
// leaving the row) submits its fields to the row once the optional check has
// accepted them, as one step of the edit history, which takes it back by
// giving the row its values again; Escape reverts the fields to the row, a
// step of the history too ("Annuler l'abandon de la saisie" brings the typing
// back).
//
// Text typed in the panel is never dropped: leaving the row, and every action
// of the window that reads or replaces the exercise, applies it first (see
// commitPanel). No field of the panel holds a line break (the exercise files
// keep one line per value) but those that keep them (an explanation), where
// Shift+Enter breaks the line.
class GridRowEditor : public QObject
{
    Q_OBJECT
public:
    // The panel's widgets, its fields in the order of the model's columns (a
    // QLineEdit or a QPlainTextEdit each), and those of its boxes that keep
    // their line breaks.
    struct Panel {
        QGroupBox *box = nullptr;
        QLineEdit *rowNumber = nullptr;
        QPushButton *storeButton = nullptr;
        QList<QWidget *> fields;
        QList<QWidget *> keepingLineBreaks = {};
        // The button under the grid that adds a row at the end ("Ajouter une question"), if any.
        QPushButton *appendButton = nullptr;
    };
    // Gives the message that refuses the panel's values (one per column), or
    // an empty text to accept them.
    using Check = std::function<QString(const QStringList &values)>;

    // `window`: the editor window (the parent, and the messages' window).
    GridRowEditor(QWidget *window, EditHistory *history, LongTexts *longTexts, ExerciseRowModel *rows,
                  QuestionGrid *grid, const Panel &panel);

    void setCheck(Check check) { m_check = std::move(check); }

    ExerciseRowModel *rows() const { return m_rows; }
    QuestionGrid *grid() const { return m_grid; }
    QGroupBox *panel() const { return m_panel.box; }
    // The panel's fields, one per column.
    QList<QWidget *> fields() const { return m_panel.fields; }
    // The row shown in the panel (the last one chosen, from 1); 0 before any.
    int currentRow() const { return m_row; }
    int rowCount() const;
    // The values of `row` (from 1), one per column.
    QStringList rowValues(int row) const;

    // True when the panel is shown and differs from its stored row.
    bool hasPendingEdits() const;
    // Applies the panel's edits, if any, keeping the panel on its row; false
    // when the check refused them (its message shown, the teacher kept on the
    // row with the text as typed).
    bool commitPanel();
    // Inserting, adding at the end, deleting and moving rows, each one step
    // of the history named after its row ("Insérer la ligne 4"), from 1 to
    // MaxItems rows: the window's "Édition" menu and the grid's context menu
    // hold them. Their keys win over the panel's text fields (a field would
    // take Ctrl+Shift+Insert as a paste).
    QList<QAction *> rowActions() const { return {m_insert, m_append, m_delete, m_up, m_down}; }

    // One step of the history named `text` (a choice added): the panel's row
    // takes the panel's values as `change` leaves them, and the panel shows
    // it. With `checked`, the check may refuse them (its message shown,
    // nothing changed). False when no row is shown or the check refused.
    bool changePanelRow(const QString &text, const std::function<void(QStringList *values)> &change, bool checked);

    // Runs `read` with the panel's edits in their row, as if applied (the
    // recovery copy), then gives the row back its values; nothing else sees it.
    void withPanelApplied(const std::function<void()> &read);

public slots:
    // Shows the grid's selected row in the panel, after applying the panel's
    // edits of another row (a click on the header row does nothing).
    void editClickedRow();
    // Stores the panel's fields into its row and hides the panel ("Ajouter/Modifier");
    // false when the panel was not shown or the check refused the values
    // (the panel then stays as typed).
    bool applyPanel();
    void storeRow() { applyPanel(); }
    // Enter in the panel: applies the row and shows the next one, the focus
    // in the first field; on the last row, a new empty row after it (up to
    // MaxItems rows), as a spreadsheet does.
    bool applyAndEditNextRow();
    // Escape in the panel: the fields show their row's stored values again;
    // what was typed stays in the history.
    void revertPanel();
    // A new, empty row in place of the current one (which moves down), or
    // after the last when none is current.
    void insertRow();
    // A new, empty row after the last, shown in the panel.
    void appendRow();
    void deleteRow();
    void moveRowUp();
    void moveRowDown();

signals:
    // The teacher typed in the panel (the recovery copy holds it, applied or not).
    void typing();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class RowChange; // the step of the history that applying a row makes
    class PanelRevert; // the step that Escape makes

    // Shows `row` in the panel and highlights it.
    void showRow(int row);
    // The rows were replaced (an exercise shown): no row in the panel.
    void forgetRow();
    // The teacher chose `row` in the grid (mouse or keyboard).
    void chooseRow(int row, bool focusPanel);
    // Asked before the grid moves to `row`: applies the panel's edits of another row.
    bool mayLeaveRowFor(int row);
    // Stores the panel as one step of the history; the panel stays shown
    // unless `hide`.
    bool storePanel(bool hide);
    // Keeps the teacher on the row the check refused, as typed.
    void stayOnRefusedRow(const QString &refusal);
    // Gives `row` the values of an undone or redone step, and shows it.
    void restoreRow(int row, const QStringList &values);
    // Shows `row` in the panel with `values` in its fields (typing brought
    // back), or as stored when `values` is empty; the focus stays in the panel.
    void showInPanel(int row, const QStringList &values);
    // Whether the panel is on `row` with `values` in its fields.
    bool panelHolds(int row, const QStringList &values) const;
    // The panel's values as they would be stored.
    QStringList panelValues() const;
    void focusPanel();
    bool isOnRow() const;
    // The row the row actions act on (from 1): the panel's, else the grid's; 0 for none.
    int targetRow() const;
    void updateRowActions();
    // After rows were inserted, removed or moved: the panel on `row`.
    void showChangedRows(int row);
    // Swaps `row` (from 1) with the next one, as the step `text`; the panel
    // then on `shown`.
    void pushSwap(const QString &text, int row, int shownAfter, int shownBefore);
    // A new, empty row at `row` (from 1), as one step; the panel on it.
    void insertRowAt(int row);
    // Whether the key is one of the row actions' keys.
    bool isRowActionKey(const QKeyEvent *key) const;

    QWidget *m_window;
    EditHistory *m_history;
    LongTexts *m_longTexts;
    ExerciseRowModel *m_rows;
    QuestionGrid *m_grid;
    Panel m_panel;
    QDataWidgetMapper *m_mapper;
    PanelFieldDelegate *m_delegate;
    Check m_check;
    int m_row = 0;
    QWidget *m_lastField = nullptr; // the panel's field that last had the focus
    QAction *m_insert = nullptr;
    QAction *m_append = nullptr;
    QAction *m_delete = nullptr;
    QAction *m_up = nullptr;
    QAction *m_down = nullptr;
};

} // namespace qv::ui
