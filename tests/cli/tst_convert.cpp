// quorvane-convert, run as a teacher or a script would run it.
#include "core/types/exercise_types.h"
#include "core/text/file_io.h"
#include "support/converter.h"
#include "support/files.h"
#include "support/samples.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace qv;
using test::contents;
using test::sample;
using test::writeRaw;

namespace {

using Run = test::ConvertRun;

// `fileSizeLimit`: the largest file the run may write (0: no limit); a write
// beyond it fails (EFBIG) half-way, as on a full disk.
Run convert(const QStringList &args, const QString &workingDir = QString(), rlim_t fileSizeLimit = 0)
{
    // Wraps test::convert so tests pass a working folder and a size limit as plain arguments; an
    // empty folder and a zero limit are handed on as they are.
    test::ConvertSetting setting;
    setting.workingDir = workingDir;
    setting.fileSizeLimit = fileSizeLimit;
    return test::convert(args, setting);
}

// Every regular file under `folder` with its contents.
QMap<QString, QByteArray> everyFile(const QString &folder)
{
    // Walks the folder and its subfolders, hidden files included, so a leftover temporary file
    // shows in the comparison.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // An entry that is not a regular file gets a fixed marker instead of its contents, so the
        // pipe and the link to /dev/zero made for the error tests are never read: one would block,
        // the other never end.
        files.insert(file, QFileInfo(file).isFile() ? contents(file) : QByteArray("<pas un fichier>"));
    }
    return files;
}

} // namespace

class ConvertTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test function and data row; m_dir is one folder for the whole object, so
    // files from earlier tests and rows stay in it.
    void init() { QVERIFY(m_dir.isValid()); }
    void htmlDefaultOutputIsTheEditorsPage_data();
    void htmlDefaultOutputIsTheEditorsPage();
    void jsonRecordStraightToPage();
    void pageStyles_data();
    void pageStyles();
    void exportImportRoundTrip_data();
    void exportImportRoundTrip();
    void importWritesUtf8OnlyWhenNeeded_data();
    void importWritesUtf8OnlyWhenNeeded();
    void errorsAreOneLineAndStatusOne_data();
    void errorsAreOneLineAndStatusOne();
    void outputDirectoryKeepsPagesInside();
    void refusesToOverwriteAnInput();
    void batchGoesOnAfterABadFile();
    void batchKeepsPagesOfTheSameNameApart();
    void batchDoesNotWriteTwiceThroughALink();
    void settingsFile();
    void failingHalfWayLeavesNoPartialFile();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Removed with its contents when the test object is destroyed.
    QTemporaryDir m_dir;
};

void ConvertTest::htmlDefaultOutputIsTheEditorsPage_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    // Each kind has its own extension, and the names mix upper and lower case to show the
    // extension is matched regardless of case.
    QTest::newRow("puzzle") << int(kindOf<PuzzleExercise>()) << QStringLiteral("a.QVD");
    QTest::newRow("choice, lower-case extension") << int(kindOf<ChoiceExercise>()) << QStringLiteral("b.qvb");
    QTest::newRow("market") << int(kindOf<MarketExercise>()) << QStringLiteral("c.QVA");
    QTest::newRow("path") << int(kindOf<PathExercise>()) << QStringLiteral("d.Qvc");
}

void ConvertTest::htmlDefaultOutputIsTheEditorsPage()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    const AnyExercise exercise = sample(ExerciseKind(kind));
    const QString input = path(name);
    // exerciseFileBytes gives the bytes of the exercise file format for the sample.
    writeRaw(input, exerciseFileBytes(exercise));
    // Without -o the page lands next to the input as completeBaseName plus ".HTML": "b.qvb" gives
    // "b.HTML".
    const Run run = convert({QStringLiteral("html"), input});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    AnyExercise read;
    QString error;
    // The expected page is built from the file read back, not from the sample, so the comparison
    // is with what the file format keeps.
    QVERIFY(readExerciseFile(input, &read, &error));
    // The editor's "Conversion HTML": the modern page.
    const QString page = path(QFileInfo(name).completeBaseName() + QStringLiteral(".HTML"));
    // With no --style the command gives the Modern page.
    QCOMPARE(contents(page), pageFileBytes(read, defaultDeploymentSettings(), PageStyle::Modern));
}

