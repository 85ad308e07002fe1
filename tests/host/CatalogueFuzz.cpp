// Any bytes as the catalogue file: loading, the grid, the lookups and each entry's info
// page never crash, and no entry's page lies outside the folder "about".

#include "host/FormList.h"
#include "tests/support/FuzzSupport.h"

#include <QDir>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quarn::host;
    quarn::test::ensureApplication();
    static QTemporaryDir dir;
    static QTableWidget grid;
    const QString file = dir.filePath(QStringLiteral("zefo_2000.ini"));
    if (!quarn::test::writeFuzzFile(file, quarn::test::fuzzBytes(data, size)))
        return 0;

    TFormList list;
    int created = 0;
    // No component is ever created: every request fails, as for an unregistered class.
    list.setCreator([&created](const CLSID&, ComPtr<IUnknown>&) {
        ++created;
        return REGDB_E_CLASSNOTREG;
    });
    list.setGrid(&grid);
    if (!list.LoadFromIni(file) || list.Count() > TFormList::kCapacity)
        std::abort();

    const QString programDir = dir.path() + QLatin1Char('/');
    const QString about = QDir::cleanPath(programDir + QStringLiteral("about")) + QLatin1Char('/');
    for (int row = 0; row < grid.rowCount(); ++row) {
        const TFormInfo* entry = list.selectedEntry(row);
        if (!entry)
            continue;
        if (entry != list.Items(row) || !entry->Visible)
            std::abort(); // a row shows its own slot's visible entry
        if (const std::optional<QString> page = infoPage(programDir, *entry)) {
            if (!QDir::cleanPath(*page).startsWith(about))
                std::abort();
        }
        (void)list.FindByName(entry->ListName);
        (void)list.FindByClassId(entry->FormClassId);
    }
    (void)list.FormObject(0);
    list.setGrid(nullptr);
    return 0;
}
