/*
 * Shows a paradigm exercise for editing: a list of tables, the current table's title, grid and
 * explanation, and one count of cells to find that goes for every table. `m_shown` holds the
 * exercise as last displayed and `m_current` its current table. Each change copies `m_shown` into
 * an `after`, alters the copy and hands it to `pushStep`. The resulting `Step` shows it through
 * `showContent`, which replaces `m_shown` and redraws everything in `showTables`. Typed title and
 * explanation text is folded in by `commitFields` before any other change, and `m_showing` keeps
 * the widgets' own signals from making steps while a redraw sets them. Grid row and column 0 hold
 * the headings, so table row r is grid row r + 1.
 */
#include "gui/paradigm/paradigm_editor.h"

#include "gui/grid/grid_view.h"
#include "gui/paradigm/paradigm_grid_model.h"
#include "gui/widgets/fonts.h"
#include "gui/widgets/form_parts.h"
#include "gui/widgets/twips.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QUndoCommand>
#include <QVBoxLayout>

#include <algorithm>

namespace qv {

namespace {

// What the list shows of a table: its title, or its place.
QString tableLabel(const ParadigmTable &table, int place)
{
    // Trimmed, so a title made only of spaces still gets the numbered label; `place` counts from
    // 0, so place 2 shows "Tableau 3".
    const QString title = table.title.trimmed();
    return title.isEmpty() ? QStringLiteral("Tableau %1").arg(place + 1) : title;
}

// A table with its rows (columns) `from` and `to` swapped.
void swapRows(ParadigmTable *table, int from, int to)
{
    // Headings and cells are swapped together so each row heading stays with its cells.
    table->rowHeaders.swapItemsAt(from, to);
    table->cells.swapItemsAt(from, to);
}

// Swaps the column heading and the cell at that index in every row; a row shorter than `to` is not
// checked here.
void swapColumns(ParadigmTable *table, int from, int to)
{
    table->columnHeaders.swapItemsAt(from, to);
    for (QList<ParadigmCell> &row : table->cells)
        row.swapItemsAt(from, to);
}

} // namespace

// A step of the history: the tables before it and after it, and the table
// current with each.
class ParadigmEditor::Step : public QUndoCommand
{
public:
    // Holds whole copies of the exercise on both sides, not a difference, so undo and redo each
    // just show one of them.
    Step(ParadigmEditor *editor, const QString &text, ParadigmExercise before, int beforeTable, ParadigmExercise after, int afterTable)
        : QUndoCommand(text), m_editor(editor), m_before(std::move(before)), m_after(std::move(after)),
          m_beforeTable(beforeTable), m_afterTable(afterTable)
    {
    }
    // Both go through `showContent`, so after an undo `m_shown` is the earlier state and the next
    // step starts from it.
    void undo() override { m_editor->showContent(m_before, m_beforeTable); }
    void redo() override { m_editor->showContent(m_after, m_afterTable); }

private:
    ParadigmEditor *m_editor;
    ParadigmExercise m_before;
    ParadigmExercise m_after;
    int m_beforeTable;
    int m_afterTable;
};

ParadigmEditor::ParadigmEditor(QWidget *parent)
    : EditorWindow(editorFrameTexts(kindOf<ParadigmExercise>()), parent)
{
    setObjectName(QStringLiteral("ParadigmEditor"));
    QWidget *central = makeClientArea(17400, 9600);

    // Each action is owned by the window and added to it, so its shortcut works anywhere in the
    // window; it is kept in `m_actions` so `action(name)` can find it later. The slot may take the
    // `bool` of `triggered`, as the "given" action does.
    auto makeAction = [this](const QString &name, const QString &caption, const QKeySequence &keys, auto slot) {
        auto *action = new QAction(caption, this);
        action->setObjectName(name);
        if (!keys.isEmpty()) {
            action->setShortcut(keys);
            action->setShortcutContext(Qt::WindowShortcut);
        }
        addAction(action);
        connect(action, &QAction::triggered, this, slot);
        m_actions.append(action);
        return action;
    };

    // The tables, and the option that goes for all of them.
    QGroupBox *tablesFrame = ui::frame(central, QStringLiteral("tablesFrame"), QStringLiteral("Tableaux\u00a0:"), 9.75);
    m_tables = new QListWidget(tablesFrame);
    m_tables->setObjectName(QStringLiteral("tables"));
    m_tables->setAccessibleName(QStringLiteral("Tableaux"));
    m_tables->setFont(ui::times(12, false));
    QAction *add = makeAction(QStringLiteral("addTable"), QStringLiteral("A&jouter un tableau"), {}, [this] { addTable(); });
    QAction *remove = makeAction(QStringLiteral("removeTable"), QStringLiteral("Supprimer le tableau"), {}, [this] { removeTable(); });
    QAction *up = makeAction(QStringLiteral("tableUp"), QStringLiteral("Monter le tableau"), {}, [this] { moveTable(-1); });
    QAction *down = makeAction(QStringLiteral("tableDown"), QStringLiteral("Descendre le tableau"), {}, [this] { moveTable(1); });
    auto *tableButtons = new QGridLayout;
    int place = 0;
    // Two buttons per row: place / 2 is the row and place % 2 the column, so add and remove go on
    // the first row and up and down on the second.
    for (QAction *action : {add, remove, up, down}) {
        auto *button = new QToolButton(tablesFrame);
        button->setDefaultAction(action);
        button->setObjectName(action->objectName() + QStringLiteral("Button"));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        tableButtons->addWidget(button, place / 2, place % 2);
        ++place;
    }
    m_drawn = new QSpinBox(tablesFrame);
    m_drawn->setObjectName(QStringLiteral("drawnCells"));
    m_drawn->setAccessibleName(QStringLiteral("Cases à trouver"));
    // The special value text is shown at 0, the minimum, which `setDrawnCells` names as every
    // marked cell.
    m_drawn->setRange(0, MaxDrawnCells);
    m_drawn->setSpecialValueText(QStringLiteral("toutes celles marquées"));
    m_drawn->setSuffix(QStringLiteral(" par tableau, tirées à chaque essai"));
    // With tracking off, the value is only reported once typing is done, so typing "12" makes one
    // step and not one for 1, then one for 12.
    m_drawn->setKeyboardTracking(false);
    QLabel *drawnLabel = ui::panelLabel(tablesFrame, QStringLiteral("drawnCellsLabel"), QStringLiteral("Cases à &trouver\u00a0:"), 9.75);
    drawnLabel->setBuddy(m_drawn);
    connect(m_drawn, &QSpinBox::valueChanged, this, [this](int cells) {
        // `showTables` sets this box's value; without the guard each redraw would push a step of
        // its own.
        if (!m_showing)
            setDrawnCells(cells);
    });
    auto *tablesLayout = new QVBoxLayout(tablesFrame);
    tablesLayout->addWidget(m_tables, 1);
    m_tables->setMinimumHeight(m_tables->fontMetrics().lineSpacing() * 4);
    tablesLayout->addLayout(tableButtons);
    tablesLayout->addWidget(drawnLabel);
    tablesLayout->addWidget(m_drawn);
    connect(m_tables, &QListWidget::currentRowChanged, this, [this](int row) {
        // The list reports -1 when it has no current row; that and the changes `showTables` makes
        // are ignored.
        if (!m_showing && row >= 0)
            setCurrentTable(row);
    });

    // The current table.
    QGroupBox *tableFrame = ui::frame(central, QStringLiteral("tableFrame"), QStringLiteral("Tableau\u00a0:"), 9.75);
    m_tableTitle = new QLineEdit(tableFrame);
    m_tableTitle->setObjectName(QStringLiteral("tableTitle"));
    m_tableTitle->setFont(ui::times(12, false));
    QLabel *titleLabel = ui::panelLabel(tableFrame, QStringLiteral("tableTitleLabel"), QStringLiteral("T&itre du tableau\u00a0:"), 9.75);
    titleLabel->setBuddy(m_tableTitle);
    // A finished title edit becomes a step at once, while typing only marks pending text.
    connect(m_tableTitle, &QLineEdit::editingFinished, this, &ParadigmEditor::commitFields);
    // What is typed there reaches the recovery copy before it is a step.
    connect(m_tableTitle, &QLineEdit::textEdited, this, &EditorWindow::notePendingTyping);

    auto *tools = new QToolBar(tableFrame);
    tools->setObjectName(QStringLiteral("tableTools"));
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The action is checkable, so `triggered` passes its new checked state as `given`.
    m_given = makeAction(QStringLiteral("given"), QStringLiteral("Case &donnée"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D),
                         [this](bool checked) { markGiven(checked); });
    m_given->setCheckable(true);
    m_given->setToolTip(QStringLiteral("Les cases sélectionnées sont données (montrées) ou à trouver"));
    tools->addAction(m_given);
    tools->addSeparator();
    const QList<QAction *> rowActions{
        makeAction(QStringLiteral("insertRow"), QStringLiteral("Insérer une ligne"), QKeySequence(Qt::CTRL | Qt::Key_Plus), [this] { insertRow(); }),
        makeAction(QStringLiteral("removeRow"), QStringLiteral("Supprimer la ligne"), {}, [this] { removeRow(); }),
        makeAction(QStringLiteral("rowUp"), QStringLiteral("Monter la ligne"), {}, [this] { moveRow(-1); }),
        makeAction(QStringLiteral("rowDown"), QStringLiteral("Descendre la ligne"), {}, [this] { moveRow(1); }),
    };
    const QList<QAction *> columnActions{
        makeAction(QStringLiteral("insertColumn"), QStringLiteral("Insérer une colonne"), {}, [this] { insertColumn(); }),
        makeAction(QStringLiteral("removeColumn"), QStringLiteral("Supprimer la colonne"), {}, [this] { removeColumn(); }),
        makeAction(QStringLiteral("columnLeft"), QStringLiteral("Colonne à gauche"), {}, [this] { moveColumn(-1); }),
        makeAction(QStringLiteral("columnRight"), QStringLiteral("Colonne à droite"), {}, [this] { moveColumn(1); }),
    };
    auto *rowsMenu = new QMenu(QStringLiteral("&Lignes"), tools);
    rowsMenu->addActions(rowActions);
    auto *columnsMenu = new QMenu(QStringLiteral("&Colonnes"), tools);
    columnsMenu->addActions(columnActions);
    for (QMenu *menu : {rowsMenu, columnsMenu}) {
        auto *button = new QToolButton(tools);
        button->setText(menu->title());
        button->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
        tools->addWidget(button);
    }
    // The toolbar's actions are also put in the Edit menu, so both reach the same slots and
    // shortcuts.
    editMenu()->addSeparator();
    editMenu()->addAction(m_given);
    editMenu()->addMenu(rowsMenu);
    editMenu()->addMenu(columnsMenu);
    QMenu *tablesMenu = editMenu()->addMenu(QStringLiteral("&Tableaux"));
    tablesMenu->addActions({add, remove, up, down});

    m_cells = new ui::ParadigmGridModel(this);
    m_cells->setHeadingFont(ui::times(12, true));
    // Edits the grid reports come here and go through `editCells`, so each typed or pasted change
    // becomes a history step.
    m_cells->setEditHandler([this](const QList<ui::CellEdit> &edits, const QString &stepName) { editCells(edits, stepName); });
    m_grid = new ui::GridView(tableFrame);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setAccessibleName(QStringLiteral("Cases du tableau"));
    m_grid->setFont(ui::times(12, false));
    m_grid->setGridModel(m_cells);
    m_grid->setTypingDirection(Qt::Vertical); // Enter goes down, as in a spreadsheet; Tab across
    // Both headers are hidden because the model's first row and column carry the table's own
    // headings.
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_grid->horizontalHeader()->setDefaultSectionSize(ui::twips(1250));
    m_grid->verticalHeader()->setDefaultSectionSize(QFontMetrics(m_grid->font()).height() + 6);
    // The filter catches Paste on the grid; see `eventFilter`.
    m_grid->installEventFilter(this);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, &ParadigmEditor::updateActions);
    // The `currentChanged` connection is made again after each reset; `Qt::UniqueConnection` keeps
    // it from doubling when the selection model is still the same one.
    connect(m_cells, &QAbstractItemModel::modelReset, this, [this] {
        connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, &ParadigmEditor::updateActions,
                Qt::UniqueConnection);
    });
    QLabel *gridHelp = ui::panelLabel(tableFrame, QStringLiteral("gridHelp"),
                                      QStringLiteral("Titres des colonnes sur la première ligne, des lignes dans la première "
                                                     "colonne\u00a0; plusieurs formes acceptées séparées par des virgules."),
                                      8);
    gridHelp->setWordWrap(true);

    m_explanation = ui::explanationBox(tableFrame, ui::times(12, false), 3);
    m_explanation->setToolTip(QStringLiteral("Montrée à l'élève une fois le tableau corrigé"));
    // A plain text edit has no `editingFinished`, so losing focus is what commits the explanation,
    // through `eventFilter`.
    m_explanation->installEventFilter(this);
    connect(m_explanation, &QPlainTextEdit::textChanged, this, [this] {
        // `setPlainText` in `showTables` also emits `textChanged`; that must not count as typing.
        if (!m_showing)
            notePendingTyping();
    });
    QLabel *explanationLabel = ui::panelLabel(tableFrame, QStringLiteral("explanationLabel"), QStringLiteral("E&xplication (après correction)\u00a0:"), 9.75);
    explanationLabel->setBuddy(m_explanation);

    auto *tableLayout = new QVBoxLayout(tableFrame);
    tableLayout->addWidget(titleLabel);
    tableLayout->addWidget(m_tableTitle);
    tableLayout->addWidget(tools);
    tableLayout->addWidget(m_grid, 1);
    tableLayout->addWidget(gridHelp);
    tableLayout->addWidget(explanationLabel);
    tableLayout->addWidget(m_explanation);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_convertButton);
    buttons->addStretch(1);
    auto *left = new QVBoxLayout;
    left->addWidget(tablesFrame, 1);
    left->addLayout(buttons);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addWidget(tableFrame, 3);
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(exerciseHeader());
    layout->addLayout(columns, 1);
    ui::setTabOrderFromLayout(layout);

    // Starts the window on an empty exercise so `m_shown` and every widget are set before first
    // use.
    clearExercise();
}

