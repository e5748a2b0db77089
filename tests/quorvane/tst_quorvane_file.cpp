// The Quorvane exercise file: what it holds, round trips of every type and
// field, its schema, the refusal of bad files, what a classic file cannot
// hold, and the pages and packages made from it.

#include "core/deployment_settings.h"
#include "core/scorm/scorm_package.h"
#include "core/scorm/scorm_pages.h"
#include "core/text/file_io.h"
#include "core/lesson/lesson_file.h"
#include "core/types/exercise_files.h"
#include "core/types/exercise_types.h"
#include "core/types/quorvane_file.h"
#include "support/converter.h"
#include "support/files.h"
#include "support/html_fragment.h"
#include "support/samples.h"

#include <QDir>
#include <QHash>
#include <QMap>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace qv;
using namespace qv::test;

// Registers AnyExercise with the meta-type system, so it can be a QTest data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(qv::AnyExercise)

namespace {

// A choice exercise as a new teacher makes it: 14 questions of 4 choices,
// a title, instructions and explanations.
ChoiceExercise fourteenQuestions()
{
    ChoiceExercise e;
    e.common.title = QStringLiteral("Le génitif — λόγος");
    e.common.instructions = QStringLiteral("Choisissez la bonne forme.\nUne seule réponse par question.");
    e.questions.clear();
    for (int n = 1; n <= 14; ++n) {
        ChoiceQuestion q;
        q.question = QStringLiteral("Question %1 : génitif de λόγος ?").arg(n);
        // The fourth choice carries the question number, so no two questions are alike; the last
        // one's is "λόγον 14".
        q.choices = {QStringLiteral("λόγος"), QStringLiteral("λόγου"), QStringLiteral("λόγῳ"), QStringLiteral("λόγον %1").arg(n)};
        // Every question's exact answer is its second choice.
        q.exactAnswer = q.choices[1];
        // Questions 1, 3, …, 13 carry an explanation with a tag and a line break and the even ones
        // carry none; modernPageHoldsEverything checks this through the parity of the 0-based
        // index.
        q.explanation = n % 2 ? QStringLiteral("Le génitif en <b>-ου</b>.\nDeuxième déclinaison.") : QString();
        e.questions.append(q);
    }
    return e;
}

// Builds a puzzle of the given number of rows; only row 0 fills the third field, which is what
// classicMisfits reports for puzzleOf(3). The source text keeps a CR LF and guillemets.
PuzzleExercise puzzleOf(int rows)
{
    PuzzleExercise e;
    e.rows.resize(rows);
    for (int r = 0; r < rows; ++r)
        e.rows[r] = {QStringLiteral("Phrase %1").arg(r + 1), QStringLiteral("ἄνθρωπος"), r == 0 ? QStringLiteral("Voir l'accent") : QString()};
    e.sourceText = QStringLiteral("ὁ ἄνθρωπος\r\nλέγει « τι ».");
    return e;
}

// Every row has the same four texts and only the last row a fifth, so marketOf(12, 3) puts it on
// row 12. Words are numbered from 0 with three zero-padded digits: w = 7 gives mot007.
MarketExercise marketOf(int rows, int words)
{
    MarketExercise e;
    e.rows.resize(rows);
    for (int r = 0; r < rows; ++r)
        e.rows[r] = {QStringLiteral("Le "), QStringLiteral("chemin"), QStringLiteral(" est long."), QStringLiteral("ὁδός"),
                     r == rows - 1 ? QStringLiteral("féminin !") : QString()};
    for (int w = 0; w < words; ++w)
        e.words.append(QStringLiteral("mot%1").arg(w, 3, 10, QLatin1Char('0')));
    return e;
}

// Fills rows × columns cells in row order: a cell whose index is a multiple of 3 is empty, the
// others hold one letter taken from the 20 code points starting at α, so k = 4 gives ε. pathOf(5,
// 13) has 65 cells.
PathExercise pathOf(int rows, int columns)
{
    PathExercise e;
    e.rows = rows;
    e.columns = columns;
    e.cells = QList<QString>(rows * columns);
    for (int k = 0; k < rows * columns; ++k)
        e.cells[k] = k % 3 ? QString(QChar(u'α' + k % 20)) : QString();
    e.horizontal = QStringLiteral("A. un mot\r\nB. un autre");
    e.vertical = QStringLiteral("1. en bas");
    return e;
}

// Takes the record by value and replaces only its common part, so the items built by the helpers
// above stay as they are.
template <typename Record>
Record withCommon(Record record, const ExerciseCommon &common)
{
    record.common = common;
    return record;
}

// Validates files against the schema with the real validator.
void validate(const QStringList &files)
{
    // Runs the validator script named by QV_VALIDATOR under python3 with every file as an
    // argument, waiting without a time limit. A crash or a nonzero exit fails the test with the
    // script's output and errors; QVERIFY returns only from this helper, so the calling slot goes
    // on after a failure.
    QProcess p;
    p.start(QStringLiteral("python3"), QStringList{QStringLiteral(QV_VALIDATOR)} + files);
    QVERIFY(p.waitForFinished(-1));
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
             qPrintable(QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())));
}

using Run = test::ConvertRun;
using test::convert;

// The page's data block as JSON.
QJsonObject pageDataOf(const QByteArray &page)
{
    // Decodes the page as UTF-8 and hands it to test::pageData, which gives the page's data block
    // as a JSON object.
    return test::pageData(QString::fromUtf8(page));
}

} // namespace

// The slots are declared here and defined below; each _data slot feeds the slot of the same name.
class TstQuorvaneFile : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void untouchedIsNotWritten();
    void refused_data();
    void refused();
    void refusedFileKeepsNothingHalfRead();
    void unknownKeysKept();
    void everyCharacterKept_data();
    void everyCharacterKept();
    void inputsThatOnceBrokeItStillRoundTrip();
    void classicMisfits_data();
    void classicMisfits();
    void ownFileAndPageOfEachType_data();
    void ownFileAndPageOfEachType();
    void desktopFilesNameEachFile();
    void classicFileUnchangedThroughQuorvane_data();
    void classicFileUnchangedThroughQuorvane();
    void modernPageHoldsEverything();
    void scormPackageUsesPassMark();
    void commandLine();
};

