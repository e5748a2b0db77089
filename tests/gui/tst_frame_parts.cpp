// The parts of the editor frame on their own: the exercise's rows (the model,
// and the grid that frames it), an editor whose rows are more than ten, and
// the file being opened (what it is, and whether the editor takes it as its
// exercise's file).
#include "core/types/exercise_types.h"
#include "gui/frame/exercise_row_model.h"
#include "gui/frame/file_to_open.h"
#include "gui/frame/page_actions.h"
#include "core/printing/worksheet_pdf.h"
#include "gui/app_context.h"
#include "gui/puzzle/puzzle_editor.h"
#include "gui/widgets/question_grid.h"
#include "support/editors.h"
#include "support/files.h"
#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QFile>
#include <QScopeGuard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

using namespace qv;

class FramePartsTest : public QObject
{
    Q_OBJECT
private slots:
    void rowModelKeepsEveryRowWhole();
    void rowModelTellsOfTheRowChangedOnly();
    void gridFramesTheRowsAndFollowsThem();
    void editorRowsComeFromTheModel();
    void fileToOpen_data();
    void fileToOpen();
    void classicPageWithScript_data();
    void classicPageWithScript();
    void printSheets_data();
    void printSheets();
    void printingCancelledLeavesNoFile_data();
    void printingCancelledLeavesNoFile();
    void previewWithoutBrowser_data();
    void previewWithoutBrowser();
};

// The rows of each type with rows go into the model and back into a record
// unchanged; a row's values are fitted to the columns.
void FramePartsTest::rowModelKeepsEveryRowWhole()
{
    ChoiceExercise choice;
    for (int r = 0; r < 10; ++r)
        choice.questions[r] = {QStringLiteral("q%1").arg(r), QStringLiteral("a"), {QStringLiteral("a"), QStringLiteral(" b "), QString()}};
    ui::ExerciseRowModel model(rowTableOf<ChoiceExercise>().columns);
    model.setRows(rowTableOf<ChoiceExercise>().read(choice));
    QCOMPARE(model.rowCount(), 10);
    // What the grid shows, then what the panel alone edits (further choices, the explanation).
    QCOMPARE(model.columnCount(), 10);
    QCOMPARE(model.gridColumnCount(), 6);
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Réponse exacte"));
    QCOMPARE(model.headerData(9, Qt::Vertical).toString(), QStringLiteral("10"));
    ChoiceExercise back;
    rowTableOf<ChoiceExercise>().write(&back, model.rows());
    QVERIFY(back == choice);
    // A question's fourth choice and explanation go into the model and back.
    choice.questions[4].choices.append(QStringLiteral("quatrième"));
    choice.questions[4].explanation = QStringLiteral("Parce que.\nVoilà.");
    model.setRows(rowTableOf<ChoiceExercise>().read(choice));
    QCOMPARE(model.rowValues(4).at(5), QStringLiteral("4"));
    rowTableOf<ChoiceExercise>().write(&back, model.rows());
    QVERIFY(back == choice);

    // Too few values, too many: the row has its columns' count.
    model.setRowValues(2, {QStringLiteral("seule")});
    QCOMPARE(model.rowValues(2), QStringList({QStringLiteral("seule"), QString(), QString(), QString(), QString(), QString(),
                                              QString(), QString(), QString(), QString()}));
    model.setRowValues(3, QStringList(11, QStringLiteral("x")));
    QCOMPARE(model.rowValues(3).size(), 10);
    // The path has no rows: its squares are edited one by one.
    QVERIFY(rowTableOf<PathExercise>().columns.isEmpty());
}

// A row changed is news for that row alone; a row given its own values is no news.
void FramePartsTest::rowModelTellsOfTheRowChangedOnly()
{
    ui::ExerciseRowModel model(rowTableOf<PuzzleExercise>().columns);
    model.setRows(rowTableOf<PuzzleExercise>().read(PuzzleExercise()));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setRowValues(4, {QStringLiteral("phrase"), QStringLiteral("réponse")});
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex(), model.index(4, 0));
    QCOMPARE(changed.at(0).at(1).toModelIndex(), model.index(4, model.columnCount() - 1));
    model.setRowValues(4, {QStringLiteral("phrase"), QStringLiteral("réponse")});
    QVERIFY(model.setData(model.index(4, 0), QStringLiteral("phrase")));
    QCOMPARE(changed.size(), 1);
}

