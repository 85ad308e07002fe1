#pragma once
// A register's whole stored state as bytes, read with plain SQL past the register's
// own code, for comparing two registers byte for byte.

#include "formsdb/ServerRegister.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <QString>

namespace quarn::test {

// Every column of every row of both tables of the register file in dataFolder, in
// identifier order, and the counter of identifiers given; "no register" without one.
QByteArray fileDump(const QString& dataFolder);

// The entries' columns in identifier order, the same text from either storage.
QByteArray fileEntries(const QString& dataFolder);
QByteArray serverEntries(const formsdb::ServerSettings& server);

// The database's tables and every row of the register's tables, and the state of its
// sequence of identifiers; "no tables" for a database without any.
QByteArray serverDump(const formsdb::ServerSettings& server);

// Success when the two are the same bytes; otherwise where they first differ, with a
// little of each around it (a whole dump is too long to print).
::testing::AssertionResult sameBytes(const QByteArray& actual, const QByteArray& expected);

} // namespace quarn::test
