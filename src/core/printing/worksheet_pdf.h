#pragma once

// The worksheet and its answer key as two PDF files, printed from the modern
// page by the installed Chromium (headless). The worksheet is the page as the
// students get it, in the exercise's order; the answer key is the same page
// after "Voir la solution" ("Corrigé", the right answers given).
#include "core/async_job.h"
#include "core/deployment_settings.h"
#include "core/types/exercise_types.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QProcess;
class QTemporaryDir;

namespace qv::printing {

// The Chromium that prints: the program that QUORVANE_CHROMIUM names (a path,
// or a name looked for on the PATH) when it is set, else the first of
// chromium, chromium-browser, google-chrome-stable and google-chrome on the
// PATH. "" when there is none.
QString findChromium();

// Why nothing can be printed without Chromium, in French.
QString noChromiumReason();

// The two files printed for a page or an exercise.
struct SheetFiles {
    QString worksheet; // "exo.fiche.pdf"
    QString answerKey; // "exo.corrige.pdf"
};
// Beside the page `pagePath` ("exo.HTML"), with its name: "exo.fiche.pdf" and
// "exo.corrige.pdf".
SheetFiles sheetFilesBeside(const QString &pagePath);
// The worksheet as chosen ("exo.fiche.pdf", "exo.pdf") and its answer key
// beside it ("exo.corrige.pdf"); a name without ".pdf" gets it.
SheetFiles sheetFilesFor(const QString &worksheetPath);

// Prints a self-contained page into PDF bytes with `chromium`. On failure
// returns false and sets `error` to the reason, in French.
bool printPage(const QString &chromium, const QByteArray &page, QByteArray *pdf, QString *error);

// The worksheet's and the answer key's PDF of the exercise, printed (both
// before anything is written) and then written with the program's one
// writer. On failure returns false, names the file in `failedFile` ("" when
// the failure is the printing's) and the reason in `error`; a worksheet
// written anew is removed again when its answer key cannot be written, so
// that a run leaves both files or neither.
bool writeSheets(const AnyExercise &exercise, const DeploymentSettings &settings, const QString &chromium,
                 const SheetFiles &files, QString *failedFile, QString *error);

// pdfunite (poppler-utils), which joins the sheets of a lesson's exercises
// into one file: the program QUORVANE_PDFUNITE names when it is set, else
// pdfunite on the PATH. "" when there is none.
QString findPdfUnite();

// Why a lesson's sheets cannot be joined without it, in French.
QString noPdfUniteReason();

// The lesson's worksheets, one exercise after the other in the lesson's
// order, in one PDF, and its answer keys in another; each exercise starts on
// a page of its own. Everything is printed and joined before anything is
// written, and both files are written or neither, as writeSheets does.
bool writeLessonSheets(const QList<AnyExercise> &exercises, const DeploymentSettings &settings, const QString &chromium,
                       const QString &pdfunite, const SheetFiles &files, QString *failedFile, QString *error);

// The same two files printed while the event loop goes on: Chromium runs as a
// program of its own, one page after the other, and nothing is written until
// both are printed. cancel() stops Chromium and writes nothing; so does the
// job's end before it finished.
class SheetPrintJob : public AsyncJob
{
    Q_OBJECT
public:
    SheetPrintJob(const AnyExercise &exercise, const DeploymentSettings &settings, const QString &chromium,
                  const SheetFiles &files, QObject *parent = nullptr);
    ~SheetPrintJob() override;

    void start();
    void cancel() override;

    bool succeeded() const { return m_succeeded; }
    bool wasCancelled() const { return m_cancelled; }
    // As writeSheets gives them, once finished without success.
    QString failedFile() const { return m_failedFile; }
    QString error() const { return m_error; }

private:
    void printNext();
    void printed();
    void fail(const QString &error);
    void stopChromium();

    QByteArray m_pages[2]; // the worksheet's and the answer key's
    QByteArray m_pdfs[2];
    int m_printing = 0;
    QString m_chromium;
    SheetFiles m_files;
    std::unique_ptr<QTemporaryDir> m_folder;
    QProcess *m_process = nullptr;
    bool m_succeeded = false;
    bool m_cancelled = false;
    QString m_failedFile;
    QString m_error;
};

} // namespace qv::printing
