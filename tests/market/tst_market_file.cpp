// The word-market record, its word order and its .QVA file.
#include "core/types/exercise_types.h"
#include "core/market/market_exercise.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

using namespace qv;

namespace {

// Joins the lines, ending each with CR LF, including the last.
QByteArray crlfLines(const QList<QByteArray> &lines)
{
    QByteArray out;
    for (const QByteArray &line : lines)
        out += line + "\r\n";
    return out;
}

// Lines "L1", "L2", ... "Ln" ended by CR LF.
QByteArray numberedLines(int n)
{
    QList<QByteArray> lines;
    for (int k = 1; k <= n; ++k)
        lines.append("L" + QByteArray::number(k));
    return crlfLines(lines);
}

// Rows 1 to 10 except row 5, with leading and trailing spaces kept, plus five words already in
// sorted order.
MarketExercise fullExercise()
{
    MarketExercise e;
    for (int r = 0; r < 10; ++r) {
        const QString n = QString::number(r + 1);
        e.rows[r] = {QStringLiteral("Début %1 ").arg(n), QStringLiteral("terme %1").arg(n),
                     QStringLiteral(" fin %1.").arg(n), QStringLiteral("réponse%1").arg(n)};
    }
    e.rows[4] = {}; // a row left empty still has its four lines
    e.words = {QStringLiteral("Aqua"), QStringLiteral("aujourd'hui"), QStringLiteral("\u00e9t\u00e9"),
               QStringLiteral("panem"), QStringLiteral("vinum")};
    return e;
}

} // namespace

class MarketFileTest : public QObject
{
    Q_OBJECT

private slots:
    void wordOrder_data();
    void wordOrder();
    void equalWordsKeepArrivalOrder();

    void emptyExerciseIsFortyEmptyLines();
    void fieldsAndWordsLines();
    void thirtyFiveWordsMakeSeventyFiveLines();
    void lineBreaksBecomeSpaces();
    void windows1252Bytes();

    void readShortAndLongFiles_data();
    void readShortAndLongFiles();
    void readLineEndsAndCodePage();
    void wordsReadInAnyOrderComeBackSorted();
    void fixtureFile();

    void roundTripThroughFile();
    void fileErrors();

    void jsonRoundTripKeepsWordOrder();
    void jsonWrongShapes_data();
    void jsonWrongShapes();
};

void MarketFileTest::wordOrder_data()
{
    QTest::addColumn<QStringList>("inserted");
    QTest::addColumn<QStringList>("expected");

    // "Aqua" sorts between nothing and "panem" because case is ignored; with case counted it would
    // still come first, but "vinum" then "Aqua" shows capitals get no priority.
    QTest::newRow("case ignored") << QStringList{"vinum", "Aqua", "panem"}
                                  << QStringList{"Aqua", "panem", "vinum"};
    QTest::newRow("capital after small") << QStringList{"zeta", "Alpha", "beta", "Gamma"}
                                         << QStringList{"Alpha", "beta", "Gamma", "zeta"};
    // Accented letters sort with their base letter, not after "z".
    QTest::newRow("accents beside their letter")
        << QStringList{"zèbre", "eux", "été", "Ecluse", "école", "fable", "ça", "cuve", "abri"}
        << QStringList{"abri", "ça", "cuve", "Ecluse", "école", "été", "eux", "fable", "zèbre"};
    // "eleve" goes first because it has no accent. "élève" and "Élève" differ only by case, so
    // they stay in arrival order.
    QTest::newRow("unaccented first") << QStringList{"élève", "eleve", "Élève"}
                                      << QStringList{"eleve", "élève", "Élève"};
    // A word that is a prefix of another comes before it: pan < Pane < panem.
    QTest::newRow("prefix first") << QStringList{"panem", "pan", "Pane"} << QStringList{"pan", "Pane", "panem"};
    // The empty word sorts before every other word.
    QTest::newRow("empty word first") << QStringList{"b", "", "a"} << QStringList{"", "a", "b"};
    QTest::newRow("duplicates kept") << QStringList{"rosa", "amo", "rosa"} << QStringList{"amo", "rosa", "rosa"};
}

