/*
 * Reads, writes and checks the table-of-forms exercise in two JSON shapes: the Quorvane file's
 * members and the typed export record. Both readers share contentFromJson, which reads
 * "drawnCells" and the table objects and hands each to tableFromJson; that function also checks
 * that the cells fit the headings. Neither reader fills the exercise until every table has been
 * read. paradigmTexts lists the teacher's texts in a fixed order, and paradigmTextPlace names the
 * place of the n-th one by walking that same order, so the two must change together.
 * checkParadigmExercise and the messages name tables and cells through tableName and cellHeadings.
 */
#include "core/paradigm/paradigm_exercise.h"

#include "core/item_list.h"

#include <QJsonArray>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace qv {

namespace {

const QString DrawnCellsKey = u"drawnCells"_s;
const QString TablesKey = u"tables"_s;
const QString TitleKey = u"title"_s;
const QString ColumnsKey = u"columns"_s;
const QString RowsKey = u"rows"_s;
const QString CellsKey = u"cells"_s;
const QString ExplanationKey = u"explanation"_s;
const QString FormsKey = u"forms"_s;
const QString GivenKey = u"given"_s;

// The table's name in the checker's messages. t is zero-based, so the first table with the title
// "λόγος" gives "Tableau 1 (λόγος)", and with a blank title gives "Tableau 1".
QString tableName(const ParadigmTable &table, qsizetype t)
{
    const QString title = table.title.trimmed();
    return title.isEmpty() ? u"Tableau %1"_s.arg(t + 1) : u"Tableau %1 (%2)"_s.arg(t + 1).arg(title);
}

// The headings of a cell's row and column, those the teacher wrote, or its
// place ("ligne 2, colonne 3") when neither has one.
QString cellHeadings(const ParadigmTable &table, qsizetype row, qsizetype column)
{
    // QList::value gives an empty string for an index past the end, so headers shorter than the
    // grid fall back to the place form instead of failing. With row heading "génitif" and column
    // heading "pluriel" the result is "génitif pluriel"; with both blank at row 1, column 2 it is
    // "ligne 2, colonne 3".
    QStringList words;
    for (const QString &heading : {table.rowHeaders.value(row), table.columnHeaders.value(column)}) {
        if (!heading.trimmed().isEmpty())
            words.append(heading.trimmed());
    }
    return words.isEmpty() ? u"ligne %1, colonne %2"_s.arg(row + 1).arg(column + 1) : words.join(u' ');
}

// Writes only what the teacher filled. A blank title or explanation is left out, while "columns",
// "rows" and "cells" are always written, even when empty. A cell with no forms that is not given
// becomes {}, and "given" is written only when true.
QJsonArray tablesToJson(const ParadigmExercise &exercise)
{
    QJsonArray tables;
    for (const ParadigmTable &table : exercise.tables) {
        QJsonObject object;
        native::addText(&object, TitleKey, table.title);
        object.insert(ColumnsKey, QJsonArray::fromStringList(table.columnHeaders));
        object.insert(RowsKey, QJsonArray::fromStringList(table.rowHeaders));
        QJsonArray rows;
        for (const QList<ParadigmCell> &row : table.cells) {
            QJsonArray cells;
            for (const ParadigmCell &cell : row) {
                QJsonObject c;
                if (!cell.forms.isEmpty())
                    c.insert(FormsKey, QJsonArray::fromStringList(cell.forms));
                if (cell.given)
                    c.insert(GivenKey, true);
                cells.append(c);
            }
            rows.append(cells);
        }
        object.insert(CellsKey, rows);
        native::addText(&object, ExplanationKey, table.explanation);
        tables.append(object);
    }
    return tables;
}

// Reads one table object. `where` is the prefix of every message, for example "tableau 2". The
// message for a cell adds its place, so it reads "tableau 2, case 3.1". On any refusal *table is
// left untouched.
bool tableFromJson(const QJsonObject &object, const QString &where, ParadigmTable *table, QString *error)
{
    const auto fail = [&](const QString &what) {
        if (error)
            *error = where + u"\u00a0: "_s + what;
        return false;
    };
    ParadigmTable result;
    // Unknown keys are refused first, then each text member. Column and row headings are capped at
    // MaxParadigmColumns and MaxParadigmRows, which keeps every table within the page's limits.
    if (!native::onlyKnownKeys(object, {TitleKey, ColumnsKey, RowsKey, CellsKey, ExplanationKey}, where, error)
        || !native::readText(object, TitleKey, where, &result.title, error)
        || !native::readTexts(object, ColumnsKey, where, 0, MaxParadigmColumns, &result.columnHeaders, error)
        || !native::readTexts(object, RowsKey, where, 0, MaxParadigmRows, &result.rowHeaders, error)
        || !native::readText(object, ExplanationKey, where, &result.explanation, error))
        return false;
    const QJsonValue cells = object.value(CellsKey);
    // "cells" may be missing only when there are no row headings. Then the empty array from
    // toArray has 0 rows, which matches rowCount() 0. Any other missing or non-array value is
    // refused.
    if (!cells.isArray() && !(cells.isUndefined() && result.rowHeaders.isEmpty()))
        return fail(u"«\u00a0cells\u00a0» doit être une liste de lignes"_s);
    const QJsonArray rows = cells.toArray();
    // The grid must follow the headings exactly. With 3 row headings, a "cells" array of 2 rows is
    // refused as "compte 2 lignes pour 3 en-têtes de ligne".
    if (rows.size() != result.rowCount())
        return fail(u"«\u00a0cells\u00a0» compte %1 lignes pour %2 en-têtes de ligne"_s.arg(rows.size()).arg(result.rowCount()));
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QJsonArray row = rows.at(r).toArray();
        // toArray on a non-array gives an empty array, so the isArray test is what refuses a
        // non-list row even when the table has no columns.
        if (!rows.at(r).isArray() || row.size() != result.columnCount())
            return fail(u"la ligne %1 de «\u00a0cells\u00a0» doit être une liste de %2 cases"_s.arg(r + 1).arg(result.columnCount()));
        QList<ParadigmCell> cellRow;
        cellRow.reserve(row.size());
        for (qsizetype c = 0; c < row.size(); ++c) {
            const QString place = u"%1, case %2.%3"_s.arg(where).arg(r + 1).arg(c + 1);
            if (!row.at(c).isObject()) {
                if (error)
                    *error = place + u"\u00a0: un objet est attendu"_s;
                return false;
            }
            const QJsonObject cellObject = row.at(c).toObject();
            ParadigmCell cell;
            // A cell accepts at most MaxItems forms and only the keys "forms" and "given". A
            // missing "forms" leaves the list empty.
            if (!native::onlyKnownKeys(cellObject, {FormsKey, GivenKey}, place, error)
                || !native::readTexts(cellObject, FormsKey, place, 0, MaxItems, &cell.forms, error))
                return false;
            const QJsonValue given = cellObject.value(GivenKey);
            // A missing "given" reads as false through toBool. Any value that is not a boolean,
            // such as 1 or "true", is refused.
            if (!given.isUndefined() && !given.isBool()) {
                if (error)
                    *error = place + u"\u00a0: «\u00a0given\u00a0» doit valoir true ou false"_s;
                return false;
            }
            cell.given = given.toBool();
            cellRow.append(cell);
        }
        result.cells.append(cellRow);
    }
    *table = std::move(result);
    return true;
}

