// quorvane-convert: the editors' readers, writers and page builders without a window.
#include "core/exercise_types.h"
#include "core/text/file_io.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QSet>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace qv;

namespace qv::cli {
int runScorm(const QStringList &args);
}

namespace {

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

void fail(const QString &file, const QString &reason)
{
    if (file.isEmpty())
        err() << "quorvane-convert: " << reason << Qt::endl;
    else
        err() << "quorvane-convert: " << file << ": " << reason << Qt::endl;
}

int usage()
{
    err() << "usage:\n"
             "  quorvane-convert html [--settings FICHIER] [--style classic|modern] ENTRÉE... [-o SORTIE | -d DOSSIER]\n"
             "  quorvane-convert export ENTRÉE\n"
             "  quorvane-convert import ENTRÉE.json SORTIE\n"
             "  quorvane-convert scorm [--settings FICHIER] [--title TITRE] ENTRÉE... -o PAQUET.zip\n"
          << Qt::flush;
    return 2;
}

bool isJson(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("json"), Qt::CaseInsensitive) == 0;
}

// An exercise file or a JSON record, read into a record.
bool readInput(const QString &path, AnyExercise *exercise, QString *error)
{
    if (!isJson(path))
        return readExerciseFile(path, exercise, error);
    QByteArray bytes;
    return text::readFileBytes(path, &bytes, error) && exerciseFromJson(bytes, exercise, error);
}

bool isConvertible(const QString &path)
{
    return kindFromFileName(path).has_value() || isJson(path);
}

// The inputs named on the command line; a folder stands for the exercise files in it.
// A folder without any is listed in `emptyFolders`.
QStringList expandInputs(const QStringList &named, QStringList *emptyFolders)
{
    QStringList inputs;
    for (const QString &name : named) {
        if (!QFileInfo(name).isDir()) {
            inputs.append(name);
            continue;
        }
        QStringList found;
        QDirIterator it(name, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (kindFromFileName(path))
                found.append(path);
        }
        found.sort();
        if (found.isEmpty())
            emptyFolders->append(name);
        inputs.append(found);
    }
    return inputs;
}

// `name` in the folder `dir`.
QString inFolder(const QString &dir, const QString &name)
{
    return dir.endsWith(u'/') ? dir + name : dir + u'/' + name;
}

// What one look at a path (not following a link) tells.
enum class Presence { Missing, Link, Plain, Unknown };

Presence presenceOf(const QString &path)
{
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return errno == ENOENT ? Presence::Missing : Presence::Unknown;
    return S_ISLNK(status.st_mode) ? Presence::Link : Presence::Plain;
}

// The path with its links resolved, or the absolute path of a missing file.
// A batch holds thousands of files in a few folders: each folder, as the path
// writes it, is made absolute and resolved once.
QString canonical(const QString &path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (name.isEmpty() || name == u"." || name == u"..") {
        const QString c = info.canonicalFilePath();
        return c.isEmpty() ? info.absoluteFilePath() : c;
    }
    struct Folder {
        QString absolute;
        QString resolved;
    };
    static QHash<QString, Folder> folders;
    const QString written = path.left(path.size() - name.size());
    auto folder = folders.constFind(written);
    if (folder == folders.constEnd()) {
        const QString absolute = info.absolutePath();
        folder = folders.insert(written, {absolute, QFileInfo(absolute).canonicalFilePath()});
    }
    const Presence presence = presenceOf(path);
    if (presence == Presence::Missing || presence == Presence::Unknown)
        return inFolder(folder->absolute, name);
    if (presence != Presence::Plain || folder->resolved.isEmpty()) {
        const QString c = info.canonicalFilePath();
        return c.isEmpty() ? info.absoluteFilePath() : c;
    }
    return inFolder(folder->resolved, name);
}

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
    };

    PageMaker(const std::vector<Job> &jobs, const DeploymentSettings &settings, PageStyle style, const QSet<QString> &inputSet)
        : m_jobs(jobs), m_settings(settings), m_style(style), m_inputSet(inputSet), m_made(jobs.size()), m_ready(jobs.size(), false)
    {
        const int workers = int(std::min<size_t>(size_t(std::max(1, QThread::idealThreadCount())), jobs.size()));
        for (int k = 0; k < workers; ++k)
            m_workers.emplace_back([this] { work(); });
    }

    ~PageMaker()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_roomForMore.notify_all();
        for (std::thread &worker : m_workers)
            worker.join();
    }

    // Waits for job n; jobs are taken in order.
    Made take(size_t n)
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

