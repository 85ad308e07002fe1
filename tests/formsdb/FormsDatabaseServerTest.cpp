// The forms database component with its register on a PostgreSQL server: switching
// between the data folder's file and the server, the reasons of a refused connection,
// and a server stopped and started again while the program runs.

#include "FakeForm.h"
#include "RecordingHost.h"
#include "StopSharedServer.h"
#include "TestServer.h"

#include "interfaces/ClassIds.h"
#include "interfaces/IFormsDatabase.h"
#include "interfaces/IFormsDatabaseServer.h"
#include "platform/com/ComCreate.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>

namespace {

using namespace quarn::test;
using quarn::formsdb::ServerSettings;

// Builds a form whose surname is both its first description and the value under key 12, so each
// entry can be told apart in the host's list and in loaded values; the second description follows
// the surname in each list line.
ComPtr<FakeForm> form(const QString& surname)
{
    ComPtr<FakeForm> f(new FakeForm);
    f->description1 = surname;
    f->description2 = QStringLiteral("Anna");
    f->values = QStringLiteral("5=2000\r\n12=%1\r\n").arg(surname);
    f->comments = QStringLiteral("&#&$5^%1*uwaga&#&$");
    return f;
}

// Each test gets a new component bound to a recording host, plus a new database on the shared
// server in settings_; tests are skipped rather than failed when no PostgreSQL server is
// available.
class FormsDatabaseServerTest : public ::testing::Test {
protected:
    // The library is registered once per suite so that createInstance can find CLSID_FormsDatabase
    // by its class identifier.
    static void SetUpTestSuite() { ASSERT_TRUE(registerLibrary(binDir() + QStringLiteral("formsdb.so"))); }

    void SetUp() override
    {
        QString whyNot;
        // When instance returns null it fills whyNot, and that text becomes the skip message.
        server_ = TestServer::instance(&whyNot);
        if (!server_)
            GTEST_SKIP() << "no PostgreSQL server for the test: " << whyNot.toStdString();
        ASSERT_EQ(quarn::com::createInstance(CLSID_FormsDatabase, db_), S_OK);
        // dbServer_ is the same component seen through its server interface; the tests switch
        // between the file and the server only through it.
        dbServer_ = db_.as<IFormsDatabaseServer>();
        ASSERT_TRUE(dbServer_);
        host_ = ComPtr<RecordingHost>(new RecordingHost);
        ASSERT_EQ(db_->put_Host(host_.get()), S_OK);
        // A new, empty database for each test, so the entries stored here get identifiers starting
        // at 1, as the expected list lines assume.
        settings_ = server_->newDatabase();
    }

    void TearDown() override
    {
        // All tests share one server; a test that stopped it and then failed an assertion before
        // restarting it would leave every later test without a server.
        if (server_ && !server_->running())
            server_->start(); // for the next test, whatever this one did
    }

    // The password defaults to empty, which is how the refused-connection cases connect without
    // giving one.
    HRESULT open(const ServerSettings& s, const QString& password = {})
    {
        return dbServer_->OpenServer(s.host, s.port, s.database, s.user, password);
    }

    bool add(const ComPtr<FakeForm>& f)
    {
        // ok starts false, so add reports failure if AddForm returns without setting it; a failing
        // HRESULT is recorded by EXPECT_EQ, but the flag is still returned.
        VARIANT_BOOL ok = VARIANT_FALSE;
        EXPECT_EQ(db_->AddForm(f.get(), &ok), S_OK);
        return fromVariantBool(ok);
    }

    // A new register on the server holding entries 1 "Pierwszy" and 2 "Drugi".
    bool openRegisterOfTwo()
    {
        // Opens a database of its own rather than settings_, so each pass of the operation tests
        // starts from exactly two entries; the && short-circuits, so a failed open stores nothing.
        return open(server_->newDatabase()) == S_OK && add(form(QStringLiteral("Pierwszy"))) &&
               add(form(QStringLiteral("Drugi")));
    }

