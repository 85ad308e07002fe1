// Seats of an office sharing one register on a PostgreSQL server: each seat's program
// is a forms database component of its own on the same database. An entry open at
// one seat is marked at the others, two seats storing over one entry, a seat killed
// while it holds an entry open, and the lists following the changes of other seats.

#include "FakeForm.h"
#include "TestServer.h"
#include "tests/support/WaitFor.h"

#include "formsdb/FormsDatabase.h"
#include "formsdb/Seat.h"
#include "formsdb/ServerRegister.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <functional>

namespace {

using quarn::formsdb::ServerRegister;
using quarn::formsdb::ServerSettings;
using quarn::formsdb::TFormsDatabase;
using quarn::test::TestServer;
using quarn::test::waitFor;

// The main window of a seat: what the register reported, in order.
class SeatWindow final : public quarn::com::ComObject<IFormsDatabaseHost, IFormsDatabaseSeatsHost> {
public:
    QStringList calls;
    int listings = 0;
    HRESULT ClearList() override
    {
        ++listings;
        calls << QStringLiteral("ClearList");
        return S_OK;
    }
    HRESULT AddItem(QString id, QString form, QString n1, QString, int, QString remark, QString lock) override
    {
        calls << QStringLiteral("AddItem %1|%2|%3|%4|%5").arg(id, form, n1, remark, lock);
        return S_OK;
    }
    HRESULT DeleteItem(QString id) override
    {
        calls << QStringLiteral("DeleteItem %1").arg(id);
        return S_OK;
    }
    HRESULT UpdateItem(QString id, QString, QString, QString, int, QString, QString) override
    {
        calls << QStringLiteral("UpdateItem %1").arg(id);
        return S_OK;
    }
    HRESULT MarkOpened(QString id, QString seats) override
    {
        calls << QStringLiteral("MarkOpened %1|%2").arg(id, seats);
        return S_OK;
    }
    // The calls of the last listing, from its ClearList on.
    QStringList lastListing() const
    {
        const qsizetype from = calls.lastIndexOf(QStringLiteral("ClearList"));
        return from < 0 ? QStringList() : calls.mid(from);
    }
};

ComPtr<FakeForm> form(const QString& surname, const QString& values)
{
    ComPtr<FakeForm> f(new FakeForm);
    f->description1 = surname;
    f->description2 = QStringLiteral("Jan");
    f->values = values;
    f->comments = QStringLiteral("&#&$5^%1*uwaga&#&$");
    return f;
}

struct Seat {
    ComPtr<TFormsDatabase> db;
    ComPtr<SeatWindow> window;
};

class SeatsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString whyNot;
        server_ = TestServer::instance(&whyNot);
        if (!server_)
            GTEST_SKIP() << "no PostgreSQL server for the test: " << whyNot.toStdString();
        settings_ = server_->newDatabase();
    }
    void TearDown() override
    {
        qunsetenv("ZEFO_LEASE_MS");
        qunsetenv("ZEFO_LEASE_RENEW_MS");
    }

    Seat seat()
    {
        Seat s{ComPtr<TFormsDatabase>(new TFormsDatabase), ComPtr<SeatWindow>(new SeatWindow)};
        EXPECT_EQ(s.db->put_Host(static_cast<IFormsDatabaseHost*>(s.window.get())), S_OK);
        auto reg = std::make_unique<ServerRegister>();
        QString error;
        EXPECT_TRUE(reg->open(settings_, &error)) << error.toStdString();
        s.db->useStorage(std::move(reg));
        return s;
    }

    static QString add(Seat& s, const QString& surname, const QString& values = QStringLiteral("5=2000\r\n"))
    {
        VARIANT_BOOL ok = VARIANT_FALSE;
        EXPECT_EQ(s.db->AddForm(form(surname, values).get(), &ok), S_OK);
        EXPECT_EQ(ok, VARIANT_TRUE);
        QString id;
        s.db->get_Identifier(0, &id);
        int count = 0;
        s.db->get_Count(&count);
        s.db->get_Identifier(count - 1, &id);
        return id;
    }

    static bool load(Seat& s, const QString& id, IUnknown* f)
    {
        VARIANT_BOOL ok = VARIANT_FALSE;
        return s.db->LoadForm(id, f, &ok) == S_OK && ok == VARIANT_TRUE;
    }

    static QString openedAt(Seat& s, const QString& id)
    {
        QString seats = QStringLiteral("<failed>");
        s.db->get_OpenedAt(id, &seats);
        return seats;
    }

    TestServer* server_ = nullptr;
    ServerSettings settings_;
};

