// quorvane-convert scorm: one SCORM 1.2 package holding the page of each input.
#include "cli/command_line.h"
#include "core/lesson/lesson_file.h"
#include "core/lesson/lesson_page.h"
#include "core/text/file_io.h"
#include "core/scorm/scorm_package.h"
#include "core/scorm/scorm_pages.h"

#include <QFileInfo>

namespace qv::cli {

namespace {

int scormUsage()
{
    err() << "usage: quorvane-convert scorm [--settings FICHIER] [--title TITRE] ENTRÉE... -o PAQUET.zip" << Qt::endl;
    return 2;
}

// True when the input is a lesson file, by its name or, whatever its name, its content.
bool isLessonInput(const QString &path)
{
    if (QFileInfo(path).isDir())
        return false;
    if (isLessonFileName(path))
        return true;
    QByteArray bytes;
    return text::readFileBytes(path, &bytes, nullptr) && looksLikeLessonFile(bytes);
}

// The package of a lesson: each of its exercises a SCO, in the lesson's
// order, the organisation titled by the lesson (or by `title`). Every
// exercise, or no package at all.
int lessonPackage(const QString &lessonPath, QString title, const QString &output, const QString &settingsPath,
                  const DeploymentSettings &settings)
{
    Lesson lesson;
    QList<AnyExercise> exercises;
    QStringList paths;
    QSet<QString> read;
    if (!readWholeLesson(lessonPath, settingsPath, &lesson, &exercises, &paths, &read))
        return 1;
    QString reason;
    if (read.contains(canonical(output))) {
        fail(output, QStringLiteral("le paquet remplacerait la séance ou un de ses fichiers"));
        return 1;
    }
    if (title.isEmpty())
        title = scorm::lessonPackageTitle(lesson, lessonPath);
    if (!scorm::writePackage(output, title, scorm::lessonPackagePages(exercises, paths, settings), &reason)) {
        fail(output, reason);
        return 1;
    }
    return 0;
}

} // namespace

int runScorm(const QStringList &args)
{
    Arguments parsed;
    if (!parseArguments(args, {QStringLiteral("--settings"), QStringLiteral("--title"), QStringLiteral("-o")}, &parsed))
        return scormUsage();
    const QString settingsPath = parsed.values.value(QStringLiteral("--settings"));
    QString title = parsed.values.value(QStringLiteral("--title"));
    const QString output = parsed.values.value(QStringLiteral("-o"));
    if (parsed.named.isEmpty() || output.isEmpty())
        return scormUsage();

    DeploymentSettings settings;
    if (!loadSettings(settingsPath, &settings))
        return 1;

    // A lesson, alone, is one package of its exercises.
    if (parsed.named.size() == 1 && isLessonInput(parsed.named.first()))
        return lessonPackage(parsed.named.first(), title, output, settingsPath, settings);

    QStringList emptyFolders;
    const QStringList inputs = expandInputs(parsed.named, &emptyFolders);
    for (const QString &folder : std::as_const(emptyFolders))
        fail(folder, emptyFolderReason());
    int failed = int(emptyFolders.size());

    // The package replaces none of the files it is made from.
    QSet<QString> read;
    for (const QString &input : inputs)
        read.insert(canonical(input));
    if (const QString settingsFile = settingsFileRead(settingsPath); !settingsFile.isEmpty())
        read.insert(canonical(settingsFile));
    if (read.contains(canonical(output))) {
        fail(output, QStringLiteral("le paquet remplacerait une des entrées"));
        return 1;
    }

    QList<scorm::PackagePage> pages;
    QString reason;
    for (const QString &input : inputs) {
        AnyExercise exercise;
        if (!readInput(input, &exercise, &reason)) {
            fail(input, reason);
            ++failed;
            continue;
        }
        pages.append({QFileInfo(input).completeBaseName(), scorm::scormPage(exercise, settings),
                      scorm::scormPassMark(exercise)});
    }
    // A package without one of its exercises would be imported as complete.
    if (failed) {
        fail(output, QStringLiteral("paquet non écrit\u00a0: %1 entrée(s) en échec").arg(failed));
        return 1;
    }

    // A title given names the package and, when it holds one exercise, the exercise.
    if (!title.isEmpty() && pages.size() == 1)
        pages.first().title = title;
    if (title.isEmpty())
        title = pages.size() == 1 ? pages.first().title : QFileInfo(output).completeBaseName();
    if (!scorm::writePackage(output, title, pages, &reason)) {
        fail(output, reason);
        return 1;
    }
    return 0;
}

} // namespace qv::cli
