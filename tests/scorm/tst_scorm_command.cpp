// quorvane-convert scorm, run as a teacher or a script would run it.
#include "core/lesson/lesson_file.h"
#include "core/types/exercise_types.h"
#include "core/scorm/scorm_pages.h"
#include "core/text/file_io.h"
#include "package_reader.h"
#include "support/converter.h"
#include "support/files.h"
#include "support/samples.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace qv;
using test::contents;
using test::sample;
using test::writeRaw;

namespace {

using Run = test::ConvertRun;
using test::convert;

// Settings written into each row's site.ini and passed with --settings. Its subtitle is later
// required in every expected page, which shows the file reached the generated pages.
const QByteArray SettingsIni = "[deployment]\nsubtitle=Grec ancien, première année\n";

// Starts from the defaults and overlays the file. A load failure is only reported through
// qWarning, and the test then goes on with the defaults.
DeploymentSettings testSettings(const QString &path)
{
    DeploymentSettings settings = defaultDeploymentSettings();
    QString error;
    if (!loadDeploymentSettings(path, &settings, &error))
        qWarning() << error;
    return settings;
}

} // namespace

class ScormCommandTest : public QObject
{
    Q_OBJECT
private slots:
    // QTest calls this before every row of every test function. Each row therefore works in a new
    // empty temporary folder, and replacing the unique_ptr deletes the previous folder.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    void packagesEveryInput_data();
    void packagesEveryInput();
    void refusesAndWritesNothing_data();
    void refusesAndWritesNothing();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Each row gives the input files and an optional --title. It also gives what the manifest must
// then say: the organization title, and one item title per input in input order.
void ScormCommandTest::packagesEveryInput_data()
{
    QTest::addColumn<QStringList>("inputs"); // file names; a JSON record when ".json"
    QTest::addColumn<QString>("title");      // --title, if any
    QTest::addColumn<QString>("packageTitle");
    QTest::addColumn<QStringList>("itemTitles");
    // When set, the only input is a lesson file of this name naming the
    // inputs in their order, titled `lessonTitle`.
    QTest::addColumn<QString>("lesson");
    QTest::addColumn<QString>("lessonTitle");
    // With no --title, a single input names the package after its base name without the extension:
    // déclinaison.QVB gives déclinaison.
    QTest::newRow("one exercise file") << QStringList{QStringLiteral("déclinaison.QVB")} << QString() << QStringLiteral("déclinaison")
                                       << QStringList{QStringLiteral("déclinaison")} << QString() << QString();
    QTest::newRow("one record, titled") << QStringList{QStringLiteral("exo.json")} << QStringLiteral("Leçon 3 : l'aoriste")
                                        << QStringLiteral("Leçon 3 : l'aoriste") << QStringList{QStringLiteral("Leçon 3 : l'aoriste")}
                                        << QString() << QString();
    // With several inputs and no title, the expected organization is paquet, the base name of the
    // paquet.zip given to -o. texte.QVD and texte.QVB both keep the item title texte. The
    // extensions are in mixed case, so grille.qvc must be accepted like an upper-case one.
    QTest::newRow("four types, same name twice")
        << QStringList{QStringLiteral("texte.QVD"), QStringLiteral("texte.QVB"), QStringLiteral("marche.json"), QStringLiteral("grille.qvc")}
        << QString() << QStringLiteral("paquet") << QStringList{QStringLiteral("texte"), QStringLiteral("texte"), QStringLiteral("marche"), QStringLiteral("grille")}
        << QString() << QString();
    // With several inputs, --title names only the organization; the items keep their file base
    // names.
    QTest::newRow("four types, titled")
        << QStringList{QStringLiteral("a.QVD"), QStringLiteral("b.QVB"), QStringLiteral("c.QVA"), QStringLiteral("d.QVC")}
        << QStringLiteral("Révisions") << QStringLiteral("Révisions")
        << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")} << QString() << QString();
    // The lesson lists its exercises by relative name, one of them in the subfolder sous. The
    // items follow the lesson's order, and the organization takes the lesson's title.
    QTest::newRow("a lesson: its exercises in its order, under its title")
        << QStringList{QStringLiteral("texte.QVB"), QStringLiteral("sous/grille.qvc"), QStringLiteral("a.QVD")} << QString()
        << QStringLiteral("Séance 4 : l'aoriste") << QStringList{QStringLiteral("texte"), QStringLiteral("grille"), QStringLiteral("a")}
        << QStringLiteral("séance.quorvane-lesson") << QStringLiteral("Séance 4 : l'aoriste");
    // The lesson file is called notes.txt, without a lesson extension, so it must be recognised
    // from its contents. Its title is empty, and the expected organization falls to the file's
    // base name, notes.
    QTest::newRow("a lesson known by its content, untitled")
        << QStringList{QStringLiteral("b.QVB"), QStringLiteral("a.QVD")} << QString() << QStringLiteral("notes")
        << QStringList{QStringLiteral("b"), QStringLiteral("a")} << QStringLiteral("notes.txt") << QString();
    // Here --title wins over the lesson's own title, Séance 4.
    QTest::newRow("a lesson, titled on the command line")
        << QStringList{QStringLiteral("a.QVD")} << QStringLiteral("Révisions") << QStringLiteral("Révisions")
        << QStringList{QStringLiteral("a")} << QStringLiteral("séance.quorvane-lesson") << QStringLiteral("Séance 4");
}

void ScormCommandTest::packagesEveryInput()
{
    QFETCH(QStringList, inputs);
    QFETCH(QString, title);
    QFETCH(QString, packageTitle);
    QFETCH(QStringList, itemTitles);
    QFETCH(QString, lesson);
    QFETCH(QString, lessonTitle);
    // The settings file is written again in every row, because each row has a new folder.
    const QString settingsPath = path(QStringLiteral("site.ini"));
    writeRaw(settingsPath, SettingsIni);
    const DeploymentSettings settings = testSettings(settingsPath);

    QStringList args{QStringLiteral("scorm"), QStringLiteral("--settings"), settingsPath};
    QList<QByteArray> expectedPages;
    // Each input is created on disk. The page the command should make for it is built in this
    // process with the same settings, for a byte comparison later.
    for (const QString &name : inputs) {
        // Creating the parent folder covers names with a subfolder, such as sous/grille.qvc.
        QVERIFY(QDir().mkpath(QFileInfo(path(name)).path()));
        AnyExercise exercise;
        if (name.endsWith(QStringLiteral(".json"))) {
            // Every .json input holds a market exercise written as a JSON record, whatever its
            // name.
            exercise = sample(kindOf<MarketExercise>());
            writeRaw(path(name), QJsonDocument(exerciseToJson(exercise)).toJson());
        } else {
            // The kind is taken from the extension. The table uses only names with a known
            // extension, so the result is dereferenced directly.
            exercise = sample(*kindFromFileName(name));
            writeRaw(path(name), exerciseFileBytes(exercise));
            // Read back as the file holds it.
            QString error;
            // Replacing exercise with what the file yields means the expected page is built from
            // the same data the command reads, not from the sample in memory.
            QVERIFY2(readExerciseFile(path(name), &exercise, &error), qPrintable(error));
        }
        expectedPages.append(scorm::scormPage(exercise, settings));
        // In lesson rows the files are still written, but only the lesson file goes on the command
        // line.
        if (lesson.isEmpty())
            args.append(path(name));
    }
    // The lesson lists the same names as inputs, in the same order, so item n still pairs with
    // expectedPages n.
    if (!lesson.isEmpty()) {
        Lesson made;
        made.title = lessonTitle;
        made.exercises = inputs;
        writeRaw(path(lesson), lessonFileBytes(made));
        args.append(path(lesson));
    }
    // --title is added after the inputs and before -o.
    if (!title.isEmpty())
        args << QStringLiteral("--title") << title;
    const QString package = path(QStringLiteral("paquet.zip"));
    args << QStringLiteral("-o") << package;

    const Run run = convert(args);
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QCOMPARE(run.err, QString());
    // unpack maps each entry name in the archive to its bytes.
    const QMap<QString, QByteArray> files = unpack(contents(package));
    QVERIFY(files.contains(QStringLiteral("imsmanifest.xml")));
    const ReadManifest m = readManifest(files.value(QStringLiteral("imsmanifest.xml")));
    QVERIFY2(m.error.isEmpty(), qPrintable(m.error));
    QCOMPARE(m.organizationTitle, packageTitle);
    QCOMPARE(m.itemTitles, itemTitles);
    // There must be one page per input plus the manifest. Inputs that share a base name must still
    // get distinct page files, giving five entries in the four-types row.
    QCOMPARE(files.size(), inputs.size() + 1);
    for (qsizetype n = 0; n < inputs.size(); ++n) {
        // Items are matched to resources through their reference, not by position in the resource
        // list.
        const qsizetype resource = m.resourceIds.indexOf(m.itemRefs.at(n));
        QVERIFY(resource >= 0);
        QCOMPARE(m.resourceTypes.at(resource), QStringLiteral("sco"));
        // Each item shows the page of its own input, made with the settings given.
        QCOMPARE(files.value(m.resourceHrefs.at(resource)), expectedPages.at(n));
        // These checks run on the expected page itself. A page without the LMSInitialize call or
        // the subtitle could not pass merely by matching the package.
        QVERIFY(expectedPages.at(n).contains("LMSInitialize"));
        QVERIFY(expectedPages.at(n).contains("Grec ancien, première année"));
    }
}

void ScormCommandTest::refusesAndWritesNothing_data()
{
    // In a folder holding "good.QVB", "other.QVB" and the old package "old.zip".
    QTest::addColumn<QStringList>("args");
    // Status 2 is expected for rejected command lines, whose message mentions usage. Status 1 is
    // expected for failures met while reading inputs or writing the package.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message"); // a part of standard error
    QTest::addColumn<QString>("package"); // the file that must be as it was, or absent
    // An empty package column means no file's bytes are compared afterwards. The unchanged folder
    // listing still proves nothing was created.
    QTest::newRow("no -o") << QStringList{QStringLiteral("good.QVB")} << 2 << QStringLiteral("usage") << QString();
    QTest::newRow("no input") << QStringList{QStringLiteral("-o"), QStringLiteral("new.zip")} << 2 << QStringLiteral("usage")
                              << QStringLiteral("new.zip");
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--style"), QStringLiteral("good.QVB"), QStringLiteral("-o"), QStringLiteral("new.zip")}
                                    << 2 << QStringLiteral("usage") << QStringLiteral("new.zip");
    // One missing input stops the whole run, so old.zip must keep its old bytes rather than be
    // rewritten from the two good inputs.
    QTest::newRow("one missing input among good ones")
        << QStringList{QStringLiteral("good.QVB"), QStringLiteral("missing.QVD"), QStringLiteral("other.QVB"), QStringLiteral("-o"), QStringLiteral("old.zip")}
        << 1 << QStringLiteral("missing.QVD") << QStringLiteral("old.zip");
    QTest::newRow("unknown type") << QStringList{QStringLiteral("good.QVB"), QStringLiteral("notes.txt"), QStringLiteral("-o"), QStringLiteral("old.zip")}
                                  << 1 << QStringLiteral("notes.txt: type de fichier inconnu") << QStringLiteral("old.zip");
    QTest::newRow("bad record") << QStringList{QStringLiteral("bad.json"), QStringLiteral("-o"), QStringLiteral("new.zip")} << 1
                                << QStringLiteral("bad.json") << QStringLiteral("new.zip");
    // The output names one of the inputs, so the command must refuse, and other.QVB must keep its
    // exercise bytes.
    QTest::newRow("package over an input") << QStringList{QStringLiteral("good.QVB"), QStringLiteral("other.QVB"), QStringLiteral("-o"), QStringLiteral("other.QVB")}
                                           << 1 << QStringLiteral("remplacerait une des entrées") << QStringLiteral("other.QVB");
    // good.QVB is a regular file, so nothing can be created beneath it.
    QTest::newRow("package under a regular file") << QStringList{QStringLiteral("good.QVB"), QStringLiteral("-o"), QStringLiteral("good.QVB/p.zip")}
                                                  << 1 << QStringLiteral("good.QVB/p.zip") << QString();
    QTest::newRow("package at a folder") << QStringList{QStringLiteral("good.QVB"), QStringLiteral("-o"), QStringLiteral("folder")} << 1
                                         << QStringLiteral("folder") << QString();
    // An input that is an empty folder yields no exercise file to package.
    QTest::newRow("empty folder as input") << QStringList{QStringLiteral("folder"), QStringLiteral("-o"), QStringLiteral("new.zip")} << 1
                                           << QStringLiteral("aucun fichier d'exercice") << QStringLiteral("new.zip");
    // The incomplete lesson lists missing.QVD second. The error therefore names it as exercice 2,
    // counting from one, between French quotes with no-break spaces.
    QTest::newRow("a lesson with a missing exercise")
        << QStringList{QStringLiteral("incomplete.quorvane-lesson"), QStringLiteral("-o"), QStringLiteral("old.zip")} << 1
        << QStringLiteral("exercice 2 («\u00a0missing.QVD\u00a0»)") << QStringLiteral("old.zip");
    // The whole lesson lists good.QVB and other.QVB, so writing over other.QVB would replace one
    // of the lesson's files.
    QTest::newRow("a lesson's package over its exercise")
        << QStringList{QStringLiteral("whole.quorvane-lesson"), QStringLiteral("-o"), QStringLiteral("other.QVB")} << 1
        << QStringLiteral("remplacerait la séance ou un de ses fichiers") << QStringLiteral("other.QVB");
    // /dev/full can be opened, but every write to it fails with no space left, so this failure
    // only shows up while writing.
    QTest::newRow("full disk") << QStringList{QStringLiteral("good.QVB"), QStringLiteral("-o"), QStringLiteral("/dev/full")} << 1
                               << QStringLiteral("/dev/full") << QString();
}

void ScormCommandTest::refusesAndWritesNothing()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(QString, package);
    // Both exercise files hold the same choice sample; only their names differ.
    writeRaw(path(QStringLiteral("good.QVB")), exerciseFileBytes(sample(kindOf<ChoiceExercise>())));
    writeRaw(path(QStringLiteral("other.QVB")), exerciseFileBytes(sample(kindOf<ChoiceExercise>())));
    // This is valid JSON whose questions field is a number, and the bad.json row expects the
    // command to refuse it.
    writeRaw(path(QStringLiteral("bad.json")), "{\"type\":\"choice\",\"questions\":3}");
    writeRaw(path(QStringLiteral("old.zip")), "an older package");
    Lesson lesson;
    lesson.title = QStringLiteral("Séance");
    lesson.exercises = {QStringLiteral("good.QVB"), QStringLiteral("missing.QVD"), QStringLiteral("other.QVB")};
    // The incomplete lesson keeps missing.QVD in second place.
    writeRaw(path(QStringLiteral("incomplete.quorvane-lesson")), lessonFileBytes(lesson));
    // Removing index 1 drops missing.QVD, leaving good.QVB and other.QVB for the whole lesson.
    lesson.exercises.removeAt(1);
    writeRaw(path(QStringLiteral("whole.quorvane-lesson")), lessonFileBytes(lesson));
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("folder")));
    // The listing includes hidden entries, so a leftover dot-file would also make the later
    // comparison fail.
    const QStringList before = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    // The surviving file is read before the run, so the comparison afterwards shows whether its
    // bytes changed.
    const QByteArray old = package.isEmpty() ? QByteArray() : contents(path(package));

    QStringList full{QStringLiteral("scorm")};
    // Options and absolute paths pass unchanged, so --style and /dev/full stay as written. Every
    // other argument, including values after -o, is placed in the temporary folder: good.QVB/p.zip
    // becomes the folder path plus good.QVB/p.zip.
    for (const QString &a : args)
        full.append(a.startsWith(u'-') || a.startsWith(u'/') ? a : path(a));
    const Run run = convert(full);
    QCOMPARE(run.status, status);
    // Only a fragment of standard error is required, and the whole text is printed if the check
    // fails.
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // The folder must list exactly the entries it had before the run: nothing added and nothing
    // removed.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    // This is checked separately because the top-level listing cannot see inside folder.
    QVERIFY(QDir(path(QStringLiteral("folder"))).isEmpty());
    if (!package.isEmpty())
        QCOMPARE(contents(path(package)), old);
}

QTEST_GUILESS_MAIN(ScormCommandTest)
#include "tst_scorm_command.moc"
