#pragma once

#include <QByteArray>
#include <QString>

namespace qv::text {

// The largest file read: far beyond any exercise or settings file, and small
// enough for its text to fit in memory several times over.
inline constexpr qint64 MaxReadSize = qint64(256) << 20;

// Reads a whole regular file (not a folder, a device or a pipe) of at most
// MaxReadSize bytes. On failure returns false and sets `error` to a French
// reason (the caller adds the path).
bool readFileBytes(const QString &path, QByteArray *bytes, QString *error);

// How a written file reaches the disk. Synced waits until the new contents are
// on the disk before they replace the old file: for the teacher's own files.
// Unsynced leaves the flushing to the system, as a copy does: for pages written
// in bulk, which can always be converted again.
enum class Durability { Synced, Unsynced };

// The one writer of every file the program writes (exercise files, pages,
// packages, recovery copies). The bytes go into a temporary file in the same
// folder, which replaces the old file by a rename once every step has
// succeeded: either the new contents are complete or the old file (if any)
// stays exactly as it was and the temporary file is gone. A symbolic link
// stays a link (its target is replaced); a replaced file keeps its
// permissions and owner. A device or a pipe (/dev/full) is written directly.
// On failure returns false and sets `error` to the reason, in French.
bool writeFileBytes(const QString &path, const QByteArray &bytes, QString *error,
                    Durability durability = Durability::Synced);

// The steps of writing a file, each checked. There is no buffer of the
// program's own to flush: every write hands its bytes to the system, and the
// system's own buffers are flushed by Sync (Synced) and reported by Close.
enum class WriteStep {
    Create,      // the temporary file (or the device) is opened
    Write,       // the bytes are written
    Permissions, // a replaced file's permissions and owner are given to the new one
    Sync,        // the contents reach the disk (Synced only)
    Close,       // the file is closed
    Rename,      // the temporary file replaces the old one
};

// A seam for the tests: while an object lives, every write of a file fails at
// `step` with the system's error `number` (ENOSPC, EIO…), as the system would
// fail it. The environment variable QUORVANE_WRITE_FAULT=step:ERROR, e.g.
// "rename:ENOSPC" or "sync:EIO" (steps: create, write, permissions, sync,
// close, rename), does the same for a whole process, for the tests of the
// command line.
class ScopedWriteFault
{
public:
    ScopedWriteFault(WriteStep step, int number);
    ~ScopedWriteFault();
    ScopedWriteFault(const ScopedWriteFault &) = delete;
    ScopedWriteFault &operator=(const ScopedWriteFault &) = delete;
};

// The name of a temporary file of writeFileBytes for the file named `name`
// (hidden, never taken for a page or an exercise): ".name.1a2b3c4d.quorvane-tmp".
// Such files left by a program killed while writing are removed, once a minute
// old, by the next program that writes into their folder.
bool isTemporaryFileName(const QString &name);

} // namespace qv::text
