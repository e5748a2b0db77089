/*
 * Tests the puzzle file format: the writer's exact bytes, what a saved exercise reads back as, how
 * the reader copes with empty, short, odd-length, long and LF-ended files, what the writer trims
 * and joins, that a failed save leaves the earlier file readable, and the JSON form. Reading adds
 * one space after every cell line it finds, so the round trips compare against each cell plus a
 * space. Saving again must still give the same bytes, because the writer strips outer spaces.
 */
#include "core/types/exercise_types.h"
#include "core/puzzle/puzzle_exercise.h"
#include "core/text/encoding.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace qv;

namespace {

// Expected bytes are built the way the writer lays them out: UTF-16 little-endian behind the FF FE
// mark.
QByteArray utf16(const QString &text)
{
    return text::encodeUtf16LeWithBom(text);
}

// Precomposed Greek with breathings, so the round trips carry characters well beyond Latin-1
// through the file.
const QString Greek = QStringLiteral("\u1F0A\u03BD\u03B8\u03C1\u03C9\u03C0\u03BF\u03C2 \u1F0D\u03BB\u03C2"); // Ἂνθρωπος Ἅλς

} // namespace

class PuzzleFileTest : public QObject
{
    Q_OBJECT
private slots:
    void onlyRowOneFilled();
    void roundTrip_data();
    void roundTrip();
    void readsShortLongAndOddFiles_data();
    void readsShortLongAndOddFiles();
    void writerTrimsOnlySpacesAndKeepsLinesWhole();
    void failingWriteKeepsOldFile();
    void json();
};

// The writer's layout: ten rows of two cell lines each, then the source text.
void PuzzleFileTest::onlyRowOneFilled()
{
    PuzzleExercise e;
    e.rows[0] = {QStringLiteral("  λόγος "), QStringLiteral("ὁ λόγος")};
    e.sourceText = QStringLiteral("Ἐν ἀρχῇ ἦν ὁ λόγος");
    QString expected = QStringLiteral("λόγος\r\nὁ λόγος\r\n");
    // Nine empty rows after the first, at two lines each, give these 18 blank lines, for 20 cell
    // lines in all.
    for (int i = 0; i < 18; ++i)
        expected += QStringLiteral("\r\n");
    // The source gets a closing CR LF although the exercise's text had none.
    expected += QStringLiteral("Ἐν ἀρχῇ ἦν ὁ λόγος\r\n");
    const QByteArray bytes = serializePuzzleFile(e);
    QCOMPARE(bytes.left(2), QByteArray("\xFF\xFE"));
    QCOMPARE(bytes, utf16(expected));
}

void PuzzleFileTest::roundTrip_data()
{
    QTest::addColumn<PuzzleExercise>("exercise");

    PuzzleExercise empty;
    QTest::newRow("empty") << empty;

    PuzzleExercise greek;
    for (int r = 0; r < 10; ++r)
        greek.rows[r] = {Greek + QString::number(r), QStringLiteral("\u1F0A") + QString::number(r)};
    greek.sourceText = QStringLiteral("πρῶτον\r\nδεύτερον\r\nτρίτον");
    QTest::newRow("greek, three-line source") << greek;

    PuzzleExercise sparse;
    sparse.rows[4] = {QStringLiteral("cinq"), QString()};
    sparse.rows[9] = {QString(), QStringLiteral("dix")};
    // Blank source lines at the start and end must survive, and the empty cells come back as a
    // lone space.
    sparse.sourceText = QStringLiteral("\r\nligne après une ligne vide\r\n\r\n");
    QTest::newRow("empty rows and blank source lines") << sparse;
}

// A saved exercise reads back with one space after each cell; the source text
// comes back as written, so saving again changes nothing.
void PuzzleFileTest::roundTrip()
{
    QFETCH(PuzzleExercise, exercise);
    const QByteArray first = serializePuzzleFile(exercise);
    const PuzzleExercise read = parsePuzzleFile(first);
    for (int r = 0; r < 10; ++r) {
        QCOMPARE(read.rows[r].segment, exercise.rows[r].segment + u' ');
        QCOMPARE(read.rows[r].answer, exercise.rows[r].answer + u' ');
    }
    QCOMPARE(read.sourceText, exercise.sourceText);
    // The added spaces are stripped again on writing, so the second save repeats the first byte
    // for byte.
    QCOMPARE(serializePuzzleFile(read), first);
}

