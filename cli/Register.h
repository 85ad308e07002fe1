#pragma once
// The register of filled forms from the command line, through the forms database
// component as the program uses it: its list, one entry's stored form, and a form
// from a file stored as a new entry.

#include "FormChoice.h"

#include "host/RegisterSearch.h"
#include "host/Settings.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace quarn::cli {

struct RegisterEntry {
    QString identifier;
    QString formName;
    QString taxpayer;
    QString remark;
    bool locked = false;
    host::RegisterRow row; // everything the register shows of it
};

class Register {
public:
    Register();
    ~Register();
    Register(const Register&) = delete;
    Register& operator=(const Register&) = delete;

    // Opens the register in `dataDir` for work on single entries, which reads nothing
    // of the others; false with the reason. (`zefo register list` reads the entries one
    // at a time through the component's list, RegisterList.h.)
    bool open(const QString& dataDir, QString* error);
    // Opens the register on a PostgreSQL server (the password from PGPASSWORD,
    // ~/.pgpass or PGPASSFILE); false with the reason.
    bool openServer(const QString& host, int port, const QString& database, const QString& user, QString* error);

    // Sets or clears an entry's lock marker ("xxx" or empty), or deletes the entry;
    // false with the reason.
    bool setLock(const QString& identifier, bool locked, QString* error);
    bool remove(const QString& identifier, QString* error);
    // Reads the whole register through; false with the reason (damage or why it could
    // not be read).
    bool checkWhole(QString* error);

    // The stored form of one entry: its Values text and its comments.
    bool stored(const QString& identifier, QString* values, QString* comments, QString* error);

    // Stores the form's Values text (and comments) as a new entry, as it stands: nothing
    // is recalculated. The new entry's identifier in `identifier`.
    bool add(const Declaration& form, const QString& values, const QString& comments, QString* identifier,
             QString* error);

private:
    bool create(QString* error);
    bool attachList(QString* error);
    struct Impl;
    Impl* d_;
};

// The data folder of the program's settings (the configuration tab's "Lokalizacja bazy
// danych"), by default "_dane/" in the folder the program writes beside itself in
// (writableDir).
host::Settings savedSettings();
QString settingsDataDir();

} // namespace quarn::cli
