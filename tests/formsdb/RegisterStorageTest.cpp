// The register's behaviour, the same for the file in the data folder and for the
// database on a PostgreSQL server.
#include "SampleContent.h"
#include "TestServer.h"
#include "formsdb/FormRegister.h"
#include "formsdb/ServerRegister.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <memory>

namespace {

using quarn::formsdb::FormContent;
using quarn::formsdb::FormRegister;
using quarn::formsdb::RegisterStorage;
using quarn::formsdb::ServerRegister;
using quarn::formsdb::ServerSettings;
using quarn::test::sampleContent;
using quarn::test::TestServer;

// Chooses which storage each parameterised test runs against.
enum class Kind { File, Server };

// Each test gets its own temporary folder and, for Server, a new database from the shared test
// server, so no test sees another's entries. open() can be called again and again for independent
// connections to the same register.
class RegisterStorageTest : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override
    {
        // The file kind needs no setup: dir_ already exists once the fixture is constructed.
        if (GetParam() == Kind::Server) {
            QString whyNot;
            server_ = TestServer::instance(&whyNot);
            if (!server_)
                GTEST_SKIP() << "no PostgreSQL server for the test: " << whyNot.toStdString();
            // A fresh database for this test alone. Later open() calls reuse these settings to
            // reach the same register.
            settings_ = server_->newDatabase();
        }
    }

    // A connection to this test's register, as another seat or a later start opens it.
    std::unique_ptr<RegisterStorage> open(QString* error = nullptr)
    {
        QString why;
        if (GetParam() == Kind::File) {
            auto reg = std::make_unique<FormRegister>();
            if (reg->open(dir_.path(), &why))
                return reg;
        } else {
            auto reg = std::make_unique<ServerRegister>();
            if (reg->open(settings_, &why))
                return reg;
        }
        // The reason goes to the caller and is also reported as a non-fatal failure. Callers must
        // ASSERT_TRUE the pointer before using it.
        if (error)
            *error = why;
        ADD_FAILURE() << "the register did not open: " << why.toStdString();
        return nullptr;
    }

    QTemporaryDir dir_;
    TestServer* server_ = nullptr;
    ServerSettings settings_;
};

TEST_P(RegisterStorageTest, StoresListsAndReopensEntries)
{
    // The ids are kept outside the block so that the first connection is destroyed before the
    // register is opened again. This checks that everything survives a new start.
    qint64 first = 0, second = 0;
    {
        auto reg = open();
        ASSERT_TRUE(reg);
        EXPECT_TRUE(reg->items().isEmpty());
        // value_or(0) turns a failed add into a failure of ASSERT_GT below rather than an empty
        // optional dereferenced.
        first = reg->add(sampleContent(QStringLiteral("Kowalska"))).value_or(0);
        second = reg->add(sampleContent(QStringLiteral("Żółkiewski"))).value_or(0);
        ASSERT_GT(first, 0);
        ASSERT_GT(second, first);
        ASSERT_TRUE(reg->setRemark(second, QStringLiteral("Korekta")));
        ASSERT_TRUE(reg->setLock(first, QStringLiteral("xxx")));
    }
    auto reg = open();
    ASSERT_TRUE(reg);
    const auto items = reg->items();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(reg->count(), 2);
    // The indexed checks expect items() in identifier order, first before second.
    EXPECT_EQ(items[0].id, first);
    EXPECT_EQ(items[0].description1, QStringLiteral("Kowalska"));
    EXPECT_EQ(items[0].lock, QStringLiteral("xxx"));
    EXPECT_EQ(items[1].description1, QStringLiteral("Żółkiewski"));
    EXPECT_EQ(items[1].formName, QStringLiteral("PIT-37"));
    EXPECT_EQ(items[1].remark, QStringLiteral("Korekta"));
    const auto loaded = reg->load(second);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->values, QStringLiteral("5=2000\r\n6=X\r\n"));
    EXPECT_EQ(loaded->comments, QStringLiteral("&#&$12^%1*uwaga&#&$"));
    EXPECT_EQ(loaded->description3, QStringLiteral("30.04.2001"));
}