    QString lastError()
    {
        // The status of get_LastError is ignored; if it writes nothing, e stays empty.
        QString e;
        db_->get_LastError(&e);
        return e;
    }

    // dir_ is the data folder for the tests that move between the file and the server; it is
    // removed together with the fixture.
    QTemporaryDir dir_;
    TestServer* server_ = nullptr;
    ServerSettings settings_;
    ComPtr<IFormsDatabase> db_;
    ComPtr<IFormsDatabaseServer> dbServer_;
    ComPtr<RecordingHost> host_;
};

TEST_F(FormsDatabaseServerTest, SwitchesToTheServerAndBackReportingEachList)
{
    // The trailing slash is kept because get_DataPath reports the folder exactly as it was
    // written, and it is compared after CloseServer below.
    const QString folder = dir_.path() + QLatin1Char('/');
    ASSERT_EQ(db_->put_DataPath(folder), S_OK);
    ASSERT_TRUE(add(form(QStringLiteral("Plik"))));

    // Clearing the record leaves only the calls made by the open, not the ones from storing the
    // file's entry.
    host_->calls.clear();
    ASSERT_EQ(open(settings_), S_OK) << lastError().toStdString();
    // The new server database is empty, so the list is cleared and nothing is added to it.
    EXPECT_EQ(host_->calls, QStringList{QStringLiteral("ClearList")}); // a new register on the server
    QString location, path;
    dbServer_->get_ServerLocation(&location);
    db_->get_DataPath(&path);
    EXPECT_EQ(location, QStringLiteral("postgresql://%1@%2:%3/%4")
                            .arg(settings_.user, settings_.host)
                            .arg(settings_.port)
                            .arg(settings_.database));
    // While the server is in use the data path reads empty: only one of the two locations is set
    // at a time.
    EXPECT_TRUE(path.isEmpty());
    ASSERT_TRUE(add(form(QStringLiteral("Serwer"))));
    ASSERT_TRUE(add(form(QStringLiteral("Serwer-Drugi"))));

    host_->calls.clear();
    ASSERT_EQ(dbServer_->CloseServer(), S_OK);
    // Closing the server lists the file's register again, with only its one entry from before the
    // switch; the two server stores do not appear.
    EXPECT_EQ(host_->calls, (QStringList{QStringLiteral("ClearList"), QStringLiteral("AddItem 1|PIT-37|Plik Anna||")}));
    dbServer_->get_ServerLocation(&location);
    db_->get_DataPath(&path);
    EXPECT_TRUE(location.isEmpty());
    EXPECT_EQ(path, folder);
    host_->calls.clear();
    // A second CloseServer returns S_OK and makes no host calls.
    EXPECT_EQ(dbServer_->CloseServer(), S_OK); // the file is in use already: nothing happens
    EXPECT_TRUE(host_->calls.isEmpty());

    // Back on the server, as the next start finds it.
    host_->calls.clear();
    // Opening settings_ again finds both server entries still there, listed in identifier order.
    ASSERT_EQ(open(settings_), S_OK);
    EXPECT_EQ(host_->calls, (QStringList{QStringLiteral("ClearList"), QStringLiteral("AddItem 1|PIT-37|Serwer Anna||"),
                                         QStringLiteral("AddItem 2|PIT-37|Serwer-Drugi Anna||")}));
    // Writing the data folder also leaves the server.
    host_->calls.clear();
    // Writing the data path while on the server leaves the server just as CloseServer does.
    ASSERT_EQ(db_->put_DataPath(folder), S_OK);
    EXPECT_EQ(host_->calls, (QStringList{QStringLiteral("ClearList"), QStringLiteral("AddItem 1|PIT-37|Plik Anna||")}));
}

TEST_F(FormsDatabaseServerTest, RefusedConnectionsSayWhyAndLeaveNoRegisterOpen)
{
    // A separate database that needs the password "tajne"; opening it with that password at the
    // end shows the settings themselves were right.
    const ServerSettings withPassword = server_->newPasswordDatabase(QStringLiteral("tajne"));
    ServerSettings missing = settings_;
    missing.database = QStringLiteral("nie_ma_takiej");
    ServerSettings unreachable = settings_;
    unreachable.host = dir_.path(); // no server listens there
    // Each case gives the status to expect and a piece of text that LastError must contain; the
    // two password cases share FORMSDB_E_AUTHENTICATION, which separates a refused user from the
    // other refusals that return E_FAIL.
    struct Case {
        const char* name;
        ServerSettings settings;
        QString password;
        HRESULT status;
        QString reason;
    } cases[] = {
        {"database missing", missing, {}, E_FAIL, QStringLiteral("nie ma bazy danych nie_ma_takiej")},
        {"server unreachable", unreachable, {}, E_FAIL, QStringLiteral("Nie można połączyć się z serwerem")},
        {"password wanted", withPassword, {}, FORMSDB_E_AUTHENTICATION, QStringLiteral("nie przyjął użytkownika")},
        {"wrong password", withPassword, QStringLiteral("zle"), FORMSDB_E_AUTHENTICATION,
         QStringLiteral("nie przyjął użytkownika")},
    };
    // The file register with one entry gives every case a known state to return to.
    ASSERT_EQ(db_->put_DataPath(dir_.path() + QLatin1Char('/')), S_OK);
    ASSERT_TRUE(add(form(QStringLiteral("Plik"))));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_->calls.clear();
        // Even a refused open clears the list first, so the file register is left before the
        // connection is tried and no register is open afterwards.
        EXPECT_EQ(open(c.settings, c.password), c.status);
        EXPECT_TRUE(lastError().contains(c.reason)) << lastError().toStdString();
        EXPECT_EQ(host_->calls, QStringList{QStringLiteral("ClearList")});
        // count starts at -1 so that a get_Count that writes nothing is caught; 0 means no
        // register is open.
        int count = -1;
        db_->get_Count(&count);
        EXPECT_EQ(count, 0);
        // With no register open the store is refused; it does not go to the file.
        EXPECT_FALSE(add(form(QStringLiteral("Nigdzie"))));
        // Back to the data folder's file, untouched.
        host_->calls.clear();
        // CloseServer from here reopens the file with its entry intact, which shows the failed
        // open did not change it; the next case then starts from the file again.
        EXPECT_EQ(dbServer_->CloseServer(), S_OK);
        EXPECT_EQ(host_->calls, (QStringList{QStringLiteral("ClearList"), QStringLiteral("AddItem 1|PIT-37|Plik Anna||")}));
    }
    EXPECT_EQ(open(withPassword, QStringLiteral("tajne")), S_OK) << lastError().toStdString();
}