// Only tables and drawnCells of *exercise are written, and only after every table has been read;
// exercise->common is never touched here. A missing "drawnCells" gives 0, and a missing "tables"
// is refused.
bool contentFromJson(const QJsonObject &json, ParadigmExercise *exercise, QString *error)
{
    ParadigmExercise result;
    QList<QJsonObject> tables;
    if (!native::readInteger(json, DrawnCellsKey, QString(), 0, MaxDrawnCells, 0, &result.drawnCells, error)
        || !native::readItems(json, TablesKey, MinParadigmTables, MaxParadigmTables, &tables, error))
        return false;
    // A default ParadigmExercise starts with one empty table, so the list must be emptied before
    // the read tables are appended.
    result.tables.clear();
    for (qsizetype t = 0; t < tables.size(); ++t) {
        ParadigmTable table;
        if (!tableFromJson(tables.at(t), u"tableau %1"_s.arg(t + 1), &table, error))
            return false;
        result.tables.append(std::move(table));
    }
    exercise->tables = std::move(result.tables);
    exercise->drawnCells = result.drawnCells;
    return true;
}

} // namespace

// A cell whose forms are all blank or only spaces counts as holding none.
bool holdsForm(const ParadigmCell &cell)
{
    return std::any_of(cell.forms.begin(), cell.forms.end(), [](const QString &form) { return !form.trimmed().isEmpty(); });
}

