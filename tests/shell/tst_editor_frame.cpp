// The flows that the four editors share, driven through the puzzle editor with
// scripted dialogs.
#include "puzzle/frmpuzzle.h"
#include "puzzle/puzzle_page.h"
#include "shell/app_context.h"
#include "ui/dialog_service.h"
#include "ui/question_grid.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace qv;
using Answer = ui::DialogService::Answer;

namespace {

// Returns the marker <absent> when the file cannot be opened, so a missing file compares unequal
// to real contents, including empty contents.
QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

// A failed open fails the current test, but QVERIFY only returns from this helper.
void writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Types a row through the edit panel, as the teacher does.
void storeRow(frmpuzzle &w, int row, const QString &segment, const QString &answer)
{
    // The current cell and the selection are both set to column 1 of the row before
    // grille01_Click. text2 then takes the segment and text5 the answer, and Command3_Click
    // follows.
    w.grille01->setCurrentCell(row, 1);
    w.grille01->selectionModel()->select(w.grille01->model()->index(row, 1), QItemSelectionModel::ClearAndSelect);
    w.grille01_Click();
    w.text2->setText(segment);
    w.text5->setText(answer);
    w.Command3_Click();
}

// Messages expected in the scripted dialogs' record: after a save, after a page conversion, and
// the unsaved-changes question, whose line break is part of the text.
const QString Done = QStringLiteral("L'enregistrement est terminé.");
const QString Converted = QStringLiteral("La conversion est terminée.");
const QString Unsaved = QStringLiteral("L'exercice a été modifié.\nVoulez-vous enregistrer les modifications ?");

} // namespace

class EditorFrameTest : public QObject
{
    Q_OBJECT
private slots:
    // m_dir is created once with the test object and shared by every test, so tests use distinct
    // file names.
    void init() { QVERIFY(m_dir.isValid()); }
    void saveAsThenCommand4SavesSilently();
    void declinedOverwriteKeepsFileAndName();
    void cancelledDialogsChangeNothing();
    void failingSaveKeepsOldFileAndExercise_data();
    void failingSaveKeepsOldFileAndExercise();
    void failingOpenLeavesExercise();
    void openEnablesSaveAndShowsCells();
    void conversionWritesThePage();
    void unsavedChangesQuestion_data();
    void unsavedChangesQuestion();
    void openingAnotherFileAsksFirst();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void EditorFrameTest::saveAsThenCommand4SavesSilently()
{
    ui::ScopedScriptedDialogs dialogs;
    frmpuzzle w;
    // A new editor has no file name, so the save action starts disabled.
    QVERIFY(!w.saveAction()->isEnabled());
    storeRow(w, 1, QStringLiteral("λόγος"), QStringLiteral("ὁ λόγος"));
    QVERIFY(w.isModified());

    const QString file = path(QStringLiteral("exo.QVD"));
    dialogs.setNextFileName(file);
    w.Command4_Click(); // no name yet: save as
    // Two dialogs are recorded: the save-as dialog and the completion message.
    QCOMPARE(dialogs.shown.size(), 2);
    QCOMPARE(dialogs.shown.at(0).kind, QStringLiteral("save"));
    QCOMPARE(dialogs.shown.at(0).text, QStringLiteral("Fichiers exercices (*.QVD)|*.QVD"));
    QCOMPARE(dialogs.messages(), QStringList{Done});
    QCOMPARE(w.exerciseFileName(), file);
    QVERIFY(w.saveAction()->isEnabled());
    QVERIFY(!w.isModified());
    // The file holds exactly the serialized exercise.
    QCOMPARE(contents(file), serializePuzzleFile(w.exercise()));

    storeRow(w, 2, QStringLiteral("δύο"), QStringLiteral("2"));
    // Only the record of shown dialogs is cleared. The named save must then show just the
    // completion message, with no file dialog.
    dialogs.shown.clear();
    w.Command4_Click(); // named: saves without a dialog
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.messages(), QStringList{Done});
    // Segments read back with one trailing space added: δύο becomes "δύο ".
    QCOMPARE(parsePuzzleFile(contents(file)).rows[1].segment, QStringLiteral("δύο "));
    QCOMPARE(dialogs.unexpected, 0);
}

