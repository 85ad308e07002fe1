/*
 * Wraps the forms database component for commands that work on single register entries. create
 * makes the component; open or openServer points it at a data folder or a server, and only then
 * attaches a ListCollector as its host. Each later method calls one of the component's entry
 * operations and turns a failure into a message carrying the component's LastError text. add
 * relies on the collector: it clears lastAdded, stores the form, and takes the identifier that the
 * component reported through AddItem while storing. savedSettings builds the defaults for the
 * writable folder beside the program and lets the stored main settings override them.
 */
#include "Register.h"

#include "host/Settings.h"
#include "interfaces/ClassIds.h"
#include "interfaces/IFormsDatabase.h"
#include "interfaces/IFormsDatabaseCheck.h"
#include "interfaces/IFormsDatabaseEntries.h"
#include "interfaces/IFormsDatabaseServer.h"
#include "interfaces/IQuarnDruk.h"
#include "platform/com/ComCreate.h"
#include "platform/com/ComObject.h"
#include "platform/Paths.h"
#include "platform/com/ComPtr.h"

namespace quarn::cli {
namespace {

// Hears the entries the register reports; the command line attaches it after opening,
// so what it hears is the entry a command stores.
class ListCollector final : public com::ComObject<IFormsDatabaseHost> {
public:
    // add clears this before each AddForm, so if the component reports no entry, add hands back an
    // empty identifier.
    QString lastAdded; // the identifier of the last entry reported

