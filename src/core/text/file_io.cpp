#include "core/text/file_io.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qv::text {

namespace {

// The system's reasons in French.
QString reasonFor(int number)
{
    static const std::pair<int, const char *> known[] = {
        {ENOSPC, "le disque est plein"},
#ifdef EDQUOT
        {EDQUOT, "le quota du disque est atteint"},
#endif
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
        {ELOOP, "le chemin passe par une boucle de liens symboliques"},
        {EMFILE, "trop de fichiers ouverts"},
        {ENFILE, "trop de fichiers ouverts"},
        {ENXIO, "le périphérique est absent"},
        {ENODEV, "le périphérique est absent"},
        {ENOMEM, "la mémoire manque"},
        {EXDEV, "le fichier est sur un autre disque"},
#ifdef ESTALE
        {ESTALE, "le fichier n'est plus accessible sur le disque réseau"},
#endif
        {ETIMEDOUT, "le disque ne répond pas"},
        {EINVAL, "opération impossible sur ce disque"},
        {EOPNOTSUPP, "opération impossible sur ce disque"},
    };
    for (const auto &[known_number, french] : known) {
        if (number == known_number)
            return QString::fromUtf8(french);
    }
    return QStringLiteral("erreur du système n° %1").arg(number);
}

// --- The seam of the tests -------------------------------------------------

std::atomic<int> scopedFaultStep{-1};
std::atomic<int> scopedFaultNumber{0};

struct Fault {
    int step = -1;
    int number = 0;
};

// QUORVANE_WRITE_FAULT=step:ERROR
Fault faultOfEnvironment()
{
    const QByteArray value = qgetenv("QUORVANE_WRITE_FAULT").toLower();
    if (value.isEmpty())
        return {};
    static const std::pair<const char *, WriteStep> steps[] = {
        {"create", WriteStep::Create}, {"write", WriteStep::Write}, {"permissions", WriteStep::Permissions},
        {"sync", WriteStep::Sync},     {"close", WriteStep::Close}, {"rename", WriteStep::Rename},
    };
    static const std::pair<const char *, int> numbers[] = {
        {"enospc", ENOSPC}, {"eio", EIO}, {"erofs", EROFS}, {"eacces", EACCES},
    };
    const QList<QByteArray> parts = value.split(':');
    Fault fault;
    for (const auto &[name, step] : steps) {
        if (parts.value(0) == name)
            fault.step = int(step);
    }
    for (const auto &[name, number] : numbers) {
        if (parts.value(1) == name)
            fault.number = number;
    }
    return fault.step >= 0 && fault.number ? fault : Fault{};
}

// The error that the seam puts in place of `step`'s, 0 when none.
int injectedFailure(WriteStep step)
{
    const int scoped = scopedFaultStep.load(std::memory_order_relaxed);
    if (scoped >= 0)
        return scoped == int(step) ? scopedFaultNumber.load(std::memory_order_relaxed) : 0;
    static const Fault environment = faultOfEnvironment();
    return environment.step == int(step) ? environment.number : 0;
}

// --- Temporary files -------------------------------------------------------

constexpr char TemporarySuffix[] = ".quorvane-tmp";
constexpr qsizetype TemporarySuffixSize = sizeof TemporarySuffix - 1;
constexpr qsizetype NameMax = 255;

bool isTemporaryName(QByteArrayView name)
{
    // ".", at least one byte of the name, ".", eight hexadecimal digits, the suffix.
    constexpr qsizetype tail = 1 + 8 + TemporarySuffixSize;
    if (name.size() < 2 + tail || name.front() != '.' || !name.endsWith(TemporarySuffix))
        return false;
    const QByteArrayView number = name.sliced(name.size() - tail, 9);
    if (number.front() != '.')
        return false;
    for (const char c : number.sliced(1)) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

// The temporary file beside `target` (a path in the system's encoding).
QByteArray temporaryPath(const QByteArray &target)
{
    const qsizetype slash = target.lastIndexOf('/');
    QByteArray base = target.mid(slash + 1);
    // A long name is shortened (at a character's start) so that the
    // temporary name still fits in the folder.
    constexpr qsizetype room = NameMax - 2 - 8 - TemporarySuffixSize;
    if (base.size() > room) {
        base.truncate(room);
        qsizetype start = base.size() - 1;
        while (start > 0 && (uchar(base.at(start)) & 0xC0) == 0x80)
            --start;
        const uchar lead = uchar(base.at(start));
        const qsizetype length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (start + length > base.size())
            base.truncate(start);
    }
    char number[16];
    std::snprintf(number, sizeof number, ".%08x", unsigned(QRandomGenerator::global()->generate()));
    return target.left(slash + 1) + '.' + base + number + TemporarySuffix;
}

} // namespace

bool isTemporaryFileName(const QString &name)
{
    return isTemporaryName(QFile::encodeName(name));
}

ScopedWriteFault::ScopedWriteFault(WriteStep step, int number)
{
    scopedFaultNumber.store(number);
    scopedFaultStep.store(int(step));
}

ScopedWriteFault::~ScopedWriteFault()
{
    scopedFaultStep.store(-1);
    scopedFaultNumber.store(0);
}

#ifdef Q_OS_UNIX
namespace {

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
        if (number == ENOENT || number == ENOTDIR)
            return failWith(QStringLiteral("le fichier n'existe pas"));
        return failWith(reasonFor(number));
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
        return failWith(reasonFor(errno));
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
            return failWith(reasonFor(number));
        }
        filled += n;
    }
    ::close(fd);
    data.truncate(filled);
    *bytes = std::move(data);
    return true;
}

