// The lesson's window: its edits as steps of the undo, its file, its page and
// its package, and the main window's "Séance", with scripted dialogs.
#include "core/lesson/lesson_file.h"
#include "core/lesson/lesson_page.h"
#include "core/types/exercise_types.h"
#include "core/types/quorvane_file.h"
#include "gui/app/main_window.h"
#include "gui/app_context.h"
#include "gui/frame/editor_window.h"
#include "gui/frame/frame_texts.h"
#include "gui/lesson/lesson_exercise_model.h"
#include "gui/lesson/lesson_window.h"
#include "gui/recovery.h"
#include "../scorm/package_reader.h"
#include "support/files.h"
#include "support/samples.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <memory>

using namespace qv;
using test::contents;
using test::sample;
using test::writeRaw;
using Answer = ui::DialogService::Answer;

namespace {

const QStringList ThreeExercises{QStringLiteral("a.QVB"), QStringLiteral("sous/b.QVD"), QStringLiteral("c.quorvane")};

// Waits for `condition` as long as it takes: a busy machine is slow, and a
// test that never gets there is stopped by CTest's own limit.
template <typename Condition>
void waitUntil(Condition condition)
{
    while (!condition())
        QTest::qWait(20);
}

QJsonObject readCopy(const QString &path)
{
    return QJsonDocument::fromJson(contents(path)).object();
}

} // namespace

class LessonWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void eachEditOneUndoStep_data();
    void eachEditOneUndoStep();
    void addedFilesNamedFromTheLessonsFolder_data();
    void addedFilesNamedFromTheLessonsFolder();
    void savedOpenedAndAskedOnClose();
    void saveAsElsewhereNamesTheExercisesAgain_data();
    void saveAsElsewhereNamesTheExercisesAgain();
    void publishesThePageAndSaysWhere();
    void publishesNothingWithoutAnExercise();
    void onePackageInTheLessonsOrder();
    void mainWindowOpensLessons();
    void changesKeptInACopyAndRestoredAtTheNextStart();

private:
    QTemporaryDir m_home; // XDG_DATA_HOME: the recovery copies
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // The three exercises on disk, and a lesson naming them saved as "séance.quorvane-lesson".
    QString writeLesson(const QString &title = QStringLiteral("Séance 4"));
    std::unique_ptr<QTemporaryDir> m_dir;
};

void LessonWindowTest::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path()));
    qputenv("QUORVANE_RECOVERY_INTERVAL_MS", "200");
    qputenv("TZ", "UTC"); // the times the questions show
    QCoreApplication::setApplicationName(QStringLiteral("Quorvane"));
    QVERIFY(recoveryFolder().startsWith(m_home.path()));
}

void LessonWindowTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("sous")));
    writeRaw(path(QStringLiteral("a.QVB")), exerciseFileBytes(sample(kindOf<ChoiceExercise>())));
    writeRaw(path(QStringLiteral("sous/b.QVD")), exerciseFileBytes(sample(kindOf<PuzzleExercise>())));
    writeRaw(path(QStringLiteral("c.quorvane")), quorvaneFileBytes(sample(kindOf<GapsExercise>())));
}

QString LessonWindowTest::writeLesson(const QString &title)
{
    Lesson lesson;
    lesson.title = title;
    lesson.introduction = QStringLiteral("Lisez d'abord la leçon.");
    lesson.exercises = ThreeExercises;
    const QString file = path(QStringLiteral("séance.quorvane-lesson"));
    writeRaw(file, lessonFileBytes(lesson));
    return file;
}

