// Every file the program writes, on a disk that fails: each step of the one
// writer made to fail (the disk full, an input/output error) for each writer,
// with the old file compared byte for byte; the editor and the command line
// saying so; a real full disk (a 64 KB tmpfs) where the tests may mount one;
// and the temporary files, hidden and cleaned after a crash.
#include "core/deployment_settings.h"
#include "core/types/exercise_types.h"
#include "core/types/quorvane_file.h"
#include "core/scorm/scorm_package.h"
#include "core/scorm/scorm_pages.h"
#include "core/text/file_io.h"
#include "gui/frame/editor_window.h"
#include "gui/recovery.h"
#include "support/converter.h"
#include "support/editors.h"
#include "support/files.h"
#include "support/samples.h"
#include "support/scripted_dialogs.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace qv;
using test::contents;
using test::writeRaw;
using text::WriteStep;

Q_DECLARE_METATYPE(qv::text::WriteStep)

namespace {

// The writers of the program, each as its callers use it.
enum class Writer { ExerciseFile, QuorvaneFile, Page, BatchPage, Package, RecoveryCopy };

const std::pair<Writer, const char *> Writers[] = {
    {Writer::ExerciseFile, "exercise file"},
    {Writer::QuorvaneFile, "Quorvane file"},
    {Writer::Page, "page"},
    {Writer::BatchPage, "page of a batch"},
    {Writer::Package, "SCORM package"},
    {Writer::RecoveryCopy, "recovery copy"},
};

const std::pair<WriteStep, const char *> Steps[] = {
    {WriteStep::Create, "create"},           {WriteStep::Write, "write"}, {WriteStep::Permissions, "permissions"},
    {WriteStep::Sync, "sync"},               {WriteStep::Close, "close"}, {WriteStep::Rename, "rename"},
};

const std::pair<int, const char *> Errors[] = {{ENOSPC, "ENOSPC"}, {EIO, "EIO"}};

QString frenchReason(int number)
{
    return number == ENOSPC ? QStringLiteral("le disque est plein")
                            : QStringLiteral("erreur de lecture ou d'écriture sur le disque");
}

// Two versions of the exercise: the one on the disk, and the one written over it.
ChoiceExercise version(int n)
{
    auto e = std::get<ChoiceExercise>(test::sample(kindOf<ChoiceExercise>()));
    if (n > 0)
        e.questions[1].question = QStringLiteral("Τίς ἐστιν; (version %1)").arg(n);
    return e;
}

// Writes version `n` with `writer` to `path` (the recovery copy has a path of
// its own: `copy`'s).
bool writeWith(Writer writer, const QString &path, qv::RecoveryCopy &copy, int n, QString *error)
{
    const ChoiceExercise exercise = version(n);
    switch (writer) {
    case Writer::ExerciseFile:
        return writeRecordFile(path, exercise, error);
    case Writer::QuorvaneFile:
        return writeQuorvaneFile(path, exercise, error);
    case Writer::Page:
        return text::writeFileBytes(path, pageFileBytes(exercise, defaultDeploymentSettings()), error);
    case Writer::BatchPage:
        return text::writeFileBytes(path, pageFileBytes(exercise, defaultDeploymentSettings()), error,
                                    text::Durability::Unsynced);
    case Writer::Package:
        return scorm::writePackage(path, QStringLiteral("Exercice"),
                                   {{QStringLiteral("Exercice"), scorm::scormPage(exercise, defaultDeploymentSettings())}},
                                   error);
    case Writer::RecoveryCopy:
        return copy.write(kindOf<ChoiceExercise>(), QStringLiteral("/home/prof/exercice.QVB"), exerciseFileBytes(exercise),
                          error);
    }
    return false;
}

// Every file under `folder`, hidden ones included, with its bytes.
QMap<QString, QByteArray> everyFile(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        files.insert(file, contents(file));
    }
    return files;
}

using Run = test::ConvertRun;

// The command run with the writer's fault seam set to `fault` ("" for none).
Run convert(const QStringList &args, const QByteArray &fault = QByteArray())
{
    test::ConvertSetting setting;
    if (!fault.isEmpty())
        setting.environment.insert(QStringLiteral("QUORVANE_WRITE_FAULT"), QString::fromLatin1(fault));
    return test::convert(args, setting);
}

QByteArray json(const AnyExercise &exercise)
{
    return QJsonDocument(exerciseToJson(exercise)).toJson();
}