void ConvertTest::jsonRecordStraightToPage()
{
    // Greek in a choice exercise cannot go through a .QVB file, but reaches the page from JSON.
    ChoiceExercise e;
    e.questions[0] = {QStringLiteral("λόγος ?"), QStringLiteral("parole"), {QStringLiteral("parole"), QString(), QString()}};
    const QString json = path(QStringLiteral("q.json"));
    writeRaw(json, QJsonDocument(choiceToJson(e)).toJson());
    const QString out = path(QStringLiteral("sortie.html"));
    // --style comes before the input and -o after it; the output name may end in lower-case .html.
    QCOMPARE(convert({QStringLiteral("html"), QStringLiteral("--style"), QStringLiteral("classic"), json, QStringLiteral("-o"), out}).status, 0);
    // pageFileBytes without a style argument gives the classic page, the one --style classic
    // writes.
    QCOMPARE(contents(out), pageFileBytes(AnyExercise(e), defaultDeploymentSettings()));
    // Greek reaches the bytes as decimal character references.
    QVERIFY(contents(out).contains("&#955;&#972;&#947;&#959;&#962;"));
}

void ConvertTest::pageStyles_data()
{
    // Reuses the four rows, one sample per kind.
    htmlDefaultOutputIsTheEditorsPage_data();
}

// The modern page by default and with --style modern; --style classic the
// classic page, byte for byte.
void ConvertTest::pageStyles()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    const AnyExercise exercise = sample(ExerciseKind(kind));
    const QString input = path(name);
    writeRaw(input, exerciseFileBytes(exercise));
    AnyExercise read;
    QString error;
    QVERIFY(readExerciseFile(input, &read, &error));
    const QString classic = path(QStringLiteral("classique.HTML"));
    QCOMPARE(convert({QStringLiteral("html"), QStringLiteral("--style"), QStringLiteral("classic"), input,
                      QStringLiteral("-o"), classic}).status, 0);
    QCOMPARE(contents(classic), pageFileBytes(read, defaultDeploymentSettings()));

    const QString modern = path(QStringLiteral("moderne.HTML"));
    // Options come after the input here, so their place on the command line does not change the
    // result.
    const Run run = convert({QStringLiteral("html"), input, QStringLiteral("-o"), modern, QStringLiteral("--style"),
                             QStringLiteral("modern")});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    QCOMPARE(contents(modern), pageFileBytes(read, defaultDeploymentSettings(), PageStyle::Modern));
    QVERIFY(contents(modern).startsWith("<!DOCTYPE html>"));

    const QString byDefault = path(QStringLiteral("defaut.HTML"));
    QCOMPARE(convert({QStringLiteral("html"), input, QStringLiteral("-o"), byDefault}).status, 0);
    // The default equals --style modern and differs from classic.
    QCOMPARE(contents(byDefault), contents(modern));
    QVERIFY(contents(byDefault) != contents(classic));
}

void ConvertTest::exportImportRoundTrip_data()
{
    htmlDefaultOutputIsTheEditorsPage_data();
}

void ConvertTest::exportImportRoundTrip()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    // The in- and out- prefixes keep the import from writing over the file the JSON came from.
    const QString input = path(QStringLiteral("in-") + name);
    writeRaw(input, exerciseFileBytes(sample(ExerciseKind(kind))));
    // Export with no output writes the JSON on standard output, which the run collects in out.
    const Run exported = convert({QStringLiteral("export"), input});
    QCOMPARE(exported.status, 0);
    AnyExercise fromJson;
    QString error;
    QVERIFY2(exerciseFromJson(exported.out, &fromJson, &error), qPrintable(error));
    AnyExercise read;
    QVERIFY(readExerciseFile(input, &read, &error));
    // The JSON holds the same exercise as the file.
    QVERIFY(fromJson == read);

    const QString json = path(name + QStringLiteral(".json"));
    writeRaw(json, exported.out);
    const QString output = path(QStringLiteral("out-") + name);
    QCOMPARE(convert({QStringLiteral("import"), json, output}).status, 0);
    // The import writes byte for byte what exerciseFileBytes gives for that exercise.
    QCOMPARE(contents(output), exerciseFileBytes(read));
}

