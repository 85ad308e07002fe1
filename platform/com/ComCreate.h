#pragma once
// Creating components by class identifier or ProgID: look the class up in the
// registry, load its library once (it stays loaded), ask the library's class factory,
// then ask the new object for the interface. Every failure is a status and a line in
// the debug log ("quarn.com"), never a crash:
//   REGDB_E_CLASSNOTREG   class not registered
//   CO_E_DLLNOTFOUND      library file missing or not loadable
//   CO_E_ERRORINDLL       library without the entry points
//   CLASS_E_CLASSNOTAVAILABLE  library does not serve the class
//   E_NOINTERFACE         object lacks the interface
//   CO_E_CLASSSTRING      unknown ProgID

#include "ComPtr.h"
#include "Guid.h"
#include "HResult.h"

#include <QString>

HRESULT CoGetClassObject(const CLSID& clsid, const IID& riid, void** ppv);
HRESULT CoCreateInstance(const CLSID& clsid, const IID& riid, void** ppv);
HRESULT CLSIDFromProgID(const QString& progId, CLSID* clsid);

namespace quarn::com {

// Loads (once) the library file and returns its handle, or null with the reason.
void* loadLibrary(const QString& path, QString* error);

template <class T>
HRESULT createInstance(const CLSID& clsid, ComPtr<T>& out)
{
    return CoCreateInstance(clsid, T::iid, out.putVoid());
}

template <class T>
HRESULT createInstance(const QString& progId, ComPtr<T>& out)
{
    CLSID clsid;
    const HRESULT hr = CLSIDFromProgID(progId, &clsid);
    if (FAILED(hr)) {
        out = nullptr;
        return hr;
    }
    return createInstance(clsid, out);
}

} // namespace quarn::com
