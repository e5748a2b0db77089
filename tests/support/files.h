#pragma once

// Reading and writing test files directly, without the program's own file code.
#include <QByteArray>
#include <QString>

namespace qv::test {

// The bytes of the file, or "<absent>" when it cannot be read.
QByteArray contents(const QString &path);
// Writes the bytes as they are; the test fails when it cannot.
void writeRaw(const QString &path, const QByteArray &bytes);

} // namespace qv::test