// Linear search by object name, `nullptr` for a name not made by `makeAction`; `updateActions`
// calls the result directly, so its names must match those.
QAction *ParadigmEditor::action(const QString &name) const
{
    for (QAction *a : m_actions) {
        if (a->objectName() == name)
            return a;
    }
    return nullptr;
}

ParadigmExercise ParadigmEditor::content() const
{
    ParadigmExercise e = m_shown;
    // With no table at `m_current`, the typed title and explanation are not stored anywhere.
    if (m_current >= 0 && m_current < e.tables.size()) {
        ParadigmTable &table = e.tables[m_current];
        if (m_tableTitle->text() != table.title)
            table.title = m_tableTitle->text();
        if (m_explanation->toPlainText() != table.explanation)
            table.explanation = m_explanation->toPlainText();
    }
    return e;
}

ParadigmExercise ParadigmEditor::exercise() const
{
    ParadigmExercise e = content();
    // `m_shown` keeps an empty `common`; the header widget fills it in here.
    applyHeader(&e.common);
    return e;
}

void ParadigmEditor::showExercise(const ParadigmExercise &exercise)
{
    showHeader(exercise.common);
    showContent(exercise, 0);
}

void ParadigmEditor::showRecord(const AnyExercise &exercise)
{
    const ParadigmExercise *paradigm = std::get_if<ParadigmExercise>(&exercise);
    // A record of any other kind shows an empty exercise.
    showExercise(paradigm ? *paradigm : ParadigmExercise());
}

