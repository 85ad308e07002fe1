/*
 * Checks how the host settings are set up, saved and applied. A first start's defaults reach the
 * importer and the forms database through applySettings. saveMain and saveDefaults write named ini
 * keys to two files, which restoreMain and restoreDefaults read back, including folders outside
 * cp1250 and the register server fields. A port that is no port falls back to the settings' own.
 * Two recording COM objects take the importer's and the database's place and keep what
 * applySettings puts into them, so tests can compare values and the order of the calls. Each test
 * uses its own temporary program folder, and the first SettingsStores argument decides where the
 * main file lives.
 */
#include "host/Settings.h"
#include "interfaces/IFormsDatabase.h"
#include "interfaces/IMovax_2000.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/com/ComObject.h"
#include "platform/com/ComPtr.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

using namespace quarn::host;

// Each property is a plain field. Every accessor uses the comma operator to assign first and then
// return S_OK.
class RecordingImporter final : public quarn::com::ComObject<IMovax_2000> {
public:
    int pl = 0;
    QString path, firmy, zefo99;
    HRESULT Pobierz(GUID, IUnknown*) override { return E_NOTIMPL; }
    HRESULT get_KprPL(int* r) override { return *r = pl, S_OK; }
    HRESULT put_KprPL(int v) override { return pl = v, S_OK; }
    HRESULT get_KprPath(QString* r) override { return *r = path, S_OK; }
    HRESULT put_KprPath(QString v) override { return path = v, S_OK; }
    HRESULT get_KprFirmyFile(QString* r) override { return *r = firmy, S_OK; }
    HRESULT put_KprFirmyFile(QString v) override { return firmy = v, S_OK; }
    HRESULT Pobierz_99(GUID, IUnknown*) override { return E_NOTIMPL; }
    HRESULT get_Zefo99Path(QString* r) override { return *r = zefo99, S_OK; }
    HRESULT put_Zefo99Path(QString v) override { return zefo99 = v, S_OK; }
};

