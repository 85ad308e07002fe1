/*
 * Registers a component library by loading it through loadLibrary, finding its register or
 * unregister entry point by name and calling it. Each failure becomes a message naming the
 * library. registerOwnLibraries decides which of the program's library files need this and calls
 * callRegisterServer for each, collecting the file names that succeeded and the messages of those
 * that failed.
 */
#include "ServerRegistration.h"

#include "ComCreate.h"
#include "ComRegistry.h"
#include "ComServer.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

namespace quarn::com {

bool callRegisterServer(const QString& libraryPath, bool unregister, QString* error)
{
    QString why;
    void* handle = loadLibrary(libraryPath, &why);
    if (!handle) {
        if (error)
            *error = QStringLiteral("cannot load %1: %2").arg(libraryPath, why);
        return false;
    }
    const char* entry = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    auto fn = reinterpret_cast<DllRegisterServerFn>(dlsym(handle, entry));
    if (!fn) {
        if (error)
            *error = QStringLiteral("%1 is not a component library (no %2 entry point)")
                         .arg(libraryPath, QLatin1String(entry));
        return false;
    }
    // Any status with the top bit clear, S_FALSE included, counts as success.
    const HRESULT hr = fn();
    if (FAILED(hr)) {
        // The status is printed as eight zero-padded hexadecimal digits of its unsigned value, so
        // E_FAIL reads 80004005.
        if (error)
            *error = QStringLiteral("%1 of %2 failed with status 0x%3")
                         .arg(QLatin1String(entry), libraryPath)
                         .arg(static_cast<quint32>(hr), 8, 16, QLatin1Char('0'));
        return false;
    }
    return true;
}

OwnRegistration registerOwnLibraries(const QString& dir, const std::vector<OwnLibrary>& libraries)
{
    OwnRegistration result;
    for (const OwnLibrary& library : libraries) {
        // The library is looked for in dir by its file name, and one that is absent there is
        // skipped without a failure.
        const QFileInfo file(QDir(dir).filePath(library.fileName));
        if (!file.exists())
            continue;
        const std::optional<RegisteredClass> registered = lookupClass(library.clsid);
        // Canonical paths make links and relative paths to the same file compare equal. A
        // registered path that no longer exists gives an empty canonical path, which never equals
        // the existing file's, so such a library is registered again.
        if (registered && QFileInfo(registered->libraryPath).canonicalFilePath() == file.canonicalFilePath())
            continue;
        QString error;
        if (callRegisterServer(file.absoluteFilePath(), false, &error))
            result.registered << library.fileName;
        else
            result.failures << error;
    }
    return result;
}

} // namespace quarn::com