private:
    static constexpr size_t Chunk = 8;  // jobs taken by a worker at a time
    static constexpr size_t Ahead = 64; // jobs done at most ahead of the messages

    void work()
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

    void make(const Job &job, Made *made) const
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
                return failed(job.input, QStringLiteral("la page « %1 » remplacerait une des entrées").arg(job.target));
        }
        AnyExercise exercise;
        QString reason;
        if (!readInput(job.input, &exercise, &reason))
            return failed(job.input, reason);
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

    const std::vector<Job> &m_jobs;
    const DeploymentSettings &m_settings;
    const PageStyle m_style;
    const QSet<QString> &m_inputSet;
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

// Where a file written at `path` lands: the end of its chain of links, if any
// (a link is written through, to the file it names).
QString landingPath(const QString &path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 64 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.absoluteFilePath();
}

int runHtml(QStringList args)
{
    QString settingsPath;
    QString output;
    QString outputDir;
    QString styleName = QStringLiteral("classic");
    QStringList named;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if ((a == u"--settings" || a == u"--style" || a == u"-o" || a == u"-d") && i + 1 >= args.size())
            return usage();
        if (a == u"--settings")
            settingsPath = args.at(++i);
        else if (a == u"--style")
            styleName = args.at(++i);
        else if (a == u"-o")
            output = args.at(++i);
        else if (a == u"-d")
            outputDir = args.at(++i);
        else if (a.startsWith(u'-') && a.size() > 1)
            return usage();
        else
            named.append(a);
    }
    if (named.isEmpty() || (!output.isEmpty() && !outputDir.isEmpty()))
        return usage();
    if (styleName != u"classic" && styleName != u"modern") {
        fail(QString(), QStringLiteral("style de page inconnu « %1 » (classic ou modern)").arg(styleName));
        return 1;
    }
    const PageStyle style = styleName == u"modern" ? PageStyle::Modern : PageStyle::Classic;

    DeploymentSettings settings = defaultDeploymentSettings();
    QString reason;
    if (!loadDeploymentSettings(settingsPath, &settings, &reason)) {
        fail(settingsPath.isEmpty() ? defaultDeploymentSettingsPath() : settingsPath, reason);
        return 1;
    }

    QStringList emptyFolders;
    const QStringList inputs = expandInputs(named, &emptyFolders);
    if (!output.isEmpty() && inputs.size() != 1) {
        fail(QString(), QStringLiteral("-o ne s'emploie qu'avec une seule entrée"));
        return 2;
    }
    if (!outputDir.isEmpty() && !QFileInfo(outputDir).isDir()) {
        fail(outputDir, QStringLiteral("le dossier de sortie n'existe pas"));
        return 1;
    }

    QSet<QString> inputSet;
    for (const QString &in : inputs)
        inputSet.insert(canonical(in));
    // The settings file is read too: no page may replace it.
    const QString settingsFile = settingsPath.isEmpty() ? defaultDeploymentSettingsPath() : settingsPath;
    if (!settingsFile.isEmpty() && QFileInfo::exists(settingsFile))
        inputSet.insert(canonical(settingsFile));
    const QString outputFolder = outputDir.isEmpty() ? QString() : canonical(outputDir);

    // Each input's page. A page may be made by a worker alone when its
    // folder resolves, no other input of the run has a page of the same path
    // and no page of the run is a link (a link could lead to another page).
    std::vector<Job> jobs(size_t(inputs.size()));
    QHash<QString, int> pagesAt;
    bool anyLink = false;
    {
        struct Folder {
            QString absolute;
            QString resolved;
        };
        QHash<QString, Folder> folders;
        const QDir outputFolderDir(outputDir);
        for (qsizetype n = 0; n < inputs.size(); ++n) {
            Job &job = jobs[size_t(n)];
            job.input = inputs.at(n);
            job.target = output;
            if (job.target.isEmpty()) {
                const QFileInfo input(job.input);
                const QString name = input.completeBaseName() + QStringLiteral(".HTML");
                job.target = outputDir.isEmpty() ? input.dir().filePath(name) : outputFolderDir.filePath(name);
            }
            const QFileInfo page(job.target);
            job.name = page.fileName();
            const QString written = job.target.left(job.target.size() - job.name.size());
            auto folder = folders.constFind(written);
            if (folder == folders.constEnd()) {
                const QString absolute = page.absolutePath();
                folder = folders.insert(written, {absolute, QFileInfo(absolute).canonicalFilePath()});
            }
            job.folderAbsolute = folder->absolute;
            job.folderResolved = folder->resolved;
            if (presenceOf(job.target) == Presence::Link)
                anyLink = true;
            if (!folder->resolved.isEmpty() && !job.name.isEmpty() && job.name != u"." && job.name != u"..")
                ++pagesAt[inFolder(folder->resolved, job.name)];
        }
    }
    for (Job &job : jobs) {
        job.alone = !anyLink && !job.folderResolved.isEmpty() && !job.name.isEmpty() && job.name != u"." && job.name != u".."
            && pagesAt.value(inFolder(job.folderResolved, job.name)) == 1;
    }

    // The pages written by this run, with the input each came from: two inputs
    // of the same name ("a/exo.QVD", "b/exo.QVB") must not share one page.
    QHash<QString, QString> written;
    const bool progress = inputs.size() > 20 && isatty(fileno(stderr));
    int done = 0;
    // A folder with nothing to convert is a failure: nothing was done for it.
    for (const QString &folder : std::as_const(emptyFolders))
        fail(folder, QStringLiteral("aucun fichier d'exercice dans ce dossier (%1)").arg(extensionList()));
    int failed = int(emptyFolders.size());
    PageMaker pages(jobs, settings, style, inputSet);
    for (size_t n = 0; n < jobs.size(); ++n) {
        const QString &input = jobs[n].input;
        const QString &target = jobs[n].target;
        PageMaker::Made made = pages.take(n);
        if (progress && n % 50 == 0)
            err() << "\r" << n << "/" << inputs.size() << Qt::flush;
        if (!isConvertible(input)) {
            fail(input, QStringLiteral("type de fichier inconnu (extensions reconnues : %1, .json)").arg(extensionList()));
            ++failed;
            continue;
        }
        if (jobs[n].alone) {
            if (made.outcome == PageMaker::Outcome::Written) {
                written.insert(made.pagePath, input);
                ++done;
            } else {
                fail(made.failedFile, made.reason);
                ++failed;
            }
            continue;
        }
        const QString targetPath = canonical(target);
        if (inputSet.contains(targetPath)) {
            fail(input, QStringLiteral("la page « %1 » remplacerait une des entrées").arg(target));
            ++failed;
            continue;
        }
        // A link left in the output folder would take the page out of it.
        if (const QString landing = landingPath(target);
            !outputFolder.isEmpty() && canonical(QFileInfo(landing).absolutePath()) != outputFolder) {
            fail(input, QStringLiteral("la page « %1 » est un lien vers « %2 », hors du dossier de sortie").arg(target, landing));
            ++failed;
            continue;
        }
        if (const auto earlier = written.constFind(targetPath); earlier != written.constEnd()) {
            fail(input, QStringLiteral("la page « %1 » vient d'être écrite pour « %2 »").arg(target, *earlier));
            ++failed;
            continue;
        }
        if (made.outcome != PageMaker::Outcome::Built) {
            fail(input, made.reason);
            ++failed;
            continue;
        }
        // Pages can always be converted again: they are not flushed to the disk one by one.
        if (!text::writeFileBytes(target, made.page, &reason, text::Durability::Unsynced)) {
            fail(target, reason);
            ++failed;
            continue;
        }
        written.insert(canonical(target), input);
        ++done;
    }
    if (progress)
        err() << "\r" << inputs.size() << "/" << inputs.size() << Qt::endl;
    if (inputs.size() > 1)
        err() << done << " page(s) écrite(s), " << failed << " échec(s)" << Qt::endl;
    return failed ? 1 : 0;
}

