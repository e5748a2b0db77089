// quorvane-convert, run as a teacher or a script would run it.
#include "convert/exercise_kinds.h"
#include "text/file_io.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace qv;

namespace {

struct Run {
    int status = -1;
    QByteArray out;
    QString err;
};

// Runs the converter at QV_CONVERT and waits up to 30 seconds for it to finish. A non-empty
// workingDir makes relative arguments resolve against it. The exit code counts only on a normal
// exit; a crash is reported as -2, which no test expects.
Run convert(const QStringList &args, const QString &workingDir = QString())
{
    QProcess p;
    if (!workingDir.isEmpty())
        p.setWorkingDirectory(workingDir);
    p.start(QStringLiteral(QV_CONVERT), args);
    p.waitForFinished(30000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2, p.readAllStandardOutput(),
            QString::fromUtf8(p.readAllStandardError())};
}

// Reads a whole file through the project's own reader. A file that cannot be read yields the
// marker bytes "<absent>" instead of nothing, so a missing page shows up plainly in a failed
// comparison.
QByteArray contents(const QString &path)
{
    QByteArray bytes;
    QString error;
    return text::readFileBytes(path, &bytes, &error) ? bytes : QByteArray("<absent>");
}

// A failed write marks the running test as failed, with the reader's error text. The QVERIFY2
// returns only from this helper, not from the caller.
void write(const QString &path, const QByteArray &bytes)
{
    QString error;
    QVERIFY2(text::writeFileBytes(path, bytes, &error), qPrintable(error));
}

// Builds the smallest exercise of each kind, with only the first row, question or cell filled.
// That is enough for the converter to have content to write. A kind outside the four gets a
// default AnyExercise.
AnyExercise sample(ExerciseKind kind)
{
    switch (kind) {
    case ExerciseKind::Puzzle: {
        PuzzleExercise e;
        e.rows[0] = {QStringLiteral("ἐν ἀρχῇ"), QStringLiteral("ἦν ὁ λόγος")};
        e.sourceText = QStringLiteral("ἐν ἀρχῇ ἦν ὁ λόγος");
        return e;
    }
    case ExerciseKind::Choice: {
        ChoiceExercise e;
        e.questions[0] = {QStringLiteral("Qui ?"), QStringLiteral("l'homme"), QStringLiteral("l'homme"), QStringLiteral("élan"),
                          QStringLiteral("chat")};
        return e;
    }
    case ExerciseKind::Market: {
        MarketExercise e;
        e.rows[0] = {QStringLiteral("Le"), QStringLiteral("chat"), QStringLiteral("dort."), QStringLiteral("felis")};
        e.words = {QStringLiteral("aqua"), QStringLiteral("vinum")};
        return e;
    }
    case ExerciseKind::Path: {
        PathExercise e;
        e.cells[0] = QStringLiteral("L");
        e.horizontal = QStringLiteral("1. logos");
        return e;
    }
    }
    return {};
}

} // namespace

// m_dir is created once with the test object, so every test function shares one folder. The tests
// keep apart by using different file and subfolder names.
class ConvertTest : public QObject
{
    Q_OBJECT
private slots:
    // Checked before each test so that no test runs without its folder.
    void init() { QVERIFY(m_dir.isValid()); }
    void htmlDefaultOutputIsTheEditorsPage_data();
    void htmlDefaultOutputIsTheEditorsPage();
    void jsonRecordStraightToPage();
    void exportImportRoundTrip_data();
    void exportImportRoundTrip();
    void errorsAreOneLineAndStatusOne_data();
    void errorsAreOneLineAndStatusOne();
    void outputDirectoryKeepsPagesInside();
    void refusesToOverwriteAnInput();
    void batchGoesOnAfterABadFile();
    void batchKeepsPagesOfTheSameNameApart();
    void settingsFile();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

// The kind is stored as an int for the QTest column. The extensions mix upper and lower case, so
// each row also checks that the type is found whatever the case, as in "b.qvb" for a choice
// exercise.
void ConvertTest::htmlDefaultOutputIsTheEditorsPage_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("puzzle") << int(ExerciseKind::Puzzle) << QStringLiteral("a.QVD");
    QTest::newRow("choice, lower-case extension") << int(ExerciseKind::Choice) << QStringLiteral("b.qvb");
    QTest::newRow("market") << int(ExerciseKind::Market) << QStringLiteral("c.QVA");
    QTest::newRow("path") << int(ExerciseKind::Path) << QStringLiteral("d.Qvc");
}

