#pragma once
// The registry of component classes: an ini file (UTF-8, since library paths may hold
// any character) at $QUARN_REGISTRY or, by default, "registry.ini" in the
// configuration directory. Sections:
//   [CLSID\{...}]        InprocServer32, ThreadingModel, ProgID, Description
//   [ProgID\name.Class]  CLSID
//   [TypeLib\{...}]      Name, HelpString, Version, Path

#include "Guid.h"

#include <QString>

#include <optional>

namespace quarn::com {

struct RegisteredClass {
    CLSID clsid;
    QString libraryPath;
    QString threadingModel;
    QString progId;
    QString description;
};

QString registryFilePath();

std::optional<RegisteredClass> lookupClass(const CLSID& clsid);
std::optional<CLSID> lookupProgId(const QString& progId);

QString classSection(const CLSID& clsid);
QString progIdSection(const QString& progId);
QString typeLibSection(const GUID& libid);

} // namespace quarn::com
