// A teacher's day at the desktop: files opened from the command line or
// dropped on the main window, several editors at once, the preview in the
// browser, the exercise check and Beta Code typed in the puzzle editor.
#include "core/types/exercise_types.h"
#include "gui/choice/choice_editor.h"
#include "gui/puzzle/puzzle_editor.h"
#include "gui/app_context.h"
#include "gui/editors/editor_list.h"
#include "gui/app/main_window.h"
#include "gui/lesson/lesson_window.h"
#include "core/text/file_io.h"
#include "gui/dialog_service.h"
#include "gui/widgets/question_grid.h"
#include "support/editors.h"
#include "support/files.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace qv;
using test::contents;
using test::writeRaw;
using Answer = ui::DialogService::Answer;

// Registers the exercise variant with Qt's meta-type system so that
// previewWritesTheConvertedPage_data can keep an AnyExercise in a QTest column and QFETCH can read
// it back.
Q_DECLARE_METATYPE(qv::AnyExercise)

namespace {

const QString Unsaved = QStringLiteral("L'exercice a été modifié.\nVoulez-vous enregistrer les modifications\u00a0?");

PuzzleExercise puzzleExercise(const QString &segment)
{
    PuzzleExercise e;
    // rows[0] is the exercise's first row. The tests read it back at grid row 1, column 1, with a
    // space after it: "premier" comes back as "premier ".
    e.rows[0] = {segment, QStringLiteral("ὁ λόγος")};
    // A CRLF line break, markup and a bare ampersand in the source text, so that file and page
    // round trips go through these characters.
    e.sourceText = QStringLiteral("ἐν ἀρχῇ ἦν ὁ λόγος,\r\nκαὶ <b>ὁ λόγος</b> ἦν πρὸς τὸν θεόν & ...");
    return e;
}

ChoiceExercise choiceExercise()
{
    ChoiceExercise e;
    // The exact answer "rosae" is one of the three choices, and "l'été" brings accents and an
    // apostrophe, so the check finds nothing to report on this question.
    e.questions[0] = {QStringLiteral("Génitif de « rosa » ?"), QStringLiteral("rosae"), {QStringLiteral("rosa"),
                      QStringLiteral("rosae"), QStringLiteral("l'été")}};
    return e;
}

MarketExercise marketExercise()
{
    MarketExercise e;
    e.rows[0] = {QStringLiteral("Déjà le"), QStringLiteral("discours"), QStringLiteral("était là."), QStringLiteral("verbum")};
    e.words = {QStringLiteral("aqua"), QStringLiteral("Vinum")};
    return e;
}

PathExercise pathExercise()
{
    PathExercise e;
    const QString word = QStringLiteral("ROSA");
    // The four letters of ROSA fill cells 0 to 3 in order; every other cell stays as built.
    for (int c = 0; c < word.size(); ++c)
        e.cells[c] = word.at(c);
    e.horizontal = QStringLiteral("1. Fleur\r\n2. Été");
    e.vertical = QStringLiteral("<i>aucun</i>");
    return e;
}

bool writeExercise(const QString &path, const AnyExercise &exercise)
{
    QString error;
    // Uses the same bytes the program writes (exerciseFileBytes), so a test file is what an editor
    // would save. The error text is dropped and only success is returned.
    return text::writeFileBytes(path, exerciseFileBytes(exercise), &error);
}

// The other windows of the program that are on screen.
QStringList visibleWindows()
{
    QStringList names;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Unnamed windows are listed by class name, so that any stray window still shows up in the
        // comparison.
        if (w->isVisible())
            names.append(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    }
    return names;
}

void clickRow(PuzzleEditor &w, int row)
{
    // Stands in for a mouse click: it makes the cell current, highlights it alone, and then asks
    // the row editor to open that row as it does after a click. Column 1 is the first text column;
    // column 0 holds the row number.
    w.grid()->setCurrentCell(row, 1);
    w.grid()->selectionModel()->select(w.grid()->model()->index(row, 1), QItemSelectionModel::ClearAndSelect);
    w.rowEditor()->editClickedRow();
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with init before each and cleanup
// after each, and every _data slot fills the rows of the slot with the same name.
class DesktopTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void severalKindsOpenAtOnce();
    void unreadableFileLeavesNoEmptyEditor();
    void sameKindGoesIntoTheOpenEditor_data();
    void sameKindGoesIntoTheOpenEditor();
    void droppedFilesOpen();
    void dialogsOfferTheFilesOfEachType_data();
    void dialogsOfferTheFilesOfEachType();
    void programKeepsRunningWhenTheLastEditorCloses();
    void previewWritesTheConvertedPage_data();
    void previewWritesTheConvertedPage();
    void previewsOfTwoEditorsStayApart();
    void checkListsProblemsAndChangesNothing();
    void betaCodeInTheFields_data();
    void betaCodeInTheFields();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // A fresh temporary folder for each test, made in init and removed in cleanup, so no test sees
    // another test's files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void DesktopTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void DesktopTest::cleanup()
{
    // No window outlives its test: the next one counts on an empty screen.
    for (QWidget *w : QApplication::topLevelWidgets())
        w->hide();
    // Lets queued events run, such as the deletion of editors that closed during the test, while
    // their files and folder still exist.
    QTest::qWait(0);
    // Removes the folder and everything written in it before the next init makes a new one.
    m_dir.reset();
}

void DesktopTest::severalKindsOpenAtOnce()
{
    // For this scope the scripted dialogs record messages, file dialogs and opened URLs, and
    // answer from what the test set beforehand.
    ui::ScopedScriptedDialogs dialogs;
    // Greek letters in the file name and mixed-case extensions (.QVD, .qvb, .Qvc) show that
    // neither affects opening.
    const QString puzzle = path(QStringLiteral("ἀρχή.QVD"));
    const QString choice = path(QStringLiteral("quiz.qvb")); // the extension in any case
    const QString grid = path(QStringLiteral("grille.Qvc"));
    QVERIFY(writeExercise(puzzle, puzzleExercise(QStringLiteral("Au commencement"))));
    QVERIFY(writeExercise(choice, choiceExercise()));
    QVERIFY(writeExercise(grid, pathExercise()));

    MainWindow main;
    main.show();
    const QString before = QDir::currentPath();
    QDir::setCurrent(m_dir->path()); // a name given relative to the starting folder
    // Two absolute paths and one name relative to the current folder; the count says how many
    // files opened, here all 3.
    const int opened = main.openFiles({puzzle, choice, QStringLiteral("grille.Qvc")});
    QDir::setCurrent(before);
    QCOMPARE(opened, 3);
    QCOMPARE(dialogs.messages(), QStringList());
    // While an editor is open the main window is hidden.
    QVERIFY(!main.isVisible());

    // The relative "grille.Qvc" is expected back as the absolute path grid, so the editor keeps
    // the resolved name.
    const QList<std::pair<ExerciseKind, QString>> expected = {
        {kindOf<PuzzleExercise>(), puzzle}, {kindOf<ChoiceExercise>(), choice}, {kindOf<PathExercise>(), grid}};
    // QPointer because each editor deletes itself after closing; the pointers must read as null
    // afterwards rather than dangle.
    QList<QPointer<EditorWindow>> editors;
    for (const auto &[kind, file] : expected) {
        EditorWindow *editor = main.editor(kind);
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->exerciseFileName(), file);
        // An editor that opened a file can save right away.
        QVERIFY(editor->saveAction()->isEnabled());
        editors.append(editor);
    }
    // No file of the market kind was given, so no market editor exists.
    QVERIFY(!main.editor(kindOf<MarketExercise>()));
    QCOMPARE(qobject_cast<PuzzleEditor *>(editors[0].data())->grid()->text(1, 1), QStringLiteral("Au commencement "));

    // The main window stays away until the last editor is closed.
    editors[1]->close();
    QVERIFY(!main.isVisible());
    // A closed editor is no longer returned for its kind, even before it is deleted.
    QVERIFY(!main.editor(kindOf<ChoiceExercise>()));
    editors[0]->close();
    QVERIFY(!main.isVisible());
    editors[2]->close();
    QVERIFY(main.isVisible());
    // QTRY_VERIFY waits, since the deletion happens later in the event loop, not inside close().
    for (const QPointer<EditorWindow> &editor : editors)
        QTRY_VERIFY(editor.isNull());

    // Opened again from the menu, an editor starts empty.
    main.findChild<QAction *>(QStringLiteral("sentier"))->trigger();
    // The action named "sentier" opened an editor of the path kind, and opening it hid the main
    // window again.
    QVERIFY(!main.isVisible());
    QCOMPARE(main.editor(kindOf<PathExercise>())->exerciseFileName(), QString());
    main.editor(kindOf<PathExercise>())->close();
    QVERIFY(main.isVisible());
}

void DesktopTest::unreadableFileLeavesNoEmptyEditor()
{
    ui::ScopedScriptedDialogs dialogs;
    const QString puzzle = path(QStringLiteral("exo.QVD"));
    QVERIFY(writeExercise(puzzle, puzzleExercise(QStringLiteral("un"))));
    MainWindow main;
    main.show();

    // Nothing opens: the main window stays, with the reasons.
    QCOMPARE(main.openFiles({path(QStringLiteral("absent.QVB")), path(QStringLiteral("notes.txt"))}), 0);
    // The failed choice file leaves no editor of its kind behind.
    QVERIFY(!main.editor(kindOf<ChoiceExercise>()));
    QVERIFY(main.isVisible());
    // One message per file: one for the missing QVB and one for the text file, which is not an
    // exercise.
    QCOMPARE(dialogs.messages().size(), 2);
    for (const QString &message : dialogs.messages())
        QVERIFY2(message.startsWith(QStringLiteral("Impossible d'ouvrir le fichier ")), qPrintable(message));

    // An editor that was already open keeps its exercise.
    QCOMPARE(main.openFiles({puzzle}), 1);
    auto *editor = qobject_cast<PuzzleEditor *>(main.editor(kindOf<PuzzleExercise>()));
    QCOMPARE(main.openFiles({path(QStringLiteral("absent.qvd"))}), 0);
    QCOMPARE(main.editor(kindOf<PuzzleExercise>()), editor);
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->exerciseFileName(), puzzle);
    // The grid still shows the first file's row, so the failed open replaced nothing.
    QCOMPARE(editor->grid()->text(1, 1), QStringLiteral("un "));
    QVERIFY(!main.isVisible());
    editor->close();
    QVERIFY(main.isVisible());
}

