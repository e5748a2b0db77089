#include "core/printing/worksheet_pdf.h"

#include "core/text/file_io.h"

#include <QDir>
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

QString executable(const QString &name)
{
    if (name.contains(u'/')) {
        const QFileInfo file(name);
        return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(name);
}

} // namespace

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
    return QStringLiteral("Chromium n'est pas installé : il imprime la fiche et le corrigé en PDF "
                          "(installez le paquet chromium, ou nommez le programme dans QUORVANE_CHROMIUM)");
}

SheetFiles sheetFilesBeside(const QString &pagePath)
{
    const QFileInfo page(pagePath);
    const QString base = page.dir().filePath(page.completeBaseName());
    return {base + QStringLiteral(".fiche.pdf"), base + QStringLiteral(".corrige.pdf")};
}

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

bool printPage(const QString &chromium, const QByteArray &page, QByteArray *pdf, QString *error)
{
    QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("quorvane-impression-XXXXXX")));
    if (!folder.isValid()) {
        *error = QStringLiteral("dossier temporaire indisponible pour l'impression");
        return false;
    }
    const QString pagePath = folder.filePath(QStringLiteral("page.html"));
    const QString pdfPath = folder.filePath(QStringLiteral("page.pdf"));
    if (!text::writeFileBytes(pagePath, page, error, text::Durability::Unsynced))
        return false;
    QStringList arguments{
        QStringLiteral("--headless"),
        QStringLiteral("--disable-gpu"),
        QStringLiteral("--no-first-run"),
        QStringLiteral("--no-default-browser-check"),
        QStringLiteral("--disable-extensions"),
        QStringLiteral("--disable-dev-shm-usage"),
        // A profile of its own: never the teacher's, nor a browser already open.
        QStringLiteral("--user-data-dir=") + folder.filePath(QStringLiteral("profil")),
        QStringLiteral("--no-pdf-header-footer"),
        QStringLiteral("--print-to-pdf=") + pdfPath,
    };
    // Chromium refuses to start its sandbox for the superuser.
    if (geteuid() == 0)
        arguments.prepend(QStringLiteral("--no-sandbox"));
    arguments.append(QUrl::fromLocalFile(pagePath).toString());
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(chromium, arguments);
    if (!process.waitForStarted()) {
        *error = QStringLiteral("Chromium (%1) ne démarre pas").arg(chromium);
        return false;
    }
    if (!process.waitForFinished(PrintTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        *error = QStringLiteral("Chromium (%1) n'a pas fini d'imprimer").arg(chromium);
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QStringLiteral("Chromium (%1) a échoué en imprimant (statut %2)").arg(chromium).arg(process.exitCode());
        return false;
    }
    QString reason;
    if (!text::readFileBytes(pdfPath, pdf, &reason) || !pdf->startsWith("%PDF-")) {
        *error = QStringLiteral("Chromium (%1) n'a pas écrit de PDF").arg(chromium);
        return false;
    }
    return true;
}

bool writeSheets(const AnyExercise &exercise, const DeploymentSettings &settings, const QString &chromium,
                 const SheetFiles &files, QString *failedFile, QString *error)
{
    failedFile->clear();
    QByteArray worksheet;
    QByteArray answerKey;
    const auto pageFor = [&](PrintedAs printedAs) {
        ModernPageOptions options;
        options.printedAs = printedAs;
        return pageFileBytes(exercise, settings, PageStyle::Modern, options);
    };
    if (!printPage(chromium, pageFor(PrintedAs::Worksheet), &worksheet, error)
        || !printPage(chromium, pageFor(PrintedAs::AnswerKey), &answerKey, error))
        return false;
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

} // namespace qv::printing
