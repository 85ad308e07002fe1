#pragma once
// The register of filled forms on disk: one SQLite file in the data directory, written
// with a rollback journal and full synchronisation, one transaction per change, so an
// entry is either stored whole or not at all and a crash never loses what was stored
// before it. A file of that name that is not our register (foreign or damaged), or one
// made by a newer version of the program, is reported and never written to. Several
// programs may use one register at once; a register they keep locked longer than the
// busy timeout is reported as busy, not as damaged. A register without write
// permission is opened for reading only.

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

struct sqlite3;

namespace quarn::formsdb {

// What a form hands to the register and gets back from it.
struct FormContent {
    QString formName; // the declaration's short name, e.g. "PIT-37"
    QString description1;
    QString description2;
    QString description3;
    QString values;
    QString comments;
};

// One line of the register list.
struct RegisterItem {
    qint64 id = 0;
    QString formName;
    QString description1;
    QString description2;
    QString remark;
    QString lock;
};

class FormRegister {
public:
    static QString fileName(); // "zefo2000_rejestr.db"
    // The version of the storage layout this program writes (kept in user_version).
    static int schemaVersion();

    // Why the last operation failed.
    enum class Failure {
        None,
        Busy,     // another program keeps the register locked
        ReadOnly, // the register is open for reading only
        Damaged,  // not a register of this program, or damaged
        Newer,    // made by a newer version of the program
        Missing,  // no entry with that identifier (any more)
        Other,    // disk full, input/output error, ...
    };

    FormRegister() = default;
    ~FormRegister();
    FormRegister(const FormRegister&) = delete;
    FormRegister& operator=(const FormRegister&) = delete;

    // Opens the register in directory, creating it when the file is missing. On failure
    // the register stays closed and error says why, in Polish, for the user.
    bool open(const QString& directory, QString* error);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    bool isReadOnly() const { return readOnly_; }
    const QString& directory() const { return directory_; }
    QString path() const;
    Failure failure() const { return failure_; }

    // A number that changes whenever another connection has changed the register
    // since the last call; none when it cannot be read (closed, or locked).
    std::optional<qint64> dataVersion() const;

    // The register list in storing order.
    QList<RegisterItem> items(QString* error = nullptr) const;
    std::optional<RegisterItem> item(qint64 id) const;
    int count() const;

    // New entry; its identifier, or none when it was not stored.
    std::optional<qint64> add(const FormContent& content, QString* error = nullptr);
    bool update(qint64 id, const FormContent& content, QString* error = nullptr);
    std::optional<FormContent> load(qint64 id, QString* error = nullptr) const;
    bool remove(qint64 id, QString* error = nullptr);
    bool setRemark(qint64 id, const QString& remark, QString* error = nullptr);
    bool setLock(qint64 id, const QString& lock, QString* error = nullptr);

    // Times of an entry (UTC), for tools.
    std::optional<std::pair<QDateTime, QDateTime>> times(qint64 id) const;

private:
    struct Header {
        int applicationId = 0;
        int tables = 0;
        int version = 0;
    };
    bool exec(const char* sql, QString* error) const;
    bool readHeader(Header* header, QString* error) const;
    bool createOrMigrate(Header* header, QString* error);
    bool changeOne(const char* sql, qint64 id, const QString& text, QString* error);
    bool finishChange(bool done, qint64 id, QString* error);
    bool transaction(QString* error, const std::function<bool()>& work);
    bool failed(QString* error) const;
    bool missing(qint64 id, QString* error) const;
    bool notOpen(QString* error) const;

    sqlite3* db_ = nullptr;
    QString directory_;
    QString path_;
    bool readOnly_ = false;
    bool firstLayout_ = false; // an old register open for reading only
    mutable Failure failure_ = Failure::None;
};

} // namespace quarn::formsdb