void EditorFrameTest::declinedOverwriteKeepsFileAndName()
{
    ui::ScopedScriptedDialogs dialogs;
    const QString existing = path(QStringLiteral("existant.QVD"));
    writeRaw(existing, "ancien contenu");
    frmpuzzle w;
    storeRow(w, 1, QStringLiteral("a"), QStringLiteral("b"));

    dialogs.setNextFileName(existing);
    dialogs.setNextAnswer(Answer::No);
    // enregistrer_Click returns false when nothing was written.
    QVERIFY(!w.enregistrer_Click());
    QCOMPARE(dialogs.shown.at(1).title, QStringLiteral("Fichier existant"));
    // The question text uses \r\n and has no space before the question mark.
    QCOMPARE(dialogs.shown.at(1).text, existing + QStringLiteral(" existe.\r\nDésirez-vous l'écraser?"));
    QCOMPARE(dialogs.shown.size(), 2); // no completion message
    QCOMPARE(contents(existing), QByteArray("ancien contenu"));
    // The declined name is not kept as the exercise's file name.
    QCOMPARE(w.exerciseFileName(), QString());

    // The declined file is not the exercise's file: Command4 asks again.
    dialogs.shown.clear();
    w.Command4_Click();
    QCOMPARE(dialogs.shown.constFirst().kind, QStringLiteral("save"));
    QCOMPARE(contents(existing), QByteArray("ancien contenu"));

    // Yes replaces it.
    dialogs.clear();
    dialogs.setNextFileName(existing);
    dialogs.setNextAnswer(Answer::Yes);
    QVERIFY(w.enregistrer_Click());
    QCOMPARE(contents(existing), serializePuzzleFile(w.exercise()));
    QCOMPARE(dialogs.messages().constLast(), Done);
}

void EditorFrameTest::cancelledDialogsChangeNothing()
{
    ui::ScopedScriptedDialogs dialogs;
    const QString file = path(QStringLiteral("ouvert.QVD"));
    PuzzleExercise saved;
    saved.rows[0] = {QStringLiteral("fichier"), QStringLiteral("f")};
    QString error;
    // WritePuzzleFile writes the exercise directly, without going through the editor.
    QVERIFY(WritePuzzleFile(file, saved, &error));

    frmpuzzle w;
    dialogs.setNextFileName(file);
    w.Ouvrir_Click();
    QCOMPARE(w.exerciseFileName(), file);
    storeRow(w, 1, QStringLiteral("modifié"), QStringLiteral("m"));

    // Cancelling the open dialog does not read the file again.
    dialogs.setNextAnswer(Answer::No); // drop the changes? The teacher says No, then cancels the dialog.
    dialogs.setNextFileName(QString());
    w.Ouvrir_Click();
    // The edited cell is still there, so the file was not read again.
    QCOMPARE(w.grille01->text(1, 1), QStringLiteral("modifié"));

    // Cancelling save as writes nothing and keeps the name.
    dialogs.setNextFileName(QString());
    // A cancelled save-as returns false, just like a declined overwrite.
    QVERIFY(!w.enregistrer_Click());
    QCOMPARE(w.exerciseFileName(), file);
    // The file on disk still holds the segment saved first.
    QCOMPARE(parsePuzzleFile(contents(file)).rows[0].segment, QStringLiteral("fichier "));

    // Cancelling the conversion writes no page, even after an earlier one.
    const QString page = path(QStringLiteral("page.HTML"));
    dialogs.setNextFileName(page);
    // A first conversion makes page the remembered name. The file is then removed, so any new
    // write would show up.
    w.creationhtml_Click();
    QVERIFY(QFile::remove(page));
    dialogs.setNextFileName(QString());
    // Command5_Click with the dialog cancelled must not create the page again.
    w.Command5_Click();
    QVERIFY(!QFile::exists(page));
    QCOMPARE(dialogs.unexpected, 0);
    QVERIFY(dialogs.scriptUsedUp());
    // The full message record is the unsaved-changes question from the second open, then the
    // completion of the first conversion. The cancelled steps add nothing.
    QCOMPARE(dialogs.messages(), (QStringList{Unsaved, Converted}));
}