void TstQuorvaneFile::roundTrip_data()
{
    QTest::addColumn<AnyExercise>("exercise");
    // every sets each common field, so all of them are written and read back; capitals sets a
    // different comparison, the chronometer and a pass mark of 0.
    ExerciseCommon every;
    every.title = QStringLiteral("Titre « ἀρχή »");
    every.instructions = QStringLiteral("Ligne 1\nLigne 2 \"citée\" \\ \t");
    every.options.shuffle = true;
    every.options.retry = true;
    every.options.solution = true;
    every.options.comparison = text::Comparison::IgnoringAccents;
    every.options.passMark = 80;
    every.options.chronometer = false;
    every.options.letterHints = true;
    ExerciseCommon capitals;
    capitals.options.comparison = text::Comparison::IgnoringCapitals;
    capitals.options.chronometer = true;
    capitals.options.passMark = 0;

    // The sample of every kind comes first, then limits: one row and 500 rows, questions of 2 and
    // 6 choices with an empty one, a market without words, grids in both orientations, and raw
    // control characters.
    for (ExerciseKind kind : exerciseKinds())
        QTest::addRow("sample %s", qPrintable(typeInfo(kind).jsonName.toString())) << sample(kind);
    QTest::addRow("puzzle, one row") << AnyExercise(puzzleOf(1));
    // 500 rows is the largest count accepted; refused_data rejects 501.
    QTest::addRow("puzzle, 500 rows, every common field") << AnyExercise(withCommon(puzzleOf(500), every));
    QTest::addRow("choice, 14 questions of 4 choices") << AnyExercise(fourteenQuestions());
    ChoiceExercise extremes = fourteenQuestions();
    extremes.questions[0].choices = {QStringLiteral("oui"), QStringLiteral("non")};
    extremes.questions[1].choices = {QStringLiteral("1"), QString(), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QString()};
    extremes.questions[2] = ChoiceQuestion{}; // an empty question keeps its place
    QTest::addRow("choice, 2 and 6 choices, an empty question") << AnyExercise(withCommon(extremes, capitals));
    QTest::addRow("market, 12 rows, 40 words") << AnyExercise(withCommon(marketOf(12, 40), every));
    QTest::addRow("market, no word") << AnyExercise(marketOf(1, 0));
    QTest::addRow("path, 4 × 20") << AnyExercise(pathOf(4, 20));
    QTest::addRow("path, 20 × 4, every common field") << AnyExercise(withCommon(pathOf(20, 4), every));
    PuzzleExercise controls = puzzleOf(2);
    // Tab, bell, a line separator and a character outside the BMP go in the segment; the answer
    // holds a lone high and a lone low surrogate, which valid UTF-8 cannot encode, so they come
    // back only as escapes.
    controls.rows[1].segment = QStringLiteral("tab\there, bell\a, line\u2028separator, surrogate 😀");
    controls.rows[1].answer = QStringLiteral("lone ") + QChar(0xD800) + QStringLiteral(" surrogate ") + QChar(0xDC00);
    QTest::addRow("control characters and astral letters") << AnyExercise(controls);
}

void TstQuorvaneFile::roundTrip()
{
    QFETCH(AnyExercise, exercise);
    const QByteArray bytes = quorvaneFileBytes(exercise);
    // The written form is fixed: UTF-8 without the U+FEFF mark, LF line ends only, a closing brace
    // and newline at the end, and format, version and type first with two-space indentation.
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(!bytes.contains('\r'));
    QVERIFY(bytes.endsWith("}\n"));
    QVERIFY(bytes.startsWith("{\n  \"format\": \"quorvane-exercise\",\n  \"version\": 1,\n  \"type\": \""));
    AnyExercise read;
    QString error;
    QVERIFY2(parseQuorvaneFile(bytes, &read, &error), qPrintable(error));
    // The variant alternative is compared first, so a kind mismatch is reported apart from a
    // difference in fields.
    QCOMPARE(read.index(), exercise.index());
    QVERIFY(read == exercise);
    // Writing what was read gives the same bytes, so output is stable from the first write on.
    QCOMPARE(quorvaneFileBytes(read), bytes);
    // Through a file, as the program writes it, and against the schema.
    QTemporaryDir dir;
    // Then through a real file, as writeQuorvaneFile and readExerciseFile handle it, and against
    // the schema.
    const QString path = dir.filePath(QStringLiteral("exercice.quorvane"));
    QVERIFY2(writeQuorvaneFile(path, exercise, &error), qPrintable(error));
    AnyExercise fromFile;
    QVERIFY2(readExerciseFile(path, &fromFile, &error), qPrintable(error));
    QVERIFY(fromFile == exercise);
    validate({path});
}

void TstQuorvaneFile::untouchedIsNotWritten()
{
    // A new exercise of each type: no title, no instructions, no options,
    // and items without their empty texts.
    for (ExerciseKind kind : exerciseKinds()) {
        // Parsing empty bytes for a kind gives that kind's new exercise.
        AnyExercise empty = parseExerciseBytes(kind, QByteArray());
        const QJsonObject json = QJsonDocument::fromJson(quorvaneFileBytes(empty)).object();
        // None of these keys may appear in any kind's output; a key that a kind never has passes
        // trivially.
        for (const char *key : {"title", "instructions", "options", "sourceText", "words", "horizontal"})
            QVERIFY2(!json.contains(QLatin1String(key)), key);
        for (const char *list : {"rows", "questions"}) {
            // Every row or question must be an empty object once its choices are taken out: empty
            // texts are not written.
            for (const QJsonValue item : json.value(QLatin1String(list)).toArray()) {
                QJsonObject object = item.toObject();
                object.remove(QStringLiteral("choices")); // kept whole: a choice's place matters
                QCOMPARE(object, QJsonObject());
            }
        }
    }
    // An option set back to its default is not written either.
    ChoiceExercise e;
    // A pass mark of 50 and exact comparison are the values left out, so no options object is
    // written at all.
    e.common.options.passMark = 50;
    e.common.options.comparison = text::Comparison::Exact;
    QVERIFY(!QJsonDocument::fromJson(quorvaneFileBytes(e)).object().contains(QStringLiteral("options")));
}

