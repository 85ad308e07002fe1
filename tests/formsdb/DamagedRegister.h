#pragma once
// A register made with entries whose forms' texts fill several pages, then the first
// page of one of its tables (its b-tree's root) overwritten with garbage: damage that
// only a check reading that table's pages finds.

#include "formsdb/FormRegister.h"
#include "tests/support/TestEnv.h"

#include <QFile>
#include <QString>

#include <sqlite3.h>

namespace quarn::test {

// The register in directory with `entries` forms of 2 000-character Values texts.
inline bool makeRegister(const QString& directory, int entries)
{
    formsdb::FormRegister reg;
    if (!reg.open(directory, nullptr))
        return false;
    for (int i = 0; i < entries; ++i)
        if (!reg.add(formsdb::FormContent{QStringLiteral("PIT-37"), QStringLiteral("Nowak-%1").arg(i),
                                          QStringLiteral("Jan"), QString(), QString(2000, QLatin1Char('7')), QString(),
                                          QString(), QString()}))
            return false;
    return true;
}

// Overwrites the first page of `table` in the register file; false when it has none.
inline bool damageTable(const QString& file, const char* table)
{
    int page = 0, pageSize = 0;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master "
                               "WHERE name = ?", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, table, -1, SQLITE_STATIC);
        if (sqlite3_step(s) == SQLITE_ROW) {
            page = sqlite3_column_int(s, 0);
            pageSize = sqlite3_column_int(s, 1);
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    if (page < 2 || pageSize < 512)
        return false;
    QFile f(file);
    if (!f.open(QIODevice::ReadWrite) || !f.seek(qint64(page - 1) * pageSize))
        return false;
    QByteArray garbage(pageSize, '\0');
    for (int i = 0; i < pageSize; ++i)
        garbage[i] = static_cast<char>(0xA5 ^ i);
    return f.write(garbage) == pageSize;
}

} // namespace quarn::test