int runExport(const QStringList &args)
{
    if (args.size() != 1)
        return usage();
    AnyExercise exercise;
    QString reason;
    if (!readExerciseFile(args.at(0), &exercise, &reason)) {
        fail(args.at(0), reason);
        return 1;
    }
    const QByteArray json = QJsonDocument(exerciseToJson(exercise)).toJson(QJsonDocument::Indented);
    if (fwrite(json.constData(), 1, size_t(json.size()), stdout) != size_t(json.size()) || fflush(stdout) != 0) {
        fail(QString(), QStringLiteral("impossible d'écrire sur la sortie standard"));
        return 1;
    }
    return 0;
}

int runImport(const QStringList &args)
{
    if (args.size() != 2)
        return usage();
    const QString &input = args.at(0);
    const QString &output = args.at(1);
    QByteArray bytes;
    AnyExercise exercise;
    QString reason;
    if (!text::readFileBytes(input, &bytes, &reason) || !exerciseFromJson(bytes, &exercise, &reason)) {
        fail(input, reason);
        return 1;
    }
    const auto kind = kindFromFileName(output);
    if (!kind || *kind != kindOf(exercise)) {
        fail(output, QStringLiteral("l'extension de la sortie doit être %1 pour ce type d'exercice")
                         .arg(extensionOf(kindOf(exercise))));
        return 1;
    }
    if (canonical(output) == canonical(input)) {
        fail(output, QStringLiteral("la sortie remplacerait l'entrée"));
        return 1;
    }
    if (!text::writeFileBytes(output, exerciseFileBytes(exercise), &reason)) {
        fail(output, reason);
        return 1;
    }
    return 0;
}

