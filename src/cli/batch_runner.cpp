#include "cli/batch_runner.h"

#include "core/types/quorvane_file.h"

#include "cli/command_line.h"
#include "core/text/file_io.h"

#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <utility>

namespace qv::cli {

QString scriptMessage(const QList<ScriptInText> &scripts, bool allowed)
{
    QStringList places;
    for (const ScriptInText &script : scripts)
        places.append(QStringLiteral("%1 (%2)").arg(script.place, quotedScriptKinds(script.found)));
    const QString what = QStringLiteral("la page classique exécuterait du script chez chaque élève\u00a0: %1\u00a0; ").arg(places.join(QStringLiteral("\u00a0; ")));
    return what
        + (allowed ? QStringLiteral("page écrite quand même (--allow-script)")
                   : QStringLiteral("page non écrite (la page moderne, sans --style classic, l'affiche sans l'exécuter\u00a0; --allow-script l'écrit quand même)"));
}

PageMaker::PageMaker(const std::vector<Job> &jobs, const DeploymentSettings &settings, PageStyle style, const QSet<QString> &inputSet,
                     bool allowScript)
    : m_jobs(jobs), m_settings(settings), m_style(style), m_inputSet(inputSet), m_allowScript(allowScript), m_made(jobs.size()),
      m_ready(jobs.size(), false)
{
    const int workers = int(std::min<size_t>(size_t(std::max(1, QThread::idealThreadCount())), jobs.size()));
    for (int k = 0; k < workers; ++k)
        m_workers.emplace_back([this] { work(); });
}

PageMaker::~PageMaker()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_roomForMore.notify_all();
    for (std::thread &worker : m_workers)
        worker.join();
}

PageMaker::Made PageMaker::take(size_t n)
{
    std::unique_lock lock(m_mutex);
    m_madeMore.wait(lock, [&] { return bool(m_ready[n]); });
    m_taken = n + 1;
    Made made = std::move(m_made[n]);
    lock.unlock();
    if (m_taken % Chunk == 0)
        m_roomForMore.notify_all();
    return made;
}

void PageMaker::work()
{
    std::vector<Made> chunk;
    for (;;) {
        std::unique_lock lock(m_mutex);
        m_roomForMore.wait(lock, [&] { return m_stop || m_next >= m_jobs.size() || m_next < m_taken + Ahead; });
        if (m_stop || m_next >= m_jobs.size())
            return;
        const size_t first = m_next;
        const size_t end = std::min(first + Chunk, m_jobs.size());
        m_next = end;
        lock.unlock();

        chunk.assign(end - first, Made());
        for (size_t n = first; n < end; ++n)
            make(m_jobs[n], &chunk[n - first]);

        lock.lock();
        for (size_t n = first; n < end; ++n) {
            m_made[n] = std::move(chunk[n - first]);
            m_ready[n] = true;
        }
        lock.unlock();
        m_madeMore.notify_one();
    }
}

void PageMaker::make(const Job &job, Made *made) const
{
    const auto failed = [made](const QString &file, const QString &reason) {
        made->outcome = PageMaker::Outcome::Failed;
        made->failedFile = file;
        made->reason = reason;
    };
    if (!isConvertible(job.input))
        return failed(job.input, QString()); // said by the main thread, in its own words
    const QString resolvedPage = inFolder(job.folderResolved, job.name);
    if (job.alone) {
        // The checks of the main thread for a page that is not a link
        // (there is none among the pages of an `alone` job): the page
        // must not replace an input.
        const bool exists = QFileInfo::exists(job.target);
        const QString pagePath = exists ? resolvedPage : inFolder(job.folderAbsolute, job.name);
        if (m_inputSet.contains(pagePath))
            return failed(job.input, QStringLiteral("la page «\u00a0%1\u00a0» remplacerait une des entrées").arg(job.target));
    }
    AnyExercise exercise;
    QString reason;
    if (!readInput(job.input, &exercise, &reason))
        return failed(job.input, reason);
    // The classic page shows only what the classic file holds: an exercise
    // beyond it gets its modern page, never a classic page with parts left out.
    if (m_style == PageStyle::Classic && !hasClassicPage(exercise))
        return failed(job.input, QStringLiteral("«\u00a0%1\u00a0» n'a pas de page classique\u00a0: écrivez sa page moderne, sans --style classic")
                                     .arg(typeInfo(kindOf(exercise)).displayName));
    if (m_style == PageStyle::Classic) {
        if (const QStringList misfits = classicFileMisfits(exercise); !misfits.isEmpty())
            return failed(job.input, QStringLiteral("la page classique ne peut pas tout montrer (%1)\u00a0; la page moderne "
                                                    "le peut\u00a0: sans --style classic")
                                         .arg(misfits.join(QStringLiteral("\u00a0; "))));
    }
    // The classic page shows the teacher's text as markup: a script in it
    // would run in every student's browser.
    if (m_style == PageStyle::Classic) {
        if (const QList<ScriptInText> scripts = scriptsInClassicPage(exercise); !scripts.isEmpty()) {
            if (!m_allowScript)
                return failed(job.input, scriptMessage(scripts, false));
            made->warning = scriptMessage(scripts, true);
        }
    }
    QByteArray page = pageFileBytes(exercise, m_settings, m_style);
    if (!job.alone) {
        made->outcome = Outcome::Built;
        made->page = std::move(page);
        return;
    }
    // Pages can always be converted again: they are not flushed to the disk one by one.
    if (!text::writeFileBytes(job.target, page, &reason, text::Durability::Unsynced))
        return failed(job.target, reason);
    made->outcome = Outcome::Written;
    made->pagePath = resolvedPage;
}

} // namespace qv::cli