void TstQuorvaneFile::refused_data()
{
    // Each row is a byte string and a fragment that the one-line error must contain. head opens a
    // valid version-1 file without its closing brace, and each row completes it.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QByteArray head = R"({"format":"quorvane-exercise","version":1,)";
    QTest::addRow("later version") << QByteArray(R"({"format":"quorvane-exercise","version":2,"type":"choice","questions":[{"choices":["a","b"]}]})")
                                   << QStringLiteral("version 2");
    // 1e300 is a valid JSON number but no integer; the error writes it as the double 1e+300.
    QTest::addRow("a version beyond any integer") << QByteArray(R"({"format":"quorvane-exercise","version":1e300,"type":"path"})")
                                                  << QStringLiteral("version 1e+300");
    QTest::addRow("version as text") << QByteArray(R"({"format":"quorvane-exercise","version":"1","type":"path"})")
                                     << QStringLiteral("«\u00a0version\u00a0»");
    QTest::addRow("unknown type") << head + R"("type":"crossword","rows":[{}]})" << QStringLiteral("type d'exercice inconnu");
    // A type that is a number is reported like an unknown type name.
    QTest::addRow("type not a string") << head + R"("type":3})" << QStringLiteral("type d'exercice inconnu");
    QTest::addRow("not a Quorvane file") << QByteArray(R"({"format":"autre","version":1})") << QStringLiteral("«\u00a0format\u00a0»");
    QTest::addRow("not JSON") << QByteArray("PK\x03\x04 not json") << QStringLiteral("JSON");
    QTest::addRow("JSON array") << QByteArray("[1,2]") << QStringLiteral("objet JSON");
    // A file cut inside a string is reported as truncated rather than as a plain JSON error.
    QTest::addRow("truncated") << head + R"("type":"puzzle","rows":[{"segment":"abc)" << QStringLiteral("tronqué");
    QTest::addRow("empty file") << QByteArray() << QStringLiteral("JSON");
    {
        // The place of a fault counts the bytes of the file, U+FEFF three of them.
        const QByteArray faulty = head + "\"title\":\"\xEF\xBB\xBF\xEF\xBB\xBF\",\"x\":tru}";
        QJsonParseError same;
        (void)QJsonDocument::fromJson(QByteArray(faulty).replace("\xEF\xBB\xBF", "abc"), &same);
        QTest::addRow("a fault after U+FEFF") << faulty << QStringLiteral("(position %1)").arg(same.offset);
    }
    // An empty item list is refused, and the message gives the allowed range of 1 to 500.
    QTest::addRow("no item") << head + R"("type":"puzzle","rows":[]})" << QStringLiteral("de 1 à 500");
    QByteArray many = head + R"("type":"puzzle","rows":[{})";
    // One item, then 500 more, makes 501, one past the limit.
    for (int n = 1; n < 501; ++n)
        many += ",{}";
    QTest::addRow("501 items") << many + "]}" << QStringLiteral("501 éléments");
    // A pass mark of 140, or one with a fraction, is refused with the member named.
    QTest::addRow("pass mark of 140") << head + R"("type":"puzzle","options":{"passMark":140},"rows":[{}]})"
                                      << QStringLiteral("«\u00a0passMark\u00a0»");
    QTest::addRow("pass mark not whole") << head + R"("type":"puzzle","options":{"passMark":50.5},"rows":[{}]})"
                                         << QStringLiteral("«\u00a0passMark\u00a0»");
    // Flags must be JSON booleans; the number 1 is refused.
    QTest::addRow("letter hints not a flag") << head + R"("type":"puzzle","options":{"letterHints":1},"rows":[{}]})"
                                             << QStringLiteral("«\u00a0letterHints\u00a0»");
    QTest::addRow("option of another type") << head + R"("type":"puzzle","options":{"shuffle":"oui"},"rows":[{}]})"
                                            << QStringLiteral("«\u00a0shuffle\u00a0»");
    QTest::addRow("unknown comparison") << head + R"("type":"puzzle","options":{"comparison":"loose"},"rows":[{}]})"
                                        << QStringLiteral("«\u00a0comparison\u00a0»");
    QTest::addRow("unknown option") << head + R"("type":"puzzle","options":{"colour":true},"rows":[{}]})"
                                    << QStringLiteral("«\u00a0colour\u00a0»");
    // Seven choices fail naming the question; a single choice fails naming the range 2 to 6.
    QTest::addRow("7 choices") << head + R"("type":"choice","questions":[{"choices":["1","2","3","4","5","6","7"]}]})"
                               << QStringLiteral("question 1");
    QTest::addRow("1 choice") << head + R"("type":"choice","questions":[{"choices":["1"]}]})" << QStringLiteral("de 2 à 6");
    // A 3 × 30 grid is refused on its row count.
    QTest::addRow("3 × 30 grid") << head + R"("type":"path","rows":3,"columns":30,"cells":[]})" << QStringLiteral("«\u00a0rows\u00a0»");
    // cells must hold rows × columns entries; 1 of 16 is refused.
    QTest::addRow("cells short of the grid") << head + R"("type":"path","rows":4,"columns":4,"cells":["a"]})"
                                             << QStringLiteral("«\u00a0cells\u00a0»");
    QTest::addRow("a title that is a number") << head + R"("type":"puzzle","title":12,"rows":[{}]})" << QStringLiteral("«\u00a0title\u00a0»");
    QTest::addRow("a row that is a string") << head + R"("type":"market","rows":["a"]})" << QStringLiteral("doit être un objet");
    // A list where a text is expected names the row, counted from 1.
    QTest::addRow("a field that is a list") << head + R"("type":"market","rows":[{"frenchTerm":["a"]}]})"
                                            << QStringLiteral("ligne 1");
    QTest::addRow("a word that is a number") << head + R"("type":"market","rows":[{}],"words":[1]})" << QStringLiteral("«\u00a0words\u00a0»");
    QTest::addRow("an unknown field of an item") << head + R"("type":"puzzle","rows":[{"hint":"x"}]})"
                                                 << QStringLiteral("«\u00a0hint\u00a0»");
    // A name is quoted on one line, however it is written.
    QTest::addRow("an unknown field named across lines") << head + R"("type":"puzzle","rows":[{"hi\nnt":"x"}]})"
                                                         << QStringLiteral("«\u00a0hi\\u000ant\u00a0»");
    // A 300-character member name is cut to its first 40 characters and an ellipsis.
    QTest::addRow("an unknown field with a long name") << head + R"("type":"puzzle","rows":[{")" + QByteArray(300, 'k') + R"(":"x"}]})"
                                                       << QStringLiteral("«\u00a0") + QString(40, u'k') + QStringLiteral("…\u00a0»");
}

