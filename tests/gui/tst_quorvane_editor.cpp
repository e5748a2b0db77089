// The editors and Quorvane exercise files: opened from the main window, the
// recent files and the command line into the editor of their type, saved back
// unchanged; a classic file that can no longer hold its exercise left as it was.
#include "core/choice/choice_exercise.h"
#include "core/item_list.h"
#include "core/market/market_exercise.h"
#include "core/path/path_exercise.h"
#include "core/puzzle/puzzle_exercise.h"
#include "core/teacher_markup.h"
#include "core/text/file_io.h"
#include "core/types/quorvane_file.h"
#include "gui/app/main_window.h"
#include "gui/choice/choice_editor.h"
#include "gui/recent_files.h"
#include "gui/widgets/question_grid.h"
#include "support/editors.h"
#include "support/samples.h"
#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QUndoStack>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTest>

using namespace qv;

// Registers AnyExercise as a metatype so it can be a QTest data column, added with
// addColumn<AnyExercise> and read back with QFETCH.
Q_DECLARE_METATYPE(qv::AnyExercise)

namespace {

// Fills every common field that the comparisons cover: a non-ASCII title, two-line instructions,
// non-default options and an unknown key. Opening and saving back must keep each of them, or
// shownExercise and the byte comparisons differ.
ExerciseCommon richCommon()
{
    ExerciseCommon common;
    common.title = QStringLiteral("Le génitif — λόγος");
    common.instructions = QStringLiteral("Choisissez la bonne forme.\nUne seule réponse par question.");
    common.options.retry = true;
    common.options.passMark = 75;
    common.unknownKeys.insert(QStringLiteral("laterVersionNote"), QStringLiteral("gardé"));
    return common;
}

// 14 questions of 4 choices, explanations on every other one.
ChoiceExercise fourteenQuestions()
{
    ChoiceExercise e;
    e.common = richCommon();
    // A default ChoiceExercise already holds questions, as other tests index questions[0] and
    // questions[2] of one. Clearing first makes the count exactly 14.
    e.questions.clear();
    for (int n = 1; n <= 14; ++n) {
        ChoiceQuestion q;
        q.question = QStringLiteral("Question %1 : génitif de λόγος ?").arg(n);
        // The fourth choice carries the question's number, so the questions differ; question 14's
        // is "λόγον 14", which the modern page test looks for.
        q.choices = {QStringLiteral("λόγος"), QStringLiteral("λόγου"), QStringLiteral("λόγῳ"), QStringLiteral("λόγον %1").arg(n)};
        // The exact answer is copied from choices[1], so it is always one of the choices.
        q.exactAnswer = q.choices[1];
        // n % 2 is nonzero for odd n, so questions 1, 3, …, 13 get the explanation and the even
        // ones get an empty string.
        q.explanation = n % 2 ? QStringLiteral("Le génitif en -ου.") : QString();
        e.questions.append(q);
    }
    return e;
}

PuzzleExercise twelveRows()
{
    PuzzleExercise e;
    e.common = richCommon();
    // Twelve rows, each with three strings; only row index 3, the fourth row, has an explanation.
    e.rows.resize(12);
    for (int r = 0; r < 12; ++r)
        e.rows[r] = {QStringLiteral("Phrase %1").arg(r + 1), QStringLiteral("ἄνθρωπος"), r == 3 ? QStringLiteral("L'accent.") : QString()};
    // The source text holds a CRLF, so the byte-for-byte round trip is checked with a line ending
    // inside a value.
    e.sourceText = QStringLiteral("ὁ ἄνθρωπος\r\nλέγει.");
    return e;
}

MarketExercise elevenSentences()
{
    MarketExercise e;
    e.common = richCommon();
    // Eleven sentences share the same parts; only the last, index 10, has an explanation, and the
    // word list holds two entries.
    e.rows.resize(11);
    for (int r = 0; r < 11; ++r)
        e.rows[r] = {QStringLiteral("Le "), QStringLiteral("chemin"), QStringLiteral(" est long."), QStringLiteral("ὁδός"),
                     r == 10 ? QStringLiteral("féminin !") : QString()};
    e.words = {QStringLiteral("ὁδός"), QStringLiteral("λόγος")};
    return e;
}

PathExercise pathOf(int rows, int columns)
{
    PathExercise e;
    e.common.title = QStringLiteral("Le chemin");
    e.rows = rows;
    e.columns = columns;
    // One cell per square, rows × columns of them; for example 12 × 6 gives 72 cells.
    e.cells = QList<QString>(rows * columns);
    // Cells take 20 consecutive code points starting at α, cycling: k = 21 gives the code point
    // after α, the same as k = 1.
    for (int k = 0; k < rows * columns; ++k)
        e.cells[k] = QString(QChar(u'α' + k % 20));
    e.horizontal = QStringLiteral("A. un mot");
    return e;
}

// Gives a fixed marker instead of an empty array when the file cannot be read. A failed read then
// never equals an expected empty content by accident.
QByteArray bytesOf(const QString &path)
{
    QByteArray bytes;
    QString error;
    return text::readFileBytes(path, &bytes, &error) ? bytes : QByteArray("(illisible)");
}

// Drops the error text; callers only check the returned bool with QVERIFY.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QString error;
    return text::writeFileBytes(path, bytes, &error);
}

