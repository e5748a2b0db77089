// How the windows look and answer the keyboard: Qt's French texts, the splash's
// lines, the frame's standard actions and recent files, the keyboard of the
// path grid, Beta Code in every editor.
#include "core/deployment_settings.h"
#include "core/types/exercise_types.h"
#include "gui/app_context.h"
#include "gui/choice/choice_editor.h"
#include "gui/dialog_service.h"
#include "gui/editors/editor_list.h"
#include "gui/grid/grid_model.h"
#include "gui/grid/grid_view.h"
#include "gui/app/main_window.h"
#include "gui/market/market_editor.h"
#include "gui/path/path_editor.h"
#include "gui/puzzle/puzzle_editor.h"
#include "gui/recent_files.h"
#include "gui/app/splash_window.h"
#include "gui/translations.h"
#include "gui/widgets/question_grid.h"
#include "support/editors.h"
#include "support/scripted_dialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace qv;
using Answer = ui::DialogService::Answer;

namespace {

// Removes every '&' so a caption compares as the user reads it, e.g. "&Nouveau" becomes "Nouveau";
// fileAction relies on this to find actions whatever their mnemonic.
QString withoutMnemonic(QString text)
{
    return text.remove(u'&');
}

// Built once, on the first call, in the fixed order puzzle, choice, market, path. recentFiles
// depends on that order through n % 4, so exo8 is a puzzle file and exo9 a choice file.
const QList<ExerciseKind> &allKinds()
{
    static const QList<ExerciseKind> kinds{kindOf<PuzzleExercise>(), kindOf<ChoiceExercise>(), kindOf<MarketExercise>(), kindOf<PathExercise>()};
    return kinds;
}

// An exercise file of `kind` whose first text shows `marker`.
AnyExercise sampleExercise(ExerciseKind kind, const QString &marker)
{
    // Only the first row, question or clue of each kind gets the marker, so newExercise can tell a
    // loaded file from an empty one by searching the window for that text.
    switch (kind) {
    case kindOf<PuzzleExercise>(): {
        PuzzleExercise e;
        e.rows[0].segment = marker;
        return e;
    }
    case kindOf<ChoiceExercise>(): {
        ChoiceExercise e;
        e.questions[0] = {marker, QStringLiteral("a"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}};
        return e;
    }
    case kindOf<MarketExercise>(): {
        MarketExercise e;
        e.rows[0].sentenceStart = marker;
        return e;
    }
    case kindOf<PathExercise>(): {
        PathExercise e;
        e.horizontal = marker;
        return e;
    }
    }
    // Reached only for a kind outside the four cases; the caller then writes an empty AnyExercise.
    return {};
}

bool writeExercise(const QString &path, const AnyExercise &e)
{
    QFile f(path);
    // The write is skipped when open fails, and WriteOnly truncates an existing file. A write of
    // zero bytes also counts as failure, so an exercise that serialises to nothing fails the
    // QVERIFY around the call.
    return f.open(QIODevice::WriteOnly) && f.write(exerciseFileBytes(e)) > 0;
}

QAction *fileAction(QMainWindow *w, const QString &caption)
{
    // Only the menu whose object name is "fichier" is searched, so actions in other menus are
    // never returned. A missing menu and a missing caption both give nullptr, and the first
    // matching action wins.
    QMenu *file = w->menuBar()->findChild<QMenu *>(QStringLiteral("fichier"));
    if (!file)
        return nullptr;
    for (QAction *a : file->actions()) {
        if (withoutMnemonic(a->text()) == caption)
            return a;
    }
    return nullptr;
}

} // namespace

// Qt Test runs the private slots in the order they are declared here, and each "_data" slot feeds
// its rows to the slot of the same name. initTestCase must run first because it redirects the
// settings that RecentFiles reads.
class ScreensTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void unsavedQuestionInFrench();
    void splashShowsDeploymentLines();
    void standardActions_data();
    void standardActions();
    void newExercise_data();
    void newExercise();
    void saveKeyOnUnnamedExercise();
    void recentFiles();
    void missingRecentFile();
    void openDialogOpensEachInItsEditor();
    void pathGridArrows();
    void pathGridTyping();
    void betaCode_data();
    void betaCode();

