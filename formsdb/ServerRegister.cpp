#include "ServerRegister.h"

#include "platform/SearchText.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <utility>

namespace quarn::formsdb {
namespace {

// 3: the taxpayer's NIP, the tax office, the time of the last print and the entry
// corrected, beside the list's columns; 4: the texts a search looks through, folded,
// so the server finds entries by itself.
constexpr int kSchemaVersion = 4;
// Marks the database as our register; the same text as the register file's header.
const char* const kApplication = "ZEFO";
// Taken for the creation of the tables, so two seats starting at once do it once.
constexpr qint64 kCreationLock = 0x5A45464F;

// The channel on which every change is announced to the other seats, in the
// transaction of the change; the text sent is the announcing connection's own.
const char* const kChannel = "zefo_register";

// Entries open at a seat, one row per connection holding one. Older programs know
// nothing of it and need not: it is made beside the register's tables when missing,
// without a new version of them.
const char* const kLeases = R"(
CREATE TABLE leases(
  id BIGINT NOT NULL REFERENCES forms(id) ON DELETE CASCADE,
  holder TEXT NOT NULL,
  seat TEXT NOT NULL,
  expires TIMESTAMPTZ NOT NULL,
  PRIMARY KEY(id, holder)
))";

const char* const kTables = R"(
CREATE TABLE zefo_register(
  application TEXT NOT NULL,
  version INTEGER NOT NULL,
  changes BIGINT NOT NULL
);
CREATE TABLE forms(
  id BIGSERIAL PRIMARY KEY,
  form_name TEXT NOT NULL,
  description1 TEXT NOT NULL,
  description2 TEXT NOT NULL,
  description3 TEXT NOT NULL,
  remark TEXT NOT NULL DEFAULT '',
  lock_marker TEXT NOT NULL DEFAULT '',
  created TEXT NOT NULL,
  changed TEXT NOT NULL,
  nip TEXT NOT NULL DEFAULT '',
  tax_office TEXT NOT NULL DEFAULT '',
  printed TEXT NOT NULL DEFAULT '',
  correction_of BIGINT NOT NULL DEFAULT 0,
  search_names TEXT NOT NULL DEFAULT '',
  search_remark TEXT NOT NULL DEFAULT '',
  nip_digits TEXT NOT NULL DEFAULT ''
);
CREATE TABLE form_texts(
  id BIGINT PRIMARY KEY REFERENCES forms(id) ON DELETE CASCADE,
  form_values TEXT NOT NULL,
  comments TEXT NOT NULL
);
)";

// From the second version: the new columns, empty for the entries already there; in
// the transaction that opens the register, so a seat sees the old tables or the new.
const char* const kMigrationFrom2[] = {
    "ALTER TABLE forms ADD COLUMN nip TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE forms ADD COLUMN tax_office TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE forms ADD COLUMN printed TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE forms ADD COLUMN correction_of BIGINT NOT NULL DEFAULT 0",
    "UPDATE zefo_register SET version = 3",
};

// From the third version: the folded texts, filled for the entries already there
// (fillSearched) in the same transaction.
const char* const kMigrationFrom3[] = {
    "ALTER TABLE forms ADD COLUMN search_names TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE forms ADD COLUMN search_remark TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE forms ADD COLUMN nip_digits TEXT NOT NULL DEFAULT ''",
};

// What a search looks through, as one text; the trigram index, where the server has
// the extension, is built over the same expression, so a search is served by it.
const char* const kSearched = "(search_names || ' ' || search_remark)";

// Rows of the list read at once.
constexpr int kFoundPerFetch = 5000;

// The list's columns, as readItem takes them.
const char* const kItemColumns = "id, form_name, description1, description2, remark, lock_marker, nip, tax_office, "
                                 "created, changed, printed, correction_of";

QString nextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("zefo-register-%1").arg(++counter);
}

RegisterItem readItem(const QSqlQuery& q)
{
    return RegisterItem{q.value(0).toLongLong(), q.value(1).toString(),  q.value(2).toString(),
                        q.value(3).toString(),   q.value(4).toString(),  q.value(5).toString(),
                        q.value(6).toString(),   q.value(7).toString(),  q.value(8).toString(),
                        q.value(9).toString(),   q.value(10).toString(), q.value(11).toLongLong()};
}

// A text for a NOT NULL column: Qt binds a null QString as NULL.
QString text(const QString& s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

// The form's names, then the folded texts a search looks through in them.
void bindNames(QSqlQuery& q, const FormContent& c)
{
    q.addBindValue(text(c.formName));
    q.addBindValue(text(c.description1));
    q.addBindValue(text(c.description2));
    q.addBindValue(text(c.description3));
    q.addBindValue(text(c.nip));
    q.addBindValue(text(c.taxOffice));
    q.addBindValue(text(searchedNames(c.description1, c.description2, c.nip, c.formName)));
    q.addBindValue(text(digitsOf(c.nip)));
}

// The user's words for a failed connection: which of the usual causes it was, and
// the server's own words.
QString connectionFailure(const ServerSettings& s, const QString& own)
{
    const QString server = QStringLiteral("%1:%2").arg(s.host).arg(s.port);
    if (own.contains(QLatin1String("does not exist")) && own.contains(QLatin1String("database")))
        return QStringLiteral("Na serwerze PostgreSQL %1 nie ma bazy danych %2 (%3).").arg(server, s.database, own);
    if (own.contains(QLatin1String("authentication")) || own.contains(QLatin1String("password")) ||
        own.contains(QLatin1String("role")))
        return QStringLiteral("Serwer PostgreSQL %1 nie przyjął użytkownika %2: błędne hasło albo brak uprawnień (%3).")
            .arg(server, s.user, own);
    return QStringLiteral("Nie można połączyć się z serwerem PostgreSQL %1 (%2).").arg(server, own);
}

// libpq's words for a server that wants a password, or refused the one given.
bool asksForPassword(const QString& own)
{
    return own.contains(QLatin1String("no password supplied")) ||
           own.contains(QLatin1String("password authentication failed"));
}

} // namespace

