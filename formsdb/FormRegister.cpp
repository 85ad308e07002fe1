#include "FormRegister.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace quarn::formsdb {
namespace {

// "ZEFO" in the file header marks the file as our register.
constexpr int kApplicationId = 0x5A45464F;
// 1: the first layout, one table; 2: the list's columns and the form's texts in two
// tables, so listing reads no page of a form's text; 3: the taxpayer's NIP, the tax
// office, the time of the last print and the entry corrected, beside the list's columns.
constexpr int kSchemaVersion = 3;

// The list's columns in a table of their own, the form's texts in another: listing
// reads only the small one.
QByteArray formsTables(const char* listTable)
{
    return QByteArrayLiteral("CREATE TABLE ") + listTable + R"((
  id INTEGER PRIMARY KEY AUTOINCREMENT,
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
  correction_of INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE form_texts(
  id INTEGER PRIMARY KEY,
  form_values TEXT NOT NULL,
  comments TEXT NOT NULL
);
)";
}

// From the first layout (one table, the texts among the list's columns): the same
// rows split in two, identifiers kept, and the counter of identifiers kept too, so
// that no identifier of a deleted entry returns.
const char* const kMigrationFrom1 = R"(
INSERT INTO forms_new(id, form_name, description1, description2, description3, remark, lock_marker, created,
                      changed)
  SELECT id, form_name, description1, description2, description3, remark, lock_marker, created, changed
  FROM forms ORDER BY id;
INSERT INTO form_texts(id, form_values, comments) SELECT id, form_values, comments FROM forms ORDER BY id;
DELETE FROM sqlite_sequence WHERE name = 'forms_new';
INSERT INTO sqlite_sequence(name, seq) SELECT 'forms_new', seq FROM sqlite_sequence WHERE name = 'forms';
DROP TABLE forms;
ALTER TABLE forms_new RENAME TO forms;
)";

// From the second layout: the new columns, empty for the entries already there. Rows,
// identifiers and texts stay exactly as they were.
const char* const kMigrationFrom2 = R"(
ALTER TABLE forms ADD COLUMN nip TEXT NOT NULL DEFAULT '';
ALTER TABLE forms ADD COLUMN tax_office TEXT NOT NULL DEFAULT '';
ALTER TABLE forms ADD COLUMN printed TEXT NOT NULL DEFAULT '';
ALTER TABLE forms ADD COLUMN correction_of INTEGER NOT NULL DEFAULT 0;
)";

// How long a change waits for another program's lock before it gives up.
int busyTimeoutMs()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("ZEFO_REGISTER_BUSY_MS", &ok);
    return ok && ms >= 0 ? ms : 5000;
}

// A prepared statement that finalises itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    Statement(sqlite3* db, const QByteArray& sql) : Statement(db, sql.constData()) {}
    ~Statement() { finish(); }
    void finish()
    {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return rc_ == SQLITE_OK && stmt_; }
    int prepareCode() const { return rc_; }
    void bind(int i, const QString& text)
    {
        if (!stmt_)
            return;
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(stmt_, i, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    }
    void bind(int i, qint64 v)
    {
        if (stmt_)
            sqlite3_bind_int64(stmt_, i, v);
    }
    int step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_MISUSE; }
    // Ready for the next row of bindings.
    void reset()
    {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    QString text(int col) const
    {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
        return p ? QString::fromUtf8(p, sqlite3_column_bytes(stmt_, col)) : QString();
    }
    qint64 integer(int col) const { return sqlite3_column_int64(stmt_, col); }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

// The list's columns as readItem takes them; a register of an older layout open for
// reading only has no columns of the newer ones, which read empty.
QByteArray itemColumns(int layout)
{
    return layout >= 3 ? QByteArrayLiteral("id, form_name, description1, description2, remark, lock_marker, nip, "
                                           "tax_office, created, changed, printed, correction_of")
                       : QByteArrayLiteral("id, form_name, description1, description2, remark, lock_marker, '', '', "
                                           "created, changed, '', 0");
}

RegisterItem readItem(const Statement& s)
{
    return RegisterItem{s.integer(0), s.text(1), s.text(2), s.text(3), s.text(4),  s.text(5),
                        s.text(6),    s.text(7), s.text(8), s.text(9), s.text(10), s.integer(11)};
}

// The form's name and its three identifying texts, bound from parameter `first` on.
void bindNames(Statement& s, int first, const FormContent& c)
{
    s.bind(first, c.formName);
    s.bind(first + 1, c.description1);
    s.bind(first + 2, c.description2);
    s.bind(first + 3, c.description3);
    s.bind(first + 4, c.nip);
    s.bind(first + 5, c.taxOffice);
}

using Failure = FormRegister::Failure;

Failure failureOf(int code)
{
    switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Failure::Busy;
    case SQLITE_READONLY:
        return Failure::ReadOnly;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Failure::Damaged;
    default:
        return Failure::Other;
    }
}

