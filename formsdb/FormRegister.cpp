#include "FormRegister.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

namespace quarn::formsdb {
namespace {

// "ZEFO" in the file header marks the file as our register.
constexpr int kApplicationId = 0x5A45464F;
constexpr int kSchemaVersion = 1;

const char* const kSchema = R"(
CREATE TABLE forms(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  form_name TEXT NOT NULL,
  description1 TEXT NOT NULL,
  description2 TEXT NOT NULL,
  description3 TEXT NOT NULL,
  form_values TEXT NOT NULL,
  comments TEXT NOT NULL,
  remark TEXT NOT NULL DEFAULT '',
  lock_marker TEXT NOT NULL DEFAULT '',
  created TEXT NOT NULL,
  changed TEXT NOT NULL
);
)";

// A prepared statement that finalises itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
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

QString now()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

RegisterItem readItem(const Statement& s)
{
    return RegisterItem{s.integer(0), s.text(1), s.text(2), s.text(3), s.text(4), s.text(5)};
}

// The six texts of a form, bound from parameter `first` on.
void bindContent(Statement& s, int first, const FormContent& c)
{
    s.bind(first, c.formName);
    s.bind(first + 1, c.description1);
    s.bind(first + 2, c.description2);
    s.bind(first + 3, c.description3);
    s.bind(first + 4, c.values);
    s.bind(first + 5, c.comments);
}

QString sqliteError(sqlite3* db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("brak pamięci");
}

} // namespace

QString FormRegister::fileName()
{
    return QStringLiteral("zefo2000_rejestr.db");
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
}

bool FormRegister::exec(const char* sql, QString* error) const
{
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    if (error)
        *error = message ? QString::fromUtf8(message) : sqliteError(db_);
    sqlite3_free(message);
    return false;
}

bool FormRegister::open(const QString& directory, QString* error)
{
    close();
    auto fail = [&](const QString& why) {
        if (db_)
            sqlite3_close_v2(db_);
        db_ = nullptr;
        if (error)
            *error = why;
        return false;
    };

    const QString dir = directory.endsWith(QLatin1Char('/')) ? directory : directory + QLatin1Char('/');
    if (!QDir().mkpath(dir))
        return fail(QStringLiteral("Nie można utworzyć katalogu danych %1").arg(dir));
    const QString path = dir + fileName();
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return fail(QStringLiteral("%1 nie jest plikiem rejestru formularzy").arg(path));

    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK)
        return fail(QStringLiteral("Nie można otworzyć rejestru formularzy %1: %2").arg(path, sqliteError(db_)));
    sqlite3_busy_timeout(db_, 5000);
    sqlite3_extended_result_codes(db_, 1);

    const QString notOurs = QStringLiteral("Plik %1 jest uszkodzony albo nie jest rejestrem formularzy programu "
                                           "ZEFO 2000. Plik pozostawiono bez zmian.")
                                .arg(path);
    int applicationId = 0;
    int tables = 0;
    {
        Statement id(db_, "PRAGMA application_id");
        if (!id.ok() || id.step() != SQLITE_ROW)
            return fail(notOurs); // not a database at all ("file is not a database")
        applicationId = static_cast<int>(id.integer(0));
        Statement count(db_, "SELECT count(*) FROM sqlite_master");
        if (!count.ok() || count.step() != SQLITE_ROW)
            return fail(notOurs);
        tables = static_cast<int>(count.integer(0));
    }

    if (applicationId == 0 && tables == 0) {
        // A new register (or an empty file): create the schema in one transaction.
        QString why;
        const QByteArray init = QByteArrayLiteral("BEGIN IMMEDIATE;") + "PRAGMA application_id=" +
                                QByteArray::number(kApplicationId) + ";PRAGMA user_version=" +
                                QByteArray::number(kSchemaVersion) + ";" + kSchema + "COMMIT;";
        if (!exec(init.constData(), &why)) {
            exec("ROLLBACK", nullptr);
            return fail(QStringLiteral("Nie można utworzyć rejestru formularzy %1: %2").arg(path, why));
        }
    } else if (applicationId != kApplicationId) {
        return fail(notOurs);
    } else {
        Statement version(db_, "PRAGMA user_version");
        if (!version.ok() || version.step() != SQLITE_ROW)
            return fail(notOurs);
        if (version.integer(0) > kSchemaVersion)
            return fail(QStringLiteral("Rejestr formularzy %1 pochodzi z nowszej wersji programu.").arg(path));
        Statement check(db_, "PRAGMA quick_check");
        if (!check.ok() || check.step() != SQLITE_ROW || check.text(0) != QLatin1String("ok"))
            return fail(notOurs);
        Statement columns(db_, "SELECT id, form_name, description1, description2, description3, form_values, "
                               "comments, remark, lock_marker, created, changed FROM forms LIMIT 0");
        if (!columns.ok())
            return fail(notOurs);
    }
    // A rollback journal, never a write-ahead log: every committed entry lives in the
    // register file itself, so copying or archiving the folder between saves captures
    // it all. The journal is truncated rather than deleted at each commit (an empty
    // "-journal" file stays beside the register), which spares the folder updates and
    // makes a store several times faster; with a full sync at each commit a stored
    // entry survives a power loss either way.
    if (!exec("PRAGMA journal_mode=TRUNCATE; PRAGMA synchronous=FULL;", nullptr))
        return fail(notOurs);
    directory_ = dir;
    return true;
}