void ConvertTest::importWritesUtf8OnlyWhenNeeded_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QByteArray>("start"); // the first bytes of the file written
    // One empty question; the choice lambda appends nine copies of it after the given first
    // question, so each record has ten.
    const QByteArray tenEmptyQuestions = R"({"question":"","exactAnswer":"","choice1":"","choice2":"","choice3":""})";
    auto choice = [&](const QByteArray &first) {
        QByteArray questions = first;
        for (int n = 1; n < 10; ++n)
            questions += ',' + tenEmptyQuestions;
        return R"({"type":"choice","questions":[)" + questions + "]}";
    };
    // Greek, Cyrillic, an emoji and signs outside Latin-1 in one record force UTF-8: the expected
    // start is the byte-order mark, then the question and exact answer lines in UTF-8, each ended
    // by CRLF.
    QTest::newRow("choice in Greek: UTF-8 after the mark")
        << QStringLiteral("grec.QVB")
        << choice(R"({"question":"Τί;","exactAnswer":"λόγος","choice1":"λόγος","choice2":"слово","choice3":"😀 œ€’"})")
        << QByteArray("\xEF\xBB\xBF\xCE\xA4\xCE\xAF;\r\n\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82\r\n");
    // œ, € and ’ are in Windows-1252 though not in Latin-1, so each is one byte and there is no
    // mark; question, answer and three choices take one CRLF line each, then comes the empty
    // question of the second entry.
    QTest::newRow("choice in French: Windows-1252 as ever")
        << QStringLiteral("francais.QVB")
        << choice(R"({"question":"Qui ?","exactAnswer":"élan","choice1":"élan","choice2":"œuvre","choice3":"5 €’"})")
        << QByteArray("Qui ?\r\n\xE9lan\r\n\xE9lan\r\n\x9Cuvre\r\n5 \x80\x92\r\n\r\n");
    // Ten empty rows of four fields each give 40 empty lines, so the expected bytes are the mark,
    // 40 CRLF, then the single word in UTF-8.
    const QByteArray emptyRow = R"({"sentenceStart":"","frenchTerm":"","sentenceEnd":"","exactAnswer":""})";
    QByteArray rows = emptyRow;
    for (int n = 1; n < 10; ++n)
        rows += ',' + emptyRow;
    QTest::newRow("market words in Greek")
        << QStringLiteral("grec.QVA") << R"({"type":"market","rows":[)" + rows + R"(],"words":["ἀγορά"]})"
        << "\xEF\xBB\xBF" + QByteArray("\r\n").repeated(40) + "\xE1\xBC\x80\xCE\xB3\xCE\xBF\xCF\x81\xCE\xAC\r\n";
    // A hundred cells, only the first holding a Greek letter.
    QByteArray cells = R"("λ")";
    for (int n = 1; n < 100; ++n)
        cells += R"(,"")";
    // The mark, the first cell, then the empty second cell.
    QTest::newRow("path square in Greek")
        << QStringLiteral("grec.QVC") << R"({"type":"path","cells":[)" + cells + R"(],"horizontal":"","vertical":""})"
        << QByteArray("\xEF\xBB\xBF\xCE\xBB\r\n\r\n");
}

