// The editors' "Exporter pour la plateforme (SCORM)…", driven through the
// scripted dialogs.
#include "core/types/exercise_types.h"
#include "core/scorm/scorm_pages.h"
#include "core/text/file_io.h"
#include "gui/app_context.h"
#include "gui/choice/choice_editor.h"
#include "gui/dialog_service.h"
#include "gui/frame/editor_window.h"
#include "gui/market/market_editor.h"
#include "gui/path/path_editor.h"
#include "gui/puzzle/puzzle_editor.h"
#include "package_reader.h"
#include "support/files.h"
#include "support/scripted_dialogs.h"
#include "support/samples.h"
#include "support/editors.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace qv;
using test::contents;
using test::sample;
using test::makeEditor;
using test::writeRaw;
using Answer = ui::DialogService::Answer;

namespace {

// The completion message expected in the scripted dialogs' record after every successful export.
const QString Exported = QStringLiteral("L'exportation est terminée.");

// Finds the action by its object name, so its visible text can be checked on its own. Returns null
// if no action in the File menu has that name.
QAction *exportAction(EditorWindow &w)
{
    for (QAction *action : w.fileMenu()->actions()) {
        if (action->objectName() == u"scormExport")
            return action;
    }
    return nullptr;
}

} // namespace

class ScormExportTest : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every row, replacing the temporary folder with a new one.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    void exportsTheOpenExercise_data();
    void exportsTheOpenExercise();
    void unsavedExerciseIsTitledByThePackage();
    void cancelDeclineAndFailureWriteNothing();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

// The kind travels as an int column and is cast back to ExerciseKind in the test.
void ScormExportTest::exportsTheOpenExercise_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("puzzle") << int(kindOf<PuzzleExercise>());
    QTest::newRow("choice") << int(kindOf<ChoiceExercise>());
    QTest::newRow("market") << int(kindOf<MarketExercise>());
    QTest::newRow("path") << int(kindOf<PathExercise>());
}

void ScormExportTest::exportsTheOpenExercise()
{
    QFETCH(int, kind);
    ui::ScopedScriptedDialogs dialogs;
    const auto exerciseKind = ExerciseKind(kind);
    // The file name contains a space and a non-ASCII letter, and each row saves under its kind's
    // own extension.
    const QString exercisePath = path(QStringLiteral("leçon 2") + extensionOf(exerciseKind));
    QString error;
    QVERIFY2(text::writeFileBytes(exercisePath, exerciseFileBytes(sample(exerciseKind)), &error), qPrintable(error));
    AnyExercise read;
    // The expected page is built from the exercise as read back from the file, because that is
    // what the editor opens.
    QVERIFY2(readExerciseFile(exercisePath, &read, &error), qPrintable(error));

    auto w = makeEditor(exerciseKind);
    QVERIFY(w->openExerciseFile(exercisePath));
    QAction *action = exportAction(*w);
    QVERIFY(action);
    // The label ends with a single ellipsis character, not three dots.
    QCOMPARE(action->text(), QStringLiteral("Exporter pour la plateforme (SCORM)…"));

    const QString package = path(QStringLiteral("plateforme.zip"));
    dialogs.setNextFileName(package);
    action->trigger();
    // Two dialogs are recorded: the save dialog, then the completion message.
    QCOMPARE(dialogs.shown.size(), 2);
    QCOMPARE(dialogs.shown.at(0).kind, QStringLiteral("save"));
    QCOMPARE(dialogs.shown.at(0).text, QStringLiteral("Paquets SCORM (*.zip)|*.zip"));
    // The save dialog proposes the exercise's path with its extension replaced: leçon 2 plus the
    // kind's extension becomes leçon 2.zip.
    QCOMPARE(dialogs.shown.at(0).current, path(QStringLiteral("leçon 2.zip")));
    QCOMPARE(dialogs.messages(), QStringList{Exported});
    // The editor remembers the written package as the starting point for its next export.
    QCOMPARE(w->packageFileName(), package);

    const QMap<QString, QByteArray> files = unpack(contents(package));
    const ReadManifest m = readManifest(files.value(QStringLiteral("imsmanifest.xml")));
    QVERIFY2(m.error.isEmpty(), qPrintable(m.error));
    // The organization and the only item are both titled by the exercise file's base name.
    QCOMPARE(m.organizationTitle, QStringLiteral("leçon 2"));
    QCOMPARE(m.itemTitles, QStringList{QStringLiteral("leçon 2")});
    QCOMPARE(m.resourceTypes, QStringList{QStringLiteral("sco")});
    QCOMPARE(files.size(), 2);
    // The page is built with the application's deploymentSettings(), not with a settings file.
    QCOMPARE(files.value(m.resourceHrefs.value(0)), scorm::scormPage(read, deploymentSettings()));
    // Exporting leaves the exercise unmodified.
    QVERIFY(!w->isModified());

    // The next export starts from the package written, and asks before replacing it.
    dialogs.clear();
    dialogs.setNextFileName(package);
    // Yes is queued for the overwrite question, which must follow because the chosen file now
    // exists.
    dialogs.setNextAnswer(Answer::Yes);
    action->trigger();
    QCOMPARE(dialogs.shown.at(0).current, package);
    QCOMPARE(dialogs.shown.at(1).title, QStringLiteral("Fichier existant"));
    QCOMPARE(dialogs.messages().last(), Exported);
    // Every scripted file name and answer was used up, so the Fichier existant question really was
    // asked.
    QVERIFY(dialogs.scriptUsedUp());
    QCOMPARE(dialogs.unexpected, 0);
}