void DesktopTest::sameKindGoesIntoTheOpenEditor_data()
{
    QTest::addColumn<int>("answer"); // to the unsaved-changes question
    QTest::addColumn<bool>("secondOpened");
    QTest::addColumn<bool>("firstSaved");
    QTest::newRow("no: changes dropped") << int(Answer::No) << true << false;
    QTest::newRow("yes: changes saved first") << int(Answer::Yes) << true << true;
    QTest::newRow("cancel: nothing opens") << int(Answer::Cancel) << false << false;
}

void DesktopTest::sameKindGoesIntoTheOpenEditor()
{
    QFETCH(int, answer);
    QFETCH(bool, secondOpened);
    QFETCH(bool, firstSaved);
    ui::ScopedScriptedDialogs dialogs;
    const QString first = path(QStringLiteral("premier.QVD"));
    const QString second = path(QStringLiteral("second.qvd"));
    QVERIFY(writeExercise(first, puzzleExercise(QStringLiteral("premier"))));
    QVERIFY(writeExercise(second, puzzleExercise(QStringLiteral("second"))));
    const QByteArray firstBytes = contents(first);

    MainWindow main;
    main.show();
    QCOMPARE(main.openFiles({first}), 1);
    auto *editor = qobject_cast<PuzzleEditor *>(main.editor(kindOf<PuzzleExercise>()));
    QVERIFY(editor);
    // Editing the source text is enough to make the editor report itself modified.
    editor->sourceText()->setPlainText(QStringLiteral("texte changé"));
    QVERIFY(editor->isModified());

    dialogs.setNextAnswer(Answer(answer));
    // Yes and No go on to load the second file; Cancel keeps the first file and its changes, and
    // opens nothing.
    QCOMPARE(main.openFiles({second}), secondOpened ? 1 : 0);
    QCOMPARE(dialogs.messages().constFirst(), Unsaved);
    QCOMPARE(main.editor(kindOf<PuzzleExercise>()), editor); // the same window, no second puzzle editor
    QVERIFY(editor->isVisible());
    QVERIFY(!main.isVisible());
    QCOMPARE(editor->exerciseFileName(), secondOpened ? second : first);
    QCOMPARE(editor->grid()->text(1, 1), secondOpened ? QStringLiteral("second ") : QStringLiteral("premier "));
    // A newly loaded file leaves the editor unmodified; after Cancel the typed change is still
    // pending.
    QCOMPARE(editor->isModified(), !secondOpened);
    QCOMPARE(contents(first) != firstBytes, firstSaved);
    if (firstSaved)
        QVERIFY(parsePuzzleFile(contents(first)).sourceText.startsWith(QStringLiteral("texte changé")));
    QCOMPARE(dialogs.unexpected, 0);
    // Answers the unsaved-changes question that closing an editor still holding changes (after
    // Cancel) asks, so the close neither saves nor stalls.
    dialogs.setNextAnswer(Answer::No);
    editor->close();
    QVERIFY(main.isVisible());
}

