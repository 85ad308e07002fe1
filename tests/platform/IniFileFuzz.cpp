// Any bytes as an ini file: reading, looking up, writing and saving never crash.

#include "platform/IniFile.h"
#include "tests/support/FuzzSupport.h"

#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Static, so one temporary folder serves every fuzz input and is removed only when the process
    // exits.
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fuzz.ini"));
    // Inputs that cannot be written to disk are skipped rather than treated as failures.
    if (!quarn::test::writeFuzzFile(path, quarn::test::fuzzBytes(data, size)))
        return 0;
    quarn::IniFile ini(path);
    for (const QString& section : ini.sections()) {
        for (const auto& [key, value] : ini.readSectionValues(section))
            (void)ini.readString(section, key);
        (void)ini.readInteger(section, QStringLiteral("1"), 0);
    }
    ini.writeString(QStringLiteral("FORMS"), QStringLiteral("1"), QStringLiteral("x"));
    ini.eraseSection(QStringLiteral("s"));
    // Saving after the edits and then parsing again pushes the writer's own output back through
    // the reader.
    ini.save();
    quarn::IniFile again(path);
    (void)again.readString(QStringLiteral("FORMS"), QStringLiteral("1"));
    return 0;
}
