/*
 * Answers the dialog service's calls from queues filled beforehand, and logs every dialog it is
 * asked to show in `shown`. Each dialog method first appends a Shown record and then takes the
 * front of its own queue. An empty queue, or a choice that names no button, adds one to
 * `unexpected` and gives a refusal value. openFileName and saveFileName share one queue of file
 * names through nextFileName, and informationWithActions and choose share the queue of choices.
 * waitFor runs a local event loop until the job finishes or a scripted test asks to cancel it.
 */
#include "support/scripted_dialogs.h"

#include <QEventLoop>
#include <QTimer>

namespace qv::ui {

bool ScriptedDialogService::openUrl(const QUrl &url)
{
    // Each URL is logged. The answer is always the same `urlsOpen` and uses up nothing from a
    // queue, so openUrl never counts as unexpected.
    openedUrls.append(url);
    return urlsOpen;
}

QStringList ScriptedDialogService::messages() const
{
    QStringList texts;
    for (const Shown &s : shown) {
        // The "open", "save", "options", "preferences" and "progress" records are left out.
        // informationWithActions logs as "information", so its text is included.
        if (s.kind == u"information" || s.kind == u"question" || s.kind == u"choice")
            texts.append(s.text);
    }
    return texts;
}

void ScriptedDialogService::clear()
{
    shown.clear();
    openedUrls.clear();
    // urlsOpen keeps its value; only the log, the counter and the six queues are reset.
    unexpected = 0;
    m_fileNames.clear();
    m_answers.clear();
    m_choices.clear();
    m_options.clear();
    m_preferences.clear();
    m_cancelledWaits.clear();
}

bool ScriptedDialogService::teacherPreferences(QWidget *, TeacherPreferences *preferences)
{
    Shown s{QStringLiteral("preferences"), QStringLiteral("Préférences"), QString(), QString()};
    // The log keeps the preferences the dialog was given, not the scripted answer.
    s.preferences = *preferences;
    shown.append(s);
    // With nothing scripted, *preferences is left as it was.
    if (m_preferences.isEmpty()) {
        ++unexpected;
        return false;
    }
    const std::optional<TeacherPreferences> answer = m_preferences.takeFirst();
    // A scripted nullopt is a Cancel that was planned, so it returns false without counting as
    // unexpected.
    if (!answer)
        return false;
    *preferences = *answer;
    return true;
}

bool ScriptedDialogService::waitFor(QWidget *, const QString &text, AsyncJob *job)
{
    shown.append({QStringLiteral("progress"), QString(), text, QString(), {QStringLiteral("Annuler")}, 0});
    // A wait with no predicate queued just waits for the job to end and does not count as
    // unexpected.
    const std::function<bool()> cancelWhen = m_cancelledWaits.isEmpty() ? nullptr : m_cancelledWaits.takeFirst();
    QEventLoop loop;
    QObject::connect(job, &AsyncJob::finished, &loop, &QEventLoop::quit);
    QTimer poll;
    if (cancelWhen) {
        // Every 10 ms the predicate is asked. The lambda holds `loop` and `cancelWhen` by
        // reference, and both live until waitFor returns.
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (cancelWhen())
                loop.quit();
        });
        poll.start(10);
    }
    // A job that has already finished has already sent `finished`, so exec is skipped; otherwise
    // the loop would never quit.
    if (!job->isFinished())
        loop.exec();
    // The loop stops for one of two reasons. If the job finished, the result is true; otherwise
    // the predicate stopped it, the job is cancelled and the result is false.
    if (job->isFinished())
        return true;
    job->cancel();
    return false;
}

bool ScriptedDialogService::pageOptions(QWidget *, PageOptions *options)
{
    shown.append({QStringLiteral("options"), QStringLiteral("Options de la page"), QString(), QString(), {}, -1, *options});
    if (m_options.isEmpty()) {
        ++unexpected;
        return false;
    }
    const std::optional<PageOptions> answer = m_options.takeFirst();
    if (!answer)
        return false;
    *options = *answer;
    return true;
}

QString ScriptedDialogService::nextFileName()
{
    // With nothing scripted, the result is an empty name, which reads as a cancelled file dialog.
    if (m_fileNames.isEmpty()) {
        ++unexpected;
        return QString();
    }
    return m_fileNames.takeFirst();
}

QString ScriptedDialogService::openFileName(QWidget *, const QString &filter, const QString &current)
{
    // The filter goes into the record's text field and the starting name into `current`.
    shown.append({QStringLiteral("open"), QString(), filter, current});
    return nextFileName();
}

QString ScriptedDialogService::saveFileName(QWidget *, const QString &filter, const QString &current)
{
    shown.append({QStringLiteral("save"), QString(), filter, current});
    return nextFileName();
}

void ScriptedDialogService::information(QWidget *, const QString &text)
{
    shown.append({QStringLiteral("information"), defaultMessageTitle(), text, QString()});
}

int ScriptedDialogService::informationWithActions(QWidget *, const QString &text, const QStringList &actions)
{
    shown.append({QStringLiteral("information"), defaultMessageTitle(), text, QString(), actions});
    // A scripted choice is used only if it is one of the actions. Otherwise it stays queued for a
    // later call, and -1 is returned without counting as unexpected. Example: actions
    // {"Ouvrir","Fermer"} with "Fermer" queued gives 1.
    if (!m_choices.isEmpty() && actions.contains(m_choices.constFirst()))
        return int(actions.indexOf(m_choices.takeFirst()));
    return -1;
}

DialogService::Answer ScriptedDialogService::question(QWidget *, const QString &title, const QString &text, bool withCancel,
                                                      bool yesByDefault)
{
    QStringList buttons{QStringLiteral("Oui"), QStringLiteral("Non")};
    if (withCancel)
        buttons.append(QStringLiteral("Annuler"));
    // The default button comes first. Without Cancel and without yes by default the order is Non,
    // Oui. With Cancel the order is always Oui, Non, Annuler.
    if (!withCancel && !yesByDefault)
        buttons.swapItemsAt(0, 1);
    shown.append({QStringLiteral("question"), title.isEmpty() ? defaultMessageTitle() : title, text, QString(), buttons});
    if (m_answers.isEmpty()) {
        ++unexpected;
        // With nothing scripted, the answer is Cancel when it is offered and No otherwise.
        return withCancel ? Answer::Cancel : Answer::No;
    }
    return m_answers.takeFirst();
}

int ScriptedDialogService::choose(QWidget *, const QString &title, const QString &text, const QStringList &buttons,
                                  int escape)
{
    shown.append({QStringLiteral("choice"), title.isEmpty() ? defaultMessageTitle() : title, text, QString(), buttons,
                  escape});
    // Unlike informationWithActions, the scripted text is used up even when it matches no button.
    // Example: buttons {"A","B"} with "C" queued gives -1, which counts as unexpected and returns
    // `escape`.
    const qsizetype chosen = m_choices.isEmpty() ? -1 : buttons.indexOf(m_choices.takeFirst());
    if (chosen < 0) {
        ++unexpected;
        return escape;
    }
    return int(chosen);
}

} // namespace qv::ui