// The grid shows a model's rows one row and one column down, under its
// headers and beside its row numbers, and follows rows inserted, moved and
// removed.
void FramePartsTest::gridFramesTheRowsAndFollowsThem()
{
    QStandardItemModel rows(2, 2);
    rows.setHorizontalHeaderLabels({QStringLiteral("Début"), QStringLiteral("Fin")});
    rows.setItem(0, 0, new QStandardItem(QStringLiteral("un")));
    rows.setItem(1, 1, new QStandardItem(QStringLiteral("deux")));
    ui::QuestionGrid grid;
    grid.setRows(&rows);
    QCOMPARE(grid.rowCount(), 3);
    QCOMPARE(grid.columnCount(), 3);
    QCOMPARE(grid.text(0, 0), QStringLiteral("Numéro"));
    QCOMPARE(grid.text(0, 2), QStringLiteral("Fin"));
    QCOMPARE(grid.text(2, 0), QStringLiteral("2"));
    QCOMPARE(grid.text(1, 1), QStringLiteral("un"));
    QVERIFY(!(grid.model()->flags(grid.model()->index(0, 1)) & Qt::ItemIsSelectable));
    QVERIFY(grid.model()->flags(grid.model()->index(1, 1)) & Qt::ItemIsSelectable);

    rows.insertRow(0, {new QStandardItem(QStringLiteral("zéro")), new QStandardItem});
    QCOMPARE(grid.rowCount(), 4);
    QCOMPARE(grid.text(1, 1), QStringLiteral("zéro"));
    QCOMPARE(grid.text(2, 1), QStringLiteral("un"));
    QCOMPARE(grid.text(3, 0), QStringLiteral("3"));
    rows.removeRows(0, 2);
    QCOMPARE(grid.rowCount(), 2);
    QCOMPARE(grid.text(1, 2), QStringLiteral("deux"));
    rows.setData(rows.index(0, 0), QStringLiteral("changé"));
    QCOMPARE(grid.text(1, 1), QStringLiteral("changé"));

    // Its first column alone: the other is the edit panel's, and its changes are no news for the grid.
    grid.setRows(&rows, 1);
    QCOMPARE(grid.columnCount(), 2);
    QSignalSpy changed(grid.model(), &QAbstractItemModel::dataChanged);
    rows.setData(rows.index(0, 1), QStringLiteral("caché"));
    QCOMPARE(changed.size(), 0);
    rows.setData(rows.index(0, 0), QStringLiteral("vu"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(grid.text(1, 1), QStringLiteral("vu"));

    QStringListModel words({QStringLiteral("alpha"), QStringLiteral("bêta"), QStringLiteral("gamma")});
    grid.setRows(&words);
    QVERIFY(words.moveRow({}, 2, {}, 0));
    QCOMPARE(grid.text(1, 1), QStringLiteral("gamma"));
    QCOMPARE(grid.text(3, 1), QStringLiteral("bêta"));
    QCOMPARE(grid.text(3, 0), QStringLiteral("3"));
}

// The editor's rows are its model's, however many: the grid shows them all,
// the keyboard reaches the last, the panel edits it and the history takes it back.
void FramePartsTest::editorRowsComeFromTheModel()
{
    ui::ScopedScriptedDialogs dialogs;
    PuzzleEditor w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QList<QStringList> rows;
    for (int r = 1; r <= 25; ++r)
        rows.append({QStringLiteral("phrase %1").arg(r), QStringLiteral("réponse %1").arg(r)});
    w.rowModel()->setRows(rows);
    QCOMPARE(w.grid()->rowCount(), 26);
    QCOMPARE(w.rowEditor()->rowCount(), 25);

    w.grid()->setFocus();
    w.grid()->setCurrentCell(1, 1);
    QTest::keyClick(w.grid(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(w.grid(), Qt::Key_Return);
    QCOMPARE(w.rowEditor()->currentRow(), 25);
    QCOMPARE(w.rowNumber()->text(), QStringLiteral("25"));
    QCOMPARE(w.segmentField()->text(), QStringLiteral("phrase 25"));
    qv::test::typeOver(w.segmentField(), QStringLiteral("dernière"));
    QTest::keyClick(w.segmentField(), Qt::Key_Return);
    QCOMPARE(w.rowModel()->rowValues(24).constFirst(), QStringLiteral("dernière"));
    QCOMPARE(w.grid()->text(25, 1), QStringLiteral("dernière"));
    // On the last row Enter added one after it, a step of its own.
    QCOMPARE(w.undoStack()->undoText(), QStringLiteral("Insérer la ligne 26"));
    w.undoAction()->trigger();
    QCOMPARE(w.rowModel()->rowCount(), 25);
    QCOMPARE(w.undoStack()->undoText(), QStringLiteral("Modifier la ligne 25"));
    w.undoAction()->trigger();
    QCOMPARE(w.rowModel()->rowValues(24).constFirst(), QStringLiteral("phrase 25"));
    QCOMPARE(dialogs.shown.size(), 0);
}

void FramePartsTest::fileToOpen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("kind"); // -1: none
    QTest::addColumn<bool>("isText");
    QTest::addColumn<bool>("adopted");
    const QByteArray puzzle = serializePuzzleFile(PuzzleExercise());
    const QByteArray picture("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    const int puzzleKind = int(kindOf<PuzzleExercise>());
    QTest::newRow("the editor's own file") << "exercice.QVD" << puzzle << puzzleKind << true << true;
    QTest::newRow("its extension in lower case") << "exercice.qvd" << puzzle << puzzleKind << true << true;
    QTest::newRow("a picture renamed") << "image.QVD" << picture << puzzleKind << false << false;
    QTest::newRow("another extension") << "notes.txt" << puzzle << -1 << true << false;
    QTest::newRow("another type's extension") << "choix.QVB" << puzzle << int(kindOf<ChoiceExercise>()) << true << false;
}

// What a file is comes from its name once; what it holds, and whether a
// puzzle editor takes it as its exercise's file, from reading it.
void FramePartsTest::fileToOpen()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, kind);
    QFETCH(bool, isText);
    QFETCH(bool, adopted);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    qv::test::writeRaw(dir.filePath(name), bytes);
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    FileToOpen file = FileToOpen::at(name); // relative to the current folder
    QDir::setCurrent(previous);
    QCOMPARE(file.path, dir.filePath(name));
    QCOMPARE(file.kind ? int(*file.kind) : -1, kind);
    QString error;
    QVERIFY(file.read(kindOf<PuzzleExercise>(), &error));
    QCOMPARE(file.bytes, bytes);
    QCOMPARE(file.isText, isText);
    QCOMPARE(file.adopted, adopted);

    FileToOpen absent = FileToOpen::at(dir.filePath(QStringLiteral("absent.QVD")));
    QVERIFY(!absent.read(kindOf<PuzzleExercise>(), &error));
    QVERIFY(!error.isEmpty());
}

namespace {

// An editor's exercise, as the page actions read it.
class FixedSource : public ui::ExerciseSource
{
public:
    explicit FixedSource(AnyExercise exercise)
        : m_exercise(std::move(exercise))
    {
    }
    bool commitPendingEdits() override { return true; }
    AnyExercise shownExercise() const override { return m_exercise; }
    QString exerciseFileName() const override { return QString(); }

private:
    AnyExercise m_exercise;
};

// Programs that stand for Chromium or for the browser, in a folder kept for
// the whole run: "writes" prints a PDF where it is told and ends; "hangs"
// prints it too, leaves a note of it beside the fake and then never ends;
// "fails" ends at once with a failure, "succeeds" at once and well; "lingers"
// stays a few seconds, as a browser would; "broken" cannot be started at all.
QString fakeProgram(const QString &name)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(name);
    if (QFile::exists(path))
        return path;
    const QString printPdf = QStringLiteral(
        "for a in \"$@\"; do case $a in --print-to-pdf=*) pdf=${a#--print-to-pdf=};; esac; done\n"
        "printf '%%PDF-1.4 fausse\\n' > \"$pdf\"\n");
    QString body;
    if (name == u"writes")
        body = printPdf;
    else if (name == u"hangs")
        body = printPdf + QStringLiteral("printf '%s' \"$pdf\" > \"$0.printed\"\nexec sleep 600\n");
    else if (name == u"fails")
        body = QStringLiteral("exit 3\n");
    else if (name == u"succeeds")
        body = QStringLiteral("exit 0\n");
    else if (name == u"lingers")
        body = QStringLiteral("exec sleep 4\n");
    const QString shell = name == u"broken" ? QStringLiteral("/nulle-part/sh") : QStringLiteral("/bin/sh");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(QStringLiteral("#!%1\n%2").arg(shell, body).toUtf8());
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

// Sets an environment variable for the lifetime of the object ("" unsets it).
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char *name, const QString &value)
        : m_name(name)
        , m_wasSet(qEnvironmentVariableIsSet(name))
        , m_before(qgetenv(name))
    {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value.toLocal8Bit());
    }
    ~ScopedEnvironment()
    {
        if (m_wasSet)
            qputenv(m_name, m_before);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_wasSet;
    QByteArray m_before;
};

ChoiceExercise genitiveExercise()
{
    ChoiceExercise e;
    e.common.title = QStringLiteral("Le génitif");
    e.questions[0] = {QStringLiteral("Génitif de λόγος ?"), QStringLiteral("λόγου"),
                      {QStringLiteral("λόγος"), QStringLiteral("λόγου"), QStringLiteral("λόγῳ")}};
    return e;
}

} // namespace

