// quorvane-convert: the editors' readers, writers and page builders without a window.
#include "convert/exercise_kinds.h"
#include "text/file_io.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QSet>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace qv;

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
             "  quorvane-convert html [--settings FICHIER] ENTRÉE... [-o SORTIE | -d DOSSIER]\n"
             "  quorvane-convert export ENTRÉE\n"
             "  quorvane-convert import ENTRÉE.json SORTIE\n"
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

// The path with its links resolved, or the absolute path of a missing file.
// The folders' own resolution is looked up once per folder: a batch holds
// thousands of files in a few folders.
QString canonical(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return info.absoluteFilePath();
    if (info.isSymLink()) {
        const QString c = info.canonicalFilePath();
        return c.isEmpty() ? info.absoluteFilePath() : c;
    }
    static QHash<QString, QString> folders;
    const QString folder = info.absolutePath();
    auto known = folders.constFind(folder);
    if (known == folders.constEnd())
        known = folders.insert(folder, QFileInfo(folder).canonicalFilePath());
    return known->isEmpty() ? info.canonicalFilePath() : QDir(*known).filePath(info.fileName());
}

// The pages of a batch, read and built ahead of their writing on every core
// and handed over in the inputs' order; the writing and every message stay
// on the main thread, in that order.
class PageMaker
{
public:
    struct Made {
        bool ok = false;
        QByteArray page;
        QString reason;
    };

    PageMaker(const QStringList &inputs, const DeploymentSettings &settings)
        : m_inputs(inputs), m_settings(settings), m_made(size_t(inputs.size())), m_ready(size_t(inputs.size()), false)
    {
        const int workers = int(std::min<qsizetype>(std::max(1, QThread::idealThreadCount()), inputs.size()));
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

    // Waits for input n; inputs are taken in order.
    Made take(qsizetype n)
    {
        std::unique_lock lock(m_mutex);
        m_madeMore.wait(lock, [&] { return m_ready[size_t(n)]; });
        m_taken = n + 1;
        Made made = std::move(m_made[size_t(n)]);
        lock.unlock();
        if (m_taken % Chunk == 0)
            m_roomForMore.notify_all();
        return made;
    }

private:
    static constexpr qsizetype Chunk = 8;  // inputs taken by a worker at a time
    static constexpr qsizetype Ahead = 64; // pages held at most before their writing

    void work()
    {
        std::vector<Made> chunk;
        for (;;) {
            std::unique_lock lock(m_mutex);
            m_roomForMore.wait(lock, [&] { return m_stop || m_next >= m_inputs.size() || m_next < m_taken + Ahead; });
            if (m_stop || m_next >= m_inputs.size())
                return;
            const qsizetype first = m_next;
            const qsizetype end = std::min(first + Chunk, m_inputs.size());
            m_next = end;
            lock.unlock();

            chunk.assign(size_t(end - first), Made());
            for (qsizetype n = first; n < end; ++n) {
                Made &made = chunk[size_t(n - first)];
                const QString &input = m_inputs.at(n);
                AnyExercise exercise;
                if (isConvertible(input) && readInput(input, &exercise, &made.reason)) {
                    made.ok = true;
                    made.page = pageFileBytes(exercise, m_settings);
                }
            }

            lock.lock();
            for (qsizetype n = first; n < end; ++n) {
                m_made[size_t(n)] = std::move(chunk[size_t(n - first)]);
                m_ready[size_t(n)] = true;
            }
            lock.unlock();
            m_madeMore.notify_one();
        }
    }

    const QStringList &m_inputs;
    const DeploymentSettings &m_settings;
    std::vector<Made> m_made;
    std::vector<bool> m_ready;
    std::mutex m_mutex;
    std::condition_variable m_madeMore;    // the main thread waits for its next page
    std::condition_variable m_roomForMore; // the workers wait while they are far enough ahead
    qsizetype m_next = 0;
    qsizetype m_taken = 0;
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
    QStringList named;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if ((a == u"--settings" || a == u"-o" || a == u"-d") && i + 1 >= args.size())
            return usage();
        if (a == u"--settings")
            settingsPath = args.at(++i);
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

    // The pages written by this run, with the input each came from: two inputs
    // of the same name ("a/exo.QVD", "b/exo.QVB") must not share one page.
    QHash<QString, QString> written;
    const bool progress = inputs.size() > 20 && isatty(fileno(stderr));
    int done = 0;
    // A folder with nothing to convert is a failure: nothing was done for it.
    for (const QString &folder : std::as_const(emptyFolders))
        fail(folder, QStringLiteral("aucun fichier d'exercice dans ce dossier (.QVD, .QVB, .QVA, .QVC)"));
    int failed = int(emptyFolders.size());
    PageMaker pages(inputs, settings);
    for (qsizetype n = 0; n < inputs.size(); ++n) {
        const QString &input = inputs.at(n);
        PageMaker::Made made = pages.take(n);
        if (progress && n % 50 == 0)
            err() << "\r" << n << "/" << inputs.size() << Qt::flush;
        QString target = output;
        if (target.isEmpty()) {
            const QString name = QFileInfo(input).completeBaseName() + QStringLiteral(".HTML");
            target = outputDir.isEmpty() ? QFileInfo(input).dir().filePath(name) : QDir(outputDir).filePath(name);
        }
        if (!isConvertible(input)) {
            fail(input, QStringLiteral("type de fichier inconnu (extensions reconnues : .QVD, .QVB, .QVA, .QVC, .json)"));
            ++failed;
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
        if (!made.ok) {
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
    if (!kind || int(*kind) != int(exercise.index())) {
        fail(output, QStringLiteral("l'extension de la sortie doit être %1 pour ce type d'exercice")
                         .arg(extensionOf(ExerciseKind(exercise.index()))));
        return 1;
    }
    if (canonical(output) == canonical(input)) {
        fail(output, QStringLiteral("la sortie remplacerait l'entrée"));
        return 1;
    }
    const QString lossy = lossyCharacters(exercise);
    if (!lossy.isEmpty())
        err() << "quorvane-convert: " << output << ": attention, caractères remplacés par « ? » : " << lossy << Qt::endl;
    if (!text::writeFileBytes(output, exerciseFileBytes(exercise), &reason)) {
        fail(output, reason);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    if (command == u"html")
        return runHtml(args);
    if (command == u"export")
        return runExport(args);
    if (command == u"import")
        return runImport(args);
    return usage();
}