void LessonWindowTest::eachEditOneUndoStep_data()
{
    // On the lesson of the three exercises, the second one current.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QStringList>("exercises");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("current");
    const QString title = QStringLiteral("Séance 4");
    QTest::newRow("add after the current one") << QStringLiteral("add") << QStringList{ThreeExercises[0], ThreeExercises[1], QStringLiteral("d.QVB"), ThreeExercises[2]} << title << 2;
    QTest::newRow("remove") << QStringLiteral("remove") << QStringList{ThreeExercises[0], ThreeExercises[2]} << title << 1;
    QTest::newRow("Alt+Up") << QStringLiteral("alt-up") << QStringList{ThreeExercises[1], ThreeExercises[0], ThreeExercises[2]} << title << 0;
    QTest::newRow("Alt+Down") << QStringLiteral("alt-down") << QStringList{ThreeExercises[0], ThreeExercises[2], ThreeExercises[1]} << title << 2;
    QTest::newRow("dragged to the top") << QStringLiteral("drag-top") << QStringList{ThreeExercises[1], ThreeExercises[0], ThreeExercises[2]} << title << 0;
    QTest::newRow("dragged past the last") << QStringLiteral("drag-end") << QStringList{ThreeExercises[0], ThreeExercises[2], ThreeExercises[1]} << title << 2;
    QTest::newRow("a title typed") << QStringLiteral("type") << ThreeExercises << QStringLiteral("Séance 4 bis") << 1;
}

// Each edit is one step: undone, the lesson is the saved one again (and
// unmodified); redone, the edit is back.
void LessonWindowTest::eachEditOneUndoStep()
{
    QFETCH(QString, edit);
    QFETCH(QStringList, exercises);
    QFETCH(QString, title);
    QFETCH(int, current);
    ui::ScopedScriptedDialogs dialogs;
    const QString file = writeLesson();
    writeRaw(path(QStringLiteral("d.QVB")), exerciseFileBytes(sample(kindOf<ChoiceExercise>())));
    LessonWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.openLessonFile(file));
    const Lesson saved = window.lesson();
    QCOMPARE(saved.exercises, ThreeExercises);
    QListView *list = window.exerciseList();
    list->setCurrentIndex(window.exercises()->index(1));
    list->setFocus();

    ui::LessonExerciseModel *model = window.exercises();
    if (edit == u"add") {
        dialogs.setNextFileName(path(QStringLiteral("d.QVB")));
        window.addExercises();
    } else if (edit == u"remove") {
        window.findChild<QPushButton *>(QStringLiteral("retirer"))->click();
    } else if (edit == u"alt-up") {
        QTest::keyClick(list, Qt::Key_Up, Qt::AltModifier);
    } else if (edit == u"alt-down") {
        QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    } else if (edit.startsWith(u"drag")) {
        std::unique_ptr<QMimeData> dragged(model->mimeData({model->index(1)}));
        const int row = edit == u"drag-top" ? 0 : -1; // -1: on the empty space under the list
        QVERIFY(model->canDropMimeData(dragged.get(), Qt::MoveAction, row, 0, {}));
        model->dropMimeData(dragged.get(), Qt::MoveAction, row, 0, {});
    } else {
        window.titleField()->setFocus();
        window.titleField()->end(false);
        QTest::keyClicks(window.titleField(), QStringLiteral(" bis"));
    }

    QCOMPARE(model->entries(), exercises);
    QCOMPARE(window.lesson().title, title);
    QCOMPARE(window.undoStack()->count(), 1);
    QVERIFY(window.isModified());
    QVERIFY(window.windowTitle().endsWith(u'*'));
    if (edit != u"type")
        QCOMPARE(list->currentIndex().row(), current);
    window.undoStack()->undo();
    QCOMPARE(window.lesson(), saved);
    QCOMPARE(window.titleField()->text(), saved.title);
    QVERIFY(!window.isModified());
    window.undoStack()->redo();
    QCOMPARE(model->entries(), exercises);
    QCOMPARE(window.titleField()->text(), title);
    QCOMPARE(dialogs.unexpected, 0);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    dialogs.setNextAnswer(Answer::No);
    window.close();
}

