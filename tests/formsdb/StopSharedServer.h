#pragma once
// Included once by a test program that uses the shared test server: the server stops
// when the program's tests are done, while its application object still lives.
// Stopping it later, among the static objects' destructors, leaves Qt's process helper
// running while the leak checker stops the program's threads, which then fails.

#include "TestServer.h"

#include <gtest/gtest.h>

namespace quarn::test {

class StopSharedServer : public ::testing::Environment {
public:
    void TearDown() override { TestServer::stopShared(); }
};

inline const auto* const kStopSharedServer = ::testing::AddGlobalTestEnvironment(new StopSharedServer);

} // namespace quarn::test