// Validates a written file against the schema with the real validator.
void validate(const QString &file)
{
    // Runs the validator script named by QV_VALIDATOR under python3 and waits with no timeout
    // (-1). A nonzero exit fails with the script's stdout and stderr as the message.
    QProcess p;
    p.start(QStringLiteral("python3"), {QStringLiteral(QV_VALIDATOR), file});
    QVERIFY(p.waitForFinished(-1));
    QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
             qPrintable(QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())));
}

// The exercise as it is: 11 questions (one more than a classic file holds).
ChoiceExercise withEleventhQuestion(ChoiceExercise e)
{
    // Truncates or pads to ten questions and then appends one, so the result holds exactly 11,
    // whatever the input held.
    ChoiceQuestion q;
    q.question = QStringLiteral("Une onzième question ?");
    q.choices = {QStringLiteral("oui"), QStringLiteral("non"), QStringLiteral("peut-être")};
    q.exactAnswer = q.choices[0];
    e.questions.resize(10);
    e.questions.append(q);
    return e;
}

} // namespace

// QTest runs each private slot as a test function; each slot ending in _data supplies the rows of
// the slot of the same name.
class QuorvaneEditorTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void openedIntoItsEditorAndSavedUnchanged_data();
    void openedIntoItsEditorAndSavedUnchanged();
    void fourteenQuestionsEditedSavedAndReopened();
    void classicFileThatNoLongerFits_data();
    void classicFileThatNoLongerFits();
    void newExerciseSavedAsQuorvaneByDefault_data();
    void newExerciseSavedAsQuorvaneByDefault();
    void titleAndInstructionsTyped_data();
    void titleAndInstructionsTyped();
    void rowSteps_data();
    void rowSteps();
    void rowActionsAtTheBounds();
    void refusedFileOpensNothing();
    void recoveryCopyHoldsEverything();

private:
    // Temporary folder that holds the QSettings and XDG data of the whole run, so recent files and
    // settings stay out of the user's own.
    QTemporaryDir m_settings;
};

void QuorvaneEditorTest::initTestCase()
{
    QVERIFY(m_settings.isValid());
    // Redirects the native user-scope settings before any window exists, so RecentFiles reads and
    // writes inside m_settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    qputenv("XDG_DATA_HOME", m_settings.filePath(QStringLiteral("data")).toUtf8());
}

void QuorvaneEditorTest::openedIntoItsEditorAndSavedUnchanged_data()
{
    QTest::addColumn<AnyExercise>("exercise");
    QTest::addColumn<QString>("from");
    // Three ways of opening times six exercises gives 18 rows.
    const QStringList ways{QStringLiteral("command line"), QStringLiteral("recent files"), QStringLiteral("editor's open")};
    const QList<std::pair<const char *, AnyExercise>> exercises{
        {"choice, 14 questions of 4 choices", fourteenQuestions()},
        {"puzzle, 12 rows", twelveRows()},
        {"market, 11 sentences", elevenSentences()},
        {"path, 12 × 6", pathOf(12, 6)},
        {"path, 5 × 7", pathOf(5, 7)},
        {"table of forms", test::sample(kindOf<ParadigmExercise>())},
    };
    for (const auto &[name, exercise] : exercises) {
        for (const QString &way : ways)
            QTest::addRow("%s, %s", name, qPrintable(way)) << exercise << way;
    }
}