void FramePartsTest::classicPageWithScript_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("second"); // a second text with a script, or ""
    QTest::addColumn<int>("written");    // the page written: -1 none, or its PageStyle
    QTest::newRow("modern page") << QStringLiteral("Conversion HTML moderne") << QString() << int(PageStyle::Modern);
    QTest::newRow("classic anyway") << QStringLiteral("Écrire la page classique quand même") << QString()
                                    << int(PageStyle::Classic);
    QTest::newRow("cancelled") << QStringLiteral("Annuler") << QString() << -1;
    QTest::newRow("Escape") << QString() << QString() << -1;
    QTest::newRow("two texts, both named") << QStringLiteral("Conversion HTML moderne")
                                           << QStringLiteral("<a href=\"javascript:alert(2)\">voir</a>") << int(PageStyle::Modern);
}

// Before the classic page of an exercise whose texts would run a script, the
// teacher is told which texts, and chooses the modern page (the default), the
// classic page anyway, or nothing; the page written is the one chosen.
void FramePartsTest::classicPageWithScript()
{
    QFETCH(QString, answer);
    QFETCH(QString, second);
    QFETCH(int, written);
    PuzzleExercise e;
    e.rows[0] = {QStringLiteral("phrase"), QStringLiteral("réponse")};
    e.rows[1] = {QStringLiteral("<img src=x onerror=alert(1)>"), QStringLiteral("réponse")};
    e.rows[3] = {QStringLiteral("phrase"), second.isEmpty() ? QStringLiteral("réponse") : second};
    e.sourceText = QStringLiteral("ἐν ἀρχῇ");
    const AnyExercise exercise = e;
    const QStringList warnings = classicPageScriptWarnings(exercise);
    QCOMPARE(warnings.size(), second.isEmpty() ? 1 : 2);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.HTML"));
    ui::ScopedScriptedDialogs dialogs;
    if (!answer.isEmpty())
        dialogs.setNextChoice(answer);
    if (written >= 0)
        dialogs.setNextFileName(path);
    QWidget window;
    FixedSource source(exercise);
    ui::PageActions pages(&window, &source);
    pages.convert(PageStyle::Classic);

    QVERIFY(!dialogs.shown.isEmpty());
    const auto &asked = dialogs.shown.constFirst();
    QCOMPARE(asked.kind, QStringLiteral("choice"));
    for (const QString &warning : warnings)
        QVERIFY2(asked.text.contains(warning), qPrintable(asked.text));
    QCOMPARE(asked.buttons.value(0), QStringLiteral("Conversion HTML moderne"));
    QCOMPARE(asked.buttons.value(asked.escape), QStringLiteral("Annuler"));
    QVERIFY(dialogs.scriptUsedUp());
    if (written < 0) {
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(!QFile::exists(path));
        return;
    }
    QFile page(path);
    QVERIFY(page.open(QIODevice::ReadOnly));
    QCOMPARE(page.readAll(), pageFileBytes(exercise, deploymentSettings(), PageStyle(written)));
    QCOMPARE(dialogs.messages().constLast(), pageWrittenMessage(path));
}