void MarketFileTest::wordOrder()
{
    QFETCH(QStringList, inserted);
    QFETCH(QStringList, expected);
    QStringList words;
    for (const QString &w : inserted)
        insertMarketWord(&words, w);
    QCOMPARE(words, expected);
}

void MarketFileTest::equalWordsKeepArrivalOrder()
{
    // Words that differ only by letter case compare equal: a newcomer goes after them.
    QStringList words{QStringLiteral("amo"), QStringLiteral("Aqua"), QStringLiteral("vinum")};
    // "AQUA" equals "Aqua" when case is ignored, so it goes after it. "aqua" then goes after both.
    insertMarketWord(&words, QStringLiteral("AQUA"));
    insertMarketWord(&words, QStringLiteral("aqua"));
    QCOMPARE(words, (QStringList{"amo", "Aqua", "AQUA", "aqua", "vinum"}));

    QStringList reversed;
    // Inserted in the other order, the lower-case form comes first, so arrival order alone decides
    // among equal words.
    insertMarketWord(&reversed, QStringLiteral("aqua"));
    insertMarketWord(&reversed, QStringLiteral("Aqua"));
    QCOMPARE(reversed, (QStringList{"aqua", "Aqua"}));
}

void MarketFileTest::emptyExerciseIsFortyEmptyLines()
{
    const QByteArray bytes = serializeMarketFile(MarketExercise());
    // 40 field lines (10 rows × 4 fields) of just CR LF: 40 × 2 = 80 bytes.
    QCOMPARE(bytes.size(), 80);
    QCOMPARE(bytes, QByteArray("\r\n").repeated(40));
}

void MarketFileTest::fieldsAndWordsLines()
{
    const MarketExercise e = fullExercise();
    const QList<QByteArray> lines = serializeMarketFile(e).split('\n');
    // 45 lines ended by CR LF, then nothing after the last one.
    QCOMPARE(lines.size(), 46);
    QCOMPARE(lines.last(), QByteArray());
    // Windows-1252 bytes here: no character needs more.
    QCOMPARE(lines.at(0), QByteArray("D\xe9" "but 1 \r"));         // line 1: row 1 sentence start, spaces kept
    QCOMPARE(lines.at(1), QByteArray("terme 1\r"));
    QCOMPARE(lines.at(2), QByteArray(" fin 1.\r"));
    QCOMPARE(lines.at(3), QByteArray("r\xe9ponse1\r"));            // line 4: row 1 exact answer
    QCOMPARE(lines.at(4), QByteArray("D\xe9" "but 2 \r"));         // line 5: row 2 sentence start
    for (int k = 16; k < 20; ++k)                                  // row 5 is empty
        QCOMPARE(lines.at(k), QByteArray("\r"));
    QCOMPARE(lines.at(39), QByteArray("r\xe9ponse10\r"));          // line 40: row 10 exact answer
    // The words follow in the list's order, exactly as they are.
    QCOMPARE(lines.mid(40, 5), (QList<QByteArray>{"Aqua\r", "aujourd'hui\r", "\xe9t\xe9\r", "panem\r", "vinum\r"}));
}

void MarketFileTest::thirtyFiveWordsMakeSeventyFiveLines()
{
    MarketExercise e;
    // The counts below assume MarketWordLimit is 35: 40 field lines plus 35 words gives 75.
    for (int k = 0; k < MarketWordLimit; ++k)
        insertMarketWord(&e.words, QStringLiteral("mot%1").arg(k, 2, 10, QLatin1Char('0')));
    const QByteArray bytes = serializeMarketFile(e);
    QCOMPARE(bytes.count("\r\n"), 75);
    // Zero-padded keys keep mot00 to mot34 in numeric order.
    QVERIFY(bytes.startsWith(QByteArray("\r\n").repeated(40) + "mot00\r\nmot01\r\n"));
    QVERIFY(bytes.endsWith("\r\nmot34\r\n"));
}

