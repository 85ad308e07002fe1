// Any bytes as the registry file: looking classes and ProgIDs up, and creating a
// class whose library is missing, never crash; creation fails with a status.

#include "platform/IniFile.h"
#include "platform/com/ComCreate.h"
#include "platform/com/ComRegistry.h"
#include "tests/support/FuzzSupport.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quarn::com;
    static QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("registry.ini"));
    qputenv("QUARN_REGISTRY", file.toLocal8Bit());
    if (!quarn::test::writeFuzzFile(file, quarn::test::fuzzBytes(data, size)))
        return 0;

    const quarn::IniFile registry(file, quarn::IniFile::Encoding::Utf8);
    for (const QString& section : registry.sections()) {
        if (section.startsWith(QLatin1String("ProgID\\"), Qt::CaseInsensitive)) {
            (void)lookupProgId(section.mid(7));
            continue;
        }
        if (!section.startsWith(QLatin1String("CLSID\\"), Qt::CaseInsensitive))
            continue;
        const std::optional<CLSID> clsid = GUID::parse(section.mid(6));
        if (!clsid)
            continue;
        const std::optional<RegisteredClass> cls = lookupClass(*clsid);
        if (!cls)
            continue;
        // Only a class whose library is missing is created: the input names no file
        // that would be loaded into this process.
        if (QFileInfo::exists(cls->libraryPath))
            continue;
        ComPtr<IUnknown> object;
        if (SUCCEEDED(createInstance(*clsid, object)) || object)
            std::abort();
    }
    return 0;
}
