// The splash, the main window, the About window and the puzzle editor's own handlers.
#include "core/types/exercise_types.h"
#include "gui/puzzle/puzzle_editor.h"
#include "gui/about_window.h"
#include "gui/app_context.h"
#include "gui/app/main_window.h"
#include "gui/app/splash_window.h"
#include "gui/dialog_service.h"
#include "gui/widgets/question_grid.h"
#include "support/scripted_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace qv;
using Answer = ui::DialogService::Answer;

namespace {

// Makes the cell in column 1 of `row` current and the only selected one, then emits the grid's
// rowClicked signal itself. Whatever is connected to that signal then runs as it would after a
// click, with no shown window or mouse position needed.
void clickRow(PuzzleEditor &w, int row)
{
    w.grid()->setCurrentCell(row, 1);
    w.grid()->selectionModel()->select(w.grid()->model()->index(row, 1), QItemSelectionModel::ClearAndSelect);
    emit w.grid()->rowClicked(row, 1);
}

} // namespace

// QTest runs each private slot as a test function, in the order declared; a slot ending in _data
// fills the table of rows for the slot of the same name.
class ShellTest : public QObject
{
    Q_OBJECT
private slots:
    void splashLeavesOnce();
    void mainWindowOpensAndComesBack();
    void aboutIsOneWindow();
    void aboutSaysLicenceAndSettingsFile_data();
    void aboutSaysLicenceAndSettingsFile();
    void puzzleEditorStoresRows();
    void puzzleHeaderClickShowsNothing();
    void openFilesFromCommandLine();
};

void ShellTest::splashLeavesOnce()
{
    // A QPointer rather than a raw pointer, because the splash is expected to delete itself on
    // leaving; the pointer then reads null instead of dangling.
    QPointer<SplashWindow> splash = new SplashWindow;
    QSignalSpy left(splash.data(), &SplashWindow::left);
    splash->show();
    // The default delay is checked before the key press, because the key press is what makes the
    // splash leave.
    QCOMPARE(splash->closeTimer()->interval(), 3000);
    QTest::keyClick(splash.data(), Qt::Key_A);
    QCOMPARE(left.size(), 1);
    // The deletion may only happen once the event loop runs, so QTRY_VERIFY keeps processing
    // events until the pointer clears or its timeout runs out.
    QTRY_VERIFY(splash.isNull());

    // The timer alone also leaves it, once.
    QPointer<SplashWindow> second = new SplashWindow;
    QSignalSpy left2(second.data(), &SplashWindow::left);
    // The second splash is never shown, and its interval is cut to 10 ms so the test does not wait
    // the full 3000 ms.
    second->closeTimer()->setInterval(10);
    second->closeTimer()->start();
    QTRY_COMPARE(left2.size(), 1);
    QTRY_VERIFY(second.isNull());
    // Checked again after the window is gone, so a second firing of the timer would show up as a
    // second left signal.
    QCOMPARE(left2.size(), 1);
}

void ShellTest::mainWindowOpensAndComesBack()
{
    // Every message box shown while this object lives is recorded; the check at the end requires
    // that none was shown.
    ui::ScopedScriptedDialogs dialogs;
    MainWindow main;
    main.show();
    // The lambda is called at once and collects the visible texts of the actions in the menu whose
    // object name is "Exercices"; findChild returns null if that menu does not exist.
    const QStringList items = [&] {
        QStringList names;
        for (QAction *a : main.findChild<QMenu *>(QStringLiteral("Exercices"))->actions())
            names.append(a->text());
        return names;
    }();
    QCOMPARE(items.constFirst(), QStringLiteral("&Le Puzzle"));
    QCOMPARE(main.windowTitle(), QStringLiteral("Quorvane - Exercices"));

    main.findChild<QAction *>(QStringLiteral("puzzle"))->trigger();
    // Held in a QPointer so that, after closing, the test can see the editor deleted.
    QPointer<EditorWindow> editor = main.editor(kindOf<PuzzleExercise>());
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    QVERIFY(!main.isVisible());
    QCOMPARE(editor->windowTitle(), QStringLiteral("Quorvane - Le Puzzle"));

    // With no change made, closing asks nothing and needs no scripted answer.
    editor->closeEditor(); // nothing changed: no question
    QTRY_VERIFY(main.isVisible());
    QTRY_VERIFY(editor.isNull());

    // Opened again, it starts empty with no file.
    main.findChild<QAction *>(QStringLiteral("puzzle"))->trigger();
    // qobject_cast yields null if the editor made for this kind is not a PuzzleEditor, and QVERIFY
    // then fails.
    auto *again = qobject_cast<PuzzleEditor *>(main.editor(kindOf<PuzzleExercise>()));
    QVERIFY(again);
    // An empty file name and an empty first data row show that a new editor was built, not the one
    // closed before.
    QCOMPARE(again->exerciseFileName(), QString());
    QCOMPARE(again->grid()->text(1, 1), QString());
    // A plain close() must also bring the main window back, just like closeEditor().
    again->close();
    QTRY_VERIFY(main.isVisible());
    QCOMPARE(dialogs.messages(), QStringList());
}