void LessonWindowTest::addedFilesNamedFromTheLessonsFolder_data()
{
    QTest::addColumn<QString>("chosen"); // relative to the temporary folder; "<outside>" for a file out of it
    QTest::addColumn<QString>("entry");  // "" when refused
    QTest::newRow("beside the lesson") << QStringLiteral("a.QVB") << QStringLiteral("a.QVB");
    QTest::newRow("in a subfolder") << QStringLiteral("sous/b.QVD") << QStringLiteral("sous/b.QVD");
    QTest::newRow("in the folder above") << QStringLiteral("<outside>") << QString();
    QTest::newRow("a link leading out") << QStringLiteral("lien.QVB") << QString();
}

// A file is added by its path from the lesson's folder; one the lesson
// could not name (outside its folder, or reached by a link leading out) is
// refused in one message and nothing is added.
void LessonWindowTest::addedFilesNamedFromTheLessonsFolder()
{
    QFETCH(QString, chosen);
    QFETCH(QString, entry);
    ui::ScopedScriptedDialogs dialogs;
    // The lesson in a folder of its own, inside the temporary one.
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("lecon")));
    QTemporaryDir outside;
    writeRaw(outside.filePath(QStringLiteral("x.QVB")), exerciseFileBytes(sample(kindOf<ChoiceExercise>())));
    QVERIFY(QFile::link(outside.filePath(QStringLiteral("x.QVB")), path(QStringLiteral("lecon/lien.QVB"))));
    for (const QString &name : {QStringLiteral("a.QVB"), QStringLiteral("sous/b.QVD")}) {
        QVERIFY(QDir().mkpath(QFileInfo(path(QStringLiteral("lecon/") + name)).path()));
        QVERIFY(QFile::copy(path(name), path(QStringLiteral("lecon/") + name)));
    }
    const QString file = path(QStringLiteral("lecon/séance.quorvane-lesson"));
    writeRaw(file, lessonFileBytes(Lesson{QStringLiteral("S"), QString(), {}, {}}));
    LessonWindow window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    QVERIFY(window.openLessonFile(file));
    dialogs.setNextFileName(chosen == u"<outside>" ? path(QStringLiteral("a.QVB")) : path(QStringLiteral("lecon/") + chosen));
    window.addExercises();
    if (entry.isEmpty()) {
        QCOMPARE(window.exercises()->entries(), QStringList());
        QCOMPARE(window.undoStack()->count(), 0);
        QCOMPARE(dialogs.messages().size(), 1);
        QVERIFY2(dialogs.messages().constFirst().startsWith(QStringLiteral("Impossible d'ajouter ")), qPrintable(dialogs.messages().constFirst()));
        QVERIFY(dialogs.messages().constFirst().contains(QStringLiteral("une séance ne nomme que des fichiers de son dossier")));
    } else {
        QCOMPARE(window.exercises()->entries(), QStringList{entry});
        QCOMPARE(dialogs.messages(), QStringList());
    }
    // The open dialog offers the exercise files, from the lesson's folder.
    QCOMPARE(dialogs.shown.constFirst().kind, QStringLiteral("open"));
    QCOMPARE(dialogs.shown.constFirst().text, exerciseOpenFilter());
    dialogs.setNextAnswer(Answer::No);
    window.close();
}

