/*
 * Turns an exercise's modern page into PDF bytes by running headless Chromium on a copy of the
 * page in a temporary folder, and for a lesson joins the per-exercise PDFs with pdfunite. The
 * blocking functions print each page through preparePrint, runToEnd and readPrinted, and only then
 * call writeBoth, so nothing reaches the target files until every PDF exists. SheetPrintJob does
 * the same two prints through QProcess signals. start creates the folder, printNext launches
 * Chromium on page m_printing, and printed reads the result, then moves on or writes both files.
 * fail and cancel kill Chromium and end the job.
 */
#include "core/printing/worksheet_pdf.h"

#include "core/text/file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <unistd.h>

namespace qv::printing {

namespace {

// Far more than a page takes, even on a busy machine: a Chromium that has not
// printed by then is stuck.
constexpr int PrintTimeoutMs = 180 * 1000;

// A name containing a slash is taken as a path, accepted only as an executable regular file and
// returned absolute. Any other name is searched on the PATH. Both cases give an empty string when
// nothing fits.
QString executable(const QString &name)
{
    if (name.contains(u'/')) {
        const QFileInfo file(name);
        return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(name);
}

} // namespace

// A set QUORVANE_CHROMIUM is final: if it names nothing usable, the result is empty and no search
// follows.
QString findChromium()
{
    const QString chosen = qEnvironmentVariable("QUORVANE_CHROMIUM");
    if (!chosen.isEmpty())
        return executable(chosen);
    for (const char *name : {"chromium", "chromium-browser", "google-chrome-stable", "google-chrome"}) {
        if (const QString found = executable(QString::fromLatin1(name)); !found.isEmpty())
            return found;
    }
    return QString();
}

QString noChromiumReason()
{
    return QStringLiteral("Chromium n'est pas installé\u00a0: il imprime la fiche et le corrigé en PDF "
                          "(installez le paquet chromium, ou nommez le programme dans QUORVANE_CHROMIUM)");
}

// completeBaseName drops only the last suffix: "/d/exo.HTML" gives "/d/exo.fiche.pdf" and
// "/d/exo.corrige.pdf", while "a.b.html" keeps "a.b".
SheetFiles sheetFilesBeside(const QString &pagePath)
{
    const QFileInfo page(pagePath);
    const QString base = page.dir().filePath(page.completeBaseName());
    return {base + QStringLiteral(".fiche.pdf"), base + QStringLiteral(".corrige.pdf")};
}

// Strips ".pdf" and then ".fiche", ignoring case, to find the shared base, while the worksheet
// keeps the chosen name. For example, "exo.fiche.pdf" stays as it is with the key
// "exo.corrige.pdf", and "exo" becomes "exo.pdf" and "exo.corrige.pdf".
SheetFiles sheetFilesFor(const QString &worksheetPath)
{
    QString base = worksheetPath;
    if (base.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        base.chop(4);
    if (base.endsWith(QStringLiteral(".fiche"), Qt::CaseInsensitive))
        base.chop(6);
    const QString worksheet = worksheetPath.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)
                                  ? worksheetPath
                                  : worksheetPath + QStringLiteral(".pdf");
    return {worksheet, base + QStringLiteral(".corrige.pdf")};
}

namespace {

// The folder where Chromium prints one page: the page, its PDF and a profile
// of Chromium's own.
struct PrintFolder {
    // The page file Chromium opens.
    QString page;
    // Where Chromium is told to print, read back once it ends.
    QString pdf;
    // Chromium's whole command line, ending with the page's file URL.
    QStringList arguments;
};

// Writes `page` into `folder` and gives Chromium's command line for it.
bool preparePrint(const QTemporaryDir &folder, const QByteArray &page, PrintFolder *print, QString *error)
{
    // An invalid QTemporaryDir means no folder exists, so nothing is written.
    if (!folder.isValid()) {
        *error = QStringLiteral("dossier temporaire indisponible pour l'impression");
        return false;
    }
    print->page = folder.filePath(QStringLiteral("page.html"));
    print->pdf = folder.filePath(QStringLiteral("page.pdf"));
    // SheetPrintJob prints both pages into one folder. Removing the earlier PDF keeps a Chromium
    // that writes nothing from passing off the worksheet's PDF as the answer key's.
    QFile::remove(print->pdf);
    if (!text::writeFileBytes(print->page, page, error, text::Durability::Unsynced))
        return false;
    print->arguments = QStringList{
        QStringLiteral("--headless"),
        QStringLiteral("--disable-gpu"),
        QStringLiteral("--no-first-run"),
        QStringLiteral("--no-default-browser-check"),
        QStringLiteral("--disable-extensions"),
        QStringLiteral("--disable-dev-shm-usage"),
        // A profile of its own: never the teacher's, nor a browser already open.
        QStringLiteral("--user-data-dir=") + folder.filePath(QStringLiteral("profil")),
        QStringLiteral("--no-pdf-header-footer"),
        QStringLiteral("--print-to-pdf=") + print->pdf,
    };
    // Chromium refuses to start its sandbox for the superuser.
    if (geteuid() == 0)
        print->arguments.prepend(QStringLiteral("--no-sandbox"));
    // The page goes after every option; --no-sandbox, when needed, was put first.
    print->arguments.append(QUrl::fromLocalFile(print->page).toString());
    return true;
}

// Output of the program goes nowhere and its input is empty, so nothing it prints is kept or
// shown.
void silence(QProcess *process)
{
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->setStandardInputFile(QProcess::nullDevice());
}

// What Chromium left once it ended: the PDF, or why not.
bool readPrinted(const QString &chromium, const QProcess &process, const QString &pdfPath, QByteArray *pdf,
                 QString *error)
{
    // A crash or a nonzero exit code is a failure even when a PDF was written.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QStringLiteral("Chromium (%1) a échoué en imprimant (statut %2)").arg(chromium).arg(process.exitCode());
        return false;
    }
    QString reason;
    // The file must exist and start with the PDF signature. The read's own reason is dropped in
    // favour of one message.
    if (!text::readFileBytes(pdfPath, pdf, &reason) || !pdf->startsWith("%PDF-")) {
        *error = QStringLiteral("Chromium (%1) n'a pas écrit de PDF").arg(chromium);
        return false;
    }
    return true;
}

// Used by SheetPrintJob, whose failed start arrives as a signal rather than through runToEnd.
QString notStarted(const QString &chromium)
{
    return QStringLiteral("Chromium (%1) ne démarre pas").arg(chromium);
}

// Runs `program` (`name` in the messages) silenced until it ends; false with
// the reason, in French, when it does not start or does not end in time
// (`unfinished`: what it had not finished, "d'imprimer").
bool runToEnd(QProcess *process, const QString &name, const QString &program, const QStringList &arguments,
              const QString &unfinished, QString *error)
{
    // Only failing to start and overrunning PrintTimeoutMs return false. A program that ends with
    // an error still returns true, so callers check its exit status themselves.
    silence(process);
    process->start(program, arguments);
    if (!process->waitForStarted()) {
        *error = QStringLiteral("%1 (%2) ne démarre pas").arg(name, program);
        return false;
    }
    if (!process->waitForFinished(PrintTimeoutMs)) {
        // A program still running after the timeout is killed and then waited for, so it is reaped
        // before the QProcess goes away.
        process->kill();
        process->waitForFinished();
        *error = QStringLiteral("%1 (%2) n'a pas fini %3").arg(name, program, unfinished);
        return false;
    }
    return true;
}

// Both printed pages come from the one modern builder and differ only in printedAs.
QByteArray printedPage(const AnyExercise &exercise, const DeploymentSettings &settings, PrintedAs printedAs)
{
    ModernPageOptions options;
    options.printedAs = printedAs;
    return pageFileBytes(exercise, settings, PageStyle::Modern, options);
}

// Writes both printed files, or neither: a worksheet written anew is removed
// again when its answer key cannot be written.
bool writeBoth(const SheetFiles &files, const QByteArray &worksheet, const QByteArray &answerKey, QString *failedFile,
               QString *error)
{
    // This is checked before writing. An existing file, or a symlink even when dangling, is left
    // in place on a later failure; only a file created by this call is removed.
    const bool worksheetWasThere = QFileInfo::exists(files.worksheet) || QFileInfo(files.worksheet).isSymLink();
    if (!text::writeFileBytes(files.worksheet, worksheet, error, text::Durability::Unsynced)) {
        *failedFile = files.worksheet;
        return false;
    }
    if (!text::writeFileBytes(files.answerKey, answerKey, error, text::Durability::Unsynced)) {
        *failedFile = files.answerKey;
        if (!worksheetWasThere)
            QFile::remove(files.worksheet);
        return false;
    }
    return true;
}

} // namespace

bool printPage(const QString &chromium, const QByteArray &page, QByteArray *pdf, QString *error)
{
    // Each call gets its own folder, removed with the page, the PDF and Chromium's profile when it
    // goes out of scope.
    QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("quorvane-impression-XXXXXX")));
    PrintFolder print;
    if (!preparePrint(folder, page, &print, error))
        return false;
    QProcess process;
    if (!runToEnd(&process, QStringLiteral("Chromium"), chromium, print.arguments, QStringLiteral("d'imprimer"), error))
        return false;
    // The QProcess has ended here, so its exit status and code are final.
    return readPrinted(chromium, process, print.pdf, pdf, error);
}

