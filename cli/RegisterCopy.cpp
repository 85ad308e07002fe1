/*
 * Parses the options of register copy and runs the copy. The command line calls take on each
 * argument: it records the direction and the server fields and sets given_ for any of them.
 * fillFrom then fills whatever is still empty from the server named in the settings, and missing
 * reports what still blocks a copy, so a database named only in the settings counts only if
 * fillFrom ran first. copyRegister creates the forms database component, calls CopyToServer or
 * CopyToFile, and builds one line for the user from the count of copied forms.
 */
#include "RegisterCopy.h"

#include "interfaces/ClassIds.h"
#include "interfaces/IFormsDatabaseCopy.h"
#include "platform/com/ComCreate.h"
#include "platform/com/ComPtr.h"

namespace quarn::cli {

using Taken = RegisterCopyOptions::Taken;

Taken RegisterCopyOptions::take(const QStringList& args, int* i, QString* problem)
{
    const QString& arg = args.at(*i);
    // Giving the same direction twice is accepted; only a conflicting one is Bad. For example
    // "--to-server --to-server" gives Yes, but "--to-server --to-file" gives Bad.
    if (arg == QLatin1String("--to-server") || arg == QLatin1String("--to-file")) {
        const Direction wanted = arg == QLatin1String("--to-server") ? Direction::ToServer : Direction::ToFile;
        if (direction != Direction::None && direction != wanted) {
            *problem = QString::fromUtf8("register copy: --to-server albo --to-file, nie oba");
            return Taken::Bad;
        }
        direction = wanted;
        given_ = true;
        return Taken::Yes;
    }
    // Points at the field of a text option. Null means the argument is either --port or an option
    // this parser does not know.
    QString* text = arg == QLatin1String("--host")       ? &host
                    : arg == QLatin1String("--database") ? &database
                    : arg == QLatin1String("--user")     ? &user
                                                         : nullptr;
    // Unknown arguments return No without touching given_ or *i, so the caller can offer them to
    // other parsers.
    if (!text && arg != QLatin1String("--port"))
        return Taken::No;
    // Set before the value is checked, so a valued option whose value is missing still counts as
    // given.
    given_ = true;
    // An empty next argument counts as a missing value, as with "--host ''".
    if (*i + 1 >= args.size() || args.at(*i + 1).isEmpty()) {
        *problem = QString::fromUtf8("%1 wymaga wartości").arg(arg);
        return Taken::Bad;
    }
    // Moves *i onto the value, so the caller's loop carries on after it.
    const QString value = args.at(++*i);
    if (text) {
        *text = value;
        return Taken::Yes;
    }
    bool ok = false;
    portGiven = true;
    port = value.toInt(&ok);
    // "--port abc" fails the conversion, and "--port 70000" converts but lies above 65535; both
    // are Bad.
    if (!ok || port < 1 || port > 65535) {
        *problem = QString::fromUtf8("--port: numer portu od 1 do 65535");
        return Taken::Bad;
    }
    return Taken::Yes;
}

void RegisterCopyOptions::fillFrom(const QString& settingsHost, int settingsPort, const QString& settingsDatabase,
                                   const QString& settingsUser)
{
    // Only empty fields are filled, so a value given on the command line wins over the settings.
    if (host.isEmpty())
        host = settingsHost;
    // The port is judged by portGiven, not by its value, because it starts at 5432. A settings
    // port outside 1..65535, such as 0, leaves the current port in place.
    if (!portGiven && settingsPort >= 1 && settingsPort <= 65535)
        port = settingsPort;
    if (database.isEmpty())
        database = settingsDatabase;
    if (user.isEmpty())
        user = settingsUser;
}

QString RegisterCopyOptions::missing() const
{
    // Only the first problem is reported, and a missing direction comes first.
    if (direction == Direction::None)
        return QString::fromUtf8("register copy wymaga kierunku: --to-server albo --to-file");
    if (database.isEmpty())
        return QString::fromUtf8("register copy wymaga bazy danych na serwerze: --database NAZWA");
    return {};
}

bool copyRegister(const RegisterCopyOptions& o, const QString& dataDir, QString* done, QString* error)
{
    ComPtr<IFormsDatabaseCopy> database;
    if (FAILED(com::createInstance(CLSID_FormsDatabase, database))) {
        *error = QString::fromUtf8("nie można utworzyć bazy formularzy (regsvr formsdb.so)");
        return false;
    }
    const bool toServer = o.direction == RegisterCopyOptions::Direction::ToServer;
    // Stays 0 unless the component writes a count.
    int copied = 0;
    // No password: libpq reads PGPASSWORD, ~/.pgpass or PGPASSFILE itself.
    const HRESULT hr = toServer ? database->CopyToServer(dataDir, o.host, o.port, o.database, o.user, QString(), &copied)
                                : database->CopyToFile(o.host, o.port, o.database, o.user, QString(), dataDir, &copied);
    if (FAILED(hr)) {
        QString why;
        database->get_LastError(&why);
        // The server's own words may run over several lines.
        *error = why.isEmpty() ? QString::fromUtf8("nie skopiowano rejestru (nieznana przyczyna)") : why.simplified();
        return false;
    }
    // An empty host leaves the choice to libpq, so the message shows a placeholder instead.
    const QString host = o.host.isEmpty() ? QString::fromUtf8("(domyślny)") : o.host;
    // For example, host "db", port 5433 and database "zefo" give "db:5433/zefo".
    const QString server = QStringLiteral("%1:%2/%3").arg(host).arg(o.port).arg(o.database);
    *done = toServer ? QString::fromUtf8("skopiowano formularzy: %1 (z %2 na serwer PostgreSQL %3)").arg(copied).arg(dataDir, server)
                     : QString::fromUtf8("skopiowano formularzy: %1 (z serwera PostgreSQL %2 do %3)").arg(copied).arg(server, dataDir);
    return true;
}

} // namespace quarn::cli