// --help: what usage() says, with the commands, options and exit statuses.
int help()
{
    const QByteArray text = QStringLiteral("Usage :\n"
          "  quorvane-convert html [--settings FICHIER] [--style classic|modern] ENTRÉE... [-o SORTIE | -d DOSSIER]\n"
          "  quorvane-convert export ENTRÉE\n"
          "  quorvane-convert import ENTRÉE.json SORTIE\n"
          "  quorvane-convert scorm [--settings FICHIER] [--title TITRE] ENTRÉE... -o PAQUET.zip\n"
          "  quorvane-convert --help | --version\n"
          "\n"
          "Commandes :\n"
          "  html    convertit des exercices (%1, .json, ou les exercices\n"
          "          d'un dossier) en pages HTML, écrites à côté de chaque entrée\n"
          "  export  écrit l'exercice en JSON sur la sortie standard\n"
          "  import  écrit un enregistrement JSON dans un fichier d'exercice\n"
          "  scorm   écrit un paquet SCORM 1.2 pour une plateforme d'apprentissage, avec la\n"
          "          page moderne de chaque entrée\n"
          "\n"
          "Options de html :\n"
          "  --settings FICHIER  réglages de déploiement (fichier INI)\n"
          "  --style STYLE       le style des pages : classic (par défaut) ou modern\n"
          "  -o SORTIE           la page d'une seule entrée\n"
          "  -d DOSSIER          le dossier où écrire toutes les pages\n"
          "\n"
          "Options de scorm :\n"
          "  --settings FICHIER  réglages de déploiement (fichier INI)\n"
          "  --title TITRE       le titre du paquet (et de son exercice s'il n'en a qu'un)\n"
          "  -o PAQUET.zip       le paquet à écrire\n"
          "\n"
          "  --help              affiche cette aide\n"
          "  --version           affiche la version\n"
          "\n"
          "Statut de sortie : 0 si tout a été écrit, 1 si un fichier n'a pu être lu, converti\n"
          "ou écrit, 2 si la ligne de commande est fausse.\n"
          "Voir aussi : man quorvane-convert\n")
                                 .arg(extensionList())
                                 .toUtf8();
    fputs(text.constData(), stdout);
    return fflush(stdout) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    if (command == u"--help")
        return help();
    if (command == u"--version") {
        fputs("quorvane-convert " QUORVANE_VERSION "\n", stdout);
        return fflush(stdout) == 0 ? 0 : 1;
    }
    if (command == u"html")
        return runHtml(args);
    if (command == u"export")
        return runExport(args);
    if (command == u"import")
        return runImport(args);
    if (command == u"scorm")
        return cli::runScorm(args);
    return usage();
}