QList<RegisterItem> FormRegister::items(QString* error) const
{
    QList<RegisterItem> out;
    if (!db_)
        return out;
    Statement s(db_, "SELECT id, form_name, description1, description2, remark, lock_marker FROM forms ORDER BY id");
    if (!s.ok()) {
        if (error)
            *error = sqliteError(db_);
        return out;
    }
    int rc;
    while ((rc = s.step()) == SQLITE_ROW)
        out.append(readItem(s));
    if (rc != SQLITE_DONE && error)
        *error = sqliteError(db_);
    return out;
}

std::optional<RegisterItem> FormRegister::item(qint64 id) const
{
    if (!db_)
        return std::nullopt;
    Statement s(db_, "SELECT id, form_name, description1, description2, remark, lock_marker FROM forms WHERE id=?");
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

std::optional<qint64> FormRegister::add(const FormContent& c, QString* error)
{
    if (!db_)
        return std::nullopt;
    Statement s(db_, "INSERT INTO forms(form_name, description1, description2, description3, form_values, "
                     "comments, created, changed) VALUES(?,?,?,?,?,?,?,?)");
    if (!s.ok()) {
        if (error)
            *error = sqliteError(db_);
        return std::nullopt;
    }
    const QString time = now();
    bindContent(s, 1, c);
    s.bind(7, time);
    s.bind(8, time);
    // A single statement outside an explicit transaction is its own transaction.
    if (s.step() != SQLITE_DONE) {
        if (error)
            *error = sqliteError(db_);
        return std::nullopt;
    }
    return sqlite3_last_insert_rowid(db_);
}

bool FormRegister::update(qint64 id, const FormContent& c, QString* error)
{
    if (!db_)
        return false;
    Statement s(db_, "UPDATE forms SET form_name=?, description1=?, description2=?, description3=?, "
                     "form_values=?, comments=?, changed=? WHERE id=?");
    if (!s.ok()) {
        if (error)
            *error = sqliteError(db_);
        return false;
    }
    bindContent(s, 1, c);
    s.bind(7, now());
    s.bind(8, id);
    if (s.step() != SQLITE_DONE) {
        if (error)
            *error = sqliteError(db_);
        return false;
    }
    return sqlite3_changes(db_) == 1;
}

std::optional<FormContent> FormRegister::load(qint64 id) const
{
    if (!db_)
        return std::nullopt;
    Statement s(db_, "SELECT form_name, description1, description2, description3, form_values, comments "
                     "FROM forms WHERE id=?");
    s.bind(1, id);
    if (!s.ok() || s.step() != SQLITE_ROW)
        return std::nullopt;
    return FormContent{s.text(0), s.text(1), s.text(2), s.text(3), s.text(4), s.text(5)};
}

bool FormRegister::remove(qint64 id, QString* error)
{
    if (!db_)
        return false;
    Statement s(db_, "DELETE FROM forms WHERE id=?");
    s.bind(1, id);
    if (!s.ok() || s.step() != SQLITE_DONE) {
        if (error)
            *error = sqliteError(db_);
        return false;
    }
    return sqlite3_changes(db_) == 1;
}

bool FormRegister::changeOne(const char* sql, qint64 id, const QString& text, QString* error)
{
    if (!db_)
        return false;
    Statement s(db_, sql);
    s.bind(1, text);
    s.bind(2, now());
    s.bind(3, id);
    if (!s.ok() || s.step() != SQLITE_DONE) {
        if (error)
            *error = sqliteError(db_);
        return false;
    }
    return sqlite3_changes(db_) == 1;
}

bool FormRegister::setRemark(qint64 id, const QString& remark, QString* error)
{
    return changeOne("UPDATE forms SET remark=?, changed=? WHERE id=?", id, remark, error);
}

bool FormRegister::setLock(qint64 id, const QString& lock, QString* error)
{
    return changeOne("UPDATE forms SET lock_marker=?, changed=? WHERE id=?", id, lock, error);
}

std::optional<std::pair<QDateTime, QDateTime>> FormRegister::times(qint64 id) const
{
    if (!db_)
        return std::nullopt;
    Statement s(db_, "SELECT created, changed FROM forms WHERE id=?");
    s.bind(1, id);
    if (!s.ok() || s.step() != SQLITE_ROW)
        return std::nullopt;
    return std::pair{QDateTime::fromString(s.text(0), Qt::ISODateWithMs),
                     QDateTime::fromString(s.text(1), Qt::ISODateWithMs)};
}

} // namespace quarn::formsdb