private:
    // Lives as long as the test object, so the settings path set in initTestCase stays valid for
    // every test; the directory is deleted with the object.
    QTemporaryDir m_settings;
};

void ScreensTest::initTestCase()
{
    // Fails the whole run when the French catalogue cannot be installed, because later tests
    // compare button captions such as "Annuler" and "Oui".
    QVERIFY2(ui::installFrenchTranslations(QCoreApplication::instance()), "Qt's French translations (qt6-translations-l10n)");
    // The recent files go to a settings file of this run only.
    QVERIFY(m_settings.isValid());
    // Points native user-scope settings at this run's directory. The empty check that follows
    // confirms that the RecentFiles singleton starts with no files.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    QVERIFY(ui::RecentFiles::instance().files().isEmpty());
}

// The real message box of the unsaved-changes question, with Qt's standard buttons.
void ScreensTest::unsavedQuestionInFrench()
{
    PuzzleEditor w;
    w.show();
    // Setting text in the source box is enough to mark the editor modified, so maybeSave has a
    // question to ask.
    w.sourceText()->setPlainText(QStringLiteral("λόγος"));
    QVERIFY(w.isModified());

    QStringList buttons;
    // maybeSave blocks in the message box's own event loop, so the zero-delay timer runs inside
    // that loop while the box is open. The lambda records every caption and clicks Cancel. If no
    // modal box is active it does nothing, and the comparison below then fails on an empty list.
    QTimer::singleShot(0, this, [&buttons] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton *b : box->buttons())
            buttons.append(withoutMnemonic(b->text()));
        box->button(QMessageBox::Cancel)->click();
    });
    QVERIFY(!w.maybeSave()); // cancelled: the exercise stays
    // Button order depends on the platform style, so the captions are sorted before they are
    // compared.
    buttons.sort();
    QCOMPARE(buttons, (QStringList{QStringLiteral("Annuler"), QStringLiteral("Non"), QStringLiteral("Oui")}));
    // Clearing WA_DeleteOnClose means a close of this stack-allocated window cannot lead Qt to
    // delete it a second time.
    w.setAttribute(Qt::WA_DeleteOnClose, false);
}

void ScreensTest::splashShowsDeploymentLines()
{
    // The current settings are kept in "before" and restored right after the splash is built,
    // before any QVERIFY. A failing check returns early, so restoring later could leave altered
    // settings in place for the tests that follow.
    const DeploymentSettings before = deploymentSettings();
    DeploymentSettings s = before;
    s.systemLine = QStringLiteral("Linux, Windows & macOS");
    s.dateLine = QStringLiteral("Septembre 2027");
    setDeploymentSettings(s);
    // The splash reads the deployment settings when it is constructed, so its labels already hold
    // the changed lines when they are collected below.
    SplashWindow splash;
    QStringList texts;
    for (const QLabel *label : splash.findChildren<QLabel *>())
        texts.append(label->text());
    setDeploymentSettings(before);
    QVERIFY(texts.contains(s.systemLine));
    QVERIFY(texts.contains(s.dateLine));
    QVERIFY(texts.contains(QStringLiteral("Version 1.0")));
    // These negative checks prove the fixed text is replaced by the configured lines rather than
    // shown next to them.
    QVERIFY(!texts.contains(QStringLiteral("Windows 98, NT, 2000 & XP")));
    QVERIFY(!texts.contains(QStringLiteral("Janvier 2005")));
}

void ScreensTest::standardActions_data()
{
    // The kind travels as an int, and each row is named after the kind's extension, so a failure
    // names the file type.
    QTest::addColumn<int>("kind");
    for (ExerciseKind kind : allKinds())
        QTest::newRow(qPrintable(extensionOf(kind))) << int(kind);
}