void DesktopTest::droppedFilesOpen()
{
    ui::ScopedScriptedDialogs dialogs;
    const QString puzzle = path(QStringLiteral("exo.QVD"));
    const QString market = path(QStringLiteral("marché.QVA"));
    const QString notes = path(QStringLiteral("notes.txt"));
    QVERIFY(writeExercise(puzzle, puzzleExercise(QStringLiteral("glissé"))));
    QVERIFY(writeExercise(market, marketExercise()));
    QVERIFY(QFile(notes).open(QIODevice::WriteOnly));

    MainWindow main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));

    // Sends a synthetic drag-enter to the main window and reports whether the window accepted it,
    // which decides whether a drop may follow.
    auto dragEnter = [&main](const QMimeData &data) {
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&main, &enter);
        return enter.isAccepted();
    };
    QMimeData textOnly;
    textOnly.setText(puzzle);
    // Plain text that spells a path is not a file, so it is refused.
    QVERIFY(!dragEnter(textOnly));
    QMimeData notExercises;
    // A local file that is not an exercise and a remote URL with an exercise extension: neither
    // counts, so the drag is refused.
    notExercises.setUrls({QUrl::fromLocalFile(notes), QUrl(QStringLiteral("https://example.org/exo.QVD"))});
    QVERIFY(!dragEnter(notExercises));

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(puzzle), QUrl::fromLocalFile(notes), QUrl::fromLocalFile(market)});
    // One local exercise file in the list is enough for the drag to be accepted, even with a text
    // file among them.
    QVERIFY(dragEnter(files));
    // Sent directly after the accepted drag-enter, as a real drag and drop would do.
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&main, &drop);
    QVERIFY(drop.isAccepted());

    // QTRY_VERIFY waits in case the dropped files open only after the event has returned.
    QTRY_VERIFY(main.editor(kindOf<MarketExercise>()));
    QVERIFY(main.editor(kindOf<PuzzleExercise>()));
    QCOMPARE(main.editor(kindOf<PuzzleExercise>())->exerciseFileName(), puzzle);
    QCOMPARE(main.editor(kindOf<MarketExercise>())->exerciseFileName(), market);
    QVERIFY(!main.isVisible());
    // The files that open give no message; only notes.txt does, and its message names it.
    QCOMPARE(dialogs.messages().size(), 1); // notes.txt
    QVERIFY(dialogs.messages().constFirst().contains(notes));
    main.editor(kindOf<MarketExercise>())->close();
    main.editor(kindOf<PuzzleExercise>())->close();
    QVERIFY(main.isVisible());
}