TEST_P(RegisterStorageTest, UpdateDeleteAndIdentifiersThatAreNeverReused)
{
    auto reg = open();
    ASSERT_TRUE(reg);
    const qint64 a = *reg->add(sampleContent(QStringLiteral("A")));
    const qint64 b = *reg->add(sampleContent(QStringLiteral("B")));
    // The first of the pair stays fixed across an update, and the second can only move forward.
    const auto created = reg->times(a);
    ASSERT_TRUE(created);
    ASSERT_TRUE(reg->update(a, sampleContent(QStringLiteral("A2"), QStringLiteral("5=2000\r\n"))));
    EXPECT_EQ(reg->load(a)->values, QStringLiteral("5=2000\r\n"));
    EXPECT_EQ(reg->item(a)->description1, QStringLiteral("A2"));
    EXPECT_EQ(reg->times(a)->first, created->first);
    // GE rather than GT, since the update may land in the same millisecond as the add.
    EXPECT_GE(reg->times(a)->second, created->second);

    ASSERT_TRUE(reg->remove(b));
    EXPECT_FALSE(reg->load(b));
    // failure() tells a deleted entry from other errors after a failed call.
    EXPECT_EQ(reg->failure(), RegisterStorage::Failure::Missing);
    EXPECT_FALSE(reg->remove(b));
    EXPECT_FALSE(reg->update(b, sampleContent(QStringLiteral("B")))); // a deleted entry is not revived
    EXPECT_EQ(reg->failure(), RegisterStorage::Failure::Missing);
    EXPECT_FALSE(reg->setRemark(b, QStringLiteral("x")));
    EXPECT_FALSE(reg->setLock(b, QStringLiteral("xxx")));
    const qint64 c = *reg->add(sampleContent(QStringLiteral("C")));
    EXPECT_GT(c, b); // an old identifier never names another form
    // Closing and reopening checks that the identifier counter itself was stored, not only held in
    // memory.
    reg.reset();
    reg = open(); // not even after a new start
    ASSERT_TRUE(reg);
    EXPECT_GT(*reg->add(sampleContent(QStringLiteral("D"))), c);
    // Three entries remain: a, c and D, since b was removed.
    ASSERT_EQ(reg->items().size(), 3);
    EXPECT_EQ(reg->items()[2].description1, QStringLiteral("D"));
}

TEST_P(RegisterStorageTest, ClosedRegisterStoresNothing)
{
    auto reg = open();
    ASSERT_TRUE(reg);
    reg->close();
    // After close every call fails or returns empty. dataVersion gives an empty optional.
    EXPECT_FALSE(reg->isOpen());
    EXPECT_FALSE(reg->add(sampleContent(QStringLiteral("A"))));
    EXPECT_FALSE(reg->load(1));
    EXPECT_FALSE(reg->setRemark(1, QStringLiteral("x")));
    EXPECT_TRUE(reg->items().isEmpty());
    EXPECT_FALSE(reg->dataVersion());
}

// Two seats on one register: each sees the other's changes, its own changes do not
// count as another's, and a store over an entry the other deleted is refused.
TEST_P(RegisterStorageTest, TwoSeatsShareOneRegister)
{
    // Two connections to one register, as two seats would have.
    auto one = open();
    auto two = open();
    ASSERT_TRUE(one && two);
    const auto before = one->dataVersion();
    const qint64 a = *one->add(sampleContent(QStringLiteral("A")));
    EXPECT_EQ(one->dataVersion(), before) << "one's own change";
    const auto twoBefore = two->dataVersion();
    ASSERT_TRUE(twoBefore);
    ASSERT_EQ(two->items().size(), 1);
    ASSERT_TRUE(two->setRemark(a, QStringLiteral("sprawdzić")));
    EXPECT_NE(one->dataVersion(), before) << "two's change";
    EXPECT_EQ(one->item(a)->remark, QStringLiteral("sprawdzić"));
    ASSERT_TRUE(two->remove(a));
    // The entry was deleted through the other connection, so this update must be refused as
    // Missing rather than adding the entry again.
    EXPECT_FALSE(one->update(a, sampleContent(QStringLiteral("A2"))));
    EXPECT_EQ(one->failure(), RegisterStorage::Failure::Missing);
    EXPECT_TRUE(one->items().isEmpty());
}