// Saved through the dialog, the file reads back as the lesson shown; opened
// again, the window shows it; unsaved changes are asked about on close.
void LessonWindowTest::savedOpenedAndAskedOnClose()
{
    ui::ScopedScriptedDialogs dialogs;
    LessonWindow window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    // Never saved, it has no folder to name its exercises from.
    window.addExercises();
    QCOMPARE(dialogs.messages().size(), 1);
    QVERIFY(dialogs.messages().constFirst().startsWith(QStringLiteral("Enregistrez d'abord la séance")));
    dialogs.clear();

    QTest::keyClicks(window.titleField(), QStringLiteral("Revisions"));
    window.introductionField()->setFocus();
    QTest::keyClicks(window.introductionField(), QStringLiteral("Deux exercices"));
    QCOMPARE(window.undoStack()->count(), 2); // typing in a field is one step
    dialogs.setNextFileName(path(QStringLiteral("révisions"))); // the extension added
    QVERIFY(window.saveAs());
    const QString file = path(QStringLiteral("révisions.quorvane-lesson"));
    QCOMPARE(window.lessonFileName(), file);
    QCOMPARE(dialogs.shown.constFirst().text, QStringLiteral("Séances Quorvane (*.quorvane-lesson)|*.quorvane-lesson"));
    QVERIFY(!window.isModified());
    dialogs.setNextFileName(path(QStringLiteral("a.QVB")));
    window.addExercises();
    QVERIFY(window.save());
    Lesson read;
    QString error;
    QVERIFY2(readLessonFile(file, &read, &error), qPrintable(error));
    QCOMPARE(read, window.lesson());
    QCOMPARE(read.title, QStringLiteral("Revisions"));
    QCOMPARE(read.introduction, QStringLiteral("Deux exercices"));
    QCOMPARE(read.exercises, QStringList{QStringLiteral("a.QVB")});

    LessonWindow again;
    again.setAttribute(Qt::WA_DeleteOnClose, false);
    dialogs.setNextFileName(file);
    again.open();
    QCOMPARE(again.lesson(), read);
    QVERIFY(!again.isModified());

    // A change, then close: Cancel keeps the window, No drops the change.
    again.removeExercise();
    QVERIFY(again.isModified());
    QSignalSpy closed(&again, &LessonWindow::closed);
    dialogs.clear();
    dialogs.setNextAnswer(Answer::Cancel);
    QVERIFY(!again.close());
    QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("La séance a été modifiée.\nVoulez-vous enregistrer les modifications\u00a0?")});
    dialogs.setNextAnswer(Answer::No);
    QVERIFY(again.close());
    QCOMPARE(closed.size(), 1);
    QCOMPARE(contents(file), lessonFileBytes(read)); // not saved
    QCOMPARE(dialogs.unexpected, 0);

    // A file that is not a lesson is refused in one message.
    dialogs.clear();
    QVERIFY(!window.openLessonFile(path(QStringLiteral("a.QVB"))));
    QCOMPARE(dialogs.messages().size(), 1);
    QVERIFY(dialogs.messages().constFirst().startsWith(QStringLiteral("Impossible d'ouvrir le fichier ")));
    QCOMPARE(window.lessonFileName(), file);
}

void LessonWindowTest::saveAsElsewhereNamesTheExercisesAgain_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("exercises"); // empty: refused, nothing written
    QTest::newRow("same folder") << QStringLiteral("copie.quorvane-lesson") << ThreeExercises;
    QTest::newRow("a folder above them all") << QStringLiteral("../haut.quorvane-lesson")
                                             << QStringList{QStringLiteral("dossier/a.QVB"), QStringLiteral("dossier/sous/b.QVD"), QStringLiteral("dossier/c.quorvane")};
    QTest::newRow("a subfolder, that cannot name them all") << QStringLiteral("sous/bas.quorvane-lesson") << QStringList();
}