void FramePartsTest::printSheets_data()
{
    QTest::addColumn<QString>("chromium"); // QUORVANE_CHROMIUM ("" leaves it as it is)
    QTest::addColumn<QString>("chosen");   // the worksheet's name given to the dialog ("" cancels)
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QString>("said");     // the last message, in part
    QTest::newRow("printed") << QString() << QStringLiteral("exo.pdf")
                             << QStringList{QStringLiteral("exo.corrige.pdf"), QStringLiteral("exo.pdf")}
                             << QStringLiteral("La fiche et le corrigé sont écrits");
    QTest::newRow("cancelled") << QString() << QString() << QStringList() << QString();
    QTest::newRow("no Chromium") << QStringLiteral("/nulle-part/chromium") << QString() << QStringList()
                                 << QStringLiteral("Chromium n'est pas installé");
    QTest::newRow("Chromium fails") << QStringLiteral("/bin/false") << QStringLiteral("exo.fiche.pdf") << QStringList()
                                    << QStringLiteral("Impossible d'imprimer la fiche et le corrigé");
    QTest::newRow("fake Chromium prints") << QStringLiteral("fake:writes") << QStringLiteral("exo.pdf")
                                          << QStringList{QStringLiteral("exo.corrige.pdf"), QStringLiteral("exo.pdf")}
                                          << QStringLiteral("La fiche et le corrigé sont écrits");
    QTest::newRow("Chromium cannot start") << QStringLiteral("fake:broken") << QStringLiteral("exo.pdf") << QStringList()
                                           << QStringLiteral("ne démarre pas");
}