// Whatever it holds, a Quorvane file lands in the editor of its "type", is
// shown whole and is written back byte for byte.
void QuorvaneEditorTest::openedIntoItsEditorAndSavedUnchanged()
{
    QFETCH(AnyExercise, exercise);
    QFETCH(QString, from);
    // Dialogs answer from the script; each test expects dialogs.unexpected to stay 0 at its end.
    ui::ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("exercice.quorvane"));
    // These bytes are both what is opened and what the later save must reproduce exactly.
    const QByteArray bytes = quorvaneFileBytes(exercise);
    QVERIFY(writeBytes(file, bytes));
    // The kind picks the editor that main.editor must return once the file is open.
    const ExerciseKind kind = kindOf(exercise);

    MainWindow main;
    main.show();
    EditorWindow *editor = nullptr;
    if (from == u"command line") {
        // openFiles returns how many files it opened; exactly one is expected.
        QCOMPARE(main.openFiles({file}), 1);
        editor = main.editor(kind);
    } else if (from == u"recent files") {
        // The recent list is replaced by this file alone, so the menu must hold a single action,
        // and triggering it opens the file.
        ui::RecentFiles::instance().setFiles({file});
        auto *recent = main.menuBar()->findChild<QMenu *>(QStringLiteral("recents"));
        QVERIFY(recent);
        QCOMPARE(recent->actions().size(), 1);
        recent->actions().constFirst()->trigger();
        editor = main.editor(kind);
    } else {
        // Another editor's Open sends it to the editor of its type.
        const ExerciseKind other = kind == kindOf<ChoiceExercise>() ? kindOf<PuzzleExercise>() : kindOf<ChoiceExercise>();
        EditorWindow *first = main.openEditor(other);
        dialogs.setNextFileName(file);
        // The first script entry answers the file dialog and the Yes answers the question of
        // opening it in its own editor.
        dialogs.setNextAnswer(ui::DialogService::Answer::Yes); // open it in its own editor
        first->open();
        // The first dialog shown is the file dialog, whose filter text must include *.quorvane.
        QVERIFY(dialogs.shown.constFirst().text.contains(QStringLiteral("*.quorvane")));
        editor = main.editor(kind);
        // The foreign editor keeps no file name: the file went to the editor of its type, not to
        // the editor that opened it.
        QVERIFY(first->exerciseFileName().isEmpty());
    }
    QVERIFY(editor);
    QCOMPARE(editor->exerciseFileName(), file);
    QVERIFY(!editor->isModified());
    // The whole exercise is compared, the common fields and the unknown key included.
    QCOMPARE(test::shownExercise(editor), exercise);

    // Saving with no change must write the original bytes again and put the file at the head of
    // the recent files.
    QVERIFY(editor->save());
    QCOMPARE(bytesOf(file), bytes);
    QCOMPARE(ui::RecentFiles::instance().files().constFirst(), file);
    QCOMPARE(dialogs.unexpected, 0);
    // Modified flags are cleared before closing, so no save question comes up as a dialog outside
    // the script.
    editor->setModified(false);
    for (ExerciseKind k : exerciseKinds()) {
        if (EditorWindow *open = main.editor(k)) {
            open->setModified(false);
            open->close();
        }
    }
}

// A teacher's exercise of 14 questions: a change in the grid saves with its
// title, instructions, fourth choices and explanations, reopens the same,
// and makes a modern page of all of it.
void QuorvaneEditorTest::fourteenQuestionsEditedSavedAndReopened()
{
    ui::ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("génitif.quorvane"));
    ChoiceExercise e = fourteenQuestions();
    QVERIFY(writeBytes(file, quorvaneFileBytes(e)));
    ChoiceEditor editor;
    // The row model is expected to hold all 14 questions.
    QVERIFY(editor.openExerciseFile(file));
    QCOMPARE(editor.rowModel()->rowCount(), 14);
    // Row 12 counts from zero, so it is question 13; only its first value, the question text, is
    // changed.
    QStringList row = editor.rowModel()->rowValues(12);
    row[0] = QStringLiteral("Question 13, revue");
    editor.rowModel()->setRowValues(12, row);
    // Marked modified by hand, so that save writes the file.
    editor.setModified(true);
    QVERIFY(editor.save());
    // The expected exercise gets the same change, so the reopened editor must show e exactly.
    e.questions[12].question = row[0];
    validate(file);

    ChoiceEditor reopened;
    QVERIFY(reopened.openExerciseFile(file));
    QCOMPARE(std::get<ChoiceExercise>(test::shownExercise(&reopened)), e);
    // Builds the modern page from the type's description with default deployment settings and page
    // options.
    const QByteArray page = typeOf(e).buildModernPage(e, DeploymentSettings(), ModernPageOptions());
    QVERIFY(page.contains(QStringLiteral("Question 13, revue").toUtf8()));
    // A choice travels in the page's data as runs, its Greek marked.
    const QByteArray choiceRuns = QJsonDocument(QJsonArray{modern::greekRuns(QStringLiteral("λόγον 14"))})
                                      .toJson(QJsonDocument::Compact)
                                      .mid(1)
                                      .chopped(1);
    // The runs of "λόγον 14" must carry a "grc" marker.
    QVERIFY(choiceRuns.contains("\"grc\""));
    QVERIFY(page.contains(choiceRuns));
    QCOMPARE(dialogs.unexpected, 0);
}