// A tmpfs of 64 KB mounted for one test, then unmounted.
class SmallDisk
{
public:
    explicit SmallDisk(const QString &folder)
        : m_folder(folder)
    {
        QDir().mkpath(folder);
        QProcess mount;
        mount.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                              QStringLiteral("size=64k"), QStringLiteral("tmpfs"), folder});
        m_mounted = mount.waitForFinished(-1) && mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0;
        m_why = QString::fromLocal8Bit(mount.readAllStandardError()).trimmed();
        if (mount.error() == QProcess::FailedToStart)
            m_why = QStringLiteral("mount is not there");
    }
    ~SmallDisk()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {m_folder});
    }
    bool mounted() const { return m_mounted; }
    QString why() const { return m_why; }

    // Takes what room is left with a file of its own.
    bool fill() const
    {
        const int fd = ::open(QFile::encodeName(m_folder + QStringLiteral("/remplissage")).constData(),
                              O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd < 0)
            return false;
        const QByteArray block(4096, 'z');
        while (::write(fd, block.constData(), size_t(block.size())) > 0) {
        }
        const bool full = errno == ENOSPC;
        for (qsizetype size = 2048; size > 0; size /= 2) { // the last bytes of the last page
            while (::write(fd, block.constData(), size_t(size)) > 0) {
            }
        }
        ::close(fd);
        return full;
    }

private:
    QString m_folder;
    bool m_mounted = false;
    QString m_why;
};

} // namespace

class WriteFailuresTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyWriterEveryStep_data();
    void everyWriterEveryStep();
    void editorKeepsItsChangesAndSaysWhy_data();
    void editorKeepsItsChangesAndSaysWhy();
    void editorConversionsSayWhy();
    void editorShowsAFailedRecoveryCopy();
    void commandLineSaysItInOneLine_data();
    void commandLineSaysItInOneLine();
    void fullDisk();
    void readOnlyFileIsRefusedInFrench();
    void temporaryFilesAreHiddenAndStaleOnesGo();
    void killedBatchLeavesNothingThatLooksLikeAPage();

private:
    QTemporaryDir m_home;
};

void WriteFailuresTest::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("share"))));
    QCoreApplication::setApplicationName(QStringLiteral("Quorvane"));
    QVERIFY(recoveryFolder().startsWith(m_home.path()));
}

void WriteFailuresTest::everyWriterEveryStep_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<WriteStep>("step");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("replacing");
    QTest::addColumn<bool>("written"); // the step is not one of this writer's: it succeeds
    for (const auto &[writer, writerName] : Writers) {
        for (const auto &[step, stepName] : Steps) {
            for (const auto &[number, errorName] : Errors) {
                for (const bool replacing : {true, false}) {
                    if (step == WriteStep::Permissions && !replacing)
                        continue; // a new file takes no one's permissions
                    QTest::addRow("%s, %s, %s, %s", writerName, stepName, errorName, replacing ? "replacing" : "new")
                        << writer << step << number << replacing
                        << (step == WriteStep::Sync && writer == Writer::BatchPage);
                }
            }
        }
    }
}

// A step that fails leaves the folder exactly as it was: the old file's bytes
// (or no file), no temporary file; the reason is said in French.
void WriteFailuresTest::everyWriterEveryStep()
{
    QFETCH(Writer, writer);
    QFETCH(WriteStep, step);
    QFETCH(int, number);
    QFETCH(bool, replacing);
    QFETCH(bool, written);
    QTemporaryDir dir;
    QDir(recoveryFolder()).removeRecursively();
    qv::RecoveryCopy copy;
    const QString path = writer == Writer::RecoveryCopy ? copy.path()
                         : writer == Writer::QuorvaneFile ? dir.filePath(QStringLiteral("exercice.quorvane"))
                                                          : dir.filePath(QStringLiteral("exercice.QVB"));
    const QString folder = QFileInfo(path).path();
    QString error;
    if (replacing) {
        QVERIFY2(writeWith(writer, path, copy, 0, &error), qPrintable(error));
        QVERIFY(contents(path).size() > 100);
    } else {
        QVERIFY(QDir().mkpath(folder));
    }
    const QMap<QString, QByteArray> before = everyFile(folder);

    bool ok;
    {
        text::ScopedWriteFault fault(step, number);
        ok = writeWith(writer, path, copy, 1, &error);
    }
    QCOMPARE(ok, written);
    if (written) {
        QVERIFY(contents(path) != before.value(path));
        QCOMPARE(everyFile(folder).keys(), QStringList{path});
        return;
    }
    QVERIFY2(error.endsWith(frenchReason(number)), qPrintable(error));
    QCOMPARE(everyFile(folder), before);
}