void ParadigmEditor::clearExercise()
{
    showContent(ParadigmExercise(), 0);
}

void ParadigmEditor::showContent(const ParadigmExercise &content, int table)
{
    m_shown = content;
    // Cleared so `m_shown` and `content()` compare only tables and options; the header's fields
    // live in its own widgets.
    m_shown.common = ExerciseCommon(); // the header's
    // Clamped into the tables: with 3 tables, 5 becomes 2 and -1 becomes 0; with no tables max(1,
    // 0) - 1 gives 0.
    m_current = std::clamp(table, 0, int(std::max<qsizetype>(1, m_shown.tables.size())) - 1);
    showTables();
}

void ParadigmEditor::showTables()
{
    // Every widget set below emits its change signal; this flag makes those handlers ignore them.
    m_showing = true;
    // The list's items kept where they are: it may be the list that asked.
    while (m_tables->count() > m_shown.tables.size())
        delete m_tables->item(m_tables->count() - 1);
    while (m_tables->count() < m_shown.tables.size())
        m_tables->addItem(QString());
    for (int t = 0; t < m_shown.tables.size(); ++t)
        m_tables->item(t)->setText(tableLabel(m_shown.tables.at(t), t));
    m_tables->setCurrentRow(m_current);
    m_drawn->setValue(m_shown.drawnCells);
    // `value` gives an empty table when there is none at `m_current`, so the fields and grid are
    // then cleared.
    const ParadigmTable table = m_shown.tables.value(m_current);
    m_tableTitle->setText(table.title);
    m_explanation->setPlainText(table.explanation);
    m_cells->showTable(table);
    // Each column as wide as its longest text, the narrow ones as wide as the rest.
    const int least = m_grid->horizontalHeader()->defaultSectionSize();
    for (int c = 0; c < m_cells->columns(); ++c) {
        m_grid->resizeColumnToContents(c);
        if (m_grid->columnWidth(c) < least)
            m_grid->setColumnWidth(c, least);
    }
    // With no current cell, the first table cell (1, 1) is chosen, past the heading row and
    // column.
    if (!m_grid->currentIndex().isValid())
        m_grid->setCurrentCell(1, 1);
    m_showing = false;
    // Called after `m_showing` is cleared, from the new table and current cell.
    updateActions();
}

