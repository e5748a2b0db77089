// The flows that the four editors share, driven through the puzzle editor with
// scripted dialogs, and the faults of the file system met by all four.
#include "core/types/exercise_types.h"
#include "gui/choice/choice_editor.h"
#include "gui/puzzle/puzzle_editor.h"
#include "core/puzzle/puzzle_page.h"
#include "gui/app_context.h"
#include "core/text/encoding.h"
#include "core/text/file_io.h"
#include "gui/dialog_service.h"
#include "gui/app/main_window.h"
#include "gui/widgets/question_grid.h"
#include "gui/market/market_editor.h"
#include "gui/path/path_editor.h"
#include "support/files.h"
#include "support/scripted_dialogs.h"
#include "support/editors.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <functional>
#include <memory>
#include <sys/stat.h>

using namespace qv;
using test::contents;
using test::makeEditor;
using test::writeRaw;
using Answer = ui::DialogService::Answer;

namespace {

// Types a row through the edit panel, as the teacher does.
void storeRow(PuzzleEditor &w, int row, const QString &segment, const QString &answer)
{
    // The row and column 1 become both the current cell and the only selection before the panel
    // loads the row. The panel's own storeRow then writes the two typed fields back. Grid row 1
    // holds the exercise's first row (rows[0]), because grid row 0 is the header.
    w.grid()->setCurrentCell(row, 1);
    w.grid()->selectionModel()->select(w.grid()->model()->index(row, 1), QItemSelectionModel::ClearAndSelect);
    w.rowEditor()->editClickedRow();
    w.segmentField()->setText(segment);
    w.answerField()->setText(answer);
    w.rowEditor()->storeRow();
}

// This is the exact question asked about unsaved changes, with a no-break space before the
// question mark. The tests compare recorded messages against it character for character.
const QString Unsaved = QStringLiteral("L'exercice a été modifié.\nVoulez-vous enregistrer les modifications\u00a0?");

// The exercise that the window's controls hold.
AnyExercise shownExercise(EditorWindow *w, ExerciseKind kind)
{
    // static_cast checks nothing, so the caller must pass the kind the window was made for. A kind
    // matching no case falls through to an empty AnyExercise.
    switch (kind) {
    case kindOf<PuzzleExercise>(): return static_cast<PuzzleEditor *>(w)->exercise();
    case kindOf<ChoiceExercise>(): return static_cast<ChoiceEditor *>(w)->exercise();
    case kindOf<MarketExercise>(): return static_cast<MarketEditor *>(w)->exercise();
    case kindOf<PathExercise>(): return static_cast<PathEditor *>(w)->exercise();
    }
    return {};
}

// Reading the bytes with the plain parser gives the reference that the tests compare against what
// a window shows after opening the same bytes.
AnyExercise parsed(ExerciseKind kind, const QByteArray &bytes)
{
    switch (kind) {
    case kindOf<PuzzleExercise>(): return parsePuzzleFile(bytes);
    case kindOf<ChoiceExercise>(): return parseChoiceFile(bytes);
    case kindOf<MarketExercise>(): return parseMarketFile(bytes);
    case kindOf<PathExercise>(): return parsePathFile(bytes);
    }
    return {};
}

// A small exercise of each type, in its file's own form (as read back).
QByteArray sampleFile(ExerciseKind kind)
{
    // Each sample is built as a value and then serialized, so its bytes are exactly the
    // serializer's output. Parsing them again therefore gives the value the window should show.
    switch (kind) {
    case kindOf<PuzzleExercise>(): {
        PuzzleExercise e;
        e.rows[0] = {QStringLiteral("ἐν ἀρχῇ"), QStringLiteral("ἦν ὁ λόγος")};
        e.sourceText = QStringLiteral("ἐν ἀρχῇ ἦν ὁ λόγος");
        return serializePuzzleFile(e);
    }
    case kindOf<ChoiceExercise>(): {
        ChoiceExercise e;
        // The exact answer is also the first of the three choices.
        e.questions[0] = {QStringLiteral("Qui ?"), QStringLiteral("l'élève"), {QStringLiteral("l'élève"), QStringLiteral("b"), QStringLiteral("c")}};
        return serializeChoiceFile(e);
    }
    case kindOf<MarketExercise>(): {
        MarketExercise e;
        e.rows[0] = {QStringLiteral("Le"), QStringLiteral("chat"), QStringLiteral("dort."), QStringLiteral("felis")};
        e.words = {QStringLiteral("aqua"), QStringLiteral("vinum")};
        return serializeMarketFile(e);
    }
    case kindOf<PathExercise>(): {
        PathExercise e;
        e.cells[0] = QStringLiteral("L");
        e.horizontal = QStringLiteral("1. logos");
        return serializePathFile(e);
    }
    }
    return {};
}

// Adds four rows tagged "<editor>, <what>", with the loop index k as the first column. The tests
// turn k back into a kind with ExerciseKind(kind), so the names here only label the rows rightly
// if the kinds are numbered in this order. The optional callback appends the remaining columns of
// each row.
void addRowsForEachEditor(const char *what, const std::function<void(QTestData &)> &more = {})
{
    const char *names[] = {"puzzle", "choice", "market", "path"};
    for (int k = 0; k < 4; ++k) {
        QTestData &row = QTest::addRow("%s, %s", names[k], what) << k;
        if (more)
            more(row);
    }
}

// The chosen file disappears between the dialog and the read when asked to.
class VanishingFileDialogs : public ui::ScopedScriptedDialogs
{
public:
    // It starts false, so the class then behaves like the plain scripted dialogs.
    bool removeChosenFile = false;
    QString openFileName(QWidget *parent, const QString &filter, const QString &current) override
    {
        // The scripted name is returned only after the file is removed. The file therefore exists
        // while the dialog is up but is gone when the editor reads it.
        const QString path = ScriptedDialogService::openFileName(parent, filter, current);
        if (removeChosenFile)
            QFile::remove(path);
        return path;
    }
};

// Bytes that are no text: a picture or a program renamed with the extension.
QByteArray binaryBytes(ExerciseKind kind)
{
    // The fixed seed gives the same 4096 bytes on every run, so a failing row can be repeated.
    QRandomGenerator random(20240601);
    QByteArray bytes(4096, Qt::Uninitialized);
    for (char &b : bytes)
        b = char(random.bounded(256));
    // These two NUL bytes sit at fixed offsets, so the bytes hold zeros whatever the generator
    // draws.
    bytes[100] = '\0';
    bytes[101] = '\0';
    // For the puzzle, the two prepended bytes move those NULs to offsets 102 and 103 and make the
    // file 4098 bytes long.
    if (kind == kindOf<PuzzleExercise>())
        bytes.prepend("\xFF\xFE"); // even a byte-order mark does not make it text
    return bytes;
}

// The resident memory of this process, in bytes.
qint64 residentBytes()
{
    // Only Linux has this file. Where it cannot be opened, or holds no VmRSS line, the result is
    // 0.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').constFirst().toLongLong() * 1024;
    }
    return 0;
}

