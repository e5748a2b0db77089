/*
 * Holds an editor's output actions: the classic or modern HTML page, its preview in a temporary
 * folder, the SCORM package, the PDF worksheet with its answer key printed by Chromium, and the
 * list of problems in the exercise. Each action first has the ExerciseSource apply pending edits,
 * stops when that is refused, and then reads the shown exercise. The page actions share
 * pageToWrite, which may switch the style to Modern through at most one dialog, and the file
 * actions share fileToWrite, which asks for a path and confirms overwriting. After a successful
 * write the path is kept in a member so that the next dialog starts there; until then the
 * suggested name is built beside the exercise file.
 */
#include "gui/frame/page_actions.h"

#include "core/scorm/scorm_package.h"
#include "core/printing/worksheet_pdf.h"
#include "core/scorm/scorm_pages.h"
#include "core/text/file_io.h"
#include "core/types/quorvane_file.h"
#include "gui/app_context.h"
#include "gui/dialog_service.h"
#include "gui/frame/frame_texts.h"
#include "gui/widgets/hourglass.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

namespace qv::ui {

namespace {

const QString PdfFilter = QStringLiteral("Documents PDF (*.pdf)|*.pdf");

// The folder of the previews, removed when the program ends.
QString previewFolder()
{
    // A function-local static, so it is created at the first preview and one folder serves every
    // preview of the run. QTemporaryDir removes it when destroyed at exit, and the XXXXXX is
    // replaced by random characters. If creation fails, the empty path tells preview to report the
    // error.
    static QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("quorvane-apercu-XXXXXX")));
    return folder.isValid() ? folder.path() : QString();
}

// Writes `bytes` to `path` under the hourglass; false (and `reason`) on failure.
bool writeWithHourglass(const QString &path, const QByteArray &bytes, QString *reason)
{
    // Lives only as long as the write call, so whatever it shows ends when the result is returned.
    Hourglass hourglass;
    return text::writeFileBytes(path, bytes, reason);
}

} // namespace

PageActions::PageActions(QWidget *window, ExerciseSource *source)
    : QObject(window)
    , m_window(window)
    , m_source(source)
{
}

// An empty path from the dialog means it was cancelled. For an existing file, any answer but Yes
// also gives "", so callers only test for emptiness.
QString PageActions::fileToWrite(const QString &filter, const QString &current)
{
    const QString path = dialogs().saveFileName(m_window, filter, current);
    if (path.isEmpty())
        return QString(); // cancelled
    if (QFileInfo::exists(path)
        && dialogs().question(m_window, QStringLiteral("Fichier existant"), overwriteQuestion(path)) != DialogService::Answer::Yes)
        return QString();
    return path;
}

bool PageActions::chooseStyleForScripts(const AnyExercise &exercise, PageStyle *style)
{
    // Only a classic page can run a script, so a modern style passes untouched.
    if (*style != PageStyle::Classic)
        return true;
    const QStringList warnings = classicPageScriptWarnings(exercise);
    if (warnings.isEmpty())
        return true;
    // The values follow the order of the three button labels, so the index that choose returns
    // compares directly against them.
    enum { Modern, Classic, Cancel };
    const QString text = warnings.join(u'\n')
                         + QStringLiteral("\n\nUn exercice reçu d'ailleurs peut en contenir à votre insu. "
                                          "Que voulez-vous écrire\u00a0?");
    const int chosen = dialogs().choose(m_window, QStringLiteral("Script dans l'exercice"), text,
                                        {QStringLiteral("Conversion HTML moderne"),
                                         QStringLiteral("Écrire la page classique quand même"), QStringLiteral("Annuler")},
                                        Cancel);
    if (chosen == Modern)
        *style = PageStyle::Modern;
    // Cancel, or any index outside the list, gives false and leaves the style as it was.
    return chosen == Modern || chosen == Classic;
}

bool PageActions::chooseModernForMisfits(const AnyExercise &exercise, PageStyle *style)
{
    if (*style != PageStyle::Classic)
        return true;
    const QStringList misfits = classicFileMisfits(exercise);
    if (misfits.isEmpty())
        return true;
    // The classic page never leaves out a part of the exercise.
    const QString text = QStringLiteral("La page classique ne peut pas tout montrer (%1)\u00a0; la page moderne le peut.")
                             .arg(misfits.join(QStringLiteral("\u00a0; ")));
    // Index 0 is the modern page; 1 ("Annuler") or anything else stops the action.
    if (dialogs().choose(m_window, QStringLiteral("Page classique"), text,
                         {QStringLiteral("Créer la page moderne"), QStringLiteral("Annuler")}, 1)
        != 0)
        return false;
    *style = PageStyle::Modern;
    return true;
}

