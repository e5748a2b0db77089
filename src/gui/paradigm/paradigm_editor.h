#pragma once

#include "core/paradigm/paradigm_exercise.h"
#include "gui/frame/editor_window.h"
#include "gui/grid/grid_model.h"

class QAction;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;

namespace qv {

namespace ui {
class GridView;
class ParadigmGridModel;
} // namespace ui

// ParadigmEditor: the exercise's tables (1 to 20) in a list, added, removed
// and moved; the current table's title, its grid typed as a spreadsheet (the
// header row and the header column in its first row and column, each cell's
// forms separated by commas, the cells marked "donnée" shaded), its rows and
// columns added, removed and moved, and its explanation; and "Cases à
// trouver". Every change is a step of the history.
class ParadigmEditor : public EditorWindow
{
    Q_OBJECT
public:
    explicit ParadigmEditor(QWidget *parent = nullptr);

    // The exercise as the window shows it, what is typed in the table's
    // title and explanation included.
    ParadigmExercise exercise() const;
    void showExercise(const ParadigmExercise &exercise);

    // The table shown, from 0.
    int currentTable() const { return m_current; }
    void setCurrentTable(int table);

    QListWidget *tablesList() const { return m_tables; }
    ui::GridView *grid() const { return m_grid; }
    ui::ParadigmGridModel *cells() const { return m_cells; }
    QLineEdit *tableTitleField() const { return m_tableTitle; }
    QPlainTextEdit *explanationField() const { return m_explanation; }
    QSpinBox *drawnCellsBox() const { return m_drawn; }
    // "Case donnée": checked when the current cell is; triggered, marks the
    // cells selected "donnée" or "à trouver".
    QAction *givenAction() const { return m_given; }
    // The actions by object name: addTable, removeTable, tableUp, tableDown,
    // insertRow, removeRow, rowUp, rowDown, insertColumn, removeColumn,
    // columnLeft, columnRight, given.
    QAction *action(const QString &name) const;

    bool commitPendingEdits() override;

public slots:
    void clearExercise() override;
    void addTable();
    void removeTable();
    // Moves the current table `by` places (-1 up, 1 down).
    void moveTable(int by);
    // A row (a column) before the current cell's, or at the end past the table.
    void insertRow();
    void insertColumn();
    // The current cell's row (column).
    void removeRow();
    void removeColumn();
    void moveRow(int by);
    void moveColumn(int by);
    // Marks the cells selected "donnée" (`given`) or "à trouver".
    void markGiven(bool given);
    // "Cases à trouver": 0 for every cell marked, else that many drawn.
    void setDrawnCells(int cells);

protected:
    void showRecord(const AnyExercise &exercise) override;
    AnyExercise record() const override { return exercise(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Step;
    // The tables and the option as the window shows them (the title and
    // instructions are the header's).
    ParadigmExercise content() const;
    // Shows `content`, its table `table` current (a step done or undone).
    void showContent(const ParadigmExercise &content, int table);
    void showTables();
    void updateActions();
    // A step from what was last shown to `after`, `table` then current.
    void pushStep(const QString &text, const ParadigmExercise &after, int table);
    // What is typed in the title and explanation, made a step.
    void commitFields();
    // The grid's edits (typed, pasted, converted) made a step.
    void editCells(const QList<ui::CellEdit> &edits, const QString &stepName);
    void pasteBlock();
    // The current cell's place in the table (-1 in the headings).
    int tableRow() const;
    int tableColumn() const;

    ParadigmExercise m_shown; // as last shown, before the next step
    int m_current = 0;
    bool m_showing = false;
    QListWidget *m_tables = nullptr;
    QLineEdit *m_tableTitle = nullptr;
    QPlainTextEdit *m_explanation = nullptr;
    ui::ParadigmGridModel *m_cells = nullptr;
    ui::GridView *m_grid = nullptr;
    QSpinBox *m_drawn = nullptr;
    QAction *m_given = nullptr;
    QList<QAction *> m_actions;
};

} // namespace qv