void ParadigmEditor::updateActions()
{
    const ParadigmTable table = m_shown.tables.value(m_current);
    const int row = tableRow();
    const int column = tableColumn();
    // True only when the current cell is a cell of the table, not a heading or a shaded cell past
    // it; grid (2, 3) gives row 1, column 2.
    const bool inTable = row >= 0 && row < table.rowCount() && column >= 0 && column < table.columnCount();
    m_given->setEnabled(inTable);
    // Chained `value` calls give a default cell for a row shorter than the column count.
    m_given->setChecked(inTable && table.cells.value(row).value(column).given);
    const qsizetype tables = m_shown.tables.size();
    action(QStringLiteral("addTable"))->setEnabled(tables < MaxParadigmTables);
    action(QStringLiteral("removeTable"))->setEnabled(tables > MinParadigmTables);
    action(QStringLiteral("tableUp"))->setEnabled(m_current > 0);
    action(QStringLiteral("tableDown"))->setEnabled(m_current + 1 < tables);
    const bool onRow = row >= 0 && row < table.rowCount();
    const bool onColumn = column >= 0 && column < table.columnCount();
    // Inserting depends only on the size limit, since `insertRow` also works from a heading or
    // past the table.
    action(QStringLiteral("insertRow"))->setEnabled(table.rowCount() < MaxParadigmRows);
    action(QStringLiteral("removeRow"))->setEnabled(onRow);
    action(QStringLiteral("rowUp"))->setEnabled(onRow && row > 0);
    action(QStringLiteral("rowDown"))->setEnabled(onRow && row + 1 < table.rowCount());
    action(QStringLiteral("insertColumn"))->setEnabled(table.columnCount() < MaxParadigmColumns);
    action(QStringLiteral("removeColumn"))->setEnabled(onColumn);
    action(QStringLiteral("columnLeft"))->setEnabled(onColumn && column > 0);
    action(QStringLiteral("columnRight"))->setEnabled(onColumn && column + 1 < table.columnCount());
}