void EditorFrameTest::failingSaveKeepsOldFileAndExercise_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("full disk") << QStringLiteral("/dev/full");
    // %1 is replaced by the temporary folder's path.
    QTest::newRow("path under a regular file") << QStringLiteral("%1/ancien.QVD/sous.QVD");
    // dossier.QVD is created as a folder, so no file can be written at that path.
    QTest::newRow("folder where the file should be") << QStringLiteral("%1/dossier.QVD");
}

void EditorFrameTest::failingSaveKeepsOldFileAndExercise()
{
    QFETCH(QString, target);
    target = target.arg(m_dir.path());
    ui::ScopedScriptedDialogs dialogs;
    const QString old = path(QStringLiteral("ancien.QVD"));
    PuzzleExercise saved;
    saved.rows[0].segment = QStringLiteral("ancien");
    QString error;
    QVERIFY(WritePuzzleFile(old, saved, &error));
    QDir(m_dir.path()).mkpath(QStringLiteral("dossier.QVD"));

    frmpuzzle w;
    dialogs.setNextFileName(old);
    w.Ouvrir_Click();
    storeRow(w, 1, QStringLiteral("nouveau"), QStringLiteral("n"));
    const PuzzleExercise inWindow = w.exercise();

    dialogs.setNextFileName(target);
    // An existing target, either the folder or /dev/full, raises the overwrite question. Answering
    // Yes makes the write itself be tried, and it fails.
    if (QFile::exists(target))
        dialogs.setNextAnswer(Answer::Yes);
    QVERIFY(!w.enregistrer_Click());
    const QString message = dialogs.messages().constLast();
    QVERIFY2(message.startsWith(QStringLiteral("Impossible d'enregistrer le fichier %1 : ").arg(target)), qPrintable(message));
    // The message must carry a reason after the colon, not only the prefix.
    QVERIFY(message.size() > QStringLiteral("Impossible d'enregistrer le fichier %1 : ").arg(target).size());
    QVERIFY(!dialogs.messages().contains(Done));
    // After the failure the window keeps the old file name, the modified flag and the edited
    // exercise.
    QCOMPARE(w.exerciseFileName(), old);
    QVERIFY(w.isModified());
    QCOMPARE(w.exercise(), inWindow);
    // The old file is left as it was.
    QCOMPARE(parsePuzzleFile(contents(old)).rows[0].segment, QStringLiteral("ancien "));
    // The folder at the target is still there.
    QVERIFY(QFileInfo(path(QStringLiteral("dossier.QVD"))).isDir());

    // A failing page is reported the same way.
    dialogs.setNextFileName(target);
    if (QFile::exists(target))
        dialogs.setNextAnswer(Answer::Yes);
    w.creationhtml_Click();
    // Page failures use the wording écrire la page instead of enregistrer le fichier.
    QVERIFY(dialogs.messages().constLast().startsWith(QStringLiteral("Impossible d'écrire la page %1 : ").arg(target)));
    QVERIFY(!dialogs.messages().contains(Converted));
}

void EditorFrameTest::failingOpenLeavesExercise()
{
    ui::ScopedScriptedDialogs dialogs;
    frmpuzzle w;
    storeRow(w, 3, QStringLiteral("trois"), QStringLiteral("3"));
    const QString missing = path(QStringLiteral("disparu.QVD"));
    // No answers the unsaved-changes question raised by the stored row, so the open dialog
    // follows.
    dialogs.setNextAnswer(Answer::No);
    dialogs.setNextFileName(missing);
    w.Ouvrir_Click();
    QVERIFY(dialogs.messages().constLast().startsWith(QStringLiteral("Impossible d'ouvrir le fichier %1 : ").arg(missing)));
    QCOMPARE(w.grille01->text(3, 1), QStringLiteral("trois"));
    QCOMPARE(w.exerciseFileName(), QString());
    // After the failed open there is still no file name, so the save action stays disabled.
    QVERIFY(!w.saveAction()->isEnabled());
}

