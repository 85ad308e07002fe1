// Any bytes as either settings store: restoring never crashes, and settings once saved
// read back as they were saved.

#include "host/Settings.h"
#include "tests/support/FuzzSupport.h"

#include <QTemporaryDir>

#include <cstdlib>
#include <tuple>

namespace {

auto fields(const quarn::host::Settings& s)
{
    return std::tie(s.kprPath, s.kprMazovia, s.databasePath, s.zefo99Path, s.archiveDir, s.kraj, s.wojewodztwo,
                    s.powiat, s.gmina, s.miasto, s.kod, s.poczta);
}

} // namespace

// The first byte picks the store the rest of the input is written to.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quarn::host;
    if (size == 0)
        return 0;
    static QTemporaryDir dir;
    const QString programDir = dir.path() + QStringLiteral("/program/");
    // "/LOCAL": the main store in the program's directory too, inside the test's folder.
    const SettingsStores stores(true, programDir);
    const bool main = data[0] & 1;
    QFile::remove(stores.mainFile());
    QFile::remove(stores.defaultsFile());
    QDir().mkpath(programDir);
    if (!quarn::test::writeFuzzFile(main ? stores.mainFile() : stores.defaultsFile(),
                                    quarn::test::fuzzBytes(data + 1, size - 1)))
        return 0;

    // Whatever was read, once saved, reads back unchanged and saves the same again
    // (blanks around a value do not survive the first save, as in any ini file).
    Settings first = Settings::defaults(programDir);
    stores.restoreMain(first);
    stores.restoreDefaults(first);
    Settings settled[2] = {Settings::defaults(programDir), Settings::defaults(programDir)};
    const Settings* saving = &first;
    for (Settings& s : settled) {
        if (!stores.saveDefaults(*saving) || !stores.saveMain(*saving))
            return 0; // a file the stores refuse to replace
        stores.restoreMain(s);
        stores.restoreDefaults(s);
        saving = &s;
    }
    if (fields(settled[0]) != fields(settled[1]))
        std::abort();
    return 0;
}
