// Recovery copies of unsaved work: where and when they are written, when they
// go, and a real crash (the editor killed with SIGKILL in a process of its
// own) followed by a start that restores the work.
#include "core/types/quorvane_file.h"
#include "core/types/exercise_types.h"
#include "gui/dialog_service.h"
#include "gui/frame/editor_window.h"
#include "gui/app/main_window.h"
#include "gui/path/path_editor.h"
#include "gui/recovery.h"
#include "support/editors.h"
#include "support/files.h"
#include "support/scripted_dialogs.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace qv;
using test::contents;
using test::writeRaw;
using Answer = ui::DialogService::Answer;

namespace {

constexpr int IntervalMs = 300;

QByteArray sampleFile()
{
    PathExercise e;
    e.cells[1] = QStringLiteral("O");
    e.horizontal = QStringLiteral("1. logos");
    return serializePathFile(e);
}

// Waits for `condition` as long as it takes: a busy machine is slow, and a
// test that never gets there is stopped by CTest's own limit.
template <typename Condition>
void waitUntil(Condition condition)
{
    while (!condition())
        QTest::qWait(20);
}

QStringList copies()
{
    return QDir(recoveryFolder()).entryList({QStringLiteral("*.json")}, QDir::Files);
}

// A copy as a process that has ended left it, made at `when` (UTC).
void leaveCopy(const QString &name, const QString &type, const QString &of, const QByteArray &bytes, const QString &when)
{
    static const qint64 gonePid = [] {
        QProcess ended;
        ended.start(QStringLiteral("true"));
        ended.waitForFinished();
        return ended.processId() > 0 ? ended.processId() : 999999;
    }();
    QDir().mkpath(recoveryFolder());
    const QJsonObject copy{{QStringLiteral("format"), QStringLiteral("quorvane-recovery")},
                           {QStringLiteral("pid"), gonePid},
                           {QStringLiteral("boot"), QStringLiteral("un autre démarrage")},
                           {QStringLiteral("started"), QStringLiteral("1")},
                           {QStringLiteral("type"), type},
                           {QStringLiteral("file"), of},
                           {QStringLiteral("written"), when},
                           {QStringLiteral("bytes"), QString::fromLatin1(bytes.toBase64())}};
    writeRaw(QDir(recoveryFolder()).filePath(name), QJsonDocument(copy).toJson());
}

} // namespace

class RecoveryTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void copyAfterTheIntervalGoneOnSave();
    void copyGoneWhenChangesAreDropped();
    void twoEditorsNeverShareACopy();
    void copiesOfRunningEditorsAreNotOffered();
    void restoreAndDropAtStart();
    void laterKeepsTheCopyForTheNextStart();
    void enterRestoresEscapeKeeps_data();
    void enterRestoresEscapeKeeps();
    void killedEditorIsRestoredAtTheNextStart();

private:
    QString path(const QString &name) const { return m_files.filePath(name); }
    QTemporaryDir m_home;  // HOME and XDG_DATA_HOME of the runs
    QTemporaryDir m_files; // the teacher's files
};

void RecoveryTest::initTestCase()
{
    QVERIFY(m_home.isValid() && m_files.isValid());
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("share"))));
    qputenv("QUORVANE_RECOVERY_INTERVAL_MS", QByteArray::number(IntervalMs));
    qputenv("TZ", "UTC"); // the times the questions show
    QCoreApplication::setApplicationName(QStringLiteral("Quorvane"));
    QVERIFY(recoveryFolder().startsWith(m_home.path()));
}

void RecoveryTest::init()
{
    QDir(recoveryFolder()).removeRecursively();
}

// A change is copied one interval later, into the per-user folder and not
// beside the file; saving removes the copy.
void RecoveryTest::copyAfterTheIntervalGoneOnSave()
{
    ui::ScopedScriptedDialogs dialogs;
    const QString file = path(QStringLiteral("sentier.QVC"));
    writeRaw(file, sampleFile());
    PathEditor w;
    QVERIFY(w.openExerciseFile(file));
    QVERIFY(!QFile::exists(w.recoveryCopyPath()));
    test::typeInSquares(&w, 0, QStringLiteral("λ"));
    QVERIFY(w.isModified());
    QVERIFY(!QFile::exists(w.recoveryCopyPath())); // not at once: at most one copy an interval
    waitUntil([&] { return QFile::exists(w.recoveryCopyPath()); });
    QVERIFY(w.recoveryCopyPath().startsWith(recoveryFolder()));
    QCOMPARE(QDir(m_files.path()).entryList(QDir::Files), QStringList{QStringLiteral("sentier.QVC")});
    QCOMPARE(contents(file), sampleFile());

    // What a crash would leave: this very exercise, for this file.
    const QJsonObject copy = QJsonDocument::fromJson(contents(w.recoveryCopyPath())).object();
    QCOMPARE(copy.value(QLatin1String("file")).toString(), file);
    AnyExercise copied;
    QString reason;
    QVERIFY2(parseQuorvaneFile(QByteArray::fromBase64(copy.value(QLatin1String("bytes")).toString().toLatin1()), &copied, &reason),
             qPrintable(reason));
    QCOMPARE(std::get<PathExercise>(copied), w.exercise());

    QVERIFY(w.save());
    QVERIFY(!QFile::exists(w.recoveryCopyPath()));
    QCOMPARE(copies(), QStringList());
    QCOMPARE(dialogs.unexpected, 0);
}