void LessonWindowTest::saveAsElsewhereNamesTheExercisesAgain()
{
    QFETCH(QString, target);
    QFETCH(QStringList, exercises);
    ui::ScopedScriptedDialogs dialogs;
    // The lesson and its exercises in "dossier".
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("dossier/sous")));
    for (const QString &name : ThreeExercises)
        QVERIFY(QFile::rename(path(name), path(QStringLiteral("dossier/") + name)));
    Lesson lesson{QStringLiteral("S"), QString(), ThreeExercises, {}};
    writeRaw(path(QStringLiteral("dossier/s.quorvane-lesson")), lessonFileBytes(lesson));
    LessonWindow window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    QVERIFY(window.openLessonFile(path(QStringLiteral("dossier/s.quorvane-lesson"))));
    const QString written = QDir::cleanPath(path(QStringLiteral("dossier/") + target));
    dialogs.setNextFileName(written);
    QCOMPARE(window.saveAs(), !exercises.isEmpty());
    if (exercises.isEmpty()) {
        QVERIFY(!QFileInfo::exists(written));
        QCOMPARE(dialogs.messages().size(), 1);
        QVERIFY(dialogs.messages().constFirst().contains(QStringLiteral("«\u00a0a.QVB\u00a0»")));
        QCOMPARE(window.lessonFileName(), path(QStringLiteral("dossier/s.quorvane-lesson")));
        return;
    }
    Lesson read;
    QString error;
    QVERIFY2(readLessonFile(written, &read, &error), qPrintable(error));
    QCOMPARE(read.exercises, exercises);
    // The window shows the lesson as written, its file the new one.
    QCOMPARE(window.lesson(), read);
    QCOMPARE(window.lessonFileName(), written);
    QVERIFY(!window.isModified());
    // Every exercise still found from its new place.
    QList<AnyExercise> found;
    QVERIFY2(readLessonExercises(written, read, readExerciseFile, &found, nullptr, &error), qPrintable(error));
    QCOMPARE(found.size(), 3);
}

// "Publier la séance" (its button): the page the command would write, beside the lesson
// by default, and the message with its actions.
void LessonWindowTest::publishesThePageAndSaysWhere()
{
    ui::ScopedScriptedDialogs dialogs;
    const QString file = writeLesson();
    LessonWindow window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    QVERIFY(window.openLessonFile(file));
    const QString page = path(QStringLiteral("séance.html"));
    dialogs.setNextFileName(page);
    dialogs.setNextChoice(QStringLiteral("Ouvrir la page"));
    // The button under the list, as the teacher sees it (the menu item does the same).
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("publierBouton")), Qt::LeftButton);
    QCOMPARE(dialogs.shown.constFirst().kind, QStringLiteral("save"));
    QCOMPARE(dialogs.shown.constFirst().current, page);
    QCOMPARE(dialogs.messages(), QStringList{pageWrittenMessage(page)});
    QCOMPARE(dialogs.openedUrls, QList<QUrl>{QUrl::fromLocalFile(page)});

    Lesson lesson;
    QList<AnyExercise> exercises;
    QString error;
    QVERIFY(readLessonFile(file, &lesson, &error));
    QVERIFY2(readLessonExercises(file, lesson, readExerciseFile, &exercises, nullptr, &error), qPrintable(error));
    QCOMPARE(contents(page), buildLessonPage(lesson, exercises, deploymentSettings()));
    QCOMPARE(window.pageFileName(), page);

    // Over the lesson itself: refused, the lesson as it was.
    dialogs.clear();
    const QByteArray before = contents(file);
    dialogs.setNextFileName(file);
    dialogs.setNextAnswer(Answer::Yes);
    window.publish();
    QCOMPARE(contents(file), before);
    QVERIFY(dialogs.messages().constLast().contains(QStringLiteral("remplacerait la séance")));
}

// A missing exercise is named in one line; no page, no package.
void LessonWindowTest::publishesNothingWithoutAnExercise()
{
    ui::ScopedScriptedDialogs dialogs;
    const QString file = writeLesson();
    QVERIFY(QFile::remove(path(QStringLiteral("sous/b.QVD"))));
    LessonWindow window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    QVERIFY(window.openLessonFile(file));
    const QStringList before = QDir(m_dir->path()).entryList(QDir::Files);
    for (QAction *action : {window.findChild<QAction *>(QStringLiteral("publier")),
                            window.findChild<QAction *>(QStringLiteral("paquetScorm"))}) {
        dialogs.clear();
        action->trigger();
        QCOMPARE(dialogs.messages().size(), 1);
        QVERIFY2(dialogs.messages().constFirst().startsWith(QStringLiteral("Séance non publiée\u00a0: exercice 2 («\u00a0sous/b.QVD\u00a0»)\u00a0: ")),
                 qPrintable(dialogs.messages().constFirst()));
        QVERIFY(!dialogs.messages().constFirst().contains(u'\n'));
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), before);
    }
}

