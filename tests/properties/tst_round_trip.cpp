// Round trips of the four exercise files as properties over random records and
// random files: what the writer writes, the reader reads back; and once a file
// has been read and written, reading and writing it again changes nothing.
// Also: the pages that a batch writes are the editor's page files.
#include "core/choice/choice_exercise.h"
#include "core/choice/choice_page.h"
#include "core/puzzle/puzzle_exercise.h"
#include "core/text/encoding.h"
#include "core/text/lines.h"
#include "core/market/market_exercise.h"
#include "core/market/market_page.h"
#include "core/path/path_exercise.h"
#include "core/path/path_page.h"

#include <QRandomGenerator>
#include <QTest>

using namespace qv;

namespace {

constexpr int Records = 300;

// Every character that an 8-bit exercise file holds in Windows-1252, line ends apart.
QString windows1252Repertoire()
{
    QByteArray bytes;
    for (int b = 1; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            bytes += char(b);
    }
    return text::decodeWindows1252(bytes);
}

// Beyond Windows-1252: Greek, Cyrillic and signs, for the 8-bit files that are
// then written in UTF-8. With `pairs`, characters outside the BMP too.
QString beyondWindows1252();

// Greek with its breathings and accents, combining marks, Latin, signs, and
// characters outside the BMP: what a puzzle holds. No line ends.
QString puzzleRepertoire()
{
    QString chars = QStringLiteral("abcXYZ 0123456789.,;:·'\"«»()-\t\u00A0\u0301\u0313\u0314\u0342\u0345\u2019");
    for (char16_t c = 0x0370; c <= 0x03FF; ++c)
        chars += QChar(c);
    for (char16_t c = 0x1F00; c <= 0x1FFE; ++c)
        chars += QChar(c);
    return chars;
}

QString beyondWindows1252()
{
    return puzzleRepertoire() + QStringLiteral("слово Жж ‰ ℓ ∞ ⁂ \uFEFF");
}

// Whether an 8-bit file of these texts must be UTF-8: a character Windows-1252
// lacks, or a first text that begins with what would read as the mark.
bool needsUtf8(const QStringList &texts)
{
    return !text::fitsWindows1252(texts.join(QString())) || texts.value(0).startsWith(QStringLiteral("ï»¿"));
}

class Random
{
public:
    explicit Random(quint32 seed) : m_random(seed) {}

    int below(int n) { return int(m_random.bounded(n)); }
    bool oneIn(int n) { return below(n) == 0; }

    // `pairs`: now and then a character outside the BMP (a surrogate pair).
    QString text(const QString &alphabet, int maxLength, bool pairs = false)
    {
        QString out;
        const int length = below(maxLength + 1);
        for (int i = 0; i < length; ++i) {
            if (pairs && oneIn(40))
                out += QStringLiteral("😀");
            else
                out += alphabet.at(below(int(alphabet.size())));
        }
        return out;
    }

    // Lines separated by CR LF: the form of a text of several lines.
    QString lines(const QString &alphabet, int maxLines, int maxLength, bool pairs = false)
    {
        QStringList lines;
        const int count = below(maxLines + 1);
        for (int i = 0; i < count; ++i)
            lines.append(text(alphabet, maxLength, pairs));
        return lines.join(text::crlf);
    }

    // Bytes with many line ends of every kind, and sometimes a byte-order mark
    // (UTF-16's, or for 8-bit files UTF-8's, followed by UTF-8 sequences, most of
    // them valid).
    QByteArray file(bool utf16)
    {
        QByteArray bytes;
        if (utf16 && !oneIn(5))
            bytes = "\xFF\xFE";
        const bool utf8 = !utf16 && oneIn(2);
        if (utf8)
            bytes = "\xEF\xBB\xBF";
        const int length = below(3000);
        while (bytes.size() < length) {
            switch (below(8)) {
            case 0: bytes += utf16 ? QByteArray("\r\0\n\0", 4) : QByteArray("\r\n"); break;
            case 1: bytes += utf16 ? QByteArray("\n\0", 2) : QByteArray("\n"); break;
            case 2: bytes += utf16 ? QByteArray("\r\0", 2) : QByteArray("\r"); break;
            case 3: bytes += utf16 ? QByteArray(" \0", 2) : QByteArray(" "); break;
            case 4:
                if (utf8) {
                    bytes += QStringLiteral("ἀλφα слово 😀").mid(below(12), 1 + below(3)).toUtf8();
                    break;
                }
                [[fallthrough]];
            default: bytes += char(below(256));
            }
        }
        return bytes;
    }

private:
    QRandomGenerator m_random;
};

// The words as the editor's list holds them: each inserted at its sorted place.
QStringList insertedOneByOne(const QStringList &words)
{
    QStringList list;
    for (const QString &word : words)
        insertMarketWord(&list, word);
    return list;
}

} // namespace

class RoundTripTest : public QObject
{
    Q_OBJECT
private slots:
    void puzzleRecords();
    void choiceRecords();
    void marketRecords();
    void pathRecords();
    void marketSortIsInsertionOneByOne();
    void readWriteReadIsStable_data();
    void readWriteReadIsStable();
    void batchPagesAreThePageFiles();
};

