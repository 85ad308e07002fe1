/*
 * Tests the path helpers and FormStorage. configDir and userDataDir build a folder from
 * XDG_CONFIG_HOME or XDG_DATA_HOME, which the tests set through ScopedEnv. When the variable is
 * empty or not absolute, these helpers fall back to folders under the home folder. writableDir
 * returns the program folder while it is writable, and otherwise creates and returns the user data
 * folder. isInstalledProgram looks for a marker file, and every directory helper ends its result
 * in a slash. FormStorage keeps a widget's placement and strings in one section per form of an ini
 * file, and it fits a restored geometry to the screen.
 */
#include "platform/Paths.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(Paths, ConfigDirFollowsXdgConfigHome)
{
    // A trailing slash in the variable is not doubled in the result.
    quarn::test::ScopedEnv env("XDG_CONFIG_HOME", "/tmp/some/where/");
    EXPECT_EQ(quarn::configDir(), QStringLiteral("/tmp/some/where/zefo2000/"));
    // An empty variable counts as unset, so the default under the home folder applies.
    env.set("");
    EXPECT_EQ(quarn::configDir(), QDir::homePath() + QStringLiteral("/.config/zefo2000/"));
    env.set("relative/path"); // not absolute: ignored, as XDG says
    EXPECT_EQ(quarn::configDir(), QDir::homePath() + QStringLiteral("/.config/zefo2000/"));
}

TEST(Paths, UserDataDirFollowsXdgDataHome)
{
    quarn::test::ScopedEnv env("XDG_DATA_HOME", {});
    const struct {
        const char* value;
        QString expected;
    } cases[] = {
        {"/tmp/data/home/", QStringLiteral("/tmp/data/home/zefo2000/")},
        {"/tmp/data//home", QStringLiteral("/tmp/data/home/zefo2000/")},
        {"", QDir::homePath() + QStringLiteral("/.local/share/zefo2000/")},
        {"relative/path", QDir::homePath() + QStringLiteral("/.local/share/zefo2000/")}, // not absolute: ignored
    };
    // The second case shows that a doubled slash inside the value is collapsed.
    for (const auto& c : cases) {
        env.set(c.value);
        EXPECT_EQ(quarn::userDataDir(), c.expected) << c.value;
    }
}

// The program's folder and a user data folder under one temporary folder.
class WritableDir : public ::testing::Test {
protected:
    // XDG_DATA_HOME points into the same temporary folder, so the user data folder never touches
    // the real home folder.
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        program_ = root_.filePath(QStringLiteral("lib/zefo2000"));
        ASSERT_TRUE(QDir().mkpath(program_));
        dataHome_.emplace("XDG_DATA_HOME", QFile::encodeName(root_.filePath(QStringLiteral("share"))));
    }
    // Gives the owner full rights again, so that QTemporaryDir can delete the folder after a test
    // made it read-only.
    void TearDown() override { QFile::setPermissions(program_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }
    QString userData() const { return root_.filePath(QStringLiteral("share/zefo2000/")); }

    QTemporaryDir root_;
    QString program_;
    // Emplaced in SetUp, because the path it needs exists only once root_ has been created.
    std::optional<quarn::test::ScopedEnv> dataHome_;
};

TEST_F(WritableDir, AWritableProgramFolderIsUsedItself)
{
    // The program folder comes back with a trailing slash.
    EXPECT_EQ(quarn::writableDir(program_), program_ + QStringLiteral("/"));
    EXPECT_FALSE(QFileInfo::exists(userData())) << "nothing is created in the user's data folder";
}

TEST_F(WritableDir, AReadOnlyProgramFolderSendsWritesToTheUserDataFolder)
{
    const QFileDevice::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                              QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(program_, readOnly));
    // The superuser can write into a read-only folder, so this direct check means something only
    // for other users.
    if (geteuid() != 0) {
        EXPECT_EQ(quarn::writableDir(program_), userData());
        EXPECT_TRUE(QFileInfo(userData()).isDir());
        return;
    }
    // Root writes anywhere: the decision is taken by an ordinary user, in a child process
    // that says through its exit status whether it got the user data folder.
    ASSERT_TRUE(QFile::setPermissions(root_.path(), readOnly | QFile::WriteOwner | QFile::WriteGroup |
                                                        QFile::WriteOther));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const uid_t nobody = 65534;
        // The group changes first, because once setuid drops root, setgid is no longer allowed. A
        // failed switch exits with 3.
        if (setgid(nobody) != 0 || setuid(nobody) != 0)
            _exit(3);
        const QString dir = quarn::writableDir(program_);
        // _exit skips the child's copies of atexit handlers and destructors, such as the
        // QTemporaryDir cleanup that belongs to the parent.
        _exit(dir == userData() && QFileInfo(userData()).isDir() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: wrong folder, 3: could not become an ordinary user";
}