void TstQuorvaneFile::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    // Starts from a full exercise, so any field set before the refusal would make it differ from
    // before.
    AnyExercise exercise = AnyExercise(fourteenQuestions());
    const AnyExercise before = exercise;
    QString error;
    QVERIFY(!parseQuorvaneFile(bytes, &exercise, &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    // Every error fits on one line.
    QVERIFY(!error.contains(u'\n'));
    QVERIFY(exercise == before); // never half-read
}

void TstQuorvaneFile::refusedFileKeepsNothingHalfRead()
{
    // A bad file named on the command line: one French line naming it, exit 1,
    // and the file untouched.
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("futur.quorvane"));
    const QByteArray bytes = R"({"format":"quorvane-exercise","version":7,"type":"choice"})";
    writeRaw(bad, bytes);
    // Three commands that read the file: export, the modern page, and an import to a classic
    // choice file.
    for (const QStringList &args : {QStringList{QStringLiteral("export"), bad},
                                    QStringList{QStringLiteral("html"), QStringLiteral("--style"), QStringLiteral("modern"), bad},
                                    QStringList{QStringLiteral("import"), bad, dir.filePath(QStringLiteral("x.QVB"))}}) {
        const Run run = convert(args);
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(QStringLiteral("futur.quorvane")) && run.err.contains(QStringLiteral("version 7")),
                 qPrintable(run.err));
        // Exactly one line reaches the error output.
        QCOMPARE(run.err.count(u'\n'), 1);
    }
    // The file keeps its bytes and the directory holds nothing else: neither the page nor x.QVB
    // was created.
    QCOMPARE(contents(bad), bytes);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("futur.quorvane")});
}

void TstQuorvaneFile::unknownKeysKept()
{
    // A later file of the same version: its own members come back, after the known ones.
    const QByteArray bytes = R"({"format":"quorvane-exercise","version":1,"type":"puzzle","zeta":{"b":[1,true,null],"a":"x"},)"
                             R"("rows":[{"segment":"s"}],"alpha":2.5})";
    AnyExercise exercise;
    QString error;
    QVERIFY2(parseQuorvaneFile(bytes, &exercise, &error), qPrintable(error));
    // The unknown members come back in name order, alpha before zeta, though zeta comes first in
    // the file.
    QCOMPARE(commonOf(exercise).unknownKeys.keys(), (QStringList{QStringLiteral("alpha"), QStringLiteral("zeta")}));
    const QByteArray written = quorvaneFileBytes(exercise);
    // They are written after the known members, rows included.
    QVERIFY(written.indexOf("\"rows\"") < written.indexOf("\"alpha\""));
    // Compared as JSON objects, so member order and spacing do not count, but nested values, null
    // included, must match.
    QCOMPARE(QJsonDocument::fromJson(written).object(), QJsonDocument::fromJson(bytes).object());
    // Unknown members have no place in a classic file, so they appear among the misfits by name.
    QVERIFY(classicFileMisfits(exercise).join(u' ').contains(QStringLiteral("alpha")));
}

void TstQuorvaneFile::everyCharacterKept_data()
{
    // A string as it stands between the quotes of a file, and what it holds.
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("text");
    const QString feff(QChar(0xFEFF));
    // Raw U+FEFF at the start, alone, repeated and at the end, or written as its escape; each must
    // come back as a character.
    QTest::addRow("U+FEFF first") << QByteArray("\xEF\xBB\xBFlate") << feff + QStringLiteral("late");
    QTest::addRow("U+FEFF alone") << QByteArray("\xEF\xBB\xBF") << feff;
    QTest::addRow("U+FEFF twice, then last") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "a\xEF\xBB\xBF")
                                             << feff + feff + QStringLiteral("a") + feff;
    QTest::addRow("U+FEFF as its escape") << QByteArray("\\ufeffk") << feff + QStringLiteral("k");
    // Escaped NUL and lone surrogates must come back as single code units, while an escaped pair
    // becomes one character outside the BMP.
    QTest::addRow("NUL") << QByteArray("\\u0000a\\u0000") << QString(QChar(0)) + QStringLiteral("a") + QChar(0);
    QTest::addRow("lone high surrogate") << QByteArray("\\ud800x") << QString(QChar(0xD800)) + QStringLiteral("x");
    QTest::addRow("lone low surrogate") << QByteArray("\\udc00") << QString(QChar(0xDC00));
    QTest::addRow("a pair as escapes") << QByteArray("\\ud83d\\ude00") << QStringLiteral("😀");
    QTest::addRow("U+FEFF before a lone surrogate") << QByteArray("\xEF\xBB\xBF\\udfff")
                                                    << feff + QChar(0xDFFF);
}