// The user's reason for a failure: what it means here, the register's path and the
// database's own words.
// True when the file is a whole number of its pages. A file cut short is damaged, and
// a rolled-back write would still leave it at whole pages again: changed.
bool wholePages(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(18);
    if (head.size() < 18)
        return false;
    const int stored = (static_cast<unsigned char>(head[16]) << 8) | static_cast<unsigned char>(head[17]);
    const qint64 pageSize = stored == 1 ? 65536 : stored;
    return pageSize >= 512 && f.size() % pageSize == 0;
}

QString reasonOf(Failure failure, const QString& path, const QString& own)
{
    switch (failure) {
    case Failure::Busy:
        return QStringLiteral("Rejestr formularzy %1 jest używany przez inny program (%2).").arg(path, own);
    case Failure::ReadOnly:
        return QStringLiteral("Rejestr formularzy %1 jest otwarty tylko do odczytu: brak prawa zapisu (%2).")
            .arg(path, own);
    case Failure::Damaged:
        return QStringLiteral("Plik %1 jest uszkodzony albo nie jest rejestrem formularzy programu ZEFO 2000 (%2). "
                              "Plik pozostawiono bez zmian.")
            .arg(path, own);
    case Failure::Newer: // said by newerVersion()
    case Failure::Missing:
    case Failure::Other:
    case Failure::None:
        break;
    }
    return QStringLiteral("Błąd rejestru formularzy %1: %2").arg(path, own);
}

QString ownWords(sqlite3* db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("brak pamięci");
}

// Write protection as the user sees it: a file without any write permission (even
// for a user whom the system lets write anyway), or a file or folder this user cannot
// write (a register needs its folder for the journal of each change).
bool writeProtected(const QString& path, const QString& dir)
{
    const QFileInfo file(path);
    if (file.exists()) {
        constexpr auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
        if (!(file.permissions() & anyWrite) || !file.isWritable())
            return true;
    }
    return !QFileInfo(dir).isWritable();
}

// What the checks of the pages read: the whole file; the list's table (its b-tree is
// its only index) and the counter of identifiers a new entry takes its own from; none.
const std::vector<const char*> kWholeFile{"PRAGMA quick_check"};
const std::vector<const char*> kNoPages{};
const std::vector<const char*>& listPages(int layout)
{
    static const std::vector<const char*> list{"PRAGMA quick_check(forms)", "PRAGMA quick_check(sqlite_sequence)"};
    // The first layout keeps the forms' texts in the list's table: that is the whole file.
    return layout < 2 ? kWholeFile : list;
}

// Runs one of SQLite's integrity checks: None when it finds the pages whole, Damaged
// with its first finding in problem, or the failure that kept it from running.
Failure quickCheck(sqlite3* db, const char* sql, QString* problem)
{
    Statement check(db, sql);
    if (!check.ok() || check.step() != SQLITE_ROW) {
        *problem = ownWords(db);
        return failureOf(sqlite3_extended_errcode(db));
    }
    if (check.text(0) == QLatin1String("ok"))
        return Failure::None;
    *problem = check.text(0);
    return Failure::Damaged;
}

} // namespace

