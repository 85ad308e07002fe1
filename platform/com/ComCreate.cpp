/*
 * Implements class creation over the ini registry. A class identifier is looked up, its library is
 * loaded once into a per-process cache keyed by absolute path, and the library's exported
 * DllGetClassObject is asked for the requested interface. CoCreateInstance goes through
 * CoGetClassObject for a class factory, then calls CreateInstance on it. CLSIDFromProgID maps a
 * ProgID to a class identifier through the same registry. Failures become statuses with a warning
 * in the log.
 */
#include "ComCreate.h"

#include "ComRegistry.h"
#include "ComServer.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>

#include <dlfcn.h>

Q_LOGGING_CATEGORY(lcCom, "quarn.com")

namespace quarn::com {

void* loadLibrary(const QString& path, QString* error)
{
    // Libraries stay loaded for the life of the process, as component servers do.
    static QHash<QString, void*> loaded;
    // The absolute path is the cache key, so a library named relatively and absolutely is looked
    // up once.
    const QString key = QFileInfo(path).absoluteFilePath();
    if (void* handle = loaded.value(key))
        return handle;
    if (!QFileInfo::exists(key)) {
        if (error)
            *error = QStringLiteral("library file does not exist");
        return nullptr;
    }
    // Clears any earlier loader error, so the message read after a failed dlopen belongs to this
    // call.
    dlerror();
    void* handle = dlopen(QFile::encodeName(key).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (error) {
            const char* why = dlerror();
            *error = why ? QString::fromLocal8Bit(why) : QStringLiteral("cannot load");
        }
        return nullptr;
    }
    loaded.insert(key, handle);
    return handle;
}

} // namespace quarn::com

using namespace quarn::com;

HRESULT CoGetClassObject(const CLSID& clsid, const IID& riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    // Registry reads and string building may throw; the catch turns any exception into
    // E_UNEXPECTED and clears the output again.
    try {
        const auto cls = lookupClass(clsid);
        // A class section without an InprocServer32 value counts as unregistered, the same as a
        // missing section.
        if (!cls || cls->libraryPath.isEmpty()) {
            qCWarning(lcCom) << "class" << clsid.toString() << "is not registered in" << registryFilePath();
            return REGDB_E_CLASSNOTREG;
        }
        QString error;
        void* handle = loadLibrary(cls->libraryPath, &error);
        if (!handle) {
            qCWarning(lcCom) << "class" << clsid.toString() << ": cannot load its library" << cls->libraryPath << ":"
                             << error;
            return CO_E_DLLNOTFOUND;
        }
        auto getClassObject = reinterpret_cast<DllGetClassObjectFn>(dlsym(handle, "DllGetClassObject"));
        if (!getClassObject) {
            qCWarning(lcCom) << "library" << cls->libraryPath << "has no DllGetClassObject entry point";
            return CO_E_ERRORINDLL;
        }
        const HRESULT hr = getClassObject(clsid, riid, ppv);
        if (FAILED(hr))
            qCWarning(lcCom) << "library" << cls->libraryPath << "does not serve class" << clsid.toString()
                             << "(status" << Qt::hex << static_cast<quint32>(hr) << ")";
        return hr;
    } catch (...) {
        *ppv = nullptr;
        return E_UNEXPECTED;
    }
}

HRESULT CoCreateInstance(const CLSID& clsid, const IID& riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    ComPtr<IClassFactory> factory;
    // The factory is always asked for IClassFactory; the caller's riid goes to CreateInstance
    // instead, and the ComPtr releases the factory on return.
    HRESULT hr = CoGetClassObject(clsid, IClassFactory::iid, factory.putVoid());
    if (FAILED(hr))
        return hr;
    // A null outer object asks for no aggregation.
    hr = factory->CreateInstance(nullptr, riid, ppv);
    if (FAILED(hr))
        qCWarning(lcCom) << "class" << clsid.toString() << "could not be created for interface" << riid.toString()
                         << "(status" << Qt::hex << static_cast<quint32>(hr) << ")";
    return hr;
}

HRESULT CLSIDFromProgID(const QString& progId, CLSID* clsid)
{
    if (!clsid)
        return E_POINTER;
    try {
        const auto found = lookupProgId(progId);
        // The output is still written, as GUID_NULL, on an unknown ProgID.
        if (!found) {
            qCWarning(lcCom) << "ProgID" << progId << "is not registered in" << registryFilePath();
            *clsid = GUID_NULL;
            return CO_E_CLASSSTRING;
        }
        *clsid = *found;
        return S_OK;
    } catch (...) {
        return E_UNEXPECTED;
    }
}
