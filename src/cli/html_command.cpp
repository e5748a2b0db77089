// quorvane-convert html: the page of each input, written beside it, in a
// folder (-d) or to one file (-o).
#include "cli/batch_runner.h"
#include "cli/command_line.h"
#include "core/printing/worksheet_pdf.h"
#include "core/text/file_io.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <optional>
#include <unistd.h>

namespace qv::cli {

namespace {

struct HtmlOptions {
    QString settingsPath;
    QString output;    // -o
    QString outputDir; // -d
    PageStyle style = PageStyle::Modern; // the page for phones, keyboards and every browser
    bool allowScript = false; // --allow-script: a classic page may run the teacher's script
    bool pdf = false;         // --pdf: the worksheet and its answer key beside each modern page
    QString chromium;         // the Chromium that prints them
    QStringList named; // the inputs as named
};

// What the command does, before a page is made.
struct HtmlPlan {
    QStringList inputs;       // the files, folders expanded
    QStringList emptyFolders; // folders named without an exercise file
    QSet<QString> inputSet;   // the files read (inputs and settings), resolved
    QString outputFolder;     // -d resolved, or ""
    std::vector<Job> jobs;    // one per input, in the inputs' order
};

// The options, or the exit status when the command line is wrong.
std::optional<int> parseHtmlArguments(const QStringList &args, HtmlOptions *options)
{
    Arguments parsed;
    if (!parseArguments(args, {QStringLiteral("--settings"), QStringLiteral("--style"), QStringLiteral("-o"), QStringLiteral("-d")},
                        &parsed, {QStringLiteral("--allow-script"), QStringLiteral("--pdf")}))
        return usage();
    options->allowScript = parsed.flags.contains(QStringLiteral("--allow-script"));
    options->settingsPath = parsed.values.value(QStringLiteral("--settings"));
    options->output = parsed.values.value(QStringLiteral("-o"));
    options->outputDir = parsed.values.value(QStringLiteral("-d"));
    options->named = parsed.named;
    if (options->named.isEmpty() || (!options->output.isEmpty() && !options->outputDir.isEmpty()))
        return usage();
    const QString styleName = parsed.values.value(QStringLiteral("--style"), QStringLiteral("modern"));
    if (styleName != u"classic" && styleName != u"modern") {
        fail(QString(), QStringLiteral("style de page inconnu «\u00a0%1\u00a0» (classic ou modern)").arg(styleName));
        return 1;
    }
    options->style = styleName == u"modern" ? PageStyle::Modern : PageStyle::Classic;
    options->pdf = parsed.flags.contains(QStringLiteral("--pdf"));
    if (options->pdf && options->style != PageStyle::Modern) {
        fail(QString(), QStringLiteral("--pdf imprime la page moderne\u00a0: retirez --style classic"));
        return 2;
    }
    // Without Chromium nothing is written: the teacher asked for the sheets too.
    if (options->pdf) {
        options->chromium = printing::findChromium();
        if (options->chromium.isEmpty()) {
            fail(QString(), printing::noChromiumReason());
            return 1;
        }
    }
    return std::nullopt;
}

// The page of each input, and which may be made by a worker alone: a page
// whose folder resolves, that no other input of the run shares, in a run
// where no page is a link (a link could lead to another page).
std::vector<Job> planPages(const QStringList &inputs, const HtmlOptions &options)
{
    std::vector<Job> jobs(size_t(inputs.size()));
    QHash<QString, int> pagesAt;
    bool anyLink = false;
    FolderCache folders;
    const QDir outputFolderDir(options.outputDir);
    for (qsizetype n = 0; n < inputs.size(); ++n) {
        Job &job = jobs[size_t(n)];
        job.input = inputs.at(n);
        job.target = options.output;
        if (job.target.isEmpty()) {
            const QFileInfo input(job.input);
            const QString name = input.completeBaseName() + QStringLiteral(".HTML");
            job.target = options.outputDir.isEmpty() ? input.dir().filePath(name) : outputFolderDir.filePath(name);
        }
        job.name = QFileInfo(job.target).fileName();
        const FolderCache::Folder &folder = folders.folderOf(job.target, job.name);
        job.folderAbsolute = folder.absolute;
        job.folderResolved = folder.resolved;
        if (presenceOf(job.target) == Presence::Link)
            anyLink = true;
        if (!folder.resolved.isEmpty() && !job.name.isEmpty() && job.name != u"." && job.name != u"..")
            ++pagesAt[inFolder(folder.resolved, job.name)];
    }
    for (Job &job : jobs) {
        job.alone = !anyLink && !job.folderResolved.isEmpty() && !job.name.isEmpty() && job.name != u"." && job.name != u".."
            && pagesAt.value(inFolder(job.folderResolved, job.name)) == 1;
    }
    return jobs;
}

// The plan, or the exit status when the inputs and outputs do not fit together.
std::optional<int> planHtml(const HtmlOptions &options, HtmlPlan *plan)
{
    plan->inputs = expandInputs(options.named, &plan->emptyFolders);
    if (!options.output.isEmpty() && plan->inputs.size() != 1) {
        fail(QString(), QStringLiteral("-o ne s'emploie qu'avec une seule entrée"));
        return 2;
    }
    if (!options.outputDir.isEmpty() && !QFileInfo(options.outputDir).isDir()) {
        fail(options.outputDir, QStringLiteral("le dossier de sortie n'existe pas"));
        return 1;
    }
    for (const QString &in : std::as_const(plan->inputs))
        plan->inputSet.insert(canonical(in));
    // The settings file is read too: no page may replace it.
    if (const QString settingsFile = settingsFileRead(options.settingsPath); !settingsFile.isEmpty())
        plan->inputSet.insert(canonical(settingsFile));
    plan->outputFolder = options.outputDir.isEmpty() ? QString() : canonical(options.outputDir);
    plan->jobs = planPages(plan->inputs, options);
    return std::nullopt;
}

// The counts of a run, and its progress on a terminal.
class HtmlReport
{
public:
    explicit HtmlReport(qsizetype inputs) : m_inputs(inputs), m_progress(inputs > 20 && isatty(fileno(stderr))) {}

