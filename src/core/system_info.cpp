/*
 * Finds and starts the system-information program through the Registry interface. It reads the
 * PATH value of the MSINFO key first, then the folder under Shared Tools Location with
 * MSINFO32.EXE appended. It shows SystemInformationUnavailable when neither gives a program that
 * starts. Off Windows, systemRegistry returns a StandInRegistry whose only key is MSINFO; its PATH
 * is the first listed program that QStandardPaths::findExecutable locates. readRegistryValue
 * opens, queries and closes one key, turning a string or DWORD value into text.
 */
#include "core/system_info.h"

#include <QStandardPaths>
#include <QStringList>

namespace qv {

namespace {

constexpr quint32 KeyAccess = 0x2003F;
const QString MsinfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString SharedToolsKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
// Handle given out for the MSINFO key; RegQueryValueExA answers only for this handle.
constexpr Registry::Handle StandInMsinfoKey = 1;

} // namespace

QStringList StandInRegistry::programCandidates()
{
    return {QStringLiteral("kinfocenter"), QStringLiteral("hardinfo"), QStringLiteral("hardinfo2"),
            QStringLiteral("gnome-system-monitor"), QStringLiteral("mate-system-monitor"),
            QStringLiteral("xfce4-taskmanager")};
}

long StandInRegistry::RegOpenKeyExA(Handle root, const QString &subKey, quint32, quint32, Handle *result)
{
    *result = 0;
    // Key paths compare case-insensitively; every other root or path fails with 2 and leaves
    // *result at zero.
    if (root == LocalMachine && subKey.compare(MsinfoKey, Qt::CaseInsensitive) == 0) {
        *result = StandInMsinfoKey;
        return ERROR_SUCCESS;
    }
    return 2; // ERROR_FILE_NOT_FOUND
}

long StandInRegistry::RegQueryValueExA(Handle key, const QString &valueName, quint32 *type, QByteArray *data, quint32 *size)
{
    if (key != StandInMsinfoKey || valueName.compare(QLatin1String("PATH"), Qt::CaseInsensitive) != 0)
        return 2;
    for (const QString &candidate : programCandidates()) {
        const QString found = QStandardPaths::findExecutable(candidate);
        if (found.isEmpty())
            continue;
        QByteArray value = found.toLocal8Bit();
        value.append('\0');
        // *size is the caller's capacity; a path plus its terminating zero that does not fit fails
        // with 234 without trying later candidates.
        if (quint32(value.size()) > *size)
            return 234; // ERROR_MORE_DATA
        data->replace(0, value.size(), value);
        *type = REG_SZ;
        *size = quint32(value.size());
        return ERROR_SUCCESS;
    }
    return 2;
}

long StandInRegistry::RegCloseKey(Handle)
{
    return ERROR_SUCCESS;
}

#ifndef Q_OS_WIN
Registry &systemRegistry()
{
    static StandInRegistry registry;
    return registry;
}
#endif

bool readRegistryValue(Registry &registry, Registry::Handle root, const QString &keyPath, const QString &valueName, QString *text)
{
    Registry::Handle key = 0;
    if (registry.RegOpenKeyExA(root, keyPath, 0, KeyAccess, &key) != Registry::ERROR_SUCCESS) {
        text->clear();
        registry.RegCloseKey(key);
        return false;
    }
    // 1024 bytes of room; a value that needs more fails the query and counts as unread.
    quint32 size = 1024;
    QByteArray buffer(1024, '\0');
    quint32 type = 0;
    if (registry.RegQueryValueExA(key, valueName, &type, &buffer, &size) != Registry::ERROR_SUCCESS) {
        text->clear();
        registry.RegCloseKey(key);
        return false;
    }
    // A value ending with its terminating zero loses it.
    qsizetype length = qMin<qsizetype>(size, buffer.size());
    if (length > 0 && buffer.at(length - 1) == '\0')
        --length;
    const QByteArray kept = buffer.left(length);
    if (type == Registry::REG_SZ) {
        *text = QString::fromLocal8Bit(kept);
    } else if (type == Registry::REG_DWORD) {
        // Bytes are read back to front, so a little-endian value stored as 78 56 34 12 gives
        // "&h12345678".
        QString hex = QStringLiteral("&h");
        for (qsizetype i = kept.size() - 1; i >= 0; --i)
            hex += QString::number(uchar(kept.at(i)), 16).toUpper();
        *text = hex;
    }
    registry.RegCloseKey(key);
    return true;
}

void startSystemInformation(const SystemInformationEnvironment &env)
{
    QString path;
    if (readRegistryValue(*env.registry, Registry::LocalMachine, MsinfoKey, QStringLiteral("PATH"), &path)) {
        // The program named by the first key.
    } else if (readRegistryValue(*env.registry, Registry::LocalMachine, SharedToolsKey, QStringLiteral("MSINFO"), &path)
               && env.fileExists(path + QStringLiteral("\\MSINFO32.EXE"))) {
        // That value names a folder; the program there is used only when the file exists.
        path += QStringLiteral("\\MSINFO32.EXE");
    } else {
        env.showMessage(SystemInformationUnavailable);
        return;
    }
    // A value read as empty, or a program that fails to start, also shows the message.
    if (path.isEmpty() || !env.startProgram(path))
        env.showMessage(SystemInformationUnavailable);
}

} // namespace qv
