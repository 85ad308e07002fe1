/*
 * Tests registerOwnLibraries. It takes a program folder and a list of library file names, each
 * with the class it serves. It registers those present in the folder whose class is unregistered
 * or registered to another copy. It reports the names it registered and a message for each
 * failure. The fixture builds lib/zefo2000 in a temporary folder with a copy of the test
 * component, and points the registry at a file of its own.
 */
#include "TestComponentInterface.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestEnv.h"

#include "platform/com/ComRegistry.h"
#include "platform/com/ServerRegistration.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>

namespace {

using quarn::com::OwnLibrary;
using quarn::com::registerOwnLibraries;

const QString kComponent = QStringLiteral(TEST_COMPONENT_DIR "/testcomponent.so");
const QString kNoExports = QStringLiteral(TEST_COMPONENT_DIR "/testnoexports.so");

// A program folder holding a copy of the test component, and a registry of its own.
class OwnRegistration : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        registry_.emplace("QUARN_REGISTRY", QFile::encodeName(dir_.filePath(QStringLiteral("registry.ini"))));
        ASSERT_TRUE(QDir().mkpath(program()));
        ASSERT_TRUE(QFile::copy(kComponent, program() + QStringLiteral("/testcomponent.so")));
    }

    QString program() const { return dir_.filePath(QStringLiteral("lib/zefo2000")); }
    // Canonical path of the library registered for a class, or an empty string if there is none,
    // so paths compare equal whatever links or relative parts they were written with.
    static QString registeredPath(const CLSID& clsid)
    {
        const auto registered = quarn::com::lookupClass(clsid);
        return registered ? QFileInfo(registered->libraryPath).canonicalFilePath() : QString();
    }

    QTemporaryDir dir_;
    std::optional<quarn::test::ScopedEnv> registry_; // the test's own registry
};

TEST_F(OwnRegistration, RegistersOnlyWhatIsMissingOrRegisteredElsewhere)
{
    const std::vector<OwnLibrary> libraries = {
        {QStringLiteral("testcomponent.so"), CLSID_TestCounter},
        {QStringLiteral("notshipped.so"), CLSID_TestSecond}, // absent from the folder: left alone
    };
    const QString copy = QFileInfo(program() + QStringLiteral("/testcomponent.so")).canonicalFilePath();

    // The first run registers the copy and skips the library absent from the folder without
    // reporting a failure.
    auto done = registerOwnLibraries(program(), libraries);
    EXPECT_EQ(done.registered, QStringList{QStringLiteral("testcomponent.so")});
    EXPECT_TRUE(done.failures.isEmpty()) << done.failures.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(registeredPath(CLSID_TestCounter), copy);

    // A second run finds the class already pointing at this folder and registers nothing.
    done = registerOwnLibraries(program(), libraries);
    EXPECT_TRUE(done.registered.isEmpty()) << "registered from this folder already";

    // Another copy registered since (a build folder, an older install): taken back.
    ASSERT_TRUE(quarn::test::registerLibrary(kComponent));
    EXPECT_EQ(registeredPath(CLSID_TestCounter), QFileInfo(kComponent).canonicalFilePath());
    // This run sees the class pointing at the build copy and registers the folder's copy again.
    done = registerOwnLibraries(program(), libraries);
    EXPECT_EQ(done.registered, QStringList{QStringLiteral("testcomponent.so")});
    EXPECT_EQ(registeredPath(CLSID_TestCounter), copy);
}

TEST_F(OwnRegistration, ALibraryThatCannotRegisterIsReportedAndTheRestRegistered)
{
    ASSERT_TRUE(QFile::copy(kNoExports, program() + QStringLiteral("/broken.so")));
    ASSERT_TRUE(quarn::test::writeFile(program() + QStringLiteral("/notalibrary.so"), "just text"));
    // Failures come in the order the libraries are listed: first the one without entry points,
    // then the text file that cannot be loaded. Neither stops the component after them from being
    // registered.
    const auto done = registerOwnLibraries(program(), {{QStringLiteral("broken.so"), CLSID_TestSecond},
                                                       {QStringLiteral("notalibrary.so"), CLSID_TestSecond},
                                                       {QStringLiteral("testcomponent.so"), CLSID_TestCounter}});
    EXPECT_EQ(done.registered, QStringList{QStringLiteral("testcomponent.so")});
    ASSERT_EQ(done.failures.size(), 2);
    EXPECT_TRUE(done.failures[0].contains(QStringLiteral("not a component library"))) << done.failures[0].toStdString();
    EXPECT_TRUE(done.failures[1].contains(QStringLiteral("cannot load"))) << done.failures[1].toStdString();
}

} // namespace