void ShellTest::aboutIsOneWindow()
{
    MainWindow main;
    main.show();
    main.showAbout();
    // AboutWindow::current() is the About window that is open now; the second showAbout from
    // another window must return this same one, not a new one.
    QPointer<AboutWindow> first = AboutWindow::current();
    QVERIFY(first && first->isVisible());
    QCOMPARE(first->windowTitle(), QStringLiteral("À propos de Quorvane"));
    PuzzleEditor editor;
    editor.showAbout();
    QCOMPARE(AboutWindow::current(), first.data());
    QVERIFY(main.isVisible());
    QVERIFY(first->findChild<QPushButton *>(QStringLiteral("okButton"))->isDefault());
    QCOMPARE(first->findChild<QPushButton *>(QStringLiteral("systemInfoButton"))->text(), QStringLiteral("&Infos système..."));
    // Escape closes the window, and the window is then deleted, which clears the QPointer.
    QTest::keyClick(first.data(), Qt::Key_Escape);
    QTRY_VERIFY(first.isNull());
}

void ShellTest::aboutSaysLicenceAndSettingsFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("said");
    QTest::newRow("built-in settings") << QString() << QStringLiteral("Réglages de déploiement\u00a0: valeurs intégrées");
    QTest::newRow("a file") << QStringLiteral("/home/prof/.config/quorvane/quorvane.ini")
                            << QStringLiteral("Réglages de déploiement\u00a0: /home/prof/.config/quorvane/quorvane.ini");
}

// The credits end with the licence; under them, the settings file in use.
void ShellTest::aboutSaysLicenceAndSettingsFile()
{
    QFETCH(QString, file);
    QFETCH(QString, said);
    // The current settings and their file are saved before, and restored right after showAbout.
    // Because the label is checked only after the restore, it must already have been filled in
    // when showAbout ran.
    const DeploymentSettings before = deploymentSettings();
    const QString beforeFile = deploymentSettingsFile();
    setDeploymentSettings(before, file);
    QPointer<AboutWindow> about = AboutWindow::showAbout();
    setDeploymentSettings(before, beforeFile);

    auto *credits = about->findChild<QGroupBox *>(QStringLiteral("creditsFrame"));
    auto *licence = credits->findChild<QLabel *>(QStringLiteral("licenceLabel"));
    QVERIFY(licence && licence->isVisible());
    // simplified() folds line breaks and runs of spaces into single spaces, so a phrase wrapped
    // over several lines in the label still matches.
    const QString licenceText = licence->text().simplified();
    QVERIFY2(licenceText.startsWith(QStringLiteral("Quorvane est un logiciel libre")), qPrintable(licenceText));
    // The phrases are UTF-8 char literals with accents, so each is turned into a QString with
    // fromUtf8 before the search.
    for (const char *words : {"licence publique générale GNU (GPL) version 3 ou ultérieure", "Qt", "LGPL"})
        QVERIFY2(licenceText.contains(QString::fromUtf8(words)), words);

    auto *settings = about->findChild<QLabel *>(QStringLiteral("settingsFileLabel"));
    QVERIFY(settings && settings->isVisible());
    // Only the first said.size() characters are compared, so the label may go on after the
    // expected text.
    QCOMPARE(settings->text().left(said.size()), said);
    // The tooltip holds the bare file name, and is empty when the settings are built in.
    QCOMPARE(settings->toolTip(), file);
    about->close();
    QTRY_VERIFY(about.isNull());
}