bool PageActions::pageToWrite(PageStyle *style, QByteArray *page)
{
    // Commits first, so the page is built from what the teacher sees, including text still being
    // typed.
    if (!m_source->commitPendingEdits())
        return false;
    const AnyExercise exercise = m_source->shownExercise();
    // A type without a classic page has its modern one only.
    if (!hasClassicPage(exercise))
        *style = PageStyle::Modern;
    // Misfits are checked first. If that dialog switches to Modern, chooseStyleForScripts returns
    // at its first test, so the teacher answers at most one of the two questions.
    if (!chooseModernForMisfits(exercise, style) || !chooseStyleForScripts(exercise, style))
        return false;
    *page = pageFileBytes(exercise, deploymentSettings(), *style);
    return true;
}

void PageActions::convert(PageStyle style)
{
    QByteArray page;
    if (!pageToWrite(&style, &page))
        return;
    // A reference to the member of the style actually written, which pageToWrite may have changed.
    // The assignment after a successful write therefore updates the right dialog's name.
    QString &remembered = style == PageStyle::Modern ? m_modernPageFileName : m_pageFileName;
    // The page starts beside the exercise, with its name; the classic one named apart.
    QString current = remembered;
    // For example, "/x/exo.qvd" gives "/x/exo.HTML" for the modern page and
    // "/x/exo.classique.HTML" for the classic one, since completeBaseName drops only the last
    // suffix.
    if (const QString exerciseFile = m_source->exerciseFileName(); current.isEmpty() && !exerciseFile.isEmpty()) {
        const QFileInfo file(exerciseFile);
        const QString suffix = style == PageStyle::Modern ? QStringLiteral(".HTML") : QStringLiteral(".classique.HTML");
        current = file.dir().filePath(file.completeBaseName() + suffix);
    }
    const QString path = fileToWrite(HtmlFilter, current);
    if (path.isEmpty())
        return;
    QString reason;
    // On failure the remembered name is left as it was, so the next dialog does not start at a
    // file that was never written.
    if (!writeWithHourglass(path, page, &reason)) {
        dialogs().information(m_window, QStringLiteral("Impossible d'écrire la page %1\u00a0: %2").arg(path, reason));
        return;
    }
    remembered = path;
    enum { OpenPage, OpenFolder };
    const int action = dialogs().informationWithActions(m_window, pageWrittenMessage(path),
                                                        {QStringLiteral("Ouvrir la page"), QStringLiteral("Ouvrir le dossier")});
    // Opening the folder uses the page's absolute directory. If the message was closed with
    // neither action, nothing is opened.
    const QUrl url = QUrl::fromLocalFile(action == OpenFolder ? QFileInfo(path).absolutePath() : path);
    if ((action == OpenPage || action == OpenFolder) && !dialogs().openUrl(url))
        dialogs().information(m_window, QStringLiteral("Aucun programme n'a pu ouvrir %1").arg(url.toLocalFile()));
}

void PageActions::exportScormPackage()
{
    if (!m_source->commitPendingEdits())
        return;
    const AnyExercise exercise = m_source->shownExercise();
    // The page is built before the file is asked for, from the exercise as committed.
    const QByteArray page = scorm::scormPage(exercise, deploymentSettings());
    const QString exerciseFile = m_source->exerciseFileName();
    // The package starts beside the exercise, with its name.
    QString current = m_packageFileName;
    if (current.isEmpty() && !exerciseFile.isEmpty()) {
        // Inside this block the name refers to the file's information; after the block the
        // AnyExercise is used again for the pass mark.
        const QFileInfo exercise(exerciseFile);
        current = exercise.dir().filePath(exercise.completeBaseName() + QStringLiteral(".zip"));
    }
    const QString path = fileToWrite(ScormPackageFilter, current);
    if (path.isEmpty())
        return;
    // The platform lists the exercise by its file's name, or by the package's
    // for an exercise never saved.
    const QString title = QFileInfo(exerciseFile.isEmpty() ? path : exerciseFile).completeBaseName();
    QString reason;
    bool written = false;
    {
        Hourglass hourglass;
        // The package holds a single entry: the title, the page and the exercise's pass mark.
        written = scorm::writePackage(path, title, {{title, page, scorm::scormPassMark(exercise)}}, &reason);
    }
    if (!written) {
        dialogs().information(m_window, QStringLiteral("Impossible d'écrire le paquet %1\u00a0: %2").arg(path, reason));
        return;
    }
    m_packageFileName = path;
    dialogs().information(m_window, QStringLiteral("L'exportation est terminée."));
}