// The import writes what the editor writes: Windows-1252 byte for byte when
// the record fits in it, else UTF-8 after the byte-order mark, with nothing
// said and nothing lost; the export gives the record back.
void ConvertTest::importWritesUtf8OnlyWhenNeeded()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, json);
    QFETCH(QByteArray, start);
    const QString input = path(name + QStringLiteral(".json"));
    writeRaw(input, json);
    const QString output = path(name);
    const Run imported = convert({QStringLiteral("import"), input, output});
    QCOMPARE(imported.err, QString());
    QCOMPARE(imported.status, 0);
    const QByteArray bytes = contents(output);
    QVERIFY2(bytes.startsWith(start), bytes.left(60).toHex(' ').constData());
    // The mark must appear only when the expected start has it, so a French file written with a
    // mark would fail.
    QCOMPARE(bytes.startsWith("\xEF\xBB\xBF"), start.startsWith("\xEF\xBB\xBF"));

    // The export is a Quorvane file of the same exercise.
    const Run exported = convert({QStringLiteral("export"), output});
    QCOMPARE(exported.status, 0);
    AnyExercise fromExport;
    AnyExercise fromRecord;
    QString error;
    QVERIFY2(exerciseFromJson(exported.out, &fromExport, &error), qPrintable(error));
    QVERIFY2(exerciseFromJson(json, &fromRecord, &error), qPrintable(error));
    // Export of the written file gives back the record, so neither encoding lost anything.
    QVERIFY(fromExport == fromRecord);
}

void ConvertTest::errorsAreOneLineAndStatusOne_data()
{
    // args holds %1 where the temporary folder goes; named is the text the error line must
    // contain.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("named");
    QTest::newRow("missing input") << QStringList{"html", "%1/absent.QVD"} << QStringLiteral("absent.QVD");
    QTest::newRow("unknown type") << QStringList{"html", "%1/notes.txt"} << QStringLiteral("notes.txt");
    // The style value is quoted between guillemets with no-break spaces inside.
    QTest::newRow("unknown page style") << QStringList{"html", "--style", "moderne", "%1/bon.QVB"} << QStringLiteral("«\u00a0moderne\u00a0»");
    // The file holds {"type": and a space, 9 bytes, so position 9 is the end of the input, where
    // the object stops unclosed.
    QTest::newRow("bad json") << QStringList{"html", "%1/mauvais.json"}
                              << QStringLiteral("mauvais.json: JSON invalide à la position 9\u00a0: objet non terminé");
    // Well-formed JSON whose questions list is empty.
    QTest::newRow("json of the wrong shape") << QStringList{"html", "%1/forme.json"} << QStringLiteral("forme.json");
    // Writes to /dev/full fail as on a full disk.
    QTest::newRow("unwritable output") << QStringList{"html", "%1/bon.QVB", "-o", "/dev/full"} << QStringLiteral("/dev/full");
    // A choice record cannot be imported under a .QVD name.
    QTest::newRow("import to the wrong type") << QStringList{"import", "%1/bon.json", "%1/x.QVD"} << QStringLiteral("x.QVD");
    // A folder whose name ends like an exercise file.
    QTest::newRow("export of a folder") << QStringList{"export", "%1/dossier.QVB"} << QStringLiteral("dossier.QVB");
    QTest::newRow("settings not found") << QStringList{"html", "--settings", "%1/absent.ini", "%1/bon.QVB"}
                                        << QStringLiteral("absent.ini");
    // Neither picture looks like an exercise, and the error line must say so.
    QTest::newRow("not an exercise") << QStringList{"html", "%1/image.QVB"} << QStringLiteral("image.QVB");
    // Here the picture follows a UTF-16 little-endian byte-order mark.
    QTest::newRow("export of what is not an exercise") << QStringList{"export", "%1/image.QVD"} << QStringLiteral("image.QVD");
    QTest::newRow("invalid UTF-8 after the mark") << QStringList{"export", "%1/faux.QVA"} << QStringLiteral("faux.QVA");
    // zero.QVA is a link to /dev/zero, which has no end.
    QTest::newRow("a device behind the name") << QStringList{"html", "%1/zero.QVA"} << QStringLiteral("zero.QVA");
    // tube.QVC is a named pipe, which would block a reader with no writer.
    QTest::newRow("a named pipe") << QStringList{"html", "%1/tube.QVC"} << QStringLiteral("tube.QVC");
    // Writing the page over the settings file read in the same run is refused.
    QTest::newRow("the settings file as output") << QStringList{"html", "--settings", "%1/r.ini", "%1/bon.QVB", "-o", "%1/r.ini"}
                                                 << QStringLiteral("r.ini");
    QTest::newRow("a folder without exercises") << QStringList{"html", "%1/vide", "-d", "%1/pages"} << QStringLiteral("vide");
    // pages/bon.HTML is a link to a file outside the output folder; the error names that file.
    QTest::newRow("a link out of the output folder") << QStringList{"html", "%1/bon.QVB", "-d", "%1/pages"}
                                                     << QStringLiteral("dehors.HTML");
}