    void failed(const QString &file, const QString &reason)
    {
        fail(file, reason);
        ++m_failed;
    }
    void written() { ++m_done; }
    void reached(size_t n)
    {
        if (m_progress && n % 50 == 0)
            err() << "\r" << n << "/" << m_inputs << Qt::flush;
    }
    // The end of the progress line and, for more than one input, the counts.
    // Returns the exit status.
    int finish()
    {
        if (m_progress)
            err() << "\r" << m_inputs << "/" << m_inputs << Qt::endl;
        if (m_inputs > 1)
            err() << m_done << " page(s) écrite(s), " << m_failed << " échec(s)" << Qt::endl;
        return m_failed ? 1 : 0;
    }

private:
    const qsizetype m_inputs;
    const bool m_progress;
    int m_done = 0;
    int m_failed = 0;
};

// The worksheet and the answer key of a page just written, beside it; false
// (said) when they cannot be printed or written, or would replace an input.
bool writeSheetsBeside(const QString &input, const QString &page, const HtmlPlan &plan, const DeploymentSettings &settings,
                       const HtmlOptions &options, HtmlReport *report)
{
    const printing::SheetFiles files = printing::sheetFilesBeside(page);
    for (const QString &file : {files.worksheet, files.answerKey}) {
        if (plan.inputSet.contains(canonical(file))) {
            report->failed(input, QStringLiteral("le PDF «\u00a0%1\u00a0» remplacerait une des entrées").arg(file));
            return false;
        }
    }
    AnyExercise exercise;
    QString reason;
    if (!readInput(input, &exercise, &reason)) {
        report->failed(input, reason);
        return false;
    }
    QString failedFile;
    if (!printing::writeSheets(exercise, settings, options.chromium, files, &failedFile, &reason)) {
        report->failed(failedFile.isEmpty() ? input : failedFile, reason);
        return false;
    }
    return true;
}

// Makes the pages of the plan on every core and writes them in the inputs'
// order, each failure said as it comes.
void runPlan(const HtmlPlan &plan, const DeploymentSettings &settings, const HtmlOptions &options, HtmlReport *report)
{
    // The pages written by this run, with the input each came from: two inputs
    // of the same name ("a/exo.QVD", "b/exo.QVB") must not share one page.
    QHash<QString, QString> written;
    // A folder with nothing to convert is a failure: nothing was done for it.
    for (const QString &folder : plan.emptyFolders)
        report->failed(folder, emptyFolderReason());
    PageMaker pages(plan.jobs, settings, options.style, plan.inputSet, options.allowScript);
    for (size_t n = 0; n < plan.jobs.size(); ++n) {
        const Job &job = plan.jobs[n];
        const QString &input = job.input;
        const QString &target = job.target;
        PageMaker::Made made = pages.take(n);
        report->reached(n);
        if (!made.warning.isEmpty())
            fail(input, made.warning);
        if (!isConvertible(input)) {
            report->failed(input, unknownInputReason(input));
            continue;
        }
        if (job.alone) {
            if (made.outcome == PageMaker::Outcome::Written) {
                written.insert(made.pagePath, input);
                if (options.pdf && !writeSheetsBeside(input, target, plan, settings, options, report))
                    continue;
                report->written();
            } else {
                report->failed(made.failedFile, made.reason);
            }
            continue;
        }
        const QString targetPath = canonical(target);
        if (plan.inputSet.contains(targetPath)) {
            report->failed(input, QStringLiteral("la page «\u00a0%1\u00a0» remplacerait une des entrées").arg(target));
            continue;
        }
        // A link left in the output folder would take the page out of it.
        if (const QString landing = landingPath(target);
            !plan.outputFolder.isEmpty() && canonical(QFileInfo(landing).absolutePath()) != plan.outputFolder) {
            report->failed(input, QStringLiteral("la page «\u00a0%1\u00a0» est un lien vers «\u00a0%2\u00a0», hors du dossier de sortie").arg(target, landing));
            continue;
        }
        if (const auto earlier = written.constFind(targetPath); earlier != written.constEnd()) {
            report->failed(input, QStringLiteral("la page «\u00a0%1\u00a0» vient d'être écrite pour «\u00a0%2\u00a0»").arg(target, *earlier));
            continue;
        }
        if (made.outcome != PageMaker::Outcome::Built) {
            report->failed(input, made.reason);
            continue;
        }
        // Pages can always be converted again: they are not flushed to the disk one by one.
        QString reason;
        if (!text::writeFileBytes(target, made.page, &reason, text::Durability::Unsynced)) {
            report->failed(target, reason);
            continue;
        }
        written.insert(canonical(target), input);
        if (options.pdf && !writeSheetsBeside(input, target, plan, settings, options, report))
            continue;
        report->written();
    }
}

} // namespace

int runHtml(const QStringList &args)
{
    HtmlOptions options;
    if (const auto status = parseHtmlArguments(args, &options))
        return *status;
    DeploymentSettings settings;
    if (!loadSettings(options.settingsPath, &settings))
        return 1;
    HtmlPlan plan;
    if (const auto status = planHtml(options, &plan))
        return *status;
    HtmlReport report(plan.inputs.size());
    runPlan(plan, settings, options, &report);
    return report.finish();
}

} // namespace qv::cli
