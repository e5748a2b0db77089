#include "text/file_io.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace qv::text {

bool readFileBytes(const QString &path, QByteArray *bytes, QString *error)
{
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
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    *bytes = std::move(data);
    return true;
}

bool writeFileBytes(const QString &path, const QByteArray &bytes, QString *error)
{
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