#if defined(__SANITIZE_ADDRESS__)
// The macro is defined by the compiler in AddressSanitizer builds. The size is then 5 << 20 =
// 5242880 bytes.
constexpr qsizetype LargeFileSize = qsizetype(5) << 20; // the sanitizers are slow and hungry: a tenth
#else
// 50 << 20 = 52428800 bytes.
constexpr qsizetype LargeFileSize = qsizetype(50) << 20;
#endif

// An exercise file of about `size` bytes, in its file's own form, of the
// given shape: many lines, or one line that holds nearly all of it.
QByteArray largeFile(ExerciseKind kind, const QString &shape, qsizetype size)
{
    // A fixed seed keeps every generated file identical from run to run.
    QRandomGenerator random(7);
    auto word = [&random] {
        // The literal carries a trailing NUL, so std::size gives 37 for 36 letters. bounded(36)
        // then picks only real letters, with indices 0 to 35.
        static const char16_t letters[] = u"abcdefghijklmnopqrstuvwxyzéèêçàôœABC";
        QString w;
        // Words are 3 to 12 letters long.
        const int length = 3 + int(random.bounded(10));
        for (int i = 0; i < length; ++i)
            w += QChar(letters[random.bounded(int(std::size(letters)) - 1)]);
        return w;
    };
    // Words are appended, each followed by a space or, about once in eight, by CRLF, until the
    // text reaches at least chars code units. The last word and separator can overshoot, which the
    // extra 64 reserved units cover.
    auto manyLines = [&](qsizetype chars) {
        QString text;
        text.reserve(chars + 64);
        while (text.size() < chars) {
            text += word();
            text += random.bounded(8) == 0 ? QStringLiteral("\r\n") : QStringLiteral(" ");
        }
        return text;
    };
    // Any shape other than "one line" gets the many-lines form.
    const bool oneLine = shape == u"one line";
    switch (kind) {
    case kindOf<PuzzleExercise>(): {
        PuzzleExercise e;
        e.rows[0] = {QStringLiteral("λόγος"), QStringLiteral("parole")};
        // A single segment of size/2 copies of one Greek letter holds nearly the whole file on one
        // line.
        if (oneLine)
            e.rows[1].segment = QString(size / 2, QChar(0x1F0A));
        else
            e.sourceText = manyLines(size / 2);
        return serializePuzzleFile(e);
    }
    case kindOf<ChoiceExercise>(): {
        ChoiceExercise e;
        e.questions[0] = {QStringLiteral("Qui ?"), QStringLiteral("a"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}};
        if (oneLine) {
            // A question of size copies of 'x' fills one line.
            e.questions[1].question = QString(size, u'x');
            return serializeChoiceFile(e);
        }
        // Lines after the 50th are never read.
        QByteArray bytes = serializeChoiceFile(e);
        const QByteArray extra = text::encodeWindows1252(manyLines(size - bytes.size()));
        return bytes + extra;
    }
    case kindOf<MarketExercise>(): {
        MarketExercise e;
        e.rows[0] = {QStringLiteral("Le"), QStringLiteral("chat"), QStringLiteral("dort."), QStringLiteral("felis")};
        if (oneLine) {
            // One huge word sits between two ordinary ones.
            e.words = {QStringLiteral("aqua"), QString(size, u'm'), QStringLiteral("vinum")};
        } else {
            // Words in no order, as a word list pasted from elsewhere.
            qsizetype total = 0;
            // Each word adds its length plus two to the running total until the total reaches
            // size; for example, "chat" adds 6.
            while (total < size) {
                e.words.append(word());
                total += e.words.constLast().size() + 2;
            }
        }
        return serializeMarketFile(e);
    }
    case kindOf<PathExercise>(): {
        PathExercise e;
        e.cells[0] = QStringLiteral("L");
        if (oneLine)
            e.cells[1] = QString(size, u'O');
        else
            e.horizontal = manyLines(size);
        e.vertical = QStringLiteral("1. logos");
        return serializePathFile(e);
    }
    }
    return {};
}

} // namespace

// Each private slot is a test that QTest runs, once per row of its _data slot. All tests share the
// one temporary folder, created with the object and removed with it, so file names include the
// test, the kind or the data tag to keep them apart.
class EditorFrameTest : public QObject
{
    Q_OBJECT
private slots:
    // init runs before every test function and stops it at once if the temporary folder could not
    // be created.
    void init() { QVERIFY(m_dir.isValid()); }
    void frameTexts_data();
    void frameTexts();
    void saveAsThenCommand4SavesSilently();
    void declinedOverwriteKeepsFileAndName();
    void cancelledDialogsChangeNothing();
    void failingSaveKeepsOldFileAndExercise_data();
    void failingSaveKeepsOldFileAndExercise();
    void failingOpenLeavesExercise();
    void openEnablesSaveAndShowsCells();
    void conversionWritesThePage();
    void modernPageItems_data();
    void modernPageItems();
    void unsavedChangesQuestion_data();
    void unsavedChangesQuestion();
    void openingAnotherFileAsksFirst();
    void openFaultsLeaveEveryEditorAsItWas_data();
    void openFaultsLeaveEveryEditorAsItWas();
    void notTextAsksBeforeOpening_data();
    void notTextAsksBeforeOpening();
    void fileOfAnotherTypeGoesToItsEditor_data();
    void fileOfAnotherTypeGoesToItsEditor();
    void fileOfAnotherExtensionIsNotAdopted();
    void largeFileOpensAtOnceAndIsKeptWhole_data();
    void largeFileOpensAtOnceAndIsKeptWhole();
    void valueTooLongToShowGoesThroughThePanelWhole();

private:
    // Joins a bare name onto the shared temporary folder.
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

// The save item starts disabled, because a new exercise has no file name.
void EditorFrameTest::saveAsThenCommand4SavesSilently()
{
    ui::ScopedScriptedDialogs dialogs;
    PuzzleEditor w;
    QVERIFY(!w.saveAction()->isEnabled());
    storeRow(w, 1, QStringLiteral("λόγος"), QStringLiteral("ὁ λόγος"));
    QVERIFY(w.isModified());

    const QString file = path(QStringLiteral("exo.QVD"));
    dialogs.setNextFileName(file);
    // Without a file name, saveOrSaveAs takes the save-as path and shows exactly one "save"
    // dialog, which takes the scripted name.
    w.saveOrSaveAs(); // no name yet: save as
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown.at(0).kind, QStringLiteral("save"));
    // A new exercise is offered its Quorvane file first, and its classic file.
    QCOMPARE(dialogs.shown.at(0).text, QStringLiteral("Exercices Quorvane (*.quorvane)|*.quorvane|Fichiers exercices (*.QVD)|*.QVD"));
    QVERIFY(dialogs.messages().isEmpty()); // said in the status bar, no box to click away
    QVERIFY(test::saidSaved(&w, file));
    QCOMPARE(w.exerciseFileName(), file);
    QVERIFY(w.saveAction()->isEnabled());
    QVERIFY(!w.isModified());
    // The written bytes must equal the serializer's output for what the window holds.
    QCOMPARE(contents(file), serializePuzzleFile(w.exercise()));