QString FormRegister::fileName()
{
    return QStringLiteral("zefo2000_rejestr.db");
}

int FormRegister::schemaVersion()
{
    return kSchemaVersion;
}

FormRegister::~FormRegister()
{
    close();
}

void FormRegister::close()
{
    if (db_)
        sqlite3_close_v2(db_);
    db_ = nullptr;
    directory_.clear();
    path_.clear();
    readOnly_ = false;
    layout_ = kSchemaVersion;
}

QString FormRegister::path() const
{
    return path_;
}

// Records the failure of the last database call; always false.
bool FormRegister::failed(QString* error) const
{
    failure_ = failureOf(sqlite3_extended_errcode(db_));
    // An older register open for reading only lacks the newer columns: a change fails
    // on them before SQLite could say that the file is read-only.
    if (readOnly_ && layout_ < kSchemaVersion && failure_ == Failure::Other)
        failure_ = Failure::ReadOnly;
    if (error)
        *error = reasonOf(failure_, path_, ownWords(db_));
    return false;
}

bool FormRegister::exec(const char* sql, QString* error) const
{
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    sqlite3_free(message);
    return rc == SQLITE_OK || failed(error);
}

bool FormRegister::readHeader(Header* header, QString* error) const
{
    Statement id(db_, "PRAGMA application_id");
    if (!id.ok() || id.step() != SQLITE_ROW)
        return failed(error);
    header->applicationId = static_cast<int>(id.integer(0));
    Statement count(db_, "SELECT count(*) FROM sqlite_master");
    if (!count.ok() || count.step() != SQLITE_ROW)
        return failed(error);
    header->tables = static_cast<int>(count.integer(0));
    Statement version(db_, "PRAGMA user_version");
    if (!version.ok() || version.step() != SQLITE_ROW)
        return failed(error);
    header->version = static_cast<int>(version.integer(0));
    return true;
}

// A new file gets the schema, an older layout is brought up to date; both inside one
// immediate transaction that looks at the file again first, so two programs opening
// the same new or old register at once do the work once and both succeed.
bool FormRegister::createOrMigrate(Header* header, QString* error)
{
    bool changed = false;
    const bool done = transaction(error, [&] {
        if (!readHeader(header, error))
            return false;
        QByteArray work;
        if (header->applicationId == 0 && header->tables == 0)
            work = "PRAGMA application_id=" + QByteArray::number(kApplicationId) + ";" + formsTables("forms");
        else if (header->applicationId == kApplicationId && header->version == 1)
            work = formsTables("forms_new") + kMigrationFrom1;
        else if (header->applicationId == kApplicationId && header->version == 2)
            work = kMigrationFrom2;
        if (work.isEmpty())
            return true; // another program did it first
        changed = true;
        work += "PRAGMA user_version=" + QByteArray::number(kSchemaVersion) + ";";
        return exec(work.constData(), error);
    });
    return done && (!changed || readHeader(header, error));
}