TEST_F(SeatsTest, AnEntryOpenAtOneSeatIsMarkedAtTheOtherUntilItsWindowCloses)
{
    Seat first = seat(), second = seat();
    const QString id = add(first, QStringLiteral("Kowalski"));
    const QString other = add(first, QStringLiteral("Nowak"));
    ASSERT_TRUE(waitFor([&] { return second.window->lastListing().size() == 3; }));
    EXPECT_EQ(openedAt(second, id), QString());

    auto opened = form({}, {});
    ASSERT_TRUE(load(first, id, opened.get()));
    const QString mark = QStringLiteral("MarkOpened %1|%2").arg(id, quarn::formsdb::seatName());
    ASSERT_TRUE(waitFor([&] { return second.window->lastListing().contains(mark); }))
        << second.window->calls.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(second.window->lastListing().filter(QStringLiteral("MarkOpened")), QStringList{mark});
    EXPECT_EQ(openedAt(second, id), quarn::formsdb::seatName());
    EXPECT_EQ(openedAt(second, other), QString());
    // A seat's own open entries are no warning to itself.
    EXPECT_EQ(openedAt(first, id), QString());
    EXPECT_TRUE(first.window->calls.filter(QStringLiteral("MarkOpened")).isEmpty());

    // Both open it: each sees the other.
    auto alsoOpened = form({}, {});
    ASSERT_TRUE(load(second, id, alsoOpened.get()));
    EXPECT_EQ(openedAt(first, id), quarn::formsdb::seatName());

    ASSERT_EQ(first.db->FormClosed(id), S_OK);
    ASSERT_TRUE(waitFor([&] { return openedAt(second, id).isEmpty(); }));
    ASSERT_TRUE(waitFor([&] {
        const QStringList listing = second.window->lastListing();
        return listing.size() == 3 && listing.filter(QStringLiteral("MarkOpened")).isEmpty();
    })) << second.window->calls.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(openedAt(first, id), quarn::formsdb::seatName()); // the second still has it
    ASSERT_EQ(second.db->FormClosed(id), S_OK);
    EXPECT_EQ(openedAt(first, id), QString());

    // An identifier that is no entry's, or none at all.
    EXPECT_EQ(first.db->FormClosed(QStringLiteral("abc")), E_INVALIDARG);
    QString seats;
    EXPECT_EQ(first.db->get_OpenedAt(QStringLiteral("-1"), &seats), E_INVALIDARG);
    EXPECT_EQ(first.db->get_OpenedAt(QStringLiteral("999"), &seats), S_OK);
    EXPECT_TRUE(seats.isEmpty());
}

TEST_F(SeatsTest, OfTwoSeatsStoringOneEntryTheSecondIsRefusedAndKeepsItsValues)
{
    Seat first = seat(), second = seat();
    const QString id = add(first, QStringLiteral("Kowalski"), QStringLiteral("5=1000\r\n"));
    auto mine = form({}, {}), theirs = form({}, {});
    ASSERT_TRUE(load(first, id, mine.get()));
    ASSERT_TRUE(load(second, id, theirs.get()));
    ASSERT_EQ(mine->values, QStringLiteral("5=1000\r\n"));
    ASSERT_EQ(theirs->values, QStringLiteral("5=1000\r\n"));

    mine->description1 = QStringLiteral("Kowalski");
    mine->values = QStringLiteral("5=1111\r\n");
    VARIANT_BOOL stored = VARIANT_FALSE;
    ASSERT_EQ(first.db->UpdateForm(id, mine.get(), &stored), S_OK);
    ASSERT_EQ(stored, VARIANT_TRUE);

    theirs->description1 = QStringLiteral("Kowalski");
    theirs->values = QStringLiteral("5=2222\r\n");
    ASSERT_EQ(second.db->UpdateForm(id, theirs.get(), &stored), S_OK);
    EXPECT_EQ(stored, VARIANT_FALSE);
    QString why;
    second.db->get_LastError(&why);
    EXPECT_TRUE(why.contains(QStringLiteral("Formularz nr %1 zmienił w międzyczasie inny program").arg(id)))
        << why.toStdString();
    EXPECT_TRUE(why.contains(QStringLiteral("Zapis odrzucono"))) << why.toStdString();
    EXPECT_TRUE(why.endsWith(QStringLiteral(" Formularz jest otwarty także na stanowisku %1.")
                                 .arg(quarn::formsdb::seatName())))
        << why.toStdString();
    EXPECT_EQ(theirs->values, QStringLiteral("5=2222\r\n")); // what the second typed is still in its form

    QString values;
    second.db->get_StoredValues(id, &values);
    EXPECT_EQ(values, QStringLiteral("5=1111\r\n"));
    // Opened again, the second seat has the first one's values and may store over them.
    ASSERT_TRUE(load(second, id, theirs.get()));
    EXPECT_EQ(theirs->values, QStringLiteral("5=1111\r\n"));
    theirs->values = QStringLiteral("5=3333\r\n");
    ASSERT_EQ(second.db->UpdateForm(id, theirs.get(), &stored), S_OK);
    EXPECT_EQ(stored, VARIANT_TRUE);
}

