/*
 * Reads whole files into memory and writes byte arrays to a path, reporting failures as text
 * through an optional error pointer. An existing file that is not regular, such as a device or
 * pipe, is written directly. Any other target is replaced by a temporary file. By default this
 * goes through QSaveFile, which syncs on commit; for Durability::Unsynced it goes through
 * writeThroughRename, which renames without syncing.
 */
#include "text/file_io.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

namespace qv::text {

bool readFileBytes(const QString &path, QByteArray *bytes, QString *error)
{
    // Checking existence and folders first gives a specific message; on every failure *bytes is
    // left untouched.
    const QFileInfo info(path);
    if (!info.exists()) {
        if (error)
            *error = QStringLiteral("le fichier n'existe pas");
        return false;
    }
    if (info.isDir()) {
        if (error)
            *error = QStringLiteral("c'est un dossier, pas un fichier");
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QByteArray data = file.readAll();
    // readAll also returns empty data on error, so only the error state separates a failed read
    // from an empty file.
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    *bytes = std::move(data);
    return true;
}

namespace {

// QSaveFile's replacement without its wait for the disk: the same checks, the
// same permissions (those of the file replaced, else 0666 less the umask) and
// the same symbolic-link handling (the link's target is replaced).
bool writeThroughRename(const QString &path, const QByteArray &bytes, QString *error)
{
    QFileInfo existing(path);
    if (existing.exists() && !existing.isWritable()) {
        if (error)
            *error = QSaveFile::tr("Existing file %1 is not writable").arg(path);
        return false;
    }
    QString finalName = path;
    if (existing.isSymLink()) {
        // Follows at most 127 links; for a -> b -> c, where c is a file, c is replaced. If the
        // chain is still a link after 127 hops, finalName stays path.
        int maxDepth = 128;
        while (--maxDepth && existing.isSymLink())
            existing.setFile(existing.symLinkTarget());
        if (maxDepth > 0)
            finalName = existing.filePath();
    }
    const bool replacing = existing.exists();

    QFile temporary;
    for (int attempt = 0;; ++attempt) {
        // The name is the target plus "." plus eight random hex digits plus "~", such as
        // "x.QVB.0a1b2c3d~".
        temporary.setFileName(finalName + QStringLiteral(".%1~").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        if (temporary.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                           replacing ? QFileDevice::ReadOwner | QFileDevice::WriteOwner : QFileDevice::Permissions(0x6666)))
            break;
        // A retry happens only when the name already existed, for at most 17 tries; any other open
        // failure returns at once.
        if (attempt == 16 || !QFileInfo::exists(temporary.fileName())) {
            if (error)
                *error = temporary.errorString();
            return false;
        }
    }
    bool ok = temporary.write(bytes) == bytes.size() && temporary.flush();
    // The replaced file's permissions are copied only after a full, flushed write.
    if (ok && replacing)
        temporary.setPermissions(existing.permissions());
    temporary.close();
    ok = ok && temporary.error() == QFileDevice::NoError;
    if (!ok) {
        if (error)
            *error = temporary.errorString();
        // On failure the temporary file is removed and the target is not touched.
        temporary.remove();
        return false;
    }
    std::error_code renameError;
    // The UTF-16 paths keep non-ASCII names intact; the rename replaces an existing target.
    std::filesystem::rename(std::filesystem::path(temporary.fileName().toStdU16String()),
                            std::filesystem::path(finalName.toStdU16String()), renameError);
    if (renameError) {
        if (error)
            *error = QString::fromLocal8Bit(renameError.message());
        temporary.remove();
        return false;
    }
    return true;
}

} // namespace

bool writeFileBytes(const QString &path, const QByteArray &bytes, QString *error, Durability durability)
{
    // A folder at the path is refused before any other check.
    if (QFileInfo(path).isDir()) {
        if (error)
            *error = QStringLiteral("un dossier porte déjà ce nom");
        return false;
    }
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        // A device or a pipe (such as /dev/full) must not be replaced by a
        // renamed regular file: write into it directly and check every step.
        QFile device(path);
        // Unbuffered, so a write error shows up in the write call itself.
        if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            if (error)
                *error = device.errorString();
            return false;
        }
        if (device.write(bytes) != bytes.size() || !device.flush()) {
            if (error)
                *error = device.errorString();
            return false;
        }
        device.close();
        if (device.error() != QFileDevice::NoError) {
            if (error)
                *error = device.errorString();
            return false;
        }
        return true;
    }
    if (durability == Durability::Unsynced)
        return writeThroughRename(path, bytes, error);
    // The target is replaced only by commit; a failed write is cancelled and leaves the target as
    // it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace qv::text
