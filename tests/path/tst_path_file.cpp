/*
 * Tests the plain-text record of a words-on-path exercise and its JSON form. serializePathFile
 * writes 100 square lines, then the horizontal clue lines, a marker line and the vertical clue
 * lines, each ended by CR LF. parsePathFile reads any byte array back and accepts short files,
 * lone CR or LF and Windows-1252 text; the round-trip rows check that writer and reader stay
 * inverse. readRecordFile and writeRecordFile carry the same bytes to and from disk. pathToJson
 * and pathFromJson are checked for their keys and their French error messages, and a failed read
 * or JSON conversion must leave the target exercise as it was.
 */
#include "core/types/exercise_types.h"
#include "core/path/path_exercise.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace qv;

namespace {

// The line that separates the horizontal clues from the vertical ones. It counts only after the
// 100 square lines and must match exactly, in case and with no other text on the line.
const QByteArray marker = "azertyuiopqsdfghjklmverticalwxcvbn";

// n lines "c0" ... "c«n-1»", each ended by CR LF.
QByteArray cellLines(int n)
{
    QByteArray bytes;
    // For n = 3 this gives "c0\r\nc1\r\nc2\r\n", which is 12 bytes; the lone-line-end row relies
    // on that when it cuts the first three lines with mid(12).
    for (int k = 0; k < n; ++k)
        bytes += "c" + QByteArray::number(k) + "\r\n";
    return bytes;
}

// The square texts of cellLines(n).
QStringList cellTexts(int n)
{
    QStringList texts;
    for (int k = 0; k < n; ++k)
        texts << QStringLiteral("c%1").arg(k);
    return texts;
}

// Squares 9 and 10 are the end of row A and the start of row B, and 99 is the last square. The é
// is the only non-ASCII text, so the file keeps single bytes. The horizontal clue holds markup and
// an inner line break, and the vertical one ends in a line break.
PathExercise sample()
{
    PathExercise e;
    e.cells[0] = QStringLiteral("L");
    e.cells[1] = QStringLiteral("o");
    e.cells[9] = QStringLiteral("é");
    e.cells[10] = QStringLiteral(" ");
    e.cells[99] = QStringLiteral("Z");
    e.horizontal = QStringLiteral("A. <b>Logos</b>\r\nB. mot");
    e.vertical = QStringLiteral("1. Lettre\r\n");
    return e;
}

} // namespace

class PathFileTest : public QObject {
    Q_OBJECT
private slots:
    void emptyRecordIs103Lines();
    void writerBytes();
    void parse_data();
    void parse();
    void roundTrip_data();
    void roundTrip();
    void readReplacesEveryField();
    void filesOnDisk();
    void fileErrors();
    void greekFileIsUtf8();
    void json();
    void jsonErrors_data();
    void jsonErrors();
};

void PathFileTest::emptyRecordIs103Lines()
{
    const QByteArray bytes = serializePathFile(PathExercise{});
    // The 100 empty square lines plus one empty line for the empty horizontal clue make the 101
    // leading line ends. Then come the marker and one empty line for the vertical clue, 103 line
    // ends in all.
    QCOMPARE(bytes, QByteArray("\r\n").repeated(101) + marker + "\r\n\r\n");
    QCOMPARE(bytes.count("\r\n"), 103);
    // Parsing this gives back the default exercise, so an empty clue written as one empty line
    // reads back as an empty string.
    QCOMPARE(parsePathFile(bytes), PathExercise{});
}

void PathFileTest::writerBytes()
{
    // Squares 2 to 8 give seven empty lines and squares 11 to 98 give 88. The é of square 9 is the
    // single byte E9. The vertical clue's own final CR LF plus the written line end make the empty
    // last line.
    QByteArray expected = "L\r\no\r\n" + QByteArray("\r\n").repeated(7) + "\xE9\r\n \r\n"
        + QByteArray("\r\n").repeated(88) + "Z\r\n"
        + "A. <b>Logos</b>\r\nB. mot\r\n" + marker + "\r\n1. Lettre\r\n\r\n";
    QCOMPARE(serializePathFile(sample()), expected);

    // A line break in a square would move every later square, so it is
    // written as a space.
    PathExercise e;
    e.cells[0] = QStringLiteral("l");
    e.cells[1] = QStringLiteral("a\r\nb");
    e.horizontal = QStringLiteral("o logos");
    const QByteArray bytes = serializePathFile(e);
    // The CR LF inside square 1 becomes one space, so square 2 still lands on the third line and
    // the total stays at 103 line ends.
    QVERIFY(bytes.startsWith("l\r\na b\r\n\r\n"));
    QVERIFY(bytes.contains("\r\no logos\r\n" + marker));
    QCOMPARE(bytes.count("\r\n"), 103);

    // Clue lines broken by a lone LF or CR (a JSON record, a pasted text) are
    // written with CR LF like the others.
    e = PathExercise{};
    e.horizontal = QStringLiteral("a\nb\rc");
    e.vertical = QStringLiteral("d\n");
    // Each lone LF or CR becomes CR LF. The vertical clue's final LF gives an empty line before
    // the written line end.
    QVERIFY(serializePathFile(e).endsWith("\r\na\r\nb\r\nc\r\n" + marker + "\r\nd\r\n\r\n"));
}