    storeRow(w, 2, QStringLiteral("δύο"), QStringLiteral("2"));
    dialogs.shown.clear();
    w.saveOrSaveAs(); // named: saves without a dialog
    QCOMPARE(dialogs.shown.size(), 0);
    QVERIFY(test::saidSaved(&w, file));
    // The segment reads back from the file with a trailing space, as "δύο ".
    QCOMPARE(parsePuzzleFile(contents(file)).rows[1].segment, QStringLiteral("δύο "));
    QCOMPARE(dialogs.unexpected, 0);
}

void EditorFrameTest::declinedOverwriteKeepsFileAndName()
{
    ui::ScopedScriptedDialogs dialogs;
    const QString existing = path(QStringLiteral("existant.QVD"));
    // The existing file holds bytes that are no exercise, so any overwrite would be plain to see.
    writeRaw(existing, "ancien contenu");
    PuzzleEditor w;
    storeRow(w, 1, QStringLiteral("a"), QStringLiteral("b"));

    dialogs.setNextFileName(existing);
    // The second dialog is the overwrite question, and No declines it.
    dialogs.setNextAnswer(Answer::No);
    QVERIFY(!w.saveAs());
    QCOMPARE(dialogs.shown.at(1).title, QStringLiteral("Fichier existant"));
    // The question joins the path and "existe." to the rest with CRLF, and ends with a no-break
    // space before the question mark.
    QCOMPARE(dialogs.shown.at(1).text, existing + QStringLiteral(" existe.\r\nDésirez-vous l'écraser\u00a0?"));
    QCOMPARE(dialogs.shown.size(), 2); // no completion message
    QCOMPARE(contents(existing), QByteArray("ancien contenu"));
    // The declined save leaves the exercise without a file name.
    QCOMPARE(w.exerciseFileName(), QString());

    // The declined file is not the exercise's file: the save button asks again.
    dialogs.shown.clear();
    w.saveOrSaveAs();
    QCOMPARE(dialogs.shown.constFirst().kind, QStringLiteral("save"));
    QCOMPARE(contents(existing), QByteArray("ancien contenu"));

    // Yes replaces it.
    dialogs.clear();
    dialogs.setNextFileName(existing);
    // With Yes to the overwrite question, saveAs returns true and the file holds the serialized
    // exercise.
    dialogs.setNextAnswer(Answer::Yes);
    QVERIFY(w.saveAs());
    QCOMPARE(contents(existing), serializePuzzleFile(w.exercise()));
    QVERIFY(test::saidSaved(&w, existing));
}

void EditorFrameTest::cancelledDialogsChangeNothing()
{
    ui::ScopedScriptedDialogs dialogs;
    const QString file = path(QStringLiteral("ouvert.QVD"));
    PuzzleExercise saved;
    saved.rows[0] = {QStringLiteral("fichier"), QStringLiteral("f")};
    QString error;
    // The fixture is written with the record writer, so the file is a valid exercise from the
    // start.
    QVERIFY(writeRecordFile(file, saved, &error));

    PuzzleEditor w;
    dialogs.setNextFileName(file);
    w.open();
    QCOMPARE(w.exerciseFileName(), file);
    // From here the window is modified, so each open first asks the unsaved-changes question.
    storeRow(w, 1, QStringLiteral("modifié"), QStringLiteral("m"));

    // Cancelling the open dialog does not read the file again.
    dialogs.setNextAnswer(Answer::No); // drop the changes? The teacher says No, then cancels the dialog.
    // An empty file name stands for the teacher cancelling the file dialog.
    dialogs.setNextFileName(QString());
    w.open();
    QCOMPARE(w.grid()->text(1, 1), QStringLiteral("modifié"));

    // Cancelling save as writes nothing and keeps the name.
    dialogs.setNextFileName(QString());
    QVERIFY(!w.saveAs());
    QCOMPARE(w.exerciseFileName(), file);
    // The file still reads back as the saved "fichier " with its trailing space.
    QCOMPARE(parsePuzzleFile(contents(file)).rows[0].segment, QStringLiteral("fichier "));

    // Cancelling the conversion writes no page, even after an earlier one.
    const QString page = path(QStringLiteral("page.HTML"));
    // The first conversion writes the page and removing it must succeed. The second, cancelled
    // conversion can then be seen to create nothing.
    dialogs.setNextFileName(page);
    w.convertToClassicHtml();
    QVERIFY(QFile::remove(page));
    dialogs.setNextFileName(QString());
    w.convertToClassicHtml();
    QVERIFY(!QFile::exists(page));
    QCOMPARE(dialogs.unexpected, 0);
    QVERIFY(dialogs.scriptUsedUp());
    // Exactly two messages, in order: the unsaved question from the second open, then the page
    // message from the first conversion. The cancelled conversion adds none.
    QCOMPARE(dialogs.messages(), (QStringList{Unsaved, pageWrittenMessage(page)}));
}

void EditorFrameTest::failingSaveKeepsOldFileAndExercise_data()
{
    QTest::addColumn<QString>("target");
    // On Linux, /dev/full exists and every write to it fails with "no space left".
    QTest::newRow("full disk") << QStringLiteral("/dev/full");
    QTest::newRow("path under a regular file") << QStringLiteral("%1/ancien.QVD/sous.QVD");
    QTest::newRow("folder where the file should be") << QStringLiteral("%1/dossier.QVD");
}