void DesktopTest::dialogsOfferTheFilesOfEachType_data()
{
    // Values below zero pick a window instead of an exercise kind; any other value is cast to
    // ExerciseKind.
    QTest::addColumn<int>("kind"); // -1: the main window, -2: the lesson's window
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("save"); // a new exercise's "Enregistrer sous..."
    // Each filter is a description followed by its patterns, and pairs are joined with '|'. The
    // main window lists the files of every exercise kind plus lessons, and it has no save dialog,
    // so its save filter is empty.
    QTest::newRow("main window") << -1
                                 << QStringLiteral("Fichiers exercices (*.QVD *.QVB *.QVA *.QVC *.quorvane)"
                                                   "|*.QVD;*.QVB;*.QVA;*.QVC;*.quorvane"
                                                   "|Séances Quorvane (*.quorvane-lesson)|*.quorvane-lesson")
                                 << QString();
    QTest::newRow("lesson") << -2 << QStringLiteral("Séances Quorvane (*.quorvane-lesson)|*.quorvane-lesson")
                            << QStringLiteral("Séances Quorvane (*.quorvane-lesson)|*.quorvane-lesson");
    QTest::newRow("puzzle") << int(kindOf<PuzzleExercise>())
                            << QStringLiteral("Fichiers exercices (*.quorvane *.QVD)|*.quorvane;*.QVD")
                            << QStringLiteral("Exercices Quorvane (*.quorvane)|*.quorvane|Fichiers exercices (*.QVD)|*.QVD");
    QTest::newRow("market") << int(kindOf<MarketExercise>())
                            << QStringLiteral("Fichiers exercices (*.quorvane *.QVA)|*.quorvane;*.QVA")
                            << QStringLiteral("Exercices Quorvane (*.quorvane)|*.quorvane|Fichiers exercices (*.QVA)|*.QVA");
    // Kept in the Quorvane file alone: its dialogs offer that file only, never
    // every file ("*") nor the same filter twice.
    QTest::newRow("gaps") << int(kindOf<GapsExercise>()) << QStringLiteral("Fichiers exercices (*.quorvane)|*.quorvane")
                          << QStringLiteral("Exercices Quorvane (*.quorvane)|*.quorvane");
}

