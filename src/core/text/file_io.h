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

// Writes a whole file through a temporary file in the same folder, renamed over
// the old one: either the new contents are complete or the old file (if any)
// stays as it was. On failure returns false and sets `error` to the reason,
// in French.
bool writeFileBytes(const QString &path, const QByteArray &bytes, QString *error,
                    Durability durability = Durability::Synced);

} // namespace qv::text