bool writeSheets(const AnyExercise &exercise, const DeploymentSettings &settings, const QString &chromium,
                 const SheetFiles &files, QString *failedFile, QString *error)
{
    // Stays empty when the failure is a print's; only writeBoth names a file.
    failedFile->clear();
    QByteArray worksheet;
    QByteArray answerKey;
    // Both pages are printed before either file is touched.
    if (!printPage(chromium, printedPage(exercise, settings, PrintedAs::Worksheet), &worksheet, error)
        || !printPage(chromium, printedPage(exercise, settings, PrintedAs::AnswerKey), &answerKey, error))
        return false;
    return writeBoth(files, worksheet, answerKey, failedFile, error);
}

QString findPdfUnite()
{
    const QString chosen = qEnvironmentVariable("QUORVANE_PDFUNITE");
    // There is a single fallback name, unlike findChromium's list.
    return executable(chosen.isEmpty() ? QStringLiteral("pdfunite") : chosen);
}

QString noPdfUniteReason()
{
    return QStringLiteral("pdfunite n'est pas installé\u00a0: il réunit les fiches des exercices de la séance en un PDF "
                          "(installez le paquet poppler-utils, ou nommez le programme dans QUORVANE_PDFUNITE)");
}

namespace {

// The PDFs joined in their order by pdfunite, in a temporary folder of their own.
bool joinPdfs(const QString &pdfunite, const QList<QByteArray> &pdfs, QByteArray *joined, QString *error)
{
    // A lone PDF is taken as it is, without running pdfunite.
    if (pdfs.size() == 1) {
        *joined = pdfs.first();
        return true;
    }
    QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("quorvane-impression-XXXXXX")));
    if (!folder.isValid()) {
        *error = QStringLiteral("dossier temporaire indisponible pour l'impression");
        return false;
    }
    QStringList arguments;
    for (qsizetype n = 0; n < pdfs.size(); ++n) {
        // The parts are named 1.pdf, 2.pdf and so on in list order. pdfunite joins its inputs in
        // argument order and takes the last argument as its output.
        const QString part = folder.filePath(QStringLiteral("%1.pdf").arg(n + 1));
        if (!text::writeFileBytes(part, pdfs.at(n), error, text::Durability::Unsynced))
            return false;
        arguments.append(part);
    }
    const QString whole = folder.filePath(QStringLiteral("séance.pdf"));
    arguments.append(whole);
    QProcess process;
    if (!runToEnd(&process, QStringLiteral("pdfunite"), pdfunite, arguments, QStringLiteral("de réunir les fiches"), error))
        return false;
    QString reason;
    // runToEnd reports only starting and timing out; exit status, the output file and its PDF
    // signature are checked here.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0
        || !text::readFileBytes(whole, joined, &reason) || !joined->startsWith("%PDF-")) {
        *error = QStringLiteral("pdfunite (%1) a échoué en réunissant les fiches (statut %2)")
                     .arg(pdfunite)
                     .arg(process.exitCode());
        return false;
    }
    return true;
}

} // namespace