void ConvertTest::errorsAreOneLineAndStatusOne()
{
    QFETCH(QStringList, args);
    QFETCH(QString, named);
    // This setup runs for every data row in the same folder, so each step must work while the
    // previous row's files are still there.
    writeRaw(path(QStringLiteral("notes.txt")), "texte");
    writeRaw(path(QStringLiteral("mauvais.json")), "{\"type\": ");
    writeRaw(path(QStringLiteral("forme.json")), "{\"type\":\"choice\",\"questions\":[]}");
    writeRaw(path(QStringLiteral("bon.QVB")), exerciseFileBytes(sample(kindOf<ChoiceExercise>())));
    writeRaw(path(QStringLiteral("bon.json")), QJsonDocument(exerciseToJson(sample(kindOf<ChoiceExercise>()))).toJson());
    QDir(m_dir.path()).mkpath(QStringLiteral("dossier.QVB"));
    QDir(m_dir.path()).mkpath(QStringLiteral("vide"));
    // Pictures renamed as exercises, a device and a pipe behind exercise names.
    QByteArray picture("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10", 20);
    // The explicit length of 20 keeps the embedded NUL bytes, which would otherwise end the
    // literal at the first one.
    writeRaw(path(QStringLiteral("image.QVB")), picture);
    writeRaw(path(QStringLiteral("image.QVD")), "\xFF\xFE" + picture);
    writeRaw(path(QStringLiteral("faux.QVA")), "\xEF\xBB\xBF\xCE\xBB\r\n\xCE\r\n"); // a cut sequence
    // QFile::link fails when the name exists, so the link left by an earlier row is removed first.
    QFile::remove(path(QStringLiteral("zero.QVA")));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path(QStringLiteral("zero.QVA"))));
    // mkfifo fails on an existing name, so the pipe is made only the first time.
    if (!QFileInfo::exists(path(QStringLiteral("tube.QVC"))))
        QCOMPARE(::mkfifo(QFile::encodeName(path(QStringLiteral("tube.QVC"))).constData(), 0600), 0);
    writeRaw(path(QStringLiteral("r.ini")), "[deployment]\nsubtitle=Sous-titre\n");
    // A link where the page would go, to a file outside the output folder.
    QDir(m_dir.path()).mkpath(QStringLiteral("pages"));
    // Same removal before linking as for zero.QVA.
    QFile::remove(path(QStringLiteral("pages/bon.HTML")));
    QVERIFY(QFile::link(path(QStringLiteral("dehors.HTML")), path(QStringLiteral("pages/bon.HTML"))));
    // Puts the temporary folder into each argument.
    for (QString &a : args)
        a = a.arg(m_dir.path());
    // Snapshot of every file before the run; the check after it proves a failing run leaves the
    // tree as it was, the dangling link's target included.
    const auto before = everyFile(m_dir.path());
    const Run run = convert(args);
    QCOMPARE(run.status, 1);
    // One newline in standard error: the failure is a single line.
    QCOMPARE(run.err.count(u'\n'), 1);
    QVERIFY2(run.err.startsWith(QStringLiteral("quorvane-convert: ")) && run.err.contains(named), qPrintable(run.err));
    // Files that open but do not look like an exercise get this phrase; the other rows only need
    // to name the file.
    if (named.startsWith(u"image") || named == u"faux.QVA")
        QVERIFY2(run.err.contains(QStringLiteral("ne ressemble pas à un exercice")), qPrintable(run.err));
    QVERIFY(everyFile(m_dir.path()) == before); // nothing written, nothing half-written
}