void EditorFrameTest::failingSaveKeepsOldFileAndExercise()
{
    QFETCH(QString, target);
    // Only the last two targets hold a placeholder. /dev/full comes through arg unchanged.
    target = target.arg(m_dir.path());
    ui::ScopedScriptedDialogs dialogs;
    const QString old = path(QStringLiteral("ancien.QVD"));
    PuzzleExercise saved;
    saved.rows[0].segment = QStringLiteral("ancien");
    QString error;
    QVERIFY(writeRecordFile(old, saved, &error));
    // The folder is made for every row, so in the third row the target already exists as a
    // directory.
    QDir(m_dir.path()).mkpath(QStringLiteral("dossier.QVD"));

    PuzzleEditor w;
    dialogs.setNextFileName(old);
    w.open();
    storeRow(w, 1, QStringLiteral("nouveau"), QStringLiteral("n"));
    const PuzzleExercise inWindow = w.exercise();

    dialogs.setNextFileName(target);
    // An existing target (/dev/full or the folder) brings the overwrite question first. The
    // scripted Yes lets the editor go on to the write that fails. The path under a file does not
    // exist, so it brings no question.
    if (QFile::exists(target))
        dialogs.setNextAnswer(Answer::Yes);
    QVERIFY(!w.saveAs());
    const QString message = dialogs.messages().constLast();
    QVERIFY2(message.startsWith(QStringLiteral("Impossible d'enregistrer le fichier %1\u00a0: ").arg(target)), qPrintable(message));
    // The message must go on past its prefix, so some reason follows the colon.
    QVERIFY(message.size() > QStringLiteral("Impossible d'enregistrer le fichier %1\u00a0: ").arg(target).size());
    QVERIFY(!test::saidSaved(&w, target));
    // After the failure, the name still points at the old file, the window is still modified and
    // its exercise is untouched.
    QCOMPARE(w.exerciseFileName(), old);
    QVERIFY(w.isModified());
    QCOMPARE(w.exercise(), inWindow);
    QCOMPARE(parsePuzzleFile(contents(old)).rows[0].segment, QStringLiteral("ancien "));
    // The failed save must not have replaced or removed the folder.
    QVERIFY(QFileInfo(path(QStringLiteral("dossier.QVD"))).isDir());

    // A failing page is reported the same way.
    dialogs.setNextFileName(target);
    if (QFile::exists(target))
        dialogs.setNextAnswer(Answer::Yes);
    w.convertToClassicHtml();
    // A failed page write brings its own message, and the page-written message never appears for
    // that target.
    QVERIFY(dialogs.messages().constLast().startsWith(QStringLiteral("Impossible d'écrire la page %1\u00a0: ").arg(target)));
    QVERIFY(!dialogs.messages().contains(pageWrittenMessage(target)));
}

void EditorFrameTest::failingOpenLeavesExercise()
{
    ui::ScopedScriptedDialogs dialogs;
    PuzzleEditor w;
    storeRow(w, 3, QStringLiteral("trois"), QStringLiteral("3"));
    const QString missing = path(QStringLiteral("disparu.QVD"));
    // Row 3 is modified, so No first answers the unsaved question. The missing file then fails to
    // open.
    dialogs.setNextAnswer(Answer::No);
    dialogs.setNextFileName(missing);
    w.open();
    QVERIFY(dialogs.messages().constLast().startsWith(QStringLiteral("Impossible d'ouvrir le fichier %1\u00a0: ").arg(missing)));
    QCOMPARE(w.grid()->text(3, 1), QStringLiteral("trois"));
    QCOMPARE(w.exerciseFileName(), QString());
    // The exercise never had a file name, so the save item stays disabled.
    QVERIFY(!w.saveAction()->isEnabled());
}

void EditorFrameTest::openEnablesSaveAndShowsCells()
{
    ui::ScopedScriptedDialogs dialogs;
    const QString file = path(QStringLiteral("grec.QVD"));
    PuzzleExercise saved;
    // The file's first row is shown in grid row 1.
    saved.rows[0] = {QStringLiteral("  \u1F0A\u03BD"), QStringLiteral("\u1F0D")};
    saved.sourceText = QStringLiteral("un\r\ndeux");
    QString error;
    QVERIFY(writeRecordFile(file, saved, &error));
    PuzzleEditor w;
    dialogs.setNextFileName(file);
    w.open();
    QVERIFY(w.saveAction()->isEnabled());
    QVERIFY(!w.isModified());
    QCOMPARE(dialogs.messages(), QStringList()); // opening shows no message
    // The cell shows the segment without its two leading spaces and with one trailing space.
    QCOMPARE(w.grid()->text(1, 1), QStringLiteral("\u1F0A\u03BD "));
    QCOMPARE(w.grid()->text(1, 2), QStringLiteral("\u1F0D "));
    // An empty row shows a single space.
    QCOMPARE(w.grid()->text(2, 1), QStringLiteral(" "));
    // Grid row 0 is the header, and column 0 numbers the rows, so grid row 10 shows "10".
    QCOMPARE(w.grid()->text(0, 1), QStringLiteral(" (segments de) Phrases"));
    QCOMPARE(w.grid()->text(10, 0), QStringLiteral("10"));
    // The text box shows LF line ends while the exercise keeps the CRLF it read.
    QCOMPARE(w.sourceText()->toPlainText(), QStringLiteral("un\ndeux"));
    QCOMPARE(w.exercise().sourceText, QStringLiteral("un\r\ndeux"));
}

void EditorFrameTest::conversionWritesThePage()
{
    ui::ScopedScriptedDialogs dialogs;
    PuzzleEditor w;
    storeRow(w, 1, QStringLiteral("ἐν ἀρχῇ"), QStringLiteral("l'\"arche\""));
    w.sourceText()->setPlainText(QStringLiteral("ἐν ἀρχῇ ἦν ὁ λόγος"));
    const QString page = path(QStringLiteral("puzzle.HTML"));
    dialogs.setNextFileName(page);
    w.convertToClassicHtml();
    QCOMPARE(dialogs.shown.at(0).text, QStringLiteral("Fichiers HTML (*.HTML)|*.HTML"));
    QCOMPARE(dialogs.messages(), QStringList{pageWrittenMessage(page)});
    // The expected page is built by the same page builder from the window's exercise, with the
    // deployment settings.
    QCOMPARE(contents(page), puzzlePageFile(buildPuzzlePage(w.exercise(), deploymentSettings())));
    QCOMPARE(w.pageFileName(), page);
    // A conversion remembers the page name but gives the exercise no file name.
    QCOMPARE(w.exerciseFileName(), QString());

    // The second conversion starts from the remembered name and asks before replacing.
    dialogs.clear();
    dialogs.setNextFileName(page);
    dialogs.setNextAnswer(Answer::No);
    // This row changes the exercise after the page was written, so a replaced page would differ
    // from the bytes kept below.
    storeRow(w, 2, QStringLiteral("x"), QStringLiteral("y"));
    const QByteArray before = contents(page);
    w.convertToClassicHtml();
    // The dialog starts at the remembered page name, and the existing file brings the overwrite
    // question, which No declines.
    QCOMPARE(dialogs.shown.at(0).current, page);
    QCOMPARE(dialogs.shown.at(1).title, QStringLiteral("Fichier existant"));
    QCOMPARE(contents(page), before);
    QCOMPARE(dialogs.shown.size(), 2);
}