// Closing without saving (No to the question) drops the changes and the copy.
void RecoveryTest::copyGoneWhenChangesAreDropped()
{
    ui::ScopedScriptedDialogs dialogs;
    auto *w = new PathEditor;
    w->show();
    test::typeInSquares(w, 5, QStringLiteral("Z"));
    waitUntil([&] { return QFile::exists(w->recoveryCopyPath()); });
    const QString copy = w->recoveryCopyPath();
    dialogs.setNextAnswer(Answer::No);
    QVERIFY(w->close());
    QVERIFY(!QFile::exists(copy));
    QCOMPARE(dialogs.unexpected, 0);
}

void RecoveryTest::twoEditorsNeverShareACopy()
{
    PathEditor first;
    PathEditor second;
    QVERIFY(first.recoveryCopyPath() != second.recoveryCopyPath());
    QVERIFY(QFileInfo(first.recoveryCopyPath()).fileName().startsWith(QString::number(QCoreApplication::applicationPid()) + u'-'));
    test::typeInSquares(&first, 0, QStringLiteral("A"));
    test::typeInSquares(&second, 0, QStringLiteral("B"));
    waitUntil([] { return copies().size() == 2; });
    first.setAttribute(Qt::WA_DeleteOnClose, false);
    second.setAttribute(Qt::WA_DeleteOnClose, false);
    ui::ScopedScriptedDialogs dialogs;
    dialogs.setNextAnswer(Answer::No);
    dialogs.setNextAnswer(Answer::No);
    first.close();
    second.close();
    QCOMPARE(copies(), QStringList());
}

// The copies of editors that still run (this process's) are never offered.
void RecoveryTest::copiesOfRunningEditorsAreNotOffered()
{
    PathEditor w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    test::typeInSquares(&w, 0, QStringLiteral("A"));
    waitUntil([&] { return QFile::exists(w.recoveryCopyPath()); });
    QCOMPARE(orphanedRecoveryCopies().size(), 0);
    ui::ScopedScriptedDialogs dialogs;
    MainWindow main;
    QCOMPARE(main.offerRecoveredWork(), 0);
    QCOMPARE(dialogs.shown.size(), 0);
    dialogs.setNextAnswer(Answer::No);
    w.close();
}

