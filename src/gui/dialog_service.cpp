/*
 * Implements the dialog service: instance() gives the DialogService installed with setInstance, or
 * else one static QtDialogService. The Qt service turns the program's "|"-separated filters into
 * Qt filter strings with toQtFilter, and sizes each file dialog with fitFileDialog before running
 * it modally. Message-box buttons are mapped back to indexes or Answer values. openUrl starts an
 * opener through a shell that watches it for up to two seconds, and waitFor runs a local event
 * loop until an AsyncJob finishes or its progress dialog is cancelled. The base class builds its
 * fallbacks for openFileNames and informationWithActions on the single-file and plain-information
 * calls.
 */
#include "gui/dialog_service.h"

#include "gui/page_options_dialog.h"
#include "gui/preferences_dialog.h"
#include "gui/widgets/hourglass.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <limits>

namespace qv::ui {

namespace {

// The service set by setInstance, not owned; while it is nullptr, instance() falls back to the
// static QtDialogService.
DialogService *installed = nullptr;

// "Fichiers exercices (*.QVD)|*.QVD" gives the Qt filter
// "Fichiers exercices (*.QVD *.qvd)" (file names on this system are case-sensitive)
// and the default suffix "QVD".
// Several filters follow each other: "A (*.a)|*.a|B (*.b)|*.b"; the
// default suffix is the chosen filter's.
struct QtFilter {
    QString filter; // Qt's filters, separated by ";;"
    QStringList shown; // each filter as Qt shows it
    QStringList suffixes; // each filter's default suffix
    QString suffix; // the first one's
};

// Reads the parts two at a time, description then patterns, so "A (*.a)|*.a|B (*.b)|*.b" gives the
// two shown filters "A (*.a)" and "B (*.b)" and the suffixes "a" and "b".
QtFilter toQtFilter(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QtFilter result;
    // The `n == 0` case makes one pass even when the split gives a single part, so an empty filter
    // still yields one empty entry, and `suffix` is then "".
    for (qsizetype n = 0; n + 1 < parts.size() || n == 0; n += 2) {
        const QString description = parts.value(n);
        const QStringList patterns = parts.value(n + 1).split(u';', Qt::SkipEmptyParts);
        QString suffix;
        // A default suffix exists only for a single "*.EXT" pattern; "*.A;*.B" gives none, since
        // neither extension is more likely than the other.
        if (patterns.size() == 1 && patterns.constFirst().startsWith(QLatin1String("*.")))
            suffix = patterns.constFirst().mid(2);
        QString shown = description;
        // The lowercase forms go inside the closing parenthesis, because Qt takes its patterns
        // from between the parentheses of each shown filter.
        if (!patterns.isEmpty() && shown.endsWith(u')')) {
            QString lower;
            for (const QString &pattern : patterns) {
                // Patterns already in lowercase are not doubled: "*.qvd" adds nothing, while
                // "*.QVD" adds " *.qvd".
                if (pattern.toLower() != pattern)
                    lower += u' ' + pattern.toLower();
            }
            shown.insert(shown.size() - 1, lower);
        }
        result.shown.append(shown);
        result.suffixes.append(suffix);
    }
    result.filter = result.shown.join(QStringLiteral(";;"));
    // value(0) gives "" when the list is empty, so a filter without patterns leaves the save
    // dialog without a default suffix.
    result.suffix = result.suffixes.value(0);
    return result;
}

} // namespace

// The static service is built on the first call and lives until the program exits. An installed
// service takes its place only while it remains set.
DialogService &DialogService::instance()
{
    static QtDialogService real;
    return installed ? *installed : real;
}

void DialogService::setInstance(DialogService *service)
{
    installed = service;
}

QString defaultMessageTitle()
{
    // The title of every box here whose caller gives no title of its own.
    return QStringLiteral("Quorvane");
}

void fitFileDialog(QFileDialog *dialog)
{
    // The details' columns at the width their headers and a long name need,
    // beside the list of places.
    const QFontMetrics metrics = dialog->fontMetrics();
    // The starting size is 120 average characters by 30 lines: with 8-pixel characters and
    // 16-pixel lines, 960 by 480.
    QSize wanted(metrics.averageCharWidth() * 120, metrics.height() * 30);
    // Only a dialog with a child tree view of this name gets its columns measured; any other
    // dialog keeps the starting width.
    if (auto *details = dialog->findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = details->header();
        // The name column gets 40 characters; each other column gets the larger of its current
        // size and its size hint.
        int columns = metrics.averageCharWidth() * 40; // the name
        for (int section = 1; section < header->count(); ++section)
            columns += std::max(header->sectionSize(section), header->sectionSizeHint(section));
        // A further 40 characters leave room for the list of places. The result only widens the
        // starting size and never narrows it.
        wanted.setWidth(std::max(wanted.width(), columns + metrics.averageCharWidth() * 40)); // and the places
        // The name column takes any spare width, and the other columns fit their contents.
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int section = 1; section < header->count(); ++section)
            header->setSectionResizeMode(section, QHeaderView::ResizeToContents);
    }
    // Its place is the dialog's own (over its window, kept on the screen); its
    // size is bounded by the free area, with room for the window's frame.
    const QScreen *screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    // The margin kept for the window frame: one line across and three lines down, so 16 by 48
    // pixels for 16-pixel lines.
    const QSize frame(metrics.height(), 3 * metrics.height());
    // With no screen at all there is no bound beyond `wanted` itself.
    const QSize room = screen ? screen->availableGeometry().size() - frame : wanted;
    // The dialog's own size hint wins over `wanted` when it is larger, and the room left on the
    // screen caps both.
    dialog->resize(wanted.expandedTo(dialog->sizeHint()).boundedTo(room));
}

