/*
 * Reads and writes the program's settings in two INI files: the main file and a defaults file kept
 * in the writable folder. Restores change only the keys that are present, so the values from
 * Settings::defaults survive when a key is missing. The placement goes into both files but is read
 * back from the main one. applySettings pushes the paths to the importer and the forms database.
 */
#include "Settings.h"

#include "interfaces/IFormsDatabase.h"
#include "interfaces/IMovax_2000.h"
#include "platform/FormStorage.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <QDir>
#include <QWidget>

namespace quarn::host {
namespace {

const QString kMainSection = QStringLiteral("mainform");
const QString kDefaultsSection = QStringLiteral("default");
const QSize kMinimumWindow(630, 440);

QString boolText(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

void readText(const IniFile& ini, const QString& section, const QString& key, QString& value)
{
    // A missing key leaves the value as it is, so defaults set before the restore remain.
    if (ini.valueExists(section, key))
        value = ini.readString(section, key);
}

bool save(IniFile& ini, QString* error)
{
    // Creates the file's folder first, so the first save into a new configuration folder can
    // succeed.
    QDir().mkpath(QFileInfo(ini.fileName()).absolutePath());
    return ini.save(error);
}

// The register's storage: the choice and the server's place, never a password.
void restoreRegisterServer(const IniFile& ini, Settings& s)
{
    // Only a stored "True", in any case, selects storage 1; any other stored text gives 0, and a
    // missing key keeps the current choice.
    if (ini.valueExists(kMainSection, QStringLiteral("rbRegisterServer_Checked")))
        s.registerStorage = ini.readString(kMainSection, QStringLiteral("rbRegisterServer_Checked"))
                                        .compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
                                ? 1
                                : 0;
    readText(ini, kMainSection, QStringLiteral("EditServerHost_Text"), s.serverHost);
    QString port;
    readText(ini, kMainSection, QStringLiteral("EditServerPort_Text"), port);
    bool ok = false;
    const int number = port.trimmed().toInt(&ok);
    if (ok && number > 0 && number <= 65535) // anything else keeps the port it has
        s.serverPort = number;
    readText(ini, kMainSection, QStringLiteral("EditServerDatabase_Text"), s.serverDatabase);
    readText(ini, kMainSection, QStringLiteral("EditServerUser_Text"), s.serverUser);
}

// The register list's order.
void restoreListOrder(const IniFile& ini, Settings& s)
{
    readText(ini, kMainSection, QStringLiteral("GridForms_SortColumn"), s.registerSortColumn);
    if (ini.valueExists(kMainSection, QStringLiteral("GridForms_SortDescending")))
        s.registerSortDescending = ini.readString(kMainSection, QStringLiteral("GridForms_SortDescending"))
                                       .compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

void saveRegisterServer(IniFile& ini, const Settings& s)
{
    // Only storage 1 is written as checked, so any other storage value comes back as 0 on the next
    // restore.
    ini.writeString(kMainSection, QStringLiteral("rbRegisterServer_Checked"), boolText(s.registerStorage == 1));
    ini.writeString(kMainSection, QStringLiteral("EditServerHost_Text"), s.serverHost);
    ini.writeString(kMainSection, QStringLiteral("EditServerPort_Text"), QString::number(s.serverPort));
    ini.writeString(kMainSection, QStringLiteral("EditServerDatabase_Text"), s.serverDatabase);
    ini.writeString(kMainSection, QStringLiteral("EditServerUser_Text"), s.serverUser);
}

void saveListOrder(IniFile& ini, const Settings& s)
{
    ini.writeString(kMainSection, QStringLiteral("GridForms_SortColumn"), s.registerSortColumn);
    ini.writeString(kMainSection, QStringLiteral("GridForms_SortDescending"), boolText(s.registerSortDescending));
}

} // namespace

Settings Settings::defaults(const QString& writeDir)
{
    Settings s;
    const QString home = withTrailingSlash(QDir::homePath());
    s.kprPath = home + QStringLiteral("MOVAX/");
    s.zefo99Path = home + QStringLiteral("ZEFO_99/");
    s.archiveDir = home;
    s.databasePath = withTrailingSlash(writeDir) + QStringLiteral("_dane/");
    return s;
}

// The local switch puts the main file in the writable folder instead of the configuration folder;
// the defaults file is always in the writable folder.
SettingsStores::SettingsStores(bool localSwitch, const QString& writeDir)
    : mainFile_((localSwitch ? withTrailingSlash(writeDir) : configDir()) + QStringLiteral("zefo_2000.ini")),
      defaultsFile_(withTrailingSlash(writeDir) + QStringLiteral("defaults.ini"))
{
}

void SettingsStores::restoreMain(Settings& s) const
{
    const IniFile ini(mainFile_);
    readText(ini, kMainSection, QStringLiteral("EditKPRPath_Text"), s.kprPath);
    // Read in control order: whichever choice is stored as checked last wins.
    if (ini.readString(kMainSection, QStringLiteral("rbKPRPL_CP852_Checked")).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        s.kprMazovia = false;
    // This check comes after the CP852 one, so when both keys read "True" Mazovia wins; when
    // neither does, the setting stays unchanged.
    if (ini.readString(kMainSection, QStringLiteral("rbKPRPL_Mazovia_Checked")).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        s.kprMazovia = true;
    readText(ini, kMainSection, QStringLiteral("EditDatabasePath_Text"), s.databasePath);
    readText(ini, kMainSection, QStringLiteral("EditZefo99Path_Text"), s.zefo99Path);
    readText(ini, kMainSection, QStringLiteral("ARCHIWDIR"), s.archiveDir);
    restoreRegisterServer(ini, s);
    restoreListOrder(ini, s);
}

void SettingsStores::restoreDefaults(Settings& s) const
{
    const IniFile ini(defaultsFile_);
    readText(ini, kDefaultsSection, QStringLiteral("Default_Kraj_Text"), s.kraj);
    readText(ini, kDefaultsSection, QStringLiteral("Default_Kod_Text"), s.kod);
    readText(ini, kDefaultsSection, QStringLiteral("Default_Powiat_Text"), s.powiat);
    readText(ini, kDefaultsSection, QStringLiteral("Default_Wojewodztwo_Text"), s.wojewodztwo);
    readText(ini, kDefaultsSection, QStringLiteral("Default_Gmina_Text"), s.gmina);
    readText(ini, kDefaultsSection, QStringLiteral("Default_Poczta_Text"), s.poczta);
    readText(ini, kDefaultsSection, QStringLiteral("Default_Miasto_Text"), s.miasto);
}

bool SettingsStores::saveMain(const Settings& s, QString* error) const
{
    IniFile ini(mainFile_);
    ini.writeString(kMainSection, QStringLiteral("EditKPRPath_Text"), s.kprPath);
    ini.writeString(kMainSection, QStringLiteral("rbKPRPL_CP852_Checked"), boolText(!s.kprMazovia));
    ini.writeString(kMainSection, QStringLiteral("rbKPRPL_Mazovia_Checked"), boolText(s.kprMazovia));
    ini.writeString(kMainSection, QStringLiteral("EditDatabasePath_Text"), s.databasePath);
    ini.writeString(kMainSection, QStringLiteral("EditZefo99Path_Text"), s.zefo99Path);
    ini.writeString(kMainSection, QStringLiteral("ARCHIWDIR"), s.archiveDir);
    saveRegisterServer(ini, s);
    saveListOrder(ini, s);
    return save(ini, error);
}

bool SettingsStores::saveDefaults(const Settings& s, QString* error) const
{
    IniFile ini(defaultsFile_);
    ini.writeString(kDefaultsSection, QStringLiteral("Default_Kraj_Text"), s.kraj);
    ini.writeString(kDefaultsSection, QStringLiteral("Default_Kod_Text"), s.kod);
    ini.writeString(kDefaultsSection, QStringLiteral("Default_Powiat_Text"), s.powiat);
    ini.writeString(kDefaultsSection, QStringLiteral("Default_Wojewodztwo_Text"), s.wojewodztwo);
    ini.writeString(kDefaultsSection, QStringLiteral("Default_Gmina_Text"), s.gmina);
    ini.writeString(kDefaultsSection, QStringLiteral("Default_Poczta_Text"), s.poczta);
    ini.writeString(kDefaultsSection, QStringLiteral("Default_Miasto_Text"), s.miasto);
    return save(ini, error);
}

void SettingsStores::restorePlacement(QWidget* window) const
{
    // Never below what its layout needs: a smaller stored size would squeeze the fields.
    window->setMinimumSize(kMinimumWindow.expandedTo(window->minimumSizeHint()));
    // The placement is read from the main file only, after the minimum size is set, so the
    // restored size cannot fall below it.
    FormStorage(mainFile_, kMainSection).restorePlacement(window);
}

void SettingsStores::savePlacement(const QWidget* window) const
{
    // Written to both files; restorePlacement reads only the main file's copy.
    FormStorage(defaultsFile_, kDefaultsSection).savePlacement(window);
    FormStorage(mainFile_, kMainSection).savePlacement(window);
}

bool applySettings(Settings& s, ApplyScope scope, IMovax_2000* importer, IFormsDatabase* database,
                   HRESULT* databaseStatus)
{
    HRESULT ignored = S_OK;
    // Callers that pass no status pointer get a local sink, so the assignments below need no null
    // checks.
    HRESULT& status = databaseStatus ? *databaseStatus : ignored;
    status = S_OK;
    // ApplyScope::Database skips the importer and ApplyScope::Importer skips the database; any
    // other scope applies both. The importer's KPR code page is given as 1 for Mazovia and 2
    // otherwise.
    if (importer && scope != ApplyScope::Database) {
        importer->put_KprPath(s.kprPath);
        importer->put_Zefo99Path(s.zefo99Path);
        importer->put_KprPL(s.kprMazovia ? 1 : 2);
        importer->put_KprFirmyFile(QStringLiteral("spisfirm.dat"));
    }
    if (database && scope != ApplyScope::Importer) {
        QString current;
        // A failure to read the current path returns false and leaves the failing HRESULT in
        // status.
        if (FAILED(status = database->get_DataPath(&current)))
            return false;
        status = S_OK;
        // The comparison uses the path before a slash is added: "/home/a/_dane" against a current
        // "/home/a/_dane/" differs, so it becomes "/home/a/_dane/" and is written. An empty path
        // is never applied.
        if (s.databasePath != current && !s.databasePath.isEmpty()) {
            s.databasePath = withTrailingSlash(s.databasePath);
            status = database->put_DataPath(s.databasePath);
            if (FAILED(status))
                return false;
            // After the data path changes, the list order is reset to 0. A failure of that step is
            // reported through status in the same way as the path's own failure.
            if (const HRESULT order = database->put_ListOrder(0); FAILED(order)) {
                status = order;
                return false;
            }
        }
    }
    return true;
}

} // namespace quarn::host