void WriteFailuresTest::editorKeepsItsChangesAndSaysWhy_data()
{
    QTest::addColumn<WriteStep>("step");
    QTest::addColumn<int>("number");
    QTest::newRow("the disk full at the write") << WriteStep::Write << ENOSPC;
    QTest::newRow("the disk full at the close") << WriteStep::Close << ENOSPC;
    QTest::newRow("an input/output error at the sync") << WriteStep::Sync << EIO;
    QTest::newRow("the disk full at the rename") << WriteStep::Rename << ENOSPC;
}

// Saving on a failing disk: the message says why, the "*" stays, the file is
// as it was; once the disk is back, saving works.
void WriteFailuresTest::editorKeepsItsChangesAndSaysWhy()
{
    QFETCH(WriteStep, step);
    QFETCH(int, number);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("exercice.QVB"));
    const QByteArray old = exerciseFileBytes(version(0));
    writeRaw(file, old);
    ui::ScopedScriptedDialogs dialogs;
    const auto w = test::makeEditor(kindOf<ChoiceExercise>());
    w->restoreRecoveredWork(file, exerciseFileBytes(version(1))); // changes not saved yet
    QVERIFY(w->isModified());

    {
        text::ScopedWriteFault fault(step, number);
        QVERIFY(!w->save());
    }
    QCOMPARE(dialogs.messages(),
             QStringList{QStringLiteral("Impossible d'enregistrer le fichier %1\u00a0: %2").arg(file, frenchReason(number))});
    QVERIFY(w->isModified());
    QVERIFY(w->windowTitle().endsWith(QStringLiteral("exercice.QVB *")));
    QCOMPARE(contents(file), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("exercice.QVB")});

    dialogs.clear();
    QVERIFY(w->save());
    QVERIFY(dialogs.messages().isEmpty());
    QVERIFY(test::saidSaved(w.get(), file));
    QVERIFY(!w->isModified());
    QCOMPARE(contents(file), exerciseFileBytes(version(1)));
}

// The conversions and the package on a full disk: the message says why, and
// the old page and package are as they were.
void WriteFailuresTest::editorConversionsSayWhy()
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("page.HTML"));
    const QString package = dir.filePath(QStringLiteral("paquet.zip"));
    writeRaw(page, "ancienne page");
    writeRaw(package, "ancien paquet");
    ui::ScopedScriptedDialogs dialogs;
    const auto w = test::makeEditor(kindOf<ChoiceExercise>());
    w->restoreRecoveredWork(QString(), exerciseFileBytes(version(1)));
    text::ScopedWriteFault fault(WriteStep::Write, ENOSPC);
    dialogs.setNextFileName(page);
    dialogs.setNextAnswer(ui::DialogService::Answer::Yes); // replace it
    w->convertToClassicHtml();
    dialogs.setNextFileName(page);
    dialogs.setNextAnswer(ui::DialogService::Answer::Yes);
    w->convertToHtml();
    dialogs.setNextFileName(package);
    dialogs.setNextAnswer(ui::DialogService::Answer::Yes);
    w->exportScormPackage();
    const QString replace = QStringLiteral("%1 existe.\r\nDésirez-vous l'écraser\u00a0?");
    QCOMPARE(dialogs.messages(),
             (QStringList{replace.arg(page), QStringLiteral("Impossible d'écrire la page %1\u00a0: le disque est plein").arg(page),
                          replace.arg(page), QStringLiteral("Impossible d'écrire la page %1\u00a0: le disque est plein").arg(page),
                          replace.arg(package),
                          QStringLiteral("Impossible d'écrire le paquet %1\u00a0: le disque est plein").arg(package)}));
    QCOMPARE(contents(page), QByteArray("ancienne page"));
    QCOMPARE(contents(package), QByteArray("ancien paquet"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("page.HTML"), QStringLiteral("paquet.zip")}));
    QCOMPARE(dialogs.unexpected, 0);
}