void EditorFrameTest::frameTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("items"); // open, save, save as, conversion, close
    const QStringList plain{QStringLiteral("Modifier un exercice"), QStringLiteral("Enregistrer"),
                            QStringLiteral("Enregistrer sous..."), QStringLiteral("Conversion HTML"), QStringLiteral("Fermer")};
    // The multiple-choice editor differs from the plain list only by the access key on "Fermer".
    QStringList choiceItems = plain;
    choiceItems.last() = QStringLiteral("&Fermer");
    QTest::newRow("puzzle") << int(kindOf<PuzzleExercise>()) << QStringLiteral("Quorvane - Le Puzzle") << plain;
    QTest::newRow("choice") << int(kindOf<ChoiceExercise>()) << QStringLiteral("Quorvane - Choix multiple") << choiceItems;
    QTest::newRow("market") << int(kindOf<MarketExercise>()) << QStringLiteral("Quorvane - Emporium, le marché des mots")
                            << plain;
    QTest::newRow("path") << int(kindOf<PathExercise>()) << QStringLiteral("Quorvane - Mots sur sentier")
                          << QStringList{QStringLiteral("Mo&difier un exercice"), QStringLiteral("&Enregistrer"),
                                         QStringLiteral("E&nregistrer sous..."), QStringLiteral("&Conversion HTML"),
                                         QStringLiteral("&Fermer")};
}

// Each editor's caption and file menu: the same items under the same names,
// with the captions (and access keys) of that editor.
void EditorFrameTest::frameTexts()
{
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(QStringList, items);
    // makeEditor returns an owning pointer to an editor of the given kind. Its menu items are
    // found by object name.
    const auto w = makeEditor(ExerciseKind(kind));
    QCOMPARE(w->windowTitle(), caption);
    QStringList shown;
    for (const char *name : {"open", "save", "saveAs", "convertToHtml", "close"}) {
        auto *item = w->fileMenu()->findChild<QAction *>(QLatin1String(name));
        // A missing item fails the row and names the object it looked for.
        QVERIFY2(item, name);
        shown.append(item->text());
    }
    // The list compares in order: open, save, save as, conversion, close.
    QCOMPARE(shown, items);
}

void EditorFrameTest::modernPageItems_data()
{
    QTest::addColumn<int>("kind");
    // One row per editor, with only the kind column.
    addRowsForEachEditor("modern page");
}

// "Conversion HTML moderne" and "Aperçu moderne dans le navigateur": the
// modern page through the same dialogs as the classic one, with its own
// remembered file name and its own preview file.
void EditorFrameTest::modernPageItems()
{
    QFETCH(int, kind);
    const ExerciseKind k = ExerciseKind(kind);
    ui::ScopedScriptedDialogs dialogs;
    // The sample is written under the editor's own extension, so opening it gives the exercise
    // this file name.
    const QString file = path(QStringLiteral("exercice-%1%2").arg(kind).arg(extensionOf(k)));
    writeRaw(file, sampleFile(k));
    const auto w = makeEditor(k);
    QVERIFY(w->openExerciseFile(file));
    // "Conversion HTML" and the preview make the modern page; the classic one has items of its own.
    auto *convert = w->fileMenu()->findChild<QAction *>(QStringLiteral("convertToHtml"));
    auto *preview = w->fileMenu()->findChild<QAction *>(QStringLiteral("apercu"));
    auto *classicPage = w->fileMenu()->findChild<QAction *>(QStringLiteral("pageClassique"));
    auto *classicPreview = w->fileMenu()->findChild<QAction *>(QStringLiteral("apercuClassique"));
    QVERIFY(convert && preview && classicPage && classicPreview);
    QCOMPARE(convert->text().remove(u'&'), QStringLiteral("Conversion HTML"));
    QCOMPARE(preview->text(), QStringLiteral("Aperçu dans le navigateur"));
    // The modern preview is bound to F5.
    QCOMPARE(preview->shortcut(), QKeySequence(Qt::Key_F5));
    QCOMPARE(classicPage->text(), QStringLiteral("Page classique (format d'origine)…"));
    QVERIFY(classicPage->isVisible() && classicPreview->isVisible());
    // The signal stands in for the menu being opened. The enabled state of the classic items is
    // checked after it, as a teacher would see them.
    emit w->fileMenu()->aboutToShow();
    QVERIFY(classicPage->isEnabled() && classicPreview->isEnabled()); // the sample fits the classic file
    const AnyExercise exercise = parsed(k, sampleFile(k));

    // The expected modern bytes come from the parsed sample, independently of the window.
    const QByteArray modernBytes = pageFileBytes(exercise, deploymentSettings(), PageStyle::Modern);
    QVERIFY(modernBytes.startsWith("<!DOCTYPE html>"));

    const QString classic = path(QStringLiteral("classique-%1.HTML").arg(kind));
    dialogs.setNextFileName(classic);
    // The scripted choice answers the completion message, whose buttons are checked below.
    // Choosing the folder adds the temporary folder's URL to openedUrls.
    dialogs.setNextChoice(QStringLiteral("Ouvrir le dossier")); // after the message, its folder
    w->convertToClassicHtml();
    // The classic page's first suggestion is the exercise's base name with ".classique.HTML".
    QCOMPARE(dialogs.shown.at(0).current, path(QStringLiteral("exercice-%1.classique.HTML").arg(kind)));
    QCOMPARE(dialogs.openedUrls, QList<QUrl>{QUrl::fromLocalFile(m_dir.path())});
    QVERIFY(dialogs.scriptUsedUp());
    dialogs.clear();
    const QString modern = path(QStringLiteral("moderne-%1.HTML").arg(kind));
    dialogs.setNextFileName(modern);
    // Triggering the menu action runs the same path as a click on it.
    convert->trigger();
    QCOMPARE(dialogs.shown.at(0).text, HtmlFilter);
    // Not the classic page's name: the exercise's.
    QCOMPARE(dialogs.shown.at(0).current, path(QStringLiteral("exercice-%1.HTML").arg(kind)));
    QCOMPARE(dialogs.messages(), QStringList{pageWrittenMessage(modern)});
    // The second recorded entry is the completion message, offering the page and the folder.
    QCOMPARE(dialogs.shown.at(1).buttons, (QStringList{QStringLiteral("Ouvrir la page"), QStringLiteral("Ouvrir le dossier")}));
    QVERIFY(dialogs.openedUrls.isEmpty()); // OK, the default, opens nothing
    QCOMPARE(contents(modern), modernBytes);
    QCOMPARE(w->modernPageFileName(), modern);
    // The modern conversion remembers its own name and leaves the classic page's name as it was.
    QCOMPARE(w->pageFileName(), classic);

    // The preview opens the same page from a file of its own, apart from the classic preview.
    dialogs.clear();
    // The preview shows no dialog and opens exactly one URL, a file that ends in ".moderne.HTML".
    preview->trigger();
    QCOMPARE(dialogs.shown.size(), 0);
    QCOMPARE(dialogs.openedUrls.size(), 1);
    const QString shown = dialogs.openedUrls.at(0).toLocalFile();
    QVERIFY(shown.endsWith(QStringLiteral(".moderne.HTML")));
    QCOMPARE(contents(shown), modernBytes);
    w->previewClassic();
    QCOMPARE(dialogs.openedUrls.size(), 2);
    // The classic preview opens a file other than the modern one, with the classic page's bytes.
    // The modern preview file still holds the modern bytes afterwards.
    QVERIFY(dialogs.openedUrls.at(1).toLocalFile() != shown);
    QCOMPARE(contents(dialogs.openedUrls.at(1).toLocalFile()), contents(classic));
    QCOMPARE(contents(shown), modernBytes);

    // The next modern conversion starts from its own name and asks before replacing.
    dialogs.clear();
    dialogs.setNextFileName(modern);
    dialogs.setNextAnswer(Answer::No);
    convert->trigger();
    QCOMPARE(dialogs.shown.at(0).current, modern);
    QCOMPARE(dialogs.shown.at(1).title, QStringLiteral("Fichier existant"));
    QCOMPARE(dialogs.shown.size(), 2);
    QCOMPARE(contents(modern), modernBytes);
    // Writing pages never marks the exercise as modified.
    QVERIFY(!w->isModified());
}