int ServerRegister::schemaVersion()
{
    return kSchemaVersion;
}

bool ServerRegister::driverAvailable()
{
    return QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"));
}

ServerRegister::ServerRegister()
    : connection_(nextConnectionName()), holder_(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

ServerRegister::~ServerRegister()
{
    close();
}

void ServerRegister::close()
{
    // The entries this seat has open are free again (a failure leaves the leases to
    // run out by themselves).
    if (open_) {
        // One statement, so one round trip: the leases go, and only when there were
        // any is it counted and announced, all in its own transaction. The holder is
        // a UUID of this object's making.
        QSqlQuery q(QSqlDatabase::database(connection_, false));
        q.exec(QStringLiteral("WITH released AS (DELETE FROM leases WHERE holder = '%1' RETURNING 1), "
                              "counted AS (UPDATE zefo_register SET changes = changes + 1 WHERE EXISTS "
                              "(SELECT 1 FROM released) RETURNING 1) "
                              "SELECT pg_notify('%2', '%1') FROM counted")
                   .arg(holder_, QLatin1String(kChannel)));
    }
    if (QSqlDatabase::contains(connection_)) {
        QSqlDatabase::database(connection_, false).close();
        QSqlDatabase::removeDatabase(connection_);
    }
    open_ = false;
    path_.clear();
    ownChanges_ = 0;
}

bool ServerRegister::failed(const QString& own, QString* error) const
{
    failure_ = Failure::Other;
    if (error)
        *error = connectionLost()
                     ? QStringLiteral("Przerwane połączenie z serwerem PostgreSQL rejestru formularzy %1 (%2).")
                           .arg(path_, own.trimmed())
                     : QStringLiteral("Błąd rejestru formularzy %1: %2").arg(path_, own);
    return false;
}

// Runs a statement; a read outside a transaction that finds the connection gone is
// run once more over a new connection (see connection() for one found gone before).
bool ServerRegister::run(QSqlQuery& query, QString* error) const
{
    if (query.exec())
        return true;
    if (inTransaction_ || !connectionLost())
        return failed(query.lastError().text(), error);
    if (!lostReason_.isEmpty()) { // gone before this statement, and not to be had again
        failure_ = Failure::Other;
        if (error)
            *error = lostReason_;
        return false;
    }
    const QString statement = query.lastQuery();
    const QVariantList values = query.boundValues();
    const bool forwardOnly = query.isForwardOnly();
    if (!reconnect(error))
        return false;
    query = QSqlQuery(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(forwardOnly);
    query.prepare(statement);
    for (const QVariant& value : values)
        query.addBindValue(value);
    return query.exec() || failed(query.lastError().text(), error);
}

// The connection for a read: made again first when it was found gone.
QSqlDatabase ServerRegister::connection() const
{
    lostReason_.clear();
    if (connectionLost())
        reconnect(&lostReason_);
    return QSqlDatabase::database(connection_, false);
}

// Qt's driver closes a connection it has found broken.
bool ServerRegister::connectionLost() const
{
    return open_ && !QSqlDatabase::database(connection_, false).isOpen();
}

bool ServerRegister::reconnect(QString* error) const
{
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    db.close();
    if (db.open()) {
        listen(); // a new connection hears nothing until it listens again
        return true;
    }
    failure_ = Failure::Other;
    if (error)
        *error = QStringLiteral("Utracono połączenie z serwerem PostgreSQL rejestru formularzy %1 i nie udało się "
                                "go nawiązać ponownie. %2")
                     .arg(path_, connectionFailure(settings_, db.lastError().text().trimmed()));
    return false;
}

bool ServerRegister::open(const ServerSettings& settings, QString* error)
{
    close();
    failure_ = Failure::None;
    auto fail = [&](Failure failure, const QString& why) {
        close();
        failure_ = failure;
        if (error)
            *error = why;
        return false;
    };
    if (!driverAvailable())
        return fail(Failure::Other, QStringLiteral("Brak sterownika PostgreSQL dla Qt (pakiet libqt6sql6-psql)."));
    QString refused;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection_);
        db.setHostName(settings.host);
        db.setPort(settings.port);
        db.setDatabaseName(settings.database);
        db.setUserName(settings.user);
        if (!settings.password.isEmpty())
            db.setPassword(settings.password);
        db.setConnectOptions(QStringLiteral("connect_timeout=10;application_name=zefo2000"));
        if (!db.open())
            refused = db.lastError().text();
    }
    passwordRefused_ = asksForPassword(refused);
    if (!refused.isNull())
        return fail(Failure::Other, connectionFailure(settings, refused));
    settings_ = settings;
    path_ = QStringLiteral("postgresql://%1@%2:%3/%4").arg(settings.user, settings.host).arg(settings.port).arg(settings.database);
    open_ = true;

    int version = 0;
    QString own;
    // Only a register made or brought up to date here is news to the other seats.
    bool changed = false;
    const bool ready = transaction(&own, [&] {
        const QSqlDatabase db = QSqlDatabase::database(connection_, false);
        QSqlQuery q(db);
        // Few round trips, each a wait on a busy server: statements without
        // parameters are sent as they are, not prepared first. The tables are looked
        // at after the lock is taken, in a statement of their own.
        if (!q.exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kCreationLock)) ||
            !q.exec(QStringLiteral("SELECT count(*), to_regclass('leases') IS NULL FROM information_schema.tables "
                                   "WHERE table_schema = current_schema()")) ||
            !q.next())
            return failed(q.lastError().text(), &own);
        const qint64 tables = q.value(0).toLongLong();
        const bool noLeases = q.value(1).toBool();
        if (tables == 0) {
            for (const QString& statement : QString::fromLatin1(kTables).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                if (statement.trimmed().isEmpty())
                    continue;
                if (!q.exec(statement))
                    return failed(q.lastError().text(), &own);
            }
            if (!q.exec(QStringLiteral("INSERT INTO zefo_register(application, version, changes) VALUES('%1', %2, 0)")
                            .arg(QLatin1String(kApplication))
                            .arg(kSchemaVersion)))
                return failed(q.lastError().text(), &own);
        }
        if (!q.exec(QStringLiteral("SELECT application, version FROM zefo_register")) || !q.next() ||
            q.value(0).toString() != QLatin1String(kApplication)) {
            failure_ = Failure::Damaged;
            own = QStringLiteral("Baza danych %1 nie jest rejestrem formularzy programu ZEFO 2000. "
                                 "Pozostawiono ją bez zmian.")
                      .arg(path_);
            return false;
        }
        version = q.value(1).toInt();
        if (version > kSchemaVersion)
            return true;
        const bool migrated = version < kSchemaVersion;
        changed = tables == 0 || migrated;
        if (version == 2) {
            for (const char* statement : kMigrationFrom2)
                if (!q.exec(QString::fromLatin1(statement)))
                    return failed(q.lastError().text(), &own);
            version = 3;
        }
        if (version == 3) {
            for (const char* statement : kMigrationFrom3)
                if (!q.exec(QString::fromLatin1(statement)))
                    return failed(q.lastError().text(), &own);
            if (!fillSearched(&own))
                return false;
            if (!q.exec(QStringLiteral("UPDATE zefo_register SET version = %1").arg(kSchemaVersion)))
                return failed(q.lastError().text(), &own);
            version = kSchemaVersion;
        }
        if ((tables == 0 || migrated) && !indexSearched(&own))
            return false;
        if (noLeases && !q.exec(QString::fromLatin1(kLeases)))
            return failed(q.lastError().text(), &own);
        return true;
    }, &changed);
    if (!ready)
        return fail(failure_ == Failure::Damaged ? Failure::Damaged : Failure::Other, own);
    if (version > kSchemaVersion)
        return fail(Failure::Newer, newerVersion(version, kSchemaVersion));
    listen();
    return true;
}

