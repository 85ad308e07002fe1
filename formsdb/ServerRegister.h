#pragma once
// The register of filled forms in a PostgreSQL database shared by several seats of an
// office. The same tables as the register file: the list's columns in one, the form's
// texts in another; identifiers come from a sequence and are never reused; every
// change is one transaction. A counter row, raised by every change in the same
// transaction, tells a seat that another has changed the register.

#include "formsdb/RegisterStorage.h"

#include <functional>

class QSqlDatabase;
class QSqlQuery;

namespace quarn::formsdb {

// Where the server register is; the password is never kept with the settings (empty:
// the user's ~/.pgpass or PGPASSFILE supplies it, as for every PostgreSQL client).
struct ServerSettings {
    QString host; // a host name, or the folder of the server's Unix socket
    int port = 5432;
    QString database;
    QString user;
    QString password;
};

class ServerRegister final : public RegisterStorage {
public:
    // The version of the tables this program writes.
    static int schemaVersion();
    // True when Qt's PostgreSQL driver is installed.
    static bool driverAvailable();

    ServerRegister();
    ~ServerRegister() override;
    ServerRegister(const ServerRegister&) = delete;
    ServerRegister& operator=(const ServerRegister&) = delete;

    // Connects and creates the tables in an empty database. On failure the register
    // stays closed and error says why (server unreachable, authentication failed,
    // database missing, not a register of this program), in Polish, for the user.
    bool open(const ServerSettings& settings, QString* error);
    void close() override;
    bool isOpen() const override { return open_; }
    bool isReadOnly() const override { return false; }
    QString path() const override { return path_; }

    std::optional<qint64> dataVersion() const override;
    QList<RegisterItem> items(QString* error = nullptr) const override;
    std::optional<RegisterItem> item(qint64 id) const override;
    int count() const override;
    std::optional<qint64> add(const FormContent& content, QString* error = nullptr) override;
    bool update(qint64 id, const FormContent& content, QString* error = nullptr) override;
    std::optional<FormContent> load(qint64 id, QString* error = nullptr) const override;
    bool remove(qint64 id, QString* error = nullptr) override;
    bool setRemark(qint64 id, const QString& remark, QString* error = nullptr) override;
    bool setLock(qint64 id, const QString& lock, QString* error = nullptr) override;
    bool markPrinted(qint64 id, QString* error = nullptr) override;
    bool setCorrectionOf(qint64 id, qint64 of, QString* error = nullptr) override;
    std::optional<std::pair<QDateTime, QDateTime>> times(qint64 id) const override;

private:
    bool run(QSqlQuery& query, QString* error) const;
    bool changeOne(const QString& column, qint64 id, const QString& value, QString* error);
    bool transaction(QString* error, const std::function<bool()>& work, const bool* changed = nullptr);
    bool failed(const QString& own, QString* error) const;

    QString connection_; // this object's own Qt SQL connection name
    QString path_;
    bool open_ = false;
    qint64 ownChanges_ = 0; // changes this seat made since opening

public:
    // Seats sharing the register: leases on the entries open at each seat, and the
    // changes of the others announced through the server (LISTEN/NOTIFY).
    bool sharedBySeats() const override { return true; }
    bool takeLease(qint64 id, const QString& seat, qint64 ms, QString* error = nullptr) override;
    bool renewLeases(const QList<qint64>& ids, const QString& seat, qint64 ms) override;
    bool releaseLease(qint64 id) override;
    std::map<qint64, Lease> leasesOfOthers() const override;
    std::optional<Lease> leaseOfOthers(qint64 id) const override;
    void watch(std::function<void()> changed) override;

private:
    bool upsertLease(qint64 id, const QString& seat, qint64 ms, QString* error);
    std::map<qint64, Lease> leases(std::optional<qint64> only) const;
    void listen() const;
    // This register's name in the leases: the same over a new connection, so its own
    // leases never look like another seat's.
    QString holder_;
    std::function<void()> changed_; // told of the changes of other connections

    // The whole register at once, for copying between storages.
public:
    std::unique_ptr<EntryReader> readEntries(QString* error = nullptr) const override;
    std::optional<qint64> writeEntries(EntryReader& from, QString* error = nullptr) override;

    bool findItems(const QString& search, const std::function<bool(const RegisterItem&)>& each,
                   QString* error = nullptr) const override;

private:
    bool fillSearched(QString* error);
    bool indexSearched(QString* error);
    bool insertCopied(const QList<Entry>& chunk, QSqlQuery& entries, QSqlQuery& texts, QSqlQuery& lastEntries,
                      QSqlQuery& lastTexts, QString* error);

    // A lost connection (the server restarted, the network failed) is made again once,
    // with the settings of the last open, before an operation fails.
public:
    // True when the last open failed because the server wants a password, or refused
    // the one given.
    bool passwordRefused() const { return passwordRefused_; }

private:
    QSqlDatabase connection() const;
    bool connectionLost() const;
    bool reconnect(QString* error) const;
    ServerSettings settings_; // of the last open, for the messages
    bool passwordRefused_ = false;
    mutable bool inTransaction_ = false;
    mutable QString lostReason_; // why connection() could not connect again
};

} // namespace quarn::formsdb