// The expected page is built from the exercise as read back from the file, not from the sample.
// The converter also starts from the file, so both sides see the same data.
void ConvertTest::htmlDefaultOutputIsTheEditorsPage()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    const AnyExercise exercise = sample(ExerciseKind(kind));
    const QString input = path(name);
    write(input, exerciseFileBytes(exercise));
    const Run run = convert({QStringLiteral("html"), input});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    AnyExercise read;
    QString error;
    QVERIFY(readExerciseFile(input, &read, &error));
    // With no -o, the page goes beside the input as its complete base name plus ".HTML". For
    // example, "a.QVD" gives "a.HTML".
    const QString page = path(QFileInfo(name).completeBaseName() + QStringLiteral(".HTML"));
    QCOMPARE(contents(page), pageFileBytes(read, defaultDeploymentSettings()));
}

// The output is compared byte for byte with the editor's page for the same exercise. A second
// check then looks for the question's Greek written as numeric character references.
void ConvertTest::jsonRecordStraightToPage()
{
    // Greek in a choice exercise cannot go through a .QVB file, but reaches the page from JSON.
    ChoiceExercise e;
    e.questions[0] = {QStringLiteral("λόγος ?"), QStringLiteral("parole"), QStringLiteral("parole"), QString(), QString()};
    const QString json = path(QStringLiteral("q.json"));
    write(json, QJsonDocument(choiceToJson(e)).toJson());
    const QString out = path(QStringLiteral("sortie.html"));
    QCOMPARE(convert({QStringLiteral("html"), json, QStringLiteral("-o"), out}).status, 0);
    QCOMPARE(contents(out), pageFileBytes(AnyExercise(e), defaultDeploymentSettings()));
    QVERIFY(contents(out).contains("&#955;&#972;&#947;&#959;&#962;"));
}

// Reuses the four kinds and file names of the HTML test.
void ConvertTest::exportImportRoundTrip_data()
{
    htmlDefaultOutputIsTheEditorsPage_data();
}

// export writes JSON on standard output. The test parses that JSON and compares it with the
// exercise read from the file. import then writes it back to a file with the same extension, and
// those bytes must match the editor's own file bytes.
void ConvertTest::exportImportRoundTrip()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    const QString input = path(QStringLiteral("in-") + name);
    write(input, exerciseFileBytes(sample(ExerciseKind(kind))));
    const Run exported = convert({QStringLiteral("export"), input});
    QCOMPARE(exported.status, 0);
    AnyExercise fromJson;
    QString error;
    QVERIFY2(exerciseFromJson(exported.out, &fromJson, &error), qPrintable(error));
    AnyExercise read;
    QVERIFY(readExerciseFile(input, &read, &error));
    QVERIFY(fromJson == read);

    // The JSON goes to disk because import takes a file path, not standard input.
    const QString json = path(name + QStringLiteral(".json"));
    write(json, exported.out);
    const QString output = path(QStringLiteral("out-") + name);
    QCOMPARE(convert({QStringLiteral("import"), json, output}).status, 0);
    QCOMPARE(contents(output), exerciseFileBytes(read));
}

