#include "core/text/file_io.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qv::text {

namespace {

// The system's reasons (strerror, as Qt reports them) said in French; a
// reason not listed is passed on as it stands.
QString inFrench(const QString &reason)
{
    static const std::pair<int, const char *> known[] = {
        {ENOSPC, "le disque est plein"},
        {EDQUOT, "le quota du disque est atteint"},
        {ENOTDIR, "une partie du chemin n'est pas un dossier"},
        {ENOENT, "le dossier ou le fichier n'existe pas"},
        {EACCES, "accès refusé"},
        {EPERM, "opération non permise"},
        {EROFS, "le disque est en lecture seule"},
        {EISDIR, "c'est un dossier"},
        {EIO, "erreur de lecture ou d'écriture sur le disque"},
        {ENAMETOOLONG, "le nom du fichier est trop long"},
        {EFBIG, "le fichier est trop gros"},
        {EBUSY, "le fichier est occupé"},
        {ETXTBSY, "le fichier est occupé"},
        {ELOOP, "trop de liens symboliques"},
        {EMFILE, "trop de fichiers ouverts"},
        {ENFILE, "trop de fichiers ouverts"},
        {ENXIO, "le périphérique est absent"},
        {ENODEV, "le périphérique est absent"},
    };
    for (const auto &[number, french] : known) {
        if (reason == QString::fromLocal8Bit(std::strerror(number)))
            return QString::fromUtf8(french);
    }
    return reason;
}

// Writes all of `bytes`. A write that the system cuts short (the disk fills
// up, the file reaches its largest size) is followed by another, which fails
// and gives the device its reason.
bool writeAll(QFileDevice &file, const QByteArray &bytes)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

} // namespace

#ifdef Q_OS_UNIX
namespace {

QString systemReason(int number)
{
    return QString::fromLocal8Bit(std::strerror(number));
}

// One stat, one open, the reads and one close: a batch reads thousands of
// files, and each of Qt's checks costs a call into the system.
bool readFileBytesPosix(const QString &path, QByteArray *bytes, QString *error)
{
    const QByteArray name = QFile::encodeName(path);
    const auto failWith = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    struct stat status;
    if (name.isEmpty() || ::stat(name.constData(), &status) != 0) {
        const int number = name.isEmpty() ? ENOENT : errno;
        if (number == ENOENT || number == ENOTDIR || number == ELOOP)
            return failWith(QStringLiteral("le fichier n'existe pas"));
        return failWith(inFrench(systemReason(number)));
    }
    if (S_ISDIR(status.st_mode))
        return failWith(QStringLiteral("c'est un dossier, pas un fichier"));
    // A device or a pipe would be read without end (/dev/zero) or would wait
    // for a writer that never comes: it is not even opened.
    if (!S_ISREG(status.st_mode))
        return failWith(QStringLiteral("ce n'est pas un fichier ordinaire"));
    if (status.st_size > MaxReadSize)
        return failWith(QStringLiteral("le fichier est trop gros (%1 Mo, au plus %2 Mo)")
                            .arg(qint64(status.st_size) >> 20).arg(MaxReadSize >> 20));
    int fd;
    do
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return failWith(inFrench(systemReason(errno)));
    // The size is a hint: a file may grow or shrink meanwhile, and some
    // (under /proc) say 0. Reading goes on until the end, within the limit.
    QByteArray data(qsizetype(status.st_size) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == data.size()) {
            if (data.size() > MaxReadSize) {
                ::close(fd);
                return failWith(QStringLiteral("le fichier est trop gros (plus de %1 Mo)").arg(MaxReadSize >> 20));
            }
            data.resize(std::max<qsizetype>(data.size() * 2, 4096));
        }
        const ssize_t n = ::read(fd, data.data() + filled, size_t(data.size() - filled));
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int number = errno;
            ::close(fd);
            return failWith(inFrench(systemReason(number)));
        }
        filled += n;
    }
    ::close(fd);
    data.truncate(filled);
    *bytes = std::move(data);
    return true;
}

} // namespace
#endif

