#pragma once
// Registering a component library through its own entry point (what "regsvr" does),
// and an installed program registering its own libraries when the user's registry
// lacks them or names other copies of them.

#include "Guid.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace quarn::com {

// Calls the library's DllRegisterServer (or DllUnregisterServer). False, with error
// naming the library and the reason, when it cannot be loaded, lacks the entry point or
// the call fails.
bool callRegisterServer(const QString& libraryPath, bool unregister, QString* error);

// A library file of the program and one class it serves, by which the registry shows
// whether the library is registered and where.
struct OwnLibrary {
    QString fileName;
    CLSID clsid;
};

struct OwnRegistration {
    QStringList registered; // file names registered now
    QStringList failures;   // why the others could not be
};

// Registers each library found in dir whose class is missing from the registry or is
// registered with another file; a library registered from dir already is left alone.
OwnRegistration registerOwnLibraries(const QString& dir, const std::vector<OwnLibrary>& libraries);

} // namespace quarn::com