void DesktopTest::dialogsOfferTheFilesOfEachType()
{
    QFETCH(int, kind);
    QFETCH(QString, open);
    QFETCH(QString, save);
    ui::ScopedScriptedDialogs dialogs;
    // An empty file name stands for a cancelled dialog, so nothing is opened and only the dialog's
    // filter is recorded.
    dialogs.setNextFileName(QString()); // cancelled
    if (kind == -1) {
        MainWindow main;
        main.openFromDialog();
        // The main window shows only an open dialog, which is why this branch returns after one
        // check.
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown.at(0).kind, QStringLiteral("open"));
        QCOMPARE(dialogs.shown.at(0).text, open);
        return;
    }
    if (kind == -2) {
        LessonWindow lesson;
        // The lesson window lives on the stack, so it must not delete itself on close.
        lesson.setAttribute(Qt::WA_DeleteOnClose, false);
        lesson.open();
        // The open dialog used up the previous answer; the save dialog needs its own cancelled
        // answer.
        dialogs.setNextFileName(QString());
        // A cancelled "save as" reports failure.
        QVERIFY(!lesson.saveAs());
    } else {
        auto editor = test::makeEditor(ExerciseKind(kind));
        editor->open();
        dialogs.setNextFileName(QString());
        QVERIFY(!editor->saveAs());
    }
    // Exactly two dialogs, in order: the open dialog with the open filter, then the save dialog
    // with the save filter.
    QCOMPARE(dialogs.shown.size(), 2);
    QCOMPARE(dialogs.shown.at(0).kind, QStringLiteral("open"));
    QCOMPARE(dialogs.shown.at(0).text, open);
    QCOMPARE(dialogs.shown.at(1).kind, QStringLiteral("save"));
    QCOMPARE(dialogs.shown.at(1).text, save);
}

