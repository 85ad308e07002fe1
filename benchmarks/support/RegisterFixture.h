#pragma once
// A register file of n typical forms (PIT-37s of 150 filled boxes and a comment), made
// once by the program's own code and kept in /tmp/zefo-bench-cache (ZEFO_BENCH_CACHE),
// so a second run of a benchmark does not spend a minute making 100 000 forms again.
// Benchmarks copy it into a folder of their own before they change anything.

#include "formsdb/FormRegister.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace bench {

// The Values text of a typical filled PIT-37, different for each n.
inline QString pit37Values(int n)
{
    QString values;
    for (int box = 1; box <= 150; ++box)
        values += QStringLiteral("%1=%2,%3\r\n").arg(box).arg(n * 100 + box).arg(box % 100, 2, 10, QLatin1Char('0'));
    return values;
}

inline QString cacheDir()
{
    const QString dir = qEnvironmentVariableIsEmpty("ZEFO_BENCH_CACHE") ? QStringLiteral("/tmp/zefo-bench-cache")
                                                                        : qEnvironmentVariable("ZEFO_BENCH_CACHE");
    QDir().mkpath(dir);
    return dir;
}

inline int formsIn(const QString& file)
{
    if (!QFile::exists(file))
        return -1;
    sqlite3* db = nullptr;
    int n = -1;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM forms", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            n = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return n;
}

// The cached register file of n forms, made when missing (or not of n forms).
inline QString cachedRegister(int n)
{
    const QString file = cacheDir() + QStringLiteral("/register-v%1-%2.db").arg(quarn::formsdb::FormRegister::schemaVersion()).arg(n);
    if (formsIn(file) == n)
        return file;
    // Made in a folder of its own and moved into place whole.
    QTemporaryDir made(cacheDir() + QStringLiteral("/making-XXXXXX"));
    {
        quarn::formsdb::FormRegister reg;
        reg.open(made.path(), nullptr);
    }
    const QString path = made.filePath(quarn::formsdb::FormRegister::fileName());
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* entry = nullptr;
    sqlite3_stmt* texts = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO forms(form_name, description1, description2, description3, remark, created, "
                           "changed) VALUES('PIT-37',?,'Jan','30.04.2001',?,'2001-04-30T10:00:00.000Z',"
                           "'2001-04-30T10:00:00.000Z')", -1, &entry, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO form_texts(id, form_values, comments) VALUES(last_insert_rowid(),?,?)", -1,
                       &texts, nullptr);
    auto bind = [](sqlite3_stmt* s, int i, const QByteArray& text) {
        sqlite3_bind_text(s, i, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    };
    for (int i = 0; i < n; ++i) {
        bind(entry, 1, QStringLiteral("Kowalski-%1").arg(i).toUtf8());
        bind(entry, 2, i % 7 == 0 ? QByteArray("do wysyłki") : QByteArray());
        bind(texts, 1, pit37Values(i).toUtf8());
        bind(texts, 2, QStringLiteral("&#&$12^%1*Uwaga zażółć&#&$").arg(i).toUtf8());
        for (sqlite3_stmt* s : {entry, texts}) {
            sqlite3_step(s);
            sqlite3_reset(s);
        }
    }
    sqlite3_finalize(entry);
    sqlite3_finalize(texts);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    QFile::remove(file);
    QFile::rename(path, file);
    return file;
}

// The cached register of n forms copied into dataDir as its register.
inline bool copyRegisterInto(int n, const QString& dataDir)
{
    QDir().mkpath(dataDir);
    const QString target = QDir(dataDir).filePath(quarn::formsdb::FormRegister::fileName());
    QFile::remove(target);
    return QFile::copy(cachedRegister(n), target);
}

} // namespace bench
