#include "core/market/market_exercise.h"

#include "core/item_list.h"
#include "core/text/encoding.h"
#include "core/text/text_checks.h"
#include "core/text/file_io.h"
#include "core/text/json_fields.h"
#include "core/text/lines.h"

#include <QCollator>
#include <QJsonArray>
#include <QLocale>

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>
#include <vector>

namespace qv {

namespace {

// The fallback key when the collator cannot do its work: accents and other
// combining marks removed, then letter case folded.
QString plainKey(const QString &word)
{
    const QString decomposed = word.normalized(QString::NormalizationForm_KD);
    QString key;
    key.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            key += c;
    }
    return key.toCaseFolded();
}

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
        buildRoughCodes();
    }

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

    // Puts `words` in this order, equal words in their first order: the list
    // that inserting them one by one at their sorted place gives. The words are
    // first put in an approximate order by a cheap key (their first letters
    // without accents or case), which is nearly this order; a merge of the
    // ascending runs that this order finds then settles every pair, so that
    // the collator compares little more than each word with its neighbour.
    void sort(QStringList *words) const
    {
        const qsizetype n = words->size();
        // Words in order already (as a file written by the editor holds them) stay as they are.
        qsizetype ordered = 1;
        while (ordered < n && compare(words->at(ordered - 1), words->at(ordered)) <= 0)
            ++ordered;
        if (ordered >= n)
            return;
        std::vector<RoughPlace> rough;
        rough.reserve(size_t(n));
        for (qsizetype k = 0; k < n; ++k)
            rough.push_back(roughPlace(words->at(k), k));
        std::sort(rough.begin(), rough.end());
        std::vector<qsizetype> order;
        order.reserve(size_t(n));
        for (const RoughPlace &entry : rough)
            order.push_back(entry.index);
        rough = {};

        // Equal words keep their first order: the order is total.
        const auto less = [this, words](qsizetype a, qsizetype b) {
            const int c = compare(words->at(a), words->at(b));
            return c < 0 || (c == 0 && a < b);
        };
        std::vector<size_t> runs{0}; // where each ascending run starts
        for (size_t k = 1; k < order.size(); ++k) {
            if (less(order[k], order[k - 1]))
                runs.push_back(k);
        }
        runs.push_back(order.size());
        while (runs.size() > 2) {
            std::vector<size_t> merged{0};
            for (size_t r = 0; r + 2 < runs.size(); r += 2) {
                std::inplace_merge(order.begin() + std::ptrdiff_t(runs[r]), order.begin() + std::ptrdiff_t(runs[r + 1]),
                                   order.begin() + std::ptrdiff_t(runs[r + 2]), less);
                merged.push_back(runs[r + 2]);
            }
            if (runs.size() % 2 == 0) // an odd number of runs: the last one waits
                merged.push_back(runs.back());
            runs = std::move(merged);
        }

        QStringList sorted;
        sorted.reserve(n);
        for (qsizetype k : order)
            sorted.append(words->at(k));
        *words = std::move(sorted);
    }