void EditorFrameTest::unsavedChangesQuestion_data()
{
    QTest::addColumn<QList<int>>("answers"); // Answer values, then -1 for "cancel the save-as dialog"
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("written");
    QTest::newRow("yes saves, then closes") << QList<int>{int(Answer::Yes)} << true << true;
    QTest::newRow("no discards") << QList<int>{int(Answer::No)} << true << false;
    QTest::newRow("cancel stays") << QList<int>{int(Answer::Cancel)} << false << false;
    QTest::newRow("yes, then save-as cancelled, stays") << QList<int>{int(Answer::Yes), -1} << false << false;
}

void EditorFrameTest::unsavedChangesQuestion()
{
    QFETCH(QList<int>, answers);
    QFETCH(bool, closes);
    QFETCH(bool, written);
    ui::ScopedScriptedDialogs dialogs;
    // The data tag is in the name, so one row's saved file cannot make another row's check pass in
    // the shared folder.
    const QString file = path(QStringLiteral("ferme-%1.QVD").arg(QTest::currentDataTag()));
    // The editor is made on the heap and watched through a QPointer, because closing it deletes
    // it. The QPointer then reads null.
    QPointer<PuzzleEditor> w = new PuzzleEditor;
    w->show();
    QSignalSpy closed(w.data(), &EditorWindow::closed);
    storeRow(*w, 4, QStringLiteral("quatre"), QStringLiteral("4"));
    // A -1 scripts a cancelled name dialog; every other value scripts an answer.
    for (int a : answers) {
        if (a == -1)
            dialogs.setNextFileName(QString());
        else
            dialogs.setNextAnswer(Answer(a));
    }
    // Only the plain Yes row gets a real name, so only that row writes the file. In the Yes, -1
    // row the save as is cancelled.
    if (answers == QList<int>{int(Answer::Yes)})
        dialogs.setNextFileName(file);
    w->closeEditor();
    QCOMPARE(dialogs.messages().constFirst(), Unsaved);
    // The closed signal fires once on a real close and never when the window stays.
    QCOMPARE(closed.size(), closes ? 1 : 0);
    QCOMPARE(QFile::exists(file), written);
    if (closes) {
        // QTRY_VERIFY waits for the deletion while events are processed.
        QTRY_VERIFY(w.isNull());
    } else {
        QVERIFY(w->isVisible());
        QCOMPARE(w->grid()->text(4, 1), QStringLiteral("quatre"));
        // No discards the changes, so this close succeeds and the window does not outlive the
        // test.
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
    QVERIFY(writeRecordFile(file, other, &error));
    PuzzleEditor w;
    storeRow(w, 1, QStringLiteral("non enregistré"), QString());

    // Cancel on the unsaved question stops the open before any file dialog.
    dialogs.setNextAnswer(Answer::Cancel);
    w.open();
    QCOMPARE(dialogs.messages(), QStringList{Unsaved});
    QCOMPARE(dialogs.shown.size(), 1); // no open dialog after Cancel
    QCOMPARE(w.grid()->text(1, 1), QStringLiteral("non enregistré"));

    dialogs.setNextAnswer(Answer::No);
    dialogs.setNextFileName(file);
    w.open();
    // No discards the edit, and the chosen file is shown, with the trailing space of a cell read
    // from a file.
    QCOMPARE(w.grid()->text(1, 1), QStringLiteral("autre "));
    QCOMPARE(dialogs.unexpected, 0);
}

void EditorFrameTest::openFaultsLeaveEveryEditorAsItWas_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    // Each fault is paired with the French reason expected after the colon. Every fault runs in
    // each of the four editors, giving sixteen rows.
    const std::pair<const char *, const char *> faults[] = {
        {"disappears after the dialog", "le fichier n'existe pas"},
        {"a folder", "c'est un dossier, pas un fichier"},
        {"under a regular file", "le fichier n'existe pas"},
        {"a named pipe", "ce n'est pas un fichier ordinaire"}, // read, it would wait for ever
    };
    for (const auto &[fault, reason] : faults)
        addRowsForEachEditor(fault, [&](QTestData &row) { row << QString::fromUtf8(fault) << QString::fromUtf8(reason); });
}

// A file that cannot be read: one French message, the exercise, its file name
// and the save item as they were.
void EditorFrameTest::openFaultsLeaveEveryEditorAsItWas()
{
    QFETCH(int, kind);
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    const ExerciseKind k = ExerciseKind(kind);
    const QString extension = extensionOf(k);
    // These dialogs let the "disappears" row remove the chosen file after it is chosen. The other
    // rows leave removeChosenFile false.
    VanishingFileDialogs dialogs;
    const QString opened = path(QStringLiteral("ouvert-%1%2").arg(kind).arg(extension));
    writeRaw(opened, sampleFile(k));
    const auto w = makeEditor(k);
    // A good file is opened first, so that the fault can be checked against a name, an enabled
    // save item and a known exercise.
    QVERIFY(w->openExerciseFile(opened));
    const AnyExercise before = shownExercise(w.get(), k);
    QVERIFY(before == parsed(k, sampleFile(k)));

    QString target;
    if (fault == u"disappears after the dialog") {
        // The file exists while the dialog is up and is removed just before the read.
        target = path(QStringLiteral("disparait") + extension);
        writeRaw(target, sampleFile(k));
        dialogs.removeChosenFile = true;
    } else if (fault == u"a folder") {
        target = path(QStringLiteral("dossier") + extension);
        QVERIFY(QDir().mkpath(target));
    } else if (fault == u"under a regular file") {
        // The path goes through the opened file as though it were a folder, and the message gives
        // it as not existing.
        target = opened + QStringLiteral("/sous") + extension;
    } else {
        target = path(QStringLiteral("tube") + extension);
        // Any earlier entry at that path is removed, since mkfifo fails on an existing one. Mode
        // 0600 gives the owner read and write, and 0 means the pipe was made.
        QFile::remove(target);
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    }
    dialogs.setNextFileName(target);
    w->open();
    // Exactly one message, made of the target path and the expected reason.
    QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("Impossible d'ouvrir le fichier %1\u00a0: %2").arg(target, reason)});
    QVERIFY(shownExercise(w.get(), k) == before);
    QCOMPARE(w->exerciseFileName(), opened);
    QVERIFY(w->saveAction()->isEnabled());
    QVERIFY(!w->isModified());
    QCOMPARE(dialogs.unexpected, 0);
}