// A recovery copy that cannot be written is said in the status bar until one
// can; the copy before it stays whole.
void WriteFailuresTest::editorShowsAFailedRecoveryCopy()
{
    ui::ScopedScriptedDialogs dialogs;
    const auto w = test::makeEditor(kindOf<ChoiceExercise>());
    w->restoreRecoveredWork(QString(), exerciseFileBytes(version(1))); // writes its copy at once
    const QByteArray first = contents(w->recoveryCopyPath());
    QVERIFY(first.contains("quorvane-recovery"));
    {
        text::ScopedWriteFault fault(WriteStep::Rename, ENOSPC);
        w->restoreRecoveredWork(QString(), exerciseFileBytes(version(2)));
        QCOMPARE(w->statusBar()->currentMessage(), QStringLiteral("Copie de secours impossible\u00a0: le disque est plein"));
    }
    QCOMPARE(contents(w->recoveryCopyPath()), first);
    w->restoreRecoveredWork(QString(), exerciseFileBytes(version(2)));
    QCOMPARE(w->statusBar()->currentMessage(), QString());
    QVERIFY(contents(w->recoveryCopyPath()) != first);
    w->setModified(false); // drops the copy
}

void WriteFailuresTest::commandLineSaysItInOneLine_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("written"); // the step is not one of this command's
    for (const QString command : {QStringLiteral("import"), QStringLiteral("html"), QStringLiteral("scorm")}) {
        for (const auto &[step, stepName] : Steps) {
            for (const auto &[number, errorName] : Errors) {
                QTest::addRow("%s, %s, %s", qPrintable(command), stepName, errorName)
                    << command << QByteArray(stepName) + ':' + errorName << frenchReason(number)
                    // Pages can always be made again: the command line does not wait for the disk.
                    << (command == u"html" && step == WriteStep::Sync);
            }
        }
    }
}

// Each command replacing its file on a failing disk: status 1, one line that
// names the file and the reason, the old file as it was, nothing else left.
void WriteFailuresTest::commandLineSaysItInOneLine()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, fault);
    QFETCH(QString, reason);
    QFETCH(bool, written);
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("entree.json"));
    writeRaw(input, json(version(1)));
    const QString output = dir.filePath(command == u"import" ? QStringLiteral("sortie.QVB")
                                        : command == u"html" ? QStringLiteral("sortie.HTML")
                                                             : QStringLiteral("sortie.zip"));
    writeRaw(output, "l'ancien fichier");
    const QMap<QString, QByteArray> before = everyFile(dir.path());
    const QStringList args = command == u"import" ? QStringList{command, input, output}
                                                  : QStringList{command, input, QStringLiteral("-o"), output};
    const Run run = convert(args, fault);
    if (written) {
        QCOMPARE(run.status, 0);
        QVERIFY(contents(output) != "l'ancien fichier");
        return;
    }
    QCOMPARE(run.status, 1);
    QCOMPARE(run.errorLines(), QStringList{QStringLiteral("quorvane-convert: %1: %2").arg(output, reason)});
    QCOMPARE(everyFile(dir.path()), before);
}

// The real thing: a disk of 64 KB, filled up. Needs root and mount (a
// container may refuse them): skipped otherwise.
void WriteFailuresTest::fullDisk()
{
    QTemporaryDir dir;
    const QString disk = dir.filePath(QStringLiteral("cle"));
    const SmallDisk small(disk);
    if (!small.mounted())
        QSKIP(qPrintable(QStringLiteral("no 64 KB tmpfs could be mounted here (%1): the full disk is not tried")
                             .arg(small.why())));
    const QString input = dir.filePath(QStringLiteral("entree.json"));
    writeRaw(input, json(version(1)));
    const QString old = disk + QStringLiteral("/ancien.QVB");
    const QString page = disk + QStringLiteral("/ancien.HTML");
    const QString package = disk + QStringLiteral("/ancien.zip");
    writeRaw(old, exerciseFileBytes(version(0)));
    writeRaw(page, "l'ancienne page");
    writeRaw(package, "l'ancien paquet");
    QVERIFY(small.fill());
    const QMap<QString, QByteArray> before = everyFile(disk);

    const QString full = QStringLiteral("le disque est plein");
    const QString fresh = disk + QStringLiteral("/nouveau.QVB");
    const std::pair<QStringList, QString> runs[] = {
        {{QStringLiteral("import"), input, old}, old},
        {{QStringLiteral("import"), input, fresh}, fresh},
        {{QStringLiteral("html"), QStringLiteral("--style"), QStringLiteral("classic"), input, QStringLiteral("-o"), page}, page},
        {{QStringLiteral("scorm"), input, QStringLiteral("-o"), package}, package},
    };
    for (const auto &[args, file] : runs) {
        const Run run = convert(args);
        QCOMPARE(run.status, 1);
        QCOMPARE(run.errorLines(), QStringList{QStringLiteral("quorvane-convert: %1: %2").arg(file, full)});
        QCOMPARE(everyFile(disk), before);
    }

    // The editor's Ctrl+S on the same disk.
    ui::ScopedScriptedDialogs dialogs;
    const auto w = test::makeEditor(kindOf<ChoiceExercise>());
    w->restoreRecoveredWork(old, exerciseFileBytes(version(1)));
    QVERIFY(!w->save());
    QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("Impossible d'enregistrer le fichier %1\u00a0: %2").arg(old, full)});
    QVERIFY(w->windowTitle().endsWith(QStringLiteral(" *")));
    QCOMPARE(everyFile(disk), before);
}

