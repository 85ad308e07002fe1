#pragma once
// A test that needs the throwaway PostgreSQL server (skipped where it cannot run) and
// data folders of its own.

#include "TestServer.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace quarn::test {

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override;
    // A new, empty folder of that name in the test's own temporary folder.
    QString folder(const char* name);

    TestServer* server_ = nullptr;
    QTemporaryDir dir_;
};

// Runs SQL on a server database as its owner, past the register's code; true on success.
bool serverExec(const formsdb::ServerSettings& server, const QString& sql);

} // namespace quarn::test
