/*
 * Runs a private PostgreSQL cluster for the tests and hands out databases on it. instance() builds
 * one shared server on first use and remembers why it could not, so later calls neither retry nor
 * block. create() checks for Qt's driver, finds the server programs, runs initdb with trust login
 * for one user, then start(); every program goes through run(), which switches to "nobody" under
 * root. newDatabase() and administer() connect over the folder's socket with short-lived named Qt
 * connections. newPasswordDatabase() relies on askPasswords() having put a password rule into
 * pg_hba.conf and a group role on the server first.
 */
#include "TestServer.h"

#include "tests/support/TestEnv.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <unistd.h>

namespace quarn::test {
namespace {

// A function-local static, so the pointer exists before any test asks for it; stopShared() resets
// it, which runs ~TestServer and stops the cluster.
std::unique_ptr<TestServer>& shared()
{
    static std::unique_ptr<TestServer> server;
    return server;
}

// Looks in the version folders in reverse of their name order, so of "15" and "16" the "16" folder
// is tried first; a folder counts only if it holds both initdb and pg_ctl.
QString serverPrograms()
{
    const QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (auto it = versions.rbegin(); it != versions.rend(); ++it) {
        const QString bin = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(*it);
        if (QFile::exists(bin + QStringLiteral("/initdb")) && QFile::exists(bin + QStringLiteral("/pg_ctl")))
            return bin;
    }
    // Empty means no usable folder; create() reports that as the server programs being missing.
    return {};
}

constexpr int kPort = 5439; // only names the socket file in the server's own folder
const char* const kUser = "zefo";

} // namespace

TestServer* TestServer::instance(QString* whyNot, bool durable)
{
    // Kept across calls: after one failed create() the reason stays set, so every later call
    // returns null with the same reason at once. The durable flag only matters for the call that
    // builds the server.
    static QString failure;
    if (!shared() && failure.isEmpty()) {
        std::unique_ptr<TestServer> server(new TestServer);
        server->durable_ = durable;
        // The server is kept only when create() succeeds; otherwise it is destroyed here, and its
        // destructor's stop() result is ignored.
        if (server->create(&failure))
            shared() = std::move(server);
    }
    if (whyNot)
        *whyNot = failure;
    return shared().get();
}

void TestServer::stopShared()
{
    shared().reset();
}

// Returns the program's exit status as runProgram gives it; every caller here treats 0 as success.
int TestServer::run(const QString& program, const QStringList& args, QString* output) const
{
    if (!asNobody_)
        return runProgram(program, args, output);
    return runProgram(QStringLiteral("/usr/sbin/runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("nobody"),
                                                                       QStringLiteral("--"), program} + args,
                      output);
}

bool TestServer::create(QString* whyNot)
{
    if (!formsdb::ServerRegister::driverAvailable()) {
        *whyNot = QStringLiteral("Qt's PostgreSQL driver (libqt6sql6-psql) is not installed");
        return false;
    }
    bin_ = serverPrograms();
    if (bin_.isEmpty()) {
        *whyNot = QStringLiteral("the PostgreSQL server programs (package postgresql) are not installed");
        return false;
    }
    // An effective user id of 0 is root, which PostgreSQL will not run as, so from here on run()
    // goes through runuser as nobody.
    asNobody_ = geteuid() == 0;
    if (!dir_.isValid()) {
        *whyNot = QStringLiteral("no temporary folder");
        return false;
    }
    // The folder must belong to nobody before initdb, which then creates the data folder inside it
    // as that user.
    if (asNobody_ && runProgram(QStringLiteral("chown"), {QStringLiteral("nobody"), dir_.path()}) != 0) {
        *whyNot = QStringLiteral("cannot give the server's folder to nobody");
        return false;
    }
    QString output;
    // Trust authentication lets kUser connect over the local socket with no password, and
    // --no-sync skips flushing the new cluster to disk.
    if (run(bin_ + QStringLiteral("/initdb"), {QStringLiteral("-D"), dir_.path() + QStringLiteral("/data"),
                                               QStringLiteral("-U"), QString::fromLatin1(kUser), QStringLiteral("-A"),
                                               QStringLiteral("trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                                               QStringLiteral("--no-sync")},
            &output) != 0) {
        *whyNot = QStringLiteral("initdb failed: ") + output;
        return false;
    }
    if (!start()) {
        *whyNot = QStringLiteral("pg_ctl start failed");
        return false;
    }
    return true;
}

bool TestServer::start()
{
    // An empty listen_addresses turns off TCP, and -k puts the socket in dir_, so only this
    // folder's socket reaches the server; fsync follows durable_.
    const QString options = QStringLiteral("-c listen_addresses='' -k %1 -p %2 -c fsync=%3")
                                .arg(dir_.path())
                                .arg(kPort)
                                .arg(durable_ ? QStringLiteral("on") : QStringLiteral("off"));
    // -w makes pg_ctl wait until the server accepts connections, so tests can connect as soon as
    // this returns true; the server's log goes to dir_/log.
    return run(bin_ + QStringLiteral("/pg_ctl"),
               {QStringLiteral("-D"), dir_.path() + QStringLiteral("/data"), QStringLiteral("-o"), options,
                QStringLiteral("-l"), dir_.path() + QStringLiteral("/log"), QStringLiteral("-w"), QStringLiteral("start")}) == 0;
}

bool TestServer::stop()
{
    // Fast mode disconnects open sessions instead of waiting for them, and -w waits until the
    // server is down.
    return run(bin_ + QStringLiteral("/pg_ctl"), {QStringLiteral("-D"), dir_.path() + QStringLiteral("/data"),
                                                  QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w"),
                                                  QStringLiteral("stop")}) == 0;
}

TestServer::~TestServer()
{
    // Runs before the members are destroyed, so the cluster stops before QTemporaryDir removes its
    // folder.
    stop();
}

formsdb::ServerSettings TestServer::newDatabase()
{
    // The host is the socket folder, which libpq reads as a Unix-socket directory. The counter is
    // raised first, so names run rejestr1, rejestr2 and so on.
    formsdb::ServerSettings s{dir_.path(), kPort, QStringLiteral("rejestr%1").arg(++databases_),
                              QString::fromLatin1(kUser), {}};
    const QString name = QStringLiteral("zefo-test-admin");
    {
        // The inner block ends the QSqlDatabase handle before removeDatabase(), which Qt requires
        // for a connection to be removed without being still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(s.host);
        db.setPort(s.port);
        db.setUserName(s.user);
        db.setDatabaseName(QStringLiteral("postgres"));
        // A failed open or CREATE DATABASE is not reported; the same settings are returned either
        // way.
        if (db.open())
            QSqlQuery(db).exec(QStringLiteral("CREATE DATABASE %1").arg(s.database));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return s;
}

namespace {

const char* const kPasswordGroup = "zefo_hasla";

// Runs statements as the server's own user in one of its databases.
bool administer(const formsdb::ServerSettings& server, const QString& database, const QStringList& statements)
{
    const QString name = QStringLiteral("zefo-test-administer");
    bool done = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(server.host);
        db.setPort(server.port);
        db.setUserName(QString::fromLatin1(kUser));
        db.setDatabaseName(database);
        done = db.open();
        for (const QString& statement : statements)
            done = done && QSqlQuery(db).exec(statement);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return done;
}

} // namespace

// The members of one group log in with a password; everyone else as before.
bool TestServer::askPasswords()
{
    // Set only after the rule, the role and the reload all succeed, so once true later calls
    // change nothing.
    if (passwordsAsked_)
        return true;
    QFile hba(dir_.path() + QStringLiteral("/data/pg_hba.conf"));
    if (!hba.open(QIODevice::ReadWrite)) // in place: the file stays the server user's
        return false;
    const QByteArray rest = hba.readAll();
    hba.seek(0);
    // The new line goes before all existing ones because pg_hba.conf applies the first matching
    // line; "+group" matches members of that role, who must then give a SCRAM password while
    // others keep trust.
    hba.write(QStringLiteral("local all +%1 scram-sha-256\n").arg(QString::fromLatin1(kPasswordGroup)).toUtf8() + rest);
    hba.close();
    // No database here: administer() is given the postgres database separately.
    const formsdb::ServerSettings server{dir_.path(), kPort, {}, QString::fromLatin1(kUser), {}};
    passwordsAsked_ = administer(server, QStringLiteral("postgres"),
                                 {QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(QString::fromLatin1(kPasswordGroup))}) &&
                      run(bin_ + QStringLiteral("/pg_ctl"),
                          {QStringLiteral("-D"), dir_.path() + QStringLiteral("/data"), QStringLiteral("reload")}) == 0;
    return passwordsAsked_;
}

bool TestServer::running() const
{
    return run(bin_ + QStringLiteral("/pg_ctl"), {QStringLiteral("-D"), dir_.path() + QStringLiteral("/data"),
                                                  QStringLiteral("status")}) == 0;
}

formsdb::ServerSettings TestServer::newPasswordDatabase(const QString& password)
{
    askPasswords();
    formsdb::ServerSettings s = newDatabase();
    // The user takes the number just given to the database, e.g. rejestr3 is owned by ksiegowa3.
    s.user = QStringLiteral("ksiegowa%1").arg(databases_);
    QString quoted = password;
    // Doubles single quotes for the SQL literal, so a'b becomes 'a''b'.
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    // administer() connects as kUser, not as the new user, so it may create the role and hand the
    // database over.
    administer(s, QStringLiteral("postgres"),
               {QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2' IN ROLE %3").arg(s.user, quoted, QString::fromLatin1(kPasswordGroup)),
                QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(s.database, s.user)});
    // The server reads pg_hba.conf again a moment after the reload: until the user is
    // asked for the password.
    for (int i = 0; i < 100; ++i) {
        // Up to 100 tries 20 ms apart, about two seconds; the wait ends once an open without a
        // password is refused for the password, and the settings are returned even if that never
        // happens.
        QString why;
        formsdb::ServerRegister probe;
        if (!probe.open(s, &why) && probe.passwordRefused())
            break;
        QThread::msleep(20);
    }
    return s;
}

} // namespace quarn::test