void EditorFrameTest::notTextAsksBeforeOpening_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("open");
    // Four No rows come first, then four Yes rows.
    addRowsForEachEditor("No", [](QTestData &row) { row << false; });
    addRowsForEachEditor("Yes", [](QTestData &row) { row << true; });
}

// A file that is clearly no text: the teacher is asked first. No leaves the
// window as it was; Yes shows what the reader reads. The file is never written.
void EditorFrameTest::notTextAsksBeforeOpening()
{
    QFETCH(int, kind);
    QFETCH(bool, open);
    const ExerciseKind k = ExerciseKind(kind);
    ui::ScopedScriptedDialogs dialogs;
    const QString opened = path(QStringLiteral("texte-%1%2").arg(kind).arg(extensionOf(k)));
    writeRaw(opened, sampleFile(k));
    const auto w = makeEditor(k);
    // A readable file is opened first, so the No rows have a state to compare against.
    QVERIFY(w->openExerciseFile(opened));
    const AnyExercise before = shownExercise(w.get(), k);

    const QString binary = path(QStringLiteral("image-%1%2").arg(kind).arg(extensionOf(k)));
    const QByteArray bytes = binaryBytes(k);
    writeRaw(binary, bytes);
    dialogs.setNextFileName(binary);
    // The scripted answer goes to the question asked before reading bytes that are no text.
    dialogs.setNextAnswer(open ? Answer::Yes : Answer::No);
    w->open();
    // The only message is the question itself, under the default title.
    QCOMPARE(dialogs.messages(), QStringList{notTextQuestion(binary)});
    QCOMPARE(dialogs.shown.constLast().title, ui::defaultMessageTitle());
    // Whatever the answer, the binary file keeps its bytes.
    QCOMPARE(contents(binary), bytes);
    QCOMPARE(dialogs.unexpected, 0);
    if (!open) {
        QVERIFY(shownExercise(w.get(), k) == before);
        QCOMPARE(w->exerciseFileName(), opened);
        return;
    }
    // Shown, but not taken as the exercise's file: the next save asks for a
    // name, so that the file opened can never be written over.
    QCOMPARE(w->exerciseFileName(), QString());
    QVERIFY(w->isModified());
    AnyExercise shown = shownExercise(w.get(), k);
    // The reference is what the plain parser makes of the same binary bytes.
    AnyExercise read = parsed(k, bytes);
    // The puzzle's source text goes through its text box, which makes its own
    // line ends of some code units; the cells are shown as read.
    if (k == kindOf<PuzzleExercise>())
        std::get<PuzzleExercise>(shown).sourceText = std::get<PuzzleExercise>(read).sourceText;
    QVERIFY(shown == read);

    dialogs.clear();
    const QString copy = path(QStringLiteral("copie-%1%2").arg(kind).arg(extensionOf(k)));
    dialogs.setNextFileName(copy);
    // With no name, save asks for one with a "save" dialog and writes only the copy. The binary
    // file keeps its bytes.
    QVERIFY(w->save());
    QCOMPARE(dialogs.shown.constFirst().kind, QStringLiteral("save"));
    QVERIFY(dialogs.messages().isEmpty());
    QVERIFY(test::saidSaved(w.get(), copy));
    QCOMPARE(w->exerciseFileName(), copy);
    QCOMPARE(contents(binary), bytes);
    QCOMPARE(dialogs.unexpected, 0);
}

void EditorFrameTest::fileOfAnotherTypeGoesToItsEditor_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes: opened in the puzzle editor") << true;
    QTest::newRow("No: opened nowhere") << false;
}

// A puzzle file chosen in the multiple-choice editor is never read there: the
// teacher is offered its own editor ("Oui" the default). The file is never written.
void EditorFrameTest::fileOfAnotherTypeGoesToItsEditor()
{
    QFETCH(bool, yes);
    ui::ScopedScriptedDialogs dialogs;
    // The main window creates the editors. openEditor returns the multiple-choice one here.
    MainWindow main;
    EditorWindow *choice = main.openEditor(kindOf<ChoiceExercise>());
    const QString own = path(QStringLiteral("choix.QVB"));
    writeRaw(own, sampleFile(kindOf<ChoiceExercise>()));
    QVERIFY(choice->openExerciseFile(own));
    const AnyExercise before = shownExercise(choice, kindOf<ChoiceExercise>());

    const QString puzzle = path(QStringLiteral("aristote.QVD"));
    writeRaw(puzzle, sampleFile(kindOf<PuzzleExercise>()));
    dialogs.setNextFileName(puzzle);
    dialogs.setNextAnswer(yes ? Answer::Yes : Answer::No);
    choice->open();
    // The question names the file's type, with no-break spaces inside the French quotes and before
    // the question mark.
    QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("Ce fichier est un exercice «\u00a0Le Puzzle\u00a0». L'ouvrir dans son éditeur\u00a0?")});
    // Enter opens it there: "Oui" is the default.
    QCOMPARE(dialogs.shown.constLast().buttons, (QStringList{QStringLiteral("Oui"), QStringLiteral("Non")}));
    // The multiple-choice editor keeps its exercise, its name and its unmodified state, whatever
    // the answer.
    QVERIFY(shownExercise(choice, kindOf<ChoiceExercise>()) == before);
    QCOMPARE(choice->exerciseFileName(), own);
    QVERIFY(!choice->isModified());
    // editor() gives null where no puzzle editor was opened, which is the No case.
    EditorWindow *puzzleEditor = main.editor(kindOf<PuzzleExercise>());
    if (yes) {
        QVERIFY(puzzleEditor);
        QCOMPARE(puzzleEditor->exerciseFileName(), puzzle);
        QVERIFY(shownExercise(puzzleEditor, kindOf<PuzzleExercise>()) == parsed(kindOf<PuzzleExercise>(), sampleFile(kindOf<PuzzleExercise>())));
    } else {
        QVERIFY(!puzzleEditor);
    }
    // Saving the multiple-choice exercise still goes to its own file.
    dialogs.clear();
    // No dialog is scripted for this save, so it must write to the editor's own name without
    // asking.
    QVERIFY(choice->save());
    QCOMPARE(contents(puzzle), sampleFile(kindOf<PuzzleExercise>()));
    // Both files still hold their sample bytes: the puzzle file was never written, and the
    // unchanged exercise serializes back to its sample.
    QCOMPARE(contents(own), sampleFile(kindOf<ChoiceExercise>()));
    QCOMPARE(dialogs.unexpected, 0);
    // The editors are closed before the main window goes; a null puzzle editor in the No row is
    // skipped.
    for (EditorWindow *w : {choice, puzzleEditor}) {
        if (w)
            w->close();
    }
}