private:
    // The rough place of a word among the others, from its first characters:
    // first by their letters (twelve of five bits: end of word, a sign or digit,
    // which the collation puts before letters, a letter "a" to "z" without
    // accent or case, another letter), then, as the collation does, by their
    // accents (sixteen marks of four bits: each character gives a plain mark,
    // followed by its accent's rank among those of its letter if it has one;
    // "æ", "œ" and "ß" give a mark above all accents between their two letters).
    struct RoughPlace {
        quint64 letters = 0;
        quint64 accents = 0;
        qsizetype index = 0;
        bool operator<(const RoughPlace &other) const
        {
            return std::tie(letters, accents, index) < std::tie(other.letters, other.accents, other.index);
        }
    };
    static constexpr char16_t RoughCodes = 0x250; // Latin letters and signs; any other is "another letter"
    static constexpr quint8 OtherLetter = 28;
    static constexpr quint8 PlainAccent = 1;
    static constexpr quint8 LigatureAccent = 15;

    RoughPlace roughPlace(const QString &word, qsizetype index) const
    {
        RoughPlace place;
        place.index = index;
        int letters = 0;
        int accents = 0;
        auto letter = [&](quint64 code) {
            if (letters++ < 12)
                place.letters = place.letters << 5 | code;
        };
        auto accent = [&](quint64 code) {
            if (accents++ < 16)
                place.accents = place.accents << 4 | code;
        };
        for (qsizetype i = 0; i < word.size() && (letters < 12 || accents < 16); ++i) {
            const char16_t c = word.at(i).unicode();
            letter(c < RoughCodes ? m_letter[c] : OtherLetter);
            accent(PlainAccent);
            if (c >= RoughCodes)
                continue;
            if (m_secondLetter[c] != 0) {
                // Read as two letters with a mark of its own between them, after any accent.
                accent(LigatureAccent);
                letter(m_secondLetter[c]);
                accent(PlainAccent);
            } else if (m_accent[c] != 0) {
                accent(PlainAccent + m_accent[c]);
            }
        }
        while (letters < 12)
            letter(0);
        while (accents < 16)
            accent(0);
        return place;
    }

    void buildRoughCodes()
    {
        std::array<std::vector<char16_t>, 29> sameLetter;
        for (char16_t c = 0; c < RoughCodes; ++c) {
            const QChar ch(c);
            quint8 code = 1;
            if (ch.isLetter()) {
                const QString base = plainKey(QString(ch));
                const char16_t first = base.isEmpty() ? 0 : base.at(0).unicode();
                code = first >= u'a' && first <= u'z' ? quint8(2 + (first - u'a')) : OtherLetter;
            }
            m_letter[c] = code;
            sameLetter[code].push_back(c);
        }
        // The letters that the collation reads as two.
        const std::pair<char16_t, const char *> twoLetters[] = {
            {u'\u00C6', "ae"}, {u'\u00E6', "ae"}, {u'\u0152', "oe"}, {u'\u0153', "oe"}, {u'\u00DF', "ss"}};
        for (const auto &[c, letters] : twoLetters) {
            std::erase(sameLetter[m_letter[c]], c);
            m_letter[c] = quint8(2 + (letters[0] - 'a'));
            m_secondLetter[c] = quint8(2 + (letters[1] - 'a'));
            m_accent[c] = 0;
        }
        // The accents' order within each letter, as the collation sees them.
        for (quint8 code = 2; code < OtherLetter; ++code) {
            std::vector<char16_t> &group = sameLetter[code];
            const auto single = [](char16_t c) { return QString(QChar(c)); };
            std::stable_sort(group.begin(), group.end(),
                             [&](char16_t a, char16_t b) { return compare(single(a), single(b)) < 0; });
            quint8 rank = 0;
            for (size_t k = 0; k < group.size(); ++k) {
                if (k > 0 && compare(single(group[k - 1]), single(group[k])) != 0 && PlainAccent + rank + 1 < LigatureAccent)
                    ++rank;
                m_accent[group[k]] = rank;
            }
        }
    }

    std::array<quint8, RoughCodes> m_letter{};
    std::array<quint8, RoughCodes> m_accent{};
    std::array<quint8, RoughCodes> m_secondLetter{};
    QCollator m_collator;
    bool m_useCollator = false;
};

const WordOrder &wordOrder()
{
    // QCollator is not safe to share between threads.
    thread_local const WordOrder order;
    return order;
}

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

// The texts of a row in the editor's order: its four fields, then its explanation.
constexpr int FieldsPerRow = 5;

const QLatin1StringView rowKeys[4] = {QLatin1StringView("sentenceStart"), QLatin1StringView("frenchTerm"),
                                      QLatin1StringView("sentenceEnd"), QLatin1StringView("exactAnswer")};

} // namespace

MarketExercise classicCopy(const MarketExercise &exercise)
{
    MarketExercise copy = exercise;
    copy.rows = firstItems(exercise.rows, ClassicItems);
    return copy;
}

void insertMarketWord(QStringList *words, const QString &word)
{
    const WordOrder &order = wordOrder();
    // After every word that is not greater, so equal words keep their arrival order.
    const auto place = std::upper_bound(words->begin(), words->end(), word,
                                        [&order](const QString &a, const QString &b) { return order.compare(a, b) < 0; });
    words->insert(place - words->begin(), word);
}

QByteArray serializeMarketFile(const MarketExercise &given)
{
    // The classic file and page hold the classic shape of the exercise.
    const auto exercise = classicCopy(given);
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
    return text::encodeEightBitFile(content);
}

void sortMarketWords(QStringList *words)
{
    wordOrder().sort(words);
}

MarketExercise parseMarketFile(const QByteArray &bytes)
{
    MarketExercise exercise;
    QStringList lines = text::readLines(text::decodeEightBitFile(bytes));
    for (qsizetype k = 0; k < std::min<qsizetype>(lines.size(), 40); ++k)
        storeLine(&exercise, int(k), lines.at(k));
    // Every line after the 40th is a word, inserted at its sorted place: one
    // sort of them all gives the same list.
    if (lines.size() > 40) {
        lines.remove(0, 40);
        sortMarketWords(&lines);
        exercise.words = std::move(lines);
    }
    return exercise;
}