void MarketFileTest::lineBreaksBecomeSpaces()
{
    MarketExercise e;
    e.rows[0].sentenceStart = QStringLiteral("Une\r\nphrase\nsur\rtrois lignes");
    e.rows[9].exactAnswer = QStringLiteral("fin\n");
    e.words = {QStringLiteral("deux\r\nmots")};
    const QByteArray bytes = serializeMarketFile(e);
    // Each embedded CR, LF or CR LF turns into a space, so the only line ends left are the 41
    // terminators.
    QCOMPARE(bytes.count("\r\n"), 41);
    QCOMPARE(bytes.count('\n'), 41);
    QCOMPARE(bytes.count('\r'), 41);
    const MarketExercise back = parseMarketFile(bytes);
    // CR LF counts as one break and becomes a single space, not two.
    QCOMPARE(back.rows[0].sentenceStart, QStringLiteral("Une phrase sur trois lignes"));
    QCOMPARE(back.rows[9].exactAnswer, QStringLiteral("fin "));
    QCOMPARE(back.words, QStringList{"deux mots"});
}

void MarketFileTest::windows1252Bytes()
{
    MarketExercise e;
    e.rows[0].frenchTerm = QStringLiteral("œuvre déjà “vue” – 5 €");
    e.rows[1].exactAnswer = QStringLiteral("\u1F00\u03B3\u03B1\u03B8\u03CC\u03C2"); // ἀγαθός
    e.words = {QStringLiteral("\u03BB\u03CC\u03B3\u03BF\u03C2")};                  // λόγος
    const QByteArray bytes = serializeMarketFile(e);
    // Greek does not fit in Windows-1252: the whole file is UTF-8 after the
    // byte-order mark, with the same lines.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF\r\n"));
    // Once UTF-8 is chosen, French text in the file is UTF-8 too, not only the Greek lines.
    QCOMPARE(bytes.split('\n').at(1), QStringLiteral("œuvre déjà “vue” – 5 €\r").toUtf8());
    // Row 2's exact answer is field 8, so it sits at index 7.
    QCOMPARE(bytes.split('\n').at(7), QByteArray("\xE1\xBC\x80\xCE\xB3\xCE\xB1\xCE\xB8\xCF\x8C\xCF\x82\r"));
    QCOMPARE(bytes.split('\n').at(40), QByteArray("\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82\r"));
    QCOMPARE(bytes.count("\r\n"), 41);
    // Reading back detects the byte-order mark and gives the same record.
    QCOMPARE(parseMarketFile(bytes), e);

    // Without the Greek, the same exercise is Windows-1252, byte for byte.
    e.rows[1].exactAnswer.clear();
    e.words = {QStringLiteral("mot")};
    const QByteArray eightBit = serializeMarketFile(e);
    // The same French line as single Windows-1252 bytes.
    QCOMPARE(eightBit.split('\n').at(1), QByteArray("\x9cuvre d\xe9j\xe0 \x93vue\x94 \x96 5 \x80\r"));
    // 41 line ends (82 bytes), 22 one-byte characters in the French term, 3 for "mot", and no
    // byte-order mark.
    QCOMPARE(eightBit.size(), 41 * 2 + 22 + 3);
    QCOMPARE(parseMarketFile(eightBit), e);
}

void MarketFileTest::readShortAndLongFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("filledFields");
    QTest::addColumn<QStringList>("words");

    QTest::newRow("empty file") << QByteArray() << 0 << QStringList();
    // Row 1 (lines 1-4), row 2 (lines 5-8), the first two fields of row 3.
    QTest::newRow("10 lines") << numberedLines(10) << 10 << QStringList();
    QTest::newRow("40 lines") << numberedLines(40) << 40 << QStringList();
    // Lines after the 40th are words, here L41 to L45.
    QTest::newRow("45 lines") << numberedLines(45) << 40 << QStringList{"L41", "L42", "L43", "L44", "L45"};
    QStringList forty;
    for (int k = 41; k <= 80; ++k)
        forty.append(QStringLiteral("L%1").arg(k));
    // Reading keeps all 40 words even though the editor's "+" stops at 35.
    QTest::newRow("80 lines, 40 words all kept") << numberedLines(80) << 40 << forty;
    QTest::newRow("empty and duplicate words")
        << numberedLines(40) + crlfLines({"b", "", "a", "b"}) << 40 << QStringList{"", "a", "b", "b"};
    // A final line with no line end is still read as a word.
    QTest::newRow("last line without line end") << numberedLines(40) + "mot" << 40 << QStringList{"mot"};
}