void EditorFrameTest::openEnablesSaveAndShowsCells()
{
    ui::ScopedScriptedDialogs dialogs;
    const QString file = path(QStringLiteral("grec.QVD"));
    PuzzleExercise saved;
    // In the grid, the segment's two leading spaces are expected to be gone and one trailing space
    // added.
    saved.rows[0] = {QStringLiteral("  \u1F0A\u03BD"), QStringLiteral("\u1F0D")};
    saved.sourceText = QStringLiteral("un\r\ndeux");
    QString error;
    QVERIFY(WritePuzzleFile(file, saved, &error));
    frmpuzzle w;
    dialogs.setNextFileName(file);
    w.Ouvrir_Click();
    QVERIFY(w.saveAction()->isEnabled());
    QVERIFY(!w.isModified());
    QCOMPARE(dialogs.messages(), QStringList()); // opening shows no message
    QCOMPARE(w.grille01->text(1, 1), QStringLiteral("\u1F0A\u03BD "));
    QCOMPARE(w.grille01->text(1, 2), QStringLiteral("\u1F0D "));
    // An empty row shows a single space.
    QCOMPARE(w.grille01->text(2, 1), QStringLiteral(" "));
    // Row 0 is the header row, and column 0 numbers the rows: row 10 shows 10.
    QCOMPARE(w.grille01->text(0, 1), QStringLiteral(" (segments de) Phrases"));
    QCOMPARE(w.grille01->text(10, 0), QStringLiteral("10"));
    // The text box shows \n line breaks, while the exercise keeps the file's \r\n.
    QCOMPARE(w.txtFichier->toPlainText(), QStringLiteral("un\ndeux"));
    QCOMPARE(w.exercise().sourceText, QStringLiteral("un\r\ndeux"));
}

void EditorFrameTest::conversionWritesThePage()
{
    ui::ScopedScriptedDialogs dialogs;
    frmpuzzle w;
    // Greek with diacritics, plus an answer containing both an apostrophe and double quotes, must
    // reach the page as the page builder renders them.
    storeRow(w, 1, QStringLiteral("ἐν ἀρχῇ"), QStringLiteral("l'\"arche\""));
    w.txtFichier->setPlainText(QStringLiteral("ἐν ἀρχῇ ἦν ὁ λόγος"));
    const QString page = path(QStringLiteral("puzzle.HTML"));
    dialogs.setNextFileName(page);
    w.creationhtml_Click();
    QCOMPARE(dialogs.shown.at(0).text, QStringLiteral("Fichiers HTML (*.HTML)|*.HTML"));
    QCOMPARE(dialogs.messages(), QStringList{Converted});
    // The page equals what puzzlePageFile makes of BuildPuzzlePage with the application's
    // settings.
    QCOMPARE(contents(page), puzzlePageFile(BuildPuzzlePage(w.exercise(), deploymentSettings())));
    QCOMPARE(w.pageFileName(), page);
    // Converting does not give the exercise a file name.
    QCOMPARE(w.exerciseFileName(), QString());

    // The second conversion starts from the remembered name and asks before replacing.
    dialogs.clear();
    dialogs.setNextFileName(page);
    dialogs.setNextAnswer(Answer::No);
    // A row is changed first, so that a page written now would differ from the one before.
    storeRow(w, 2, QStringLiteral("x"), QStringLiteral("y"));
    const QByteArray before = contents(page);
    w.Command5_Click();
    QCOMPARE(dialogs.shown.at(0).current, page);
    QCOMPARE(dialogs.shown.at(1).title, QStringLiteral("Fichier existant"));
    QCOMPARE(contents(page), before);
    // There is no completion message after the declined overwrite.
    QCOMPARE(dialogs.shown.size(), 2);
}