void QuorvaneEditorTest::classicFileThatNoLongerFits_data()
{
    QTest::addColumn<QString>("answer");        // to the offer of the Quorvane file
    QTest::addColumn<bool>("nativeExists");     // a file of that name is there already
    QTest::addColumn<bool>("overwrite");        // the answer to the overwrite question
    QTest::addColumn<bool>("nativeWritten");
    // The last column is the expected result of save: true only when the Quorvane file is written.
    QTest::newRow("saved as Quorvane") << QStringLiteral("Enregistrer au format Quorvane") << false << false << true;
    QTest::newRow("cancelled") << QStringLiteral("Annuler") << false << false << false;
    QTest::newRow("Quorvane file there, overwritten") << QStringLiteral("Enregistrer au format Quorvane") << true << true << true;
    QTest::newRow("Quorvane file there, kept") << QStringLiteral("Enregistrer au format Quorvane") << true << false << false;
}

// A classic .QVB given an eleventh question: Ctrl+S lists what the classic
// file cannot hold and offers the Quorvane file beside it; the .QVB is never
// touched, and nothing is written on Cancel.
void QuorvaneEditorTest::classicFileThatNoLongerFits()
{
    QFETCH(QString, answer);
    QFETCH(bool, nativeExists);
    QFETCH(bool, overwrite);
    QFETCH(bool, nativeWritten);
    ui::ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString classic = dir.filePath(QStringLiteral("exo.QVB"));
    // The classic and Quorvane files share the stem "exo" in the same folder; the offer must name
    // the Quorvane one.
    const QString native = dir.filePath(QStringLiteral("exo.quorvane"));
    ChoiceExercise original;
    original.questions[0] = {QStringLiteral("Génitif de λόγος ?"), QStringLiteral("λόγου"),
                             {QStringLiteral("λόγος"), QStringLiteral("λόγου"), QStringLiteral("λόγῳ")}, {}};
    const QByteArray classicBytes = serializeChoiceFile(original);
    QVERIFY(writeBytes(classic, classicBytes));
    // Placeholder content, so an existing Quorvane file that is kept can be checked unchanged byte
    // for byte.
    const QByteArray oldNative("ancien");
    if (nativeExists)
        QVERIFY(writeBytes(native, oldNative));

    ChoiceEditor editor;
    QVERIFY(editor.openExerciseFile(classic));
    // A classic file that still fits is saved back byte for byte.
    QVERIFY(editor.save());
    QCOMPARE(bytesOf(classic), classicBytes);
    dialogs.clear();

    // Builds the 11-question exercise from what the editor shows and loads it into the row model
    // through the row table of the choice type.
    const ChoiceExercise eleven = withEleventhQuestion(std::get<ChoiceExercise>(test::shownExercise(&editor)));
    editor.rowModel()->setRows(rowTableOf<ChoiceExercise>().read(eleven));
    editor.setModified(true);
    dialogs.setNextChoice(answer);
    // The overwrite answer is scripted only when an overwrite question can come up: the file
    // exists and the offer was accepted.
    if (nativeExists && answer != u"Annuler")
        dialogs.setNextAnswer(overwrite ? ui::DialogService::Answer::Yes : ui::DialogService::Answer::No);
    QCOMPARE(editor.save(), nativeWritten);

    const auto &offer = dialogs.shown.constFirst();
    QCOMPARE(offer.kind, QStringLiteral("choice"));
    QCOMPARE(offer.buttons, (QStringList{QStringLiteral("Enregistrer au format Quorvane"), QStringLiteral("Annuler")}));
    // Escape gives button 1, "Annuler".
    QCOMPARE(offer.escape, 1);
    // The offer names the question count and the classic file's limit.
    QVERIFY(offer.text.contains(QStringLiteral("11 questions (le fichier classique en garde 10)")));
    QVERIFY(offer.text.contains(native));
    QCOMPARE(bytesOf(classic), classicBytes);
    // Once written, the editor moves to the Quorvane file, unmodified, and that file parses back
    // to the 11 questions and passes the schema.
    if (nativeWritten) {
        QCOMPARE(editor.exerciseFileName(), native);
        QVERIFY(!editor.isModified());
        AnyExercise read;
        QString error;
        QVERIFY2(parseQuorvaneFile(bytesOf(native), &read, &error), qPrintable(error));
        QCOMPARE(std::get<ChoiceExercise>(read), eleven);
        validate(native);
    } else {
        // Otherwise the editor keeps the classic file and its unsaved changes, and any existing
        // Quorvane file is left as it was.
        QCOMPARE(editor.exerciseFileName(), classic);
        QVERIFY(editor.isModified());
        if (nativeExists)
            QCOMPARE(bytesOf(native), oldNative);
        else
            QVERIFY(!QFile::exists(native));
    }
    // Every scripted answer must have been used, so a scripted overwrite answer proves that the
    // question was asked.
    QVERIFY(dialogs.scriptUsedUp());
    QCOMPARE(dialogs.unexpected, 0);
    // Cleared so that destroying the editor asks nothing.
    editor.setModified(false);
}