// "Paquet SCORM de la séance…": one package, each exercise a SCO in the
// lesson's order, the organisation titled by the lesson.
void LessonWindowTest::onePackageInTheLessonsOrder()
{
    ui::ScopedScriptedDialogs dialogs;
    const QString file = writeLesson(QStringLiteral("Séance 4 : l'aoriste"));
    LessonWindow window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    QVERIFY(window.openLessonFile(file));
    // The order as the window shows it, unsaved.
    window.exerciseList()->setCurrentIndex(window.exercises()->index(2));
    window.moveUp();
    const QString package = path(QStringLiteral("séance.zip"));
    dialogs.setNextFileName(package);
    window.findChild<QAction *>(QStringLiteral("paquetScorm"))->trigger();
    QCOMPARE(dialogs.shown.constFirst().current, package);
    QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("L'exportation est terminée.")});
    const QMap<QString, QByteArray> files = unpack(contents(package));
    const ReadManifest m = readManifest(files.value(QStringLiteral("imsmanifest.xml")));
    QVERIFY2(m.error.isEmpty(), qPrintable(m.error));
    QCOMPARE(m.organizationTitle, QStringLiteral("Séance 4 : l'aoriste"));
    QCOMPARE(m.itemTitles, (QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("b")}));
    QCOMPARE(m.resourceTypes, (QStringList{QStringLiteral("sco"), QStringLiteral("sco"), QStringLiteral("sco")}));
    QCOMPARE(files.size(), 4);
    QCOMPARE(window.packageFileName(), package);
}

// "Séance" in the main window: a new lesson, a lesson opened by its content
// whatever its name, an exercise of the lesson opened in its editor; the
// main window back when the last window closes.
void LessonWindowTest::mainWindowOpensLessons()
{
    ui::ScopedScriptedDialogs dialogs;
    MainWindow main;
    main.show();
    main.findChild<QAction *>(QStringLiteral("nouvelleSeance"))->trigger();
    QPointer<LessonWindow> lesson = main.lessonWindow();
    QVERIFY(lesson && lesson->isVisible());
    QVERIFY(!main.isVisible());
    QCOMPARE(lesson->lessonFileName(), QString());
    lesson->close();
    QTRY_VERIFY(lesson.isNull());
    QVERIFY(main.isVisible());

    writeLesson();
    QVERIFY(QFile::rename(path(QStringLiteral("séance.quorvane-lesson")), path(QStringLiteral("séance.txt"))));
    QCOMPARE(main.openFiles({path(QStringLiteral("séance.txt"))}), 1);
    lesson = main.lessonWindow();
    QVERIFY(lesson);
    QCOMPARE(lesson->lesson().exercises, ThreeExercises);

    lesson->exerciseList()->setCurrentIndex(lesson->exercises()->index(1));
    lesson->findChild<QPushButton *>(QStringLiteral("ouvrirExercice"))->click();
    QPointer<EditorWindow> editor = main.editor(kindOf<PuzzleExercise>());
    QVERIFY(editor);
    QCOMPARE(editor->exerciseFileName(), path(QStringLiteral("sous/b.QVD")));
    editor->close();
    QTRY_VERIFY(editor.isNull());
    QVERIFY(!main.isVisible()); // the lesson is still open
    lesson->close();
    QTRY_VERIFY(lesson.isNull());
    QVERIFY(main.isVisible());

    // "Ouvrir une séance…" offers the lesson files.
    dialogs.clear();
    main.findChild<QAction *>(QStringLiteral("ouvrirSeance"))->trigger();
    QCOMPARE(dialogs.shown.constFirst().text, lessonFileFilter());
    QCOMPARE(dialogs.unexpected, 1); // the dialog, cancelled
}