QStringList checkMarketExercise(const MarketExercise &exercise)
{
    QStringList problems;
    const qsizetype rowTexts = FieldsPerRow * exercise.rows.size();
    for (qsizetype r = 0; r < exercise.rows.size(); ++r) {
        const MarketRow &row = exercise.rows[r];
        const QString place = QStringLiteral("Ligne %1").arg(r + 1);
        if ((!row.sentenceStart.trimmed().isEmpty() || !row.sentenceEnd.trimmed().isEmpty()) && row.exactAnswer.isEmpty())
            problems.append(QStringLiteral("%1\u00a0: la phrase n'a pas de réponse exacte\u00a0; aucun mot ne pourra la compléter.").arg(place));
        const QString fields[FieldsPerRow] = {row.sentenceStart, row.frenchTerm, row.sentenceEnd, row.exactAnswer, row.explanation};
        for (int f = 0; f < FieldsPerRow; ++f)
            problems += text::textProblems(marketTextPlace(exercise, FieldsPerRow * r + f), fields[f]);
    }
    for (qsizetype w = 0; w < exercise.words.size(); ++w)
        problems += text::textProblems(marketTextPlace(exercise, rowTexts + w), exercise.words.at(w));
    return problems;
}

QStringList marketTexts(const MarketExercise &exercise)
{
    QStringList texts;
    texts.reserve(FieldsPerRow * exercise.rows.size() + exercise.words.size());
    for (const MarketRow &row : exercise.rows)
        texts << row.sentenceStart << row.frenchTerm << row.sentenceEnd << row.exactAnswer << row.explanation;
    texts += exercise.words;
    return texts;
}

QString marketTextPlace(const MarketExercise &exercise, qsizetype n)
{
    const qsizetype rowTexts = FieldsPerRow * exercise.rows.size();
    if (n >= rowTexts)
        return QStringLiteral("Mot «\u00a0%1\u00a0»").arg(exercise.words.value(n - rowTexts));
    static const char *const fields[FieldsPerRow] = {"début de phrase", "terme français", "fin de phrase",
                                                     "réponse exacte", "explication"};
    return QStringLiteral("Ligne %1, %2").arg(n / FieldsPerRow + 1).arg(QString::fromUtf8(fields[n % FieldsPerRow]));
}

QJsonObject marketToJson(const MarketExercise &given)
{
    // The classic file and page hold the classic shape of the exercise.
    const auto exercise = classicCopy(given);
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
            storeLine(&result, int(r * 4 + f), value);
        }
    }
    QJsonArray words;
    if (!text::jsonArray(json, QStringLiteral("words"), -1, &words, error))
        return false;
    for (qsizetype w = 0; w < words.size(); ++w) {
        const QJsonValue word = words.at(w);
        if (!word.isString()) {
            if (error)
                *error = QStringLiteral("«\u00a0words\u00a0»\u00a0: l'élément %1 doit être une chaîne de caractères").arg(w + 1);
            return false;
        }
        // Kept in the order given: the list is written exactly as it stands.
        result.words.append(word.toString());
    }
    *exercise = std::move(result);
    return true;
}

native::Members marketToNative(const MarketExercise &exercise)
{
    QJsonArray rows;
    for (const MarketRow &row : exercise.rows) {
        QJsonObject object;
        native::addText(&object, QStringLiteral("sentenceStart"), row.sentenceStart);
        native::addText(&object, QStringLiteral("frenchTerm"), row.frenchTerm);
        native::addText(&object, QStringLiteral("sentenceEnd"), row.sentenceEnd);
        native::addText(&object, QStringLiteral("exactAnswer"), row.exactAnswer);
        native::addText(&object, QStringLiteral("explanation"), row.explanation);
        rows.append(object);
    }
    native::Members members{{QStringLiteral("rows"), rows}};
    if (!exercise.words.isEmpty())
        members.append({QStringLiteral("words"), QJsonArray::fromStringList(exercise.words)});
    return members;
}

bool marketFromNative(const QJsonObject &json, MarketExercise *exercise, QString *error)
{
    MarketExercise result;
    QList<QJsonObject> rows;
    if (!native::readItems(json, QStringLiteral("rows"), MinItems, MaxItems, &rows, error)
        || !native::readTexts(json, QStringLiteral("words"), QString(), 0, MaxMarketWords, &result.words, error))
        return false;
    result.rows.resize(rows.size());
    static const QStringList keys{QStringLiteral("sentenceStart"), QStringLiteral("frenchTerm"),
                                  QStringLiteral("sentenceEnd"), QStringLiteral("exactAnswer"),
                                  QStringLiteral("explanation")};
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QString where = QStringLiteral("ligne %1").arg(r + 1);
        MarketRow &row = result.rows[r];
        QString *fields[] = {&row.sentenceStart, &row.frenchTerm, &row.sentenceEnd, &row.exactAnswer, &row.explanation};
        if (!native::onlyKnownKeys(rows[r], keys, where, error))
            return false;
        for (qsizetype f = 0; f < keys.size(); ++f) {
            if (!native::readText(rows[r], keys[f], where, fields[f], error))
                return false;
        }
    }
    *exercise = std::move(result);
    return true;
}

} // namespace qv
