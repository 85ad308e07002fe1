/*
 * Turns a register's stored state into bytes so tests can compare two registers. The SQLite file
 * is read directly, and the PostgreSQL database through a Qt SQL connection of its own. Each
 * query's text is written first, followed by its rows as length-prefixed values, so NULL and an
 * empty text differ and no value can run into the next. The dumps cover every table and the
 * identifier counter. The entries functions run one shared query text on both sides, so equal
 * output means equal rows. ServerTest's setup and folder helper live here too.
 */
#include "RegisterDump.h"
#include "ServerTest.h"

#include "formsdb/FormRegister.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <algorithm>
#include <functional>

#include <sqlite3.h>

namespace quarn::test {
namespace {

// Runs unchanged on SQLite and PostgreSQL. Its text heads both outputs, so file and server entries
// are equal only when the rows are. The LEFT JOIN keeps an entry that has no text row, with its
// text columns NULL.
const char* const kEntries = "SELECT f.id, f.form_name, f.description1, f.description2, f.description3, f.remark, "
                             "f.lock_marker, f.created, f.changed, f.nip, f.tax_office, f.printed, "
                             "f.correction_of, t.form_values, t.comments "
                             "FROM forms f LEFT JOIN form_texts t ON t.id = f.id ORDER BY f.id";

// One value: its length and bytes, or a mark for NULL.
void append(QByteArray* out, const QByteArray* value)
{
    // "abc" gives "3:abc;", an empty text gives "0:;", and NULL gives "NULL;".
    if (!value)
        *out += "NULL;";
    else
        *out += QByteArray::number(value->size()) + ':' + *value + ';';
}

QByteArray sqliteRows(const QString& dataFolder, const char* sql)
{
    const QString path = QDir(dataFolder).filePath(formsdb::FormRegister::fileName());
    // A missing file gives a fixed text rather than an open error. Opening read-only without
    // SQLITE_OPEN_CREATE would not create it anyway.
    if (!QFileInfo::exists(path))
        return "no register";
    sqlite3* db = nullptr;
    QByteArray out = QByteArray(sql) + '\n';
    sqlite3_stmt* s = nullptr;
    // On a failed open db can still hold a handle, so errmsg reads it and sqlite3_close releases
    // it. Finalizing a null statement does nothing.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
        out += QByteArray("error: ") + sqlite3_errmsg(db);
    } else {
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                // The text is fetched before its byte count, so the count is the length of that
                // UTF-8 text. For NULL the pointer is null and the type check decides.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
                const QByteArray value(text, sqlite3_column_bytes(s, c));
                append(&out, sqlite3_column_type(s, c) == SQLITE_NULL ? nullptr : &value);
            }
            out += '\n';
        }
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

// Runs work on a connection of its own to the server's database as its owner; false
// when it cannot connect.
bool withConnection(const formsdb::ServerSettings& server, const std::function<void(QSqlDatabase&)>& work)
{
    // This is one fixed connection name, removed again before returning.
    const QString name = QStringLiteral("zefo-test-direct");
    bool connected = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(server.host);
        db.setPort(server.port);
        db.setDatabaseName(server.database);
        db.setUserName(server.user);
        connected = db.open();
        if (connected)
            work(db);
        // The inner block ends db's life before removeDatabase, so no handle to the named
        // connection is still alive when it is removed.
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return connected;
}

QByteArray serverRows(const formsdb::ServerSettings& server, const QStringList& queries)
{
    QByteArray out;
    const bool connected = withConnection(server, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        for (const QString& sql : queries) {
            out += sql.toUtf8() + '\n';
            // A failed query writes "error" and the next query still runs.
            if (!q.exec(sql)) {
                out += "error\n";
                continue;
            }
            while (q.next()) {
                for (int c = 0; c < q.record().count(); ++c) {
                    // A value becomes its QVariant text in UTF-8. For serverEntries to equal
                    // fileEntries, that text must match SQLite's text for the same column.
                    const QByteArray value = q.value(c).toString().toUtf8();
                    append(&out, q.isNull(c) ? nullptr : &value);
                }
                out += '\n';
            }
        }
    });
    return connected ? out : QByteArray("cannot connect");
}

} // namespace

QByteArray fileDump(const QString& dataFolder)
{
    // The sqlite_sequence row holds the autoincrement counter, so two files with the same rows but
    // different next identifiers dump differently.
    return sqliteRows(dataFolder, "SELECT * FROM forms ORDER BY id") +
           sqliteRows(dataFolder, "SELECT * FROM form_texts ORDER BY id") +
           sqliteRows(dataFolder, "SELECT * FROM sqlite_sequence WHERE name = 'forms'");
}

QByteArray fileEntries(const QString& dataFolder)
{
    return sqliteRows(dataFolder, kEntries);
}

QByteArray serverEntries(const formsdb::ServerSettings& server)
{
    return serverRows(server, {QString::fromLatin1(kEntries)});
}

QByteArray serverDump(const formsdb::ServerSettings& server)
{
    const QByteArray tables = serverRows(server, {QStringLiteral("SELECT table_name FROM information_schema.tables "
                                                                 "WHERE table_schema = current_schema() "
                                                                 "ORDER BY table_name")});
    // Every table-name row ends in ';', so output without one lists no tables.
    if (tables == "cannot connect")
        return tables;
    if (!tables.contains(';'))
        return "no tables";
    // last_value with is_called is the sequence's state, which decides the next identifier.
    return tables + serverRows(server, {QStringLiteral("SELECT * FROM forms ORDER BY id"),
                                        QStringLiteral("SELECT * FROM form_texts ORDER BY id"),
                                        QStringLiteral("SELECT last_value, is_called FROM forms_id_seq")});
}

::testing::AssertionResult sameBytes(const QByteArray& actual, const QByteArray& expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    // For "abcX" against "abcY", at is 3 and from is 0. Up to 40 bytes before the difference and
    // 120 from there are shown.
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    const qsizetype from = std::max<qsizetype>(0, at - 40);
    return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size()
                                         << ", first difference at byte " << at << ":\n  "
                                         << actual.mid(from, 120).toStdString() << "\n  "
                                         << expected.mid(from, 120).toStdString();
}

bool serverExec(const formsdb::ServerSettings& server, const QString& sql)
{
    bool done = false;
    // done stays false when the connection cannot be made.
    withConnection(server, [&](QSqlDatabase& db) { done = QSqlQuery(db).exec(sql); });
    return done;
}

void ServerTest::SetUp()
{
    QString whyNot;
    server_ = TestServer::instance(&whyNot);
    // A missing server skips the test rather than failing it.
    if (!server_)
        GTEST_SKIP() << "no PostgreSQL server for the test: " << whyNot.toStdString();
}

QString ServerTest::folder(const char* name)
{
    const QString path = dir_.filePath(QString::fromUtf8(name));
    // mkpath succeeds on an existing folder too, so a name may be asked for twice.
    QDir().mkpath(path);
    return path;
}

} // namespace quarn::test