// Empty texts, quotes, placeholders, line ends and long texts come back as stored.
TEST_P(RegisterStorageTest, EveryTextSurvivesTheRoundTrip)
{
    auto reg = open();
    ASSERT_TRUE(reg);
    // An empty text, text that looks like SQL, Polish letters with a tab and CRLF, 100000
    // characters, and placeholders in three styles (?, $1, %1). Any of them would change if a
    // storage pasted values into statement text.
    const QString texts[] = {QString(), QStringLiteral("'; DROP TABLE forms; --"), QStringLiteral("zażółć\tgęślą\r\njaźń"),
                             QString(100000, QLatin1Char('7')), QStringLiteral("?, ?, $1 %1")};
    for (const QString& text : texts) {
        // In member order this is formName, the three descriptions, values, comments, nip and
        // taxOffice, so every text field except the form name holds the text.
        FormContent c{QStringLiteral("PIT-40"), text, text, text, text, text, text, text};
        const auto id = reg->add(c);
        ASSERT_TRUE(id) << text.left(40).toStdString();
        const auto back = reg->load(*id);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->values, text);
        EXPECT_EQ(back->comments, text);
        EXPECT_EQ(back->description1, text);
        EXPECT_EQ(back->nip, text);
        EXPECT_EQ(reg->item(*id)->taxOffice, text);
        ASSERT_TRUE(reg->setRemark(*id, text));
        EXPECT_EQ(reg->item(*id)->remark, text);
    }
    // One entry per text, five in all.
    EXPECT_EQ(reg->count(), static_cast<int>(std::size(texts)));
}

// A NUL character is refused at the door by both storages, with the same words, and
// nothing is stored or changed.
TEST_P(RegisterStorageTest, TextWithANulIsRefusedTheSameWay)
{
    auto reg = open();
    ASSERT_TRUE(reg);
    const qint64 id = *reg->add(sampleContent(QStringLiteral("A")));
    const QString nul = QStringLiteral("KOWAL") + QChar(0) + QStringLiteral("SKI");
    // Eight fields, matching the array below. Each pass puts the NUL into exactly one of them and
    // leaves the rest valid, so each field's check is tested on its own.
    for (int field = 0; field < 8; ++field) {
        FormContent c = sampleContent(QStringLiteral("B"));
        QString* texts[] = {&c.formName, &c.description1, &c.description2, &c.description3,
                            &c.values,   &c.comments,     &c.nip,          &c.taxOffice};
        *texts[field] = nul;
        QString error;
        EXPECT_FALSE(reg->add(c, &error)) << field;
        EXPECT_TRUE(error.contains(QStringLiteral("NUL"))) << error.toStdString();
        // The same content is refused as an update of the existing entry too.
        EXPECT_FALSE(reg->update(id, c, &error)) << field;
    }
    QString error;
    EXPECT_FALSE(reg->setRemark(id, nul, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("NUL"))) << error.toStdString();
    // Nothing got through: still one entry, with its values and empty remark unchanged.
    EXPECT_EQ(reg->count(), 1);
    EXPECT_EQ(reg->load(id)->values, sampleContent(QStringLiteral("A")).values);
    EXPECT_EQ(reg->item(id)->remark, QString());
}