void ConvertTest::outputDirectoryKeepsPagesInside()
{
    // The run works in sous, so ../x.QVB and -d pages are resolved from there.
    QDir(m_dir.path()).mkpath(QStringLiteral("sous/pages"));
    writeRaw(path(QStringLiteral("x.QVB")), exerciseFileBytes(sample(kindOf<ChoiceExercise>())));
    const Run run = convert({QStringLiteral("html"), QStringLiteral("--style"), QStringLiteral("classic"), QStringLiteral("../x.QVB"), QStringLiteral("-d"), QStringLiteral("pages")},
                            path(QStringLiteral("sous")));
    QCOMPARE(run.status, 0);
    QVERIFY(QFile::exists(path(QStringLiteral("sous/pages/x.HTML"))));
    // Nothing was written next to the input.
    QVERIFY(!QFile::exists(path(QStringLiteral("x.HTML"))));
}

void ConvertTest::refusesToOverwriteAnInput()
{
    const QString input = path(QStringLiteral("garde.QVD"));
    writeRaw(input, exerciseFileBytes(sample(kindOf<PuzzleExercise>())));
    const QByteArray before = contents(input);
    // -o naming the input is refused and the input keeps its bytes.
    const Run run = convert({QStringLiteral("html"), QStringLiteral("--style"), QStringLiteral("classic"), input, QStringLiteral("-o"), input});
    QCOMPARE(run.status, 1);
    QCOMPARE(contents(input), before);
    // Import with the same path as JSON input and as output is refused as well.
    QCOMPARE(convert({QStringLiteral("import"), input, input}).status, 1);
    QCOMPARE(contents(input), before);
}

void ConvertTest::batchGoesOnAfterABadFile()
{
    QDir(m_dir.path()).mkpath(QStringLiteral("lot/pages"));
    // One file per kind, e0 to e3, each with its kind's extension.
    for (int k = 0; k < 4; ++k) {
        const ExerciseKind kind = ExerciseKind(k);
        writeRaw(path(QStringLiteral("lot/e%1%2").arg(k).arg(extensionOf(kind))), exerciseFileBytes(sample(kind)));
    }
    // casse.json sits in the folder and is also named on the command line.
    writeRaw(path(QStringLiteral("lot/casse.json")), "pas du json");
    const Run run = convert({QStringLiteral("html"), QStringLiteral("--style"), QStringLiteral("classic"), path(QStringLiteral("lot")), path(QStringLiteral("lot/casse.json")),
                             QStringLiteral("-d"), path(QStringLiteral("lot/pages"))});
    QCOMPARE(run.status, 1);
    // The four good files still get their pages after the bad one.
    QCOMPARE(QDir(path(QStringLiteral("lot/pages"))).entryList(QDir::Files).size(), 4);
    QVERIFY2(run.err.contains(QStringLiteral("casse.json")), qPrintable(run.err));
    // The last line of the error output sums up pages written and failures; the bad file counts
    // once.
    QVERIFY2(run.err.trimmed().endsWith(QStringLiteral("4 page(s) écrite(s), 1 échec(s)")), qPrintable(run.err));
}