bool readFileBytes(const QString &path, QByteArray *bytes, QString *error)
{
#ifdef Q_OS_UNIX
    return readFileBytesPosix(path, bytes, error);
#else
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
    // A device or a pipe would be read without end (/dev/zero) or would wait
    // for a writer that never comes.
    if (!info.isFile()) {
        if (error)
            *error = QStringLiteral("ce n'est pas un fichier ordinaire");
        return false;
    }
    if (info.size() > MaxReadSize) {
        if (error)
            *error = QStringLiteral("le fichier est trop gros (%1 Mo, au plus %2 Mo)")
                         .arg(info.size() >> 20).arg(MaxReadSize >> 20);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = inFrench(file.errorString());
        return false;
    }
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = inFrench(file.errorString());
        return false;
    }
    *bytes = std::move(data);
    return true;
#endif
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
        int maxDepth = 128;
        while (--maxDepth && existing.isSymLink())
            existing.setFile(existing.symLinkTarget());
        if (maxDepth > 0)
            finalName = existing.filePath();
    }
    const bool replacing = existing.exists();

    QFile temporary;
    for (int attempt = 0;; ++attempt) {
        temporary.setFileName(finalName + QStringLiteral(".%1~").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        if (temporary.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered,
                           replacing ? QFileDevice::ReadOwner | QFileDevice::WriteOwner : QFileDevice::Permissions(0x6666)))
            break;
        if (attempt == 16 || !QFileInfo::exists(temporary.fileName())) {
            if (error)
                *error = temporary.errorString();
            return false;
        }
    }
    bool ok = writeAll(temporary, bytes) && temporary.flush();
    // Closing forgets the error: its reason is taken first.
    QString reason = ok ? QString() : temporary.errorString();
    if (ok && replacing)
        temporary.setPermissions(existing.permissions());
    temporary.close();
    if (ok && temporary.error() != QFileDevice::NoError) {
        ok = false;
        reason = temporary.errorString();
    }
    if (!ok) {
        if (error)
            *error = reason;
        temporary.remove();
        return false;
    }
    std::error_code renameError;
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

#ifdef Q_OS_UNIX
namespace {

// writeThroughRename for the two common cases, a new file or a regular file
// replaced, in the fewest calls into the system: the temporary file is
// created, written, given the old file's permissions, closed and renamed over
// the file. `existing` is the old file's status, or null for a new file.
bool writeRegularPosix(const QString &path, const QByteArray &name, const struct stat *existing,
                       const QByteArray &bytes, QString *error)
{
    const auto failWith = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (existing && ::access(name.constData(), W_OK) != 0)
        return failWith(QSaveFile::tr("Existing file %1 is not writable").arg(path));
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x~", unsigned(QRandomGenerator::global()->generate()));
        temporary = name + suffix;
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, existing ? 0600 : 0666);
        if (fd < 0 && errno != EINTR && (errno != EEXIST || attempt == 16))
            return failWith(systemReason(errno));
    }
    int failure = 0;
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failure = n < 0 ? errno : EIO;
            break;
        }
        written += n;
    }
    if (!failure && existing && ::fchmod(fd, existing->st_mode & 0777) != 0)
        failure = errno;
    if (::close(fd) != 0 && !failure && errno != EINTR)
        failure = errno;
    if (!failure && ::rename(temporary.constData(), name.constData()) != 0)
        failure = errno;
    if (failure) {
        ::unlink(temporary.constData());
        return failWith(systemReason(failure));
    }
    return true;
}

} // namespace
#endif

namespace {

bool writeWhole(const QString &path, const QByteArray &bytes, QString *error, Durability durability)
{
#ifdef Q_OS_UNIX
    if (durability == Durability::Unsynced) {
        const QByteArray name = QFile::encodeName(path);
        struct stat status;
        if (!name.isEmpty()) {
            if (::lstat(name.constData(), &status) == 0) {
                if (S_ISREG(status.st_mode))
                    return writeRegularPosix(path, name, &status, bytes, error);
            } else if (errno == ENOENT) {
                return writeRegularPosix(path, name, nullptr, bytes, error);
            }
        }
        // Links, folders, devices and paths that cannot be looked at: below.
    }
#endif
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
        if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            if (error)
                *error = device.errorString();
            return false;
        }
        if (!writeAll(device, bytes) || !device.flush()) {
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (!writeAll(file, bytes)) {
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

} // namespace

bool writeFileBytes(const QString &path, const QByteArray &bytes, QString *error, Durability durability)
{
    const bool written = writeWhole(path, bytes, error, durability);
    if (!written && error)
        *error = inFrench(*error);
    return written;
}

} // namespace qv::text
