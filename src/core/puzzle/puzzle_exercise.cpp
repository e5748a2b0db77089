#include "core/puzzle/puzzle_exercise.h"

#include "core/item_list.h"
#include "core/text/encoding.h"
#include "core/text/file_io.h"
#include "core/text/json_fields.h"
#include "core/text/lines.h"
#include "core/text/text_checks.h"

#include <QJsonArray>

namespace qv {

namespace {
// The texts of a row in the editor's order: segment, answer, explanation.
constexpr int FieldsPerRow = 3;
} // namespace

PuzzleExercise classicCopy(const PuzzleExercise &exercise)
{
    PuzzleExercise copy = exercise;
    copy.rows = firstItems(exercise.rows, ClassicItems);
    return copy;
}

QByteArray serializePuzzleFile(const PuzzleExercise &given)
{
    // The classic file and page hold the classic shape of the exercise.
    const auto exercise = classicCopy(given);
    QString content;
    for (const PuzzleRow &row : exercise.rows) {
        // A line break inside a cell would shift every later cell on reading.
        content += text::trimSpaces(text::lineBreaksToSpaces(row.segment));
        content += text::crlf;
        content += text::trimSpaces(text::lineBreaksToSpaces(row.answer));
        content += text::crlf;
    }
    // The reader takes a lone CR for a line break and drops a lone LF: every
    // line break of the source text is written as CR LF.
    content += text::lineBreaksToCrLf(exercise.sourceText);
    content += text::crlf;
    return text::encodeUtf16LeWithBom(content);
}

PuzzleExercise parsePuzzleFile(const QByteArray &bytes)
{
    PuzzleExercise exercise;
    // Only a real byte-order mark is skipped; an odd last byte is ignored.
    const bool bom = bytes.size() >= 2 && uchar(bytes.at(0)) == 0xFF && uchar(bytes.at(1)) == 0xFE;
    const QString units = text::decodeUtf16Le(bom ? bytes.mid(2) : bytes);

    // The first 20 line ends (LF) close the cells, row by row and column by
    // column; CR is dropped there. Everything after the 20th line end is the
    // source text, in which each CR stands for a line break (CR LF) and LF is dropped.
    int k = 0;
    QString buffer;
    qsizetype i = 0;
    const qsizetype n = units.size();
    for (; i < n && k <= 19; ++i) {
        const QChar u = units.at(i);
        if (u == u'\n') {
            buffer += u' ';
            PuzzleRow &row = exercise.rows[k / 2];
            (k % 2 == 0 ? row.segment : row.answer) = buffer;
            buffer.clear();
            ++k;
        } else if (u != u'\r') {
            buffer += u;
        }
    }
    if (k <= 19 && !buffer.isEmpty()) {
        // A last line without a final LF still lands in its cell.
        PuzzleRow &row = exercise.rows[k / 2];
        (k % 2 == 0 ? row.segment : row.answer) = buffer;
    }
    QString source;
    source.reserve(n - i + 16);
    for (; i < n; ++i) {
        const QChar u = units.at(i);
        if (u == u'\r')
            source += text::crlf;
        else if (u != u'\n')
            source += u;
    }
    // The writer closes the file with one line end after the source text; it
    // is not part of the text, so that saving again does not add an empty line.
    if (source.endsWith(text::crlf))
        source.chop(2);
    exercise.sourceText = source;
    return exercise;
}

QStringList checkPuzzleExercise(const PuzzleExercise &exercise)
{
    QStringList problems;
    for (qsizetype r = 0; r < exercise.rows.size(); ++r) {
        const PuzzleRow &row = exercise.rows[r];
        const QString line = QStringLiteral("Ligne %1").arg(r + 1);
        const QString answer = text::trimSpaces(row.answer);
        if (!answer.isEmpty() && !exercise.sourceText.contains(answer))
            problems.append(QStringLiteral("%1\u00a0: la réponse «\u00a0%2\u00a0» ne se trouve pas telle quelle dans le texte source\u00a0; "
                                           "elle ne pourra pas être glissée.").arg(line, answer));
        // The file reader ends every cell with one space; more than that was typed.
        if (!answer.isEmpty() && (row.answer.startsWith(u' ') || row.answer.endsWith(QLatin1String("  "))))
            problems.append(QStringLiteral("%1\u00a0: les espaces au début ou à la fin de la réponse disparaîtront dans la page.").arg(line));
        problems += text::textProblems(puzzleTextPlace(exercise, FieldsPerRow * r), row.segment);
        problems += text::textProblems(puzzleTextPlace(exercise, FieldsPerRow * r + 1), row.answer);
        problems += text::textProblems(puzzleTextPlace(exercise, FieldsPerRow * r + 2), row.explanation);
    }
    problems += text::textProblems(puzzleTextPlace(exercise, FieldsPerRow * exercise.rows.size()), exercise.sourceText);
    return problems;
}

QStringList puzzleTexts(const PuzzleExercise &exercise)
{
    QStringList texts;
    texts.reserve(FieldsPerRow * exercise.rows.size() + 1);
    for (const PuzzleRow &row : exercise.rows)
        texts << row.segment << row.answer << row.explanation;
    texts << exercise.sourceText;
    return texts;
}

QString puzzleTextPlace(const PuzzleExercise &exercise, qsizetype n)
{
    if (n >= FieldsPerRow * exercise.rows.size())
        return QStringLiteral("Texte source");
    static const char *const fields[FieldsPerRow] = {"phrase", "réponse", "explication"};
    return QStringLiteral("Ligne %1, %2").arg(n / FieldsPerRow + 1).arg(QString::fromUtf8(fields[n % FieldsPerRow]));
}

QJsonObject puzzleToJson(const PuzzleExercise &given)
{
    // The classic file and page hold the classic shape of the exercise.
    const auto exercise = classicCopy(given);
    QJsonArray rows;
    for (const PuzzleRow &row : exercise.rows)
        rows.append(QJsonObject{{QStringLiteral("segment"), row.segment}, {QStringLiteral("answer"), row.answer}});
    return QJsonObject{{QStringLiteral("type"), QStringLiteral("puzzle")},
                       {QStringLiteral("rows"), rows},
                       {QStringLiteral("sourceText"), exercise.sourceText}};
}

bool puzzleFromJson(const QJsonObject &json, PuzzleExercise *exercise, QString *error)
{
    PuzzleExercise result;
    QJsonArray rows;
    if (!text::jsonArray(json, QStringLiteral("rows"), 10, &rows, error))
        return false;
    for (qsizetype r = 0; r < 10; ++r) {
        QJsonObject row;
        if (!text::jsonObjectAt(rows, r, QStringLiteral("rows"), &row, error)
            || !text::jsonString(row, QStringLiteral("segment"), &result.rows[r].segment, error)
            || !text::jsonString(row, QStringLiteral("answer"), &result.rows[r].answer, error))
            return false;
    }
    if (!text::jsonString(json, QStringLiteral("sourceText"), &result.sourceText, error))
        return false;
    *exercise = std::move(result);
    return true;
}

native::Members puzzleToNative(const PuzzleExercise &exercise)
{
    native::Members members;
    native::addText(&members, QStringLiteral("sourceText"), exercise.sourceText);
    QJsonArray rows;
    for (const PuzzleRow &row : exercise.rows) {
        QJsonObject object;
        native::addText(&object, QStringLiteral("segment"), row.segment);
        native::addText(&object, QStringLiteral("answer"), row.answer);
        native::addText(&object, QStringLiteral("explanation"), row.explanation);
        rows.append(object);
    }
    members.append({QStringLiteral("rows"), rows});
    return members;
}

bool puzzleFromNative(const QJsonObject &json, PuzzleExercise *exercise, QString *error)
{
    PuzzleExercise result;
    QList<QJsonObject> rows;
    if (!native::readText(json, QStringLiteral("sourceText"), QString(), &result.sourceText, error)
        || !native::readItems(json, QStringLiteral("rows"), MinItems, MaxItems, &rows, error))
        return false;
    result.rows.resize(rows.size());
    static const QStringList keys{QStringLiteral("segment"), QStringLiteral("answer"), QStringLiteral("explanation")};
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QString where = QStringLiteral("ligne %1").arg(r + 1);
        PuzzleRow &row = result.rows[r];
        if (!native::onlyKnownKeys(rows[r], keys, where, error)
            || !native::readText(rows[r], keys[0], where, &row.segment, error)
            || !native::readText(rows[r], keys[1], where, &row.answer, error)
            || !native::readText(rows[r], keys[2], where, &row.explanation, error))
            return false;
    }
    *exercise = std::move(result);
    return true;
}

} // namespace qv
