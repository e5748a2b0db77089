/*
 * Defines the word-market exercise's file format, word order, checks and JSON form. The file is 40
 * lines (ten rows of four fields), then one word per line, each line ending in CR LF and encoded
 * as Windows-1252. When a file is read, its word lines are inserted one by one with
 * insertMarketWord, so the word list comes out sorted whatever the file's order. WordOrder
 * supplies that order: French collation when the self-test in its constructor passes, or a
 * fallback key otherwise; each thread has its own copy. The JSON reader keeps the words in the
 * order given and changes the caller's exercise only when every field reads correctly.
 */
#include "word_market/market_exercise.h"

#include "text/encoding.h"
#include "text/text_checks.h"
#include "text/file_io.h"
#include "text/json_fields.h"
#include "text/lines.h"

#include <QCollator>
#include <QJsonArray>
#include <QLocale>

#include <algorithm>

namespace qv {

namespace {

// The fallback key when the collator cannot do its work: accents and other
// combining marks removed, then letter case folded.
QString plainKey(const QString &word)
{
    // Compatibility decomposition splits an accented letter into its base letter plus a combining
    // mark, for example "é" into "e" and U+0301, and the loop below drops those marks.
    const QString decomposed = word.normalized(QString::NormalizationForm_KD);
    QString key;
    key.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            key += c;
    }
    return key.toCaseFolded();
}

// Compares words with a French collator that ignores case, compares digits as characters and
// counts punctuation. The constructor decides once whether the collator behaves like that or
// whether plainKey must be used.
class WordOrder
{
public:
    WordOrder()
        : m_collator(QLocale(QLocale::French, QLocale::France))
    {
        m_collator.setCaseSensitivity(Qt::CaseInsensitive);
        m_collator.setNumericMode(false);
        m_collator.setIgnorePunctuation(false);
        // Qt built without ICU falls back to the C library's collation, which
        // in a "C" locale neither ignores case nor places accented letters next
        // to their base letter. Check that and use a plain key instead then.
        m_useCollator = m_collator.compare(u"a", u"B") < 0 && m_collator.compare(u"B", u"c") < 0
            && m_collator.compare(u"Aqua", u"aqua") == 0 && m_collator.compare(u"\u00e9t\u00e9", u"f") < 0
            && m_collator.compare(u"e", u"\u00e9") < 0;
    }

    // In the fallback, "ete" and "été" have the same key, and the tie-break puts "ete" first
    // because 'e' comes before 'é' in code order; zero is returned only for texts that match once
    // case is folded, such as "Aqua" and "aqua".
    int compare(const QString &a, const QString &b) const
    {
        if (m_useCollator)
            return m_collator.compare(a, b);
        const int byKey = plainKey(a).compare(plainKey(b));
        if (byKey != 0)
            return byKey;
        // Same letters: the unaccented spelling first, letter case still ignored.
        return a.toCaseFolded().compare(b.toCaseFolded());
    }

private:
    QCollator m_collator;
    bool m_useCollator = false;
};

// Built the first time it is used in each thread, so the constructor's self-test runs once per
// thread.
const WordOrder &wordOrder()
{
    // QCollator is not safe to share between threads.
    thread_local const WordOrder order;
    return order;
}

// Maps a field index 0 to 39 to its row and field. Example: index 9 is row 2 (9 / 4), field 1 (9 %
// 4), the French term. Callers keep index below 40.
void storeLine(MarketExercise *exercise, int index, const QString &line)
{
    MarketRow &row = exercise->rows[index / 4];
    switch (index % 4) {
    case 0: row.sentenceStart = line; break;
    case 1: row.frenchTerm = line; break;
    case 2: row.sentenceEnd = line; break;
    default: row.exactAnswer = line; break;
    }
}

// The reading counterpart of storeLine, with the same index mapping.
const QString &fieldAt(const MarketExercise &exercise, int index)
{
    const MarketRow &row = exercise.rows[index / 4];
    switch (index % 4) {
    case 0: return row.sentenceStart;
    case 1: return row.frenchTerm;
    case 2: return row.sentenceEnd;
    default: return row.exactAnswer;
    }
}

// The JSON keys in the same field order as storeLine, so rowKeys[f] names field f of every row.
const QLatin1StringView rowKeys[4] = {QLatin1StringView("sentenceStart"), QLatin1StringView("frenchTerm"),
                                      QLatin1StringView("sentenceEnd"), QLatin1StringView("exactAnswer")};

} // namespace

// Inserts word at its sorted place, using a binary search that only works if words is already in
// WordOrder's order.
void insertMarketWord(QStringList *words, const QString &word)
{
    const WordOrder &order = wordOrder();
    // After every word that is not greater, so equal words keep their arrival order.
    const auto place = std::upper_bound(words->begin(), words->end(), word,
                                        [&order](const QString &a, const QString &b) { return order.compare(a, b) < 0; });
    words->insert(place - words->begin(), word);
}

QByteArray serializeMarketFile(const MarketExercise &exercise)
{
    QString content;
    // A line break inside a value would shift every later line on reading.
    for (int index = 0; index < 40; ++index) {
        content += text::lineBreaksToSpaces(fieldAt(exercise, index));
        content += text::crlf;
    }
    for (const QString &word : exercise.words) {
        content += text::lineBreaksToSpaces(word);
        content += text::crlf;
    }
    // Characters that Windows-1252 cannot hold are reported beforehand by marketLossyCharacters.
    return text::encodeWindows1252(content);
}

