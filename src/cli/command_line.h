#pragma once

// What the commands of quorvane-convert share: messages, arguments, inputs and
// the paths they resolve.
#include "core/lesson/lesson_file.h"
#include "core/types/exercise_types.h"
#include "core/types/quorvane_file.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace qv::cli {

// The commands, each in its own file; `args` follow the command's name.
int runHtml(const QStringList &args);
int runExport(const QStringList &args);
int runImport(const QStringList &args);
int runScorm(const QStringList &args);
int runLesson(const QStringList &args);

QTextStream &err();
// "quorvane-convert: FILE: REASON" on the standard error ("" for no file).
void fail(const QString &file, const QString &reason);
// The usage of every command on the standard error; returns 2.
int usage();

// A command's arguments: the options that take a value (the last one given
// counts), the options without a value that were given, and the other
// arguments in their order. An option without its value, or any other
// argument starting with '-' (but "-" itself), is refused.
struct Arguments {
    QHash<QString, QString> values;
    QStringList named;
    QSet<QString> flags;
};
bool parseArguments(const QStringList &args, const QStringList &valueOptions, Arguments *parsed,
                    const QStringList &flagOptions = {});

// The deployment settings of `settingsPath` ("" for the default file); says
// why they cannot be read.
bool loadSettings(const QString &settingsPath, DeploymentSettings *settings);
// The settings file that a command reads, if there is one: nothing it writes
// may replace it.
QString settingsFileRead(const QString &settingsPath);

bool isJson(const QString &path);
// An exercise file or a JSON record, read into a record.
bool readInput(const QString &path, AnyExercise *exercise, QString *error);
bool isConvertible(const QString &path);
// "type de fichier inconnu (extensions reconnues : .QVD, …, .json)"
QString unknownTypeReason();
// The same for the input at `path`, or, when its content is a lesson, that
// it is one and which command makes its page.
QString unknownInputReason(const QString &path);

// The inputs named on the command line; a folder stands for the exercise files
// in it (sorted). A folder without any is listed in `emptyFolders`.
QStringList expandInputs(const QStringList &named, QStringList *emptyFolders);
// "aucun fichier d'exercice dans ce dossier (.QVD, …)"
QString emptyFolderReason();

// `name` in the folder `dir`.
QString inFolder(const QString &dir, const QString &name);

// What one look at a path (not following a link) tells.
enum class Presence { Missing, Link, Plain, Unknown };
Presence presenceOf(const QString &path);

// The folders of a batch, each as the path writes it, made absolute and
// resolved once: a batch holds thousands of files in a few folders.
class FolderCache
{
public:
    struct Folder {
        QString absolute;
        QString resolved; // "" when it does not resolve
    };
    // The folder of `path` ("dir/" of "dir/name"), `name` being its file name.
    const Folder &folderOf(const QString &path, const QString &name);

private:
    QHash<QString, Folder> m_folders;
};

// The path with its links resolved, or the absolute path of a missing file.
QString canonical(const QString &path);
// Where a file written at `path` lands: the end of its chain of links, if any
// (a link is written through, to the file it names).
QString landingPath(const QString &path);

// A lesson and every one of its exercises, read for a command that writes
// from them; `read` gets every file the command read (the lesson, its
// exercises, the settings file of `settingsPath`), which nothing it writes may
// replace. Says why and returns false when the lesson or one exercise cannot
// be read: a lesson without one of its exercises would be taken for the whole.
// `paths`: each exercise's file, in the lesson's order.
bool readWholeLesson(const QString &lessonPath, const QString &settingsPath, Lesson *lesson,
                     QList<AnyExercise> *exercises, QStringList *paths, QSet<QString> *read);

} // namespace qv::cli