void MarketFileTest::readShortAndLongFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, filledFields);
    QFETCH(QStringList, words);

    const MarketExercise e = parseMarketFile(bytes);
    for (int k = 0; k < 40; ++k) {
        // Field k lives in row k / 4, at position k % 4. For example, k = 9 is row index 2,
        // frenchTerm, expected "L10".
        const MarketRow &row = e.rows[k / 4];
        const QString field = QList<QString>{row.sentenceStart, row.frenchTerm, row.sentenceEnd, row.exactAnswer}.at(k % 4);
        QCOMPARE(field, k < filledFields ? QStringLiteral("L%1").arg(k + 1) : QString());
    }
    QCOMPARE(e.words, words);
}

void MarketFileTest::readLineEndsAndCodePage()
{
    // Lone LF and lone CR end a line too; bytes are Windows-1252.
    const QByteArray bytes = "D\xe9" "but\nterme\rfin\r\n\x9cuvre\r\n";
    const MarketExercise e = parseMarketFile(bytes);
    QCOMPARE(e.rows[0], (MarketRow{"Début", "terme", "fin", "œuvre"}));
    // Only four lines were given, so row 2 stays empty.
    QCOMPARE(e.rows[1], MarketRow());
}

void MarketFileTest::wordsReadInAnyOrderComeBackSorted()
{
    const QByteArray bytes = numberedLines(40) + crlfLines({"vinum", "Aqua", "panem"});
    const MarketExercise e = parseMarketFile(bytes);
    QCOMPARE(e.words, (QStringList{"Aqua", "panem", "vinum"}));
    // Written again, they stay in that order.
    QCOMPARE(serializeMarketFile(e), numberedLines(40) + crlfLines({"Aqua", "panem", "vinum"}));
}

void MarketFileTest::fixtureFile()
{
    MarketExercise e;
    // The preset word does not survive: reading replaces the word list instead of appending to it.
    e.words = {QStringLiteral("left over")};
    QString error;
    QVERIFY(readRecordFile(QStringLiteral(QV_FIXTURES "/unsorted.QVA"), &e, &error));
    QCOMPARE(e.rows[0], (MarketRow{"Le", "chat", "dort sur le lit.", "felis"}));
    QCOMPARE(e.rows[2], (MarketRow{"Il fait", "été", "chaud.", "x"}));
    QCOMPARE(e.rows[9], (MarketRow{"", "", "", "fin"}));
    // Sorted as they are read: "école" and "Été" sit next to their base letters, between "Aqua"
    // and "panem".
    QCOMPARE(e.words, (QStringList{"Aqua", "école", "Été", "panem", "vinum"}));
}

void MarketFileTest::roundTripThroughFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("exercice.QVA"));
    const MarketExercise e = fullExercise();
    QString error;
    QVERIFY2(writeRecordFile(path, e, &error), qPrintable(error));
    MarketExercise back;
    QVERIFY2(readRecordFile(path, &back, &error), qPrintable(error));
    QCOMPARE(back, e);

    // Writing over an existing file replaces it completely.
    QVERIFY(writeRecordFile(path, MarketExercise(), &error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("\r\n").repeated(40));
}

void MarketFileTest::fileErrors()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString regular = dir.filePath(QStringLiteral("fichier"));
    // A null error pointer is accepted when the write succeeds.
    QVERIFY(writeRecordFile(regular, MarketExercise(), nullptr));

    QString error;
    // A path below a regular file, used as if it were a directory, cannot be created.
    QVERIFY(!writeRecordFile(regular + QStringLiteral("/sous.QVA"), MarketExercise(), &error));
    QVERIFY(!error.isEmpty());
    error.clear();
    QVERIFY(!writeRecordFile(dir.path(), MarketExercise(), &error));
    QVERIFY(!error.isEmpty());
    error.clear();
    // /dev/full accepts the open but fails the write, so a failed write is also reported.
    QVERIFY(!writeRecordFile(QStringLiteral("/dev/full"), fullExercise(), &error));
    QVERIFY(!error.isEmpty());

    MarketExercise untouched = fullExercise();
    error.clear();
    QVERIFY(!readRecordFile(dir.filePath(QStringLiteral("absent.QVA")), &untouched, &error));
    QVERIFY(!error.isEmpty());
    // A failed read leaves the target record as it was.
    QCOMPARE(untouched, fullExercise());
}