// Runs work inside one transaction that also raises the register's change counter:
// all of it is stored, or none. Work that leaves `changed` false (when given) changed
// nothing the other seats see: the counter stays and nobody is told. A connection found gone before the commit is made
// again and the work run once more, since the server rolls back a transaction whose
// connection is lost; a commit whose answer is lost is not repeated, as it may have
// been stored.
bool ServerRegister::transaction(QString* error, const std::function<bool()>& work, const bool* changed)
{
    if (connectionLost() && !reconnect(error))
        return false;
    for (bool again = true;; again = false) {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        bool committing = false;
        if (!db.transaction()) {
            if (!connectionLost() || !again)
                return failed(db.lastError().text(), error);
        } else {
            inTransaction_ = true;
            const bool done = work();
            inTransaction_ = false;
            if (done) {
                QSqlQuery counter(db);
                const bool announced = !changed || *changed;
                committing = !announced || counter.exec(QStringLiteral("UPDATE zefo_register SET changes = changes + 1"));
                // The other seats hear of the change when it is committed.
                if (committing && announced) {
                    counter.prepare(QStringLiteral("SELECT pg_notify(?, ?)"));
                    counter.addBindValue(QString::fromLatin1(kChannel));
                    counter.addBindValue(holder_);
                    committing = counter.exec();
                }
                if (committing && db.commit()) {
                    if (announced)
                        ++ownChanges_;
                    return true;
                }
                failed(committing ? db.lastError().text() : counter.lastError().text(), error);
            }
            const Failure why = failure_;
            db.rollback();
            failure_ = why;
            if (committing && connectionLost() && error)
                *error += QStringLiteral(" Nie wiadomo, czy zmianę zapisano: sprawdź rejestr, gdy połączenie wróci.");
            if (!connectionLost() || !again || committing)
                return false;
        }
        if (!reconnect(error))
            return false;
    }
}

std::optional<qint64> ServerRegister::dataVersion() const
{
    if (!open_)
        return std::nullopt;
    QSqlQuery q(connection());
    if (!q.exec(QStringLiteral("SELECT changes FROM zefo_register")) || !q.next())
        return std::nullopt;
    return q.value(0).toLongLong() - ownChanges_;
}

QList<RegisterItem> ServerRegister::items(QString* error) const
{
    QList<RegisterItem> out;
    if (!open_)
        return out;
    QSqlQuery q(connection());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT %1 FROM forms ORDER BY id").arg(QLatin1String(kItemColumns)));
    if (!run(q, error))
        return out;
    while (q.next())
        out.append(readItem(q));
    return out;
}

std::optional<RegisterItem> ServerRegister::item(qint64 id) const
{
    if (!open_)
        return std::nullopt;
    QSqlQuery q(connection());
    q.prepare(QStringLiteral("SELECT %1 FROM forms WHERE id = ?").arg(QLatin1String(kItemColumns)));
    q.addBindValue(id);
    if (!run(q, nullptr) || !q.next())
        return std::nullopt;
    return readItem(q);
}