// Each cell comes back without its outer spaces and with one space after it;
// the source text comes back as it was.
void RoundTripTest::puzzleRecords()
{
    Random random(1);
    const QString alphabet = puzzleRepertoire();
    for (int n = 0; n < Records; ++n) {
        PuzzleExercise written;
        PuzzleExercise expected;
        for (int r = 0; r < 10; ++r) {
            written.rows[r] = {random.text(alphabet, 30, true), random.text(alphabet, 30, true)};
            expected.rows[r] = {text::trimSpaces(written.rows[r].segment) + u' ', text::trimSpaces(written.rows[r].answer) + u' '};
        }
        written.sourceText = random.lines(alphabet, 6, 60, true);
        expected.sourceText = written.sourceText;
        const PuzzleExercise read = parsePuzzleFile(serializePuzzleFile(written));
        QVERIFY2(read == expected, qPrintable(QStringLiteral("record %1").arg(n)));
    }
}

void RoundTripTest::choiceRecords()
{
    Random random(2);
    const QString eightBit = windows1252Repertoire();
    const QString greek = eightBit + beyondWindows1252();
    for (int n = 0; n < Records; ++n) {
        // Half of the records hold only what Windows-1252 holds.
        const bool beyond = random.oneIn(2);
        const QString &alphabet = beyond ? greek : eightBit;
        ChoiceExercise written;
        QStringList texts;
        for (ChoiceQuestion &q : written.questions) {
            q = {random.text(alphabet, 40, beyond), random.text(alphabet, 15, beyond),
                 {random.text(alphabet, 15), random.text(alphabet, 15), random.text(alphabet, 15)}, {}};
            texts << q.question << q.exactAnswer << q.choices[0] << q.choices[1] << q.choices[2];
        }
        const QByteArray bytes = serializeChoiceFile(written);
        const QString where = QStringLiteral("record %1").arg(n);
        QVERIFY2(text::startsWithUtf8Bom(bytes) == needsUtf8(texts), qPrintable(where));
        QVERIFY2(parseChoiceFile(bytes) == written, qPrintable(where));
    }
}

// The words come back at their sorted place, as the editor inserts them.
void RoundTripTest::marketRecords()
{
    Random random(3);
    const QString eightBit = windows1252Repertoire();
    const QString greek = eightBit + beyondWindows1252();
    const QStringList pool{QStringLiteral("aqua"), QStringLiteral("Aqua"), QStringLiteral("été"), QStringLiteral("ete"),
                           QStringLiteral("cœur"), QStringLiteral("coeur"), QString(), QStringLiteral("l'eau")};
    for (int n = 0; n < Records; ++n) {
        const bool beyond = random.oneIn(2);
        const QString &alphabet = beyond ? greek : eightBit;
        MarketExercise written;
        QStringList texts;
        for (MarketRow &row : written.rows) {
            row = {random.text(alphabet, 25, beyond), random.text(alphabet, 10), random.text(alphabet, 25), random.text(alphabet, 10)};
            texts << row.sentenceStart << row.frenchTerm << row.sentenceEnd << row.exactAnswer;
        }
        const int words = random.below(60);
        for (int w = 0; w < words; ++w)
            written.words.append(random.oneIn(3) ? pool.at(random.below(int(pool.size()))) : random.text(alphabet, 12, beyond));
        texts += written.words;
        MarketExercise expected = written;
        expected.words = insertedOneByOne(written.words);
        const QByteArray bytes = serializeMarketFile(written);
        const QString where = QStringLiteral("record %1").arg(n);
        QVERIFY2(text::startsWithUtf8Bom(bytes) == needsUtf8(texts), qPrintable(where));
        QVERIFY2(parseMarketFile(bytes) == expected, qPrintable(where));
    }
}

void RoundTripTest::pathRecords()
{
    Random random(4);
    const QString eightBit = windows1252Repertoire();
    const QString greek = eightBit + beyondWindows1252();
    for (int n = 0; n < Records; ++n) {
        const bool beyond = random.oneIn(2);
        const QString &alphabet = beyond ? greek : eightBit;
        PathExercise written;
        for (QString &cell : written.cells)
            cell = random.text(alphabet, random.oneIn(10) ? 4 : 1, beyond);
        written.horizontal = random.lines(alphabet, 5, 40, beyond);
        written.vertical = random.lines(alphabet, 5, 40);
        if (random.oneIn(5))
            written.vertical += text::crlf + PathSectionMarker; // the marker counts once: later it is text
        if (random.oneIn(5))
            written.horizontal += text::crlf; // a text ending with a line break
        QStringList texts(written.cells.begin(), written.cells.end());
        texts << written.horizontal << written.vertical;
        const QByteArray bytes = serializePathFile(written);
        const QString where = QStringLiteral("record %1").arg(n);
        QVERIFY2(text::startsWithUtf8Bom(bytes) == needsUtf8(texts), qPrintable(where));
        QVERIFY2(parsePathFile(bytes) == written, qPrintable(where));
    }
}