void DesktopTest::programKeepsRunningWhenTheLastEditorCloses()
{
    // In the running program, closing the last editor must bring the main
    // window back rather than end the program for want of a window.
    QCOMPARE(visibleWindows(), QStringList());
    MainWindow main;
    main.show();
    // Opening an editor from the main window hides the main window, so the editor is the only
    // window on screen.
    QPointer<EditorWindow> editor = main.openEditor(kindOf<ChoiceExercise>());
    QCOMPARE(visibleWindows(), QStringList{editor->objectName()});

    // The timers use guard as their context, so their lambdas are dropped with it if the test ends
    // before they fire.
    QObject guard; // the timers die with the test
    bool mainShown = false;
    // Closes the editor once the event loop runs, the moment the last visible window goes away.
    QTimer::singleShot(0, &guard, [&] { editor->close(); });
    QTimer::singleShot(300, &guard, [&] {
        mainShown = main.isVisible();
        // Exit code 7 proves the loop ended through this timer and not by the application quitting
        // when its last window closed.
        QCoreApplication::exit(7);
    });
    QCOMPARE(QApplication::exec(), 7);
    QVERIFY(mainShown);
    QVERIFY(editor.isNull());
}

void DesktopTest::previewWritesTheConvertedPage_data()
{
    QTest::addColumn<AnyExercise>("exercise");
    QTest::newRow("puzzle") << AnyExercise(puzzleExercise(QStringLiteral("ἐν ἀρχῇ")));
    QTest::newRow("choice") << AnyExercise(choiceExercise());
    QTest::newRow("market") << AnyExercise(marketExercise());
    QTest::newRow("path") << AnyExercise(pathExercise());
}

void DesktopTest::previewWritesTheConvertedPage()
{
    QFETCH(AnyExercise, exercise);
    ui::ScopedScriptedDialogs dialogs;
    const ExerciseKind kind = kindOf(exercise);
    // The file extension comes from the kind, so every row of the data slot writes a file its
    // editor can open.
    const QString file = path(QStringLiteral("exercice") + extensionOf(kind));
    // The upper-case .HTML extension is checked again on the preview's file name.
    const QString page = path(QStringLiteral("page.HTML"));
    QVERIFY(writeExercise(file, exercise));
    const QByteArray fileBytes = contents(file);

    // An editor built alone, with no main window, and owned by the test.
    std::unique_ptr<EditorWindow> w(editorEntry(kind).make());
    // "Aperçu dans le navigateur" comes right after "Conversion HTML".
    const QList<QAction *> items = w->fileMenu()->actions();
    // Finds "Conversion HTML" by object name; the item right after it must be the preview.
    const auto convert = std::find_if(items.begin(), items.end(),
                                      [](QAction *a) { return a->objectName() == u"convertToHtml"; });
    QVERIFY(convert != items.end() && convert + 1 != items.end());
    QCOMPARE((*(convert + 1))->text(), QStringLiteral("Aperçu dans le navigateur"));

    QVERIFY(w->openExerciseFile(file));
    // The conversion asks for a page name; this one answers it and the message names the page
    // written.
    dialogs.setNextFileName(page);
    w->convertToHtml();
    QCOMPARE(dialogs.messages(), QStringList{pageWrittenMessage(page)});
    // Clears what the conversion recorded, so the following checks count only what the preview
    // did.
    dialogs.clear();

    (*(convert + 1))->trigger();
    QCOMPARE(dialogs.shown.size(), 0); // no dialog, no message
    QCOMPARE(dialogs.openedUrls.size(), 1);
    const QString preview = dialogs.openedUrls.constFirst().toLocalFile();
    QCOMPARE(preview, w->previewFileName());
    // The preview page goes to another folder than the exercise and the converted page.
    QVERIFY(QFileInfo(preview).absolutePath() != m_dir->path());
    QVERIFY(preview.endsWith(QStringLiteral(".HTML")));

    // The page the conversion wrote, and the one quorvane-convert builds.
    QCOMPARE(contents(preview), contents(page));
    AnyExercise read;
    QString error;
    QVERIFY(readExerciseFile(file, &read, &error));
    // The same page is built from the file read back, with the modern style.
    QCOMPARE(contents(preview), pageFileBytes(read, deploymentSettings(), PageStyle::Modern));

    // The exercise, its file and both file names are as they were.
    QCOMPARE(w->exerciseFileName(), file);
    QCOMPARE(w->modernPageFileName(), page);
    QCOMPARE(contents(file), fileBytes);
    // Neither the conversion nor the preview marked the exercise as changed.
    QVERIFY(!w->isModified());

    // A second preview replaces the first page.
    w->preview();
    // A second preview writes over the same file instead of making a new one.
    QCOMPARE(dialogs.openedUrls.size(), 2);
    QCOMPARE(dialogs.openedUrls.at(1).toLocalFile(), preview);
    QCOMPARE(contents(preview), contents(page));
}