    // The list itself is not kept, so clearing, deleting and updating are acknowledged with S_OK
    // and otherwise ignored.
    HRESULT ClearList() override { return S_OK; }
    // Only the identifier is kept and every other field of the reported entry is dropped; if
    // several entries are reported during one call, the last one wins.
    HRESULT AddItem(QString identifier, QString, QString, QString, int, QString, QString) override
    {
        lastAdded = identifier;
        return S_OK;
    }
    HRESULT DeleteItem(QString) override { return S_OK; }
    HRESULT UpdateItem(QString, QString, QString, QString, int, QString, QString) override { return S_OK; }
};

// Falls back to a fixed text when there is no component or it gives an empty reason, so a message
// never ends with an empty reason.
QString lastError(IFormsDatabase* database)
{
    QString why;
    if (database)
        database->get_LastError(&why);
    return why.isEmpty() ? QString::fromUtf8("nieznana przyczyna") : why;
}

} // namespace

// The collector is made together with the Register, before any component exists, so attachList can
// hand it over as soon as a register is open.
struct Register::Impl {
    ComPtr<IFormsDatabase> database;
    ComPtr<ListCollector> list{new ListCollector};
};

Register::Register() : d_(new Impl) {}

Register::~Register()
{
    // Skipped when no component was ever created. Otherwise it passes an empty data path and a
    // null host before the component is released, so the component keeps no pointer to the
    // collector.
    if (d_->database) {
        d_->database->put_DataPath(QString());
        d_->database->put_Host(nullptr);
    }
    delete d_;
}

// The list collector is attached after opening, so the register reads no other entry
// and only reports the entry a command stores.
bool Register::create(QString* error)
{
    if (FAILED(com::createInstance(CLSID_FormsDatabase, d_->database))) {
        *error = QString::fromUtf8("nie można utworzyć bazy formularzy (regsvr formsdb.so)");
        return false;
    }
    return true;
}

bool Register::attachList(QString* error)
{
    // The cast selects the collector's IFormsDatabaseHost interface, which is the one put_Host
    // expects.
    if (FAILED(d_->database->put_Host(static_cast<IFormsDatabaseHost*>(d_->list.get())))) {
        *error = QString::fromUtf8("baza formularzy nie przyjęła odbiorcy listy");
        return false;
    }
    return true;
}

bool Register::open(const QString& dataDir, QString* error)
{
    // Both open and openServer create their component here, so every Register method after them
    // works through that one instance.
    if (!create(error))
        return false;
    // S_FALSE: a register that can only be read; listing and exporting still work.
    if (FAILED(d_->database->put_DataPath(dataDir))) {
        *error = QString::fromUtf8("błąd otwarcia rejestru: %1").arg(lastError(d_->database.get()));
        return false;
    }
    return attachList(error);
}

bool Register::openServer(const QString& host, int port, const QString& database, const QString& user,
                          QString* error)
{
    if (!create(error))
        return false;
    // Null when the component does not expose server support; that case gets its own message
    // rather than a failed call.
    const ComPtr<IFormsDatabaseServer> server = d_->database.as<IFormsDatabaseServer>();
    if (!server) {
        *error = QString::fromUtf8("baza formularzy nie obsługuje rejestru na serwerze");
        return false;
    }
    if (FAILED(server->OpenServer(host, port, database, user, QString()))) {
        *error = QString::fromUtf8("błąd otwarcia rejestru: %1").arg(lastError(d_->database.get()));
        return false;
    }
    return attachList(error);
}

bool Register::stored(const QString& identifier, QString* values, QString* comments, QString* error)
{
    QString name;
    // An empty form name counts as no entry even when the call succeeds, and the values are read
    // only after this check.
    if (FAILED(d_->database->get_FormName(identifier, &name)) || name.isEmpty()) {
        *error = QString::fromUtf8("w rejestrze nie ma formularza %1").arg(identifier);
        return false;
    }
    // Values are read before comments under one shared message, so *values may already be filled
    // when reading the comments fails.
    if (FAILED(d_->database->get_StoredValues(identifier, values))
        || FAILED(d_->database->get_StoredComments(identifier, comments))) {
        *error = QString::fromUtf8("błąd odczytu formularza %1: %2").arg(identifier, lastError(d_->database.get()));
        return false;
    }
    return true;
}

bool Register::add(const Declaration& form, const QString& values, const QString& comments, QString* identifier,
                   QString* error)
{
    // Refuses before anything is created when the form's component is not registered.
    if (!form.registered) {
        *error = QString::fromUtf8("%1: składnik formularza nie jest zarejestrowany (regsvr zefo_2000.so)").arg(form.shortName);
        return false;
    }
    ComPtr<IQuarnDruk> druk;
    if (FAILED(com::createInstance(form.clsid, druk))) {
        *error = QString::fromUtf8("%1: nie można utworzyć formularza").arg(form.shortName);
        return false;
    }
    if (FAILED(druk->put_Values(values)) || FAILED(druk->put_Comments(comments))) {
        *error = QString::fromUtf8("%1: formularz nie przyjął wartości").arg(form.shortName);
        return false;
    }
    VARIANT_BOOL added = VARIANT_FALSE;
    // Cleared so that an identifier left over from an earlier add is never returned for this one.
    d_->list->lastAdded.clear();
    // A successful HRESULT with added still false is treated as a failure too.
    if (FAILED(d_->database->AddForm(druk.get(), &added)) || !added) {
        *error = QString::fromUtf8("błąd zapisu formularza: %1").arg(lastError(d_->database.get()));
        return false;
    }
    // The register reports the new entry to the list as it stores it.
    *identifier = d_->list->lastAdded;
    return true;
}

bool Register::setLock(const QString& identifier, bool locked, QString* error)
{
    // Locking writes the marker "xxx"; unlocking writes an empty marker.
    if (FAILED(d_->database->put_Lock(identifier, locked ? QStringLiteral("xxx") : QString()))) {
        *error = QString::fromUtf8("błąd zapisu blokady formularza %1: %2").arg(identifier, lastError(d_->database.get()));
        return false;
    }
    return true;
}

bool Register::remove(const QString& identifier, QString* error)
{
    if (FAILED(d_->database->DeleteForm(identifier))) {
        *error = QString::fromUtf8("błąd usuwania formularza %1: %2").arg(identifier, lastError(d_->database.get()));
        return false;
    }
    return true;
}

bool Register::checkWhole(QString* error)
{
    const ComPtr<IFormsDatabaseCheck> check = d_->database.as<IFormsDatabaseCheck>();
    VARIANT_BOOL whole = VARIANT_FALSE;
    // CheckWhole runs only when the check interface exists. Damage shows up as whole staying
    // false, and the reason is then the LastError text.
    if (!check || FAILED(check->CheckWhole(&whole)) || !whole) {
        *error = lastError(d_->database.get());
        return false;
    }
    return true;
}

host::Settings savedSettings()
{
    // The defaults are built for the same folder the stored settings are read from, so any setting
    // missing from the store keeps its default.
    const QString besideProgram = writableDir(programDir());
    host::Settings settings = host::Settings::defaults(besideProgram);
    host::SettingsStores(false, besideProgram).restoreMain(settings);
    return settings;
}

QString settingsDataDir()
{
    // Each call restores all the settings anew, just to read the data folder.
    return savedSettings().databasePath;
}

} // namespace quarn::cli
