/*
 * Writes and finds crash-recovery copies of editors' unsaved work. Each RecoveryCopy owns one JSON
 * file named from the process number and a fresh UUID; writeTyped stores the work base64-encoded,
 * together with the type, the file name, the time and what identifies the writing process (pid,
 * machine boot, process start). At start-up orphanedRecoveryCopies reads every copy in the folder,
 * skips unreadable, foreign-format and unknown-type files and those whose process still runs, and
 * returns the rest sorted by time written. recoveryQuestion and recoveryButtons supply the text of
 * the dialog that asks what to do with each one.
 */
#include "gui/recovery.h"

#include "core/lesson/lesson_file.h"
#include "core/text/file_io.h"
#include "core/text/json_fields.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace qv {

namespace {

constexpr QLatin1StringView Format{"quorvane-recovery"};

// What tells this start of the machine from the others (Linux), "" elsewhere.
QString bootId()
{
    // Both the boot id and the process start come out empty where /proc is missing, so on such
    // systems only the process number and kill() are used.
    QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().trimmed()) : QString();
}

// When the process `pid` started, in clock ticks since the machine started
// (Linux); "" when unknown. With the process number it names one process:
// a number taken again by a later process gives another start.
QString processStart(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray stat = file.readAll();
    // The fields after the command name, which is in parentheses and may hold anything.
    const qsizetype end = stat.lastIndexOf(')');
    if (end < 0)
        return {};
    // Skipping ") " makes the first field field 3, so field 22 is at index 19.
    const QList<QByteArray> fields = stat.mid(end + 2).split(' ');
    constexpr int StartTime = 22 - 3; // field 22, counted from field 3
    return fields.size() > StartTime ? QString::fromLatin1(fields.at(StartTime)) : QString();
}

bool processRuns(qint64 pid, const QString &boot, const QString &started)
{
    if (pid <= 0)
        return false;
    // An empty boot id on both sides compares equal and lets the check go on.
    if (boot != bootId())
        return false; // the machine has started again since
    // A gone process, or another one now using that number, reads a different start or "" and
    // counts as not running.
    if (!started.isEmpty())
        return processStart(pid) == started;
    // EPERM means the process exists but belongs to another user, so it counts as running.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

} // namespace

QString recoveryFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).filePath(QStringLiteral("recovery"));
}

int recoveryInterval()
{
    bool ok = false;
    // Example: "5000" gives 5000; unset, "abc", "0" or "-1" all give 30000.
    const int ms = qEnvironmentVariableIntValue("QUORVANE_RECOVERY_INTERVAL_MS", &ok);
    return ok && ms > 0 ? ms : 30000;
}

// The UUID keeps two editors of one process apart; the pid prefix keeps two processes apart.
RecoveryCopy::RecoveryCopy()
    : m_path(QDir(recoveryFolder())
                 .filePath(QStringLiteral("%1-%2.json")
                               .arg(QCoreApplication::applicationPid())
                               .arg(QUuid::createUuid().toString(QUuid::WithoutBraces))))
{
}

bool RecoveryCopy::write(ExerciseKind kind, const QString &fileName, const QByteArray &bytes, QString *error)
{
    // The classic extension; a type without a classic file, by its name.
    return writeTyped(hasClassicFile(kind) ? extensionOf(kind) : typeInfo(kind).jsonName.toString(), fileName, bytes,
                      error);
}

bool RecoveryCopy::writeLesson(const QString &fileName, const QByteArray &bytes, QString *error)
{
    return writeTyped(LessonFileExtension.toString(), fileName, bytes, error);
}