void MarketFileTest::jsonRoundTripKeepsWordOrder()
{
    MarketExercise e = fullExercise();
    // Unsorted, with a duplicate. JSON keeps words exactly as given, unlike reading a .QVA file.
    e.words = {QStringLiteral("vinum"), QStringLiteral("Aqua"), QStringLiteral("panem"), QStringLiteral("Aqua")};
    const QJsonObject json = marketToJson(e);
    QCOMPARE(json.value(QLatin1String("type")).toString(), QStringLiteral("market"));
    QCOMPARE(json.value(QLatin1String("rows")).toArray().size(), 10);
    QCOMPARE(json.value(QLatin1String("rows")).toArray().at(0).toObject(),
             (QJsonObject{{"sentenceStart", "Début 1 "}, {"frenchTerm", "terme 1"},
                          {"sentenceEnd", " fin 1."}, {"exactAnswer", "réponse1"}}));

    // Through text, as the command line does.
    const QJsonObject parsed = QJsonDocument::fromJson(QJsonDocument(json).toJson()).object();
    MarketExercise back;
    QString error;
    QVERIFY2(marketFromJson(parsed, &back, &error), qPrintable(error));
    QCOMPARE(back, e);
    // The order and the duplicate come back unchanged through JSON.
    QCOMPARE(back.words, (QStringList{"vinum", "Aqua", "panem", "Aqua"}));

    // Missing members are empty; null fields too.
    QJsonArray rows;
    for (int r = 0; r < 10; ++r)
        rows.append(QJsonObject{{"frenchTerm", r == 2 ? QJsonValue("terme") : QJsonValue()}});
    // There is no "words" member, so the words come back empty. back held e before, so this also
    // shows the whole record is replaced.
    QVERIFY2(marketFromJson(QJsonObject{{"type", "market"}, {"rows", rows}}, &back, &error), qPrintable(error));
    MarketExercise expected;
    expected.rows[2].frenchTerm = QStringLiteral("terme");
    QCOMPARE(back, expected);
}

void MarketFileTest::jsonWrongShapes_data()
{
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<QString>("reason");

    QJsonArray ten;
    for (int r = 0; r < 10; ++r)
        ten.append(QJsonObject());
    QJsonArray nine = ten;
    nine.removeLast();
    QJsonArray notObject = ten;
    notObject[3] = QStringLiteral("ligne");
    QJsonArray numberField = ten;
    numberField[0] = QJsonObject{{"exactAnswer", 4}};

    // "rows" is checked even when "words" is fine.
    QTest::newRow("no rows") << QJsonObject{{"words", QJsonArray()}} << QStringLiteral("«\u00a0rows\u00a0» doit être un tableau");
    // The message reports the actual length found, here 9.
    QTest::newRow("nine rows") << QJsonObject{{"rows", nine}} << QStringLiteral("«\u00a0rows\u00a0» doit avoir 10 éléments (il en a 9)");
    // Element numbers in messages count from 1, so index 3 is reported as element 4.
    QTest::newRow("row not an object") << QJsonObject{{"rows", notObject}}
                                       << QStringLiteral("«\u00a0rows\u00a0»\u00a0: l'élément 4 doit être un objet");
    QTest::newRow("field not a string") << QJsonObject{{"rows", numberField}}
                                        << QStringLiteral("«\u00a0exactAnswer\u00a0» doit être une chaîne de caractères");
    QTest::newRow("words not an array") << QJsonObject{{"rows", ten}, {"words", "vinum"}}
                                        << QStringLiteral("«\u00a0words\u00a0» doit être un tableau");
    QTest::newRow("word not a string") << QJsonObject{{"rows", ten}, {"words", QJsonArray{"vinum", 3}}}
                                       << QStringLiteral("«\u00a0words\u00a0»\u00a0: l'élément 2 doit être une chaîne de caractères");
}

void MarketFileTest::jsonWrongShapes()
{
    QFETCH(QJsonObject, json);
    QFETCH(QString, reason);
    MarketExercise e = fullExercise();
    QString error;
    QVERIFY(!marketFromJson(json, &e, &error));
    QCOMPARE(error, reason);
    // On any shape error the target record is left as it was.
    QCOMPARE(e, fullExercise());
}

QTEST_GUILESS_MAIN(MarketFileTest)
#include "tst_market_file.moc"
