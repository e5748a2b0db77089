/*
 * Holds what the quorvane-convert commands share: messages on the standard error, argument
 * parsing, settings and input reading, folder expansion, and path resolution. canonical,
 * FolderCache and presenceOf work together so that a batch of many files in a few folders resolves
 * each folder once and checks each file with a single lstat. Commands put the canonical paths of
 * the files they read into a set and compare each output's canonical path against it, so nothing
 * written replaces an input; readWholeLesson fills that set for a lesson.
 */
#include "cli/command_line.h"

#include "core/lesson/lesson_file.h"
#include "core/lesson/lesson_page.h"
#include "core/text/file_io.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace qv::cli {

QTextStream &err()
{
    // Built on the first call and kept for the program's life, so every message goes through one
    // buffered stream; callers end with Qt::endl or Qt::flush to push it out.
    static QTextStream stream(stderr);
    return stream;
}

void fail(const QString &file, const QString &reason)
{
    // An empty file gives the shorter line, used for failures that concern no single file, such as
    // a wrong option.
    if (file.isEmpty())
        err() << "quorvane-convert: " << reason << Qt::endl;
    else
        err() << "quorvane-convert: " << file << ": " << reason << Qt::endl;
}

int usage()
{
    err() << "usage:\n"
             "  quorvane-convert html [--settings FICHIER] [--style classic|modern] [--allow-script] [--pdf] ENTRÉE... [-o SORTIE | -d DOSSIER]\n"
             "  quorvane-convert export ENTRÉE\n"
             "  quorvane-convert import ENTRÉE.json SORTIE\n"
             "  quorvane-convert scorm [--settings FICHIER] [--title TITRE] ENTRÉE... -o PAQUET.zip\n"
             "  quorvane-convert lesson [--settings FICHIER] [--pdf] SÉANCE [-o PAGE.html]\n"
          << Qt::flush;
    // 2 is the status the commands return for a wrong command line.
    return 2;
}

bool parseArguments(const QStringList &args, const QStringList &valueOptions, Arguments *parsed,
                    const QStringList &flagOptions)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (valueOptions.contains(a)) {
            // A value option given last has no value, so the whole line is refused; a repeated
            // option overwrites the hash entry, so "-o a -o b" keeps "b".
            if (i + 1 >= args.size())
                return false;
            // The next argument is taken as the value even if it starts with '-', so "-o -d" makes
            // "-d" the output.
            parsed->values.insert(a, args.at(++i));
        } else if (flagOptions.contains(a)) {
            parsed->flags.insert(a);
        } else if (a.startsWith(u'-') && a.size() > 1) {
            // Options match exactly, so "--style=modern" is refused; a lone "-" has size 1 and
            // falls through to the named arguments.
            return false;
        } else {
            parsed->named.append(a);
        }
    }
    return true;
}

bool loadSettings(const QString &settingsPath, DeploymentSettings *settings)
{
    *settings = defaultDeploymentSettings();
    QString reason;
    QString file;
    if (loadDeploymentSettings(settingsPath, settings, &reason, &file))
        return true;
    fail(file, reason);
    return false;
}

QString settingsFileRead(const QString &settingsPath)
{
    const QString file = findDeploymentSettings(settingsPath);
    // Only an existing file counts as read, so a default path with nothing there blocks no output.
    return !file.isEmpty() && QFileInfo::exists(file) ? file : QString();
}

bool isJson(const QString &path)
{
    // Case-insensitive and taken after the last dot, so "a.JSON" and "a.tar.json" both count.
    return QFileInfo(path).suffix().compare(QLatin1String("json"), Qt::CaseInsensitive) == 0;
}

bool readInput(const QString &path, AnyExercise *exercise, QString *error)
{
    // JSON is decided by extension before the exercise kinds, so a ".json" input is always parsed
    // as a record.
    if (isJson(path)) {
        QByteArray bytes;
        return text::readFileBytes(path, &bytes, error) && exerciseFromJson(bytes, exercise, error);
    }
    // The extension alone picks the reader; content is looked at only by unknownInputReason, to
    // explain a refusal.
    if (kindFromFileName(path) || isQuorvaneFileName(path))
        return readExerciseFile(path, exercise, error);
    *error = unknownInputReason(path);
    return false;
}

bool isConvertible(const QString &path)
{
    return kindFromFileName(path).has_value() || isQuorvaneFileName(path) || isJson(path);
}

QString unknownTypeReason()
{
    return QStringLiteral("type de fichier inconnu (extensions reconnues\u00a0: %1, %2, .json)")
        .arg(extensionList(), QuorvaneFileExtension);
}