// Temporary files of programs killed while writing into `folder` ("" for the
// current folder), once per folder and process: those a minute old that no
// writer holds any more (a writer keeps a lock on its temporary file).
void removeStaleTemporaries(const QByteArray &folder)
{
    static std::mutex mutex;
    static QSet<QByteArray> looked;
    {
        const std::lock_guard lock(mutex);
        if (looked.contains(folder))
            return;
        looked.insert(folder);
    }
    DIR *dir = ::opendir(folder.isEmpty() ? "." : folder.constData());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    const std::time_t now = std::time(nullptr);
    while (const dirent *entry = ::readdir(dir)) {
        if (!isTemporaryName(QByteArrayView(entry->d_name)))
            continue;
        struct stat status;
        if (::fstatat(dirFd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode)
            || now - status.st_mtime < 60)
            continue;
        const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dirFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

// Writes all of `bytes` to `fd`; 0 or the system's error.
int writeAll(int fd, const QByteArray &bytes)
{
    if (const int injected = injectedFailure(WriteStep::Write)) {
        // As a disk that fills up: part of the bytes, then the error.
        [[maybe_unused]] const ssize_t part = ::write(fd, bytes.constData(), size_t(bytes.size() / 2));
        return injected;
    }
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return EIO;
        written += n;
    }
    return 0;
}

// Closes `fd` in any case; 0 or the error the system reports (some network
// disks report a failed write only here).
int closeFile(int fd)
{
    const int injected = injectedFailure(WriteStep::Close);
    // EINTR: on Linux the file is closed all the same.
    if (::close(fd) != 0 && errno != EINTR && !injected)
        return errno;
    return injected;
}

// A device or a pipe (/dev/full, /dev/stdout) is written directly: replacing
// it by a renamed regular file would break the system.
bool writeDevice(const QByteArray &name, const QByteArray &bytes, int *failure)
{
    if ((*failure = injectedFailure(WriteStep::Create)))
        return false;
    // Without O_NONBLOCK a pipe that nobody reads would keep the program waiting.
    int fd;
    do
        fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        *failure = errno;
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    *failure = writeAll(fd, bytes);
    const int closed = closeFile(fd);
    if (!*failure)
        *failure = closed;
    return !*failure;
}

// Follows the symbolic links from `name` to the file they lead to, which may
// not exist yet (then the link's target is created). 0, or ELOOP after 40 links.
int followLinks(QByteArray *name)
{
    for (int links = 0;; ++links) {
        struct stat status;
        if (::lstat(name->constData(), &status) != 0 || !S_ISLNK(status.st_mode))
            return 0;
        if (links == 40)
            return ELOOP;
        char target[4096];
        const ssize_t n = ::readlink(name->constData(), target, sizeof target);
        if (n < 0)
            return errno;
        if (n == ssize_t(sizeof target))
            return ENAMETOOLONG;
        QByteArray next(target, n);
        if (!next.startsWith('/'))
            next.prepend(name->left(name->lastIndexOf('/') + 1));
        *name = next;
    }
}

bool writeFileBytesPosix(const QString &path, const QByteArray &bytes, QString *error, Durability durability)
{
    const auto failWith = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    const auto failWithNumber = [&failWith](int number) { return failWith(reasonFor(number)); };
    QByteArray name = QFile::encodeName(path);
    if (name.isEmpty())
        return failWithNumber(ENOENT);

    // What is there: nothing, a regular file, a link, a folder or a device.
    // One lstat for a new file and for a regular file replaced.
    struct stat status;
    bool exists = ::lstat(name.constData(), &status) == 0;
    if (!exists && errno != ENOENT)
        return failWithNumber(errno);
    if (exists && S_ISLNK(status.st_mode)) {
        // What the link leads to, through the system, then the path to it.
        exists = ::stat(name.constData(), &status) == 0;
        if (!exists && errno != ENOENT)
            return failWithNumber(errno);
        if (exists && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) {
            int failure = 0;
            return writeDevice(name, bytes, &failure) || failWithNumber(failure);
        }
        if (const int number = followLinks(&name))
            return failWithNumber(number);
    }
    if (exists && S_ISDIR(status.st_mode))
        return failWith(QStringLiteral("un dossier porte déjà ce nom"));
    if (exists && !S_ISREG(status.st_mode)) {
        int failure = 0;
        return writeDevice(name, bytes, &failure) || failWithNumber(failure);
    }
    if (exists && ::access(name.constData(), W_OK) != 0) {
        const int number = errno;
        // EPERM: an immutable file (chattr +i), which even root may not replace.
        return failWith(number == EACCES || number == EPERM ? QStringLiteral("le fichier existant est protégé en écriture")
                                                            : reasonFor(number));
    }

    const qsizetype slash = name.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray() : name.left(slash == 0 ? 1 : slash);
    removeStaleTemporaries(folder);

    // The temporary file: private until it takes the old file's permissions
    // (a new file is made as any other, 0666 less the umask).
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        if (const int injected = injectedFailure(WriteStep::Create))
            return failWithNumber(injected);
        temporary = temporaryPath(name);
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY,
                    exists ? 0600 : 0666);
        if (fd < 0 && errno != EINTR && (errno != EEXIST || attempt == 16))
            return failWithNumber(errno);
    }
    // Held until closed: another program cleaning the folder leaves it alone.
    ::flock(fd, LOCK_EX | LOCK_NB);

    int failure = writeAll(fd, bytes);
    if (!failure && exists) {
        if ((failure = injectedFailure(WriteStep::Permissions)) == 0) {
            // The owner first (only root may give a file away: otherwise the
            // new file is the writer's, as any file it makes), then the mode.
            if ((status.st_uid != ::geteuid() || status.st_gid != ::getegid())
                && ::fchown(fd, status.st_uid, status.st_gid) != 0) {
                // Kept as the writer's.
            }
            if (::fchmod(fd, status.st_mode & 0777) != 0)
                failure = errno;
        }
    }
    if (!failure && durability == Durability::Synced) {
        if ((failure = injectedFailure(WriteStep::Sync)) == 0 && ::fsync(fd) != 0) {
            failure = errno;
            // A file system that cannot sync (some network or FUSE ones)
            // has nothing to wait for.
            if (failure == EINVAL || failure == EOPNOTSUPP)
                failure = 0;
        }
    }
    const int closed = closeFile(fd);
    if (!failure)
        failure = closed;
    if (!failure && (failure = injectedFailure(WriteStep::Rename)) == 0
        && ::rename(temporary.constData(), name.constData()) != 0)
        failure = errno;
    if (failure) {
        ::unlink(temporary.constData());
        return failWithNumber(failure);
    }
    if (durability == Durability::Synced) {
        // The rename itself on the disk. It is done: a failure here cannot
        // give the old file back, and the new one is complete.
        const int dirFd = ::open(folder.isEmpty() ? "." : folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd >= 0) {
            ::fsync(dirFd);
            ::close(dirFd);
        }
    }
    return true;
}

} // namespace
#else
namespace {

QString inFrench(const QString &reason)
{
    for (const int number : {ENOSPC, ENOTDIR, ENOENT, EACCES, EPERM, EROFS, EISDIR, EIO, ENAMETOOLONG, EFBIG, EBUSY,
                             ELOOP, EMFILE, ENFILE, ENXIO, ENODEV}) {
        if (reason == QString::fromLocal8Bit(std::strerror(number)))
            return reasonFor(number);
    }
    return QStringLiteral("erreur du système (%1)").arg(reason);
}

// The same steps through Qt, on systems without the calls above.
bool writeFileBytesQt(const QString &path, const QByteArray &bytes, QString *error, Durability)
{
    const auto failWith = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    QFileInfo existing(path);
    if (existing.isDir())
        return failWith(QStringLiteral("un dossier porte déjà ce nom"));
    if (existing.exists() && !existing.isWritable())
        return failWith(QStringLiteral("le fichier existant est protégé en écriture"));
    const QString target = existing.exists() ? existing.canonicalFilePath() : path;
    if (const int injected = injectedFailure(WriteStep::Create))
        return failWith(reasonFor(injected));
    QFile temporary;
    for (int attempt = 0;; ++attempt) {
        temporary.setFileName(QFile::decodeName(temporaryPath(QFile::encodeName(target))));
        if (temporary.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            break;
        if (attempt == 16 || !temporary.exists())
            return failWith(inFrench(temporary.errorString()));
    }
    int failure = injectedFailure(WriteStep::Write);
    QString reason;
    if (!failure && temporary.write(bytes) != bytes.size())
        reason = inFrench(temporary.errorString());
    if (!failure && reason.isEmpty() && existing.exists()) {
        failure = injectedFailure(WriteStep::Permissions);
        if (!failure && !temporary.setPermissions(existing.permissions()))
            reason = inFrench(temporary.errorString());
    }
    temporary.close();
    if (!failure && reason.isEmpty())
        failure = injectedFailure(WriteStep::Close);
    if (!failure && reason.isEmpty() && temporary.error() != QFileDevice::NoError)
        reason = inFrench(temporary.errorString());
    if (!failure && reason.isEmpty())
        failure = injectedFailure(WriteStep::Rename);
    if (!failure && reason.isEmpty()) {
        std::error_code renameError;
        std::filesystem::rename(std::filesystem::path(temporary.fileName().toStdU16String()),
                                std::filesystem::path(target.toStdU16String()), renameError);
        if (renameError)
            failure = renameError.value();
    }
    if (failure || !reason.isEmpty()) {
        temporary.remove();
        return failWith(failure ? reasonFor(failure) : reason);
    }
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

bool writeFileBytes(const QString &path, const QByteArray &bytes, QString *error, Durability durability)
{
#ifdef Q_OS_UNIX
    return writeFileBytesPosix(path, bytes, error, durability);
#else
    return writeFileBytesQt(path, bytes, error, durability);
#endif
}

} // namespace qv::text