bool FormRegister::open(const QString& directory, QString* error, OpenCheck check)
{
    close();
    failure_ = Failure::None;
    auto fail = [&](Failure failure, const QString& why) {
        if (db_)
            sqlite3_close_v2(db_);
        db_ = nullptr;
        failure_ = failure;
        if (error)
            *error = why;
        readOnly_ = false;
        path_.clear();
        return false;
    };
    auto failWithDatabase = [&] {
        QString why;
        failed(&why);
        return fail(failure_, why);
    };

    const QString dir = directory.endsWith(QLatin1Char('/')) ? directory : directory + QLatin1Char('/');
    if (!QDir().mkpath(dir))
        return fail(Failure::Other, QStringLiteral("Nie można utworzyć katalogu danych %1").arg(dir));
    path_ = dir + fileName();
    const QFileInfo info(path_);
    if (info.exists() && !info.isFile())
        return fail(Failure::Damaged, QStringLiteral("%1 nie jest plikiem rejestru formularzy").arg(path_));
    readOnly_ = writeProtected(path_, dir);
    if (readOnly_ && !info.exists())
        return fail(Failure::ReadOnly,
                    QStringLiteral("Nie można utworzyć rejestru formularzy %1: brak prawa zapisu w katalogu.").arg(path_));

    const int flags = readOnly_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(QFile::encodeName(path_).constData(), &db_, flags, nullptr) != SQLITE_OK)
        return failWithDatabase();
    sqlite3_busy_timeout(db_, busyTimeoutMs());
    sqlite3_extended_result_codes(db_, 1);
    readOnly_ = readOnly_ || sqlite3_db_readonly(db_, "main") == 1;

    Header header;
    if (!readHeader(&header, nullptr))
        return failWithDatabase(); // "file is not a database", or locked
    const bool isNew = header.applicationId == 0 && header.tables == 0;
    if (isNew && readOnly_)
        return fail(Failure::ReadOnly,
                    QStringLiteral("Nie można utworzyć rejestru formularzy %1: brak prawa zapisu.").arg(path_));
    if (!isNew && header.applicationId != kApplicationId)
        return fail(Failure::Damaged, reasonOf(Failure::Damaged, path_, QStringLiteral("obcy plik")));
    if (header.version > kSchemaVersion)
        return fail(Failure::Newer,
                    newerVersion(header.version, kSchemaVersion) + QStringLiteral(" Plik pozostawiono bez zmian."));
    if (!isNew) {
        // What is read through before anything is shown: the whole file for a register
        // that is to be rewritten in the new layout, else what the list reads.
        const bool migrating = !readOnly_ && header.version < kSchemaVersion;
        QString why;
        if (!checkPages(migrating ? kWholeFile : check == OpenCheck::List ? listPages(header.version) : kNoPages,
                        &why))
            return fail(failure_, why);
    }
    // A register of the first layout open for reading only is read as it is. One to be
    // migrated must be whole: a refused file is left exactly as it was.
    if (!readOnly_ && !isNew && header.version < kSchemaVersion && !wholePages(path_))
        return fail(Failure::Damaged, reasonOf(Failure::Damaged, path_, QStringLiteral("plik ucięty")));
    if (!readOnly_ && (isNew || header.version < kSchemaVersion) && !createOrMigrate(&header, nullptr))
        return failWithDatabase();
    if (header.applicationId != kApplicationId || header.version > kSchemaVersion)
        return fail(Failure::Damaged, reasonOf(Failure::Damaged, path_, QStringLiteral("obcy plik")));
    layout_ = header.version;
    {
        Statement columns(db_, "SELECT description3, " + itemColumns(layout_) + " FROM forms LIMIT 0");
        Statement texts(db_, layout_ < 2 ? "SELECT id, form_values, comments FROM forms LIMIT 0"
                                          : "SELECT id, form_values, comments FROM form_texts LIMIT 0");
        if (!columns.ok() || !texts.ok())
            return fail(Failure::Damaged, reasonOf(Failure::Damaged, path_, ownWords(db_)));
    }
    // A rollback journal, never a write-ahead log: every committed entry lives in the
    // register file itself, so copying or archiving the folder between saves captures
    // it all. The journal is truncated rather than deleted at each commit (an empty
    // "-journal" file stays beside the register), which spares the folder updates and
    // makes a store several times faster; with a full sync at each commit a stored
    // entry survives a power loss either way.
    if (!readOnly_ && !exec("PRAGMA journal_mode=TRUNCATE; PRAGMA synchronous=FULL;", nullptr))
        return failWithDatabase();
    directory_ = dir;
    dataVersion(); // the changes of others count from here
    return true;
}