void PathFileTest::parse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("cells"); // the first squares; the others stay empty
    QTest::addColumn<QString>("horizontal");
    QTest::addColumn<QString>("vertical");

    // An empty array gives the default exercise: all 100 squares and both clues empty.
    QTest::newRow("empty file") << QByteArray() << QStringList() << QString() << QString();
    QTest::newRow("fewer than 100 lines") << cellLines(42) << cellTexts(42) << QString() << QString();
    // A last line without CR LF still counts as a line, so c2 fills square 2.
    QTest::newRow("last line without line end") << cellLines(2) + "c2" << cellTexts(3) << QString() << QString();
    QTest::newRow("exactly 100 lines") << cellLines(100) << cellTexts(100) << QString() << QString();
    // With no marker, every line after the 100 squares goes to the horizontal clue. The lines are
    // joined with CR LF, the final line end is dropped and the empty middle line is kept.
    QTest::newRow("ends before the marker")
        << cellLines(100) + "h1\r\n\r\nh3\r\n" << cellTexts(100) << QStringLiteral("h1\r\n\r\nh3") << QString();
    // The sixth line holds the marker text yet is read as square 5. The 94 lines after it fill
    // squares 6 to 99, so "h" is the horizontal clue.
    QTest::newRow("marker among the first 100 lines is a square")
        << cellLines(5) + marker + "\r\n" + cellLines(94) + "h\r\n"
        << cellTexts(5) + QStringList{QString::fromLatin1(marker)} + cellTexts(94) << QStringLiteral("h") << QString();
    QTest::newRow("empty clues")
        << cellLines(100) + "\r\n" + marker + "\r\n\r\n" << cellTexts(100) << QString() << QString();
    // Only the first marker after the squares splits the clues; the second stays inside the
    // vertical clue as ordinary text.
    QTest::newRow("marker met twice")
        << cellLines(100) + "h1\r\n" + marker + "\r\nv1\r\n" + marker + "\r\nv2\r\n"
        << cellTexts(100) << QStringLiteral("h1") << QStringLiteral("v1\r\n") + QString::fromLatin1(marker) + QStringLiteral("\r\nv2");
    QTest::newRow("marker is case-sensitive")
        << cellLines(100) + marker.toUpper() + "\r\n" << cellTexts(100) << QString::fromLatin1(marker.toUpper()) << QString();
    QTest::newRow("marker with trailing space is text")
        << cellLines(100) + marker + " \r\n" << cellTexts(100) << QString::fromLatin1(marker) + u' ' << QString();
    // c0, c1 and c2 end in LF, CR and CR LF, and mid(12) drops the three matching lines of
    // cellLines(100). Clue lines are rejoined with CR LF whatever ended them, and a marker line
    // ended by a lone LF still counts.
    QTest::newRow("lone LF and lone CR line ends")
        << QByteArray("c0\nc1\rc2\r\n") + cellLines(100).mid(12) + "a\nb\r" + marker + "\nv\n"
        << cellTexts(100) << QStringLiteral("a\r\nb") << QStringLiteral("v");
    // Bytes without a UTF-8 byte-order mark are read as Windows-1252, as the expected strings
    // show.
    QTest::newRow("Windows-1252 bytes")
        << cellLines(100) + "\xE9t\xE9 \x80\r\n" + marker + "\r\n\x9C\r\n"
        << cellTexts(100) << QStringLiteral("été €") << QStringLiteral("œ");
}

void PathFileTest::parse()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, cells);
    QFETCH(QString, horizontal);
    QFETCH(QString, vertical);

    const PathExercise e = parsePathFile(bytes);
    // cells.value(k) gives an empty string past the end of the list, so a short list means the
    // remaining squares must be empty.
    for (int k = 0; k < 100; ++k)
        QCOMPARE(e.cells[k], cells.value(k));
    QCOMPARE(e.horizontal, horizontal);
    QCOMPARE(e.vertical, vertical);
}