int ParadigmEditor::tableRow() const
{
    // Grid row minus 1, so the heading row and "no current cell" both give -1.
    return m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() - 1 : -1;
}

int ParadigmEditor::tableColumn() const
{
    return m_grid->currentIndex().isValid() ? m_grid->currentIndex().column() - 1 : -1;
}

void ParadigmEditor::pushStep(const QString &text, const ParadigmExercise &after, int table)
{
    // A change that leaves both the tables and the current table as they are makes no step.
    if (after == m_shown && table == m_current)
        return;
    // The `Step` is what shows `after` and makes it `m_shown`; nothing here changes `m_shown`
    // directly.
    history()->push(new Step(this, text, m_shown, m_current, after, table));
}

void ParadigmEditor::commitFields()
{
    // Ignored while `showTables` is setting the fields.
    if (m_showing)
        return;
    const ParadigmExercise after = content();
    if (after == m_shown)
        return;
    // `after` differs from `m_shown` only when `content()` found a table at `m_current`, so `at`
    // has one here.
    const ParadigmTable &before = m_shown.tables.at(m_current);
    const ParadigmTable &now = after.tables.at(m_current);
    // When both the title and the explanation changed, the step is named for the title.
    pushStep(before.title != now.title ? QStringLiteral("Modifier le titre du tableau") : QStringLiteral("Modifier l'explication du tableau"),
             after, m_current);
}

