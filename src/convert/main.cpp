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

#include <cstdio>
#include <unistd.h>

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
QStringList expandInputs(const QStringList &named)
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
    if (!info.exists() || info.isSymLink()) {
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

    const QStringList inputs = expandInputs(named);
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

    // The pages written by this run, with the input each came from: two inputs
    // of the same name ("a/exo.QVD", "b/exo.QVB") must not share one page.
    QHash<QString, QString> written;
    const bool progress = inputs.size() > 20 && isatty(fileno(stderr));
    int done = 0;
    int failed = 0;
    for (qsizetype n = 0; n < inputs.size(); ++n) {
        const QString &input = inputs.at(n);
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
        if (inputSet.contains(canonical(target))) {
            fail(input, QStringLiteral("la page « %1 » remplacerait une des entrées").arg(target));
            ++failed;
            continue;
        }
        if (const auto earlier = written.constFind(canonical(target)); earlier != written.constEnd()) {
            fail(input, QStringLiteral("la page « %1 » vient d'être écrite pour « %2 »").arg(target, *earlier));
            ++failed;
            continue;
        }
        AnyExercise exercise;
        if (!readInput(input, &exercise, &reason)) {
            fail(input, reason);
            ++failed;
            continue;
        }
        // Pages can always be converted again: they are not flushed to the disk one by one.
        if (!text::writeFileBytes(target, pageFileBytes(exercise, settings), &reason, text::Durability::Unsynced)) {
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