void PageActions::printSheets()
{
    if (!m_source->commitPendingEdits())
        return;
    const AnyExercise exercise = m_source->shownExercise();
    // Said before any dialog: without Chromium there is nothing to choose.
    const QString chromium = printing::findChromium();
    if (chromium.isEmpty()) {
        dialogs().information(m_window, QStringLiteral("Impossible d'imprimer la fiche et le corrigé\u00a0: %1.")
                                            .arg(printing::noChromiumReason()));
        return;
    }
    // The worksheet starts beside the exercise, with its name.
    QString current = m_sheetFileName;
    const QString exerciseFile = m_source->exerciseFileName();
    if (current.isEmpty() && !exerciseFile.isEmpty()) {
        const QFileInfo file(exerciseFile);
        current = file.dir().filePath(file.completeBaseName() + QStringLiteral(".fiche.pdf"));
    }
    const QString chosen = fileToWrite(PdfFilter, current);
    if (chosen.isEmpty())
        return;
    const printing::SheetFiles files = printing::sheetFilesFor(chosen);
    // fileToWrite has already asked about `chosen`. The worksheet is asked about again only when
    // sheetFilesFor gives another path, while the answer key is always asked about when it exists.
    if (files.worksheet != chosen && QFileInfo::exists(files.worksheet)
        && dialogs().question(m_window, QStringLiteral("Fichier existant"), overwriteQuestion(files.worksheet))
               != DialogService::Answer::Yes)
        return;
    if (QFileInfo::exists(files.answerKey)
        && dialogs().question(m_window, QStringLiteral("Fichier existant"), overwriteQuestion(files.answerKey))
               != DialogService::Answer::Yes)
        return;
    // Chromium prints while the window goes on painting; "Annuler" stops it
    // and writes nothing.
    printing::SheetPrintJob job(exercise, deploymentSettings(), chromium, files);
    job.start();
    if (!dialogs().waitFor(m_window, QStringLiteral("Impression de la fiche et du corrigé…"), &job))
        return;
    if (!job.succeeded()) {
        const QString reason = job.error();
        // An empty failedFile means the failure belongs to the printing as a whole, not to one
        // output file.
        dialogs().information(m_window, job.failedFile().isEmpty()
                                            ? QStringLiteral("Impossible d'imprimer la fiche et le corrigé\u00a0: %1").arg(reason)
                                            : QStringLiteral("Impossible d'écrire %1\u00a0: %2").arg(job.failedFile(), reason));
        return;
    }
    // The worksheet path is remembered, not `chosen`, so the next dialog starts at the file
    // actually written.
    m_sheetFileName = files.worksheet;
    dialogs().information(m_window, QStringLiteral("La fiche et le corrigé sont écrits\u00a0:\n%1\n%2").arg(files.worksheet, files.answerKey));
}

void PageActions::preview(PageStyle style)
{
    QByteArray page;
    if (!pageToWrite(&style, &page))
        return;
    const QString folder = previewFolder();
    // One page per editor and style: "exo.QVD.HTML", "exo.QVD.moderne.HTML"
    // and "exo.QVB.HTML" open side by side without one replacing another.
    const QString exerciseFile = m_source->exerciseFileName();
    // An unsaved exercise uses the window's object name, for example "apercu-GapsEditor.HTML".
    // Each new preview of the same editor and style overwrites its file without asking.
    const QString base = exerciseFile.isEmpty() ? QStringLiteral("apercu-") + m_window->objectName()
                                                : QFileInfo(exerciseFile).fileName();
    const QString suffix = style == PageStyle::Modern ? QStringLiteral(".moderne.HTML") : QStringLiteral(".HTML");
    const QString path = QDir(folder).filePath(base + suffix);
    // Preset so that an unavailable folder has a message; writeFileBytes is not called in that
    // case.
    QString reason = QStringLiteral("dossier temporaire indisponible");
    if (folder.isEmpty() || !text::writeFileBytes(path, page, &reason)) {
        dialogs().information(m_window, QStringLiteral("Impossible d'écrire la page %1\u00a0: %2").arg(path, reason));
        return;
    }
    m_previewFileName = path;
    if (!dialogs().openUrl(QUrl::fromLocalFile(path)))
        dialogs().information(m_window, QStringLiteral("Aucun navigateur n'a pu ouvrir la page %1").arg(path));
}

void PageActions::showCheckReport()
{
    if (!m_source->commitPendingEdits())
        return;
    // Runs on the committed exercise; only a message is shown, and nothing is changed.
    const QStringList problems = checkExercise(m_source->shownExercise());
    dialogs().information(m_window, problems.isEmpty() ? QStringLiteral("Aucun problème détecté.") : problems.join(u'\n'));
}

} // namespace qv::ui