// Runs the checks in turn; false at the first that fails, with the failure and why.
bool FormRegister::checkPages(const std::vector<const char*>& checks, QString* error) const
{
    for (const char* sql : checks) {
        QString problem;
        failure_ = quickCheck(db_, sql, &problem);
        if (failure_ == Failure::Damaged) {
            if (error)
                *error = reasonOf(Failure::Damaged, path_, problem);
            return false;
        }
        if (failure_ != Failure::None)
            return failed(error);
    }
    return true;
}

bool FormRegister::checkWhole(QString* error) const
{
    return db_ ? checkPages(kWholeFile, error) : notOpen(error);
}

bool FormRegister::checkList(QString* error) const
{
    return db_ ? checkPages(listPages(layout_), error) : notOpen(error);
}

void FormRegister::CheckStop::stop()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
    if (db_)
        sqlite3_interrupt(db_);
}

RegisterStorage::Failure FormRegister::checkFile(const QString& path, QString* error, CheckStop* stop)
{
    sqlite3* db = nullptr;
    Failure found = Failure::None;
    QString problem;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        found = failureOf(sqlite3_extended_errcode(db));
        problem = ownWords(db);
    } else {
        sqlite3_busy_timeout(db, busyTimeoutMs());
        sqlite3_extended_result_codes(db, 1);
        bool stopped = false;
        if (stop) {
            const std::lock_guard<std::mutex> lock(stop->mutex_);
            stopped = stop->stopped_;
            stop->db_ = db;
        }
        found = stopped ? Failure::Other : quickCheck(db, "PRAGMA quick_check", &problem);
        if (stopped)
            problem = QStringLiteral("sprawdzanie przerwano");
        if (stop) {
            const std::lock_guard<std::mutex> lock(stop->mutex_);
            stop->db_ = nullptr;
        }
    }
    sqlite3_close_v2(db);
    if (error && found != Failure::None)
        *error = reasonOf(found, path, problem);
    return found;
}

std::optional<qint64> FormRegister::dataVersion() const
{
    if (!db_)
        return std::nullopt;
    // Asked often (whenever the window comes to the front): never wait for a lock.
    sqlite3_busy_timeout(db_, 0);
    std::optional<qint64> version;
    {
        Statement s(db_, "PRAGMA data_version");
        if (s.ok() && s.step() == SQLITE_ROW)
            version = s.integer(0);
    }
    sqlite3_busy_timeout(db_, busyTimeoutMs());
    return version;
}

QList<RegisterItem> FormRegister::items(QString* error) const
{
    QList<RegisterItem> out;
    if (!db_)
        return out;
    Statement s(db_, "SELECT " + itemColumns(layout_) + " FROM forms ORDER BY id");
    if (!s.ok()) {
        failed(error);
        return out;
    }
    int rc;
    while ((rc = s.step()) == SQLITE_ROW)
        out.append(readItem(s));
    if (rc != SQLITE_DONE)
        failed(error);
    return out;
}

std::optional<RegisterItem> FormRegister::item(qint64 id) const
{
    if (!db_)
        return std::nullopt;
    Statement s(db_, "SELECT " + itemColumns(layout_) + " FROM forms WHERE id=?");
    s.bind(1, id);
    if (!s.ok() || s.step() != SQLITE_ROW)
        return std::nullopt;
    return readItem(s);
}

int FormRegister::count() const
{
    if (!db_)
        return 0;
    Statement s(db_, "SELECT count(*) FROM forms");
    return s.ok() && s.step() == SQLITE_ROW ? static_cast<int>(s.integer(0)) : 0;
}

// Runs work inside one immediate transaction: all of it is stored, or none.
bool FormRegister::transaction(QString* error, const std::function<bool()>& work)
{
    if (!exec("BEGIN IMMEDIATE", error))
        return false;
    if (work() && exec("COMMIT", error))
        return true;
    const Failure why = failure_;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    failure_ = why;
    return false;
}