bool ParadigmEditor::commitPendingEdits()
{
    // The title and explanation first, then whatever the base window holds pending.
    commitFields();
    return EditorWindow::commitPendingEdits();
}

void ParadigmEditor::setCurrentTable(int table)
{
    // Out-of-range indices are ignored.
    if (table < 0 || table >= m_shown.tables.size())
        return;
    // Committed first: `content()` stores the fields into the table at `m_current`, so switching
    // first would put the old table's text into the new one.
    commitFields();
    // Choosing a table is not a step; it changes `m_current` and redraws without touching the
    // history.
    m_current = table;
    showTables();
}

void ParadigmEditor::editCells(const QList<ui::CellEdit> &edits, const QString &stepName)
{
    // Without this, the step's redraw would put the stored title and explanation back over the
    // text typed.
    commitFields();
    ParadigmExercise after = m_shown;
    // `edited` grows the table to reach edits past it and ignores those beyond the limits.
    after.tables[m_current] = ui::ParadigmGridModel::edited(after.tables.at(m_current), edits);
    // An explicit name wins; otherwise one edit is "Modifier une case" and 3 are "Modifier 3
    // cases".
    const QString name = !stepName.isEmpty() ? stepName
                         : edits.size() == 1 ? QStringLiteral("Modifier une case")
                                             : QStringLiteral("Modifier %1 cases").arg(edits.size());
    pushStep(name, after, m_current);
}

void ParadigmEditor::pasteBlock()
{
    QString text = QApplication::clipboard()->text();
    // Carriage returns go and one trailing newline is chopped, so "a\tb\r\nc\r\n" becomes the
    // lines "a\tb" and "c" with no empty last row.
    text.remove(u'\r');
    if (text.endsWith(u'\n'))
        text.chop(1);
    const QModelIndex current = m_grid->currentIndex();
    if (text.isEmpty() || !current.isValid())
        return;
    QList<ui::CellEdit> edits;
    const QStringList lines = text.split(u'\n');
    // Lines are rows and tabs columns, from the current cell: at grid (2, 1) the lines above give
    // (2, 1) "a", (2, 2) "b" and (3, 1) "c".
    for (qsizetype r = 0; r < lines.size(); ++r) {
        const QStringList values = lines.at(r).split(u'\t');
        for (qsizetype c = 0; c < values.size(); ++c)
            edits.append(ui::CellEdit{current.row() + int(r), current.column() + int(c), values.at(c)});
    }
    // The count is of the values pasted, including any `edited` drops for being past the limits.
    editCells(edits, QStringLiteral("Coller %1 cases").arg(edits.size()));
}

