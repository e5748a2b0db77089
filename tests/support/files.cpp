/*
 * Reads and writes test files with QFile alone: an unreadable file reads as "<absent>", and a
 * failed open or short write fails the test.
 */
#include "support/files.h"

#include <QFile>
#include <QTest>

namespace qv::test {

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

void writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    QVERIFY2(f.write(bytes) == bytes.size(), qPrintable(path));
}

} // namespace qv::test