TEST_F(WritableDir, OnlyAFolderWithTheMarkerIsAnInstalledProgram)
{
    // Without the marker file the folder is not an installed program. With it, a trailing slash in
    // the argument makes no difference.
    EXPECT_FALSE(quarn::isInstalledProgram(program_));
    QFile marker(program_ + QStringLiteral("/zefo2000.installed"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    EXPECT_TRUE(quarn::isInstalledProgram(program_));
    EXPECT_TRUE(quarn::isInstalledProgram(program_ + QStringLiteral("/")));
}

TEST(Paths, DirectoriesEndInASlash)
{
    EXPECT_EQ(quarn::programDir(), QStringLiteral(ZEFO_TEST_BIN_DIR "/"));
    // The address of configDir locates the shared library that holds it, so the folder and the
    // file name are checked against that library.
    const QString lib = quarn::moduleDirOf(reinterpret_cast<const void*>(&quarn::configDir));
    EXPECT_EQ(lib, QStringLiteral(ZEFO_BIN_DIR "/"));
    EXPECT_TRUE(quarn::modulePathOf(reinterpret_cast<const void*>(&quarn::configDir)).endsWith(QStringLiteral("libzefo_platform_core.so")));
    EXPECT_EQ(quarn::withTrailingSlash(QStringLiteral("/a")), QStringLiteral("/a/"));
    EXPECT_EQ(quarn::withTrailingSlash(QStringLiteral("/a/")), QStringLiteral("/a/"));
    // An empty path stays empty rather than becoming "/".
    EXPECT_EQ(quarn::withTrailingSlash(QString()), QString());
}

} // namespace

#include "platform/FormStorage.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>

namespace {

TEST(FormStorage, PlacementRoundTripsThroughItsSection)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("quarndruki.ini"));
    // The data of one form lives in the section named after that form.
    quarn::FormStorage storage(file, QStringLiteral("frmTest"));
    QWidget w;
    EXPECT_FALSE(storage.restorePlacement(&w)); // nothing stored yet
    w.setGeometry(40, 50, 300, 200);
    ASSERT_TRUE(storage.savePlacement(&w));
    ASSERT_TRUE(storage.writeString(QStringLiteral("cbPrintBigLetters.Checked"), QStringLiteral("1")));

    QWidget other;
    other.setMinimumSize(350, 100);
    // A second FormStorage, with the form name in capitals, finds the same section, so form names
    // match without regard to case.
    ASSERT_TRUE(quarn::FormStorage(file, QStringLiteral("FRMTEST")).restorePlacement(&other));
    EXPECT_EQ(other.geometry().topLeft(), QPoint(40, 50));
    EXPECT_EQ(other.size(), QSize(350, 200)); // never below the window's minimum
    EXPECT_EQ(storage.readString(QStringLiteral("cbPrintBigLetters.Checked")), QStringLiteral("1"));
    // Placement keys such as Left stay inside each form's own section, so another form reads none
    // of them.
    EXPECT_EQ(quarn::FormStorage(file, QStringLiteral("other")).readString(QStringLiteral("Left")), QString());
}

TEST(FormStorage, PlacementsAreFittedToTheScreen)
{
    // Numbers at the end of the integer range would overflow the window's edges.
    struct Case {
        const char* placement;
        bool restored;
    };
    // The cases cover values at the integer limits, positions off the screen, sizes larger than
    // the screen, and a zero width, which is refused.
    const Case cases[] = {
        {"Left=2147483000\r\nTop=2147483000\r\nWidth=5000\r\nHeight=5000", true},
        {"Left=-2147483648\r\nTop=-2147483648\r\nWidth=2147483647\r\nHeight=2147483647", true},
        {"Left=5000\r\nTop=4000\r\nWidth=800\r\nHeight=600", true},
        // Stored under a doubled scale, or on a larger screen: larger than this one.
        {"Left=358\r\nTop=224\r\nWidth=1844\r\nHeight=1150", true},
        {"Left=0\r\nTop=0\r\nWidth=1280\r\nHeight=1472", true},
        // Partly off the right edge.
        {"Left=700\r\nTop=10\r\nWidth=300\r\nHeight=200", true},
        {"Left=0\r\nTop=0\r\nWidth=0\r\nHeight=600", false},
    };
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("quarndruki.ini"));
    // Each case overwrites the whole file with only its own placement.
    for (const Case& c : cases) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("[frmTest]\r\n") + c.placement + "\r\n");
        f.close();
        QWidget w;
        EXPECT_EQ(quarn::FormStorage(file, QStringLiteral("frmTest")).restorePlacement(&w), c.restored) << c.placement;
        // With no screen at all, only the return value is checked.
        const QScreen* screen = QGuiApplication::primaryScreen();
        // Wholly on the screen, not only within reach.
        if (c.restored && screen) {
            EXPECT_TRUE(screen->availableGeometry().contains(w.geometry())) << c.placement;
        }
    }
}

TEST(FormStorage, FileNameWithoutFolderLiesInTheConfigurationDirectory)
{
    // A bare file name lands in configDir(), while an absolute path is kept as given.
    EXPECT_EQ(quarn::FormStorage::resolve(QStringLiteral("quarndruki.ini")), quarn::configDir() + QStringLiteral("quarndruki.ini"));
    EXPECT_EQ(quarn::FormStorage::resolve(QStringLiteral("/x/y.ini")), QStringLiteral("/x/y.ini"));
}

} // namespace