void PuzzleFileTest::readsShortLongAndOddFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("row1Segment");
    QTest::addColumn<QString>("row1Answer");
    QTest::addColumn<QString>("row10Answer");
    QTest::addColumn<QString>("source");

    // With no lines at all, the cells stay empty and get no added space; only lines that are
    // present gain one.
    QTest::newRow("empty file") << QByteArray() << QString() << QString() << QString() << QString();
    QTest::newRow("one byte") << QByteArray("\xFF") << QString() << QString() << QString() << QString();
    QTest::newRow("only the mark") << QByteArray("\xFF\xFE") << QString() << QString() << QString() << QString();
    // The unterminated last line still counts as a line; here "c" is row 2's segment, which the
    // test does not check.
    QTest::newRow("three lines, last without line end")
        << utf16(QStringLiteral("a\r\nb\r\nc")) << QStringLiteral("a ") << QStringLiteral("b ") << QString() << QString();
    // No byte-order mark: the first character is kept.
    QTest::newRow("no byte-order mark")
        << utf16(QStringLiteral("ab\r\nc\r\n")).mid(2) << QStringLiteral("ab ") << QStringLiteral("c ") << QString() << QString();
    // An odd last byte is ignored.
    QTest::newRow("odd length")
        << utf16(QStringLiteral("ab\r\nc\r\n")) + QByteArray("\x41") << QStringLiteral("ab ") << QStringLiteral("c ")
        << QString() << QString();
    QString lines;
    // These twenty lines fill all ten rows, so L20 is row 10's answer and everything after it is
    // source.
    for (int i = 1; i <= 20; ++i)
        lines += QStringLiteral("L%1\r\n").arg(i);
    // Lines past the 20th are all source text; a lone CR there is a line break, a lone LF is dropped.
    QTest::newRow("long file")
        << utf16(lines + QStringLiteral("s1\r\ns2\rs3\ns4\r\n")) << QStringLiteral("L1 ") << QStringLiteral("L2 ")
        << QStringLiteral("L20 ") << QStringLiteral("s1\r\ns2\r\ns3s4");
    // Lone LF ends a cell line too (files edited elsewhere).
    QTest::newRow("LF line ends") << utf16(QStringLiteral("x\ny\n")) << QStringLiteral("x ") << QStringLiteral("y ") << QString()
                                  << QString();
}

void PuzzleFileTest::readsShortLongAndOddFiles()
{
    QFETCH(QByteArray, bytes);
    const PuzzleExercise e = parsePuzzleFile(bytes);
    QTEST(e.rows[0].segment, "row1Segment");
    QTEST(e.rows[0].answer, "row1Answer");
    QTEST(e.rows[9].answer, "row10Answer");
    QTEST(e.sourceText, "source");
}

void PuzzleFileTest::writerTrimsOnlySpacesAndKeepsLinesWhole()
{
    PuzzleExercise e;
    // Tabs are not spaces: the writer trims only spaces, so the tabs and the inner space stay.
    e.rows[0] = {QStringLiteral("\t tab kept\t "), QStringLiteral("collé\r\nd'ailleurs")};
    const PuzzleExercise read = parsePuzzleFile(serializePuzzleFile(e));
    QCOMPARE(read.rows[0].segment, QStringLiteral("\t tab kept\t "));
    // A line break inside a cell would shift every later cell: it becomes a space.
    QCOMPARE(read.rows[0].answer, QStringLiteral("collé d'ailleurs "));
    // The empty second row reads back as a single space, which shows the joined answer took only
    // one line.
    QCOMPARE(read.rows[1].segment, QStringLiteral(" "));

    // The reader drops a lone LF of the source text: the writer ends each of its
    // lines with CR LF, whatever line break it had.
    e.sourceText = QStringLiteral("un\ndeux\rtrois\r\n");
    QCOMPARE(parsePuzzleFile(serializePuzzleFile(e)).sourceText, QStringLiteral("un\r\ndeux\r\ntrois\r\n"));
}

void PuzzleFileTest::failingWriteKeepsOldFile()
{
    // Each failing save below must return false, and the file saved first must still read back
    // unchanged.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ancien.QVD"));
    PuzzleExercise old;
    old.rows[0].segment = QStringLiteral("ancien");
    QString error;
    QVERIFY(writeRecordFile(path, old, &error));

    PuzzleExercise e;
    // Three failing targets: a device with no space left, a path below a regular file, and a
    // directory.
    QVERIFY(!writeRecordFile(QStringLiteral("/dev/full"), e, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!writeRecordFile(path + QStringLiteral("/sous.QVD"), e, &error));
    QVERIFY(!writeRecordFile(dir.path(), e, &error));

    PuzzleExercise back;
    QVERIFY(readRecordFile(path, &back, &error));
    // The segment carries the space that reading adds.
    QCOMPARE(back.rows[0].segment, QStringLiteral("ancien "));
    QVERIFY(!readRecordFile(dir.filePath(QStringLiteral("absent.QVD")), &back, &error));
    QVERIFY(!error.isEmpty());
}

void PuzzleFileTest::json()
{
    PuzzleExercise e;
    e.rows[2] = {QStringLiteral("τρία"), QStringLiteral("3 \"trois\"")};
    e.sourceText = QStringLiteral("a\r\nb");
    PuzzleExercise back;
    QString error;
    // JSON keeps the cells exactly as they are, without the space that reading a file adds.
    QVERIFY(puzzleFromJson(puzzleToJson(e), &back, &error));
    QCOMPARE(back, e);

    QJsonObject wrong = puzzleToJson(e);
    wrong.insert(QStringLiteral("rows"), QJsonArray({1, 2}));
    // A wrong "rows" value fails with an error naming the key, and the exercise passed in is left
    // as it was.
    QVERIFY(!puzzleFromJson(wrong, &back, &error));
    QVERIFY(error.contains(QStringLiteral("rows")));
    QCOMPARE(back, e);
}

QTEST_GUILESS_MAIN(PuzzleFileTest)
#include "tst_puzzle_file.moc"
