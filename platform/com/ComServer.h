#pragma once
// How a component library declares its classes. The library writes one table:
//
//   static const quarn::com::ClassInfo kClasses[] = {
//       {CLSID_Example, "Example", "Opis klasy", &quarn::com::creator<TExample>},
//   };
//   static const quarn::com::ServerInfo kServer{
//       {LIBID_Example, "example_lib", "example_lib Library"}, kClasses};
//   QUARN_COMPONENT_SERVER(kServer)
//
// and the macro produces the four C entry points of an in-process server from it.
// The ProgID of a class is the type library name, a point and the class name.

#include "ComObject.h"
#include "Guid.h"
#include "HResult.h"
#include "Unknown.h"
#include "platform/Paths.h"

#include <QString>

#include <span>

namespace quarn::com {

using CreateFunction = HRESULT (*)(const IID& riid, void** ppv);

template <class T>
HRESULT creator(const IID& riid, void** ppv)
{
    return createObject<T>(riid, ppv);
}

struct ClassInfo {
    CLSID clsid;
    const char* className;   // registry class name, the second half of the ProgID
    const char* description; // registered description, UTF-8
    CreateFunction create;
    const char* threadingModel = "Apartment";
};

struct TypeLibInfo {
    GUID libid;
    const char* name; // also the first half of every ProgID
    const char* helpString;
    int majorVersion = 1;
    int minorVersion = 0;
};

struct ServerInfo {
    TypeLibInfo typeLib;
    std::span<const ClassInfo> classes;
};

QString progIdOf(const ServerInfo& server, const ClassInfo& cls);

// Write or remove the registry entries of every class of the server, its ProgIDs and
// its type library, for the library file at libraryPath.
HRESULT registerServer(const ServerInfo& server, const QString& libraryPath);
HRESULT unregisterServer(const ServerInfo& server, const QString& libraryPath);

// A class factory over one class of the server table. Lives in the component library.
class ClassFactory final : public ComObject<IClassFactory> {
public:
    explicit ClassFactory(CreateFunction create) : create_(create) {}

    HRESULT CreateInstance(IUnknown* outer, const IID& riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        try {
            return create_(riid, ppv);
        } catch (...) {
            return E_UNEXPECTED;
        }
    }
    HRESULT LockServer(VARIANT_BOOL lock) override
    {
        if (fromVariantBool(lock))
            ++moduleLockCount();
        else
            --moduleLockCount();
        return S_OK;
    }

private:
    CreateFunction create_;
};

inline HRESULT serverGetClassObject(const ServerInfo& server, const CLSID& clsid, const IID& riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    for (const ClassInfo& cls : server.classes) {
        if (cls.clsid == clsid)
            return createObject<ClassFactory>(riid, ppv, cls.create);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

inline HRESULT serverCanUnloadNow()
{
    return moduleLockCount().load() == 0 ? S_OK : S_FALSE;
}

} // namespace quarn::com

#define QUARN_COM_EXPORT extern "C" __attribute__((visibility("default")))

#define QUARN_COMPONENT_SERVER(serverInfo)                                                       \
    QUARN_COM_EXPORT HRESULT DllGetClassObject(const CLSID& clsid, const IID& riid, void** ppv)  \
    {                                                                                            \
        return ::quarn::com::serverGetClassObject(serverInfo, clsid, riid, ppv);                 \
    }                                                                                            \
    QUARN_COM_EXPORT HRESULT DllCanUnloadNow()                                                   \
    {                                                                                            \
        return ::quarn::com::serverCanUnloadNow();                                               \
    }                                                                                            \
    QUARN_COM_EXPORT HRESULT DllRegisterServer()                                                 \
    {                                                                                            \
        return ::quarn::com::registerServer(                                                     \
            serverInfo, ::quarn::modulePathOf(reinterpret_cast<const void*>(&DllRegisterServer))); \
    }                                                                                            \
    QUARN_COM_EXPORT HRESULT DllUnregisterServer()                                               \
    {                                                                                            \
        return ::quarn::com::unregisterServer(                                                   \
            serverInfo, ::quarn::modulePathOf(reinterpret_cast<const void*>(&DllRegisterServer))); \
    }

// Signatures of the entry points, for callers that look them up in a loaded library.
namespace quarn::com {
using DllGetClassObjectFn = HRESULT (*)(const CLSID&, const IID&, void**);
using DllCanUnloadNowFn = HRESULT (*)();
using DllRegisterServerFn = HRESULT (*)();
using DllUnregisterServerFn = HRESULT (*)();
} // namespace quarn::com