// "Imprimer la fiche et le corrigé…": the worksheet where the teacher says and
// its answer key beside it, both PDF; without Chromium the teacher is told
// before choosing a file; a failure writes neither.
void FramePartsTest::printSheets()
{
    QFETCH(QString, chromium);
    QFETCH(QString, chosen);
    QFETCH(QStringList, written);
    QFETCH(QString, said);
    if (chromium.startsWith(u"fake:"))
        chromium = fakeProgram(chromium.mid(5));
    const ScopedEnvironment environment("QUORVANE_CHROMIUM",
                                        chromium.isEmpty() ? qEnvironmentVariable("QUORVANE_CHROMIUM") : chromium);
    const ChoiceExercise e = genitiveExercise();
    QTemporaryDir dir;
    ui::ScopedScriptedDialogs dialogs;
    if (!chosen.isEmpty())
        dialogs.setNextFileName(dir.filePath(chosen));
    QWidget window;
    FixedSource source{AnyExercise(e)};
    ui::PageActions pages(&window, &source);
    pages.printSheets();

    QVERIFY(dialogs.scriptUsedUp());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), written);
    for (const QString &file : written)
        QVERIFY(test::contents(dir.filePath(file)).startsWith("%PDF-"));
    if (said.isEmpty()) {
        QCOMPARE(dialogs.messages(), QStringList());
    } else {
        QVERIFY2(dialogs.messages().constLast().contains(said), qPrintable(dialogs.messages().join(u'\n')));
    }
    if (chromium.startsWith(u"/nulle-part")) // nothing to choose: no dialog
        QCOMPARE(dialogs.shown.size(), 1);
    // Whenever Chromium ran, the teacher saw it working, with "Annuler".
    const bool printed = std::any_of(dialogs.shown.cbegin(), dialogs.shown.cend(), [](const auto &shown) {
        return shown.kind == u"progress" && shown.text.startsWith(u"Impression de la fiche et du corrigé")
               && shown.buttons == QStringList{QStringLiteral("Annuler")};
    });
    QCOMPARE(printed, !chosen.isEmpty());
    QCOMPARE(pages.sheetFileName(), written.isEmpty() ? QString() : dir.filePath(chosen));
}

void FramePartsTest::printingCancelledLeavesNoFile_data()
{
    QTest::addColumn<bool>("realDialog"); // the program's own progress window, else the scripted one
    QTest::newRow("scripted") << false;
    QTest::newRow("progress window") << true;
}