void ParadigmEditor::addTable()
{
    commitFields();
    // Slots are public, so the limit is checked here as well as through `updateActions`.
    if (m_shown.tables.size() >= MaxParadigmTables)
        return;
    ParadigmExercise after = m_shown;
    // The new empty table goes after the current one and becomes current.
    after.tables.insert(m_current + 1, ParadigmTable());
    pushStep(QStringLiteral("Ajouter un tableau"), after, m_current + 1);
}

void ParadigmEditor::removeTable()
{
    commitFields();
    if (m_shown.tables.size() <= MinParadigmTables)
        return;
    ParadigmExercise after = m_shown;
    after.tables.removeAt(m_current);
    // Named from the label before removal; the new current keeps its index, or takes the last one:
    // removing table 2 of 3 leaves min(2, 1) = 1.
    pushStep(QStringLiteral("Supprimer le tableau «\u00a0%1\u00a0»").arg(tableLabel(m_shown.tables.at(m_current), m_current)), after,
             std::min<int>(m_current, int(after.tables.size()) - 1));
}

void ParadigmEditor::moveTable(int by)
{
    commitFields();
    const int to = m_current + by;
    if (to < 0 || to >= m_shown.tables.size())
        return;
    ParadigmExercise after = m_shown;
    // Swapped with its neighbour, and the current table follows it to `to`.
    after.tables.swapItemsAt(m_current, to);
    pushStep(by < 0 ? QStringLiteral("Monter le tableau") : QStringLiteral("Descendre le tableau"), after, to);
}

void ParadigmEditor::insertRow()
{
    commitFields();
    ParadigmExercise after = m_shown;
    ParadigmTable &table = after.tables[m_current];
    if (table.rowCount() >= MaxParadigmRows)
        return;
    // Editing with no edits only pads the cells to the headings, so the new row's width matches
    // `columnCount`.
    table = ui::ParadigmGridModel::edited(table, {}); // cells fitting the headings
    // Before the current row; a heading or no current cell (-1) gives 0, and a shaded row past a
    // 3-row table gives 3, the end.
    const int at = std::clamp(tableRow(), 0, int(table.rowCount()));
    table.rowHeaders.insert(at, QString());
    table.cells.insert(at, QList<ParadigmCell>(table.columnCount()));
    pushStep(QStringLiteral("Insérer une ligne"), after, m_current);
}

void ParadigmEditor::insertColumn()
{
    commitFields();
    ParadigmExercise after = m_shown;
    ParadigmTable &table = after.tables[m_current];
    if (table.columnCount() >= MaxParadigmColumns)
        return;
    table = ui::ParadigmGridModel::edited(table, {});
    const int at = std::clamp(tableColumn(), 0, int(table.columnCount()));
    table.columnHeaders.insert(at, QString());
    for (QList<ParadigmCell> &row : table.cells)
        row.insert(at, ParadigmCell());
    pushStep(QStringLiteral("Insérer une colonne"), after, m_current);
}

void ParadigmEditor::removeRow()
{
    commitFields();
    ParadigmExercise after = m_shown;
    ParadigmTable &table = after.tables[m_current];
    // Only a row of the table is removed; a heading or a shaded row does nothing.
    const int row = tableRow();
    if (row < 0 || row >= table.rowCount())
        return;
    table = ui::ParadigmGridModel::edited(table, {});
    table.rowHeaders.removeAt(row);
    table.cells.removeAt(row);
    // The name counts rows from 1.
    pushStep(QStringLiteral("Supprimer la ligne %1").arg(row + 1), after, m_current);
}

void ParadigmEditor::removeColumn()
{
    commitFields();
    ParadigmExercise after = m_shown;
    ParadigmTable &table = after.tables[m_current];
    const int column = tableColumn();
    if (column < 0 || column >= table.columnCount())
        return;
    table = ui::ParadigmGridModel::edited(table, {});
    table.columnHeaders.removeAt(column);
    for (QList<ParadigmCell> &row : table.cells)
        row.removeAt(column);
    pushStep(QStringLiteral("Supprimer la colonne %1").arg(column + 1), after, m_current);
}