void ShellTest::puzzleEditorStoresRows()
{
    PuzzleEditor w;
    QVERIFY(w.panel()->isHidden());
    // Row 0 of the grid is the header row and column 0 holds the row numbers, so grid row 7 shows
    // "7".
    QCOMPARE(w.grid()->text(0, 0), QStringLiteral("Numéro"));
    QCOMPARE(w.grid()->text(0, 2), QStringLiteral("Réponses - Traductions"));
    QCOMPARE(w.grid()->text(7, 0), QStringLiteral("7"));

    clickRow(w, 5);
    QVERIFY(!w.panel()->isHidden());
    QCOMPARE(w.rowNumber()->text(), QStringLiteral("5"));
    // The "\r\n" in the middle of the segment, and the one ending the answer, test how stored text
    // handles line breaks.
    w.segmentField()->setText(QStringLiteral("  ἐν ἀρχῇ\r\nἦν"));
    w.answerField()->setText(QStringLiteral("ὁ λόγος\r\n"));
    w.storeButton()->click();
    QVERIFY(w.panel()->isHidden());
    // A pasted line break becomes one space; leading spaces stay until the file is written.
    QCOMPARE(w.grid()->text(5, 1), QStringLiteral("  ἐν ἀρχῇ ἦν"));
    QCOMPARE(w.grid()->text(5, 2), QStringLiteral("ὁ λόγος "));
    // After storing, the panel field shows the text in the form the row now keeps.
    QCOMPARE(w.segmentField()->text(), QStringLiteral("  ἐν ἀρχῇ ἦν"));
    QCOMPARE(w.grid()->text(5, 0), QStringLiteral("5"));
    QVERIFY(w.isModified());

    // Clicking row 5 again and storing without typing leaves it as it was.
    clickRow(w, 5);
    QCOMPARE(w.segmentField()->text(), QStringLiteral("  ἐν ἀρχῇ ἦν"));
    w.storeButton()->click();
    QCOMPARE(w.grid()->text(5, 1), QStringLiteral("  ἐν ἀρχῇ ἦν"));
    // Grid row 5 is exercise().rows[4]: data rows start at grid row 1, below the header, so grid
    // row r maps to rows[r - 1].
    QCOMPARE(w.exercise().rows[4].answer, QStringLiteral("ὁ λόγος "));
    QVERIFY(w.grid()->font().families().startsWith(QStringLiteral("Palatino Linotype")));
}

void ShellTest::puzzleHeaderClickShowsNothing()
{
    PuzzleEditor w;
    w.show();
    // Real mouse clicks need the window on screen, so the test waits for it to be exposed before
    // working out cell rectangles.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QRect header = w.grid()->visualRect(w.grid()->model()->index(0, 1));
    // Clicking row 0, the header row inside the grid, must leave the panel hidden; clicking row 2
    // then opens it for that row.
    QTest::mouseClick(w.grid()->viewport(), Qt::LeftButton, {}, header.center());
    QVERIFY(w.panel()->isHidden());
    const QRect row2 = w.grid()->visualRect(w.grid()->model()->index(2, 1));
    QTest::mouseClick(w.grid()->viewport(), Qt::LeftButton, {}, row2.center());
    QVERIFY(!w.panel()->isHidden());
    QCOMPARE(w.rowNumber()->text(), QStringLiteral("2"));
    QCOMPARE(w.rowEditor()->currentRow(), 2);
}

void ShellTest::openFilesFromCommandLine()
{
    ui::ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("exo.qvd"));
    // Only the first data row gets a segment, so it shows up in grid row 1.
    PuzzleExercise e;
    e.rows[0].segment = QStringLiteral("ἓν");
    QString error;
    QVERIFY(writeRecordFile(file, e, &error));
    MainWindow main;
    main.show();
    // Of the two names, only the exercise file exists, so openFiles reports 1 file opened, and
    // note.txt causes the single error message checked below.
    QCOMPARE(main.openFiles({file, dir.filePath(QStringLiteral("note.txt"))}), 1);
    auto *editor = qobject_cast<PuzzleEditor *>(main.editor(kindOf<PuzzleExercise>()));
    QVERIFY(editor);
    QCOMPARE(editor->exerciseFileName(), file);
    // The text shown ends with a space that the segment written to the file does not have.
    QCOMPARE(editor->grid()->text(1, 1), QStringLiteral("ἓν "));
    QCOMPARE(dialogs.messages().size(), 1);
    QVERIFY(dialogs.messages().constFirst().startsWith(QStringLiteral("Impossible d'ouvrir le fichier ")));
    editor->close();
}

// QTEST_MAIN makes the QApplication and runs the slots. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ShellTest)
#include "tst_shell.moc"
