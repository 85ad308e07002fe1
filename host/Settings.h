#pragma once
// The settings of the "&3 Konfiguracja" tab and their two stores: the main store
// ("zefo_2000.ini", section "mainform", in the configuration directory or, with
// "/LOCAL", beside the program) and the defaults store ("defaults.ini" beside the
// program, section "default", also read by the forms for a new form's address).
// "Beside the program" is writableDir(programDir()): the program's folder, or the
// user's data folder when an installed program's folder is read-only. Keys are the control name, "_" and the property; check marks are True/False.

#include "platform/com/HResult.h"

#include <QString>

class QWidget;
struct IFormsDatabase;
struct IMovax_2000;

namespace quarn::host {

struct Settings {
    QString kprPath;              // EditKPRPath
    bool kprMazovia = true;       // rbKPRPL_Mazovia (else rbKPRPL_CP852)
    QString databasePath;         // EditDatabasePath
    QString zefo99Path;           // EditZefo99Path
    QString archiveDir;           // hidden archive-folder field, "ARCHIWDIR"
    QString kraj = QStringLiteral("Polska");
    QString wojewodztwo;
    QString powiat;
    QString gmina;
    QString miasto;
    QString kod = QStringLiteral("  -   ");
    QString poczta;

    // Where the register of filled forms is kept: the data folder's file (0) or a
    // PostgreSQL server (1). The password is never kept with the settings: it is asked
    // at start-up, or libpq takes it from the user's ~/.pgpass or PGPASSFILE.
    int registerStorage = 0;      // rbRegisterServer_Checked
    QString serverHost;           // EditServerHost
    int serverPort = 5432;        // EditServerPort
    QString serverDatabase;       // EditServerDatabase
    QString serverUser;           // EditServerUser

    // The order of the register list as the user last chose it by a header click: the
    // column by its `zefo register list --sort` name (empty: the register's own order)
    // and the direction.
    QString registerSortColumn;   // GridForms_SortColumn
    bool registerSortDescending = false; // GridForms_SortDescending

    // The values a first start has: folders the old drive letters stood for, under the
    // user's home folder, and the data folder "_dane/" in writeDir (the folder the
    // program writes beside itself).
    static Settings defaults(const QString& writeDir);
};

class SettingsStores {
public:
    SettingsStores(bool localSwitch, const QString& writeDir);

    const QString& mainFile() const { return mainFile_; }
    const QString& defaultsFile() const { return defaultsFile_; }

    // A key missing from the file keeps the value it has.
    void restoreMain(Settings& s) const;
    void restoreDefaults(Settings& s) const;
    // False (error says why) when the file cannot be written, or cannot be read: a
    // file that cannot be read is never written over.
    bool saveMain(const Settings& s, QString* error = nullptr) const;
    bool saveDefaults(const Settings& s, QString* error = nullptr) const;

    // The main window's placement, kept in both stores' sections, at least 630 × 440.
    void restorePlacement(QWidget* window) const;
    void savePlacement(const QWidget* window) const;

private:
    QString mainFile_;
    QString defaultsFile_;
};

enum class ApplyScope { Importer, Database, All };

// Hands the settings to the importer (folders and code page, 1 Mazovia, 2 CP 852) and,
// when the database location differs from the database's own and is not empty, gives it
// a trailing "/" (in s) and reopens the database there. Returns false only when the
// database failed to open; databaseStatus gets the status of that opening (S_OK when
// there was none; S_FALSE for a register opened for reading only).
bool applySettings(Settings& s, ApplyScope scope, IMovax_2000* importer, IFormsDatabase* database,
                   HRESULT* databaseStatus = nullptr);

} // namespace quarn::host
