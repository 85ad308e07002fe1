#pragma once
// Where the register of filled forms is kept: the operations every storage offers
// with the same meaning. Identifiers are never reused, each change is one
// transaction (all of it stored or none), the list comes in storing order, and an
// entry's remark and lock marker are kept beside it.

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace quarn::formsdb {

// What a form hands to the register and gets back from it.
struct FormContent {
    QString formName; // the declaration's short name, e.g. "PIT-37"
    QString description1;
    QString description2;
    QString description3;
    QString values;
    QString comments;
    // The taxpayer's NIP (or PESEL) and the tax office the form is addressed to, as
    // the form shows them; empty where the form has none. Kept beside the entry for
    // the list, never read back into the form.
    QString nip;
    QString taxOffice;
};

// One line of the register list.
struct RegisterItem {
    qint64 id = 0;
    QString formName;
    QString description1; // surname
    QString description2; // first name
    QString remark;
    QString lock;
    QString nip;
    QString taxOffice;
    QString created;  // UTC, ISO 8601 with milliseconds
    QString changed;  // the same; the last change of the form, its remark or its lock
    QString printed;  // the same; the last print or PDF of the form, empty when never
    qint64 correctionOf = 0; // the entry this one corrects, 0 when none
};

class RegisterStorage {
public:
    // Why the last operation failed.
    enum class Failure {
        None,
        Busy,     // another program keeps the register locked
        ReadOnly, // the register is open for reading only
        Damaged,  // not a register of this program, or damaged
        Newer,    // made by a newer version of the program
        Missing,  // no entry with that identifier (any more)
        Other,    // disk full, input/output error, lost connection, ...
    };

    virtual ~RegisterStorage() = default;

    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual bool isReadOnly() const = 0;
    // The register's place as the user knows it (a file's path, a server's database).
    virtual QString path() const = 0;
    Failure failure() const { return failure_; }

    // A number that changes whenever another connection has changed the register
    // since the last call; none when it cannot be read (closed, or locked).
    virtual std::optional<qint64> dataVersion() const = 0;

    // The register list in storing order.
    virtual QList<RegisterItem> items(QString* error = nullptr) const = 0;
    virtual std::optional<RegisterItem> item(qint64 id) const = 0;
    // The entries a search finds (what was typed, as the window's search box finds it:
    // platform/SearchText.h), in storing order, handed to `each` one at a time as they
    // are read, until it says false; false (and why) on failure.
    virtual bool findItems(const QString& search, const std::function<bool(const RegisterItem&)>& each,
                           QString* error = nullptr) const;
    virtual int count() const = 0;

    // New entry; its identifier, or none when it was not stored.
    virtual std::optional<qint64> add(const FormContent& content, QString* error = nullptr) = 0;
    virtual bool update(qint64 id, const FormContent& content, QString* error = nullptr) = 0;
    virtual std::optional<FormContent> load(qint64 id, QString* error = nullptr) const = 0;
    virtual bool remove(qint64 id, QString* error = nullptr) = 0;
    virtual bool setRemark(qint64 id, const QString& remark, QString* error = nullptr) = 0;
    virtual bool setLock(qint64 id, const QString& lock, QString* error = nullptr) = 0;
    // The entry was printed or saved as a PDF now; its form is not changed by that.
    virtual bool markPrinted(qint64 id, QString* error = nullptr) = 0;
    // The entry is a correction of entry `of` (0: of none).
    virtual bool setCorrectionOf(qint64 id, qint64 of, QString* error = nullptr) = 0;

    // Times of an entry (UTC), for tools.
    virtual std::optional<std::pair<QDateTime, QDateTime>> times(qint64 id) const = 0;

protected:
    RegisterStorage() = default;
    RegisterStorage(const RegisterStorage&) = default;
    RegisterStorage& operator=(const RegisterStorage&) = default;

    // Record a failure and say why; always false.
    bool notOpen(QString* error) const;
    bool missing(qint64 id, QString* error) const;
    // Texts are checked at the door, the same way by every storage: a NUL character
    // would be cut off by one and refused with the driver's own words by another.
    // False (and why) when a text holds one.
    bool acceptable(const FormContent& content, QString* error) const;
    bool acceptable(const QString& text, QString* error) const;
    // Why a register made by a newer version of the program (its layout `version`) is
    // refused, for the user.
    QString newerVersion(int version, int known) const;

    // The times of an entry as every storage keeps them: UTC, ISO 8601 with
    // milliseconds, so that a copy between storages keeps them to the byte.
    static QString stampNow();
    static std::pair<QDateTime, QDateTime> timesOf(const QString& created, const QString& changed);

    mutable Failure failure_ = Failure::None;

public:
    // Seats sharing one register. A seat that opens an entry takes a lease on it: the
    // others see the entry open there until the seat releases it or the lease runs
    // out (a seat that crashed holds nothing for long). A storage only one seat uses
    // (the data folder's file) keeps no leases and tells of no changes: these do
    // nothing there.
    struct Lease {
        QString seats;     // the seats holding it, "jan@biuro-2, ewa@biuro-3"
        qint64 msLeft = 0; // until the first of them runs out
    };
    virtual bool sharedBySeats() const { return false; }
    // Takes or prolongs this connection's lease on an entry for `ms` milliseconds,
    // under the seat name the others see.
    virtual bool takeLease(qint64 /*id*/, const QString& /*seat*/, qint64 /*ms*/, QString* /*error*/ = nullptr)
    {
        return true;
    }
    // Prolongs this connection's leases on the entries for another `ms` milliseconds.
    virtual bool renewLeases(const QList<qint64>& /*ids*/, const QString& /*seat*/, qint64 /*ms*/) { return true; }
    virtual bool releaseLease(qint64 /*id*/) { return true; }
    // The entries open at other seats (leases of other connections still running).
    virtual std::map<qint64, Lease> leasesOfOthers() const { return {}; }
    virtual std::optional<Lease> leaseOfOthers(qint64 /*id*/) const { return std::nullopt; }
    // Calls `changed` from the event loop whenever another connection has changed the
    // register (an entry, a remark, a lock, a lease); empty stops it.
    virtual void watch(std::function<void()> /*changed*/) {}

    // The whole register, for copying a register from one storage to another, a chunk
    // of entries at a time so that a register of any size is copied in little memory.
public:
    // One entry with everything the register keeps of it; the times as stored (UTC,
    // ISO 8601 with milliseconds), so a copy keeps them to the byte.
    struct Entry {
        qint64 id = 0;
        FormContent content;
        QString remark;
        QString lock;
        QString created;
        QString changed;
        QString printed;
        qint64 correctionOf = 0;
    };
    // The most entries a chunk holds.
    static constexpr qsizetype kEntriesPerChunk = 500;
    // Every entry in identifier order a chunk at a time, as one consistent view of the
    // register (a read transaction that lasts as long as the reader, which must not
    // outlive its storage).
    class EntryReader {
    public:
        virtual ~EntryReader() = default;
        // The next entries (at most kEntriesPerChunk); empty after the last; none (and
        // why) on failure.
        virtual std::optional<QList<Entry>> next(QString* error) = 0;
        // After the last entries: the identifier the next new entry gets, above every
        // entry read; none (and why) on failure.
        virtual std::optional<qint64> nextId(QString* error) = 0;
    };
    // None (and why) when the register cannot be read.
    virtual std::unique_ptr<EntryReader> readEntries(QString* error = nullptr) const = 0;
    // Writes every entry of `from` into this register, which must hold no entry, in one
    // transaction: every entry with its identifier and times, or nothing. The next new
    // entry then gets from.nextId(), or this register's own next identifier when that
    // is higher, so no identifier this register has ever given comes back. A register
    // that holds entries is refused and left as it was: nothing is merged or replaced.
    // The number of entries written, or none (and why).
    virtual std::optional<qint64> writeEntries(EntryReader& from, QString* error = nullptr) = 0;

    // The same with the whole register in memory, for tools and tests.
    struct Contents {
        QList<Entry> entries;
        qint64 nextId = 1;
    };
    std::optional<Contents> readAll(QString* error = nullptr) const;
    bool writeAll(const Contents& contents, QString* error = nullptr);

protected:
    // True (and why) when a copy must refuse to write: the register holds `present`
    // entries.
    bool notEmptyRefused(qint64 present, QString* error) const;
    // Hands `write` every chunk of `from` in identifier order, the order checked, and
    // counts them into *written; then the identifier the next new entry gets, above
    // from.nextId() and `ownNext` (the storage's own next one), so that no identifier
    // ever given comes back. None (and why) when reading, the order or `write` failed.
    std::optional<qint64> copyChunks(EntryReader& from, qint64 ownNext, qint64* written,
                                     const std::function<bool(const QList<Entry>&)>& write, QString* error) const;
};

} // namespace quarn::formsdb