// A change is copied one interval later, as a lesson, and goes when undone;
// the copy of a lesson never saved, left by an ended process, is offered at
// the next start and restored in the lesson's window as unsaved changes.
void LessonWindowTest::changesKeptInACopyAndRestoredAtTheNextStart()
{
    ui::ScopedScriptedDialogs dialogs;
    const QString file = writeLesson();
    {
        LessonWindow window;
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        QVERIFY(window.openLessonFile(file));
        window.exerciseList()->setCurrentIndex(window.exercises()->index(0));
        window.removeExercise();
        waitUntil([&] { return QFile::exists(window.recoveryCopyPath()); });
        const QJsonObject copy = readCopy(window.recoveryCopyPath());
        QCOMPARE(copy.value(QStringLiteral("format")).toString(), QStringLiteral("quorvane-recovery"));
        QCOMPARE(copy.value(QStringLiteral("type")).toString(), QStringLiteral(".quorvane-lesson"));
        QCOMPARE(copy.value(QStringLiteral("file")).toString(), file);
        QCOMPARE(QByteArray::fromBase64(copy.value(QStringLiteral("bytes")).toString().toLatin1()),
                 lessonFileBytes(window.lesson()));
        QVERIFY(orphanedRecoveryCopies().isEmpty()); // its window still runs
        window.undoStack()->undo();
        QVERIFY(!QFile::exists(window.recoveryCopyPath()));
    }

    // A copy that an ended process left.
    QProcess ended;
    ended.start(QStringLiteral("true"));
    ended.waitForFinished();
    Lesson lost{QStringLiteral("Séance perdue"), QStringLiteral("Presque finie"), {QStringLiteral("a.QVB")}, {}};
    const QJsonObject copy{{QStringLiteral("format"), QStringLiteral("quorvane-recovery")},
                           {QStringLiteral("pid"), ended.processId()},
                           {QStringLiteral("boot"), QStringLiteral("un autre démarrage")},
                           {QStringLiteral("started"), QStringLiteral("1")},
                           {QStringLiteral("type"), QStringLiteral(".quorvane-lesson")},
                           {QStringLiteral("file"), QString()},
                           {QStringLiteral("written"), QStringLiteral("2026-01-01T10:00:00Z")},
                           {QStringLiteral("bytes"), QString::fromLatin1(lessonFileBytes(lost).toBase64())}};
    QVERIFY(QDir().mkpath(recoveryFolder()));
    const QString left = QDir(recoveryFolder()).filePath(QStringLiteral("1-lecon.json"));
    writeRaw(left, QJsonDocument(copy).toJson());

    dialogs.setNextChoice(QStringLiteral("Restaurer"));
    MainWindow main;
    QCOMPARE(main.offerRecoveredWork(), 1);
    QCOMPARE(dialogs.messages(),
             QStringList{QStringLiteral("Des modifications non enregistrées de la séance jamais enregistrée ont été retrouvées "
                                        "(copie du 01/01/2026 à 10:00). Les restaurer\u00a0?\n\n"
                                        "«\u00a0Plus tard\u00a0» garde la copie pour le prochain démarrage.")});
    QPointer<LessonWindow> window = main.lessonWindow();
    QVERIFY(window);
    QCOMPARE(window->lesson(), lost);
    QCOMPARE(window->lessonFileName(), QString());
    QVERIFY(window->isModified());
    QVERIFY(!QFile::exists(left));
    QVERIFY(QFile::exists(window->recoveryCopyPath())); // its own copy at once
    QCOMPARE(dialogs.unexpected, 0);
    dialogs.setNextAnswer(Answer::No);
    window->close();
    QTRY_VERIFY(window.isNull());
    QVERIFY(QDir(recoveryFolder()).entryList(QDir::Files).isEmpty());
}

QTEST_MAIN(LessonWindowTest)
#include "tst_lesson_window.moc"
