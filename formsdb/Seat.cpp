/*
 * Builds the seat name from USER, or else the password database, and the host name.
 */
#include "Seat.h"

#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace quarn::formsdb {

QString seatName()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty()) {
        if (const passwd* entry = getpwuid(geteuid()))
            user = QString::fromLocal8Bit(entry->pw_name);
    }
    QString host = QSysInfo::machineHostName();
    if (host.isEmpty())
        host = QStringLiteral("?");
    // Without a user only the host is given; an empty host becomes "?".
    return user.isEmpty() ? host : user + QLatin1Char('@') + host;
}

} // namespace quarn::formsdb
