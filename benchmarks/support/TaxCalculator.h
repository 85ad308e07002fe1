#pragma once
// The tax calculator component for benchmarks: created straight from its library's
// class factory (no registry), year 2000. Empty, with a line on stderr, when it cannot be.

#include "interfaces/ClassIds.h"
#include "interfaces/IPodatekDochodowy.h"
#include "platform/com/ComCreate.h"
#include "platform/com/ComServer.h"

#include <cstdio>
#include <dlfcn.h>

inline ComPtr<IPodatekDochodowy> createBenchmarkCalculator()
{
    QString error;
    void* library = quarn::com::loadLibrary(QStringLiteral(ZEFO_BIN_DIR "/quarn_obliczenia.so"), &error);
    auto getClassObject =
        library ? reinterpret_cast<quarn::com::DllGetClassObjectFn>(dlsym(library, "DllGetClassObject")) : nullptr;
    ComPtr<IClassFactory> factory;
    ComPtr<IPodatekDochodowy> calc;
    if (getClassObject && getClassObject(CLSID_PodatekDochodowy, IClassFactory::iid, factory.putVoid()) == S_OK)
        factory->CreateInstance(nullptr, IPodatekDochodowy::iid, calc.putVoid());
    if (!calc || calc->put_Rok(2000) != S_OK)
        std::fprintf(stderr, "the tax calculator could not be created: %s\n", qPrintable(error));
    return calc;
}