// Beside the list's first columns: the NIP and the tax office as the form gave them,
// when the entry was stored and changed, when it was last printed (which changes no
// form) and which entry it corrects; all of it survives a new start.
TEST_P(RegisterStorageTest, KeepsTheDetailsOfAnEntry)
{
    FormContent corrected = sampleContent(QStringLiteral("Żółć"));
    corrected.nip = QStringLiteral("123-456-78-90");
    corrected.taxOffice = QStringLiteral("Urząd Skarbowy Warszawa-Mokotów");
    qint64 a = 0, b = 0;
    QString changedBefore;
    {
        auto reg = open();
        ASSERT_TRUE(reg);
        a = *reg->add(corrected);
        b = *reg->add(sampleContent(QStringLiteral("Żółć")));
        const auto item = reg->item(a);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->nip, corrected.nip);
        EXPECT_EQ(item->taxOffice, corrected.taxOffice);
        EXPECT_EQ(reg->load(a)->nip, corrected.nip);
        EXPECT_EQ(reg->load(a)->taxOffice, corrected.taxOffice);
        EXPECT_TRUE(QDateTime::fromString(item->created, Qt::ISODateWithMs).isValid()) << item->created.toStdString();
        // A new entry's changed time equals its created time.
        EXPECT_EQ(item->changed, item->created);
        EXPECT_TRUE(item->printed.isEmpty());
        // 0 means the entry corrects no other.
        EXPECT_EQ(item->correctionOf, 0);
        EXPECT_TRUE(reg->item(b)->nip.isEmpty());

        ASSERT_TRUE(reg->markPrinted(a));
        ASSERT_TRUE(reg->setCorrectionOf(b, a));
        const auto printed = reg->item(a);
        // Printing time is compared as a date-time parsed with milliseconds, not as text.
        EXPECT_GE(QDateTime::fromString(printed->printed, Qt::ISODateWithMs), QDateTime::fromString(item->created, Qt::ISODateWithMs));
        EXPECT_EQ(printed->changed, item->changed) << "printing changes no form";
        changedBefore = printed->changed;

        // No entry in this register has identifier b + 100, so both calls must report Missing.
        EXPECT_FALSE(reg->markPrinted(b + 100));
        EXPECT_EQ(reg->failure(), RegisterStorage::Failure::Missing);
        EXPECT_FALSE(reg->setCorrectionOf(b + 100, a));
        EXPECT_EQ(reg->failure(), RegisterStorage::Failure::Missing);
    }
    auto reg = open();
    ASSERT_TRUE(reg);
    const auto items = reg->items();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].nip, corrected.nip);
    EXPECT_FALSE(items[0].printed.isEmpty());
    EXPECT_EQ(items[1].correctionOf, a);
    // An entry never printed has an empty printed text.
    EXPECT_EQ(items[1].printed, QString());

    // Storing the form again takes its NIP and office anew and keeps when it was printed.
    corrected.nip = QStringLiteral("111-222-33-44");
    // Clearing the office shows that an update replaces it with empty rather than keeping the old
    // one.
    corrected.taxOffice.clear();
    ASSERT_TRUE(reg->update(a, corrected));
    EXPECT_EQ(reg->item(a)->nip, corrected.nip);
    EXPECT_EQ(reg->item(a)->taxOffice, QString());
    // The print time comes from the reopened list and must not change on update.
    EXPECT_EQ(reg->item(a)->printed, items[0].printed);
    EXPECT_GE(reg->item(a)->changed, changedBefore);
}

// The name generator gives each test the suffix File or Server.
INSTANTIATE_TEST_SUITE_P(Storages, RegisterStorageTest, ::testing::Values(Kind::File, Kind::Server),
                         [](const auto& info) { return info.param == Kind::File ? "File" : "Server"; });