void TstQuorvaneFile::everyCharacterKept()
{
    // Every string of the file comes back as it was: values, member names,
    // members of a later version at any depth (beside a twin that differs
    // only by the sign), read, written and read again.
    QFETCH(QByteArray, written);
    QFETCH(QString, text);
    // s is the string with its quotes; below it serves both as a value and as a member name.
    const QByteArray s = '"' + written + '"';
    // s is the title, the name of an unknown top-level member, and inside the unknown member later
    // both member names and array contents; the 16 cells fill the 4 × 4 grid.
    const QByteArray bytes = R"({"format":"quorvane-exercise","version":1,"type":"path","title":)" + s
                             + R"(,"rows":4,"columns":4,"cells":["a","","","","","","","","","","","","","","",""],)"
                             + s + R"(:1,"later":{)" + s + R"(:{"late":[)" + s + R"(,{)" + s + R"(:)" + s
                             + R"(}]},"late":2}})";
    AnyExercise first;
    QString error;
    QVERIFY2(parseQuorvaneFile(bytes, &first, &error), qPrintable(error));
    QCOMPARE(commonOf(first).title, text);
    // later as the reader must keep it: its own late member beside the nested member whose name is
    // text.
    QJsonObject later{{QStringLiteral("late"), 2},
                      {text, QJsonObject{{QStringLiteral("late"), QJsonArray{text, QJsonObject{{text, text}}}}}}};
    QCOMPARE(commonOf(first).unknownKeys, (QJsonObject{{text, 1}, {QStringLiteral("later"), later}}));

    const QByteArray saved = quorvaneFileBytes(first);
    QVERIFY2(!saved.contains("\xEF\xBB\xBF"), "a U+FEFF is written as its escape, which any reader keeps");
    AnyExercise second;
    QVERIFY2(parseQuorvaneFile(saved, &second, &error), qPrintable(error));
    // Reading the saved bytes gives the same exercise, and writing it again gives the same bytes.
    QVERIFY(second == first);
    QCOMPARE(quorvaneFileBytes(second), saved);

    // The JSON record of the import reads the same way.
    QVERIFY2(exerciseFromJson(bytes, &second, &error), qPrintable(error));
    QCOMPARE(commonOf(second).title, text);
}

void TstQuorvaneFile::inputsThatOnceBrokeItStillRoundTrip()
{
    // Each input of the reader's fuzz corpus (those that broke a property among
    // them): what is read is written, read and written again unchanged.
    const QDir corpus(QStringLiteral(QV_FUZZ_CORPUS));
    const QStringList names = corpus.entryList(QDir::Files);
    // The known file must be listed, so a wrong or empty directory fails instead of checking
    // nothing.
    QVERIFY(names.contains(QStringLiteral("feff-member-name.quorvane")));
    for (const QString &name : names) {
        QByteArray bytes;
        QString error;
        QVERIFY2(text::readFileBytes(corpus.filePath(name), &bytes, &error), qPrintable(error));
        AnyExercise first;
        if (!parseQuorvaneFile(bytes, &first, &error))
            continue; // a refusal is the reader's own business (the refused table)
        const QByteArray written = quorvaneFileBytes(first);
        AnyExercise second;
        // Only the written form must be stable: the first read may normalise, but writing, reading
        // and writing again must agree.
        QVERIFY2(parseQuorvaneFile(written, &second, &error), qPrintable(name + QStringLiteral(": ") + error));
        QVERIFY2(second == first, qPrintable(name));
        QVERIFY2(quorvaneFileBytes(second) == written, qPrintable(name));
    }
}