// One operation of the program on a register holding entries 1 and 2; true when the
// component says it worked.
struct Operation {
    const char* name;
    // Returns true only when the call returns S_OK and any flag or check it makes holds.
    std::function<bool(IFormsDatabase*)> run;
    bool saysWhy;   // leaves its failure's reason in LastError
    int countAfter; // entries when it has worked
};

// Every operation assumes entries 1 and 2 from openRegisterOfTwo, and countAfter follows from
// that: adding makes 3, deleting entry 2 leaves 1, and the others keep 2.
const Operation kOperations[] = {
    {"store a new form", [](IFormsDatabase* db) {
         VARIANT_BOOL ok = VARIANT_FALSE;
         return db->AddForm(form(QStringLiteral("Nowy")).get(), &ok) == S_OK && fromVariantBool(ok);
     }, true, 3},
    {"store over an entry", [](IFormsDatabase* db) {
         VARIANT_BOOL ok = VARIANT_FALSE;
         return db->UpdateForm(QStringLiteral("1"), form(QStringLiteral("Zmieniony")).get(), &ok) == S_OK &&
                fromVariantBool(ok);
     }, true, 2},
    {"load", [](IFormsDatabase* db) {
         // The target starts with empty values, and the load counts only if entry 1's stored
         // values come back, so a load that reports success without data still fails.
         auto target = form(QString());
         VARIANT_BOOL ok = VARIANT_FALSE;
         return db->LoadForm(QStringLiteral("1"), target.get(), &ok) == S_OK && fromVariantBool(ok) &&
                target->values == QStringLiteral("5=2000\r\n12=Pierwszy\r\n");
     }, true, 2},
    {"delete", [](IFormsDatabase* db) { return db->DeleteForm(QStringLiteral("2")) == S_OK; }, true, 1},
    {"remark", [](IFormsDatabase* db) { return db->put_Remark(QStringLiteral("1"), QStringLiteral("Korekta")) == S_OK; }, true, 2},
    {"lock", [](IFormsDatabase* db) { return db->put_Lock(QStringLiteral("1"), QStringLiteral("xxx")) == S_OK; }, true, 2},
    {"list", [](IFormsDatabase* db) {
         QString id;
         // Index 1 is the second entry in list order, which with two entries is identifier "2";
         // listing leaves no reason in LastError, so saysWhy is false.
         return db->get_Identifier(1, &id) == S_OK && id == QStringLiteral("2");
     }, false, 2},
};