// Only the DataPath and ListOrder setters record anything. calls lists them in the order
// applySettings made them, so a test can also see that nothing was set.
class RecordingDatabase final : public quarn::com::ComObject<IFormsDatabase> {
public:
    QString path;
    QStringList calls;
    HRESULT get_DataPath(QString* r) override { return *r = path, S_OK; }
    HRESULT put_DataPath(QString v) override { return calls << QStringLiteral("DataPath ") + v, path = v, S_OK; }
    HRESULT get_ListOrder(int*) override { return E_NOTIMPL; }
    HRESULT put_ListOrder(int v) override { return calls << QStringLiteral("ListOrder %1").arg(v), S_OK; }
    HRESULT get_Count(int*) override { return E_NOTIMPL; }
    HRESULT get_Identifier(int, QString*) override { return E_NOTIMPL; }
    HRESULT get_FormName(QString, QString*) override { return E_NOTIMPL; }
    HRESULT get_StoredValues(QString, QString*) override { return E_NOTIMPL; }
    HRESULT AddForm(IUnknown*, VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT UpdateForm(QString, IUnknown*, VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT LoadForm(QString, IUnknown*, VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT DeleteForm(QString) override { return E_NOTIMPL; }
    HRESULT get_StoredComments(QString, QString*) override { return E_NOTIMPL; }
    HRESULT get_LastError(QString*) override { return E_NOTIMPL; }
    HRESULT get_Host(IUnknown**) override { return E_NOTIMPL; }
    HRESULT put_Host(IUnknown*) override { return E_NOTIMPL; }
    HRESULT get_Remark(QString, QString*) override { return E_NOTIMPL; }
    HRESULT put_Remark(QString, QString) override { return E_NOTIMPL; }
    HRESULT get_Lock(QString, QString*) override { return E_NOTIMPL; }
    HRESULT put_Lock(QString, QString) override { return E_NOTIMPL; }
    HRESULT Refresh(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT get_OpenedAt(QString, QString*) override { return E_NOTIMPL; }
    HRESULT FormClosed(QString) override { return E_NOTIMPL; }
};

TEST(Settings, FirstStartHandsTheDefaultsOn)
{
    QTemporaryDir program;
    const QString programDir = program.path() + QLatin1Char('/');
    SettingsStores stores(false, programDir);
    Settings s = Settings::defaults(programDir);
    stores.restoreMain(s);
    stores.restoreDefaults(s);
    ComPtr<RecordingImporter> importer(new RecordingImporter);
    ComPtr<RecordingDatabase> database(new RecordingDatabase);
    // With the defaults, the importer gets pl 1; in the next test, kprMazovia false gives 2.
    EXPECT_TRUE(applySettings(s, ApplyScope::All, importer.get(), database.get()));
    EXPECT_EQ(importer->path, QDir::homePath() + QStringLiteral("/MOVAX/"));
    EXPECT_EQ(importer->pl, 1);
    EXPECT_EQ(importer->firmy, QStringLiteral("spisfirm.dat"));
    // The data path, programDir plus "_dane/", is set before the list order 0.
    EXPECT_EQ(database->calls, (QStringList{QStringLiteral("DataPath ") + programDir + QStringLiteral("_dane/"),
                                            QStringLiteral("ListOrder 0")}));
    EXPECT_EQ(s.kraj, QStringLiteral("Polska"));
    // A blank postal code keeps its mask characters.
    EXPECT_EQ(s.kod, QStringLiteral("  -   "));
    EXPECT_EQ(s.archiveDir, QDir::homePath() + QLatin1Char('/'));
}

TEST(Settings, SavedWithTheExactKeysAndRestored)
{
    QTemporaryDir program;
    const QString programDir = program.path() + QLatin1Char('/');
    SettingsStores stores(false, programDir);
    Settings s = Settings::defaults(programDir);
    s.kprPath = QStringLiteral("/dane/movax/");
    s.kprMazovia = false;
    s.databasePath = QStringLiteral("/dane/zefo");
    s.archiveDir = QStringLiteral("/media/dyskietka/");
    s.miasto = QStringLiteral("Łódź");
    ASSERT_TRUE(stores.saveDefaults(s));
    ASSERT_TRUE(stores.saveMain(s));

    // With the false switch, the main file lies in the config directory, while the defaults file
    // stays in the program folder.
    EXPECT_EQ(stores.mainFile(), quarn::configDir() + QStringLiteral("zefo_2000.ini"));
    const quarn::IniFile main(stores.mainFile());
    EXPECT_EQ(main.readString(QStringLiteral("mainform"), QStringLiteral("EditKPRPath_Text")), QStringLiteral("/dane/movax/"));
    // kprMazovia is stored as two radio keys: false gives CP852 True and Mazovia False.
    EXPECT_EQ(main.readString(QStringLiteral("mainform"), QStringLiteral("rbKPRPL_CP852_Checked")), QStringLiteral("True"));
    EXPECT_EQ(main.readString(QStringLiteral("mainform"), QStringLiteral("rbKPRPL_Mazovia_Checked")), QStringLiteral("False"));
    EXPECT_EQ(main.readString(QStringLiteral("mainform"), QStringLiteral("ARCHIWDIR")), QStringLiteral("/media/dyskietka/"));
    const quarn::IniFile defaults(programDir + QStringLiteral("defaults.ini"));
    EXPECT_EQ(defaults.readString(QStringLiteral("default"), QStringLiteral("default_miasto_text")), QStringLiteral("Łódź"));
    EXPECT_EQ(defaults.readString(QStringLiteral("default"), QStringLiteral("Default_Kraj_Text")), QStringLiteral("Polska"));

    Settings back = Settings::defaults(programDir);
    stores.restoreMain(back);
    stores.restoreDefaults(back);
    EXPECT_EQ(back.kprPath, s.kprPath);
    EXPECT_FALSE(back.kprMazovia);
    EXPECT_EQ(back.databasePath, QStringLiteral("/dane/zefo"));
    EXPECT_EQ(back.miasto, QStringLiteral("Łódź"));

    // Applied, the location gains its trailing separator; the importer learns CP 852.
    ComPtr<RecordingImporter> importer(new RecordingImporter);
    ComPtr<RecordingDatabase> database(new RecordingDatabase);
    // Applying appends "/" to "/dane/zefo", both in the database and in the settings themselves.
    EXPECT_TRUE(applySettings(back, ApplyScope::All, importer.get(), database.get()));
    EXPECT_EQ(importer->pl, 2);
    EXPECT_EQ(database->path, QStringLiteral("/dane/zefo/"));
    EXPECT_EQ(back.databasePath, QStringLiteral("/dane/zefo/"));
    database->calls.clear();
    // A Database-scope apply with an unchanged path makes no calls.
    EXPECT_TRUE(applySettings(back, ApplyScope::Database, importer.get(), database.get()));
    EXPECT_TRUE(database->calls.isEmpty()); // same location: nothing reopened
    back.databasePath.clear();
    EXPECT_TRUE(applySettings(back, ApplyScope::Database, importer.get(), database.get()));
    EXPECT_TRUE(database->calls.isEmpty()); // an empty location is not applied
}

TEST(Settings, FoldersOutsideCp1250SurviveTheRoundTrip)
{
    QTemporaryDir program;
    const QString programDir = program.path() + QLatin1Char('/');
    SettingsStores stores(false, programDir);
    Settings s = Settings::defaults(programDir);
    s.databasePath = QDir::homePath() + QStringLiteral("/Документы/podatki/");
    s.kprPath = QStringLiteral("/dane/PÓŁROCZE/");
    s.miasto = QStringLiteral("Łódź");
    ASSERT_TRUE(stores.saveMain(s));
    ASSERT_TRUE(stores.saveDefaults(s));
    Settings back = Settings::defaults(programDir);
    stores.restoreMain(back);
    stores.restoreDefaults(back);
    EXPECT_EQ(back.databasePath, s.databasePath);
    EXPECT_EQ(back.kprPath, s.kprPath);
    EXPECT_EQ(back.miasto, s.miasto);
    // The defaults, all in cp1250, stay cp1250 for the forms that read them.
    EXPECT_FALSE(quarn::test::readFile(stores.defaultsFile()).startsWith("\xEF\xBB\xBF"));
}

TEST(Settings, RegisterServerIsKeptInTheMainStore)
{
    QTemporaryDir program;
    const QString programDir = program.path() + QLatin1Char('/');
    SettingsStores stores(false, programDir);
    Settings s = Settings::defaults(programDir);
    // Fresh defaults use the data folder (0) and port 5432.
    EXPECT_EQ(s.registerStorage, 0); // the data folder's file unless chosen
    EXPECT_EQ(s.serverPort, 5432);
    s.registerStorage = 1;
    s.serverHost = QStringLiteral("serwer.biuro");
    s.serverPort = 6543;
    s.serverDatabase = QStringLiteral("rejestr");
    s.serverUser = QStringLiteral("księgowa");
    ASSERT_TRUE(stores.saveMain(s));
    quarn::IniFile main(stores.mainFile());
    const QString section = QStringLiteral("mainform");
    EXPECT_EQ(main.readString(section, QStringLiteral("rbRegisterServer_Checked")), QStringLiteral("True"));
    EXPECT_EQ(main.readString(section, QStringLiteral("EditServerHost_Text")), QStringLiteral("serwer.biuro"));
    EXPECT_EQ(main.readString(section, QStringLiteral("EditServerPort_Text")), QStringLiteral("6543"));
    EXPECT_EQ(main.readString(section, QStringLiteral("EditServerDatabase_Text")), QStringLiteral("rejestr"));
    EXPECT_EQ(main.readString(section, QStringLiteral("EditServerUser_Text")), QStringLiteral("księgowa"));

    Settings back = Settings::defaults(programDir);
    stores.restoreMain(back);
    EXPECT_EQ(back.registerStorage, 1);
    EXPECT_EQ(back.serverHost, s.serverHost);
    EXPECT_EQ(back.serverPort, 6543);
    EXPECT_EQ(back.serverDatabase, s.serverDatabase);
    EXPECT_EQ(back.serverUser, s.serverUser);

    // A port that is no port keeps the one the settings have; "False" is the data folder.
    for (const char* port : {"abc", "0", "70000", ""}) {
        main.writeString(section, QStringLiteral("EditServerPort_Text"), QString::fromLatin1(port));
        main.writeString(section, QStringLiteral("rbRegisterServer_Checked"), QStringLiteral("False"));
        ASSERT_TRUE(main.save());
        Settings bad = Settings::defaults(programDir);
        stores.restoreMain(bad);
        EXPECT_EQ(bad.serverPort, 5432) << port;
        EXPECT_EQ(bad.registerStorage, 0);
    }
}

TEST(Settings, LocalSwitchMovesOnlyTheMainStore)
{
    QTemporaryDir program;
    const QString programDir = program.path() + QLatin1Char('/');
    // true moves only the main file into the program folder; the defaults file is the same either
    // way.
    const SettingsStores local(true, programDir);
    const SettingsStores normal(false, programDir);
    EXPECT_EQ(local.mainFile(), programDir + QStringLiteral("zefo_2000.ini"));
    EXPECT_NE(local.mainFile(), normal.mainFile());
    EXPECT_EQ(local.defaultsFile(), normal.defaultsFile());
}

} // namespace
