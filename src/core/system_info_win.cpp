// The real registry functions, on Windows builds only.
#include "core/system_info.h"

#ifdef Q_OS_WIN
#include <windows.h>

namespace qv {

namespace {

// Passes each call to the advapi32 function of the same name, with names converted to the local
// 8-bit encoding and Handle cast to HKEY.
class WindowsRegistry : public Registry
{
public:
    long RegOpenKeyExA(Handle root, const QString &subKey, quint32 options, quint32 access, Handle *result) override
    {
        HKEY key = nullptr;
        const QByteArray name = subKey.toLocal8Bit();
        // LocalMachine maps to HKEY_LOCAL_MACHINE; any other root is taken as an HKEY value
        // itself.
        const long status = ::RegOpenKeyExA(root == LocalMachine ? HKEY_LOCAL_MACHINE : reinterpret_cast<HKEY>(root), name.constData(), options, access, &key);
        *result = reinterpret_cast<Handle>(key);
        return status;
    }
    long RegQueryValueExA(Handle key, const QString &valueName, quint32 *type, QByteArray *data, quint32 *size) override
    {
        DWORD t = 0;
        DWORD s = *size;
        const QByteArray name = valueName.toLocal8Bit();
        // Writes into data's own buffer, so data must hold at least *size bytes; s carries that
        // capacity in and the value's length out.
        const long status = ::RegQueryValueExA(reinterpret_cast<HKEY>(key), name.constData(), nullptr, &t,
                                               reinterpret_cast<LPBYTE>(data->data()), &s);
        *type = t;
        *size = s;
        return status;
    }
    long RegCloseKey(Handle key) override
    {
        // A zero handle, as a failed open leaves, is not passed on.
        return key ? ::RegCloseKey(reinterpret_cast<HKEY>(key)) : ERROR_SUCCESS;
    }
};

} // namespace

Registry &systemRegistry()
{
    static WindowsRegistry registry;
    return registry;
}

} // namespace qv
#endif