std::optional<qint64> FormRegister::add(const FormContent& c, QString* error)
{
    if (!db_) {
        notOpen(error);
        return std::nullopt;
    }
    if (!acceptable(c, error))
        return std::nullopt;
    std::optional<qint64> id;
    transaction(error, [&] {
        const QString time = stampNow();
        Statement s(db_, "INSERT INTO forms(form_name, description1, description2, description3, nip, tax_office, "
                         "created, changed) VALUES(?,?,?,?,?,?,?,?)");
        bindNames(s, 1, c);
        s.bind(7, time);
        s.bind(8, time);
        if (!s.ok() || s.step() != SQLITE_DONE)
            return failed(error);
        const qint64 newId = sqlite3_last_insert_rowid(db_);
        Statement t(db_, "INSERT INTO form_texts(id, form_values, comments) VALUES(?,?,?)");
        t.bind(1, newId);
        t.bind(2, c.values);
        t.bind(3, c.comments);
        if (!t.ok() || t.step() != SQLITE_DONE)
            return failed(error);
        id = newId;
        return true;
    });
    if (id)
        failure_ = Failure::None;
    return id;
}

bool FormRegister::update(qint64 id, const FormContent& c, QString* error)
{
    if (!db_)
        return notOpen(error);
    if (!acceptable(c, error))
        return false;
    return transaction(error, [&] {
        Statement s(db_, "UPDATE forms SET form_name=?, description1=?, description2=?, description3=?, nip=?, "
                         "tax_office=?, changed=? WHERE id=?");
        bindNames(s, 1, c);
        s.bind(7, stampNow());
        s.bind(8, id);
        if (!finishChange(s.ok() && s.step() == SQLITE_DONE, id, error))
            return false;
        Statement t(db_, "UPDATE form_texts SET form_values=?, comments=? WHERE id=?");
        t.bind(1, c.values);
        t.bind(2, c.comments);
        t.bind(3, id);
        return finishChange(t.ok() && t.step() == SQLITE_DONE, id, error);
    });
}

std::optional<FormContent> FormRegister::load(qint64 id, QString* error) const
{
    if (!db_) {
        notOpen(error);
        return std::nullopt;
    }
    const QByteArray columns = layout_ >= 3 ? "nip, tax_office" : "'', ''";
    Statement s(db_, layout_ < 2 ? "SELECT form_name, description1, description2, description3, form_values, "
                                   "comments, " + columns + " FROM forms WHERE id=?"
                                 : "SELECT form_name, description1, description2, description3, form_values, "
                                   "comments, " + columns + " FROM forms JOIN form_texts USING(id) WHERE id=?");
    s.bind(1, id);
    if (!s.ok()) {
        failed(error);
        return std::nullopt;
    }
    const int rc = s.step();
    if (rc == SQLITE_DONE) {
        missing(id, error);
        return std::nullopt;
    }
    if (rc != SQLITE_ROW) {
        failed(error);
        return std::nullopt;
    }
    failure_ = Failure::None;
    return FormContent{s.text(0), s.text(1), s.text(2), s.text(3), s.text(4), s.text(5), s.text(6), s.text(7)};
}

bool FormRegister::remove(qint64 id, QString* error)
{
    if (!db_)
        return notOpen(error);
    return transaction(error, [&] {
        Statement t(db_, "DELETE FROM form_texts WHERE id=?");
        t.bind(1, id);
        if (!t.ok() || t.step() != SQLITE_DONE)
            return failed(error);
        Statement s(db_, "DELETE FROM forms WHERE id=?");
        s.bind(1, id);
        return finishChange(s.ok() && s.step() == SQLITE_DONE, id, error);
    });
}

bool FormRegister::changeOne(const char* sql, qint64 id, const QString& text, QString* error)
{
    if (!db_)
        return notOpen(error);
    Statement s(db_, sql);
    s.bind(1, text);
    s.bind(2, stampNow());
    s.bind(3, id);
    return finishChange(s.ok() && s.step() == SQLITE_DONE, id, error);
}

// The end of a change of one entry: false (and why) when the statement failed or no
// entry had that identifier.
bool FormRegister::finishChange(bool done, qint64 id, QString* error)
{
    if (!done)
        return failed(error);
    if (sqlite3_changes(db_) != 1)
        return missing(id, error);
    failure_ = Failure::None;
    return true;
}

