#pragma once

// The batch runner of "html": the pages of many inputs made on every core.
#include "core/types/exercise_types.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

namespace qv::cli {

// The one line said about an input whose classic page would run a script:
// where, what, and whether its page is written all the same.
QString scriptMessage(const QList<ScriptInText> &scripts, bool allowed);

// One input of a batch and what a worker may do with it alone.
struct Job {
    QString input;
    QString target;          // the page, as the command line names it
    QString folderAbsolute;  // the page's folder, absolute, and resolved (empty
    QString folderResolved;  // when it cannot be)
    QString name;            // the page's file name
    bool alone = false;      // the worker checks, reads, builds and writes it
};

// The pages of a batch, made on every core and handed over in the inputs'
// order, so that every message comes out in that order. A job marked `alone`
// is checked, built and written by the worker; any other is read and built
// there and left to the main thread for its checks and its writing.
class PageMaker
{
public:
    enum class Outcome { Built, Written, Failed };
    struct Made {
        Outcome outcome = Outcome::Failed;
        QByteArray page;   // Built
        QString pagePath;  // Written: the page, links resolved
        QString failedFile; // Failed: the file the message is about
        QString reason;
        QString warning;    // Built or Written: said about the input before its page (a script let through)
    };

    // Starts the workers on the jobs, which must outlive the maker. A classic
    // page whose teacher's text would run a script is refused, unless
    // `allowScript`, and then written with a warning.
    PageMaker(const std::vector<Job> &jobs, const DeploymentSettings &settings, PageStyle style, const QSet<QString> &inputSet,
              bool allowScript = false);
    ~PageMaker();

    // Waits for job n; jobs are taken in order.
    Made take(size_t n);

private:
    static constexpr size_t Chunk = 8;  // jobs taken by a worker at a time
    static constexpr size_t Ahead = 64; // jobs done at most ahead of the messages

    void work();
    void make(const Job &job, Made *made) const;

    const std::vector<Job> &m_jobs;
    const DeploymentSettings &m_settings;
    const PageStyle m_style;
    const QSet<QString> &m_inputSet;
    const bool m_allowScript;
    std::vector<Made> m_made;
    std::vector<char> m_ready;
    std::mutex m_mutex;
    std::condition_variable m_madeMore;    // the main thread waits for its next page
    std::condition_variable m_roomForMore; // the workers wait while they are far enough ahead
    size_t m_next = 0;
    size_t m_taken = 0;
    bool m_stop = false;
    std::vector<std::thread> m_workers;
};

} // namespace qv::cli