void TstQuorvaneFile::classicMisfits_data()
{
    QTest::addColumn<AnyExercise>("exercise");
    QTest::addColumn<QStringList>("misfits");
    for (ExerciseKind kind : exerciseKinds()) {
        // The sample of every kind with a classic file fits wholly.
        if (hasClassicFile(kind))
            QTest::addRow("sample %s", qPrintable(typeInfo(kind).jsonName.toString())) << sample(kind) << QStringList();
    }
    // A kind without a classic file gives a single line naming the whole exercise.
    QTest::addRow("a type without a classic file")
        << sample(kindOf<GapsExercise>())
        << QStringList{QStringLiteral("tout l'exercice («\u00a0Texte à trous\u00a0» n'a pas de fichier classique)")};
    // Three rows fit; only row 0's third field does not.
    QTest::addRow("fewer rows") << AnyExercise(puzzleOf(3)) << QStringList{QStringLiteral("des explications")};
    ChoiceExercise eleven = std::get<ChoiceExercise>(sample(kindOf<ChoiceExercise>()));
    // An eleventh question, one past the ten the classic file keeps.
    eleven.questions.append(ChoiceQuestion{QStringLiteral("Onzième ?"), QStringLiteral("a"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, {}});
    QTest::addRow("eleventh question") << AnyExercise(eleven)
                                       << QStringList{QStringLiteral("11 questions (le fichier classique en garde 10)")};
    ChoiceExercise two = std::get<ChoiceExercise>(sample(kindOf<ChoiceExercise>()));
    two.questions[0].choices = {QStringLiteral("a"), QStringLiteral("b")};
    QTest::addRow("two choices fit") << AnyExercise(two) << QStringList();
    // The misfits come in a fixed order: title, instructions, question count, one line for each
    // question with too many choices, then explanations, 18 lines here.
    QTest::addRow("14 questions of 4 choices, title, instructions, explanations")
        << AnyExercise(fourteenQuestions())
        << QStringList{QStringLiteral("un titre"), QStringLiteral("une consigne"),
                       QStringLiteral("14 questions (le fichier classique en garde 10)")}
               + [] {
                     QStringList lines;
                     for (int n = 1; n <= 14; ++n)
                         lines.append(QStringLiteral("question %1\u00a0: 4 choix (le fichier classique en garde 3)").arg(n));
                     return lines;
                 }()
               + QStringList{QStringLiteral("des explications")};
    ChoiceExercise option;
    option.common.options.retry = true;
    // A single page option set is one misfit.
    QTest::addRow("an option") << AnyExercise(option) << QStringList{QStringLiteral("des options de la page")};
    // The classic file holds every market word (its reader takes every line after the rows).
    QTest::addRow("40 market words") << AnyExercise(marketOf(10, 40)) << QStringList{QStringLiteral("des explications")};
    // Ten by ten is the classic limit, so 10 × 12 names its size and 10 × 10 fits.
    QTest::addRow("grid of 10 × 12") << AnyExercise(pathOf(10, 12))
                                     << QStringList{QStringLiteral("une grille de 10 × 12 cases (le fichier classique en garde 10 × 10)")};
    QTest::addRow("grid of 10 × 10") << AnyExercise(pathOf(10, 10)) << QStringList();
}

void TstQuorvaneFile::classicMisfits()
{
    QFETCH(AnyExercise, exercise);
    QFETCH(QStringList, misfits);
    QCOMPARE(classicFileMisfits(exercise), misfits);
}

void TstQuorvaneFile::ownFileAndPageOfEachType_data()
{
    // The kind is stored as an int and cast back to ExerciseKind in the slot.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("extension"); // none: kept in the Quorvane file alone
    const QHash<QString, QString> classic{{QStringLiteral("puzzle"), QStringLiteral(".QVD")},
                                          {QStringLiteral("choice"), QStringLiteral(".QVB")},
                                          {QStringLiteral("market"), QStringLiteral(".QVA")},
                                          {QStringLiteral("path"), QStringLiteral(".QVC")}};
    for (ExerciseKind kind : exerciseKinds()) {
        const QString name = typeInfo(kind).jsonName.toString();
        // QHash::value gives an empty string for a kind missing from the table, which marks it as
        // having no classic file.
        QTest::newRow(qPrintable(name)) << int(kind) << classic.value(name);
    }
}

// What the list says of a type's classic file and page is what its files and
// pages are: its exercise is written in its classic file, or else in the
// Quorvane file, and read back from it to the same bytes; its classic page is
// written when it has one.
void TstQuorvaneFile::ownFileAndPageOfEachType()
{
    QFETCH(int, kind);
    QFETCH(QString, extension);
    const ExerciseKind k = ExerciseKind(kind);
    // A non-empty extension means a classic file; every answer the list gives must agree with it.
    const bool classic = !extension.isEmpty();
    QCOMPARE(extensionOf(k), extension);
    QCOMPARE(hasClassicFile(k), classic);
    QCOMPARE(hasClassicPage(k), classic);
    if (classic) {
        QVERIFY(extensionList().contains(extension));
        // The lowercase extension is recognised too.
        QCOMPARE(kindFromFileName(QStringLiteral("exercice") + extension.toLower()), std::optional<ExerciseKind>(k));
    }

    const AnyExercise e = sample(k);
    const QByteArray bytes = exerciseFileBytes(e);
    // Only kinds without a classic file use the JSON exercise file as their own file.
    QCOMPARE(bytes == quorvaneFileBytes(e), !classic);
    QVERIFY(looksLikeExerciseText(k, bytes));
    // Parsing the bytes and writing again gives the same bytes.
    QCOMPARE(exerciseFileBytes(parseExerciseBytes(k, bytes)), bytes);
    QTemporaryDir dir;
    // The file is named with the kind's own extension, so reading goes through the same form it
    // was written in.
    const QString file = dir.filePath(QStringLiteral("exercice") + (classic ? extension : QuorvaneFileExtension.toString()));
    QVERIFY(text::writeFileBytes(file, bytes, nullptr));
    AnyExercise read;
    QString error;
    QVERIFY2(readExerciseFile(file, &read, &error), qPrintable(error));
    QCOMPARE(exerciseFileBytes(read), bytes);

    QCOMPARE(hasClassicPage(e), classic);
    // A classic page is made only for kinds with a classic file; a modern page for every kind.
    QCOMPARE(pageFileBytes(e, defaultDeploymentSettings(), PageStyle::Classic).isEmpty(), !classic);
    QVERIFY(!pageFileBytes(e, defaultDeploymentSettings(), PageStyle::Modern).isEmpty());
    // No sample holds anything its record form cannot keep.
    QCOMPARE(recordClassicMisfits(e).isEmpty(), true);
}

// The desktop's MIME types, the desktop entry's list and the shell's
// completion name each classic file in both cases and the Quorvane file; a
// type kept in the Quorvane file alone has no MIME type of its own; the
// lesson file is named beside them, by its first line too.
void TstQuorvaneFile::desktopFilesNameEachFile()
{
    // One MIME type per classic kind, then the exercise file, then each extra type given, each
    // followed by a semicolon.
    QCOMPARE(exerciseMimeTypeList({lessonFileType()}),
             QStringLiteral("application/x-quorvane-puzzle;application/x-quorvane-choice;application/x-quorvane-market;"
                            "application/x-quorvane-path;application/x-quorvane-exercise;application/x-quorvane-lesson;"));
    // Each classic extension in lower and upper case, then the exercise file's extension in lower
    // case only.
    QCOMPARE(exerciseCompletionPatterns(), QStringLiteral("qvd|QVD|qvb|QVB|qva|QVA|qvc|QVC|quorvane"));

    QMap<QString, QStringList> globs; // by MIME type
    QMap<QString, QStringList> comments;
    QMap<QString, QStringList> magic; // the strings that name a file by its content
    QXmlStreamReader xml(exerciseMimeTypesXml({lessonFileType()}));
    QString type;
    // Only start elements count; a mime-type element sets the current type, and the glob, comment
    // and match elements after it are filed under that type.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"mime-type")
            type = xml.attributes().value(QLatin1String("type")).toString();
        else if (xml.name() == u"glob")
            globs[type].append(xml.attributes().value(QLatin1String("pattern")).toString());
        else if (xml.name() == u"comment")
            comments[type].append(xml.readElementText());
        else if (xml.name() == u"match")
            magic[type].append(xml.attributes().value(QLatin1String("value")).toString());
    }
    // A malformed document stops the loop early with an error, caught here.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    const QMap<QString, QStringList> expected{
        {QStringLiteral("application/x-quorvane-puzzle"), {QStringLiteral("*.qvd"), QStringLiteral("*.QVD")}},
        {QStringLiteral("application/x-quorvane-choice"), {QStringLiteral("*.qvb"), QStringLiteral("*.QVB")}},
        {QStringLiteral("application/x-quorvane-market"), {QStringLiteral("*.qva"), QStringLiteral("*.QVA")}},
        {QStringLiteral("application/x-quorvane-path"), {QStringLiteral("*.qvc"), QStringLiteral("*.QVC")}},
        {QStringLiteral("application/x-quorvane-exercise"), {QStringLiteral("*.quorvane")}},
        {QStringLiteral("application/x-quorvane-lesson"), {QStringLiteral("*.quorvane-lesson")}}};
    // The lesson and exercise types each have a single lowercase glob.
    QCOMPARE(globs, expected);
    // A lesson file whatever its name: the string its writer starts it with.
    QCOMPARE(magic.keys(), QStringList{QStringLiteral("application/x-quorvane-lesson")});
    const QString start = QStringLiteral("\"format\": \"quorvane-lesson\"");
    QCOMPARE(magic.value(QStringLiteral("application/x-quorvane-lesson")), QStringList{start});
    // The bytes written for an empty lesson contain that string within their first 64 bytes.
    QVERIFY(lessonFileBytes(Lesson{}).left(64).contains(start.toUtf8()));
    // Each type's comments come in English, then in French.
    QCOMPARE(comments.value(QStringLiteral("application/x-quorvane-puzzle")),
             (QStringList{QStringLiteral("Quorvane puzzle exercise"), QStringLiteral("Exercice Quorvane\u00a0: le puzzle")}));
    QCOMPARE(comments.value(QStringLiteral("application/x-quorvane-exercise")),
             (QStringList{QStringLiteral("Quorvane exercise"), QStringLiteral("Exercice Quorvane")}));
    QCOMPARE(comments.value(QStringLiteral("application/x-quorvane-lesson")),
             (QStringList{QStringLiteral("Quorvane lesson"), QStringLiteral("Séance Quorvane")}));
}