// A file with fewer than 40 lines leaves the remaining fields empty. Every line from the 41st on
// becomes a word, sorted as it is inserted.
MarketExercise parseMarketFile(const QByteArray &bytes)
{
    MarketExercise exercise;
    const QStringList lines = text::readLines(text::decodeWindows1252(bytes));
    for (qsizetype k = 0; k < lines.size(); ++k) {
        if (k < 40)
            storeLine(&exercise, int(k), lines.at(k));
        else
            insertMarketWord(&exercise.words, lines.at(k));
    }
    return exercise;
}

bool WriteMarketFile(const QString &path, const MarketExercise &exercise, QString *error)
{
    return text::writeFileBytes(path, serializeMarketFile(exercise), error);
}

// *exercise is assigned only after the bytes are read, so it keeps its value when reading fails.
bool ReadMarketFile(const QString &path, MarketExercise *exercise, QString *error)
{
    QByteArray bytes;
    if (!text::readFileBytes(path, &bytes, error))
        return false;
    *exercise = parseMarketFile(bytes);
    return true;
}

// Joins every field and word into one string and reports which of its characters fall outside
// Windows-1252, the encoding serializeMarketFile writes.
QString marketLossyCharacters(const MarketExercise &exercise)
{
    QString all;
    for (int index = 0; index < 40; ++index)
        all += fieldAt(exercise, index);
    for (const QString &word : exercise.words)
        all += word;
    return text::charactersOutsideWindows1252(all);
}

// Each problem names its place. Example: row 3 with a sentence start "Il " and an empty exact
// answer gives "Ligne 3 : la phrase n'a pas de réponse exacte…". The sentence parts are trimmed
// before testing, but the exact answer is not.
QStringList checkMarketExercise(const MarketExercise &exercise)
{
    QStringList problems;
    for (int r = 0; r < 10; ++r) {
        const MarketRow &row = exercise.rows[r];
        const QString place = QStringLiteral("Ligne %1").arg(r + 1);
        if ((!row.sentenceStart.trimmed().isEmpty() || !row.sentenceEnd.trimmed().isEmpty()) && row.exactAnswer.isEmpty())
            problems.append(QStringLiteral("%1 : la phrase n'a pas de réponse exacte ; aucun mot ne pourra la compléter.").arg(place));
        problems += text::textProblems(place + QStringLiteral(", début de phrase"), row.sentenceStart);
        problems += text::textProblems(place + QStringLiteral(", terme français"), row.frenchTerm);
        problems += text::textProblems(place + QStringLiteral(", fin de phrase"), row.sentenceEnd);
        problems += text::textProblems(place + QStringLiteral(", réponse exacte"), row.exactAnswer);
    }
    for (const QString &word : exercise.words)
        problems += text::textProblems(QStringLiteral("Mot « %1 »").arg(word), word);
    return problems;
}

// Writes the type tag "market", the ten rows as objects keyed by rowKeys, and the words in their
// current order.
QJsonObject marketToJson(const MarketExercise &exercise)
{
    QJsonArray rows;
    for (const MarketRow &row : exercise.rows)
        rows.append(QJsonObject{{rowKeys[0], row.sentenceStart},
                                {rowKeys[1], row.frenchTerm},
                                {rowKeys[2], row.sentenceEnd},
                                {rowKeys[3], row.exactAnswer}});
    return QJsonObject{{QStringLiteral("type"), QStringLiteral("market")},
                       {QStringLiteral("rows"), rows},
                       {QStringLiteral("words"), QJsonArray::fromStringList(exercise.words)}};
}

// Fills a local result and moves it into *exercise only at the end, so any error returns false
// with the caller's exercise unchanged.
bool marketFromJson(const QJsonObject &json, MarketExercise *exercise, QString *error)
{
    MarketExercise result;
    QJsonArray rows;
    if (!text::jsonArray(json, QStringLiteral("rows"), 10, &rows, error))
        return false;
    for (qsizetype r = 0; r < 10; ++r) {
        QJsonObject row;
        if (!text::jsonObjectAt(rows, r, QStringLiteral("rows"), &row, error))
            return false;
        for (int f = 0; f < 4; ++f) {
            QString value;
            if (!text::jsonString(row, rowKeys[f], &value, error))
                return false;
            // Row r, field f goes to index r * 4 + f; for example, row 1 field 3 is index 7, the
            // exact answer of the second row.
            storeLine(&result, int(r * 4 + f), value);
        }
    }
    QJsonArray words;
    if (!text::jsonArray(json, QStringLiteral("words"), -1, &words, error))
        return false;
    for (qsizetype w = 0; w < words.size(); ++w) {
        const QJsonValue word = words.at(w);
        // The error counts elements from 1: a number as the third element reports element 3.
        if (!word.isString()) {
            if (error)
                *error = QStringLiteral("« words » : l'élément %1 doit être une chaîne de caractères").arg(w + 1);
            return false;
        }
        // Kept in the order given: the list is written exactly as it stands.
        result.words.append(word.toString());
    }
    *exercise = std::move(result);
    return true;
}

} // namespace qv
