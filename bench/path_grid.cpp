// bench-path-grid: the words-on-path editor opening a grid of 20 × 20 squares
// against one of 5 × 5, in one run (QT_QPA_PLATFORM=offscreen): the Quorvane
// file read, the editor made, shown and painted, the median of many runs, the
// two sizes taken in turn.
//   bench-path-grid [--runs N]
#include "core/path/path_exercise.h"
#include "core/text/file_io.h"
#include "core/types/quorvane_file.h"
#include "gui/path/path_editor.h"

#include "editor_timing.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using namespace qv;
using namespace qv::bench;

namespace {

// A grid of that side, every square holding a letter, and its clues.
PathExercise path(int side)
{
    PathExercise e;
    e.common.title = QStringLiteral("Le sentier des mots");
    e.rows = e.columns = side;
    e.cells = QList<QString>(side * side);
    for (int k = 0; k < side * side; ++k)
        e.cells[k] = QString(QChar(u'α' + k % 24));
    e.horizontal = QStringLiteral("A. λόγος\r\nB. ὁδός");
    e.vertical = QStringLiteral("1. χώρα\r\n2. δῶρον");
    return e;
}

qint64 open(const QString &file)
{
    std::unique_ptr<PathEditor> editor;
    return timed([&] {
        editor = std::make_unique<PathEditor>();
        editor->openExerciseFile(file);
        editor->show();
        paint(editor.get());
    });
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
    const int runs = std::max(1, runsAt > 0 ? QApplication::arguments().value(runsAt + 1).toInt() : 15);
    const QString smallFile = home.filePath(QStringLiteral("5.quorvane")), largeFile = home.filePath(QStringLiteral("20.quorvane"));
    QString error;
    if (!text::writeFileBytes(smallFile, quorvaneFileBytes(path(5)), &error)
        || !text::writeFileBytes(largeFile, quorvaneFileBytes(path(20)), &error)) {
        std::fprintf(stderr, "bench-path-grid: %s\n", qPrintable(error));
        return 1;
    }
    QList<qint64> small, large;
    open(smallFile); // fonts, styles, pictures
    for (int k = 0; k < runs; ++k) {
        small.append(open(smallFile));
        large.append(open(largeFile));
    }
    const double open5 = medianMs(small), open20 = medianMs(large);
    std::printf("Mots sur sentier, grille de 20 × 20 contre 5 × 5, médiane de %d mesures (ms)\n", runs);
    std::printf("| ouverture 5 × 5 | ouverture 20 × 20 | rapport |\n|---|---|---|\n");
    std::printf("| %.1f | %.1f | %.2f |\n", open5, open20, open20 / open5);
    return 0;
}