// Text of this editor's type under a name that is not its extension: shown,
// but saving asks for a name rather than writing a .QVB into "notes.txt".
void EditorFrameTest::fileOfAnotherExtensionIsNotAdopted()
{
    ui::ScopedScriptedDialogs dialogs;
    ChoiceEditor w;
    const QString notes = path(QStringLiteral("notes.txt"));
    writeRaw(notes, sampleFile(kindOf<ChoiceExercise>()));
    // The open succeeds with no message and shows the parsed sample.
    QVERIFY(w.openExerciseFile(notes));
    QCOMPARE(dialogs.messages(), QStringList());
    QVERIFY(AnyExercise(w.exercise()) == parsed(kindOf<ChoiceExercise>(), sampleFile(kindOf<ChoiceExercise>())));
    // With no name and a modified state, the next save must ask rather than write to the notes
    // file.
    QCOMPARE(w.exerciseFileName(), QString());
    QVERIFY(w.isModified());
    dialogs.setNextFileName(QString()); // the name dialog, cancelled
    QVERIFY(!w.save());
    QCOMPARE(dialogs.shown.constFirst().kind, QStringLiteral("save"));
    // The cancelled name dialog leaves the notes file's bytes as they were.
    QCOMPARE(contents(notes), sampleFile(kindOf<ChoiceExercise>()));
    QCOMPARE(dialogs.unexpected, 0);
}

void EditorFrameTest::largeFileOpensAtOnceAndIsKeptWhole_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shape");
    // Four many-lines rows come first, then four one-line rows.
    addRowsForEachEditor("many lines", [](QTestData &row) { row << QStringLiteral("many lines"); });
    addRowsForEachEditor("one line", [](QTestData &row) { row << QStringLiteral("one line"); });
}

// An exercise file of 50 MB opens without taking memory beyond measure, shows
// every word of a market, and is saved back whole. (How its time grows with
// the size is measured by bench/run.sh, bench-open-large.)
void EditorFrameTest::largeFileOpensAtOnceAndIsKeptWhole()
{
    QFETCH(int, kind);
    QFETCH(QString, shape);
    const ExerciseKind k = ExerciseKind(kind);
    ui::ScopedScriptedDialogs dialogs;
    const QString file = path(QStringLiteral("grand%1").arg(extensionOf(k)));
    // The file is of about LargeFileSize bytes: 50 MiB, or 5 MiB under the sanitizer.
    const QByteArray bytes = largeFile(k, shape, LargeFileSize);
    writeRaw(file, bytes);
    // The expected exercise is parsed before any window exists.
    const AnyExercise read = parsed(k, bytes);

    const auto w = makeEditor(k);
    w->show();
    // The memory baseline is taken after the window is shown and exposed, so the window's own cost
    // stays out of the measure.
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const qint64 memoryBefore = residentBytes();
    QVERIFY(w->openExerciseFile(file));
    // Pending events run here, so the memory of drawing the opened file is counted too.
    QCoreApplication::processEvents(); // drawn
    const qint64 memory = residentBytes() - memoryBefore;
    // The limit is 40 times the file size, 2000 MiB for 50 MiB. A failure prints the growth in
    // MiB.
    QVERIFY2(memory < 40 * LargeFileSize, qPrintable(QString::number(memory >> 20)));
    QCOMPARE(dialogs.messages(), QStringList());

    if (k == kindOf<MarketExercise>())
        QCOMPARE(static_cast<MarketEditor *>(w.get())->wordList()->count(), std::get<MarketExercise>(read).words.size());
    QVERIFY(shownExercise(w.get(), k) == read);

    // The shape is copied before its spaces become dashes, giving names such as "copie-one-line"
    // plus the extension.
    const QString saved = path(QStringLiteral("copie-%1%2").arg(QString(shape).replace(u' ', u'-'), extensionOf(k)));
    dialogs.setNextFileName(saved);
    // On failure, the messages are joined and cut to their first 300 characters.
    QVERIFY2(w->saveAs(), qPrintable(dialogs.messages().join(u'|').left(300)));
    // The saved bytes are compared with the serialization of what was read, not with the input
    // bytes. QVERIFY keeps a failure from printing two arrays of many megabytes.
    QVERIFY(contents(saved) == exerciseFileBytes(read));
    QCOMPARE(dialogs.unexpected, 0);
}

// A cell too long for the edit panel's field goes through the panel whole: the
// field shows its start, read-only, and "Ajouter/Modifier" keeps it.
void EditorFrameTest::valueTooLongToShowGoesThroughThePanelWhole()
{
    ui::ScopedScriptedDialogs dialogs;
    ChoiceEditor w;
    ChoiceExercise e;
    // Values of 100000 and 40000 characters fill the first question, which grid row 1 shows.
    e.questions[0] = {QString(100000, u'q'), QString(40000, u'a'), {QString(40000, u'a'), QStringLiteral("b"), QStringLiteral("c")}};
    // showExercise puts the exercise into the window directly, without a file.
    w.showExercise(e);
    w.grid()->setCurrentCell(1, 1);
    w.grid()->selectionModel()->select(w.grid()->model()->index(1, 1), QItemSelectionModel::ClearAndSelect);
    w.rowEditor()->editClickedRow();
    // The question and the exact answer are too long, so their fields turn read-only. The short
    // second choice stays editable.
    QVERIFY(w.questionField()->isReadOnly());
    QVERIFY(w.exactAnswerField()->isReadOnly());
    QVERIFY(!w.choice2Field()->isReadOnly());
    // The field shows only the start of the question, and its tooltip is not empty.
    QVERIFY(w.questionField()->toPlainText().size() < 100000);
    QVERIFY(!w.questionField()->toolTip().isEmpty());
    // Storing the row must give back the full-length values, so the exercise equals e.
    w.rowEditor()->storeRow();
    QCOMPARE(dialogs.messages(), QStringList()); // the answer is among the choices, as kept
    QVERIFY(w.exercise() == e);

    // Another row gives the fields back to the teacher.
    w.grid()->setCurrentCell(2, 1);
    w.grid()->selectionModel()->select(w.grid()->model()->index(2, 1), QItemSelectionModel::ClearAndSelect);
    w.rowEditor()->editClickedRow();
    QVERIFY(!w.questionField()->isReadOnly());
    QVERIFY(!w.exactAnswerField()->isReadOnly());
    QVERIFY(w.exactAnswerField()->toolTip().isEmpty());
}

// QTEST_MAIN makes the application and runs every test slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(EditorFrameTest)
#include "tst_editor_frame.moc"