bool RecoveryCopy::writeTyped(const QString &type, const QString &fileName, const QByteArray &bytes, QString *error)
{
    // The folder is made on every write, so a folder deleted while the program runs is recreated.
    if (!QDir().mkpath(QFileInfo(m_path).path())) {
        // `error` may be null; it is then left untouched.
        if (error)
            *error = QStringLiteral("impossible de créer le dossier %1").arg(QFileInfo(m_path).path());
        return false;
    }
    const qint64 pid = QCoreApplication::applicationPid();
    const QJsonObject copy{
        {QStringLiteral("format"), Format},
        {QStringLiteral("pid"), pid},
        {QStringLiteral("boot"), bootId()},
        {QStringLiteral("started"), processStart(pid)},
        {QStringLiteral("type"), type},
        {QStringLiteral("file"), fileName},
        {QStringLiteral("written"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
        {QStringLiteral("bytes"), QString::fromLatin1(bytes.toBase64())},
    };
    return text::writeFileBytes(m_path, QJsonDocument(copy).toJson(QJsonDocument::Compact), error);
}

void RecoveryCopy::remove()
{
    // The result is ignored: a copy that was never written, or is already gone, is not an error.
    QFile::remove(m_path);
}

QList<RecoveredWork> orphanedRecoveryCopies()
{
    QList<std::pair<QString, RecoveredWork>> found; // with the time written
    const QDir folder(recoveryFolder());
    for (const QFileInfo &info : folder.entryInfoList({QStringLiteral("*.json")}, QDir::Files)) {
        QByteArray bytes;
        QString error;
        if (!text::readFileBytes(info.filePath(), &bytes, &error))
            continue;
        const QJsonObject copy = text::jsonDocumentFromUtf8(bytes).object();
        // Any JSON file of another format left in the folder is passed over.
        if (copy.value(QLatin1String("format")).toString() != Format)
            continue;
        const QString type = copy.value(QLatin1String("type")).toString();
        // A made-up file name carrying `type` lets kindFromFileName match a classic extension; the
        // loop then matches the types stored by JSON name.
        auto kind = kindFromFileName(QStringLiteral("x") + type);
        for (ExerciseKind each : exerciseKinds()) {
            if (!hasClassicFile(each) && typeInfo(each).jsonName == type)
                kind = each;
        }
        const bool lesson = type == LessonFileExtension;
        if (!kind && !lesson)
            continue;
        // Copies of processes still running are skipped, including those of this process.
        if (processRuns(copy.value(QLatin1String("pid")).toInteger(), copy.value(QLatin1String("boot")).toString(),
                        copy.value(QLatin1String("started")).toString()))
            continue; // the editor that keeps it still runs
        RecoveredWork work;
        work.copyPath = info.filePath();
        work.kind = kind.value_or(ExerciseKind{});
        work.lesson = lesson;
        work.fileName = copy.value(QLatin1String("file")).toString();
        work.bytes = QByteArray::fromBase64(copy.value(QLatin1String("bytes")).toString().toLatin1());
        work.written = QDateTime::fromString(copy.value(QLatin1String("written")).toString(), Qt::ISODateWithMs);
        found.append({copy.value(QLatin1String("written")).toString(), work});
    }
    // ISO UTC strings in one format sort in time order; a copy with no time sorts first, and ties
    // keep the folder's order.
    std::stable_sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<RecoveredWork> works;
    for (const auto &entry : found)
        works.append(entry.second);
    return works;
}

QString recoveryQuestion(const RecoveredWork &work)
{
    const QString file = !work.fileName.isEmpty() ? work.fileName
        : work.lesson ? QStringLiteral("la séance jamais enregistrée")
                      : QStringLiteral("l'exercice «\u00a0%1\u00a0» jamais enregistré").arg(typeInfo(work.kind).displayName);
    // The time stored is UTC; it is shown in local time, and left out when it could not be parsed.
    const QString when = work.written.isValid()
        ? QStringLiteral(" (copie du %1)").arg(work.written.toLocalTime().toString(QStringLiteral("dd/MM/yyyy 'à' HH:mm")))
        : QString();
    return QStringLiteral("Des modifications non enregistrées de %1 ont été retrouvées%2. Les restaurer\u00a0?\n\n"
                          "«\u00a0Plus tard\u00a0» garde la copie pour le prochain démarrage.")
        .arg(file, when);
}

QStringList recoveryButtons()
{
    return {QStringLiteral("Restaurer"), QStringLiteral("Plus tard"), QStringLiteral("Supprimer la copie")};
}

} // namespace qv
