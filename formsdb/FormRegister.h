#pragma once
// The register of filled forms on disk: one SQLite file in the data directory, written
// with a rollback journal and full synchronisation, one transaction per change, so an
// entry is either stored whole or not at all and a crash never loses what was stored
// before it. A file of that name that is not our register (foreign or damaged), or one
// made by a newer version of the program, is reported and never written to. Several
// programs may use one register at once; a register they keep locked longer than the
// busy timeout is reported as busy, not as damaged. A register without write
// permission is opened for reading only.

#include "formsdb/RegisterStorage.h"

#include <functional>
#include <mutex>
#include <vector>

struct sqlite3;

namespace quarn::formsdb {

// The register in one SQLite file of the data directory.
class FormRegister final : public RegisterStorage {
public:
    static QString fileName(); // "zefo2000_rejestr.db"
    // The version of the storage layout this program writes (kept in user_version).
    static int schemaVersion();

    FormRegister() = default;
    ~FormRegister() override;
    FormRegister(const FormRegister&) = delete;
    FormRegister& operator=(const FormRegister&) = delete;

    // How much of an existing register open() reads through before taking it; a
    // register to be brought up to date is always checked whole.
    enum class OpenCheck {
        List,   // every page of the list's table (and its indexes) and of the counter
                // of identifiers: what listing reads, so a damaged list is never shown
        Entries // the file's header and layout only, for work on single entries: their
                // pages are read as they are used, and a damaged one is refused then
    };
    // Opens the register in directory, creating it when the file is missing. On failure
    // the register stays closed and error says why, in Polish, for the user.
    bool open(const QString& directory, QString* error, OpenCheck check = OpenCheck::List);
    // Reads every page of the open register's file; false (Damaged, with the pages'
    // problem in error) when any part is damaged. Slow for a large register: for
    // archiving, copying, on request or in the background.
    bool checkWhole(QString* error) const;
    // Reads the list's pages through (OpenCheck::List) for a register opened without;
    // false (Damaged, why in error) when they are damaged.
    bool checkList(QString* error) const;
    // Stops a checkFile running on another thread: SQLite gives up at once.
    class CheckStop {
    public:
        void stop();

    private:
        friend class FormRegister;
        std::mutex mutex_;
        sqlite3* db_ = nullptr; // the check's connection while it runs
        bool stopped_ = false;
    };
    // checkWhole for the register file at path on a connection of its own (read only),
    // so it can run on another thread beside the program's work; one stopped gives up
    // (Other). None when whole.
    static Failure checkFile(const QString& path, QString* error, CheckStop* stop = nullptr);
    void close() override;
    bool isOpen() const override { return db_ != nullptr; }
    bool isReadOnly() const override { return readOnly_; }
    const QString& directory() const { return directory_; }
    QString path() const override;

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
    bool checkPages(const std::vector<const char*>& checks, QString* error) const;

    sqlite3* db_ = nullptr;
    QString directory_;
    QString path_;
    bool readOnly_ = false;
    int layout_ = 0; // below schemaVersion(): an old register open for reading only

    // The whole register at once, for copying between storages.
public:
    std::unique_ptr<EntryReader> readEntries(QString* error = nullptr) const override;
    std::optional<qint64> writeEntries(EntryReader& from, QString* error = nullptr) override;
};

} // namespace quarn::formsdb