void QuorvaneEditorTest::newExerciseSavedAsQuorvaneByDefault_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("native");
    QTest::newRow("Quorvane file") << QStringLiteral("nouveau.quorvane") << true;
    // The extension the dialog returns decides the format written: .quorvane for the Quorvane
    // file, .QVB for the classic one.
    QTest::newRow("classic file, chosen in the dialog") << QStringLiteral("nouveau.QVB") << false;
}

// "Enregistrer sous" offers the Quorvane file first, and the classic file of
// the type; the file's name says which is written.
void QuorvaneEditorTest::newExerciseSavedAsQuorvaneByDefault()
{
    QFETCH(QString, name);
    QFETCH(bool, native);
    ui::ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString file = dir.filePath(name);
    ChoiceEditor editor;
    ChoiceExercise e;
    e.questions[0] = {QStringLiteral("Une question ?"), QStringLiteral("b"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, {}};
    // showExercise gives the editor an exercise with no file name, so saveAs has no earlier format
    // to prefer.
    editor.showExercise(e);
    dialogs.setNextFileName(file);
    QVERIFY(editor.saveAs());
    const QString filter = dialogs.shown.constFirst().text;
    // The filter is made of pipe-separated pairs: the Quorvane pair must come first and the .QVB
    // pair last.
    QVERIFY2(filter.startsWith(QStringLiteral("Exercices Quorvane (*.quorvane)|*.quorvane|")), qPrintable(filter));
    QVERIFY2(filter.endsWith(QStringLiteral("|Fichiers exercices (*.QVB)|*.QVB")), qPrintable(filter));
    // The written bytes must equal those of the serializer that matches the extension.
    QCOMPARE(bytesOf(file), native ? quorvaneFileBytes(e) : serializeChoiceFile(e));

    // Once the exercise has a classic file, its own kind comes first.
    dialogs.clear();
    // An empty file name stands for a cancelled dialog: saveAs returns false, but the filter it
    // showed is still recorded.
    dialogs.setNextFileName(QString()); // cancelled
    QVERIFY(!editor.saveAs());
    // After a save as .QVB the filter no longer starts with the Quorvane pair; after .quorvane it
    // still does.
    QCOMPARE(dialogs.shown.constFirst().text.startsWith(QStringLiteral("Exercices Quorvane")), native);
    QCOMPARE(dialogs.unexpected, 0);
}

void QuorvaneEditorTest::titleAndInstructionsTyped_data()
{
    // The kind travels as an int column and is cast back with ExerciseKind(kind).
    QTest::addColumn<int>("kind");
    // Opened from its classic file: the types that have one.
    for (ExerciseKind kind : exerciseKinds()) {
        // Only kinds that have a classic file get a row, named after the type's JSON name.
        if (hasClassicFile(kind))
            QTest::newRow(qPrintable(typeInfo(kind).jsonName.toString())) << int(kind);
    }
}

// "Titre" and "Consigne" above every editor: typing in each is one step of
// the history until the focus leaves it; a classic file cannot hold them, so
// Ctrl+S names them; the Quorvane file keeps them.
void QuorvaneEditorTest::titleAndInstructionsTyped()
{
    QFETCH(int, kind);
    ui::ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString classic = dir.filePath(QStringLiteral("exo") + extensionOf(ExerciseKind(kind)));
    // Parsing empty bytes gives an exercise of the kind, and serializing it gives a classic file
    // to start from; its bytes are read back for the final comparison.
    QVERIFY(writeBytes(classic, exerciseFileBytes(parseExerciseBytes(ExerciseKind(kind), QByteArray()))));
    const QByteArray classicBytes = bytesOf(classic);
    auto editor = test::makeEditor(ExerciseKind(kind));
    // Shown first, because isVisible is false for widgets of a hidden window.
    editor->show();
    QVERIFY(editor->openExerciseFile(classic));
    QVERIFY(editor->titleField()->isVisible());
    QVERIFY(editor->instructionsField()->isVisible());

    // Focus moves from the title to the instructions, so each field's typing ends up as one undo
    // step: two steps, title then instructions.
    editor->titleField()->setFocus();
    test::typeKeys(editor->titleField(), QStringLiteral("Λόγος"));
    editor->instructionsField()->setFocus();
    test::typeKeys(editor->instructionsField(), QStringLiteral("Lisez."));
    QCOMPARE(editor->undoStack()->count(), 2);
    QCOMPARE(editor->undoStack()->text(0), QStringLiteral("Modifier le titre"));
    QCOMPARE(editor->undoStack()->text(1), QStringLiteral("Modifier la consigne"));
    QCOMPARE(commonOf(test::shownExercise(editor.get())).title, QStringLiteral("Λόγος"));
    QCOMPARE(commonOf(test::shownExercise(editor.get())).instructions, QStringLiteral("Lisez."));
    // Undo removes only the instructions; redo puts them back before the save.
    editor->undoStack()->undo();
    QVERIFY(commonOf(test::shownExercise(editor.get())).instructions.isEmpty());
    editor->undoStack()->redo();

    // The offer is accepted, so save writes the Quorvane file and leaves the classic one
    // untouched.
    dialogs.setNextChoice(QStringLiteral("Enregistrer au format Quorvane"));
    QVERIFY(editor->save());
    const QString offer = dialogs.shown.constFirst().text;
    QVERIFY2(offer.contains(QStringLiteral("un titre")) && offer.contains(QStringLiteral("une consigne")), qPrintable(offer));
    QCOMPARE(bytesOf(classic), classicBytes);
    // Same folder and stem as the classic file, with the .quorvane extension.
    const QString native = dir.filePath(QStringLiteral("exo.quorvane"));
    QCOMPARE(editor->exerciseFileName(), native);

    auto reopened = test::makeEditor(ExerciseKind(kind));
    QVERIFY(reopened->openExerciseFile(native));
    QCOMPARE(reopened->titleField()->text(), QStringLiteral("Λόγος"));
    QCOMPARE(reopened->instructionsField()->toPlainText(), QStringLiteral("Lisez."));
    // The reopened exercise must equal what the editor showed when it saved.
    QCOMPARE(test::shownExercise(reopened.get()), test::shownExercise(editor.get()));
    QCOMPARE(dialogs.unexpected, 0);
}

void QuorvaneEditorTest::rowSteps_data()
{
    QTest::addColumn<QString>("action"); // its object name
    QTest::addColumn<int>("row");        // the row chosen first (0: none)
    QTest::addColumn<QString>("step");   // the undo text
    QTest::addColumn<QString>("order");  // the questions after it, by their number ("-": the new row)
    QTest::newRow("insert") << QStringLiteral("insererLigne") << 2 << QStringLiteral("Insérer la ligne 2") << QStringLiteral("1-234");
    QTest::newRow("insert, grid on its first row") << QStringLiteral("insererLigne") << 0 << QStringLiteral("Insérer la ligne 1") << QStringLiteral("-1234");
    QTest::newRow("delete") << QStringLiteral("supprimerLigne") << 2 << QStringLiteral("Supprimer la ligne 2") << QStringLiteral("134");
    QTest::newRow("delete the last") << QStringLiteral("supprimerLigne") << 4 << QStringLiteral("Supprimer la ligne 4") << QStringLiteral("123");
    QTest::newRow("up") << QStringLiteral("monterLigne") << 2 << QStringLiteral("Monter la ligne 2") << QStringLiteral("2134");
    QTest::newRow("down") << QStringLiteral("descendreLigne") << 2 << QStringLiteral("Descendre la ligne 2") << QStringLiteral("1324");
}

// Each row action is one step named after its row; the explanation and the
// fourth choice of a question follow it; undo gives the exercise back whole.
void QuorvaneEditorTest::rowSteps()
{
    QFETCH(QString, action);
    QFETCH(int, row);
    QFETCH(QString, step);
    QFETCH(QString, order);
    ui::ScopedScriptedDialogs dialogs;
    ChoiceExercise e = fourteenQuestions();
    // Keeps the first four of the fourteen, and gives question 2 an explanation, so that moves and
    // deletes carry it along.
    e.questions.resize(4);
    e.questions[1].explanation = QStringLiteral("La deuxième.");
    ChoiceEditor editor;
    editor.show();
    editor.showExercise(e);
    if (row > 0) {
        // Grid rows count from 1: row n shows question n, as the number check in column 0 below
        // expects.
        editor.grid()->setCurrentCell(row, 1);
        emit editor.grid()->rowChosen(row, true);
    }
    auto *act = editor.findChild<QAction *>(action);
    QVERIFY(act);
    // The same action must be in the Edit menu and in the grid's actions, which feed its context
    // menu.
    QVERIFY(editor.editMenu()->actions().contains(act));
    QVERIFY(editor.grid()->actions().contains(act)); // the grid's context menu
    QVERIFY(act->isEnabled());
    act->trigger();
    QCOMPARE(editor.undoStack()->count(), 1);
    QCOMPARE(editor.undoStack()->text(0), step);
    QVERIFY(editor.isModified());

    const ChoiceExercise after = editor.exercise();
    QCOMPARE(after.questions.size(), order.size());
    for (qsizetype n = 0; n < order.size(); ++n) {
        // '-' expects a default question; a digit d expects e.questions[d - 1]. In "2134",
        // position 0 expects e.questions[1].
        const ChoiceQuestion expected = order[n] == u'-' ? ChoiceQuestion() : e.questions[order[n].digitValue() - 1];
        QCOMPARE(after.questions[n], expected);
        // Column 0 must show the numbers 1 to n again after the action, leading spaces trimmed.
        QCOMPARE(editor.grid()->text(int(n) + 1, 0).trimmed(), QString::number(n + 1)); // the numbers follow
    }
    QCOMPARE(after.common, e.common);

    // Undo gives back e whole and redo gives back exactly the state after the action.
    editor.undoStack()->undo();
    QCOMPARE(editor.exercise(), e);
    editor.undoStack()->redo();
    QCOMPARE(editor.exercise(), after);
    editor.setModified(false);
    QCOMPARE(dialogs.unexpected, 0);
}

// From 1 to 500 rows: the actions that would leave those bounds are greyed;
// the keys move the chosen row.
void QuorvaneEditorTest::rowActionsAtTheBounds()
{
    ui::ScopedScriptedDialogs dialogs;
    ChoiceEditor editor;
    editor.show();
    // Finds each action by its object name.
    auto action = [&](const char *name) { return editor.findChild<QAction *>(QString::fromLatin1(name)); };
    ChoiceExercise one;
    // With one question, delete, up and down are greyed, while insert and append stay enabled.
    one.questions.resize(1);
    editor.showExercise(one);
    editor.grid()->setCurrentCell(1, 1);
    emit editor.grid()->rowChosen(1, false);
    QVERIFY(!action("supprimerLigne")->isEnabled());
    QVERIFY(!action("monterLigne")->isEnabled());
    QVERIFY(!action("descendreLigne")->isEnabled());
    QVERIFY(action("insererLigne")->isEnabled());
    QVERIFY(action("ajouterLigne")->isEnabled());

    ChoiceExercise full;
    full.questions.resize(MaxItems);
    // The last question is named, so its move can be traced by its text.
    full.questions[MaxItems - 1].question = QStringLiteral("la dernière");
    editor.showExercise(full);
    QVERIFY(!action("insererLigne")->isEnabled());
    QVERIFY(!action("ajouterLigne")->isEnabled());
    QVERIFY(!editor.findChild<QPushButton *>(QStringLiteral("appendRowButton"))->isEnabled());
    // On the last row, delete is enabled and down is greyed.
    editor.grid()->setCurrentCell(MaxItems, 1);
    emit editor.grid()->rowChosen(MaxItems, false);
    QVERIFY(action("supprimerLigne")->isEnabled());
    QVERIFY(!action("descendreLigne")->isEnabled());
    // Key clicks need the editor to be the active window.
    QApplication::setActiveWindow(&editor);
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    editor.grid()->setFocus();
    QTest::keyClick(editor.grid(), Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(editor.exercise().questions[MaxItems - 2].question, QStringLiteral("la dernière"));
    QCOMPARE(editor.undoStack()->text(0), QStringLiteral("Monter la ligne 500"));
    // Enter on the 500th row applies it and adds none.
    emit editor.grid()->rowChosen(MaxItems, true);
    QTest::keyClick(editor.questionField(), Qt::Key_Return);
    QCOMPARE(editor.rowEditor()->rowCount(), MaxItems);
    QCOMPARE(editor.rowEditor()->currentRow(), MaxItems);
    editor.setModified(false);
    QCOMPARE(dialogs.unexpected, 0);
}

// A Quorvane file that this version refuses opens no editor; the teacher is
// told which file and why.
void QuorvaneEditorTest::refusedFileOpensNothing()
{
    ui::ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("futur.quorvane"));
    // A file whose version field is 9, which this build refuses to open.
    const QByteArray bytes(R"({"format": "quorvane-exercise", "version": 9, "type": "choice"})");
    QVERIFY(writeBytes(file, bytes));
    MainWindow main;
    main.show();
    // Refused, so openFiles returns 0 and no editor of any kind is created.
    QCOMPARE(main.openFiles({file}), 0);
    for (ExerciseKind k : exerciseKinds())
        QVERIFY(!main.editor(k));
    QCOMPARE(dialogs.messages().size(), 1);
    // The message starts with the file's path, followed by a no-break space and a colon, and it
    // must mention the version 9.
    QVERIFY(dialogs.messages().constFirst().startsWith(QStringLiteral("Impossible d'ouvrir le fichier %1\u00a0: ").arg(file)));
    QVERIFY(dialogs.messages().constFirst().contains(u'9'));
    // The refused file is left exactly as it was.
    QCOMPARE(bytesOf(file), bytes);
}

// The recovery copy is a Quorvane file, whatever the exercise's own file:
// restored, it brings back what a classic file could not hold.
void QuorvaneEditorTest::recoveryCopyHoldsEverything()
{
    ui::ScopedScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString classic = dir.filePath(QStringLiteral("exo.QVB"));
    const ChoiceExercise e = fourteenQuestions();
    ChoiceEditor editor;
    // Restored from Quorvane bytes, the editor keeps the classic file name, is marked modified and
    // shows all 14 questions.
    editor.restoreRecoveredWork(classic, quorvaneFileBytes(e));
    QVERIFY(editor.isModified());
    QCOMPARE(editor.exerciseFileName(), classic);
    QCOMPARE(std::get<ChoiceExercise>(test::shownExercise(&editor)), e);
    // Its own copy, written at once, is the same Quorvane file.
    QVERIFY(QFile::exists(editor.recoveryCopyPath()));
    QVERIFY(QFile(editor.recoveryCopyPath()).open(QIODevice::ReadOnly));
    const QByteArray copy = bytesOf(editor.recoveryCopyPath());
    QVERIFY(copy.contains(quorvaneFileBytes(e).toBase64()));
    // A classic copy (from an earlier version) is still read.
    ChoiceEditor older;
    ChoiceExercise small;
    small.questions[2].question = QStringLiteral("ancienne copie");
    // Classic bytes are still accepted; question 2 of a default exercise carries the marker text.
    older.restoreRecoveredWork(classic, serializeChoiceFile(small));
    QCOMPARE(std::get<ChoiceExercise>(test::shownExercise(&older)), small);
    // Cleared so that destroying the editors asks nothing.
    editor.setModified(false);
    older.setModified(false);
    QCOMPARE(dialogs.unexpected, 0);
}

// QTEST_MAIN builds the application object and runs every test slot; the .moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(QuorvaneEditorTest)
#include "tst_quorvane_editor.moc"
