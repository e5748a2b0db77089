#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace qv {

// The few registry functions that the About window uses to find the
// system-information program. On Windows they are the real ones of advapi32;
// elsewhere a stand-in answers from what this system offers.
class Registry
{
public:
    using Handle = quintptr;
    static constexpr Handle LocalMachine = 0x80000002; // HKEY_LOCAL_MACHINE
    static constexpr long ERROR_SUCCESS = 0;
    static constexpr quint32 REG_SZ = 1;
    static constexpr quint32 REG_DWORD = 4;

    virtual ~Registry() = default;
    virtual long RegOpenKeyExA(Handle root, const QString &subKey, quint32 options, quint32 access, Handle *result) = 0;
    // `data` holds `*size` bytes on entry; on return `*size` is the value's length in bytes.
    virtual long RegQueryValueExA(Handle key, const QString &valueName, quint32 *type, QByteArray *data, quint32 *size) = 0;
    virtual long RegCloseKey(Handle key) = 0;
};

// The registry of this system (the real one on Windows, the stand-in elsewhere).
Registry &systemRegistry();

// Stand-in for systems without a registry: the key
// "SOFTWARE\Microsoft\Shared Tools\MSINFO" holds a "PATH" value naming the
// first system-information program found on the PATH; nothing else exists.
class StandInRegistry : public Registry
{
public:
    // The candidates looked for on the PATH, in order.
    static QStringList programCandidates();
    long RegOpenKeyExA(Handle root, const QString &subKey, quint32 options, quint32 access, Handle *result) override;
    long RegQueryValueExA(Handle key, const QString &valueName, quint32 *type, QByteArray *data, quint32 *size) override;
    long RegCloseKey(Handle key) override;
};

// Reads one registry value as text; true when the value was read.
bool readRegistryValue(Registry &registry, Registry::Handle root, const QString &keyPath, const QString &valueName, QString *text);

struct SystemInformationEnvironment {
    Registry *registry = nullptr;
    std::function<bool(const QString &)> fileExists;
    std::function<bool(const QString &)> startProgram; // separate process, nothing waits for it
    std::function<void(const QString &)> showMessage;
};

inline const QString SystemInformationUnavailable = QStringLiteral("Les informations système ne sont pas disponibles actuellement");

// Starts the system-information program, or shows SystemInformationUnavailable.
void startSystemInformation(const SystemInformationEnvironment &environment);

} // namespace qv