namespace {

// Runs `dialog`; its chosen files, or none when cancelled.
QStringList chosenFiles(QFileDialog &dialog)
{
    fitFileDialog(&dialog);
    // A rejected dialog (Cancel, Escape or closing it) gives an empty list, so value(0) in the
    // callers gives "".
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

} // namespace

QString QtDialogService::openFileName(QWidget *parent, const QString &filter, const QString &current)
{
    const QtFilter f = toQtFilter(filter);
    QFileDialog dialog(parent, QStringLiteral("Ouvrir"), current, f.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // value(0) turns a cancelled dialog into "".
    return chosenFiles(dialog).value(0);
}

QStringList DialogService::openFileNames(QWidget *parent, const QString &filter, const QString &current)
{
    // The fallback chooses a single file: an empty path gives an empty list rather than a list
    // holding "".
    const QString path = openFileName(parent, filter, current);
    return path.isEmpty() ? QStringList() : QStringList{path};
}

QStringList QtDialogService::openFileNames(QWidget *parent, const QString &filter, const QString &current)
{
    const QtFilter f = toQtFilter(filter);
    QFileDialog dialog(parent, QStringLiteral("Ouvrir"), current, f.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    return chosenFiles(dialog);
}

QString QtDialogService::saveFileName(QWidget *parent, const QString &filter, const QString &current)
{
    const QtFilter f = toQtFilter(filter);
    QFileDialog dialog(parent, QStringLiteral("Enregistrer sous"), current, f.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The caller asks its own question before overwriting, so Qt's confirmation is turned off.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(f.suffix);
    // The lambda copies `f` and runs only while the dialog exists. A shown filter that is not
    // found gives index -1, and value(-1) gives "", which clears the default suffix.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, f](const QString &chosen) {
        dialog.setDefaultSuffix(f.suffixes.value(f.shown.indexOf(chosen)));
    });
    // Selecting `current` puts its name in the name field as well as choosing its folder.
    if (!current.isEmpty())
        dialog.selectFile(current);
    return chosenFiles(dialog).value(0);
}

void QtDialogService::information(QWidget *parent, const QString &text)
{
    QMessageBox::information(parent, defaultMessageTitle(), text, QMessageBox::Ok);
}

int DialogService::informationWithActions(QWidget *parent, const QString &text, const QStringList &)
{
    information(parent, text);
    // -1 means OK, the same as when no action was chosen.
    return -1;
}

int QtDialogService::informationWithActions(QWidget *parent, const QString &text, const QStringList &actions)
{
    QMessageBox box(QMessageBox::Information, defaultMessageTitle(), text, QMessageBox::Ok, parent);
    QList<QAbstractButton *> added;
    for (const QString &action : actions)
        added.append(box.addButton(action, QMessageBox::ActionRole));
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
    return int(added.indexOf(box.clickedButton()));
}

DialogService::Answer QtDialogService::question(QWidget *parent, const QString &title, const QString &text, bool withCancel,
                                                bool yesByDefault)
{
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel)
        buttons |= QMessageBox::Cancel;
    const auto button = QMessageBox::question(parent, title.isEmpty() ? defaultMessageTitle() : title, text, buttons,
                                              withCancel || yesByDefault ? QMessageBox::Yes : QMessageBox::No);
    if (button == QMessageBox::Yes)
        return Answer::Yes;
    if (button == QMessageBox::No)
        return Answer::No;
    // Any other result, such as the box being closed, counts as Cancel when Cancel was offered,
    // and as No otherwise.
    return withCancel ? Answer::Cancel : Answer::No;
}

int QtDialogService::choose(QWidget *parent, const QString &title, const QString &text, const QStringList &buttons,
                            int escape)
{
    QMessageBox box(QMessageBox::Question, title.isEmpty() ? defaultMessageTitle() : title, text, QMessageBox::NoButton,
                    parent);
    QList<QAbstractButton *> added;
    for (qsizetype n = 0; n < buttons.size(); ++n)
        added.append(box.addButton(buttons.at(n), n == 0 ? QMessageBox::AcceptRole
                                                  : n == escape ? QMessageBox::RejectRole
                                                                : QMessageBox::DestructiveRole));
    if (!added.isEmpty())
        box.setDefaultButton(qobject_cast<QPushButton *>(added.constFirst()));
    // An `escape` outside the buttons sets no escape button; closing the box then still returns
    // `escape`.
    if (escape >= 0 && escape < added.size())
        box.setEscapeButton(added.at(escape));
    box.exec();
    const qsizetype chosen = added.indexOf(box.clickedButton());
    // A result that matches no button, as when the box is closed, gives `escape`.
    return chosen >= 0 ? int(chosen) : escape;
}

bool QtDialogService::pageOptions(QWidget *parent, PageOptions *options)
{
    PageOptionsDialog dialog(*options, parent);
    // On rejection `*options` is left untouched; `options` must not be null.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *options = dialog.options();
    return true;
}

bool QtDialogService::teacherPreferences(QWidget *parent, TeacherPreferences *preferences)
{
    PreferencesDialog dialog(*preferences, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *preferences = dialog.preferences();
    return true;
}

bool QtDialogService::openUrl(const QUrl &url)
{
    // The environment variable comes first. On Windows, when it is unset, the desktop's own
    // handler opens the URL.
    QString opener = qEnvironmentVariable("QUORVANE_BROWSER");
#ifdef Q_OS_WIN
    if (opener.isEmpty())
        return QDesktopServices::openUrl(url);
#endif
    if (opener.isEmpty())
        opener = QStringLiteral("xdg-open");
    // A value containing "/" is taken as a path and must be executable; a bare name is looked up
    // on PATH. Either failure empties `opener`, and the function returns false.
    opener = opener.contains(u'/') ? (QFileInfo(opener).isExecutable() ? opener : QString())
                                   : QStandardPaths::findExecutable(opener);
    if (opener.isEmpty())
        return false;
    // The opener runs on its own, in the background: the shell waits for it
    // two seconds at most, and ends with its status when it ended by then
    // (one that hands the page to a browser already open ends at once, and
    // well; one with no browser behind it, at once and badly).
    const QString watch = QStringLiteral(
        "\"$@\" & opener=$!; i=0; while [ $i -lt 20 ]; do "
        "kill -0 $opener 2>/dev/null || { wait $opener; exit $?; }; sleep 0.1; i=$((i + 1)); done; exit 0");
    Hourglass hourglass;
    QProcess shell;
    shell.setStandardInputFile(QProcess::nullDevice());
    shell.setStandardOutputFile(QProcess::nullDevice());
    shell.setStandardErrorFile(QProcess::nullDevice());
    QEventLoop loop;
    QObject::connect(&shell, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&shell, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    // With "-c", the word after the script becomes $0 and the rest fill "$@", so the script runs
    // `opener` with the local path, or the URL text, as its one argument. Twenty 0.1-second checks
    // make the two-second limit.
    shell.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), watch, QStringLiteral("sh"), opener,
                 url.isLocalFile() ? url.toLocalFile() : url.toString()});
    // The windows keep painting meanwhile; what is clicked waits.
    if (shell.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The loop also ends on errorOccurred, which can come while the shell is still running, so any
    // shell left running is waited for here.
    if (shell.state() != QProcess::NotRunning)
        shell.waitForFinished();
    // Success needs all three: no process error, a normal exit, and exit code 0. That code is the
    // opener's own when it ended within two seconds, and 0 otherwise.
    return shell.error() == QProcess::UnknownError && shell.exitStatus() == QProcess::NormalExit
           && shell.exitCode() == 0;
}

bool QtDialogService::waitFor(QWidget *parent, const QString &text, AsyncJob *job)
{
    // A job that has already finished returns at once, with no pointer change and no window.
    if (job->isFinished())
        return true;
    Hourglass hourglass;
    // Minimum and maximum both 0 make the bar a busy indicator with no percentage.
    QProgressDialog progress(text, QStringLiteral("Annuler"), 0, 0, parent);
    progress.setWindowTitle(defaultMessageTitle());
    progress.setWindowModality(Qt::WindowModal);
    // With auto reset and auto close off, the dialog stays as it is until the loop ends.
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    // Shown by the timer below once the wait has lasted half a second.
    progress.setMinimumDuration(std::numeric_limits<int>::max());
    QTimer shower;
    shower.setSingleShot(true);
    QObject::connect(&shower, &QTimer::timeout, &progress, [&progress] {
        progress.show();
        // Over the hourglass: the button can be seen as one to click.
        progress.setCursor(Qt::ArrowCursor);
    });
    // 500 ms: the single-shot timer shows the window only when the wait lasts half a second or
    // longer.
    shower.start(500);
    QEventLoop loop;
    QObject::connect(job, &AsyncJob::finished, &loop, &QEventLoop::quit);
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
    loop.exec();
    // The job's state decides the result: if the job finished just as Annuler was clicked, the
    // wait still counts as completed and nothing is cancelled.
    const bool cancelled = !job->isFinished();
    if (cancelled)
        job->cancel();
    return !cancelled;
}

} // namespace qv::ui
