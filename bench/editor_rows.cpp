// bench-editor-rows: an editor's grid on an exercise of 10 rows and of 2,000,
// in one run (QT_QPA_PLATFORM=offscreen). The multiple-choice editor (the
// widest grid: five columns) is measured
//   - opening: the editor made, given its rows, shown and painted;
//   - showing: the rows given to an editor already shown, and painted;
//   - applying a row: a row chosen in the grid, a field typed over and
//     "Ajouter/Modifier" pressed, the window painted;
// each the median of many runs (ten applications per run), the 10-row and
// 2,000-row runs taken in turn; and, beside them, the 10-row exercise opened
// from its file (read, shown and painted).
// The records of the exercise files hold ten rows: the 2,000 rows go to the
// editor's row model, which holds any number, as a file will when exercises
// grow.
//   bench-editor-rows [--runs N]
#include "core/text/file_io.h"
#include "gui/choice/choice_editor.h"
#include "gui/frame/exercise_row_model.h"
#include "gui/widgets/question_grid.h"

#include "editor_timing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

using namespace qv;
using namespace qv::bench;

namespace {

QList<QStringList> sampleRows(int count)
{
    QList<QStringList> rows;
    rows.reserve(count);
    for (int r = 1; r <= count; ++r) {
        const QString answer = QStringLiteral("au commencement était le verbe %1").arg(r);
        rows.append({QStringLiteral("Question %1 : que signifie « ἐν ἀρχῇ ἦν ὁ λόγος » ?").arg(r), answer, answer,
                     QStringLiteral("ὁ λόγος %1").arg(r), QStringLiteral("l'a dit \"oui\" %1").arg(r)});
    }
    return rows;
}

std::unique_ptr<ChoiceEditor> openEditor(const QList<QStringList> &rows)
{
    auto editor = std::make_unique<ChoiceEditor>();
    editor->rowModel()->setRows(rows);
    editor->show();
    paint(editor.get());
    return editor;
}

// Row 5 chosen, its question typed over, "Ajouter/Modifier" pressed.
void applyRow(ChoiceEditor *editor, int run)
{
    ui::QuestionGrid *grid = editor->grid();
    grid->setCurrentCell(5, 1);
    grid->selectionModel()->select(grid->model()->index(5, 1), QItemSelectionModel::ClearAndSelect);
    editor->rowEditor()->editClickedRow();
    editor->questionField()->setPlainText(QStringLiteral("Question modifiée %1").arg(run));
    editor->rowEditor()->storeRow();
    paint(editor);
}

// The times of each run, in nanoseconds.
struct Samples {
    QList<qint64> open, show, apply;
};

// One run on `rows`: an editor opened, the rows shown again in it, ten rows applied.
void run(const QList<QStringList> &rows, const QList<QStringList> &tenRows, Samples *samples)
{
    std::unique_ptr<ChoiceEditor> editor;
    samples->open.append(timed([&] { editor = openEditor(rows); }));
    editor->rowModel()->setRows(tenRows);
    paint(editor.get());
    samples->show.append(timed([&] {
        editor->rowModel()->setRows(rows);
        paint(editor.get());
    }));
    for (int k = 0; k < 10; ++k)
        samples->apply.append(timed([&] { applyRow(editor.get(), k); }));
    editor->setModified(false); // closed without the unsaved-changes question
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
    const int runsAt = QApplication::arguments().indexOf(QStringLiteral("--runs"));
    const int runs = runsAt > 0 ? QApplication::arguments().value(runsAt + 1).toInt() : 15;

    const QList<QStringList> tenRows = sampleRows(10);
    const QList<QStringList> manyRows = sampleRows(2000);
    Samples warmUp, small, large;
    run(tenRows, tenRows, &warmUp); // fonts, styles, pictures
    // In turn, so that a change of the machine's load touches both.
    for (int k = 0; k < runs; ++k) {
        run(tenRows, tenRows, &small);
        run(manyRows, tenRows, &large);
    }
    const double open10 = medianMs(small.open), open2000 = medianMs(large.open);
    const double show10 = medianMs(small.show), show2000 = medianMs(large.show);
    const double apply10 = medianMs(small.apply), apply2000 = medianMs(large.apply);

    // The same ten rows in their file, opened as the teacher opens it.
    ChoiceExercise exercise;
    rowTableOf<ChoiceExercise>().write(&exercise, tenRows);
    const QString file = home.filePath(QStringLiteral("exercice.QVB"));
    QString error;
    if (!text::writeFileBytes(file, exerciseFileBytes(exercise), &error)) {
        std::fprintf(stderr, "bench-editor-rows: %s\n", qPrintable(error));
        return 1;
    }
    QList<qint64> fromFile;
    for (int k = 0; k < runs; ++k) {
        std::unique_ptr<ChoiceEditor> editor;
        fromFile.append(timed([&] {
            editor = std::make_unique<ChoiceEditor>();
            editor->openExerciseFile(file);
            editor->show();
            paint(editor.get());
        }));
    }
    std::printf("Éditeur à choix multiple, médiane de %d mesures (ms)\n", runs);
    std::printf("| | 10 lignes | 2 000 lignes | rapport | cible |\n|---|---|---|---|---|\n");
    std::printf("| ouverture (éditeur créé, lignes données, affiché, dessiné) | %.2f | %.2f | %.2f | <= 3 : %s |\n", open10, open2000,
                open2000 / open10, open2000 / open10 <= 3 ? "atteinte" : "MANQUÉE");
    std::printf("| ouverture de l'exercice de 10 lignes depuis son fichier | %.2f | | | |\n", medianMs(fromFile));
    std::printf("| affichage des lignes dans un éditeur déjà ouvert | %.2f | %.2f | %.2f | |\n", show10, show2000,
                show2000 / show10);
    std::printf("| application d'une ligne (choisie, tapée, enregistrée, dessinée) | %.2f | %.2f | %.2f | <= 1,5 : %s |\n", apply10, apply2000,
                apply2000 / apply10, apply2000 / apply10 <= 1.5 ? "atteinte" : "MANQUÉE");
    std::fflush(stdout);
    return 0;
}