void PathFileTest::roundTrip_data()
{
    QTest::addColumn<PathExercise>("exercise");

    QTest::newRow("empty") << PathExercise{};
    QTest::newRow("sample") << sample();
    PathExercise e;
    e.horizontal = QStringLiteral("one line");
    e.vertical = QStringLiteral("one line");
    QTest::newRow("clues without final line break") << e;
    // A clue that ends in line breaks survives because the writer adds one line end and the reader
    // drops one. "a\r\nb\r\n" becomes the lines a, b and an empty one, which rejoin to the same
    // text.
    e.horizontal = QStringLiteral("a\r\nb\r\n");
    e.vertical = QStringLiteral("c\r\n\r\n");
    QTest::newRow("clues with final line breaks") << e;
    // A clue of one CR LF is written as two empty lines and read back as one CR LF; an empty clue
    // is one empty line and reads back empty.
    e.horizontal = QStringLiteral("\r\n");
    e.vertical = QStringLiteral("\r\n\r\nx");
    QTest::newRow("clues of line breaks only") << e;
    e = PathExercise{};
    e.cells[3] = QStringLiteral("abc");
    e.cells[99] = QStringLiteral("  xy ");
    QTest::newRow("multi-character squares") << e;
    // The marker at the start of the vertical clue comes after the marker line the writer adds, so
    // the reader keeps it as text.
    e.vertical = QString::fromLatin1(marker) + QStringLiteral("\r\nsuite");
    QTest::newRow("marker inside the down clues") << e;
}

void PathFileTest::roundTrip()
{
    QFETCH(PathExercise, exercise);
    QCOMPARE(parsePathFile(serializePathFile(exercise)), exercise);
}

void PathFileTest::readReplacesEveryField()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vide.QVC"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    PathExercise e = sample();
    QString error;
    // Reading an empty file must reset every field to its default, not keep the sample's squares
    // and clues.
    QVERIFY(readRecordFile(path, &e, &error));
    QCOMPARE(e, PathExercise{});
}

void PathFileTest::filesOnDisk()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sentier.QVC"));
    QString error;
    // qPrintable(error) puts the writer's message into the failure report.
    QVERIFY2(writeRecordFile(path, sample(), &error), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file holds exactly the bytes of serializePathFile, so the disk format is the one the
    // byte tests check.
    QCOMPARE(file.readAll(), serializePathFile(sample()));
    file.close();

    PathExercise back;
    QVERIFY2(readRecordFile(path, &back, &error), qPrintable(error));
    QCOMPARE(back, sample());

    // Writing replaces the whole file.
    QVERIFY(writeRecordFile(path, PathExercise{}, &error));
    QVERIFY(readRecordFile(path, &back, &error));
    QCOMPARE(back, PathExercise{});
}