void DesktopTest::previewsOfTwoEditorsStayApart()
{
    ui::ScopedScriptedDialogs dialogs;
    const QString puzzle = path(QStringLiteral("exo.QVD"));
    const QString choice = path(QStringLiteral("exo.QVB"));
    QVERIFY(writeExercise(puzzle, puzzleExercise(QStringLiteral("un"))));
    QVERIFY(writeExercise(choice, choiceExercise()));
    MainWindow main;
    // The main window is never shown here; openFiles works on it all the same.
    QCOMPARE(main.openFiles({puzzle, choice}), 2);
    EditorWindow *editors[] = {main.editor(kindOf<PuzzleExercise>()), main.editor(kindOf<ChoiceExercise>())};
    for (EditorWindow *editor : editors)
        editor->previewClassic();
    QCOMPARE(dialogs.openedUrls.size(), 2);
    // Each editor writes its own preview file, so one editor's preview does not overwrite the
    // other's.
    QVERIFY(dialogs.openedUrls[0] != dialogs.openedUrls[1]);
    const QString files[] = {puzzle, choice};
    for (int i = 0; i < 2; ++i) {
        AnyExercise read;
        QString error;
        QVERIFY(readExerciseFile(files[i], &read, &error));
        // The classic preview matches the page built with the default style.
        QCOMPARE(contents(dialogs.openedUrls[i].toLocalFile()), pageFileBytes(read, deploymentSettings()));
    }
    for (EditorWindow *editor : editors)
        editor->close();
    QCOMPARE(dialogs.unexpected, 0);
}

void DesktopTest::checkListsProblemsAndChangesNothing()
{
    ui::ScopedScriptedDialogs dialogs;
    PuzzleEditor puzzle;
    // An empty puzzle exercise gives the one message "Aucun problème détecté.".
    puzzle.showCheckReport();
    QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("Aucun problème détecté.")});

    dialogs.clear();
    ChoiceEditor choice;
    ChoiceExercise e;
    // questions[1] is reported as "Question 2". Its choices 1 and 3 are both "rosa", and the Greek
    // in the question text is left for the check to accept.
    e.questions[1] = {QStringLiteral("Quel mot ? λόγος"), QStringLiteral("rosa"), {QStringLiteral("rosa"),
                      QStringLiteral("rosae"), QStringLiteral("rosa")}};
    choice.showExercise(e);
    choice.showCheckReport();
    QCOMPARE(dialogs.messages().size(), 1);
    const QStringList lines = dialogs.messages().constFirst().split(u'\n');
    // Greek is no problem: the file holds it.
    QCOMPARE(lines.size(), 1);
    // The one line names the repeated choices, 1 and 3.
    QVERIFY2(lines[0].startsWith(QStringLiteral("Question 2\u00a0: les choix 1 et 3")), qPrintable(lines[0]));
    // The check only reports: the exercise shown and its modified state stay as they were.
    QCOMPARE(choice.exercise(), e);
    QVERIFY(!choice.isModified());
    QCOMPARE(dialogs.unexpected, 0);
}