void TstQuorvaneFile::classicFileUnchangedThroughQuorvane_data()
{
    QTest::addColumn<QString>("fixture");
    for (const char *file : {"choice/fixtures/short.QVB"})
        QTest::newRow(file) << QString::fromLatin1(file);
}

void TstQuorvaneFile::classicFileUnchangedThroughQuorvane()
{
    // A classic file read, written as a Quorvane file, read back and written
    // as a classic file again gives its bytes.
    QFETCH(QString, fixture);
    // The fixture path is taken from two levels above QV_FIXTURES; cleanPath folds the ".." steps.
    const QString path = QDir::cleanPath(QStringLiteral(QV_FIXTURES "/../../") + fixture);
    QVERIFY(QFile::exists(path));
    AnyExercise classic;
    QString error;
    QVERIFY2(readExerciseFile(path, &classic, &error), qPrintable(error));
    AnyExercise again;
    QVERIFY2(parseQuorvaneFile(quorvaneFileBytes(classic), &again, &error), qPrintable(error));
    // An exercise read from a classic file must fit back into one.
    QVERIFY(classicFileMisfits(again).isEmpty());
    // Both sides are written from exercises, so the comparison is with the classic bytes as
    // rewritten, not with the fixture file itself.
    QCOMPARE(exerciseFileBytes(again), exerciseFileBytes(classic));
}

void TstQuorvaneFile::modernPageHoldsEverything()
{
    const ChoiceExercise e = fourteenQuestions();
    const QByteArray page = pageFileBytes(e, defaultDeploymentSettings(), PageStyle::Modern);
    const QJsonArray questions = pageDataOf(page).value(QStringLiteral("questions")).toArray();
    // All 14 questions reach the page, past the ten of a classic file.
    QCOMPARE(questions.size(), 14);
    for (int n = 0; n < 14; ++n) {
        const QJsonObject q = questions.at(n).toObject();
        QCOMPARE(q.value(QStringLiteral("choices")).toArray().size(), 4);
        // Index 0 is question 1, which has an explanation. The markup becomes a tree where a
        // string is text and an array is a tag name then its children; Greek is wrapped in a grc
        // element and the newline becomes a br element.
        if (n % 2 == 0)
            QCOMPARE(q.value(QStringLiteral("explanation")),
                     QJsonValue(QJsonArray{QStringLiteral("Le génitif en "),
                                           QJsonArray{QStringLiteral("b"), QStringLiteral("-"),
                                                      QJsonArray{QStringLiteral("grc"), QStringLiteral("ου")}},
                                           QStringLiteral("."), QJsonArray{QStringLiteral("br")},
                                           QStringLiteral("Deuxième déclinaison.")}));
        else
            QVERIFY(!q.contains(QStringLiteral("explanation")));
    }
    // The fourth choice of the last question, its Greek marked.
    QCOMPARE(questions.at(13).toObject().value(QStringLiteral("choices")).toArray().at(3),
             QJsonValue(QJsonArray{QJsonArray{QStringLiteral("grc"), QStringLiteral("λόγον")}, QStringLiteral(" 14")}));

    // The path's grid as the teacher sized it.
    const PathExercise path = pathOf(5, 13);
    const QByteArray pathPage = pageFileBytes(path, defaultDeploymentSettings(), PageStyle::Modern);
    const QJsonObject pathData = pageDataOf(pathPage);
    // 5 × 13 = 65 cells in the data, and the same number of accessible cell labels in the page.
    QCOMPARE(pathData.value(QStringLiteral("rows")).toInt(), 5);
    QCOMPARE(pathData.value(QStringLiteral("columns")).toInt(), 13);
    QCOMPARE(pathData.value(QStringLiteral("cells")).toArray().size(), 65);
    QCOMPARE(QString::fromUtf8(pathPage).count(QStringLiteral("aria-label=\"Case ")), 65);
    QVERIFY(QString::fromUtf8(pathPage).contains(QStringLiteral("aria-label=\"Case E13\"")));

    // Every market row, beyond the tenth.
    const QJsonObject marketData = pageDataOf(pageFileBytes(marketOf(12, 3), defaultDeploymentSettings(), PageStyle::Modern));
    // All 12 market rows reach the page.
    QCOMPARE(marketData.value(QStringLiteral("rows")).toArray().size(), 12);
    // The space before "!" in the last row's explanation becomes a no-break space on the page.
    QCOMPARE(marketData.value(QStringLiteral("rows")).toArray().last().toObject().value(QStringLiteral("explanation")).toString(),
             QStringLiteral("féminin\u00a0!"));
}

