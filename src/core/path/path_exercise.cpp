/*
 * Reads and writes the word-grid ("path") exercise in three forms: the classic eight-bit file, the
 * typed JSON export, and the Quorvane file's members. It also lists and places its texts and
 * checks its squares. The classic file and the export hold a square of ClassicPathSize per side,
 * so both first pass the grid through classicCopy. The Quorvane file keeps the grid's own rows and
 * columns. Cells are stored row by row, so square (row, column) sits at index columns × row +
 * column. pathTextPlace turns such an index back into a name and is shared by the checker.
 */
#include "core/path/path_exercise.h"

#include "core/item_list.h"
#include "core/text/encoding.h"
#include "core/text/text_checks.h"
#include "core/text/file_io.h"
#include "core/text/json_fields.h"
#include "core/text/lines.h"

#include <QJsonArray>

#include <algorithm>

namespace qv {

// Keeps the top-left corner of the grid and pads the rest with empty squares. With 5 columns,
// square (2, 3) is read from index 13 and written to index ClassicPathSize × 2 + 3; squares past
// the original grid read as empty through value().
PathExercise classicCopy(const PathExercise &exercise)
{
    PathExercise copy = exercise;
    copy.rows = copy.columns = ClassicPathSize;
    copy.cells = QList<QString>(ClassicPathSize * ClassicPathSize);
    for (int row = 0; row < std::min(exercise.rows, ClassicPathSize); ++row)
        for (int column = 0; column < std::min(exercise.columns, ClassicPathSize); ++column)
            copy.cells[ClassicPathSize * row + column] = exercise.cells.value(exercise.columns * row + column);
    return copy;
}

QByteArray serializePathFile(const PathExercise &given)
{
    // The classic file and page hold the classic shape of the exercise.
    const auto exercise = classicCopy(given);
    // Layout: one line per square, then the across clues, a marker line, then the down clues. Each
    // part ends with CR LF.
    QString content;
    for (const QString &cell : exercise.cells) {
        // A line break inside a square would shift every later square on reading.
        content += text::lineBreaksToSpaces(cell);
        content += text::crlf;
    }
    // Every line of a clue text ends with CR LF, as the reader splits it.
    content += text::lineBreaksToCrLf(exercise.horizontal);
    content += text::crlf;
    content += PathSectionMarker;
    content += text::crlf;
    content += text::lineBreaksToCrLf(exercise.vertical);
    content += text::crlf;
    return text::encodeEightBitFile(content);
}

// The reverse of serializePathFile. A short file leaves the remaining squares and clues as a
// default PathExercise has them. The text after the marker keeps its line breaks as CR LF.
PathExercise parsePathFile(const QByteArray &bytes)
{
    PathExercise exercise;
    bool markerMet = false;
    bool acrossBegun = false;
    bool downBegun = false;
    int counter = 0;
    const QStringList lines = text::readLines(text::decodeEightBitFile(bytes));
    for (const QString &line : lines) {
        ++counter;
        if (counter <= 100) {
            // The first 100 lines are squares whatever they hold.
            exercise.cells[counter - 1] = line;
        } else if (!markerMet) {
            if (line == PathSectionMarker) {
                markerMet = true;
            } else {
                // Lines of the across text are joined by CR LF, with none before the first, so a
                // single line is read back with no break.
                if (acrossBegun)
                    exercise.horizontal += text::crlf;
                exercise.horizontal += line;
                acrossBegun = true;
            }
        } else {
            // The marker counts only once; a later marker line is down-clue text.
            if (downBegun)
                exercise.vertical += text::crlf;
            exercise.vertical += line;
            downBegun = true;
        }
    }
    return exercise;
}

QStringList checkPathExercise(const PathExercise &exercise)
{
    QStringList problems;
    // Only squares that are not empty are checked. Each problem is named by pathTextPlace, for
    // example "Case B3".
    const qsizetype squares = exercise.cells.size();
    for (qsizetype k = 0; k < squares; ++k) {
        const QString &cell = exercise.cells[k];
        if (cell.isEmpty())
            continue;
        const QString square = pathTextPlace(exercise, k);
        // toUcs4 counts code points, so a letter made of a surrogate pair counts as one character,
        // while a letter plus a combining accent counts as two.
        if (cell.toUcs4().size() > 1) {
            problems.append(QStringLiteral("%1\u00a0: «\u00a0%2\u00a0» a plus d'un caractère\u00a0; l'élève ne peut y entrer qu'une lettre.")
                                .arg(square, cell));
            continue;
        }
        // The page has a button for "A" to "Z" (either case) and one for each
        // other letter or sign of the solution; none for a blank square.
        if (cell.trimmed().isEmpty())
            problems.append(QStringLiteral("%1\u00a0: «\u00a0%2\u00a0» ne peut pas être entré avec les boutons «\u00a0A\u00a0» à «\u00a0Z\u00a0» de la page.")
                                .arg(square, cell));
    }
    // The two clue texts are placed at the indices just past the squares, which pathTextPlace
    // names "Horizontalement" and "Verticalement".
    problems += text::textProblems(pathTextPlace(exercise, squares), exercise.horizontal);
    problems += text::textProblems(pathTextPlace(exercise, squares + 1), exercise.vertical);
    return problems;
}

QStringList pathTexts(const PathExercise &exercise)
{
    QStringList texts;
    texts.reserve(exercise.cells.size() + 2);
    for (const QString &cell : exercise.cells)
        texts << cell;
    texts << exercise.horizontal << exercise.vertical;
    return texts;
}

// The row is a letter from A and the column a number from 1. With 10 columns, n = 23 gives "Case
// C4". std::max keeps the division defined when columns is 0.
QString pathTextPlace(const PathExercise &exercise, qsizetype n)
{
    if (n == exercise.cells.size())
        return QStringLiteral("Horizontalement");
    if (n > exercise.cells.size())
        return QStringLiteral("Verticalement");
    const int columns = std::max(exercise.columns, 1);
    return QStringLiteral("Case %1%2").arg(QChar(char16_t(u'A' + n / columns))).arg(n % columns + 1);
}

QJsonObject pathToJson(const PathExercise &given)
{
    // The classic file and page hold the classic shape of the exercise.
    const auto exercise = classicCopy(given);
    QJsonArray cells;
    for (const QString &cell : exercise.cells)
        cells.append(cell);
    // Every key is always written, even blank clues, and the cells come from the classic copy.
    return QJsonObject{{QStringLiteral("type"), QStringLiteral("path")},
                       {QStringLiteral("cells"), cells},
                       {QStringLiteral("horizontal"), exercise.horizontal},
                       {QStringLiteral("vertical"), exercise.vertical}};
}

bool pathFromJson(const QJsonObject &json, PathExercise *exercise, QString *error)
{
    PathExercise result;
    QJsonArray cells;
    // A null element leaves that square as the default has it. Any other value that is not a
    // string is refused with its one-based place.
    if (!text::jsonArray(json, QStringLiteral("cells"), 100, &cells, error))
        return false;
    for (qsizetype k = 0; k < 100; ++k) {
        const QJsonValue value = cells.at(k);
        if (value.isNull())
            continue;
        if (!value.isString()) {
            if (error)
                *error = QStringLiteral("«\u00a0cells\u00a0»\u00a0: l'élément %1 doit être une chaîne de caractères").arg(k + 1);
            return false;
        }
        result.cells[k] = value.toString();
    }
    if (!text::jsonString(json, QStringLiteral("horizontal"), &result.horizontal, error)
        || !text::jsonString(json, QStringLiteral("vertical"), &result.vertical, error))
        return false;
    *exercise = std::move(result);
    return true;
}

native::Members pathToNative(const PathExercise &exercise)
{
    // Unlike the classic forms, the grid is written at its own size, and the clue texts only when
    // not empty.
    native::Members members{{QStringLiteral("rows"), exercise.rows},
                            {QStringLiteral("columns"), exercise.columns},
                            {QStringLiteral("cells"), QJsonArray::fromStringList(exercise.cells)}};
    native::addText(&members, QStringLiteral("horizontal"), exercise.horizontal);
    native::addText(&members, QStringLiteral("vertical"), exercise.vertical);
    return members;
}

bool pathFromNative(const QJsonObject &json, PathExercise *exercise, QString *error)
{
    PathExercise result;
    // Rows and columns missing from the file default to ClassicPathSize. Values outside
    // MinPathSize to MaxPathSize are refused.
    if (!native::readInteger(json, QStringLiteral("rows"), QString(), MinPathSize, MaxPathSize, ClassicPathSize,
                             &result.rows, error)
        || !native::readInteger(json, QStringLiteral("columns"), QString(), MinPathSize, MaxPathSize, ClassicPathSize,
                                &result.columns, error))
        return false;
    // The product is taken in qsizetype. The cells must number exactly rows × columns: a 4 × 6
    // grid needs exactly 24 strings, and no more or fewer.
    const qsizetype squares = qsizetype(result.rows) * result.columns;
    if (!native::readTexts(json, QStringLiteral("cells"), QString(), squares, squares, &result.cells, error)
        || !native::readText(json, QStringLiteral("horizontal"), QString(), &result.horizontal, error)
        || !native::readText(json, QStringLiteral("vertical"), QString(), &result.vertical, error))
        return false;
    *exercise = std::move(result);
    return true;
}

} // namespace qv
