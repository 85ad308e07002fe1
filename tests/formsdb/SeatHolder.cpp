// A seat holding an entry of a server register open, as a program with the form's
// window open does: it connects, takes a lease on the entry, prints "leased" and
// renews the lease until it is killed.
//   seat_holder SOCKET-FOLDER PORT DATABASE USER ID LEASE-MS SEAT

#include "formsdb/ServerRegister.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 8)
        return 2;
    const quarn::formsdb::ServerSettings settings{args[1], args[2].toInt(), args[3], args[4], {}};
    const qint64 id = args[5].toLongLong();
    const qint64 ms = args[6].toLongLong();
    quarn::formsdb::ServerRegister reg;
    QString error;
    if (!reg.open(settings, &error) || !reg.takeLease(id, args[7], ms, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("leased\n");
    std::fflush(stdout);
    for (;;) {
        QThread::msleep(static_cast<unsigned long>(ms / 4));
        reg.renewLeases({id}, args[7], ms);
    }
}