void PathFileTest::fileErrors()
{
    QTemporaryDir dir;
    QString error;
    PathExercise e = sample();
    // A missing file makes the read fail with a message and leaves e as it was.
    QVERIFY(!readRecordFile(dir.filePath(QStringLiteral("absent.QVC")), &e, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(e, sample());

    const QString regular = dir.filePath(QStringLiteral("fichier"));
    QVERIFY(writeRecordFile(regular, PathExercise{}, &error));
    // The error is cleared before each failing write, so each check sees only the message of its
    // own call.
    error.clear();
    // A path below a regular file cannot be created, because that file is not a directory.
    QVERIFY(!writeRecordFile(regular + QStringLiteral("/dessous.QVC"), sample(), &error));
    QVERIFY(!error.isEmpty());
    error.clear();
    // /dev/full opens but fails every write for lack of space, so this checks that a failed write
    // is reported, not only a failed open.
    QVERIFY(!writeRecordFile(QStringLiteral("/dev/full"), sample(), &error));
    QVERIFY(!error.isEmpty());
}

// Greek squares and clues: the file is UTF-8 after the byte-order mark, with
// the same lines, and reads back whole.
void PathFileTest::greekFileIsUtf8()
{
    PathExercise e;
    e.cells[0] = QStringLiteral("λ");
    e.cells[50] = QStringLiteral("é");
    e.horizontal = QStringLiteral("€ ὁ λόγος\r\nслово");
    e.vertical = QStringLiteral("ἀ😀’");
    const QByteArray bytes = serializePathFile(e);
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF\xCE\xBB\r\n\r\n"));
    // Splitting on LF leaves each line's CR at its end. Index 50 is square 50, 100 and 101 are the
    // two horizontal clue lines, 102 is the marker and 103 is the vertical clue.
    const QList<QByteArray> lines = bytes.split('\n');
    // The é of square 50 is now two UTF-8 bytes, not the single byte that the Latin-only sample
    // writes.
    QCOMPARE(lines.at(50), QByteArray("\xC3\xA9\r"));
    QCOMPARE(lines.at(100), QByteArray("\xE2\x82\xAC \xE1\xBD\x81 \xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82\r"));
    QCOMPARE(lines.at(101), QByteArray("\xD1\x81\xD0\xBB\xD0\xBE\xD0\xB2\xD0\xBE\r"));
    QCOMPARE(lines.at(103), QByteArray("\xE1\xBC\x80\xF0\x9F\x98\x80\xE2\x80\x99\r"));
    QCOMPARE(parsePathFile(bytes), e);
}

void PathFileTest::json()
{
    const PathExercise e = sample();
    const QJsonObject json = pathToJson(e);
    // The object names its kind in "type" and holds the 100 squares as an array of strings, with
    // square 9 at index 9.
    QCOMPARE(json.value(QLatin1String("type")).toString(), QStringLiteral("path"));
    QCOMPARE(json.value(QLatin1String("cells")).toArray().size(), 100);
    QCOMPARE(json.value(QLatin1String("cells")).toArray().at(9).toString(), QStringLiteral("é"));
    PathExercise back;
    QString error;
    QVERIFY2(pathFromJson(json, &back, &error), qPrintable(error));
    QCOMPARE(back, e);

    // Missing clue texts are empty.
    QJsonObject minimal{{QStringLiteral("type"), QStringLiteral("path")},
                        {QStringLiteral("cells"), json.value(QLatin1String("cells"))}};
    QVERIFY2(pathFromJson(minimal, &back, &error), qPrintable(error));
    QCOMPARE(back.cells, e.cells);
    QCOMPARE(back.horizontal, QString());
    QCOMPARE(back.vertical, QString());
}

void PathFileTest::jsonErrors_data()
{
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<QString>("reason");

    // Each row starts from the valid JSON of the sample and breaks one thing. The expected
    // messages are in French, with non-breaking spaces inside the guillemets and before the colon.
    const QJsonObject good = pathToJson(sample());
    QJsonObject o = good;
    o.remove(QStringLiteral("cells"));
    QTest::newRow("no cells") << o << QStringLiteral("«\u00a0cells\u00a0» doit être un tableau");
    QJsonArray cells = good.value(QLatin1String("cells")).toArray();
    cells.removeLast();
    o = good;
    o.insert(QStringLiteral("cells"), cells);
    // A count other than 100 is reported with the count found: 99 after removing the last element,
    // 101 after adding two.
    QTest::newRow("99 cells") << o << QStringLiteral("«\u00a0cells\u00a0» doit avoir 100 éléments (il en a 99)");
    cells.append(QString());
    cells.append(QString());
    o.insert(QStringLiteral("cells"), cells);
    QTest::newRow("101 cells") << o << QStringLiteral("«\u00a0cells\u00a0» doit avoir 100 éléments (il en a 101)");
    cells = good.value(QLatin1String("cells")).toArray();
    // Index 4 is reported as element 5, so positions in the message count from 1.
    cells.replace(4, 7);
    o.insert(QStringLiteral("cells"), cells);
    QTest::newRow("number cell") << o << QStringLiteral("«\u00a0cells\u00a0»\u00a0: l'élément 5 doit être une chaîne de caractères");
    o = good;
    o.insert(QStringLiteral("cells"), QStringLiteral("ABC"));
    // A string where the array belongs gives the same message as a missing key.
    QTest::newRow("cells as text") << o << QStringLiteral("«\u00a0cells\u00a0» doit être un tableau");
    o = good;
    o.insert(QStringLiteral("vertical"), QJsonArray{QStringLiteral("a")});
    // A clue key that is present must hold a string; an array there is refused.
    QTest::newRow("vertical as array") << o << QStringLiteral("«\u00a0vertical\u00a0» doit être une chaîne de caractères");
}

void PathFileTest::jsonErrors()
{
    QFETCH(QJsonObject, json);
    QFETCH(QString, reason);
    PathExercise e = sample();
    QString error;
    // Each bad object must fail with its exact message and leave e equal to the sample, so a
    // rejected object changes nothing in e.
    QVERIFY(!pathFromJson(json, &e, &error));
    QCOMPARE(error, reason);
    QCOMPARE(e, sample());
}

// Runs the test object under a non-GUI application object.
QTEST_GUILESS_MAIN(PathFileTest)
#include "tst_path_file.moc"