// This editor has no exercise file, so the package's file name has to supply the item title.
void ScormExportTest::unsavedExerciseIsTitledByThePackage()
{
    ui::ScopedScriptedDialogs dialogs;
    ChoiceEditor w;
    const QString package = path(QStringLiteral("Révision finale.zip"));
    dialogs.setNextFileName(package);
    w.exportScormPackage();
    // With no exercise file there is no suggested name, so the save dialog starts empty.
    QCOMPARE(dialogs.shown.at(0).current, QString());
    QCOMPARE(dialogs.messages(), QStringList{Exported});
    const QMap<QString, QByteArray> files = unpack(contents(package));
    const ReadManifest m = readManifest(files.value(QStringLiteral("imsmanifest.xml")));
    // The title is the package's base name: Révision finale.zip gives Révision finale.
    QCOMPARE(m.itemTitles, QStringList{QStringLiteral("Révision finale")});
    QCOMPARE(files.value(m.resourceHrefs.value(0)), scorm::scormPage(w.exercise(), deploymentSettings()));
}

void ScormExportTest::cancelDeclineAndFailureWriteNothing()
{
    ui::ScopedScriptedDialogs dialogs;
    PathEditor w;
    const QString old = path(QStringLiteral("old.zip"));
    QString error;
    QVERIFY(text::writeFileBytes(old, "an older package", &error));
    // The listing is a lambda so it can be taken again after each attempt. It includes hidden
    // entries so that temporary leftovers are caught.
    const auto entries = [this] { return QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); };
    const QStringList before = entries();

    // An empty file name stands for cancelling the save dialog. No message follows, so no export
    // took place.
    dialogs.setNextFileName(QString()); // cancelled
    w.exportScormPackage();
    QCOMPARE(dialogs.messages(), QStringList());

    dialogs.clear();
    dialogs.setNextFileName(old);
    // Declining the overwrite question ends the export after two dialogs. old.zip keeps its bytes
    // and is not remembered as the package.
    dialogs.setNextAnswer(Answer::No);
    w.exportScormPackage();
    QCOMPARE(dialogs.shown.size(), 2);
    QCOMPARE(contents(old), QByteArray("an older package"));
    QVERIFY(w.packageFileName().isEmpty());

    dialogs.clear();
    // old.zip is a regular file, so nothing can be created beneath it and the write fails.
    const QString underFile = old + QStringLiteral("/p.zip");
    dialogs.setNextFileName(underFile);
    w.exportScormPackage();
    QCOMPARE(dialogs.messages().size(), 1);
    // The error must start with the target path, followed by a no-break space and a colon in
    // French style; the reason comes after them.
    QVERIFY2(dialogs.messages().at(0).startsWith(QStringLiteral("Impossible d'écrire le paquet %1\u00a0: ").arg(underFile)),
             qPrintable(dialogs.messages().at(0)));
    // The failed write leaves no new entry in the folder, temporary or otherwise.
    QCOMPARE(entries(), before);
    QCOMPARE(contents(old), QByteArray("an older package"));
    QVERIFY(w.packageFileName().isEmpty());
    QCOMPARE(dialogs.unexpected, 0);
}

QTEST_MAIN(ScormExportTest)
#include "tst_scorm_export.moc"