// With a blank title only the headings remain, for example "génitif pluriel". Otherwise the title
// comes first, joined by an em dash.
QString paradigmCellName(const ParadigmTable &table, qsizetype row, qsizetype column)
{
    const QString title = table.title.trimmed();
    const QString headings = cellHeadings(table, row, column);
    return title.isEmpty() ? headings : title + u" — "_s + headings;
}

// Lists problems without stopping at the first. A table that breaks the page's limits is still
// walked cell by cell, as long as its cells fit its headings.
QStringList checkParadigmExercise(const ParadigmExercise &exercise)
{
    QStringList lines;
    if (exercise.tables.isEmpty())
        lines.append(u"L'exercice n'a aucun tableau\u00a0: ajoutez-en un."_s);
    if (exercise.tables.size() > MaxParadigmTables)
        lines.append(u"%1 tableaux\u00a0: la page en prend %2 au plus."_s.arg(exercise.tables.size()).arg(MaxParadigmTables));
    // With a draw, only cells to find that hold a form can be drawn. So a formless cell to find is
    // not reported one by one; it just does not count.
    const bool drawn = exercise.drawnCells > 0;
    for (qsizetype t = 0; t < exercise.tables.size(); ++t) {
        const ParadigmTable &table = exercise.tables.at(t);
        const QString name = tableName(table, t);
        if (table.rowCount() > MaxParadigmRows || table.columnCount() > MaxParadigmColumns)
            lines.append(u"%1\u00a0: %2 lignes et %3 colonnes\u00a0; la page en prend %4 et %5 au plus."_s.arg(name)
                             .arg(table.rowCount()).arg(table.columnCount()).arg(MaxParadigmRows).arg(MaxParadigmColumns));
        bool fits = table.cells.size() == table.rowCount();
        for (const QList<ParadigmCell> &row : table.cells)
            fits = fits && row.size() == table.columnCount();
        // A grid that does not match its headings is reported once and its cells are skipped. The
        // walk below indexes cells by rowCount() and columnCount(), which would go out of range
        // here.
        if (!fits) {
            lines.append(u"%1\u00a0: les cases ne suivent pas les en-têtes des lignes et des colonnes."_s.arg(name));
            continue;
        }
        qsizetype toFind = 0;
        for (qsizetype r = 0; r < table.rowCount(); ++r) {
            for (qsizetype c = 0; c < table.columnCount(); ++c) {
                const ParadigmCell &cell = table.cells.at(r).at(c);
                if (cell.given)
                    continue;
                if (drawn) {
                    toFind += holdsForm(cell) ? 1 : 0;
                    continue;
                }
                ++toFind;
                if (!holdsForm(cell))
                    lines.append(u"%1, %2\u00a0: case à trouver sans réponse\u00a0; aucune réponse de l'élève ne pourra être juste."_s
                                     .arg(name, cellHeadings(table, r, c)));
            }
        }
        // For example, a table whose cells are all "donnée" has toFind 0. It gets the "rien à
        // trouver" message, or the "rien à tirer au sort" message when a draw is set.
        if (toFind == 0)
            lines.append(drawn ? u"%1\u00a0: aucune case «\u00a0à trouver\u00a0» ne tient de forme\u00a0; il n'y a rien à tirer au sort."_s.arg(name)
                               : u"%1\u00a0: aucune case «\u00a0à trouver\u00a0»\u00a0; il n'y a rien à trouver."_s.arg(name));
    }
    return lines;
}