void DesktopTest::betaCodeInTheFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("before");
    // With -1 the whole field is converted and the length is ignored.
    QTest::addColumn<int>("selectionStart"); // -1: nothing selected
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("after");
    // Start 7 and length 6 select "lo/gos" alone; only that part becomes "λόγος" and the words
    // around it stay.
    QTest::newRow("segment, selection") << "segment" << QStringLiteral("le mot lo/gos ici") << 7 << 6
                                        << QStringLiteral("le mot λόγος ici");
    QTest::newRow("segment, whole field") << "segment" << QStringLiteral("a)/nqrwpos") << -1 << 0 << QStringLiteral("ἄνθρωπος");
    QTest::newRow("answer, whole field") << "answer" << QStringLiteral("*)odusseu/s") << -1 << 0 << QStringLiteral("Ὀδυσσεύς");
    QTest::newRow("answer, not Beta Code") << "answer" << QStringLiteral("déjà vu") << -1 << 0 << QStringLiteral("déjà vu");
    // Start 12 falls just past "e)n a)rxh=|" (11 characters) and its line break, and length 14
    // covers "h)=n o( lo/gos", so only the second line converts.
    QTest::newRow("source text, selected line") << "sourceText" << QStringLiteral("e)n a)rxh=|\nh)=n o( lo/gos") << 12 << 14
                                                << QStringLiteral("e)n a)rxh=|\nἦν ὁ λόγος");
    // The doubled backslash is C++ escaping for one backslash, the Beta Code grave after "kai".
    QTest::newRow("source text, whole field") << "sourceText" << QStringLiteral("th=| a)rxh=|\nkai\\ lo/gos;") << -1 << 0
                                              << QStringLiteral("τῇ ἀρχῇ\nκαὶ λόγος;");
}

void DesktopTest::betaCodeInTheFields()
{
    QFETCH(QString, field);
    QFETCH(QString, before);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, after);
    PuzzleEditor w;
    w.show();
    // The window must be active for focus and the keyboard shortcut to reach it.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Row 3 is empty in a new editor, so every panel field starts empty.
    clickRow(w, 3); // shows the edit panel

    // The panel's fields are found by object name, the same names the data rows use.
    QWidget *widget = w.findChild<QWidget *>(field);
    QVERIFY(widget);
    widget->setFocus();
    // QTRY_COMPARE waits, since focus can change only after events are processed.
    QTRY_COMPARE(QApplication::focusWidget(), widget);
    auto *line = qobject_cast<QLineEdit *>(widget);
    if (line) {
        line->setText(before);
        if (selectionStart >= 0)
            line->setSelection(selectionStart, selectionLength);
    } else {
        w.sourceText()->setPlainText(before);
        QTextCursor cursor = w.sourceText()->textCursor();
        // Without a selection the cursor sits at the start with nothing selected; otherwise the
        // anchor stays at the start and the cursor moves to the end of the selection.
        cursor.setPosition(selectionStart >= 0 ? selectionStart : 0);
        if (selectionStart >= 0)
            cursor.setPosition(selectionStart + selectionLength, QTextCursor::KeepAnchor);
        w.sourceText()->setTextCursor(cursor);
    }

    QAction *convert = w.findChild<QAction *>(QStringLiteral("betacode"));
    QVERIFY(convert);
    QCOMPARE(convert->text(), QStringLiteral("Convertir le bêta-code"));
    // Sends the action's own shortcut to the window instead of triggering the action, so the
    // shortcut must reach the focused field.
    QTest::keySequence(&w, convert->shortcut());

    QCOMPARE(line ? line->text() : w.sourceText()->toPlainText(), after);
    // The selection covers the converted text: its length changes by the same amount as the whole
    // field. In the first row, 17 characters become 16, so 6 − 1 = 5 characters, "λόγος", stay
    // selected.
    if (line && selectionStart >= 0)
        QCOMPARE(line->selectedText(), after.mid(selectionStart, after.size() - before.size() + selectionLength));
    // The other fields are left alone.
    for (const char *name : {"segment", "answer", "sourceText"}) {
        // The converted field is skipped; every other field must still be empty.
        if (field == QLatin1String(name))
            continue;
        QWidget *other = w.findChild<QWidget *>(QLatin1String(name));
        if (auto *otherLine = qobject_cast<QLineEdit *>(other))
            QCOMPARE(otherLine->text(), QString());
        else
            QCOMPARE(qobject_cast<QPlainTextEdit *>(other)->toPlainText(), QString());
    }
    // The conversion changes only the panel; grid row 3 is still empty.
    QCOMPARE(w.grid()->text(3, 1), QString()); // stored only by "Ajouter/Modifier"
}

// Creates the QApplication the window tests need and runs every slot of DesktopTest.
QTEST_MAIN(DesktopTest)
#include "tst_desktop.moc"