// The keys every editor answers, and where its menus stand.
void ScreensTest::standardActions()
{
    QFETCH(int, kind);
    // make() hands over a raw window that the unique_ptr now owns. With WA_DeleteOnClose cleared,
    // the Ctrl+W close at the end only hides it, and the unique_ptr stays its only deleter.
    std::unique_ptr<EditorWindow> w(editorEntry(ExerciseKind(kind)).make());
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    QAction *newItem = fileAction(w.get(), QStringLiteral("Nouveau"));
    QVERIFY(newItem);
    // fileAction ignores mnemonics, so the exact text is checked again here to pin the '&' before
    // the N.
    QCOMPARE(newItem->text(), QStringLiteral("&Nouveau"));
    QCOMPARE(newItem->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    QAction *preview = fileAction(w.get(), QStringLiteral("Aperçu dans le navigateur"));
    QVERIFY(preview);
    QCOMPARE(preview->shortcut(), QKeySequence(Qt::Key_F5));
    // The modern preview is optional: its shortcut is checked only in editors that have the
    // action.
    if (QAction *modern = fileAction(w.get(), QStringLiteral("Aperçu moderne dans le navigateur")))
        QCOMPARE(modern->shortcut(), QKeySequence(QStringLiteral("Shift+F5")));
    QAction *close = fileAction(w.get(), QStringLiteral("Fermer"));
    QVERIFY(close);
    QCOMPARE(close->shortcut(), QKeySequence(QStringLiteral("Ctrl+W")));
    QVERIFY(w->recentFilesMenu());
    QCOMPARE(w->recentFilesMenu()->title(), QStringLiteral("Fichiers &récents"));
    // Nothing else answers Ctrl+P (printing), and "&Grec" stands between "&Fichier" and "&Aide".
    for (QAction *a : w->findChildren<QAction *>())
        QVERIFY(a->shortcut() != QKeySequence(QStringLiteral("Ctrl+P")));
    // Menu titles are kept with their mnemonics. mid(0, 1) and mid(size - 2) return shorter lists
    // on a short menu bar, so the comparison fails instead of reading out of range.
    QStringList menus;
    for (QAction *a : w->menuBar()->actions())
        menus.append(a->text());
    QCOMPARE(menus.mid(0, 1), QStringList{QStringLiteral("&Fichier")});
    QCOMPARE(menus.mid(menus.size() - 2), (QStringList{QStringLiteral("&Grec"), QStringLiteral("&Aide")}));

    // Ctrl+W closes the window (nothing to save).
    w->show();
    // Shortcuts fire only in the active window, hence the wait. QTRY_VERIFY polls because the
    // close may be handled after keySequence returns.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QTest::keySequence(w.get(), QKeySequence(QStringLiteral("Ctrl+W")));
    QTRY_VERIFY(!w->isVisible());
}

void ScreensTest::newExercise_data()
{
    // Reuses the same four rows, one per exercise kind.
    standardActions_data();
}

// "Nouveau" asks about the changes, then shows an empty exercise with no file name.
void ScreensTest::newExercise()
{
    QFETCH(int, kind);
    // From its use in this file, the scripted-dialogs object answers each question from a script
    // for the rest of the scope. It records messages and file dialogs and counts calls it had no
    // answer for in "unexpected".
    ui::ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    // The file name ends in the kind's own extension, e.g. exo.QVD for a puzzle, so the editor
    // accepts it.
    const QString file = dir.filePath(QStringLiteral("exo") + extensionOf(ExerciseKind(kind)));
    QVERIFY(writeExercise(file, sampleExercise(ExerciseKind(kind), QStringLiteral("marque"))));
    std::unique_ptr<EditorWindow> w(editorEntry(ExerciseKind(kind)).make());
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QVERIFY(w->openExerciseFile(file));
    // Searches line edits, plain-text boxes and every cell of a question grid, and returns at the
    // first one that contains the text. It captures the unique_ptr by reference, so it always
    // looks at the current window.
    auto shows = [&w](const QString &text) {
        for (QLineEdit *f : w->findChildren<QLineEdit *>())
            if (f->text().contains(text))
                return true;
        for (QPlainTextEdit *f : w->findChildren<QPlainTextEdit *>())
            if (f->toPlainText().contains(text))
                return true;
        if (auto *grid = w->findChild<ui::QuestionGrid *>())
            for (int r = 0; r < grid->rowCount(); ++r)
                for (int c = 0; c < grid->columnCount(); ++c)
                    if (grid->text(r, c).contains(text))
                        return true;
        return false;
    };
    QVERIFY(shows(QStringLiteral("marque")));
    // A change, as the teacher makes it in each editor.
    switch (ExerciseKind(kind)) {
    case kindOf<PuzzleExercise>():
        static_cast<PuzzleEditor *>(w.get())->sourceText()->setPlainText(QStringLiteral("λόγος"));
        break;
    case kindOf<PathExercise>():
        static_cast<PathEditor *>(w.get())->verticalClues()->setPlainText(QStringLiteral("1. λόγος"));
        break;
    case kindOf<MarketExercise>(): {
        auto *market = static_cast<MarketEditor *>(w.get());
        market->newWordField()->setText(QStringLiteral("λόγος"));
        market->addWord();
        break;
    }
    case kindOf<ChoiceExercise>(): {
        auto *choice = static_cast<ChoiceEditor *>(w.get());
        // Both the current cell and the selection are set, and editClickedRow then opens the edit
        // panel for row 2.
        choice->grid()->setCurrentCell(2, 1);
        choice->grid()->selectionModel()->select(choice->grid()->model()->index(2, 1), QItemSelectionModel::ClearAndSelect);
        choice->rowEditor()->editClickedRow();
        choice->questionField()->setPlainText(QStringLiteral("Quoi ?"));
        for (QLineEdit *f : {choice->exactAnswerField(), choice->choice1Field()})
            f->setText(QStringLiteral("a"));
        choice->choice2Field()->setText(QStringLiteral("b"));
        choice->choice3Field()->setText(QStringLiteral("c"));
        choice->rowEditor()->storeRow();
        break;
    }
    }
    QVERIFY(w->isModified());

    // Cancel keeps everything.
    dialogs.setNextAnswer(Answer::Cancel);
    // QKeySequence::New is Ctrl+N, the shortcut checked in standardActions. Cancel must leave one
    // message recorded, the marker shown and the file name unchanged.
    QTest::keySequence(w.get(), QKeySequence::New);
    QCOMPARE(dialogs.messages().size(), 1);
    QVERIFY(shows(QStringLiteral("marque")));
    QCOMPARE(w->exerciseFileName(), file);

    // No: dropped.
    dialogs.setNextAnswer(Answer::No);
    // The second request goes through the menu action rather than the key, so both routes to
    // "Nouveau" are covered; answering No discards the change.
    fileAction(w.get(), QStringLiteral("Nouveau"))->trigger();
    QVERIFY(!shows(QStringLiteral("marque")));
    QVERIFY(w->exerciseFileName().isEmpty());
    QVERIFY(!w->isModified());
    // With no file name the Save action is disabled. scriptUsedUp then proves both scripted
    // answers were consumed: one question per "Nouveau".
    QVERIFY(!w->saveAction()->isEnabled());
    QVERIFY(dialogs.scriptUsedUp());
    QCOMPARE(dialogs.unexpected, 0);
}

// Ctrl+S on an exercise never saved asks for a name, as "Enregistrer sous".
void ScreensTest::saveKeyOnUnnamedExercise()
{
    ui::ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    PuzzleEditor w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.sourceText()->setPlainText(QStringLiteral("λόγος"));
    // A disabled QAction does not fire its shortcut, so the Ctrl+S below must reach a handler
    // other than this action; the test expects that handler to open the save dialog.
    QVERIFY(!w.saveAction()->isEnabled());
    const QString file = dir.filePath(QStringLiteral("nouveau.QVD"));
    dialogs.setNextFileName(file);
    QTest::keySequence(&w, QKeySequence::Save);
    // value(0) returns a default entry when no dialog was shown, so the comparison fails cleanly
    // instead of indexing an empty list.
    QCOMPARE(dialogs.shown.value(0).kind, QStringLiteral("save"));
    QCOMPARE(w.exerciseFileName(), file);
    QVERIFY(QFile::exists(file));
    QVERIFY(w.saveAction()->isEnabled());
    // Named now: the same key saves without a dialog.
    w.sourceText()->appendPlainText(QStringLiteral("ἔργον"));
    // Forgets the dialogs recorded so far, so the empty check below covers only this second save.
    dialogs.clear();
    QTest::keySequence(&w, QKeySequence::Save);
    QVERIFY(dialogs.messages().isEmpty());
    QVERIFY(test::saidSaved(&w, file));
    QVERIFY(!w.isModified());
    QCOMPARE(dialogs.unexpected, 0);
}

// Files opened or saved in any editor are listed, last first, eight at most, and
// a recent file opens in the editor of its type, from an editor or the main window.
void ScreensTest::recentFiles()
{
    ui::ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    // Empties the shared list first, because earlier tests may have added files to the singleton.
    ui::RecentFiles::instance().setFiles({});
    QStringList written;
    for (int n = 0; n < 10; ++n) {
        // Kinds cycle every four files. n = 9 gives index 1, a choice file (exo9.QVB), and n = 8
        // gives index 0, a puzzle file (exo8.QVD).
        const ExerciseKind kind = allKinds().at(n % 4);
        const QString file = dir.filePath(QStringLiteral("exo%1%2").arg(n).arg(extensionOf(kind)));
        QVERIFY(writeExercise(file, sampleExercise(kind, QStringLiteral("numéro %1").arg(n))));
        // prepend keeps "written" newest first: written[0] is exo9 and written[1] is exo8.
        written.prepend(file);
    }
    MainWindow main;
    main.show();
    // The reversed range opens exo0 first and exo9 last. All ten count as opened, but only the
    // eight newest, exo9 down to exo2, stay listed.
    QCOMPARE(main.openFiles(QStringList(written.crbegin(), written.crend())), 10);
    QCOMPARE(ui::RecentFiles::instance().files(), written.mid(0, 8));

    // The main window's menu lists them, and one chosen opens in its editor.
    auto *recentMenu = main.menuBar()->findChild<QMenu *>(QStringLiteral("recents"));
    QVERIFY(recentMenu);
    QCOMPARE(recentMenu->title(), QStringLiteral("Fichiers &récents"));
    QCOMPARE(recentMenu->actions().size(), 8);
    // Entries are numbered from "&1" and show only the file name, newest first.
    QCOMPARE(recentMenu->actions().constFirst()->text(), QStringLiteral("&1 exo9.QVB"));
    // Closing every editor must bring the main window back; QTRY_VERIFY polls because it reappears
    // after the close is processed.
    for (ExerciseKind kind : allKinds())
        main.editor(kind)->close();
    QTRY_VERIFY(main.isVisible());

    // From the path editor, a puzzle file opens in a puzzle editor of its own.
    EditorWindow *path = main.openEditor(kindOf<PathExercise>());
    QList<QAction *> entries = path->recentFilesMenu()->actions();
    QCOMPARE(entries.size(), 8);
    // Entry 1 is exo8.QVD, a puzzle file. It opens in a puzzle editor of its own, and the path
    // editor that offered it stays empty.
    entries.at(1)->trigger(); // exo8.QVD
    EditorWindow *puzzle = main.editor(kindOf<PuzzleExercise>());
    QVERIFY(puzzle);
    QCOMPARE(puzzle->exerciseFileName(), written.at(1));
    // The cell holds the marker with a trailing space, as stored in the file.
    QCOMPARE(qobject_cast<PuzzleEditor *>(puzzle)->grid()->text(1, 1), QStringLiteral("numéro 8 ")); // the file's own padding
    QVERIFY(path->exerciseFileName().isEmpty());
    QCOMPARE(ui::RecentFiles::instance().files().constFirst(), written.at(1));

    // Saving puts the file first too.
    const QString saved = dir.filePath(QStringLiteral("copie.QVC"));
    dialogs.setNextFileName(saved);
    // Saving under a new name puts that name first. The list stays at eight, so the oldest entry
    // drops.
    QVERIFY(path->saveAs());
    QCOMPARE(ui::RecentFiles::instance().files().constFirst(), saved);
    QCOMPARE(ui::RecentFiles::instance().files().size(), 8);
    QCOMPARE(dialogs.unexpected, 0);
    puzzle->close();
    path->close();
}

void ScreensTest::missingRecentFile()
{
    ui::ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString gone = dir.filePath(QStringLiteral("parti.QVA"));
    const QString kept = dir.filePath(QStringLiteral("reste.QVA"));
    QVERIFY(writeExercise(kept, sampleExercise(kindOf<MarketExercise>(), QStringLiteral("x"))));
    // Only the first entry names a missing file. Triggering it must show one message, drop that
    // entry from both the list and the menu, open no editor and leave the main window shown.
    ui::RecentFiles::instance().setFiles({gone, kept});
    MainWindow main;
    main.show();
    auto *recentMenu = main.menuBar()->findChild<QMenu *>(QStringLiteral("recents"));
    recentMenu->actions().constFirst()->trigger();
    QCOMPARE(dialogs.messages(), QStringList{ui::missingRecentFileMessage(gone)});
    QVERIFY(dialogs.messages().constFirst().contains(QStringLiteral("n'existe plus")));
    QCOMPARE(ui::RecentFiles::instance().files(), QStringList{kept});
    QCOMPARE(recentMenu->actions().size(), 1);
    QVERIFY(!main.editor(kindOf<MarketExercise>()));
    QVERIFY(main.isVisible());
}

// "Ouvrir…" in the main window: one dialog for the four types, each file in its editor.
void ScreensTest::openDialogOpensEachInItsEditor()
{
    ui::ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    MainWindow main;
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QAction *open = fileAction(&main, QStringLiteral("Ouvrir…"));
    QVERIFY(open);
    QCOMPARE(open->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    // The main window's open dialog is scripted to return a choice file. Its recorded text must
    // mention all four extensions, proving one dialog serves every type.
    const QString choice = dir.filePath(QStringLiteral("q.QVB"));
    QVERIFY(writeExercise(choice, sampleExercise(kindOf<ChoiceExercise>(), QStringLiteral("Qui ?"))));
    dialogs.setNextFileName(choice);
    QTest::keySequence(&main, QKeySequence::Open);
    QCOMPARE(dialogs.shown.value(0).kind, QStringLiteral("open"));
    for (ExerciseKind kind : allKinds())
        QVERIFY(dialogs.shown.value(0).text.contains(extensionOf(kind)));
    EditorWindow *editor = main.editor(kindOf<ChoiceExercise>());
    QVERIFY(editor);
    QCOMPARE(editor->exerciseFileName(), choice);
    // Once an editor opens a file, the main window hides.
    QVERIFY(!main.isVisible());
    QCOMPARE(dialogs.unexpected, 0);
    editor->close();
}

void ScreensTest::pathGridArrows()
{
    PathEditor w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    ui::GridView *grid = w.grid();
    grid->setFocus();
    QTRY_VERIFY(grid->hasFocus());
    grid->setCurrentCell(0, 0);
    // Encodes the current cell as row * 10 + column, so (2, 1) is 21; this relies on the grid's 10
    // columns.
    auto square = [grid] { return grid->currentIndex().row() * 10 + grid->currentIndex().column(); };
    struct Step {
        Qt::Key key;
        int square;
    };
    // From A1: right, down, down, left, left at the edge stays, up, up at the edge stays.
    for (const Step step : {Step{Qt::Key_Right, 1}, Step{Qt::Key_Down, 11}, Step{Qt::Key_Down, 21}, Step{Qt::Key_Left, 20},
                            Step{Qt::Key_Left, 20}, Step{Qt::Key_Up, 10}, Step{Qt::Key_Up, 0}, Step{Qt::Key_Up, 0}}) {
        // Each key goes to whatever widget has focus, and focus must stay on the grid, so arrows
        // never move focus to another widget.
        QTest::keyClick(QApplication::focusWidget(), step.key);
        QCOMPARE(QApplication::focusWidget(), grid);
        QCOMPARE(square(), step.square);
    }
    // At the bottom-right corner (9, 9), Right and Down both stay put, giving 99.
    grid->setCurrentCell(9, 9);
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(square(), 99);
}

void ScreensTest::pathGridTyping()
{
    PathEditor w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    ui::GridView *grid = w.grid();
    grid->setFocus();
    QTRY_VERIFY(grid->hasFocus());
    grid->setCurrentCell(0, 7);
    auto square = [grid] { return grid->currentIndex().row() * 10 + grid->currentIndex().column(); };
    // Reads the letter of square k, numbered like "square" as row * 10 + column.
    auto text = [&w](int k) { return test::squareText(&w, k); };
    // Across: "abcd" fills A8, A9, A10 and stays on the row's last square.
    auto type = [](const QString &letters) {
        for (const QChar c : letters)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    };
    type(QStringLiteral("abcd"));
    QCOMPARE(text(7), QStringLiteral("a"));
    QCOMPARE(text(8), QStringLiteral("b"));
    QCOMPARE(text(9), QStringLiteral("c")); // the row ends there: the square keeps its letter
    QCOMPARE(square(), 9);
    // Square 10 is row 1, column 0: typing never wraps to the next row.
    QCOMPARE(text(10), QString());
    QVERIFY(w.isModified());

    // Shift+Enter: down.
    QVERIFY(!w.typesDown());
    grid->setCurrentCell(2, 2);
    // Shift+Return switches typing to downward and shows a status message. Starting at (2, 2),
    // "xy" fills 22 and 32 and leaves the cursor on 42.
    QTest::keyClick(grid, Qt::Key_Return, Qt::ShiftModifier);
    QVERIFY(w.typesDown());
    QVERIFY(!w.statusBar()->currentMessage().isEmpty());
    type(QStringLiteral("xy"));
    QCOMPARE(text(22), QStringLiteral("x"));
    QCOMPARE(text(32), QStringLiteral("y"));
    QCOMPARE(square(), 42);

    // Backspace in an empty square goes back (up, now), and empties the letter there next.
    QTest::keyClick(grid, Qt::Key_Backspace);
    QCOMPARE(square(), 32);
    QTest::keyClick(grid, Qt::Key_Backspace);
    QCOMPARE(text(32), QString());
    QCOMPARE(square(), 32);
    QTest::keyClick(grid, Qt::Key_Return, Qt::ShiftModifier);
    QVERIFY(!w.typesDown());
    // After switching back to across, Backspace on the now empty 32 moves left to 31.
    QTest::keyClick(grid, Qt::Key_Backspace);
    QCOMPARE(square(), 31);
    // The exercise's cells use the same numbering as the grid, so the letters typed earlier at 7
    // and 22 are stored there.
    QCOMPARE(w.exercise().cells[7], QStringLiteral("a"));
    QCOMPARE(w.exercise().cells[22], QStringLiteral("x"));
    QCOMPARE(QApplication::focusWidget(), grid);
}

void ScreensTest::betaCode_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("before");
    // Start and length are character positions. In "Que veut dire lo/gos ?" the word lo/gos begins
    // at index 14 (after "Que ", "veut ", "dire ") and is 6 long.
    QTest::addColumn<int>("selectionStart"); // -1: nothing selected
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("after");
    const int puzzle = int(kindOf<PuzzleExercise>()), choice = int(kindOf<ChoiceExercise>()), market = int(kindOf<MarketExercise>()),
              path = int(kindOf<PathExercise>());
    QTest::newRow("puzzle source, whole") << puzzle << "sourceText" << "lo/gos" << -1 << 0 << "λόγος";
    // Text with an apostrophe and no Beta Code must come back unchanged, and the status bar must
    // then explain why nothing happened.
    QTest::newRow("puzzle source, French") << puzzle << "sourceText" << "l'homme" << -1 << 0 << "l'homme";
    QTest::newRow("puzzle segment, French") << puzzle << "segment" << "l'homme" << -1 << 0 << "l'homme";
    QTest::newRow("choice question, selection") << choice << "question" << "Que veut dire lo/gos ?" << 14 << 6
                                                 << "Que veut dire λόγος ?";
    QTest::newRow("choice answer, whole") << choice << "exactAnswer" << "a)/nqrwpos" << -1 << 0 << "ἄνθρωπος";
    QTest::newRow("choice answer, French") << choice << "choice1" << "l'homme" << -1 << 0 << "l'homme";
    QTest::newRow("market start, selection") << market << "sentenceStart" << "le mot qeo/s ici" << 7 << 5 << "le mot θεός ici";
    QTest::newRow("market term, French") << market << "frenchTerm" << "l'homme" << -1 << 0 << "l'homme";
    QTest::newRow("market answer, whole") << market << "exactAnswer" << "*)odusseu/s" << -1 << 0 << "Ὀδυσσεύς";
    QTest::newRow("market word, whole") << market << "newWord" << "qeo/s" << -1 << 0 << "θεός";
    QTest::newRow("path clue, selected line") << path << "horizontal" << "1. pai+/s" << 3 << 6 << "1. παΐς";
    QTest::newRow("path clue, French") << path << "vertical" << "1. l'homme" << -1 << 0 << "1. l'homme";
    QTest::newRow("path square, chosen") << path << "grid" << "w" << 0 << 1 << "ω";
}

// "Convertir le bêta-code" in every editor: the selection, or the whole field
// only when all of it is Beta Code; otherwise the status bar says why nothing changed.
void ScreensTest::betaCode()
{
    QFETCH(int, kind);
    QFETCH(QString, field);
    QFETCH(QString, before);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, after);
    std::unique_ptr<EditorWindow> w(editorEntry(ExerciseKind(kind)).make());
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // Show the edit panel of row 1 where there is one.
    if (auto *grid = w->findChild<ui::QuestionGrid *>()) {
        grid->setCurrentCell(1, 1);
        grid->selectionModel()->select(grid->model()->index(1, 1), QItemSelectionModel::ClearAndSelect);
        emit grid->rowClicked(1, 1);
    }
    // The field is looked up by object name, so each data row names a widget that must exist in
    // that editor.
    QWidget *widget = w->findChild<QWidget *>(field);
    QVERIFY(widget);
    QVERIFY(widget->isVisible());
    widget->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), widget);
    auto *line = qobject_cast<QLineEdit *>(widget);
    auto *box = qobject_cast<QPlainTextEdit *>(widget);
    auto *cells = qobject_cast<ui::GridView *>(widget);
    if (cells) {
        // A grid's square: the current one, as typed.
        cells->setCurrentCell(0, 0);
        // A square is set through its model's edit, as typing would do, so the change can be
        // undone.
        QVERIFY(cells->gridModel()->edit({ui::CellEdit{0, 0, before}}));
    } else if (line) {
        // The limit is raised when the text is longer than maxLength, so insert cannot cut the
        // text short.
        if (before.size() > line->maxLength())
            line->setMaxLength(int(before.size()));
        line->clear();
        // insert, unlike setText, goes through the line edit's editing, so the field's undo
        // history and the path editor's change tracking see it.
        line->insert(before); // as typed: a path square records it as a change
        if (selectionStart >= 0)
            line->setSelection(selectionStart, selectionLength);
    } else {
        box->setPlainText(before);
        QTextCursor cursor = box->textCursor();
        // Without a selection the cursor sits at 0 with nothing selected, which asks for the whole
        // box to be converted.
        cursor.setPosition(selectionStart >= 0 ? selectionStart : 0);
        if (selectionStart >= 0)
            cursor.setPosition(selectionStart + selectionLength, QTextCursor::KeepAnchor);
        box->setTextCursor(cursor);
    }
    QAction *convert = w->findChild<QAction *>(QStringLiteral("betacode"));
    QVERIFY(convert);
    QCOMPARE(convert->text(), QStringLiteral("Convertir le bêta-code"));
    // Clears any older message, so the checks below see only what this conversion reports.
    w->statusBar()->clearMessage();
    // The action's own shortcut is sent, whatever key it uses, and to the window rather than the
    // field.
    QTest::keySequence(w.get(), convert->shortcut());
    // Reads the text through whichever cast succeeded: grid cell, line edit or plain-text box.
    auto shown = [&] { return cells ? test::fieldText(cells) : line ? line->text() : box->toPlainText(); };
    QCOMPARE(shown(), after);
    // An unchanged field must leave a message starting "Rien à convertir"; a converted one must
    // leave the status bar empty.
    if (after == before)
        QVERIFY(w->statusBar()->currentMessage().startsWith(QStringLiteral("Rien à convertir")));
    else
        QVERIFY(w->statusBar()->currentMessage().isEmpty());

    // Undone in one step (the field's own undo, or the window's for a path square).
    if (after != before) {
        // A single undo must restore the original text, which proves the conversion was recorded
        // as one edit.
        QTest::keySequence(widget, QKeySequence::Undo);
        QCOMPARE(shown(), before);
    }
}

// QTEST_MAIN builds the application object and runs the slots in declaration order. The moc
// include supplies the meta-object code for this file's Q_OBJECT class.
QTEST_MAIN(ScreensTest)
#include "tst_screens.moc"