// Copies of a process that is gone: "Restaurer" restores each in its editor as
// unsaved changes of its file (or of a new exercise), "Supprimer la copie"
// deletes it.
void RecoveryTest::restoreAndDropAtStart()
{
    PathExercise named;
    named.cells[0] = QStringLiteral("λ");
    ChoiceExercise unnamed;
    unnamed.questions[0].question = QStringLiteral("Qui ?");
    const QString file = path(QStringLiteral("grec.QVC"));
    writeRaw(file, sampleFile());
    leaveCopy(QStringLiteral("1-a.json"), QStringLiteral(".QVC"), file, serializePathFile(named), QStringLiteral("2026-01-01T10:00:00Z"));
    leaveCopy(QStringLiteral("1-b.json"), QStringLiteral(".QVB"), QString(), serializeChoiceFile(unnamed), QStringLiteral("2026-01-01T11:00:00Z"));
    leaveCopy(QStringLiteral("1-c.json"), QStringLiteral(".QVA"), QString(), QByteArray(), QStringLiteral("2026-01-01T12:00:00Z"));
    writeRaw(QDir(recoveryFolder()).filePath(QStringLiteral("1-d.json")), "pas une copie");

    ui::ScopedScriptedDialogs dialogs;
    dialogs.setNextChoice(QStringLiteral("Restaurer"));
    dialogs.setNextChoice(QStringLiteral("Restaurer"));
    dialogs.setNextChoice(QStringLiteral("Supprimer la copie"));
    MainWindow main;
    QCOMPARE(main.offerRecoveredWork(), 2);
    const QString later = QStringLiteral("\n\n«\u00a0Plus tard\u00a0» garde la copie pour le prochain démarrage.");
    QCOMPARE(dialogs.messages(),
             (QStringList{QStringLiteral("Des modifications non enregistrées de %1 ont été retrouvées (copie du 01/01/2026 à 10:00). "
                                         "Les restaurer\u00a0?").arg(file) + later,
                          QStringLiteral("Des modifications non enregistrées de l'exercice «\u00a0Choix multiple\u00a0» jamais enregistré "
                                         "ont été retrouvées (copie du 01/01/2026 à 11:00). Les restaurer\u00a0?") + later,
                          QStringLiteral("Des modifications non enregistrées de l'exercice «\u00a0Emporium, le marché des mots\u00a0» "
                                         "jamais enregistré ont été retrouvées (copie du 01/01/2026 à 12:00). Les restaurer\u00a0?")
                              + later}));
    auto *path = qobject_cast<PathEditor *>(main.editor(kindOf<PathExercise>()));
    QVERIFY(path);
    QCOMPARE(path->exercise(), named);
    QCOMPARE(path->exerciseFileName(), file);
    QVERIFY(path->isModified());
    QVERIFY(path->windowTitle().endsWith(QStringLiteral("grec.QVC *")));
    QCOMPARE(contents(file), sampleFile()); // restored, not saved
    EditorWindow *choice = main.editor(kindOf<ChoiceExercise>());
    QVERIFY(choice);
    QCOMPARE(choice->exerciseFileName(), QString());
    QVERIFY(choice->isModified());
    QVERIFY(!main.editor(kindOf<MarketExercise>()));
    // The old copies are gone; each restored exercise has its own copy at once.
    QVERIFY(QFile::exists(path->recoveryCopyPath()));
    QVERIFY(QFile::exists(choice->recoveryCopyPath()));
    QCOMPARE(copies().size(), 3); // with the unreadable file, left alone
    QCOMPARE(dialogs.unexpected, 0);
    dialogs.setNextAnswer(Answer::No);
    dialogs.setNextAnswer(Answer::No);
    path->close();
    choice->close();
}

// The safe answer is the default: "Restaurer" first, and Escape is "Plus tard",
// which keeps the copy to be offered again at the next start; only "Supprimer
// la copie" deletes it.
void RecoveryTest::laterKeepsTheCopyForTheNextStart()
{
    const QString file = path(QStringLiteral("plus-tard.QVC"));
    writeRaw(file, sampleFile());
    leaveCopy(QStringLiteral("1-a.json"), QStringLiteral(".QVC"), file, sampleFile(), QStringLiteral("2026-03-05T08:07:00.250Z"));
    const QString copy = QDir(recoveryFolder()).filePath(QStringLiteral("1-a.json"));
    const QByteArray kept = contents(copy);

    ui::ScopedScriptedDialogs dialogs;
    MainWindow main;
    for (const QString &answer : {QStringLiteral("Plus tard"), QString()}) { // then nothing scripted: Escape
        dialogs.clear();
        if (!answer.isEmpty())
            dialogs.setNextChoice(answer);
        QCOMPARE(main.offerRecoveredWork(), 0);
        QCOMPARE(dialogs.shown.size(), 1);
        const auto &shown = dialogs.shown.constFirst();
        QCOMPARE(shown.kind, QStringLiteral("choice"));
        QCOMPARE(shown.buttons, (QStringList{QStringLiteral("Restaurer"), QStringLiteral("Plus tard"),
                                             QStringLiteral("Supprimer la copie")}));
        QCOMPARE(shown.buttons.value(shown.escape), QStringLiteral("Plus tard"));
        QVERIFY2(shown.text.contains(QStringLiteral("(copie du 05/03/2026 à 08:07)")), qPrintable(shown.text));
        QCOMPARE(contents(copy), kept);
        QVERIFY(!main.editor(kindOf<PathExercise>()));
    }

    dialogs.clear();
    dialogs.setNextChoice(QStringLiteral("Supprimer la copie"));
    QCOMPARE(main.offerRecoveredWork(), 0);
    QVERIFY(!QFile::exists(copy));
    QCOMPARE(dialogs.unexpected, 0);
    dialogs.clear();
    QCOMPARE(main.offerRecoveredWork(), 0);
    QCOMPARE(dialogs.shown.size(), 0);
    QCOMPARE(contents(file), sampleFile());
}

