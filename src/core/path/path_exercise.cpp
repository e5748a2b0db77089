#include "core/path/path_exercise.h"

#include "core/text/encoding.h"
#include "core/text/text_checks.h"
#include "core/text/file_io.h"
#include "core/text/json_fields.h"
#include "core/text/lines.h"

#include <QJsonArray>

namespace qv {

QByteArray serializePathFile(const PathExercise &exercise)
{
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
    for (int k = 0; k < 100; ++k) {
        const QString &cell = exercise.cells[k];
        if (cell.isEmpty())
            continue;
        const QString square = pathTextPlace(exercise, k);
        if (cell.toUcs4().size() > 1) {
            problems.append(QStringLiteral("%1 : « %2 » a plus d'un caractère ; l'élève ne peut y entrer qu'une lettre.")
                                .arg(square, cell));
            continue;
        }
        // The page has a button for "A" to "Z" (either case) and one for each
        // other letter or sign of the solution; none for a blank square.
        if (cell.trimmed().isEmpty())
            problems.append(QStringLiteral("%1 : « %2 » ne peut pas être entré avec les boutons « A » à « Z » de la page.")
                                .arg(square, cell));
    }
    problems += text::textProblems(pathTextPlace(exercise, 100), exercise.horizontal);
    problems += text::textProblems(pathTextPlace(exercise, 101), exercise.vertical);
    return problems;
}

QStringList pathTexts(const PathExercise &exercise)
{
    QStringList texts;
    texts.reserve(102);
    for (const QString &cell : exercise.cells)
        texts << cell;
    texts << exercise.horizontal << exercise.vertical;
    return texts;
}

QString pathTextPlace(const PathExercise &, qsizetype n)
{
    if (n == 100)
        return QStringLiteral("Horizontalement");
    if (n > 100)
        return QStringLiteral("Verticalement");
    return QStringLiteral("Case %1%2").arg(QChar(char16_t(u'A' + n / 10))).arg(n % 10 + 1);
}

QJsonObject pathToJson(const PathExercise &exercise)
{
    QJsonArray cells;
    for (const QString &cell : exercise.cells)
        cells.append(cell);
    return QJsonObject{{QStringLiteral("type"), QStringLiteral("path")},
                       {QStringLiteral("cells"), cells},
                       {QStringLiteral("horizontal"), exercise.horizontal},
                       {QStringLiteral("vertical"), exercise.vertical}};
}

bool pathFromJson(const QJsonObject &json, PathExercise *exercise, QString *error)
{
    PathExercise result;
    QJsonArray cells;
    if (!text::jsonArray(json, QStringLiteral("cells"), 100, &cells, error))
        return false;
    for (qsizetype k = 0; k < 100; ++k) {
        const QJsonValue value = cells.at(k);
        if (value.isNull())
            continue;
        if (!value.isString()) {
            if (error)
                *error = QStringLiteral("« cells » : l'élément %1 doit être une chaîne de caractères").arg(k + 1);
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

} // namespace qv
