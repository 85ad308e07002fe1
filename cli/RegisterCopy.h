#pragma once
// zefo register copy: the whole register from the data folder's file to a PostgreSQL
// server's register (--to-server) or back (--to-file), through the forms database
// component. The server's password is never an option: libpq takes it from
// PGPASSWORD, ~/.pgpass or PGPASSFILE itself.

#include <QString>
#include <QStringList>

namespace quarn::cli {

struct RegisterCopyOptions {
    enum class Direction { None, ToServer, ToFile };
    Direction direction = Direction::None;
    QString host; // empty: libpq's default (PGHOST, or the local server's socket)
    int port = 5432;
    QString database;
    QString user; // empty: libpq's default (PGUSER, or the login name)
    bool portGiven = false;

    enum class Taken { No, Yes, Bad };
    // Takes one of copy's options at args[*i] (and its value, moving *i past it); Bad
    // with the usage problem for a missing or wrong value or a second direction.
    Taken take(const QStringList& args, int* i, QString* problem);
    // True when any of copy's options was given.
    bool given() const { return given_; }
    // What the options leave out from the server the program's settings name.
    void fillFrom(const QString& settingsHost, int settingsPort, const QString& settingsDatabase,
                  const QString& settingsUser);
    // The usage problem of a copy asked for with these options, if any.
    QString missing() const;

private:
    bool given_ = false;
};

// Copies the register between the data folder and the server; what was done, one line
// for the user, or false with the reason on one line (nothing copied, the target as
// it was).
bool copyRegister(const RegisterCopyOptions& options, const QString& dataDir, QString* done, QString* error);

} // namespace quarn::cli
