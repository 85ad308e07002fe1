#pragma once
// A throwaway PostgreSQL server for one test run: a cluster made by initdb in a
// temporary folder, listening only on a Unix socket in that folder, stopped and
// removed at the end. PostgreSQL refuses to run as root, so under root the server
// runs as "nobody". Tests skip themselves when the server programs or Qt's
// PostgreSQL driver are missing.

#include "formsdb/ServerRegister.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace quarn::test {

class TestServer {
public:
    // The server shared by the tests of this program, started on first use; null (and
    // why) when it cannot run here. A durable server syncs every commit to disk, as a
    // real one does (for measurements); the tests' server does not.
    static TestServer* instance(QString* whyNot, bool durable = false);
    static void stopShared();

    ~TestServer();
    // Settings of a new, empty database on this server.
    formsdb::ServerSettings newDatabase();
    QString programs() const { return bin_; }
    bool stop();
    bool start();

private:
    TestServer() = default;
    bool create(QString* whyNot);
    bool durable_ = false;
    int run(const QString& program, const QStringList& args, QString* output = nullptr) const;

    QTemporaryDir dir_;
    QString bin_;
    bool asNobody_ = false;
    int databases_ = 0;

    // Users who must give a password: the server asks it of them only (pg_hba.conf).
public:
    // A new, empty database owned by a new user with that password; the settings carry
    // no password.
    formsdb::ServerSettings newPasswordDatabase(const QString& password);
    // Whether the server runs (after stop(), until start()).
    bool running() const;

private:
    bool askPasswords();
    bool passwordsAsked_ = false;
};

} // namespace quarn::test
