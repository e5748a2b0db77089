// bench-core: in-process figures for the page builders, the check of the
// texts for scripts before a classic page, and the file readers and writers of
// the four exercise types, each for an empty and a full exercise; and the
// teacher's markup and the comparison of answers for texts of 10,000 and
// 100,000 characters (the time should grow with the length, no faster).
#include "core/types/exercise_types.h"
#include "sample_exercises.h"

#include "core/choice/choice_page.h"
#include "core/puzzle/puzzle_page.h"
#include "core/deployment_settings.h"
#include "core/market/market_page.h"
#include "core/path/path_page.h"
#include "core/teacher_markup.h"
#include "core/text/answer_comparison.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

using namespace qv;

namespace {

// Trait bundle read by registerKind<K>: the exercise type, the name that prefixes each benchmark,
// the file extension, a full sample, and the page, in-memory and on-disk round-trip functions.
// Choice, Market and Path have the same shape, so one template registers all four kinds.
struct Puzzle {
    using Exercise = PuzzleExercise;
    static constexpr const char *name = "puzzle";
    static constexpr const char *extension = ".QVD";
    static Exercise full() { return bench::fullPuzzle(); }
    // This kind's page is built and then encoded by two separate calls, and both run inside the
    // timed loop of the page benchmark.
    static QByteArray page(const Exercise &e, const DeploymentSettings &s) { return puzzlePageFile(buildPuzzlePage(e, s)); }
    static QByteArray serialize(const Exercise &e) { return serializePuzzleFile(e); }
    static Exercise parse(const QByteArray &b) { return parsePuzzleFile(b); }
    static bool write(const QString &p, const Exercise &e, QString *err) { return writeRecordFile(p, e, err); }
    static bool read(const QString &p, Exercise *e, QString *err) { return readRecordFile(p, e, err); }
};

struct Choice {
    using Exercise = ChoiceExercise;
    static constexpr const char *name = "choice";
    static constexpr const char *extension = ".QVB";
    static Exercise full() { return bench::fullChoice(); }
    static QByteArray page(const Exercise &e, const DeploymentSettings &s) { return choicePageBytes(e, s); }
    static QByteArray serialize(const Exercise &e) { return serializeChoiceFile(e); }
    static Exercise parse(const QByteArray &b) { return parseChoiceFile(b); }
    static bool write(const QString &p, const Exercise &e, QString *err) { return writeRecordFile(p, e, err); }
    static bool read(const QString &p, Exercise *e, QString *err) { return readRecordFile(p, e, err); }
};

struct Market {
    using Exercise = MarketExercise;
    static constexpr const char *name = "market";
    static constexpr const char *extension = ".QVA";
    static Exercise full() { return bench::fullMarket(); }
    static QByteArray page(const Exercise &e, const DeploymentSettings &s) { return marketPageBytes(e, s); }
    static QByteArray serialize(const Exercise &e) { return serializeMarketFile(e); }
    static Exercise parse(const QByteArray &b) { return parseMarketFile(b); }
    static bool write(const QString &p, const Exercise &e, QString *err) { return writeRecordFile(p, e, err); }
    static bool read(const QString &p, Exercise *e, QString *err) { return readRecordFile(p, e, err); }
};

struct Path {
    using Exercise = PathExercise;
    static constexpr const char *name = "path";
    static constexpr const char *extension = ".QVC";
    static Exercise full() { return bench::fullPath(); }
    static QByteArray page(const Exercise &e, const DeploymentSettings &s) { return pathPageBytes(e, s); }
    static QByteArray serialize(const Exercise &e) { return serializePathFile(e); }
    static Exercise parse(const QByteArray &b) { return parsePathFile(b); }
    static bool write(const QString &p, const Exercise &e, QString *err) { return writeRecordFile(p, e, err); }
    static bool read(const QString &p, Exercise *e, QString *err) { return readRecordFile(p, e, err); }
};

// Set by main before any registerKind call, because the write and read benchmarks capture a path
// under it at registration. The files it holds are removed when the QTemporaryDir in main is
// destroyed, after all benchmarks have run.
QString scratchDir;

template<class K>
void registerKind()
{
    // Each kind is registered twice: first with a default-constructed exercise (the "empty" case),
    // then with K::full().
    for (const bool full : {false, true}) {
        const typename K::Exercise exercise = full ? K::full() : typename K::Exercise{};
        const std::string suffix = std::string(K::name) + (full ? "/full" : "/empty");
        // The suffix names the benchmarks, for example "choice/full". The file name replaces the
        // slash, giving choice-full.QVB in scratchDir, so each kind and fill has its own file,
        // shared by its write and read benchmarks.
        const QString file = QDir(scratchDir).filePath(QString::fromLatin1(suffix).replace(u'/', u'-') + QLatin1String(K::extension));

        // The page as the conversion writes it: built, then encoded.
        benchmark::RegisterBenchmark(("page/" + suffix).c_str(), [exercise](benchmark::State &state) {
            // Settings are made once, outside the loop, so only building and encoding the page are
            // timed.
            const DeploymentSettings settings = defaultDeploymentSettings();
            qint64 bytes = 0;
            for (auto _ : state) {
                const QByteArray page = K::page(exercise, settings);
                // Page sizes are summed over every iteration so that SetBytesProcessed reports the
                // throughput of page output.
                bytes += page.size();
                benchmark::DoNotOptimize(page.constData());
            }
            state.SetBytesProcessed(bytes);
        });
        // What the classic conversion reads before it writes: the texts that
        // would run a script in the page.
        benchmark::RegisterBenchmark(("scripts/" + suffix).c_str(), [exercise](benchmark::State &state) {
            // The conversion to AnyExercise happens once, outside the loop, so the loop times only
            // the script scan.
            const AnyExercise any = exercise;
            for (auto _ : state) {
                const QList<ScriptInText> scripts = scriptsInClassicPage(any);
                benchmark::DoNotOptimize(&scripts);
            }
        });
        // The exercise file in memory, then through the file system as the editor does.
        benchmark::RegisterBenchmark(("serialize/" + suffix).c_str(), [exercise](benchmark::State &state) {
            for (auto _ : state) {
                const QByteArray bytes = K::serialize(exercise);
                benchmark::DoNotOptimize(bytes.constData());
            }
        });
        benchmark::RegisterBenchmark(("parse/" + suffix).c_str(), [exercise](benchmark::State &state) {
            // The exercise is serialized once, so every iteration parses the same bytes and only
            // parsing is timed.
            const QByteArray bytes = K::serialize(exercise);
            for (auto _ : state) {
                const typename K::Exercise read = K::parse(bytes);
                benchmark::DoNotOptimize(&read);
            }
        });
        benchmark::RegisterBenchmark(("write/" + suffix).c_str(), [exercise, file](benchmark::State &state) {
            QString error;
            for (auto _ : state) {
                // A failed write marks the benchmark as skipped with the writer's message and
                // stops its loop.
                if (!K::write(file, exercise, &error)) {
                    state.SkipWithError(qPrintable(error));
                    break;
                }
            }
        });
        benchmark::RegisterBenchmark(("read/" + suffix).c_str(), [exercise, file](benchmark::State &state) {
            QString error;
            // The read benchmark writes its own file before timing, so it does not depend on the
            // write benchmark having run, for example when a filter selects only reads.
            if (!K::write(file, exercise, &error)) {
                state.SkipWithError(qPrintable(error));
                return;
            }
            for (auto _ : state) {
                // A new default exercise is made on each iteration, so every read fills an empty
                // object.
                typename K::Exercise read;
                if (!K::read(file, &read, &error)) {
                    state.SkipWithError(qPrintable(error));
                    break;
                }
                benchmark::DoNotOptimize(&read);
            }
        });
    }
}

// A text of `length` characters made of `unit` again and again.
QString repeatedTo(const QString &unit, qsizetype length)
{
    QString text;
    // Whole units are appended until the length is reached or passed, then truncated. For example,
    // unit "abc" with length 7 grows to "abcabcabc" and is cut to "abcabca", which can split a tag
    // or entity at the end.
    while (text.size() < length)
        text += unit;
    text.truncate(length);
    return text;
}

void registerTexts()
{
    // The mixed unit combines tags, named and numeric entities, a bare ampersand, quotes, Greek
    // letters and a newline. The nested unit opens seven tags and closes one, so repeating it
    // keeps piling up open tags.
    const QString mixed = QStringLiteral("<b><i>ὁ λόγος</b> &eacute;t&#233; & \"x\" <sup>1</sup></i><script>\n");
    const QString nested = QStringLiteral("<b><i><u><em><strong><sup><sub>x</b>");
    // Each shape and the comparison key are registered at both lengths under names ending in the
    // length, so the two timings can be set side by side to see how time grows.
    for (const qsizetype length : {10000, 100000}) {
        const std::string size = std::to_string(length);
        for (const auto &[shape, unit] : {std::pair{"mixed", mixed}, std::pair{"nested", nested}}) {
            const QString text = repeatedTo(unit, length);
            benchmark::RegisterBenchmark(("teacherMarkup/" + std::string(shape) + "-" + size).c_str(), [text](benchmark::State &state) {
                for (auto _ : state) {
                    const QString html = modern::teacherMarkup(text, modern::LineBreaks::AsBreaks);
                    benchmark::DoNotOptimize(html.constData());
                }
            });
        }
        // Greek with breathings, accents, capitals and a double space: the input for the
        // accent-ignoring comparison key.
        const QString greek = repeatedTo(QStringLiteral("Ἐν ἀρχῇ ἦν ὁ λόγος,  ΚΑῚ Ὁ ΛΌΓΟΣ ἮΝ πρὸς τὸν θεόν. "), length);
        benchmark::RegisterBenchmark(("comparisonKey/accents-" + size).c_str(), [greek](benchmark::State &state) {
            for (auto _ : state) {
                const QString key = text::comparisonKey(greek, text::Comparison::IgnoringAccents);
                benchmark::DoNotOptimize(key.constData());
            }
        });
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The Qt application object is made before any Qt use, and it outlives every benchmark.
    QCoreApplication app(argc, argv);
    QTemporaryDir scratch;
    // Without a scratch directory no file benchmark could run, so the program exits with 1 before
    // registering anything.
    if (!scratch.isValid()) {
        fprintf(stderr, "bench-core: %s\n", qPrintable(scratch.errorString()));
        return 1;
    }
    scratchDir = scratch.path();
    // Registration must precede benchmark::Initialize so that its filters see these names.
    registerKind<Puzzle>();
    registerKind<Choice>();
    registerKind<Market>();
    registerKind<Path>();
    registerTexts();
    benchmark::Initialize(&argc, argv);
    // Arguments left over after the library takes its own flags are reported, and the program
    // exits with 2.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    // The scratch directory and its files are removed only after this point, when main returns.
    benchmark::Shutdown();
    return 0;
}
