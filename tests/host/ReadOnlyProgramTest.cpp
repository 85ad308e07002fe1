// The main window of a program whose folder it cannot write (an installed program run by
// an ordinary user): what it would keep beside itself goes to the user's data folder.
// A folder that does not exist stands for one the user cannot write, as it does for root too.

#include "MainWindowFixture.h"

#include "host/components/OwnComponents.h"
#include "interfaces/ClassIds.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/com/ComRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace {

using namespace quarn::test;

TEST_F(MainWindowTest, AProgramFolderItCannotWriteKeepsItsFilesInTheUserDataFolder)
{
    registerAll();
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir_.filePath(QStringLiteral("share"))));
    const QString userData = dir_.filePath(QStringLiteral("share/zefo2000/"));
    const QString readOnly = dir_.filePath(QStringLiteral("readonly/"));
    quarn::dialogs::ScriptedAnswers answers; // the catalogue and the help viewer are not there

    for (const QStringList& parameters : {QStringList{}, QStringList{QStringLiteral("/LOCAL")}}) {
        {
            TfrmZefo2000 w(parameters, readOnly);
            w.show();
            QCoreApplication::processEvents();
            EXPECT_EQ(w.writeDir(), userData);
            EXPECT_EQ(w.settings().databasePath, userData + QStringLiteral("_dane/"));
            EXPECT_EQ(w.stores().defaultsFile(), userData + QStringLiteral("defaults.ini"));
            EXPECT_EQ(w.stores().mainFile(), (parameters.isEmpty() ? quarn::configDir() : userData) +
                                                 QStringLiteral("zefo_2000.ini"));
            auto* where = w.findChild<QLabel*>(QStringLiteral("lbWriteDir"));
            ASSERT_TRUE(where);
            EXPECT_TRUE(where->text().contains(userData)) << where->text().toStdString();
            EXPECT_FALSE(w.statusLine()->isVisible()) << "no marker: not installed, nothing registered";
            if (const char* dir = std::getenv("ZEFO_RENDER_DIR")) {
                w.tabs()->setCurrentIndex(TfrmZefo2000::SettingsTab);
                QCoreApplication::processEvents();
                w.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/settings-userdata.png"));
            }
        }
        EXPECT_TRUE(QFileInfo::exists(userData + QStringLiteral("close.dat")));
        EXPECT_TRUE(QFileInfo::exists(userData + QStringLiteral("defaults.ini")));
        EXPECT_TRUE(QFileInfo(userData + QStringLiteral("_dane")).isDir());
        EXPECT_FALSE(QFileInfo::exists(readOnly)) << "nothing is written where the program lies";
    }
    qputenv("XDG_DATA_HOME", savedData);
}

TEST_F(MainWindowTest, AWritableProgramFolderShowsNoOtherFolder)
{
    registerAll();
    quarn::dialogs::ScriptedAnswers answers; // the help viewer is not there: its message
    TfrmZefo2000& w = start();
    EXPECT_EQ(w.writeDir(), programDir_);
    EXPECT_FALSE(w.findChild<QLabel*>(QStringLiteral("lbWriteDir")));
}

TEST_F(MainWindowTest, AnInstalledProgramRegistersItsOwnComponentsAtItsFirstStart)
{
    // The program folder of an install: the marker and the component libraries (links
    // to the build's), with nothing in the registry yet.
    ASSERT_TRUE(writeFile(programDir_ + QStringLiteral("zefo2000.installed"), "ZEFO 2000\n"));
    for (const auto& library : quarn::host::ownComponentLibraries())
        ASSERT_TRUE(QFile::link(binDir() + library.fileName, programDir_ + library.fileName));
    quarn::dialogs::ScriptedAnswers answers; // the help viewer's page is not there
    {
        TfrmZefo2000& w = start();
        ASSERT_TRUE(w.statusLine()->isVisible());
        const QString text = w.statusLine()->text();
        EXPECT_EQ(text, QString::fromUtf8("Przygotowano składniki programu do pracy (5 z 5)."));
        const auto database = quarn::com::lookupClass(CLSID_FormsDatabase);
        ASSERT_TRUE(database);
        EXPECT_EQ(QFileInfo(database->libraryPath).canonicalFilePath(),
                  QFileInfo(binDir() + QStringLiteral("formsdb.so")).canonicalFilePath());
        if (const char* dir = std::getenv("ZEFO_RENDER_DIR"))
            w.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/status-registered.png"));
        w.close();
    }
    EXPECT_FALSE(start().statusLine()->isVisible()) << "registered already: nothing to say";
}

} // namespace