TEST_F(FormsDatabaseServerTest, StoppedServerFailsEachOperationClearlyAndTheNextWorksWhenItIsBack)
{
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.name);
        // A new two-entry database on each pass, so changes made by an earlier operation never
        // carry over.
        ASSERT_TRUE(openRegisterOfTwo()) << lastError().toStdString();
        // The form was opened before the server went away: its texts are the program's.
        auto typed = form(QStringLiteral("Wpisany"));

        // With the server stopped the operation must report failure, and each operation that
        // records reasons must name the lost connection.
        ASSERT_TRUE(server_->stop());
        EXPECT_FALSE(op.run(db_.get()));
        if (op.saysWhy) {
            EXPECT_TRUE(lastError().contains(QStringLiteral("Utracono połączenie z serwerem PostgreSQL")))
                << lastError().toStdString();
        }
        // ok and relisted start true, so the expectations see the component set them to false
        // rather than leave them unchanged.
        VARIANT_BOOL ok = VARIANT_TRUE;
        EXPECT_EQ(db_->AddForm(typed.get(), &ok), S_OK);
        EXPECT_FALSE(fromVariantBool(ok));
        VARIANT_BOOL relisted = VARIANT_TRUE;
        // Refresh returns S_OK, and its flag reports that the list could not be read again.
        EXPECT_EQ(db_->Refresh(&relisted), S_OK);
        EXPECT_FALSE(fromVariantBool(relisted));
        // A failed store must leave the form's own values as they were.
        EXPECT_EQ(typed->values, QStringLiteral("5=2000\r\n12=Wpisany\r\n")); // nothing taken from the form

        // After the restart the same component, without being opened again, must succeed with the
        // operation, and the reason left by the failure is cleared.
        ASSERT_TRUE(server_->start());
        EXPECT_TRUE(op.run(db_.get())) << lastError().toStdString();
        if (op.saysWhy) {
            EXPECT_TRUE(lastError().isEmpty()) << lastError().toStdString();
        }
        // The form typed while the server was down can now be stored, which shows stores work
        // again after the failures.
        EXPECT_EQ(db_->AddForm(typed.get(), &ok), S_OK);
        EXPECT_TRUE(fromVariantBool(ok)) << lastError().toStdString();
    }
}

// The server restarted while the program was idle: the first operation finds the old
// connection gone, connects again and works, stored once.
TEST_F(FormsDatabaseServerTest, ServerRestartedMeanwhileIsReconnectedByTheNextOperation)
{
    // Here the server is down only between two operations; the count check shows the operation was
    // applied exactly once, for example 3 entries after storing a new form, not 4.
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.name);
        ASSERT_TRUE(openRegisterOfTwo()) << lastError().toStdString();
        ASSERT_TRUE(server_->stop());
        ASSERT_TRUE(server_->start());
        EXPECT_TRUE(op.run(db_.get())) << lastError().toStdString();
        int count = 0;
        db_->get_Count(&count);
        EXPECT_EQ(count, op.countAfter);
    }
}

} // namespace