// Replacing a file that may not be written: refused, in French. Root may
// write any file: for root the file is made immutable (chattr +i) instead.
void WriteFailuresTest::readOnlyFileIsRefusedInFrench()
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("entree.json"));
    writeRaw(input, json(version(1)));
    const QString page = dir.filePath(QStringLiteral("protegee.HTML"));
    const QString exercise = dir.filePath(QStringLiteral("protege.QVB"));
    writeRaw(page, "page protégée");
    writeRaw(exercise, "exercice protégé");
    const bool root = ::geteuid() == 0;
    const auto protect = [root](const QString &file, bool on) {
        if (root)
            return QProcess::execute(QStringLiteral("chattr"), {on ? QStringLiteral("+i") : QStringLiteral("-i"), file}) == 0;
        return QFile::setPermissions(file, on ? QFileDevice::ReadOwner : QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    };
    if (!protect(page, true) || !protect(exercise, true))
        QSKIP("the files cannot be made read-only here (chattr +i on this file system)");
    const Run html = convert({QStringLiteral("html"), QStringLiteral("--style"), QStringLiteral("classic"), input, QStringLiteral("-o"), page});
    const Run import = convert({QStringLiteral("import"), input, exercise});
    protect(page, false);
    protect(exercise, false);
    QCOMPARE(html.status, 1);
    QCOMPARE(html.errorLines(),
             QStringList{QStringLiteral("quorvane-convert: %1: le fichier existant est protégé en écriture").arg(page)});
    QCOMPARE(import.status, 1);
    QCOMPARE(import.errorLines(),
             QStringList{QStringLiteral("quorvane-convert: %1: le fichier existant est protégé en écriture").arg(exercise)});
    QCOMPARE(contents(page), QByteArray("page protégée"));
    QCOMPARE(contents(exercise), QByteArray("exercice protégé"));
}