int ServerRegister::count() const
{
    if (!open_)
        return 0;
    QSqlQuery q(connection());
    return q.exec(QStringLiteral("SELECT count(*) FROM forms")) && q.next() ? q.value(0).toInt() : 0;
}

std::optional<qint64> ServerRegister::add(const FormContent& c, QString* error)
{
    if (!open_) {
        notOpen(error);
        return std::nullopt;
    }
    if (!acceptable(c, error))
        return std::nullopt;
    std::optional<qint64> id;
    const bool stored = transaction(error, [&] {
        QSqlQuery q(QSqlDatabase::database(connection_, false));
        const QString time = stampNow();
        q.prepare(QStringLiteral("INSERT INTO forms(form_name, description1, description2, description3, nip, "
                                 "tax_office, search_names, nip_digits, created, changed) "
                                 "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"));
        bindNames(q, c);
        q.addBindValue(time);
        q.addBindValue(time);
        if (!run(q, error) || !q.next())
            return false;
        const qint64 newId = q.value(0).toLongLong();
        q.prepare(QStringLiteral("INSERT INTO form_texts(id, form_values, comments) VALUES(?, ?, ?)"));
        q.addBindValue(newId);
        q.addBindValue(text(c.values));
        q.addBindValue(text(c.comments));
        if (!run(q, error))
            return false;
        id = newId;
        return true;
    });
    if (!stored)
        return std::nullopt; // the identifier was taken, but the entry was not stored
    failure_ = Failure::None;
    return id;
}

bool ServerRegister::update(qint64 id, const FormContent& c, QString* error)
{
    if (!open_)
        return notOpen(error);
    if (!acceptable(c, error))
        return false;
    return transaction(error, [&] {
        QSqlQuery q(QSqlDatabase::database(connection_, false));
        q.prepare(QStringLiteral("UPDATE forms SET form_name = ?, description1 = ?, description2 = ?, "
                                 "description3 = ?, nip = ?, tax_office = ?, search_names = ?, nip_digits = ?, "
                                 "changed = ? WHERE id = ?"));
        bindNames(q, c);
        q.addBindValue(stampNow());
        q.addBindValue(id);
        if (!run(q, error))
            return false;
        if (q.numRowsAffected() != 1)
            return missing(id, error);
        q.prepare(QStringLiteral("UPDATE form_texts SET form_values = ?, comments = ? WHERE id = ?"));
        q.addBindValue(text(c.values));
        q.addBindValue(text(c.comments));
        q.addBindValue(id);
        if (!run(q, error))
            return false;
        failure_ = Failure::None;
        return q.numRowsAffected() == 1 || missing(id, error);
    });
}

std::optional<FormContent> ServerRegister::load(qint64 id, QString* error) const
{
    if (!open_) {
        notOpen(error);
        return std::nullopt;
    }
    QSqlQuery q(connection());
    q.prepare(QStringLiteral("SELECT form_name, description1, description2, description3, form_values, comments, "
                             "nip, tax_office FROM forms JOIN form_texts USING(id) WHERE id = ?"));
    q.addBindValue(id);
    if (!run(q, error))
        return std::nullopt;
    if (!q.next()) {
        missing(id, error);
        return std::nullopt;
    }
    failure_ = Failure::None;
    return FormContent{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                       q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                       q.value(6).toString(), q.value(7).toString()};
}

bool ServerRegister::remove(qint64 id, QString* error)
{
    if (!open_)
        return notOpen(error);
    return transaction(error, [&] {
        QSqlQuery q(QSqlDatabase::database(connection_, false));
        q.prepare(QStringLiteral("DELETE FROM forms WHERE id = ?")); // the texts go with it
        q.addBindValue(id);
        if (!run(q, error))
            return false;
        failure_ = Failure::None;
        return q.numRowsAffected() == 1 || missing(id, error);
    });
}

bool ServerRegister::changeOne(const QString& column, qint64 id, const QString& value, QString* error)
{
    if (!open_)
        return notOpen(error);
    return transaction(error, [&] {
        QSqlQuery q(QSqlDatabase::database(connection_, false));
        // The remark is searched: its folded text changes with it.
        const bool remark = column == QLatin1String("remark");
        q.prepare(QStringLiteral("UPDATE forms SET %1 = ?, %2changed = ? WHERE id = ?")
                      .arg(column, remark ? QStringLiteral("search_remark = ?, ") : QString()));
        q.addBindValue(quarn::formsdb::text(value));
        if (remark)
            q.addBindValue(quarn::formsdb::text(searchedRemark(value)));
        q.addBindValue(stampNow());
        q.addBindValue(id);
        if (!run(q, error))
            return false;
        failure_ = Failure::None;
        return q.numRowsAffected() == 1 || missing(id, error);
    });
}

bool ServerRegister::setRemark(qint64 id, const QString& remark, QString* error)
{
    if (!acceptable(remark, error))
        return false;
    return changeOne(QStringLiteral("remark"), id, remark, error);
}

bool ServerRegister::setLock(qint64 id, const QString& lock, QString* error)
{
    if (!acceptable(lock, error))
        return false;
    return changeOne(QStringLiteral("lock_marker"), id, lock, error);
}