void TstQuorvaneFile::scormPackageUsesPassMark()
{
    ChoiceExercise e = fourteenQuestions();
    e.common.options.passMark = 75;
    const AnyExercise exercise = e;
    // The package takes its pass mark from the exercise's options.
    QCOMPARE(scorm::scormPassMark(exercise), 75);
    // Two entries, the exercise with 75 and a minimal page with 50, so each score must appear
    // exactly once in the manifest.
    const QList<scorm::PackageEntry> entries = scorm::packageEntries(
        {{QStringLiteral("Génitif"), scorm::scormPage(exercise, defaultDeploymentSettings()), scorm::scormPassMark(exercise)},
         {QStringLiteral("Autre"), QByteArray("<p>"), 50}});
    const QString manifest = QString::fromUtf8(scorm::manifest(QStringLiteral("Paquet"), entries));
    QCOMPARE(manifest.count(QStringLiteral("<adlcp:masteryscore>75</adlcp:masteryscore>")), 1);
    QCOMPARE(manifest.count(QStringLiteral("<adlcp:masteryscore>50</adlcp:masteryscore>")), 1);
}

void TstQuorvaneFile::commandLine()
{
    QTemporaryDir dir;
    const QString native = dir.filePath(QStringLiteral("genitif.quorvane"));
    QString error;
    // The 14-question exercise, which has no classic form, is the source of every command below.
    QVERIFY(writeQuorvaneFile(native, fourteenQuestions(), &error));

    // export prints the Quorvane file; import writes it again, byte for byte.
    const Run exported = convert({QStringLiteral("export"), native});
    // export prints the file's exact bytes on standard output.
    QCOMPARE(exported.status, 0);
    QCOMPARE(exported.out, contents(native));
    const QString copy = dir.filePath(QStringLiteral("copie.quorvane"));
    QCOMPARE(convert({QStringLiteral("import"), native, copy}).status, 0);
    QCOMPARE(contents(copy), contents(native));
    validate({copy});

    // A classic file of an exercise that does not fit: refused, nothing written.
    const Run classic = convert({QStringLiteral("import"), native, dir.filePath(QStringLiteral("genitif.QVB"))});
    // Fourteen questions do not fit a classic choice file, so import exits 1 naming the count and
    // writes no file.
    QCOMPARE(classic.status, 1);
    QVERIFY2(classic.err.contains(QStringLiteral("14 questions")), qPrintable(classic.err));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("genitif.QVB"))));
    // Nor its classic page, which says the modern one can.
    const Run page = convert({QStringLiteral("html"), QStringLiteral("--style"), QStringLiteral("classic"), native});
    // The classic page is refused too, with an error pointing to the modern page, and no page is
    // written.
    QCOMPARE(page.status, 1);
    QVERIFY2(page.err.contains(QStringLiteral("page moderne")), qPrintable(page.err));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("genitif.HTML"))));
    // The modern page and the package are made from it.
    QCOMPARE(convert({QStringLiteral("html"), QStringLiteral("--style"), QStringLiteral("modern"), native}).status, 0);
    // The modern page is written beside the source as genitif.HTML and holds all 14 questions.
    QCOMPARE(pageDataOf(contents(dir.filePath(QStringLiteral("genitif.HTML")))).value(QStringLiteral("questions")).toArray().size(), 14);
    // scorm writes the package to the path given after -o.
    QCOMPARE(convert({QStringLiteral("scorm"), native, QStringLiteral("-o"), dir.filePath(QStringLiteral("paquet.zip"))}).status, 0);
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("paquet.zip"))));

    // Today's record JSON is still read, and a classic exercise round-trips through both files.
    const QString record = dir.filePath(QStringLiteral("record.json"));
    // A market sample written as the record JSON that exerciseToJson gives.
    writeRaw(record, QJsonDocument(exerciseToJson(sample(kindOf<MarketExercise>()))).toJson());
    QCOMPARE(convert({QStringLiteral("import"), record, dir.filePath(QStringLiteral("m.QVA"))}).status, 0);
    QCOMPARE(convert({QStringLiteral("import"), record, dir.filePath(QStringLiteral("m.quorvane"))}).status, 0);
    QCOMPARE(convert({QStringLiteral("import"), dir.filePath(QStringLiteral("m.quorvane")), dir.filePath(QStringLiteral("m2.QVA"))}).status, 0);
    // The classic file made through the JSON exercise file equals the one made directly from the
    // record.
    QCOMPARE(contents(dir.filePath(QStringLiteral("m2.QVA"))), contents(dir.filePath(QStringLiteral("m.QVA"))));
    validate({dir.filePath(QStringLiteral("m.quorvane")), native});
}

// Creates a QCoreApplication without a GUI before the slots run.
QTEST_GUILESS_MAIN(TstQuorvaneFile)
#include "tst_quorvane_file.moc"
