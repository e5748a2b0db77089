// quorvane-convert scorm: one SCORM 1.2 package holding the page of each input.
#include "core/exercise_types.h"
#include "core/scorm/scorm_package.h"
#include "core/scorm/scorm_pages.h"
#include "core/text/file_io.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <QTextStream>

namespace qv::cli {

namespace {

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

void fail(const QString &file, const QString &reason)
{
    err() << "quorvane-convert: " << (file.isEmpty() ? QString() : file + QStringLiteral(": ")) << reason << Qt::endl;
}

int usage()
{
    err() << "usage: quorvane-convert scorm [--settings FICHIER] [--title TITRE] ENTRÉE... -o PAQUET.zip" << Qt::endl;
    return 2;
}

bool isJson(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("json"), Qt::CaseInsensitive) == 0;
}

// The file's path with its links resolved, or its absolute path when it does not exist.
QString canonical(const QString &path)
{
    const QFileInfo info(path);
    const QString resolved = info.canonicalFilePath();
    return resolved.isEmpty() ? info.absoluteFilePath() : resolved;
}

} // namespace

int runScorm(const QStringList &args)
{
    QString settingsPath;
    QString title;
    QString output;
    QStringList named;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if ((a == u"--settings" || a == u"--title" || a == u"-o") && i + 1 >= args.size())
            return usage();
        if (a == u"--settings")
            settingsPath = args.at(++i);
        else if (a == u"--title")
            title = args.at(++i);
        else if (a == u"-o")
            output = args.at(++i);
        else if (a.startsWith(u'-') && a.size() > 1)
            return usage();
        else
            named.append(a);
    }
    if (named.isEmpty() || output.isEmpty())
        return usage();

    DeploymentSettings settings = defaultDeploymentSettings();
    QString reason;
    if (!loadDeploymentSettings(settingsPath, &settings, &reason)) {
        fail(settingsPath.isEmpty() ? defaultDeploymentSettingsPath() : settingsPath, reason);
        return 1;
    }

    // A folder stands for the exercise files in it.
    QStringList inputs;
    int failed = 0;
    for (const QString &name : std::as_const(named)) {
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
        if (found.isEmpty()) {
            fail(name, QStringLiteral("aucun fichier d'exercice dans ce dossier (%1)").arg(extensionList()));
            ++failed;
        }
        found.sort();
        inputs.append(found);
    }

    // The package replaces none of the files it is made from.
    QSet<QString> read;
    for (const QString &input : std::as_const(inputs))
        read.insert(canonical(input));
    const QString settingsFile = settingsPath.isEmpty() ? defaultDeploymentSettingsPath() : settingsPath;
    if (!settingsFile.isEmpty() && QFileInfo::exists(settingsFile))
        read.insert(canonical(settingsFile));
    if (read.contains(canonical(output))) {
        fail(output, QStringLiteral("le paquet remplacerait une des entrées"));
        return 1;
    }

    QList<scorm::PackagePage> pages;
    for (const QString &input : std::as_const(inputs)) {
        AnyExercise exercise;
        bool ok = false;
        if (isJson(input)) {
            QByteArray bytes;
            ok = text::readFileBytes(input, &bytes, &reason) && exerciseFromJson(bytes, &exercise, &reason);
        } else if (kindFromFileName(input)) {
            ok = readExerciseFile(input, &exercise, &reason);
        } else {
            reason = QStringLiteral("type de fichier inconnu (extensions reconnues : %1, .json)").arg(extensionList());
        }
        if (!ok) {
            fail(input, reason);
            ++failed;
            continue;
        }
        pages.append({QFileInfo(input).completeBaseName(), scorm::scormPage(exercise, settings)});
    }
    // A package without one of its exercises would be imported as complete.
    if (failed) {
        fail(output, QStringLiteral("paquet non écrit : %1 entrée(s) en échec").arg(failed));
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