bool writeLessonSheets(const QList<AnyExercise> &exercises, const DeploymentSettings &settings, const QString &chromium,
                       const QString &pdfunite, const SheetFiles &files, QString *failedFile, QString *error)
{
    // Every exercise's worksheet and answer key are printed, in the lesson's order, before any
    // joining. The first failure returns at once with nothing written.
    failedFile->clear();
    QList<QByteArray> worksheets;
    QList<QByteArray> answerKeys;
    for (const AnyExercise &exercise : exercises) {
        QByteArray worksheet;
        QByteArray answerKey;
        if (!printPage(chromium, printedPage(exercise, settings, PrintedAs::Worksheet), &worksheet, error)
            || !printPage(chromium, printedPage(exercise, settings, PrintedAs::AnswerKey), &answerKey, error))
            return false;
        worksheets.append(worksheet);
        answerKeys.append(answerKey);
    }
    QByteArray worksheet;
    QByteArray answerKey;
    // The answer keys are joined only after the worksheets are joined.
    if (!joinPdfs(pdfunite, worksheets, &worksheet, error) || !joinPdfs(pdfunite, answerKeys, &answerKey, error))
        return false;
    return writeBoth(files, worksheet, answerKey, failedFile, error);
}

// Both pages are built at construction, so later changes to the exercise or settings do not reach
// the print.
SheetPrintJob::SheetPrintJob(const AnyExercise &exercise, const DeploymentSettings &settings, const QString &chromium,
                             const SheetFiles &files, QObject *parent)
    : AsyncJob(parent)
    , m_pages{printedPage(exercise, settings, PrintedAs::Worksheet), printedPage(exercise, settings, PrintedAs::AnswerKey)}
    , m_chromium(chromium)
    , m_files(files)
{
}

