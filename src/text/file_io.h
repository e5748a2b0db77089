#pragma once

#include <QByteArray>
#include <QString>

namespace qv::text {

// Reads a whole regular file. On failure returns false and sets `error` to a
// French reason (the caller adds the path).
bool readFileBytes(const QString &path, QByteArray *bytes, QString *error);

// Writes a whole file through QSaveFile: either the new contents are complete
// or the old file (if any) stays as it was. On failure returns false and sets
// `error` to the reason.
bool writeFileBytes(const QString &path, const QByteArray &bytes, QString *error);

} // namespace qv::text
