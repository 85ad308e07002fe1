#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

TEST(Paths, ConfigDirFollowsXdgConfigHome)
{
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/some/where/");
    EXPECT_EQ(quarn::configDir(), QStringLiteral("/tmp/some/where/zefo2000/"));
    qputenv("XDG_CONFIG_HOME", "");
    EXPECT_EQ(quarn::configDir(), QDir::homePath() + QStringLiteral("/.config/zefo2000/"));
    qputenv("XDG_CONFIG_HOME", "relative/path"); // not absolute: ignored, as XDG says
    EXPECT_EQ(quarn::configDir(), QDir::homePath() + QStringLiteral("/.config/zefo2000/"));
    qputenv("XDG_CONFIG_HOME", saved);
}

TEST(Paths, DirectoriesEndInASlash)
{
    EXPECT_EQ(quarn::programDir(), QStringLiteral(ZEFO_TEST_BIN_DIR "/"));
    const QString lib = quarn::moduleDirOf(reinterpret_cast<const void*>(&quarn::configDir));
    EXPECT_EQ(lib, QStringLiteral(ZEFO_BIN_DIR "/"));
    EXPECT_TRUE(quarn::modulePathOf(reinterpret_cast<const void*>(&quarn::configDir)).endsWith(QStringLiteral("libzefo_platform.so")));
    EXPECT_EQ(quarn::withTrailingSlash(QStringLiteral("/a")), QStringLiteral("/a/"));
    EXPECT_EQ(quarn::withTrailingSlash(QStringLiteral("/a/")), QStringLiteral("/a/"));
    EXPECT_EQ(quarn::withTrailingSlash(QString()), QString());
}

} // namespace