SheetPrintJob::~SheetPrintJob()
{
    // Kills a running Chromium so it does not outlive the job. The unique_ptr then removes the
    // temporary folder.
    stopChromium();
}

void SheetPrintJob::start()
{
    // A second start, or a start after the end, does nothing.
    if (isFinished() || m_process)
        return;
    // One folder serves both pages: preparePrint overwrites page.html and removes page.pdf between
    // them.
    m_folder = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("quorvane-impression-XXXXXX")));
    printNext();
}

void SheetPrintJob::printNext()
{
    PrintFolder print;
    QString error;
    // m_printing picks the page: 0 is the worksheet, 1 the answer key.
    if (!preparePrint(*m_folder, m_pages[m_printing], &print, &error)) {
        fail(error);
        return;
    }
    m_process = new QProcess(this);
    silence(m_process);
    // Only a failed start is handled here. A crash also emits finished, and printed() judges it by
    // exit status.
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            fail(notStarted(m_chromium));
    });
    // Unlike runToEnd, the job sets no timeout; Chromium runs until it ends or the job is
    // cancelled or destroyed.
    connect(m_process, &QProcess::finished, this, [this] { printed(); });
    m_process->start(m_chromium, print.arguments);
}

void SheetPrintJob::printed()
{
    // m_process is cleared first, so a fail() below does not kill or delete this process again.
    // deleteLater keeps it readable for readPrinted.
    QProcess *process = m_process;
    m_process = nullptr;
    process->deleteLater();
    const QString pdfPath = m_folder->filePath(QStringLiteral("page.pdf"));
    QString error;
    if (!readPrinted(m_chromium, *process, pdfPath, &m_pdfs[m_printing], &error)) {
        fail(error);
        return;
    }
    // After the worksheet, m_printing goes from 0 to 1 and the answer key is printed. After that
    // it reaches 2, the folder is dropped and both files are written; m_succeeded is set only if
    // writeBoth succeeds.
    if (++m_printing < 2) {
        printNext();
        return;
    }
    m_folder.reset();
    m_succeeded = writeBoth(m_files, m_pdfs[0], m_pdfs[1], &m_failedFile, &m_error);
    finish();
}

void SheetPrintJob::fail(const QString &error)
{
    // A late signal after the job has finished changes nothing.
    if (isFinished())
        return;
    // Chromium is stopped before the folder it writes into is removed.
    stopChromium();
    m_folder.reset();
    m_error = error;
    finish();
}

void SheetPrintJob::cancel()
{
    if (isFinished())
        return;
    // Set before fail(), so wasCancelled() is already true when the job finishes.
    m_cancelled = true;
    fail(QStringLiteral("impression annulée"));
}

void SheetPrintJob::stopChromium()
{
    if (!m_process)
        return;
    QProcess *process = m_process;
    m_process = nullptr;
    // Disconnected first, so the kill below cannot reach printed() or fail() through the connected
    // lambdas.
    process->disconnect(this);
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        // Waits for the killed process so it has ended before deleteLater.
        process->waitForFinished();
    }
    process->deleteLater();
}

} // namespace qv::printing