// "Annuler" while Chromium prints: Chromium stops, and neither the sheets nor
// what it had printed so far are left; meanwhile the program's events went on
// (the window kept painting) under the busy pointer.
void FramePartsTest::printingCancelledLeavesNoFile()
{
    QFETCH(bool, realDialog);
    const QString chromium = fakeProgram(QStringLiteral("hangs"));
    const QString note = chromium + QStringLiteral(".printed");
    QFile::remove(note);
    const ScopedEnvironment environment("QUORVANE_CHROMIUM", chromium);
    QTemporaryDir dir;
    const printing::SheetFiles files = printing::sheetFilesFor(dir.filePath(QStringLiteral("exo.pdf")));
    printing::SheetPrintJob job(AnyExercise(genitiveExercise()), deploymentSettings(), chromium, files);
    int turns = 0;
    bool busy = false;
    QString shownText;
    QStringList shownButtons;
    QTimer ticking;
    QObject::connect(&ticking, &QTimer::timeout, [&] {
        ++turns;
        busy = busy || (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor);
        if (!realDialog || !QFile::exists(note))
            return;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *progress = qobject_cast<QProgressDialog *>(top);
            if (!progress || !progress->isVisible())
                continue;
            shownText = progress->labelText();
            for (QPushButton *button : progress->findChildren<QPushButton *>()) {
                shownButtons.append(button->text());
                if (button->text() == u"Annuler")
                    button->click();
            }
        }
    });
    ticking.start(10);
    job.start();
    QWidget window;
    bool finished = false;
    if (realDialog) {
        ui::QtDialogService service;
        finished = service.waitFor(&window, QStringLiteral("Impression…"), &job);
        QCOMPARE(shownText, QStringLiteral("Impression…"));
        QCOMPARE(shownButtons, QStringList{QStringLiteral("Annuler")});
    } else {
        ui::ScopedScriptedDialogs dialogs;
        dialogs.setNextWaitCancelledWhen([&] { return QFile::exists(note); });
        finished = dialogs.waitFor(&window, QStringLiteral("Impression…"), &job);
    }
    ticking.stop();
    QVERIFY(!finished);
    QVERIFY(job.isFinished());
    QVERIFY(job.wasCancelled());
    QVERIFY(!job.succeeded());
    QVERIFY(turns > 0);
    if (realDialog)
        QVERIFY(busy);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    // What the fake Chromium printed went with its folder.
    QVERIFY(!QFile::exists(test::contents(note)));
    QVERIFY(!QFileInfo(test::contents(note)).dir().exists());
}

void FramePartsTest::previewWithoutBrowser_data()
{
    QTest::addColumn<QString>("browser"); // the fake that opens pages ("" names none that exists)
    QTest::addColumn<bool>("opens");
    QTest::newRow("none installed") << QString() << false;
    QTest::newRow("cannot start") << QStringLiteral("broken") << false;
    QTest::newRow("fails at once") << QStringLiteral("fails") << false;
    QTest::newRow("hands over at once") << QStringLiteral("succeeds") << true;
    QTest::newRow("keeps running") << QStringLiteral("lingers") << true;
}

// The preview's browser that cannot be started, or that ends at once with a
// failure, is told in French; one that opens the page is not.
void FramePartsTest::previewWithoutBrowser()
{
    QFETCH(QString, browser);
    QFETCH(bool, opens);
    const ScopedEnvironment environment(
        "QUORVANE_BROWSER", browser.isEmpty() ? QStringLiteral("/nulle-part/navigateur") : fakeProgram(browser));
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("page.html"));
    QCOMPARE(ui::QtDialogService().openUrl(QUrl::fromLocalFile(page)), opens);

    // The preview then says so.
    ui::ScopedScriptedDialogs dialogs;
    dialogs.urlsOpen = opens;
    QWidget window;
    FixedSource source{AnyExercise(genitiveExercise())};
    ui::PageActions pages(&window, &source);
    pages.preview(PageStyle::Modern);
    QCOMPARE(dialogs.openedUrls.size(), 1);
    QCOMPARE(dialogs.messages(),
             opens ? QStringList()
                   : QStringList{QStringLiteral("Aucun navigateur n'a pu ouvrir la page %1").arg(pages.previewFileName())});
}

QTEST_MAIN(FramePartsTest)
#include "tst_frame_parts.moc"