TEST_F(SeatsTest, TheLeaseOfASeatKilledWithAnEntryOpenRunsOut)
{
    Seat seat1 = seat();
    const QString id = add(seat1, QStringLiteral("Kowalski"));
    QProcess holder;
    holder.start(QStringLiteral(SEAT_HOLDER),
                 {settings_.host, QString::number(settings_.port), settings_.database, settings_.user, id,
                  QStringLiteral("3000"), QStringLiteral("ewa@biuro-3")});
    ASSERT_TRUE(holder.waitForStarted(10000));
    ASSERT_TRUE(holder.waitForReadyRead(20000)) << holder.readAllStandardError().toStdString();
    ASSERT_TRUE(holder.readAllStandardOutput().startsWith("leased")) << holder.readAllStandardError().toStdString();
    const QString mark = QStringLiteral("MarkOpened %1|ewa@biuro-3").arg(id);
    ASSERT_TRUE(waitFor([&] { return seat1.window->lastListing().contains(mark); }))
        << seat1.window->calls.join(QLatin1Char('\n')).toStdString();
    // While the seat runs, it renews the lease beyond its time, and the list stays as it is.
    const int listings = seat1.window->listings;
    waitFor([] { return false; }, 3500);
    EXPECT_EQ(openedAt(seat1, id), QStringLiteral("ewa@biuro-3"));
    EXPECT_EQ(seat1.window->listings, listings);

    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(10000));
    // Nobody says the lease ended: the list follows when its time is up.
    ASSERT_TRUE(waitFor([&] {
        return seat1.window->listings > listings && !seat1.window->lastListing().contains(mark) &&
               !seat1.window->lastListing().isEmpty();
    })) << seat1.window->calls.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(openedAt(seat1, id), QString());
}

TEST_F(SeatsTest, EveryChangeAtOneSeatIsListedAtTheOtherAndOwnChangesAreNot)
{
    Seat first = seat(), second = seat();
    const QString id = add(first, QStringLiteral("Kowalski"));
    auto opened = form(QStringLiteral("Kowalski"), QStringLiteral("5=1\r\n"));
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"add", [&] { add(first, QStringLiteral("Nowak")); }},
        {"open", [&] { ASSERT_TRUE(load(first, id, opened.get())); }},
        {"update",
         [&] {
             VARIANT_BOOL ok = VARIANT_FALSE;
             opened->values = QStringLiteral("5=2\r\n");
             ASSERT_EQ(first.db->UpdateForm(id, opened.get(), &ok), S_OK);
             ASSERT_EQ(ok, VARIANT_TRUE);
         }},
        {"close", [&] { ASSERT_EQ(first.db->FormClosed(id), S_OK); }},
        {"remark", [&] { ASSERT_EQ(first.db->put_Remark(id, QStringLiteral("Korekta")), S_OK); }},
        {"lock", [&] { ASSERT_EQ(first.db->put_Lock(id, QStringLiteral("xxx")), S_OK); }},
        {"delete", [&] { ASSERT_EQ(first.db->DeleteForm(id), S_OK); }},
    };
    ASSERT_TRUE(waitFor([&] { return second.window->listings >= 2; })); // its own first, and the add
    const int ownListings = first.window->listings;
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        const int before = second.window->listings;
        change();
        EXPECT_TRUE(waitFor([&] { return second.window->listings > before; }));
    }
    const QStringList last = second.window->lastListing();
    ASSERT_EQ(last.size(), 2) << last.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(last[1].startsWith(QStringLiteral("AddItem")) && last[1].contains(QStringLiteral("Nowak")));
    // The seat that made the changes reported them one by one and was not listed again.
    waitFor([] { return false; }, 300);
    EXPECT_EQ(first.window->listings, ownListings);
}