// Each %1 is replaced with the test folder's path before the run. /dev/full accepts opening but
// fails every write. "dossier.QVB" is a folder, created by the test.
void ConvertTest::errorsAreOneLineAndStatusOne_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("named");
    QTest::newRow("missing input") << QStringList{"html", "%1/absent.QVD"} << QStringLiteral("absent.QVD");
    QTest::newRow("unknown type") << QStringList{"html", "%1/notes.txt"} << QStringLiteral("notes.txt");
    QTest::newRow("bad json") << QStringList{"html", "%1/mauvais.json"} << QStringLiteral("mauvais.json");
    QTest::newRow("json of the wrong shape") << QStringList{"html", "%1/forme.json"} << QStringLiteral("forme.json");
    QTest::newRow("unwritable output") << QStringList{"html", "%1/bon.QVB", "-o", "/dev/full"} << QStringLiteral("/dev/full");
    QTest::newRow("import to the wrong type") << QStringList{"import", "%1/bon.json", "%1/x.QVD"} << QStringLiteral("x.QVD");
    QTest::newRow("export of a folder") << QStringList{"export", "%1/dossier.QVB"} << QStringLiteral("dossier.QVB");
    QTest::newRow("settings not found") << QStringList{"html", "--settings", "%1/absent.ini", "%1/bon.QVB"}
                                        << QStringLiteral("absent.ini");
}

// Every input used by any row is written each time, and the rows overwrite the same names. The
// command must exit with 1 and print exactly one line that starts with the program name and names
// the faulty path.
void ConvertTest::errorsAreOneLineAndStatusOne()
{
    QFETCH(QStringList, args);
    QFETCH(QString, named);
    write(path(QStringLiteral("notes.txt")), "texte");
    write(path(QStringLiteral("mauvais.json")), "{\"type\": ");
    write(path(QStringLiteral("forme.json")), "{\"type\":\"choice\",\"questions\":[]}");
    write(path(QStringLiteral("bon.QVB")), exerciseFileBytes(sample(ExerciseKind::Choice)));
    write(path(QStringLiteral("bon.json")), QJsonDocument(exerciseToJson(sample(ExerciseKind::Choice))).toJson());
    QDir(m_dir.path()).mkpath(QStringLiteral("dossier.QVB"));
    for (QString &a : args)
        a = a.arg(m_dir.path());
    // Only regular files are listed, so the folder dossier.QVB does not count. A partly written
    // output would change the list.
    const QStringList before = QDir(m_dir.path()).entryList(QDir::Files);
    const Run run = convert(args);
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err.count(u'\n'), 1);
    QVERIFY2(run.err.startsWith(QStringLiteral("quorvane-convert: ")) && run.err.contains(named), qPrintable(run.err));
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), before); // nothing written, nothing half-written
}

// Run from "sous", "../x.QVB" is m_dir/x.QVB and "-d pages" is sous/pages. The page must land
// there and not beside the input.
void ConvertTest::outputDirectoryKeepsPagesInside()
{
    QDir(m_dir.path()).mkpath(QStringLiteral("sous/pages"));
    write(path(QStringLiteral("x.QVB")), exerciseFileBytes(sample(ExerciseKind::Choice)));
    const Run run = convert({QStringLiteral("html"), QStringLiteral("../x.QVB"), QStringLiteral("-d"), QStringLiteral("pages")},
                            path(QStringLiteral("sous")));
    QCOMPARE(run.status, 0);
    QVERIFY(QFile::exists(path(QStringLiteral("sous/pages/x.HTML"))));
    QVERIFY(!QFile::exists(path(QStringLiteral("x.HTML"))));
}

// Both an html -o and an import that name the input as their output are refused. The input's bytes
// are compared before and after each attempt.
void ConvertTest::refusesToOverwriteAnInput()
{
    const QString input = path(QStringLiteral("garde.QVD"));
    write(input, exerciseFileBytes(sample(ExerciseKind::Puzzle)));
    const QByteArray before = contents(input);
    const Run run = convert({QStringLiteral("html"), input, QStringLiteral("-o"), input});
    QCOMPARE(run.status, 1);
    QCOMPARE(contents(input), before);
    QCOMPARE(convert({QStringLiteral("import"), input, input}).status, 1);
    QCOMPARE(contents(input), before);
}

