// bench-open-large: how opening an exercise file in its editor grows with the
// file's size. Each editor opens a file of 5 MB and one of 50 MB (many lines,
// and one line holding nearly all of it), shown and drawn, `--runs` times
// each; the figure is the ratio of the medians, 50 MB against 5 MB, over 10
// (1 when the time grows linearly with the size). Offscreen windows.
//   bench-open-large [--runs N] [--small MB] [--large MB]
#include "core/types/exercise_types.h"
#include "core/text/encoding.h"
#include "gui/editors/editor_list.h"
#include "gui/frame/editor_window.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace qv;

namespace {

// An exercise file of about `size` bytes of the kind: many lines of words, or
// one value holding nearly all of it. Random words, always the same ones.
QByteArray largeFile(ExerciseKind kind, bool oneLine, qsizetype size)
{
    QRandomGenerator random(7);
    const auto word = [&random] {
        static const char16_t letters[] = u"abcdefghijklmnopqrstuvwxyzéèêçàôœABC";
        QString w;
        const int length = 3 + int(random.bounded(10));
        for (int i = 0; i < length; ++i)
            w += QChar(letters[random.bounded(int(std::size(letters)) - 1)]);
        return w;
    };
    const auto manyLines = [&](qsizetype chars) {
        QString text;
        text.reserve(chars + 64);
        while (text.size() < chars) {
            text += word();
            text += random.bounded(8) == 0 ? QStringLiteral("\r\n") : QStringLiteral(" ");
        }
        return text;
    };
    switch (kind) {
    case kindOf<PuzzleExercise>(): {
        PuzzleExercise e;
        e.rows[0] = {QStringLiteral("λόγος"), QStringLiteral("parole")};
        if (oneLine)
            e.rows[1].segment = QString(size / 2, QChar(0x1F0A));
        else
            e.sourceText = manyLines(size / 2);
        return exerciseFileBytes(e);
    }
    case kindOf<ChoiceExercise>(): {
        ChoiceExercise e;
        e.questions[0] = {QStringLiteral("Qui ?"), QStringLiteral("a"), {QStringLiteral("a"), QStringLiteral("b"),
                          QStringLiteral("c")}};
        if (oneLine) {
            e.questions[1].question = QString(size, u'x');
            return exerciseFileBytes(e);
        }
        // Lines after the 50th are never read.
        const QByteArray bytes = exerciseFileBytes(e);
        return bytes + text::encodeWindows1252(manyLines(size - bytes.size()));
    }
    case kindOf<MarketExercise>(): {
        MarketExercise e;
        e.rows[0] = {QStringLiteral("Le"), QStringLiteral("chat"), QStringLiteral("dort."), QStringLiteral("felis")};
        if (oneLine) {
            e.words = {QStringLiteral("aqua"), QString(size, u'm'), QStringLiteral("vinum")};
        } else {
            // Words in no order, as a word list pasted from elsewhere.
            for (qsizetype total = 0; total < size; total += e.words.constLast().size() + 2)
                e.words.append(word());
        }
        return exerciseFileBytes(e);
    }
    case kindOf<PathExercise>(): {
        PathExercise e;
        e.cells[0] = QStringLiteral("L");
        if (oneLine)
            e.cells[1] = QString(size, u'O');
        else
            e.horizontal = manyLines(size);
        e.vertical = QStringLiteral("1. logos");
        return exerciseFileBytes(e);
    }
    }
    return {};
}

// The median time, in milliseconds, of opening `path` in a new editor of the
// kind, shown, until it is drawn.
double openMs(ExerciseKind kind, const QString &path, int runs)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const std::unique_ptr<EditorWindow> editor(editorEntry(kind).make());
        editor->show();
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        if (!editor->openExerciseFile(path)) {
            std::fprintf(stderr, "impossible d'ouvrir %s\n", qPrintable(path));
            std::exit(1);
        }
        QCoreApplication::processEvents(); // drawn
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        editor->setModified(false);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform's remarks would hide the table.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Openings of each file."),
                                        QStringLiteral("N"), QStringLiteral("3"));
    const QCommandLineOption smallOption(QStringLiteral("small"), QStringLiteral("The small file, in MB."),
                                         QStringLiteral("MB"), QStringLiteral("5"));
    const QCommandLineOption largeOption(QStringLiteral("large"), QStringLiteral("The large file, in MB."),
                                         QStringLiteral("MB"), QStringLiteral("50"));
    parser.addOptions({runsOption, smallOption, largeOption});
    parser.process(app);
    const int runs = std::max(1, parser.value(runsOption).toInt());
    const qsizetype small = qsizetype(parser.value(smallOption).toInt()) << 20;
    const qsizetype large = qsizetype(parser.value(largeOption).toInt()) << 20;

    QTemporaryDir dir;
    std::printf("%-6s %-12s %12s %12s %8s\n", "type", "forme", "petit (ms)", "grand (ms)", "rapport");
    double worst = 0;
    for (const ExerciseKind kind : exerciseKinds()) {
        if (!hasClassicFile(kind))
            continue; // opened from the Quorvane file alone: no large classic file to make
        for (const bool oneLine : {false, true}) {
            double ms[2];
            for (int n = 0; n < 2; ++n) {
                const QString path = dir.filePath(QStringLiteral("grand%1").arg(extensionOf(kind)));
                QFile file(path);
                if (!file.open(QIODevice::WriteOnly) || file.write(largeFile(kind, oneLine, n ? large : small)) < 0)
                    return 1;
                file.close();
                ms[n] = openMs(kind, path, runs);
            }
            // Linear growth gives 1: the time of the large file over that of
            // the small one, over the ratio of their sizes.
            const double ratio = ms[1] / ms[0] / (double(large) / double(small));
            worst = std::max(worst, ratio);
            std::printf("%-6s %-12s %12.1f %12.1f %8.2f\n", qPrintable(extensionOf(kind)),
                        oneLine ? "une ligne" : "des lignes", ms[0], ms[1], ratio);
        }
    }
    std::printf("pire rapport : %.2f (cible <= 1,5) %s\n", worst, worst <= 1.5 ? "atteinte" : "MANQUÉE");
    return 0;
}