void ConvertTest::batchKeepsPagesOfTheSameNameApart()
{
    // Both would become exo.HTML: the second is reported, the first page kept.
    QDir(m_dir.path()).mkpath(QStringLiteral("homonymes/a"));
    QDir(m_dir.path()).mkpath(QStringLiteral("homonymes/b"));
    QDir(m_dir.path()).mkpath(QStringLiteral("homonymes-pages"));
    writeRaw(path(QStringLiteral("homonymes/a/exo.QVD")), exerciseFileBytes(sample(kindOf<PuzzleExercise>())));
    writeRaw(path(QStringLiteral("homonymes/b/exo.QVB")), exerciseFileBytes(sample(kindOf<ChoiceExercise>())));
    const Run run = convert({QStringLiteral("html"), QStringLiteral("--style"), QStringLiteral("classic"), path(QStringLiteral("homonymes")), QStringLiteral("-d"), path(QStringLiteral("homonymes-pages"))});
    // A clash of page names gives status 1.
    QCOMPARE(run.status, 1);
    AnyExercise first;
    QString error;
    QVERIFY(readExerciseFile(path(QStringLiteral("homonymes/a/exo.QVD")), &first, &error));
    // The first page stays: the puzzle's classic page.
    QCOMPARE(contents(path(QStringLiteral("homonymes-pages/exo.HTML"))), pageFileBytes(first, defaultDeploymentSettings()));
    // The error names the second input by its full path.
    QVERIFY2(run.err.contains(path(QStringLiteral("homonymes/b/exo.QVB"))), qPrintable(run.err));
    QVERIFY2(run.err.trimmed().endsWith(QStringLiteral("1 page(s) écrite(s), 1 échec(s)")), qPrintable(run.err));
}

void ConvertTest::batchDoesNotWriteTwiceThroughALink()
{
    // b.HTML, left in the output folder, leads to a.HTML: writing b's page
    // would replace the page just written for a.
    QDir(m_dir.path()).mkpath(QStringLiteral("lien/exos"));
    QDir(m_dir.path()).mkpath(QStringLiteral("lien/pages"));
    writeRaw(path(QStringLiteral("lien/exos/a.QVB")), exerciseFileBytes(sample(kindOf<ChoiceExercise>())));
    writeRaw(path(QStringLiteral("lien/exos/b.QVC")), exerciseFileBytes(sample(kindOf<PathExercise>())));
    // The link's target a.HTML is relative, so it resolves inside pages.
    QVERIFY(QFile::link(QStringLiteral("a.HTML"), path(QStringLiteral("lien/pages/b.HTML"))));
    const Run run = convert({QStringLiteral("html"), QStringLiteral("--style"), QStringLiteral("classic"), path(QStringLiteral("lien/exos")), QStringLiteral("-d"), path(QStringLiteral("lien/pages"))});
    QCOMPARE(run.status, 1);
    // a's page is intact.
    QCOMPARE(contents(path(QStringLiteral("lien/pages/a.HTML"))), pageFileBytes(sample(kindOf<ChoiceExercise>()), defaultDeploymentSettings()));
    // The link itself is left in place, not replaced by a file.
    QVERIFY(QFileInfo(path(QStringLiteral("lien/pages/b.HTML"))).isSymLink());
    // The message names the input whose page the link leads to.
    QVERIFY2(run.err.contains(QStringLiteral("vient d'être écrite pour «\u00a0%1\u00a0»").arg(path(QStringLiteral("lien/exos/a.QVB")))),
             qPrintable(run.err));
    QVERIFY2(run.err.trimmed().endsWith(QStringLiteral("1 page(s) écrite(s), 1 échec(s)")), qPrintable(run.err));
}

void ConvertTest::settingsFile()
{
    // link1_label sets the text of the first footer link.
    writeRaw(path(QStringLiteral("r.ini")), "[deployment]\nsubtitle=Sous-titre d'essai\nlink1_label=Accueil\n");
    writeRaw(path(QStringLiteral("s.QVA")), exerciseFileBytes(sample(kindOf<MarketExercise>())));
    // Without -o the page is written beside the input as s.HTML.
    QCOMPARE(convert({QStringLiteral("html"), QStringLiteral("--style"), QStringLiteral("classic"), QStringLiteral("--settings"), path(QStringLiteral("r.ini")), path(QStringLiteral("s.QVA"))}).status, 0);
    const QByteArray page = contents(path(QStringLiteral("s.HTML")));
    QVERIFY(page.contains("<i>Sous-titre d'essai</i>"));
    QVERIFY(page.contains(">Accueil</a>"));
}

