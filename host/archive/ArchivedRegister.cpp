/*
 * Checks the register inside a cabinet's files by opening it the way a restore would leave it. The
 * first file named kRegisterFileName, case ignored, is written into a temporary folder. A new
 * forms database, hosted by an EntryCounter, is then pointed at that folder. The entries the
 * database reports to its host while opening become the form count, and CheckWhole decides between
 * Opens and Refused. Files without that name leave State::None.
 */
#include "ArchivedRegister.h"

#include "interfaces/ClassIds.h"
#include "interfaces/IFormsDatabase.h"
#include "interfaces/IFormsDatabaseCheck.h"
#include "platform/Paths.h"
#include "platform/WholeFile.h"
#include "platform/com/ComCreate.h"
#include "platform/com/ComObject.h"

#include <QTemporaryDir>

namespace quarn::host {
namespace {

// Counts the entries a register reports.
class EntryCounter final : public com::ComObject<IFormsDatabaseHost> {
public:
    int entries = 0;
    // Resets the tally, so a list the database clears and sends again is not counted twice.
    HRESULT ClearList() override
    {
        entries = 0;
        return S_OK;
    }
    HRESULT AddItem(QString, QString, QString, QString, int, QString, QString) override
    {
        ++entries;
        return S_OK;
    }
    HRESULT DeleteItem(QString) override
    {
        --entries;
        return S_OK;
    }
    HRESULT UpdateItem(QString, QString, QString, QString, int, QString, QString) override { return S_OK; }
};

} // namespace

ArchivedRegister openArchivedRegister(const QList<cabinet::StoredFile>& files)
{
    ArchivedRegister result;
    for (const cabinet::StoredFile& file : files) {
        if (file.name.compare(kRegisterFileName, Qt::CaseInsensitive) != 0)
            continue;
        // Removed with its contents when it goes out of scope, after the database has been
        // detached from it below.
        QTemporaryDir trial;
        if (!trial.isValid() || !writeFileWhole(trial.filePath(file.name), file.data, &result.why)) {
            result.state = ArchivedRegister::State::Refused;
            return result;
        }
        ComPtr<EntryCounter> counter(new EntryCounter);
        ComPtr<IFormsDatabase> database;
        if (FAILED(com::createInstance(CLSID_FormsDatabase, database)) || !database ||
            FAILED(database->put_Host(counter.get()))) {
            result.state = ArchivedRegister::State::NoDatabase;
            return result;
        }
        // Opening reads through the list; a register about to replace the current one
        // is read through whole.
        const ComPtr<IFormsDatabaseCheck> check = database.as<IFormsDatabaseCheck>();
        VARIANT_BOOL whole = VARIANT_FALSE;
        // Opens only when the path is taken, the check interface exists, the check succeeds and it
        // reports the register whole; any other outcome is Refused, with the database's own error
        // text.
        if (SUCCEEDED(database->put_DataPath(withTrailingSlash(trial.path()))) && check &&
            SUCCEEDED(check->CheckWhole(&whole)) && whole) {
            result.state = ArchivedRegister::State::Opens;
            result.forms = counter->entries;
        } else {
            result.state = ArchivedRegister::State::Refused;
            database->get_LastError(&result.why);
        }
        // Detaches the database from the temporary folder and from the counter before both are
        // destroyed.
        database->put_DataPath(QString());
        database->put_Host(nullptr);
        return result;
    }
    return result;
}

} // namespace quarn::host