// Each table adds 1 + columnCount() + rowCount() entries, plus all its forms, plus 1. Blank title
// and explanation entries are kept, so the positions stay in step with paradigmTextPlace.
QStringList paradigmTexts(const ParadigmExercise &exercise)
{
    QStringList texts;
    for (const ParadigmTable &table : exercise.tables) {
        texts.append(table.title);
        texts += table.columnHeaders;
        texts += table.rowHeaders;
        for (const QList<ParadigmCell> &row : table.cells) {
            for (const ParadigmCell &cell : row)
                texts += cell.forms;
        }
        texts.append(table.explanation);
    }
    return texts;
}

// Walks the same order as paradigmTexts, subtracting each part's size from n until n falls inside
// one. For a table with 2 columns and 3 rows: n=0 is the title; n=1 becomes 0 and gives column 1;
// n=3 becomes 2, then 0 after the columns, and gives row 1. An n past every table gives an empty
// string.
QString paradigmTextPlace(const ParadigmExercise &exercise, qsizetype n)
{
    for (qsizetype t = 0; t < exercise.tables.size(); ++t) {
        const ParadigmTable &table = exercise.tables.at(t);
        const QString name = u"Tableau %1"_s.arg(t + 1);
        // Post-decrement: this tests the title position, then moves n past it for the later parts.
        // The explanation test below does the same.
        if (n-- == 0)
            return name + u", titre"_s;
        if (n < table.columnCount())
            return u"%1, en-tête de la colonne %2"_s.arg(name).arg(n + 1);
        n -= table.columnCount();
        if (n < table.rowCount())
            return u"%1, en-tête de la ligne %2"_s.arg(name).arg(n + 1);
        n -= table.rowCount();
        // Counts the forms of the cells actually stored, as paradigmTexts does, not rowCount() ×
        // columnCount(). This keeps the two in step even for a grid that does not fit.
        for (qsizetype r = 0; r < table.cells.size(); ++r) {
            for (qsizetype c = 0; c < table.cells.at(r).size(); ++c) {
                const QStringList &forms = table.cells.at(r).at(c).forms;
                if (n < forms.size())
                    return u"%1, %2, forme %3"_s.arg(name, cellHeadings(table, r, c)).arg(n + 1);
                n -= forms.size();
            }
        }
        if (n-- == 0)
            return name + u", explication"_s;
    }
    return QString();
}

// Members come in this order: "drawnCells" first, and only when it is not 0, then "tables".
native::Members paradigmToNative(const ParadigmExercise &exercise)
{
    native::Members members;
    if (exercise.drawnCells != 0)
        members.append({DrawnCellsKey, exercise.drawnCells});
    members.append({TablesKey, tablesToJson(exercise)});
    return members;
}

bool paradigmFromNative(const QJsonObject &json, ParadigmExercise *exercise, QString *error)
{
    return contentFromJson(json, exercise, error);
}

QJsonObject paradigmToJson(const ParadigmExercise &exercise)
{
    // QJsonObject keeps its keys sorted, so the order written here does not reach the output.
    // "drawnCells" is left out when it is 0, and reading it back gives 0.
    QJsonObject json{{u"type"_s, u"paradigm"_s}, {TablesKey, tablesToJson(exercise)}};
    if (exercise.drawnCells != 0)
        json.insert(DrawnCellsKey, exercise.drawnCells);
    return json;
}

bool paradigmFromJson(const QJsonObject &json, ParadigmExercise *exercise, QString *error)
{
    // "type" is allowed besides the native keys, but its value is not looked at here.
    if (!native::onlyKnownKeys(json, {u"type"_s, DrawnCellsKey, TablesKey}, QString(), error))
        return false;
    return contentFromJson(json, exercise, error);
}

} // namespace qv