QString unknownInputReason(const QString &path)
{
    QByteArray bytes;
    // The file is read only to sharpen the message; if it cannot be read, the generic reason is
    // given.
    if (text::readFileBytes(path, &bytes, nullptr) && looksLikeLessonFile(bytes))
        return QStringLiteral("c'est une séance, pas un exercice\u00a0: sa page se fait avec «\u00a0quorvane-convert lesson\u00a0»");
    return unknownTypeReason();
}

QStringList expandInputs(const QStringList &named, QStringList *emptyFolders)
{
    QStringList inputs;
    for (const QString &name : named) {
        // Anything not a folder, a missing path included, is kept as named so its failure is
        // reported for that input later.
        if (!QFileInfo(name).isDir()) {
            inputs.append(name);
            continue;
        }
        QStringList found;
        QDirIterator it(name, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // JSON records are not collected from folders; they must be named directly.
            if (kindFromFileName(path) || isQuorvaneFileName(path))
                found.append(path);
        }
        // Sorted within each folder, with folders kept in command-line order, so the messages of a
        // run come out in a stable order.
        found.sort();
        if (found.isEmpty())
            emptyFolders->append(name);
        inputs.append(found);
    }
    return inputs;
}

QString emptyFolderReason()
{
    return QStringLiteral("aucun fichier d'exercice dans ce dossier (%1)").arg(extensionList());
}

QString inFolder(const QString &dir, const QString &name)
{
    // Avoids a double slash: dir "/" and name "a" give "/a", not "//a".
    return dir.endsWith(u'/') ? dir + name : dir + u'/' + name;
}

Presence presenceOf(const QString &path)
{
    struct stat status;
    // lstat does not follow links, so a link to a missing file is Link. Any error other than
    // ENOENT, such as EACCES, gives Unknown.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return errno == ENOENT ? Presence::Missing : Presence::Unknown;
    return S_ISLNK(status.st_mode) ? Presence::Link : Presence::Plain;
}

const FolderCache::Folder &FolderCache::folderOf(const QString &path, const QString &name)
{
    // The key is the path as written, minus its name: "out/exo.HTML" keys "out/", a bare
    // "exo.HTML" keys "". So "out/" and "./out/" are cached separately; `name` must be the tail of
    // `path`.
    const QString written = path.left(path.size() - name.size());
    auto folder = m_folders.constFind(written);
    if (folder == m_folders.constEnd()) {
        const QString absolute = QFileInfo(path).absolutePath();
        // An empty resolved path, for a folder that does not exist, is cached too and is not
        // looked up again.
        folder = m_folders.insert(written, {absolute, QFileInfo(absolute).canonicalFilePath()});
    }
    return *folder;
}

QString canonical(const QString &path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    // A path with no usable name ("dir/", ".", "..") cannot be joined to a folder, so Qt resolves
    // it whole, falling back to the absolute path.
    if (name.isEmpty() || name == u"." || name == u"..") {
        const QString c = info.canonicalFilePath();
        return c.isEmpty() ? info.absoluteFilePath() : c;
    }
    // Shared by every call in the process, so each folder of a batch is resolved once.
    static FolderCache folders;
    const FolderCache::Folder &folder = folders.folderOf(path, name);
    const Presence presence = presenceOf(path);
    if (presence == Presence::Missing || presence == Presence::Unknown)
        return inFolder(folder.absolute, name);
    // A link, or a plain file whose folder does not resolve, goes through Qt, which follows the
    // whole chain.
    if (presence != Presence::Plain || folder.resolved.isEmpty()) {
        const QString c = info.canonicalFilePath();
        return c.isEmpty() ? info.absoluteFilePath() : c;
    }
    // A plain file in a resolved folder needs no further file-system call: cached folder plus
    // name.
    return inFolder(folder.resolved, name);
}

QString landingPath(const QString &path)
{
    QFileInfo info(path);
    // At most 64 links are followed, so a loop of links stops; the result may then still be a
    // link, or a missing target.
    for (int depth = 0; depth < 64 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.absoluteFilePath();
}

bool readWholeLesson(const QString &lessonPath, const QString &settingsPath, Lesson *lesson,
                     QList<AnyExercise> *exercises, QStringList *paths, QSet<QString> *read)
{
    // The lesson is known by its content, whatever its name.
    QString reason;
    // readInput is passed so that the lesson's exercises are read as any input would be, JSON
    // records included.
    if (!readLessonFile(lessonPath, lesson, &reason)
        || !readLessonExercises(lessonPath, *lesson, readInput, exercises, paths, &reason)) {
        fail(lessonPath, reason);
        return false;
    }
    // The set is filled only once everything has been read, with canonical paths, so that later
    // output checks compare like with like.
    read->insert(canonical(lessonPath));
    for (const QString &path : std::as_const(*paths))
        read->insert(canonical(path));
    if (const QString settingsFile = settingsFileRead(settingsPath); !settingsFile.isEmpty())
        read->insert(canonical(settingsFile));
    return true;
}

} // namespace qv::cli
