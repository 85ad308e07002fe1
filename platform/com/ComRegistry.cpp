/*
 * Locates the registry ini file and reads class and ProgID entries from it. Each lookup opens the
 * file anew, so entries written by registration are seen by the next call.
 */
#include "ComRegistry.h"

#include "platform/IniFile.h"
#include "platform/Paths.h"

namespace quarn::com {

QString registryFilePath()
{
    // A non-empty QUARN_REGISTRY replaces the default path; an empty one is ignored.
    const QString overridden = qEnvironmentVariable("QUARN_REGISTRY");
    if (!overridden.isEmpty())
        return overridden;
    return configDir() + QStringLiteral("registry.ini");
}

QString classSection(const CLSID& clsid)
{
    return QStringLiteral("CLSID\\") + clsid.toString();
}

QString progIdSection(const QString& progId)
{
    return QStringLiteral("ProgID\\") + progId;
}

QString typeLibSection(const GUID& libid)
{
    return QStringLiteral("TypeLib\\") + libid.toString();
}

std::optional<RegisteredClass> lookupClass(const CLSID& clsid)
{
    const IniFile registry(registryFilePath(), IniFile::Encoding::Utf8);
    const QString section = classSection(clsid);
    // A present section gives a class even when some of its keys are missing.
    if (!registry.sectionExists(section))
        return std::nullopt;
    RegisteredClass cls;
    cls.clsid = clsid;
    cls.libraryPath = registry.readString(section, QStringLiteral("InprocServer32"));
    cls.threadingModel = registry.readString(section, QStringLiteral("ThreadingModel"));
    cls.progId = registry.readString(section, QStringLiteral("ProgID"));
    cls.description = registry.readString(section, QStringLiteral("Description"));
    return cls;
}

std::optional<CLSID> lookupProgId(const QString& progId)
{
    const IniFile registry(registryFilePath(), IniFile::Encoding::Utf8);
    // A value GUID::parse rejects, such as one not 38 characters long, gives nullopt, the same as
    // an unknown ProgID.
    return GUID::parse(registry.readString(progIdSection(progId), QStringLiteral("CLSID")));
}

} // namespace quarn::com