void EditorFrameTest::unsavedChangesQuestion_data()
{
    QTest::addColumn<QList<int>>("answers"); // Answer values, then -1 for "cancel the save-as dialog"
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("written");
    // A save file name is scripted only for this exact answer list, so Yes can save and then
    // close.
    QTest::newRow("yes saves, then closes") << QList<int>{int(Answer::Yes)} << true << true;
    QTest::newRow("no discards") << QList<int>{int(Answer::No)} << true << false;
    QTest::newRow("cancel stays") << QList<int>{int(Answer::Cancel)} << false << false;
    // Yes followed by a cancelled save-as dialog writes nothing and keeps the window open.
    QTest::newRow("yes, then save-as cancelled, stays") << QList<int>{int(Answer::Yes), -1} << false << false;
}

void EditorFrameTest::unsavedChangesQuestion()
{
    QFETCH(QList<int>, answers);
    QFETCH(bool, closes);
    QFETCH(bool, written);
    ui::ScopedScriptedDialogs dialogs;
    // The data tag is part of the file name because all rows share m_dir.
    const QString file = path(QStringLiteral("ferme-%1.QVD").arg(QTest::currentDataTag()));
    // The window lives on the heap behind a QPointer, so its deletion after closing can be
    // observed.
    QPointer<frmpuzzle> w = new frmpuzzle;
    w->show();
    QSignalSpy closed(w.data(), &EditorWindow::closed);
    storeRow(*w, 4, QStringLiteral("quatre"), QStringLiteral("4"));
    // Answers and the -1 cancel are queued in order, and the dialogs use them up as they appear.
    for (int a : answers) {
        if (a == -1)
            dialogs.setNextFileName(QString());
        else
            dialogs.setNextAnswer(Answer(a));
    }
    if (answers == QList<int>{int(Answer::Yes)})
        dialogs.setNextFileName(file);
    w->Fermer_Click();
    QCOMPARE(dialogs.messages().constFirst(), Unsaved);
    QCOMPARE(closed.size(), closes ? 1 : 0);
    QCOMPARE(QFile::exists(file), written);
    if (closes) {
        // Polls until the closed window has been deleted.
        QTRY_VERIFY(w.isNull());
    } else {
        QVERIFY(w->isVisible());
        QCOMPARE(w->grille01->text(4, 1), QStringLiteral("quatre"));
        // No answers the question that close() raises again, so the window can close and be
        // deleted at the end.
        dialogs.setNextAnswer(Answer::No);
        w->close();
        QTRY_VERIFY(w.isNull());
    }
    QCOMPARE(dialogs.unexpected, 0);
}

void EditorFrameTest::openingAnotherFileAsksFirst()
{
    ui::ScopedScriptedDialogs dialogs;
    const QString file = path(QStringLiteral("autre.QVD"));
    PuzzleExercise other;
    other.rows[0].segment = QStringLiteral("autre");
    QString error;
    QVERIFY(WritePuzzleFile(file, other, &error));
    frmpuzzle w;
    storeRow(w, 1, QStringLiteral("non enregistré"), QString());

    // Cancel at the unsaved-changes question stops the opening before the file dialog.
    dialogs.setNextAnswer(Answer::Cancel);
    w.Ouvrir_Click();
    QCOMPARE(dialogs.messages(), QStringList{Unsaved});
    QCOMPARE(dialogs.shown.size(), 1); // no open dialog after Cancel
    QCOMPARE(w.grille01->text(1, 1), QStringLiteral("non enregistré"));

    dialogs.setNextAnswer(Answer::No);
    dialogs.setNextFileName(file);
    w.Ouvrir_Click();
    // The other file's segment shows with its trailing space, after the changes were dropped.
    QCOMPARE(w.grille01->text(1, 1), QStringLiteral("autre "));
    QCOMPARE(dialogs.unexpected, 0);
}

QTEST_MAIN(EditorFrameTest)
#include "tst_editor_frame.moc"