// The server going away while the program runs: every operation fails with the reason,
// nothing crashes, and the register works again once the server is back.
TEST(ServerRegisterTest, ServerStoppedWhileRunning)
{
    QString whyNot;
    TestServer* server = TestServer::instance(&whyNot);
    if (!server)
        GTEST_SKIP() << "no PostgreSQL server for the test: " << whyNot.toStdString();
    ServerRegister reg;
    QString error;
    ASSERT_TRUE(reg.open(server->newDatabase(), &error)) << error.toStdString();
    const qint64 a = *reg.add(sampleContent(QStringLiteral("A")));
    // The server is stopped under an open register. Every call after this must fail with a reason
    // and not crash.
    ASSERT_TRUE(server->stop());
    error.clear();
    EXPECT_FALSE(reg.add(sampleContent(QStringLiteral("B")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(reg.update(a, sampleContent(QStringLiteral("A2")), &error));
    EXPECT_NE(reg.failure(), RegisterStorage::Failure::Missing) << "a lost server is not a deleted entry";
    EXPECT_FALSE(reg.load(a, &error));
    EXPECT_TRUE(reg.items(&error).isEmpty());
    // Even the change check gives nothing while the server is gone.
    EXPECT_FALSE(reg.dataVersion());
    // The server is shared with later tests, so it is started again. A new register on a new
    // database shows that it works.
    ASSERT_TRUE(server->start());
    ServerRegister again;
    ASSERT_TRUE(again.open(server->newDatabase(), &error)) << error.toStdString();
}

// A connection that cannot be made says which of the usual causes it was.
TEST(ServerRegisterTest, ConnectionFailuresSayWhy)
{
    QString whyNot;
    TestServer* server = TestServer::instance(&whyNot);
    if (!server)
        GTEST_SKIP() << "no PostgreSQL server for the test: " << whyNot.toStdString();
    // Each case changes one setting of a working set, so only that cause can fail.
    ServerSettings good = server->newDatabase();
    ServerSettings noDatabase = good;
    noDatabase.database = QStringLiteral("nie_ma_takiej");
    ServerSettings noUser = good;
    noUser.user = QStringLiteral("obcy");
    ServerSettings noServer = good;
    // A host beginning with '/' is a Unix socket directory to libpq. A missing directory means no
    // server to connect to.
    noServer.host = QStringLiteral("/nonexistent/socket/dir");
    const std::pair<ServerSettings, const char*> cases[] = {
        {noDatabase, "nie ma bazy danych"},
        {noUser, "nie przyjął użytkownika"},
        {noServer, "Nie można połączyć się z serwerem"},
    };
    for (const auto& [settings, expected] : cases) {
        ServerRegister reg;
        QString error;
        EXPECT_FALSE(reg.open(settings, &error));
        EXPECT_FALSE(reg.isOpen());
        EXPECT_TRUE(error.contains(QString::fromUtf8(expected))) << error.toStdString();
    }
}

// Registered during static initialisation, this stops the shared server once, after all tests have
// run.
class StopServerAtExit : public ::testing::Environment {
public:
    void TearDown() override { TestServer::stopShared(); }
};
const auto* const kStopServer = ::testing::AddGlobalTestEnvironment(new StopServerAtExit);

} // namespace

namespace {

// Runs statements on the server's database past the register's code; false (and
// the server's words as a test failure) when one fails.
bool serverExec(const ServerSettings& s, const QStringList& statements, QList<QStringList>* rows = nullptr)
{
    bool done = true;
    {
        // This is a connection of its own under a fixed name, removed after the block ends its
        // life.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("test-exec"));
        db.setHostName(s.host);
        db.setPort(s.port);
        db.setDatabaseName(s.database);
        db.setUserName(s.user);
        // A failed connection skips every statement and returns false without a failure of its
        // own. Callers assert the result.
        done = db.open();
        QSqlQuery q(db);
        for (const QString& statement : statements) {
            if (!done)
                break;
            done = q.exec(statement);
            if (!done)
                ADD_FAILURE() << statement.toStdString() << ": " << q.lastError().text().toStdString();
            // Rows from every statement go into one list, with NULL written as the text "NULL".
            while (done && rows && q.next()) {
                QStringList row;
                for (int c = 0; c < q.record().count(); ++c)
                    row.append(q.value(c).isNull() ? QStringLiteral("NULL") : q.value(c).toString());
                rows->append(row);
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("test-exec"));
    return done;
}

} // namespace

// A server register of the second version, as the program before this one made it, is
// brought up to date in place on first open: every entry with its texts as it was,
// the new columns empty, the next identifier unchanged.
TEST(ServerRegisterTest, SecondVersionIsMigratedKeepingEveryEntry)
{
    QString whyNot;
    TestServer* server = TestServer::instance(&whyNot);
    if (!server)
        GTEST_SKIP() << "no PostgreSQL server for the test: " << whyNot.toStdString();
    const ServerSettings settings = server->newDatabase();
    // Builds the second version's tables by hand, with its counter row, and three entries. The
    // third is deleted, so its text row goes too by the cascade and the sequence stays at 3. The
    // E'' literal makes \r\n real line ends.
    ASSERT_TRUE(serverExec(settings, {
        QStringLiteral("CREATE TABLE zefo_register(application TEXT NOT NULL, version INTEGER NOT NULL, "
                       "changes BIGINT NOT NULL)"),
        QStringLiteral("CREATE TABLE forms(id BIGSERIAL PRIMARY KEY, form_name TEXT NOT NULL, description1 TEXT NOT "
                       "NULL, description2 TEXT NOT NULL, description3 TEXT NOT NULL, remark TEXT NOT NULL DEFAULT "
                       "'', lock_marker TEXT NOT NULL DEFAULT '', created TEXT NOT NULL, changed TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE form_texts(id BIGINT PRIMARY KEY REFERENCES forms(id) ON DELETE CASCADE, "
                       "form_values TEXT NOT NULL, comments TEXT NOT NULL)"),
        QStringLiteral("INSERT INTO zefo_register VALUES('ZEFO', 2, 5)"),
        QStringLiteral("INSERT INTO forms(form_name, description1, description2, description3, remark, lock_marker, "
                       "created, changed) VALUES('PIT-37', 'Żółć', 'Anna', '30.04.2001', 'Korekta', 'xxx', "
                       "'2001-03-01T10:00:00.000Z', '2001-03-02T11:00:00.000Z'), ('PIT-40', 'Kowalski', 'Jan', '', "
                       "'', '', '2001-03-03T10:00:00.000Z', '2001-03-03T10:00:00.000Z'), ('PIT-28', 'Usunięty', '', "
                       "'', '', '', '2001-03-04T10:00:00.000Z', '2001-03-04T10:00:00.000Z')"),
        QStringLiteral("INSERT INTO form_texts VALUES(1, E'12=ŻÓŁĆ\\r\\n6=X\\r\\n', '&#&$12^uwaga&#&$'), "
                       "(2, '', ''), (3, '1=1', '')"),
        QStringLiteral("DELETE FROM forms WHERE id = 3"),
    }));
    // Only the columns the second version had, so the same query can run before and after the
    // migration.
    const QString oldColumns = QStringLiteral("SELECT f.id, form_name, description1, description2, description3, "
                                              "remark, lock_marker, created, changed, form_values, comments FROM forms "
                                              "f JOIN form_texts USING(id) ORDER BY id");
    QList<QStringList> before, after, version;
    ASSERT_TRUE(serverExec(settings, {oldColumns}, &before));
    // Two rows, since entry 3 was deleted.
    ASSERT_EQ(before.size(), 2);

    ServerRegister reg;
    QString error;
    ASSERT_TRUE(reg.open(settings, &error)) << error.toStdString();
    ASSERT_TRUE(serverExec(settings, {oldColumns}, &after));
    EXPECT_EQ(after, before);
    ASSERT_TRUE(serverExec(settings, {QStringLiteral("SELECT version FROM zefo_register")}, &version));
    // The version row now holds the current schema version.
    EXPECT_EQ(version, QList<QStringList>{{QString::number(ServerRegister::schemaVersion())}});
    const auto items = reg.items();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].description1, QStringLiteral("Żółć"));
    EXPECT_EQ(items[0].lock, QStringLiteral("xxx"));
    EXPECT_EQ(items[0].created, QStringLiteral("2001-03-01T10:00:00.000Z"));
    EXPECT_TRUE(items[0].nip.isEmpty() && items[0].taxOffice.isEmpty() && items[0].printed.isEmpty());
    EXPECT_EQ(items[0].correctionOf, 0);
    EXPECT_EQ(reg.load(1)->values, QStringLiteral("12=ŻÓŁĆ\r\n6=X\r\n"));
    ASSERT_TRUE(reg.markPrinted(1));
    // The sequence gave 1 to 3 before the migration, so the next is 4 even though 3 is gone.
    EXPECT_EQ(reg.add(sampleContent(QStringLiteral("Nowy"))), 4) << "the deleted identifier stays used";
    reg.close();
    ServerRegister again; // a second start finds it up to date
    ASSERT_TRUE(again.open(settings, &error)) << error.toStdString();
    // Entries 1, 2 and the new 4.
    EXPECT_EQ(again.items().size(), 3);
    // The entries stored before the migration are found by a search in the database as
    // the new ones are: their searched texts were filled on the way.
    struct Search {
        const char* typed;
        QList<qint64> found;
    };
    // Case and Polish letters are ignored, as "zolc" finds "Żółć". Words may come from the form
    // name, the descriptions or the remark: "zolc anna korekta" takes one from each of
    // description1, description2 and remark. Results are expected in identifier order.
    const Search searches[] = {{"zolc anna korekta", {1}}, {"jan pit-40", {2}}, {"nowy", {4}}, {"pit", {1, 2, 4}}};
    for (const Search& search : searches) {
        SCOPED_TRACE(search.typed);
        QList<qint64> found;
        ASSERT_TRUE(again.findItems(QString::fromUtf8(search.typed), [&](const quarn::formsdb::RegisterItem& item) {
            found.append(item.id);
            return true;
        }, &error)) << error.toStdString();
        EXPECT_EQ(found, search.found);
    }
}

// A user who may not create the trigram extension (no CREATE on the database) still gets
// a register whose search runs in the database, without the index.
TEST(ServerRegisterTest, SearchWithoutTheTrigramIndex)
{
    QString whyNot;
    TestServer* server = TestServer::instance(&whyNot);
    if (!server)
        GTEST_SKIP() << "no PostgreSQL server for the test: " << whyNot.toStdString();
    ServerSettings settings = server->newPasswordDatabase(QStringLiteral("tajne"));
    ServerSettings admin = settings;
    admin.user = QStringLiteral("zefo");
    // The database's user loses CREATE on it, which the test takes as enough to refuse the
    // extension. The admin connection carries no password because it was copied before one was
    // set.
    ASSERT_TRUE(serverExec(admin, {QStringLiteral("REVOKE CREATE ON DATABASE %1 FROM %2")
                                       .arg(settings.database, settings.user)}));
    settings.password = QStringLiteral("tajne");
    ServerRegister reg;
    QString error;
    ASSERT_TRUE(reg.open(settings, &error)) << error.toStdString();
    QList<QStringList> index;
    // to_regclass gives NULL for a relation that does not exist, so "true" means there is no index
    // named forms_searched.
    ASSERT_TRUE(serverExec(admin, {QStringLiteral("SELECT to_regclass('forms_searched') IS NULL")}, &index));
    EXPECT_EQ(index, QList<QStringList>{{QStringLiteral("true")}});
    const qint64 id = reg.add(sampleContent(QStringLiteral("Żółć"))).value_or(0);
    ASSERT_GT(id, 0);
    ASSERT_TRUE(reg.add(sampleContent(QStringLiteral("Kowalski"))));
    ASSERT_TRUE(reg.setRemark(id, QStringLiteral("Korekta")));
    QList<qint64> found;
    // Upper case and missing accents still match, and only the entry with both words is found.
    ASSERT_TRUE(reg.findItems(QStringLiteral("ZOLC korekta"), [&](const quarn::formsdb::RegisterItem& item) {
        found.append(item.id);
        return true;
    }, &error)) << error.toStdString();
    EXPECT_EQ(found, QList<qint64>{id});

    // The database's owner, who may, gets the index.
    const ServerSettings owned = server->newDatabase();
    ASSERT_TRUE(ServerRegister().open(owned, &error)) << error.toStdString();
    QList<QStringList> ownedIndex;
    ASSERT_TRUE(serverExec(owned, {QStringLiteral("SELECT to_regclass('forms_searched') IS NULL")}, &ownedIndex));
    // "false" means the index exists for the owner's database.
    EXPECT_EQ(ownedIndex, QList<QStringList>{{QStringLiteral("false")}});
}