bool FormRegister::setRemark(qint64 id, const QString& remark, QString* error)
{
    if (!acceptable(remark, error))
        return false;
    return changeOne("UPDATE forms SET remark=?, changed=? WHERE id=?", id, remark, error);
}

bool FormRegister::setLock(qint64 id, const QString& lock, QString* error)
{
    if (!acceptable(lock, error))
        return false;
    return changeOne("UPDATE forms SET lock_marker=?, changed=? WHERE id=?", id, lock, error);
}

bool FormRegister::markPrinted(qint64 id, QString* error)
{
    if (!db_)
        return notOpen(error);
    Statement s(db_, "UPDATE forms SET printed=? WHERE id=?");
    s.bind(1, stampNow());
    s.bind(2, id);
    return finishChange(s.ok() && s.step() == SQLITE_DONE, id, error);
}

bool FormRegister::setCorrectionOf(qint64 id, qint64 of, QString* error)
{
    if (!db_)
        return notOpen(error);
    Statement s(db_, "UPDATE forms SET correction_of=? WHERE id=?");
    s.bind(1, of);
    s.bind(2, id);
    return finishChange(s.ok() && s.step() == SQLITE_DONE, id, error);
}

std::optional<std::pair<QDateTime, QDateTime>> FormRegister::times(qint64 id) const
{
    if (!db_)
        return std::nullopt;
    Statement s(db_, "SELECT created, changed FROM forms WHERE id=?");
    s.bind(1, id);
    if (!s.ok() || s.step() != SQLITE_ROW)
        return std::nullopt;
    return timesOf(s.text(0), s.text(1));
}

namespace {

// The whole register in one read transaction, so the entries and the counter of
// identifiers are one state of the file even while other programs store; the rows are
// stepped through a chunk at a time.
class FileEntryReader final : public RegisterStorage::EntryReader {
public:
    using Entry = RegisterStorage::Entry;
    // `fail` records the storage's failure and says why.
    FileEntryReader(sqlite3* db, int layout, std::function<bool(QString*)> fail)
        : db_(db), fail_(std::move(fail)), rows_(db, selectFor(layout))
    {
    }
    ~FileEntryReader() override
    {
        rows_.finish();
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }
    FileEntryReader(const FileEntryReader&) = delete;
    FileEntryReader& operator=(const FileEntryReader&) = delete;

    bool ok() const { return rows_.ok(); }

    std::optional<QList<Entry>> next(QString* error) override
    {
        QList<Entry> entries;
        entries.reserve(RegisterStorage::kEntriesPerChunk);
        while (!done_ && entries.size() < RegisterStorage::kEntriesPerChunk) {
            const int rc = rows_.step();
            if (rc == SQLITE_DONE) {
                done_ = true;
                break;
            }
            if (rc != SQLITE_ROW) {
                fail_(error);
                return std::nullopt;
            }
            // An entry whose texts are missing is still copied, with empty texts,
            // rather than lost.
            entries.append(Entry{rows_.integer(0),
                                 FormContent{rows_.text(1), rows_.text(2), rows_.text(3), rows_.text(4), rows_.text(5),
                                             rows_.text(6), rows_.text(11), rows_.text(12)},
                                 rows_.text(7), rows_.text(8), rows_.text(9), rows_.text(10), rows_.text(13),
                                 rows_.integer(14)});
            last_ = entries.last().id;
        }
        return entries;
    }