void ParadigmEditor::moveRow(int by)
{
    commitFields();
    ParadigmExercise after = m_shown;
    ParadigmTable &table = after.tables[m_current];
    const int row = tableRow();
    // Both the current row and its destination must be table rows.
    if (row < 0 || row >= table.rowCount() || row + by < 0 || row + by >= table.rowCount())
        return;
    table = ui::ParadigmGridModel::edited(table, {});
    swapRows(&table, row, row + by);
    const int column = m_grid->currentIndex().column();
    pushStep(by < 0 ? QStringLiteral("Monter la ligne") : QStringLiteral("Descendre la ligne"), after, m_current);
    // Runs after the step has redrawn the grid, so the current cell follows its row: table row +
    // by, plus 1 for the heading row.
    m_grid->setCurrentCell(row + by + 1, column); // the cell goes with its row
}

void ParadigmEditor::moveColumn(int by)
{
    commitFields();
    ParadigmExercise after = m_shown;
    ParadigmTable &table = after.tables[m_current];
    const int column = tableColumn();
    if (column < 0 || column >= table.columnCount() || column + by < 0 || column + by >= table.columnCount())
        return;
    table = ui::ParadigmGridModel::edited(table, {});
    swapColumns(&table, column, column + by);
    const int row = m_grid->currentIndex().row();
    pushStep(by < 0 ? QStringLiteral("Déplacer la colonne à gauche") : QStringLiteral("Déplacer la colonne à droite"), after, m_current);
    // As in `moveRow`, the current cell follows its column once the step is shown.
    m_grid->setCurrentCell(row, column + by + 1);
}

void ParadigmEditor::markGiven(bool given)
{
    commitFields();
    ParadigmExercise after = m_shown;
    ParadigmTable &table = after.tables[m_current];
    QModelIndexList selected = m_grid->selectionModel()->selectedIndexes();
    // With no selection, the current cell alone is marked.
    if (selected.isEmpty() && m_grid->currentIndex().isValid())
        selected.append(m_grid->currentIndex());
    int marked = 0;
    for (const QModelIndex &index : std::as_const(selected)) {
        const int row = index.row() - 1;
        const int column = index.column() - 1;
        // Headings and cells past the table are skipped; a row shorter than the column count is
        // checked on its own size.
        if (row < 0 || column < 0 || row >= table.rowCount() || column >= table.cells.value(row).size())
            continue;
        table.cells[row][column].given = given;
        ++marked;
    }
    // Nothing marked makes no step, but toggling the action changed its checked state, so
    // `updateActions` sets it back from the current cell.
    if (marked == 0) {
        updateActions();
        return;
    }
    pushStep(given ? QStringLiteral("Marquer %1 case(s) «\u00a0donnée\u00a0»").arg(marked)
                   : QStringLiteral("Marquer %1 case(s) «\u00a0à trouver\u00a0»").arg(marked),
             after, m_current);
    updateActions();
}

void ParadigmEditor::setDrawnCells(int cells)
{
    commitFields();
    ParadigmExercise after = m_shown;
    // Clamped to the box's range; `pushStep` skips it when the value is the same.
    after.drawnCells = std::clamp(cells, 0, MaxDrawnCells);
    pushStep(after.drawnCells == 0 ? QStringLiteral("Toutes les cases marquées à trouver")
                                   : QStringLiteral("%1 cases à trouver par tableau").arg(after.drawnCells),
             after, m_current);
}

bool ParadigmEditor::eventFilter(QObject *watched, QEvent *event)
{
    // The grid's Paste key is taken here and consumed, so the grid never handles it itself.
    if (watched == m_grid && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste)) {
        // A block pasted past the table's last row or column makes it grow.
        pasteBlock();
        return true;
    }
    // Focus leaving the explanation is not consumed: it still goes on to the base filter.
    if (watched == m_explanation && event->type() == QEvent::FocusOut)
        commitFields();
    return EditorWindow::eventFilter(watched, event);
}

} // namespace qv