// A program that only reads the register (the command line's list) opens and leaves it
// without the others listing again; leaving with an entry open there is a change.
TEST_F(SeatsTest, OpeningAndLeavingTheRegisterIsNoChangeForTheOthers)
{
    Seat first = seat();
    add(first, QStringLiteral("Kowalski"));
    waitFor([] { return false; }, 300);
    const int before = first.window->listings;
    QString error;
    for (int i = 0; i < 2; ++i) {
        ServerRegister reader;
        ASSERT_TRUE(reader.open(settings_, &error)) << error.toStdString();
        EXPECT_EQ(reader.items().size(), 1);
    }
    waitFor([] { return false; }, 300);
    EXPECT_EQ(first.window->listings, before);

    {
        ServerRegister other;
        ASSERT_TRUE(other.open(settings_, &error)) << error.toStdString();
        ASSERT_TRUE(other.takeLease(other.items().value(0).id, QStringLiteral("jan@biuro-2"), 60000, &error))
            << error.toStdString();
        ASSERT_TRUE(waitFor([&] { return first.window->listings > before; }));
    }
    const int leased = first.window->listings;
    EXPECT_TRUE(waitFor([&] { return first.window->listings > leased; })) << "the lease's end is listed";
}

TEST_F(SeatsTest, ARegisterWithoutTheLeasesTableGetsIt)
{
    {
        ServerRegister reg;
        ASSERT_TRUE(reg.open(settings_, nullptr));
        ASSERT_TRUE(reg.add({QStringLiteral("PIT-37"), QStringLiteral("Kowalski"), {}, {}, QStringLiteral("1=1"), {}, {}, {}}));
    }
    {
        // A register made before there were leases.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("older"));
        db.setHostName(settings_.host);
        db.setPort(settings_.port);
        db.setDatabaseName(settings_.database);
        db.setUserName(settings_.user);
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("DROP TABLE leases")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("older"));
    ServerRegister reg, other;
    QString error;
    ASSERT_TRUE(reg.open(settings_, &error)) << error.toStdString();
    ASSERT_TRUE(other.open(settings_, &error)) << error.toStdString();
    const qint64 id = reg.items().value(0).id;
    ASSERT_TRUE(reg.takeLease(id, QStringLiteral("jan@biuro-2"), 60000, &error)) << error.toStdString();
    ASSERT_TRUE(other.leaseOfOthers(id));
    EXPECT_EQ(other.leaseOfOthers(id)->seats, QStringLiteral("jan@biuro-2"));
    EXPECT_FALSE(reg.leaseOfOthers(id));
    // A seat closing its register frees what it had open.
    reg.close();
    EXPECT_FALSE(other.leaseOfOthers(id));
    // The leases came without a version of their own; 3 is that of the list's details, 4
    // that of the searched texts.
    EXPECT_EQ(ServerRegister::schemaVersion(), 4);
}

// After the server was lost and the register connected again (the next operation does
// it by itself), it still hears of the others' changes, and the leases it held are still
// its own.
TEST_F(SeatsTest, ARegisterReconnectedAfterTheServerWasLostStillListensAndKnowsItsLeases)
{
    ServerRegister reg, other;
    QString error;
    ASSERT_TRUE(reg.open(settings_, &error)) << error.toStdString();
    const qint64 id = reg.add({QStringLiteral("PIT-37"), QStringLiteral("Kowalski"), {}, {}, {}, {}, {}, {}}).value_or(0);
    ASSERT_GT(id, 0);
    int told = 0;
    reg.watch([&] { ++told; });
    ASSERT_TRUE(reg.takeLease(id, QStringLiteral("jan@biuro-2"), 60000, &error)) << error.toStdString();

    ASSERT_TRUE(server_->stop());
    ASSERT_TRUE(server_->start());
    EXPECT_EQ(reg.items(&error).size(), 1) << error.toStdString();
    ASSERT_TRUE(other.open(settings_, &error)) << error.toStdString();
    EXPECT_FALSE(reg.leaseOfOthers(id)) << "its own lease, from before the server was lost";
    ASSERT_TRUE(other.leaseOfOthers(id));
    EXPECT_EQ(other.leaseOfOthers(id)->seats, QStringLiteral("jan@biuro-2"));

    ASSERT_TRUE(other.setRemark(id, QStringLiteral("sprawdzić")));
    EXPECT_TRUE(waitFor([&] { return told > 0; }));
}

} // namespace