// A write that fails half-way (the disk full) leaves the pages written before
// it whole, the old page in its place, no piece of the new one, and the batch
// goes on; the failure is one line and the status 1. The import likewise.
void ConvertTest::failingHalfWayLeavesNoPartialFile()
{
    const QString folder = path(QStringLiteral("moitie"));
    QDir(folder).mkpath(QStringLiteral("pages"));
    MarketExercise large = std::get<MarketExercise>(sample(kindOf<MarketExercise>()));
    // 20000 words of "verbum" and a five-digit number, e.g. k = 7 gives "verbum00007", make the
    // market page far larger than the others.
    for (int k = 0; k < 20000; ++k)
        large.words.append(QStringLiteral("verbum%1").arg(k, 5, 10, QLatin1Char('0')));
    writeRaw(folder + QStringLiteral("/a.QVB"), exerciseFileBytes(sample(kindOf<ChoiceExercise>())));
    writeRaw(folder + QStringLiteral("/b.QVA"), exerciseFileBytes(AnyExercise(large)));
    writeRaw(folder + QStringLiteral("/c.QVC"), exerciseFileBytes(sample(kindOf<PathExercise>())));
    writeRaw(folder + QStringLiteral("/pages/b.HTML"), "ancienne page");
    const QByteArray smallA = pageFileBytes(sample(kindOf<ChoiceExercise>()), defaultDeploymentSettings());
    const QByteArray smallC = pageFileBytes(sample(kindOf<PathExercise>()), defaultDeploymentSettings());
    const QByteArray largePage = pageFileBytes(AnyExercise(large), defaultDeploymentSettings());
    // The limit lets the pages of a and c through with 4096 bytes to spare.
    const rlim_t limit = rlim_t(std::max(smallA.size(), smallC.size()) + 4096);
    // The large page is over twice the limit, so its write must fail part way through.
    QVERIFY(rlim_t(largePage.size()) > 2 * limit);

    const Run run = convert({QStringLiteral("html"), QStringLiteral("--style"), QStringLiteral("classic"), folder + QStringLiteral("/a.QVB"), folder + QStringLiteral("/b.QVA"),
                             folder + QStringLiteral("/c.QVC"), QStringLiteral("-d"), folder + QStringLiteral("/pages")},
                            QString(), limit);
    QCOMPARE(run.status, 1);
    // EFBIG is reported as the file being too big.
    QVERIFY2(run.err.contains(QStringLiteral("b.HTML: le fichier est trop gros")), qPrintable(run.err));
    QVERIFY2(run.err.trimmed().endsWith(QStringLiteral("2 page(s) écrite(s), 1 échec(s)")), qPrintable(run.err));
    // Only the three pages are there, hidden files included, so no temporary piece was left.
    QCOMPARE(QDir(folder + QStringLiteral("/pages")).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("a.HTML"), QStringLiteral("b.HTML"), QStringLiteral("c.HTML")}));
    QCOMPARE(contents(folder + QStringLiteral("/pages/a.HTML")), smallA);
    // The old b page kept its bytes.
    QCOMPARE(contents(folder + QStringLiteral("/pages/b.HTML")), QByteArray("ancienne page"));
    QCOMPARE(contents(folder + QStringLiteral("/pages/c.HTML")), smallC);

    const QString json = folder + QStringLiteral("/grand.json");
    writeRaw(json, QJsonDocument(exerciseToJson(AnyExercise(large))).toJson(QJsonDocument::Compact));
    writeRaw(folder + QStringLiteral("/ancien.QVA"), "ancien exercice");
    // Half the size of the file the import would write, so that write fails part way.
    const Run imported = convert({QStringLiteral("import"), json, folder + QStringLiteral("/ancien.QVA")}, QString(),
                                 rlim_t(exerciseFileBytes(AnyExercise(large)).size() / 2));
    QCOMPARE(imported.status, 1);
    QCOMPARE(imported.err.count(u'\n'), 1);
    QCOMPARE(contents(folder + QStringLiteral("/ancien.QVA")), QByteArray("ancien exercice"));
    // The five files are a.QVB, b.QVA, c.QVC, grand.json and ancien.QVA; pages is a folder and is
    // not counted.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 5); // no piece of a file left
}

QTEST_GUILESS_MAIN(ConvertTest)
#include "tst_convert.moc"