// One valid file per kind is written to lot as e0 to e3, each with its kind's extension.
// casse.json sits in lot and is also named on the command line, yet the summary must count four
// pages and one failure.
void ConvertTest::batchGoesOnAfterABadFile()
{
    QDir(m_dir.path()).mkpath(QStringLiteral("lot/pages"));
    for (int k = 0; k < 4; ++k) {
        const ExerciseKind kind = ExerciseKind(k);
        write(path(QStringLiteral("lot/e%1%2").arg(k).arg(extensionOf(kind))), exerciseFileBytes(sample(kind)));
    }
    write(path(QStringLiteral("lot/casse.json")), "pas du json");
    const Run run = convert({QStringLiteral("html"), path(QStringLiteral("lot")), path(QStringLiteral("lot/casse.json")),
                             QStringLiteral("-d"), path(QStringLiteral("lot/pages"))});
    QCOMPARE(run.status, 1);
    // All four good pages are written although one input fails, so a bad file does not stop the
    // batch.
    QCOMPARE(QDir(path(QStringLiteral("lot/pages"))).entryList(QDir::Files).size(), 4);
    QVERIFY2(run.err.contains(QStringLiteral("casse.json")), qPrintable(run.err));
    QVERIFY2(run.err.trimmed().endsWith(QStringLiteral("4 page(s) écrite(s), 1 échec(s)")), qPrintable(run.err));
}

// The two inputs have the same base name in different subfolders, so the same output directory
// would get the same page name twice.
void ConvertTest::batchKeepsPagesOfTheSameNameApart()
{
    // Both would become exo.HTML: the second is reported, the first page kept.
    QDir(m_dir.path()).mkpath(QStringLiteral("homonymes/a"));
    QDir(m_dir.path()).mkpath(QStringLiteral("homonymes/b"));
    QDir(m_dir.path()).mkpath(QStringLiteral("homonymes-pages"));
    write(path(QStringLiteral("homonymes/a/exo.QVD")), exerciseFileBytes(sample(ExerciseKind::Puzzle)));
    write(path(QStringLiteral("homonymes/b/exo.QVB")), exerciseFileBytes(sample(ExerciseKind::Choice)));
    const Run run = convert({QStringLiteral("html"), path(QStringLiteral("homonymes")), QStringLiteral("-d"), path(QStringLiteral("homonymes-pages"))});
    QCOMPARE(run.status, 1);
    AnyExercise first;
    QString error;
    QVERIFY(readExerciseFile(path(QStringLiteral("homonymes/a/exo.QVD")), &first, &error));
    // The page that stays must be the puzzle's, from subfolder a, and the choice file from b is
    // the one reported.
    QCOMPARE(contents(path(QStringLiteral("homonymes-pages/exo.HTML"))), pageFileBytes(first, defaultDeploymentSettings()));
    QVERIFY2(run.err.contains(path(QStringLiteral("homonymes/b/exo.QVB"))), qPrintable(run.err));
    QVERIFY2(run.err.trimmed().endsWith(QStringLiteral("1 page(s) écrite(s), 1 échec(s)")), qPrintable(run.err));
}

// The settings file's deployment subtitle must appear in italics on the page, and link1_label as
// the text of a link.
void ConvertTest::settingsFile()
{
    write(path(QStringLiteral("r.ini")), "[deployment]\nsubtitle=Sous-titre d'essai\nlink1_label=Accueil\n");
    write(path(QStringLiteral("s.QVA")), exerciseFileBytes(sample(ExerciseKind::Market)));
    QCOMPARE(convert({QStringLiteral("html"), QStringLiteral("--settings"), path(QStringLiteral("r.ini")), path(QStringLiteral("s.QVA"))}).status, 0);
    const QByteArray page = contents(path(QStringLiteral("s.HTML")));
    QVERIFY(page.contains("<i>Sous-titre d'essai</i>"));
    QVERIFY(page.contains(">Accueil</a>"));
}

QTEST_GUILESS_MAIN(ConvertTest)
#include "tst_convert.moc"