bool ServerRegister::markPrinted(qint64 id, QString* error)
{
    if (!open_)
        return notOpen(error);
    return transaction(error, [&] {
        QSqlQuery q(QSqlDatabase::database(connection_, false));
        q.prepare(QStringLiteral("UPDATE forms SET printed = ? WHERE id = ?"));
        q.addBindValue(stampNow());
        q.addBindValue(id);
        if (!run(q, error))
            return false;
        failure_ = Failure::None;
        return q.numRowsAffected() == 1 || missing(id, error);
    });
}

bool ServerRegister::setCorrectionOf(qint64 id, qint64 of, QString* error)
{
    if (!open_)
        return notOpen(error);
    return transaction(error, [&] {
        QSqlQuery q(QSqlDatabase::database(connection_, false));
        q.prepare(QStringLiteral("UPDATE forms SET correction_of = ? WHERE id = ?"));
        q.addBindValue(of);
        q.addBindValue(id);
        if (!run(q, error))
            return false;
        failure_ = Failure::None;
        return q.numRowsAffected() == 1 || missing(id, error);
    });
}

std::optional<std::pair<QDateTime, QDateTime>> ServerRegister::times(qint64 id) const
{
    if (!open_)
        return std::nullopt;
    QSqlQuery q(connection());
    q.prepare(QStringLiteral("SELECT created, changed FROM forms WHERE id = ?"));
    q.addBindValue(id);
    if (!run(q, nullptr) || !q.next())
        return std::nullopt;
    return timesOf(q.value(0).toString(), q.value(1).toString());
}

// Leases of the seats.

namespace {

// A time `ms` milliseconds after the server's present, as a parameter of a statement.
const char* const kExpiry = "now() + CAST(? AS DOUBLE PRECISION) * interval '1 millisecond'";

} // namespace

bool ServerRegister::upsertLease(qint64 id, const QString& seat, qint64 ms, QString* error)
{
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QStringLiteral("INSERT INTO leases(id, holder, seat, expires) VALUES(?, ?, ?, %1) "
                             "ON CONFLICT(id, holder) DO UPDATE SET seat = EXCLUDED.seat, expires = EXCLUDED.expires")
                  .arg(QLatin1String(kExpiry)));
    q.addBindValue(id);
    q.addBindValue(holder_);
    q.addBindValue(text(seat));
    q.addBindValue(ms);
    return run(q, error);
}

bool ServerRegister::takeLease(qint64 id, const QString& seat, qint64 ms, QString* error)
{
    if (!open_)
        return notOpen(error);
    return transaction(error, [&] {
        QSqlQuery q(QSqlDatabase::database(connection_, false));
        // Leases run out: their rows go with the next lease taken by anyone.
        return q.exec(QStringLiteral("DELETE FROM leases WHERE expires < now()")) && upsertLease(id, seat, ms, error);
    });
}