void RecoveryTest::enterRestoresEscapeKeeps_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("Enter") << int(Qt::Key_Return) << QStringLiteral("Restaurer");
    QTest::newRow("Escape") << int(Qt::Key_Escape) << QStringLiteral("Plus tard");
}

// The real message box of the question: Enter gives the default button,
// "Restaurer", and Escape "Plus tard".
void RecoveryTest::enterRestoresEscapeKeeps()
{
    QFETCH(int, key);
    QFETCH(QString, chosen);
    QStringList shown;
    QTimer::singleShot(0, [&shown, key] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box)
            return;
        for (const QPushButton *button : box->findChildren<QPushButton *>())
            shown.append(button->text());
        QTest::keyClick(box, Qt::Key(key));
    });
    ui::QtDialogService real;
    const int answer = real.choose(nullptr, QString(), QStringLiteral("Les restaurer\u00a0?"), recoveryButtons(),
                                   int(RecoveryAnswer::Later));
    shown.sort();
    QCOMPARE(shown, (QStringList{QStringLiteral("Plus tard"), QStringLiteral("Restaurer"), QStringLiteral("Supprimer la copie")}));
    QCOMPARE(recoveryButtons().value(answer), chosen);
}

// The real thing: the editor, in a process of its own, opens a file, the
// teacher types, the process is killed with SIGKILL after the interval; the
// next start offers the work back and restores it.
void RecoveryTest::killedEditorIsRestoredAtTheNextStart()
{
    const QString file = path(QStringLiteral("sentier.QVC"));
    writeRaw(file, sampleFile());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), m_home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("share")));
    env.insert(QStringLiteral("QUORVANE_RECOVERY_INTERVAL_MS"), QString::number(IntervalMs));

    QProcess editor;
    editor.setProcessEnvironment(env);
    editor.start(QStringLiteral(QV_RECOVERY_CHILD), {QStringLiteral("edit"), file});
    QVERIFY(editor.waitForStarted());
    waitUntil([&] { return editor.canReadLine() || editor.state() != QProcess::Running; });
    QCOMPARE(editor.readLine().trimmed(), QStringLiteral("modifié").toUtf8());
    waitUntil([] { return copies().size() == 1; });
    QTest::qWait(IntervalMs);
    editor.kill(); // SIGKILL: nothing runs after it
    QVERIFY(editor.waitForFinished());
    QCOMPARE(editor.exitStatus(), QProcess::CrashExit);
    QCOMPARE(contents(file), sampleFile());
    QCOMPARE(copies().size(), 1);

    QProcess start;
    start.setProcessEnvironment(env);
    start.start(QStringLiteral(QV_RECOVERY_CHILD), {QStringLiteral("restore")});
    QVERIFY(start.waitForFinished(-1));
    QCOMPARE(start.exitCode(), 0);
    const QJsonObject report = QJsonDocument::fromJson(start.readAllStandardOutput()).object();
    QCOMPARE(report.value(QLatin1String("restored")).toInt(), 1);
    const QStringList questions = report.value(QLatin1String("questions")).toVariant().toStringList();
    QCOMPARE(questions.size(), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^Des modifications non enregistrées de %1 ont été retrouvées "
                                               "\\(copie du \\d\\d/\\d\\d/20\\d\\d à \\d\\d:\\d\\d\\)\\. Les restaurer\u00a0\\?\n")
                                    .arg(QRegularExpression::escape(file)))
                 .match(questions.constFirst())
                 .hasMatch(),
             qPrintable(questions.constFirst()));
    QCOMPARE(report.value(QLatin1String("file")).toString(), file);
    QVERIFY(report.value(QLatin1String("modified")).toBool());
    QVERIFY(report.value(QLatin1String("title")).toString().endsWith(QStringLiteral("sentier.QVC *")));
    AnyExercise restored;
    QString error;
    QVERIFY2(exerciseFromJson(QJsonDocument(report.value(QLatin1String("exercise")).toObject()).toJson(), &restored, &error),
             qPrintable(error));
    PathExercise expected = parsePathFile(sampleFile());
    expected.cells[0] = QStringLiteral("λ");
    QVERIFY(restored == AnyExercise(expected));
    QVERIFY(report.value(QLatin1String("ownCopy")).toBool());
    QVERIFY(!report.value(QLatin1String("copyAfterClose")).toBool());
    QCOMPARE(copies(), QStringList());
    QCOMPARE(contents(file), sampleFile());
}

QTEST_MAIN(RecoveryTest)
#include "tst_recovery.moc"