    std::optional<qint64> nextId(QString* error) override
    {
        Statement seq(db_, "SELECT seq FROM sqlite_sequence WHERE name = 'forms'");
        const int rc = seq.ok() ? seq.step() : SQLITE_ERROR;
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            fail_(error);
            return std::nullopt;
        }
        return std::max((rc == SQLITE_ROW ? seq.integer(0) : 0) + 1, last_ + 1);
    }

private:
    static QByteArray selectFor(int layout)
    {
        const QByteArray newer = layout >= 3 ? ", nip, tax_office, printed, correction_of" : ", '', '', '', 0";
        return layout < 2 ? "SELECT id, form_name, description1, description2, description3, form_values, comments, "
                            "remark, lock_marker, created, changed" + newer + " FROM forms ORDER BY id"
                          : "SELECT id, form_name, description1, description2, description3, "
                            "coalesce(form_values, ''), coalesce(comments, ''), remark, lock_marker, created, "
                            "changed" + newer + " FROM forms LEFT JOIN form_texts USING(id) ORDER BY id";
    }

    sqlite3* db_;
    std::function<bool(QString*)> fail_;
    Statement rows_;
    bool done_ = false;
    qint64 last_ = 0;
};

} // namespace

std::unique_ptr<RegisterStorage::EntryReader> FormRegister::readEntries(QString* error) const
{
    if (!db_) {
        notOpen(error);
        return nullptr;
    }
    if (!exec("BEGIN", error))
        return nullptr;
    auto reader = std::make_unique<FileEntryReader>(db_, layout_, [this](QString* why) { return failed(why); });
    if (!reader->ok()) {
        failed(error);
        return nullptr; // the reader's end closes the transaction
    }
    failure_ = Failure::None;
    return reader;
}

std::optional<qint64> FormRegister::writeEntries(EntryReader& from, QString* error)
{
    if (!db_) {
        notOpen(error);
        return std::nullopt;
    }
    qint64 written = 0;
    const bool done = transaction(error, [&] {
        qint64 present = 0, ownNext = 1;
        {
            Statement count(db_, "SELECT count(*) FROM forms");
            Statement seq(db_, "SELECT seq FROM sqlite_sequence WHERE name = 'forms'");
            const int seqRc = seq.ok() ? seq.step() : SQLITE_ERROR;
            if (!count.ok() || count.step() != SQLITE_ROW || (seqRc != SQLITE_ROW && seqRc != SQLITE_DONE))
                return failed(error);
            present = count.integer(0);
            ownNext = (seqRc == SQLITE_ROW ? seq.integer(0) : 0) + 1;
        }
        if (notEmptyRefused(present, error))
            return false;

        Statement s(db_, "INSERT INTO forms(id, form_name, description1, description2, description3, nip, "
                         "tax_office, remark, lock_marker, created, changed, printed, correction_of) "
                         "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)");
        Statement t(db_, "INSERT INTO form_texts(id, form_values, comments) VALUES(?,?,?)");
        if (!s.ok() || !t.ok())
            return failed(error);
        const std::optional<qint64> next = copyChunks(from, ownNext, &written, [&](const QList<Entry>& chunk) {
            for (const Entry& e : chunk) {
                s.reset();
                s.bind(1, e.id);
                bindNames(s, 2, e.content);
                s.bind(8, e.remark);
                s.bind(9, e.lock);
                s.bind(10, e.created);
                s.bind(11, e.changed);
                s.bind(12, e.printed);
                s.bind(13, e.correctionOf);
                t.reset();
                t.bind(1, e.id);
                t.bind(2, e.content.values);
                t.bind(3, e.content.comments);
                if (s.step() != SQLITE_DONE || t.step() != SQLITE_DONE)
                    return failed(error);
            }
            return true;
        }, error);
        if (!next)
            return false;
        // The counter holds the last identifier given; AUTOINCREMENT gives the next above it.
        Statement forget(db_, "DELETE FROM sqlite_sequence WHERE name = 'forms'");
        Statement set(db_, "INSERT INTO sqlite_sequence(name, seq) VALUES('forms', ?)");
        set.bind(1, *next - 1);
        if (!forget.ok() || forget.step() != SQLITE_DONE || !set.ok() || set.step() != SQLITE_DONE)
            return failed(error);
        failure_ = Failure::None;
        return true;
    });
    return done ? std::optional<qint64>(written) : std::nullopt;
}

} // namespace quarn::formsdb