// A write's temporary file is hidden, and named so that nothing takes it for
// a page or an exercise. Those left by a program killed while writing go at
// the next write into their folder once a minute old, unless a writer still
// holds them; other files are never touched.
void WriteFailuresTest::temporaryFilesAreHiddenAndStaleOnesGo()
{
    QTemporaryDir dir;
    const auto file = [&dir](const char *name) { return dir.filePath(QString::fromUtf8(name)); };
    const auto age = [](const QString &path, int seconds) {
        const timespec times[2] = {{::time(nullptr) - seconds, 0}, {::time(nullptr) - seconds, 0}};
        return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
    };
    const char *stale = ".page.HTML.0123abcd.quorvane-tmp";
    const char *fresh = ".page.HTML.89abcdef.quorvane-tmp";
    const char *held = ".autre.QVB.deadbeef.quorvane-tmp";
    const char *others[] = {"page.HTML.0123abcd~", ".page.HTML.quorvane-tmp", ".page.HTML.0123ABCD.quorvane-tmp",
                            "page.HTML.0123abcd.quorvane-tmp", "notes.txt"};
    for (const char *name : {stale, fresh, held})
        writeRaw(file(name), "reste d'une écriture");
    for (const char *name : others)
        writeRaw(file(name), "à garder");
    for (const char *name : {stale, held})
        QVERIFY(age(file(name), 120));
    for (const char *name : others)
        QVERIFY(age(file(name), 3600));
    const int holder = ::open(QFile::encodeName(file(held)).constData(), O_RDONLY);
    QVERIFY(holder >= 0 && ::flock(holder, LOCK_EX) == 0); // a writer at work
    for (const char *name : {stale, fresh, held})
        QVERIFY(text::isTemporaryFileName(QString::fromUtf8(name)));
    for (const char *name : others)
        QVERIFY(!text::isTemporaryFileName(QString::fromUtf8(name)));

    // What the writer makes in the folder, seen by the system.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    QVERIFY(::inotify_add_watch(watch, QFile::encodeName(dir.path()).constData(), IN_CREATE) >= 0);
    QString error;
    QVERIFY2(text::writeFileBytes(file("page.HTML"), "<p>page</p>", &error), qPrintable(error));
    QStringList created;
    char events[8192];
    for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;) {
        for (ssize_t at = 0; at < n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(events + at);
            created.append(QString::fromUtf8(event->name));
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    ::close(watch);
    QCOMPARE(created.size(), 1);
    QVERIFY2(created.constFirst().startsWith(QStringLiteral(".page.HTML.")), qPrintable(created.constFirst()));
    QVERIFY(text::isTemporaryFileName(created.constFirst()));
    ::close(holder);

    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    QStringList expected{QStringLiteral("page.HTML"), QString::fromUtf8(fresh), QString::fromUtf8(held)};
    for (const char *name : others)
        expected.append(QString::fromUtf8(name));
    left.sort();
    expected.sort();
    QCOMPARE(left, expected);
    QCOMPARE(contents(file("page.HTML")), QByteArray("<p>page</p>"));
}

// A batch killed while it writes (SIGKILL: nothing of it runs after) leaves
// complete pages and hidden temporary files only; the next run into the same
// folder removes those, once a minute old.
void WriteFailuresTest::killedBatchLeavesNothingThatLooksLikeAPage()
{
    QTemporaryDir dir;
    const QString inputs = dir.filePath(QStringLiteral("exercices"));
    QVERIFY(QDir().mkpath(inputs));
    for (int n = 0; n < 400; ++n)
        writeRaw(QStringLiteral("%1/exercice%2.QVB").arg(inputs).arg(n), exerciseFileBytes(version(n)));
    const QString reference = dir.filePath(QStringLiteral("reference"));
    const QString pages = dir.filePath(QStringLiteral("pages"));
    QVERIFY(QDir().mkpath(reference) && QDir().mkpath(pages));
    QCOMPARE(convert({QStringLiteral("html"), QStringLiteral("--style"), QStringLiteral("classic"), inputs, QStringLiteral("-d"), reference}).status, 0);

    QProcess batch;
    batch.start(QStringLiteral(QV_CONVERT), {QStringLiteral("html"), QStringLiteral("--style"), QStringLiteral("classic"), inputs, QStringLiteral("-d"), pages});
    QVERIFY(batch.waitForStarted(-1));
    while (batch.state() == QProcess::Running && QDir(pages).entryList(QDir::Files | QDir::Hidden).isEmpty())
        QThread::usleep(200);
    batch.kill();
    batch.waitForFinished(-1);

    const auto check = [&](bool temporariesAllowed) {
        for (const QString &name : QDir(pages).entryList(QDir::Files | QDir::Hidden)) {
            if (name.endsWith(QLatin1String(".HTML"))) {
                if (contents(pages + u'/' + name) != contents(reference + u'/' + name))
                    return QStringLiteral("%1: not the whole page").arg(name);
            } else if (!temporariesAllowed || !text::isTemporaryFileName(name) || !name.startsWith(u'.')) {
                return QStringLiteral("%1 left").arg(name);
            }
        }
        return QString();
    };
    QString wrong = check(true);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    // A minute later, the batch again.
    for (const QString &name : QDir(pages).entryList(QDir::Files | QDir::Hidden)) {
        const QByteArray path = QFile::encodeName(pages + u'/' + name);
        const timespec times[2] = {{::time(nullptr) - 120, 0}, {::time(nullptr) - 120, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, path.constData(), times, 0), 0);
    }
    QCOMPARE(convert({QStringLiteral("html"), QStringLiteral("--style"), QStringLiteral("classic"), inputs, QStringLiteral("-d"), pages}).status, 0);
    wrong = check(false);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QCOMPARE(QDir(pages).entryList(QDir::Files | QDir::Hidden).size(), 400);
}

QTEST_MAIN(WriteFailuresTest)
#include "tst_write_failures.moc"
