// bench-editor-items: each editor with items on an exercise of 500 items
// against one of 10, in one run (QT_QPA_PLATFORM=offscreen):
//   - opening: the Quorvane file read, the editor made, shown and painted;
//   - saving: "Enregistrer" (Ctrl+S) to that file, through the one writer
//     that checks every step;
// each the median of many runs, the 10-item and 500-item runs taken in turn.
// The exercises are as a teacher writes them today: a title, instructions,
// an explanation for every other item, four choices to a question.
//   bench-editor-items [--runs N]
#include "core/choice/choice_exercise.h"
#include "core/gaps/gaps_exercise.h"
#include "core/market/market_exercise.h"
#include "core/puzzle/puzzle_exercise.h"
#include "core/text/file_io.h"
#include "core/types/quorvane_file.h"
#include "gui/dialog_service.h"
#include "gui/editors/editor_list.h"
#include "gui/frame/editor_window.h"

#include "editor_timing.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

using namespace qv;
using namespace qv::bench;

namespace {

// The dialogs answered without a window: "L'enregistrement est terminé." is
// said to no one; anything else would be a fault of the bench.
class SilentDialogs : public ui::DialogService
{
public:
    QString openFileName(QWidget *, const QString &, const QString &) override { return fail("open"); }
    QString saveFileName(QWidget *, const QString &, const QString &) override { return fail("save"); }
    void information(QWidget *, const QString &text) override
    {
        if (text != u"L'enregistrement est terminé.")
            fail(qPrintable(text));
    }
    Answer question(QWidget *, const QString &, const QString &text, bool, bool) override
    {
        fail(qPrintable(text));
        return Answer::No;
    }
    int choose(QWidget *, const QString &, const QString &text, const QStringList &, int escape) override
    {
        fail(qPrintable(text));
        return escape;
    }
    bool pageOptions(QWidget *, PageOptions *) override { return !fail("options").isNull(); }
    bool teacherPreferences(QWidget *, TeacherPreferences *) override { return !fail("preferences").isNull(); }
    bool openUrl(const QUrl &) override { return false; }
    bool waitFor(QWidget *, const QString &, AsyncJob *) override { return !fail("progress").isNull(); }

private:
    static QString fail(const char *what)
    {
        std::fprintf(stderr, "bench-editor-items: unexpected dialog: %s\n", what);
        std::exit(1);
    }
};

ExerciseCommon common()
{
    ExerciseCommon c;
    c.title = QStringLiteral("Le génitif — λόγος");
    c.instructions = QStringLiteral("Lisez chaque phrase.\nRépondez puis lisez l'explication.");
    return c;
}

QString explanation(int n)
{
    return n % 2 ? QStringLiteral("Le génitif singulier en -ου (%1).").arg(n) : QString();
}

AnyExercise puzzle(int items)
{
    PuzzleExercise e;
    e.common = common();
    e.rows.resize(items);
    for (int n = 0; n < items; ++n)
        e.rows[n] = {QStringLiteral("ἐν ἀρχῇ ἦν %1").arg(n + 1), QStringLiteral("ὁ λόγος %1").arg(n + 1), explanation(n)};
    e.sourceText = QStringLiteral("ἐν ἀρχῇ ἦν ὁ λόγος");
    return e;
}

AnyExercise choice(int items)
{
    ChoiceExercise e;
    e.common = common();
    e.questions.resize(items);
    for (int n = 0; n < items; ++n) {
        ChoiceQuestion &q = e.questions[n];
        q.question = QStringLiteral("Question %1 : génitif de λόγος ?").arg(n + 1);
        q.choices = {QStringLiteral("λόγος"), QStringLiteral("λόγου"), QStringLiteral("λόγῳ"), QStringLiteral("λόγον %1").arg(n)};
        q.exactAnswer = q.choices[1];
        q.explanation = explanation(n);
    }
    return e;
}

AnyExercise market(int items)
{
    MarketExercise e;
    e.common = common();
    e.rows.resize(items);
    for (int n = 0; n < items; ++n)
        e.rows[n] = {QStringLiteral("Le chemin %1 ").arg(n + 1), QStringLiteral("chemin"), QStringLiteral(" est long."),
                     QStringLiteral("ὁδός"), explanation(n)};
    e.words = {QStringLiteral("ὁδός"), QStringLiteral("λόγος"), QStringLiteral("χώρα")};
    return e;
}

AnyExercise gaps(int items)
{
    GapsExercise e;
    e.common = common();
    // One run of text between two gaps, as the editor keeps it.
    for (int n = 0; n < items; ++n) {
        e.pieces.append(QStringLiteral("%1Phrase %2 : ὁ λόγος, τοῦ ").arg(n ? QStringLiteral(".\n") : QString()).arg(n + 1));
        e.pieces.append(TextGap{{QStringLiteral("λόγου")}, QStringLiteral("génitif"), explanation(n)});
    }
    e.pieces.append(QStringLiteral("."));
    return e;
}

struct Samples {
    QList<qint64> open, save;
};

// One run: the file opened in a new editor, then saved by its Ctrl+S.
bool run(ExerciseKind kind, const QString &file, const QByteArray &bytes, Samples *samples)
{
    std::unique_ptr<EditorWindow> editor;
    samples->open.append(timed([&] {
        editor.reset(editorEntry(kind).make());
        editor->openExerciseFile(file);
        editor->show();
        paint(editor.get());
    }));
    editor->setModified(true);
    samples->save.append(timed([&] { editor->saveAction()->trigger(); }));
    editor->setModified(false); // closed without the unsaved-changes question
    QByteArray written;
    QString error;
    // Saved unchanged: the same bytes as the file opened.
    return text::readFileBytes(file, &written, &error) && written == bytes;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home; // no recent file or recovery copy of the teacher's is touched
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    QApplication app(argc, argv);
    SilentDialogs dialogs;
    ui::DialogService::setInstance(&dialogs);
    const int runsAt = QApplication::arguments().indexOf(QStringLiteral("--runs"));
    const int runs = std::max(1, runsAt > 0 ? QApplication::arguments().value(runsAt + 1).toInt() : 15);

    struct Type {
        const char *name;
        AnyExercise (*make)(int items);
    };
    const Type types[] = {{"Le Puzzle (lignes)", puzzle},
                          {"Choix multiple (questions)", choice},
                          {"Marché (phrases)", market},
                          {"Texte à trous (trous)", gaps}};
    std::printf("Éditeurs, fichier Quorvane de 500 éléments contre 10, médiane de %d mesures (ms)\n", runs);
    std::printf("| éditeur | ouverture 10 | ouverture 500 | rapport (cible <= 3) | enregistrement 10 | enregistrement 500 | rapport (cible <= 3) |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    double worstOpen = 0, worstSave = 0;
    for (const Type &type : types) {
        const AnyExercise small = type.make(10), large = type.make(500);
        const ExerciseKind kind = kindOf(small);
        const QString smallFile = home.filePath(QStringLiteral("%1-10.quorvane").arg(int(kind)));
        const QString largeFile = home.filePath(QStringLiteral("%1-500.quorvane").arg(int(kind)));
        const QByteArray smallBytes = quorvaneFileBytes(small), largeBytes = quorvaneFileBytes(large);
        QString error;
        if (!text::writeFileBytes(smallFile, smallBytes, &error) || !text::writeFileBytes(largeFile, largeBytes, &error)) {
            std::fprintf(stderr, "bench-editor-items: %s\n", qPrintable(error));
            return 1;
        }
        Samples warmUp, smallRuns, largeRuns;
        bool same = run(kind, smallFile, smallBytes, &warmUp); // fonts, styles, pictures
        // In turn, so that a change of the machine's load touches both.
        for (int k = 0; k < runs; ++k) {
            same = run(kind, smallFile, smallBytes, &smallRuns) && same;
            same = run(kind, largeFile, largeBytes, &largeRuns) && same;
        }
        if (!same) {
            std::fprintf(stderr, "bench-editor-items: %s: the file saved differs from the one opened\n", type.name);
            return 1;
        }
        const double open10 = medianMs(smallRuns.open), open500 = medianMs(largeRuns.open);
        const double save10 = medianMs(smallRuns.save), save500 = medianMs(largeRuns.save);
        worstOpen = std::max(worstOpen, open500 / open10);
        worstSave = std::max(worstSave, save500 / save10);
        std::printf("| %s | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f |\n", type.name, open10, open500, open500 / open10, save10,
                    save500, save500 / save10);
    }
    std::printf("pire rapport : ouverture %.2f (%s), enregistrement %.2f (%s)\n", worstOpen,
                worstOpen <= 3 ? "atteinte" : "MANQUÉE", worstSave, worstSave <= 3 ? "atteinte" : "MANQUÉE");
    std::fflush(stdout);
    ui::DialogService::setInstance(nullptr);
    return 0;
}