// Renewal changes nothing the others show (the entry stays open here): it is not
// announced, and not counted as a change.
bool ServerRegister::renewLeases(const QList<qint64>& ids, const QString& seat, qint64 ms)
{
    if (!open_)
        return false;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (!db.transaction())
        return false;
    for (const qint64 id : ids) {
        if (!upsertLease(id, seat, ms, nullptr)) {
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

bool ServerRegister::releaseLease(qint64 id)
{
    if (!open_)
        return false;
    QString ignored;
    return transaction(&ignored, [&] {
        QSqlQuery q(QSqlDatabase::database(connection_, false));
        q.prepare(QStringLiteral("DELETE FROM leases WHERE id = ? AND holder = ?"));
        q.addBindValue(id);
        q.addBindValue(holder_);
        return run(q, &ignored);
    });
}

std::map<qint64, RegisterStorage::Lease> ServerRegister::leases(std::optional<qint64> only) const
{
    std::map<qint64, Lease> out;
    if (!open_)
        return out;
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT id, string_agg(DISTINCT seat, ', '), "
                             "CAST(ceil(EXTRACT(EPOCH FROM min(expires) - now()) * 1000) AS BIGINT) "
                             "FROM leases WHERE holder <> ? AND expires > now() %1 GROUP BY id")
                  .arg(only ? QStringLiteral("AND id = ?") : QString()));
    q.addBindValue(holder_);
    if (only)
        q.addBindValue(*only);
    if (!run(q, nullptr))
        return out;
    while (q.next())
        out[q.value(0).toLongLong()] = Lease{q.value(1).toString(), q.value(2).toLongLong()};
    return out;
}

std::map<qint64, RegisterStorage::Lease> ServerRegister::leasesOfOthers() const
{
    return leases(std::nullopt);
}

std::optional<RegisterStorage::Lease> ServerRegister::leaseOfOthers(qint64 id) const
{
    const auto found = leases(id);
    return found.empty() ? std::nullopt : std::optional<Lease>(found.begin()->second);
}

// Kept over a new connection (open again after the server was lost): the new one
// listens as the last did.
void ServerRegister::watch(std::function<void()> changed)
{
    changed_ = std::move(changed);
    listen();
}

void ServerRegister::listen() const
{
    if (!open_)
        return;
    QSqlDriver* driver = QSqlDatabase::database(connection_, false).driver();
    const QString channel = QString::fromLatin1(kChannel);
    QObject::disconnect(driver, &QSqlDriver::notification, nullptr, nullptr);
    if (!changed_) {
        if (driver->subscribedToNotifications().contains(channel))
            driver->unsubscribeFromNotification(channel);
        return;
    }
    // A connection of this seat announces its own changes too; the server says whose.
    QObject::connect(driver, &QSqlDriver::notification, driver,
                     [this](const QString&, QSqlDriver::NotificationSource source, const QVariant&) {
                         if (source != QSqlDriver::SelfSource && changed_)
                             changed_();
                     });
    if (!driver->subscribedToNotifications().contains(channel))
        driver->subscribeToNotification(channel);
}

namespace {

// Where a copy's rows go.
const char* const kCopiedEntry = "forms(id, form_name, description1, description2, description3, remark, lock_marker, "
                                 "created, changed, nip, tax_office, printed, correction_of, search_names, "
                                 "search_remark, nip_digits)";
const char* const kCopiedTexts = "form_texts(id, form_values, comments)";

// The identifier the next new entry gets: the sequence's next value, whatever the
// entries hold.
std::optional<qint64> nextFromSequence(QSqlQuery& q)
{
    if (!q.exec(QStringLiteral("SELECT pg_get_serial_sequence('forms', 'id')")) || !q.next())
        return std::nullopt;
    const QString sequence = q.value(0).toString(); // already quoted as a name
    if (sequence.isEmpty() || !q.exec(QStringLiteral("SELECT last_value, is_called FROM %1").arg(sequence)) ||
        !q.next())
        return std::nullopt;
    return q.value(0).toLongLong() + (q.value(1).toBool() ? 1 : 0);
}

// Rows of one statement of a copy: few round trips, and far below the server's limit of
// 65 535 parameters a statement; a chunk of entries is a whole number of statements.
constexpr qsizetype kRowsPerInsert = 250;
static_assert(RegisterStorage::kEntriesPerChunk % kRowsPerInsert == 0);
// Values of one entry's row in a copy.
constexpr int kEntryColumns = 16;

// INSERT INTO `into` VALUES (?, ...), (?, ...) ... for `rows` rows of `columns` values.
QString insertRows(const char* into, int columns, qsizetype rows)
{
    const QString row = QLatin1Char('(') + QStringList(columns, QStringLiteral("?")).join(QLatin1String(", ")) +
                        QLatin1Char(')');
    return QStringLiteral("INSERT INTO %1 VALUES %2")
        .arg(QLatin1String(into), QStringList(rows, row).join(QLatin1String(", ")));
}

// The whole register in one repeatable-read transaction, the entries as one state of
// the database even while other seats store, fetched a chunk at a time through a
// cursor.
class ServerEntryReader final : public RegisterStorage::EntryReader {
public:
    using Entry = RegisterStorage::Entry;
    // `fail` records the storage's failure and says why, given the server's words.
    ServerEntryReader(const QSqlDatabase& db, std::function<bool(const QString&, QString*)> fail)
        : db_(db), q_(db_), fail_(std::move(fail))
    {
        q_.setForwardOnly(true);
    }
    ~ServerEntryReader() override
    {
        q_.finish();
        db_.rollback(); // nothing was written
    }
    ServerEntryReader(const ServerEntryReader&) = delete;
    ServerEntryReader& operator=(const ServerEntryReader&) = delete;

    bool begin(QString* error)
    {
        if (!db_.transaction())
            return fail_(db_.lastError().text(), error);
        return (q_.exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY")) &&
                q_.exec(QStringLiteral("DECLARE zefo_entries NO SCROLL CURSOR FOR SELECT id, form_name, "
                                       "description1, description2, description3, coalesce(form_values, ''), "
                                       "coalesce(comments, ''), remark, lock_marker, created, changed, nip, "
                                       "tax_office, printed, correction_of FROM forms LEFT JOIN form_texts "
                                       "USING(id) ORDER BY id"))) ||
               fail_(q_.lastError().text(), error);
    }

    std::optional<QList<Entry>> next(QString* error) override
    {
        QList<Entry> entries;
        if (done_)
            return entries;
        if (!q_.exec(QStringLiteral("FETCH %1 FROM zefo_entries").arg(RegisterStorage::kEntriesPerChunk))) {
            fail_(q_.lastError().text(), error);
            return std::nullopt;
        }
        entries.reserve(RegisterStorage::kEntriesPerChunk);
        while (q_.next())
            entries.append(Entry{q_.value(0).toLongLong(),
                                 FormContent{q_.value(1).toString(), q_.value(2).toString(), q_.value(3).toString(),
                                             q_.value(4).toString(), q_.value(5).toString(), q_.value(6).toString(),
                                             q_.value(11).toString(), q_.value(12).toString()},
                                 q_.value(7).toString(), q_.value(8).toString(), q_.value(9).toString(),
                                 q_.value(10).toString(), q_.value(13).toString(), q_.value(14).toLongLong()});
        if (q_.lastError().isValid()) {
            fail_(q_.lastError().text(), error);
            return std::nullopt;
        }
        done_ = entries.size() < RegisterStorage::kEntriesPerChunk;
        if (!entries.isEmpty())
            last_ = entries.last().id;
        return entries;
    }

    std::optional<qint64> nextId(QString* error) override
    {
        const auto next = nextFromSequence(q_);
        if (!next) {
            fail_(q_.lastError().text(), error);
            return std::nullopt;
        }
        return std::max(*next, last_ + 1);
    }

private:
    QSqlDatabase db_;
    QSqlQuery q_;
    std::function<bool(const QString&, QString*)> fail_;
    bool done_ = false;
    qint64 last_ = 0;
};

} // namespace

std::unique_ptr<RegisterStorage::EntryReader> ServerRegister::readEntries(QString* error) const
{
    if (!open_) {
        notOpen(error);
        return nullptr;
    }
    auto reader = std::make_unique<ServerEntryReader>(
        connection(), [this](const QString& own, QString* why) { return failed(own, why); });
    if (!reader->begin(error))
        return nullptr;
    failure_ = Failure::None;
    return reader;
}

std::optional<qint64> ServerRegister::writeEntries(EntryReader& from, QString* error)
{
    if (!open_) {
        notOpen(error);
        return std::nullopt;
    }
    // The queries outlive the transaction: a prepared statement is freed only after
    // a failed transaction has been rolled back.
    const QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery q(db);
    // Statements of kRowsPerInsert rows, and of the rows left at the end.
    QSqlQuery entries(db), texts(db), lastEntries(db), lastTexts(db);
    qint64 written = 0;
    bool started = false;
    const bool done = transaction(error, [&] {
        // The entries already read are not read again: a connection lost before the
        // commit fails the copy rather than running it once more.
        if (std::exchange(started, true)) {
            failure_ = Failure::Other;
            if (error)
                *error = QStringLiteral("Przerwane połączenie z serwerem PostgreSQL rejestru formularzy %1 w trakcie "
                                        "kopiowania; nic nie skopiowano.")
                             .arg(path_);
            return false;
        }
        // No other seat stores between the look at the register and the copy's end.
        if (!q.exec(QStringLiteral("LOCK TABLE forms IN EXCLUSIVE MODE")) ||
            !q.exec(QStringLiteral("SELECT count(*) FROM forms")) || !q.next())
            return failed(q.lastError().text(), error);
        const qint64 present = q.value(0).toLongLong();
        const auto ownNext = nextFromSequence(q);
        if (!ownNext)
            return failed(q.lastError().text(), error);
        if (notEmptyRefused(present, error))
            return false;
        if (!entries.prepare(insertRows(kCopiedEntry, kEntryColumns, kRowsPerInsert)) ||
            !texts.prepare(insertRows(kCopiedTexts, 3, kRowsPerInsert)))
            return failed(entries.lastError().isValid() ? entries.lastError().text() : texts.lastError().text(),
                          error);

        // The sequence is set last, as its value is never rolled back: a copy that fails
        // at the commit leaves at most a higher next identifier, never a lower one.
        const std::optional<qint64> next = copyChunks(from, *ownNext, &written, [&](const QList<Entry>& chunk) {
            return insertCopied(chunk, entries, texts, lastEntries, lastTexts, error);
        }, error);
        if (!next)
            return false;
        q.prepare(QStringLiteral("SELECT setval(pg_get_serial_sequence('forms', 'id'), ?, false)"));
        q.addBindValue(*next);
        if (!run(q, error))
            return false;
        failure_ = Failure::None;
        return true;
    });
    return done ? std::optional<qint64>(written) : std::nullopt;
}

// Inserts one chunk of a copy's entries, many rows a statement: one round trip to the
// server per row would make the copy of a large register take minutes.
bool ServerRegister::insertCopied(const QList<Entry>& chunk, QSqlQuery& entries, QSqlQuery& texts,
                                  QSqlQuery& lastEntries, QSqlQuery& lastTexts, QString* error)
{
    // Qt hands the server each text as a literal, which a NUL character would cut.
    for (const Entry& e : chunk) {
        for (const QString* t : {&e.content.formName, &e.content.description1, &e.content.description2,
                                 &e.content.description3, &e.content.values, &e.content.comments, &e.remark, &e.lock,
                                 &e.created, &e.changed, &e.content.nip, &e.content.taxOffice, &e.printed}) {
            if (t->contains(QChar(0)))
                return failed(QStringLiteral("formularz nr %1 zawiera znak NUL, którego serwer nie przechowuje; nic "
                                             "nie skopiowano")
                                  .arg(e.id),
                              error);
        }
    }
    for (qsizetype first = 0; first < chunk.size(); first += kRowsPerInsert) {
        const qsizetype rows = std::min<qsizetype>(kRowsPerInsert, chunk.size() - first);
        const bool full = rows == kRowsPerInsert;
        QSqlQuery& entry = full ? entries : lastEntries;
        QSqlQuery& texted = full ? texts : lastTexts;
        if (!full && (!entry.prepare(insertRows(kCopiedEntry, kEntryColumns, rows)) ||
                      !texted.prepare(insertRows(kCopiedTexts, 3, rows))))
            return failed(entry.lastError().isValid() ? entry.lastError().text() : texted.lastError().text(), error);
        for (qsizetype r = 0; r < rows; ++r) {
            const Entry& e = chunk.at(first + r);
            const QString row[] = {e.content.formName, e.content.description1, e.content.description2,
                                   e.content.description3, e.remark, e.lock, e.created, e.changed,
                                   e.content.nip, e.content.taxOffice, e.printed};
            const int at = int(r) * kEntryColumns;
            entry.bindValue(at, e.id);
            for (int i = 0; i < int(std::size(row)); ++i)
                entry.bindValue(at + i + 1, text(row[i]));
            entry.bindValue(at + 12, e.correctionOf);
            entry.bindValue(at + 13, text(searchedNames(e.content.description1, e.content.description2,
                                                        e.content.nip, e.content.formName)));
            entry.bindValue(at + 14, text(searchedRemark(e.remark)));
            entry.bindValue(at + 15, text(digitsOf(e.content.nip)));
            texted.bindValue(int(r) * 3, e.id);
            texted.bindValue(int(r) * 3 + 1, text(e.content.values));
            texted.bindValue(int(r) * 3 + 2, text(e.content.comments));
        }
        if (!run(entry, error) || !run(texted, error))
            return false;
    }
    return true;
}

// The folded texts of every entry already stored, as a search looks through them; in
// the transaction of the migration, a chunk of entries at a time.
bool ServerRegister::fillSearched(QString* error)
{
    const QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QSqlQuery rows(db), update(db);
    if (!rows.exec(QStringLiteral("DECLARE zefo_searched NO SCROLL CURSOR FOR SELECT id, description1, "
                                  "description2, nip, form_name, remark FROM forms ORDER BY id")))
        return failed(rows.lastError().text(), error);
    for (;;) {
        if (!rows.exec(QStringLiteral("FETCH %1 FROM zefo_searched").arg(kEntriesPerChunk)))
            return failed(rows.lastError().text(), error);
        QVariantList ids, names, remarks, digits;
        while (rows.next()) {
            ids.append(rows.value(0));
            names.append(text(searchedNames(rows.value(1).toString(), rows.value(2).toString(),
                                            rows.value(3).toString(), rows.value(4).toString())));
            remarks.append(text(searchedRemark(rows.value(5).toString())));
            digits.append(text(digitsOf(rows.value(3).toString())));
        }
        if (ids.isEmpty())
            break;
        const QString row = QStringLiteral("(CAST(? AS BIGINT), ?, ?, ?)");
        update.prepare(QStringLiteral("UPDATE forms SET search_names = v.n, search_remark = v.r, nip_digits = v.d "
                                      "FROM (VALUES %1) AS v(id, n, r, d) WHERE forms.id = v.id")
                           .arg(QStringList(ids.size(), row).join(QLatin1String(", "))));
        for (qsizetype i = 0; i < ids.size(); ++i) {
            update.addBindValue(ids.at(i));
            update.addBindValue(names.at(i));
            update.addBindValue(remarks.at(i));
            update.addBindValue(digits.at(i));
        }
        if (!run(update, error))
            return false;
    }
    return rows.exec(QStringLiteral("CLOSE zefo_searched")) || failed(rows.lastError().text(), error);
}

// A trigram index over the searched texts, where the server has the pg_trgm extension
// and this user may create it (it is a trusted one: the database's owner may); without
// it a search still runs in the database, over every entry.
bool ServerRegister::indexSearched(QString* error)
{
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    // Quietly: libpq would print the server's notice of an extension already there on
    // the program's standard error.
    if (!q.exec(QStringLiteral("SET LOCAL client_min_messages = warning")) ||
        !q.exec(QStringLiteral("SAVEPOINT zefo_index")))
        return failed(q.lastError().text(), error);
    if (q.exec(QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm")) &&
        q.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS forms_searched ON forms USING gin (%1 gin_trgm_ops)")
                   .arg(QLatin1String(kSearched))))
        return q.exec(QStringLiteral("RELEASE SAVEPOINT zefo_index")) || failed(q.lastError().text(), error);
    return q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT zefo_index")) || failed(q.lastError().text(), error);
}

namespace {

// A word of a search as a LIKE pattern that finds it anywhere in a text.
QString containing(const QString& word)
{
    QString escaped = word;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

} // namespace

// Found in the database: every word in the folded texts kept beside each entry, the
// same texts and rules as matchesSearch's in memory. The whole list comes through a
// cursor, kFoundPerFetch rows at a time: few round trips, and little of a large
// register held at once; what a search finds comes in one statement, row by row.
bool ServerRegister::findItems(const QString& search, const std::function<bool(const RegisterItem&)>& each,
                               QString* error) const
{
    if (!open_)
        return notOpen(error);
    QSqlDatabase db = connection();
    if (!lostReason_.isEmpty()) {
        failure_ = Failure::Other;
        if (error)
            *error = lostReason_;
        return false;
    }
    // A cursor's query takes no parameters: the patterns go in as the driver quotes
    // its texts.
    const auto literal = [&](const QString& pattern) {
        QSqlField field{QString(), QMetaType(QMetaType::QString)};
        field.setValue(pattern);
        return db.driver()->formatValue(field);
    };
    QStringList conditions;
    for (const SearchWord& word : searchWords(searchFolded(search))) {
        const QString inText = QStringLiteral("%1 LIKE %2").arg(QLatin1String(kSearched), literal(containing(word.text)));
        conditions.append(word.nipDigits.isEmpty()
                              ? inText
                              : QStringLiteral("(%1 OR nip_digits LIKE %2)").arg(inText, literal(containing(word.nipDigits))));
    }
    const QString select = QStringLiteral("SELECT %1 FROM forms %2 ORDER BY id")
                               .arg(QLatin1String(kItemColumns),
                                    conditions.isEmpty() ? QString()
                                                         : QLatin1String("WHERE ") + conditions.join(QLatin1String(" AND ")));
    if (!conditions.isEmpty()) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(select))
            return failed(q.lastError().text(), error);
        while (q.next())
            if (!each(readItem(q)))
                break;
        if (q.lastError().isValid())
            return failed(q.lastError().text(), error);
        failure_ = Failure::None;
        return true;
    }
    if (!db.transaction())
        return failed(db.lastError().text(), error);
    bool read = false;
    {
        QSqlQuery q(db);
        read = q.exec(QStringLiteral("DECLARE zefo_found NO SCROLL CURSOR FOR ") + select);
        const QString fetch = QStringLiteral("FETCH %1 FROM zefo_found").arg(kFoundPerFetch);
        for (bool more = read; more;) {
            read = q.exec(fetch);
            more = read && q.size() == kFoundPerFetch;
            while (read && q.next()) {
                if (!each(readItem(q))) {
                    more = false;
                    break;
                }
            }
        }
        if (!read)
            failed(q.lastError().text(), error);
    }
    db.rollback(); // nothing was written
    if (read)
        failure_ = Failure::None;
    return read;
}

} // namespace quarn::formsdb