// The reader sorts all the words at once; the list must be the one that
// inserting them one by one gives, ties and accents included.
void RoundTripTest::marketSortIsInsertionOneByOne()
{
    Random random(5);
    const QString alphabet = QStringLiteral("aAàâeEéÉèêëoOôœŒæÆßsSzZ-' 1ç");
    for (int n = 0; n < 60; ++n) {
        QStringList words;
        const int count = random.below(1500);
        for (int w = 0; w < count; ++w)
            words.append(random.text(alphabet, 6));
        QStringList sorted = words;
        sortMarketWords(&sorted);
        QCOMPARE(sorted, insertedOneByOne(words));
        QStringList again = sorted;
        sortMarketWords(&again);
        QCOMPARE(again, sorted);
    }
}

void RoundTripTest::readWriteReadIsStable_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("puzzle") << 0;
    QTest::newRow("choice") << 1;
    QTest::newRow("market") << 2;
    QTest::newRow("path") << 3;
}

// Any file: read, written, read again gives what the first reading gave, and
// the second writing the same bytes. The puzzle's cells gain their space anew.
void RoundTripTest::readWriteReadIsStable()
{
    QFETCH(int, type);
    Random random(100 + type);
    for (int n = 0; n < Records; ++n) {
        const QByteArray file = random.file(type == 0);
        const QString where = QStringLiteral("file %1: %2").arg(n).arg(QString::fromLatin1(file.toHex().left(120)));
        switch (type) {
        case 0: {
            const QByteArray once = serializePuzzleFile(parsePuzzleFile(file));
            const PuzzleExercise read = parsePuzzleFile(once);
            QVERIFY2(serializePuzzleFile(read) == once, qPrintable(where));
            QVERIFY2(parsePuzzleFile(serializePuzzleFile(read)) == read, qPrintable(where));
            break;
        }
        case 1: {
            const ChoiceExercise read = parseChoiceFile(file);
            QVERIFY2(parseChoiceFile(serializeChoiceFile(read)) == read, qPrintable(where));
            break;
        }
        case 2: {
            const MarketExercise read = parseMarketFile(file);
            QVERIFY2(parseMarketFile(serializeMarketFile(read)) == read, qPrintable(where));
            break;
        }
        default: {
            const PathExercise read = parsePathFile(file);
            QVERIFY2(parsePathFile(serializePathFile(read)) == read, qPrintable(where));
        }
        }
    }
}

QTEST_GUILESS_MAIN(RoundTripTest)
// A batch builds the parts of a page that do not depend on the exercise once
// for its settings; its pages must be the page files that the editor writes,
// whatever the texts hold (quotes, markup, Greek, characters outside the BMP,
// line breaks) and however the settings change from one page to the next.
void RoundTripTest::batchPagesAreThePageFiles()
{
    Random random(6);
    const QString alphabet = windows1252Repertoire() + puzzleRepertoire() + QStringLiteral("<>&\\\r\n");
    DeploymentSettings other = defaultDeploymentSettings();
    other.subtitle = QStringLiteral("Grec ancien — « λόγος » & <b>cours</b>");
    other.links[0] = {QStringLiteral("https://example.org/?a=1&b=\"2\""), QStringLiteral("Accueil 😀")};
    other.authors[1] = {QStringLiteral("prof@example.org"), QStringLiteral("Ἀριστοτέλης")};
    const DeploymentSettings settingsOf[] = {defaultDeploymentSettings(), other};
    for (int n = 0; n < Records; ++n) {
        const DeploymentSettings &settings = settingsOf[random.below(2)];
        ChoiceExercise choice;
        for (ChoiceQuestion &q : choice.questions)
            q = {random.text(alphabet, 40, true), random.text(alphabet, 15, true),
                 {random.text(alphabet, 15), random.text(alphabet, 15), random.text(alphabet, 15)}, {}};
        QVERIFY2(choicePageBytes(choice, settings) == choicePageFile(buildChoicePage(choice, settings)),
                 qPrintable(QStringLiteral("choice %1").arg(n)));

        MarketExercise market;
        for (MarketRow &row : market.rows)
            row = {random.text(alphabet, 25, true), random.text(alphabet, 10), random.text(alphabet, 25), random.text(alphabet, 10)};
        for (int w = random.below(40); w > 0; --w)
            market.words.append(random.text(alphabet, 12, true));
        QVERIFY2(marketPageBytes(market, settings) == marketPageFile(buildMarketPage(market, settings)),
                 qPrintable(QStringLiteral("market %1").arg(n)));

        PathExercise path;
        for (QString &cell : path.cells)
            cell = random.text(alphabet, random.oneIn(10) ? 4 : 1, true);
        path.horizontal = random.lines(alphabet, 5, 40, true);
        path.vertical = random.lines(alphabet, 5, 40, true);
        QVERIFY2(pathPageBytes(path, settings) == pathPageFile(buildPathPage(path, settings)),
                 qPrintable(QStringLiteral("path %1").arg(n)));
    }
}

#include "tst_round_trip.moc"
