// The register list of a seat whose register is shared with other seats on a
// PostgreSQL server: an entry open at another seat is marked and opening it asks
// first, a store another seat made meanwhile brings the form back, and the selection
// stays on its entry when another seat's change lists the register again. The seat's
// forms database is the component's own code on a throwaway server; the other seat
// is a second component on the same database.

#include "MainWindowFixture.h"
#include "host/window/HostCallback.h"
#include "tests/formsdb/FakeForm.h"
#include "tests/formsdb/TestServer.h"
#include "tests/support/WaitFor.h"

#include "formsdb/FormsDatabase.h"
#include "formsdb/Seat.h"
#include "formsdb/ServerRegister.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace quarn;
using namespace quarn::test;
using dialogs::Answer;
using dialogs::Kind;
using dialogs::Reply;
using dialogs::Request;
using formsdb::TFormsDatabase;

constexpr int kOpenedAt = 5; // the list's column of the entries open elsewhere

class SeatsWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        QString whyNot;
        server_ = TestServer::instance(&whyNot);
        if (!server_)
            GTEST_SKIP() << "no PostgreSQL server for the test: " << whyNot.toStdString();
        settings_ = server_->newDatabase();
        dialogs::setScript([this](const Request& r) {
            asked_.append(r);
            return answer_ ? answer_(r) : Reply{r.kind == Kind::Question ? Answer::No : Answer::Ok, {}, -1, {}};
        });
    }
    void TearDown() override
    {
        if (callback_)
            callback_->detach();
        MainWindowTest::TearDown();
        dialogs::setScript({});
        qunsetenv("ZEFO_TEST_FORM_ASK");
    }

    // The window, with its register on the server.
    TfrmZefo2000& startSeat()
    {
        registerAll();
        TfrmZefo2000& w = start();
        callback_ = ComPtr<host::HostCallback>(new host::HostCallback(&w));
        seat_ = connect(static_cast<IFormsDatabaseHost*>(callback_.get()));
        w.components().DBManager = ComPtr<IFormsDatabase>(static_cast<IFormsDatabase*>(seat_.get()));
        asked_.clear();
        return w;
    }

    // A seat's forms database on the test's register.
    ComPtr<TFormsDatabase> connect(IUnknown* host = nullptr)
    {
        ComPtr<TFormsDatabase> db(new TFormsDatabase);
        db->put_Host(host);
        auto reg = std::make_unique<formsdb::ServerRegister>();
        QString error;
        EXPECT_TRUE(reg->open(settings_, &error)) << error.toStdString();
        db->useStorage(std::move(reg));
        return db;
    }

    QString openedAtColumn(int row) const { return window_->gridForms()->topLevelItem(row)->text(kOpenedAt); }

    // What was asked, without the print manager's absence the first form run reports.
    QStringList questions() const
    {
        QStringList out;
        for (const Request& r : asked_)
            if (!r.text.startsWith(QStringLiteral("Nie mogę uruchomić zarządcy wydruków")))
                out << r.type + QLatin1Char(':') + r.text;
        return out;
    }

    TestServer* server_ = nullptr;
    formsdb::ServerSettings settings_;
    ComPtr<host::HostCallback> callback_;
    ComPtr<TFormsDatabase> seat_;
    QList<Request> asked_;
    std::function<Reply(const Request&)> answer_;
};

TEST_F(SeatsWindowTest, AnEntryOpenAtAnotherSeatIsMarkedAndOpenedOnlyOnPurpose)
{
    TfrmZefo2000& w = startSeat();
    newFormOf(0);
    qputenv("ZEFO_TEST_FORM_NAME", "Nowak");
    newFormOf(1);
    ASSERT_EQ(registerList().size(), 2);
    EXPECT_TRUE(w.gridForms()->isColumnHidden(kOpenedAt));
    const QString id = idOf(0);

    ComPtr<TFormsDatabase> other = connect();
    ComPtr<FakeForm> opened(new FakeForm);
    VARIANT_BOOL ok = VARIANT_FALSE;
    ASSERT_EQ(other->LoadForm(id, opened.get(), &ok), S_OK);
    ASSERT_EQ(ok, VARIANT_TRUE);
    const QString seat = formsdb::seatName();
    ASSERT_TRUE(waitFor([&] { return w.gridForms()->topLevelItemCount() == 2 && !openedAtColumn(0).isEmpty(); }));
    EXPECT_EQ(openedAtColumn(0), QStringLiteral("otwarty na stanowisku ") + seat);
    EXPECT_EQ(openedAtColumn(1), QString());
    EXPECT_FALSE(w.gridForms()->isColumnHidden(kOpenedAt));
    EXPECT_EQ(w.gridForms()->headerItem()->text(kOpenedAt), QStringLiteral("Otwarty"));
    w.tabs()->setCurrentIndex(TfrmZefo2000::RegisterTab);
    QCoreApplication::processEvents();
    if (const char* dir = std::getenv("ZEFO_RENDER_DIR"))
        w.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/register-seats.png"));
    // What the list showed before is all still there.
    EXPECT_EQ(registerList(), (QStringList{QStringLiteral("Kowalski Jan|PIT-37||"), QStringLiteral("Nowak Jan|PIT-40||")}));

    // Opening it asks; No leaves the form closed, Yes runs it.
    qputenv("ZEFO_TEST_FORM_ASK", "1");
    for (const Answer choice : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(choice == Answer::Yes ? "opened anyway" : "not opened");
        asked_.clear();
        answer_ = [&](const Request& r) { return Reply{r.kind == Kind::Question ? choice : Answer::Ok, {}, -1, {}}; };
        select(0);
        w.editForm();
        ASSERT_GE(asked_.size(), 1);
        EXPECT_EQ(asked_[0].kind, Kind::Question);
        QStringList expected{QStringLiteral("message:Ten formularz jest teraz otwarty na stanowisku %1.\n"
                                            "Jeśli zostanie zapisany tam i tutaj, drugi zapis zostanie "
                                            "odrzucony.\n\nCzy mimo to otworzyć go tutaj?")
                                 .arg(seat)};
        if (choice == Answer::Yes)
            expected << QStringLiteral("form run:Kowalski");
        EXPECT_EQ(questions(), expected) << questions().join(QLatin1Char('/')).toStdString();
    }
    // Deleting it asks knowing where it is open.
    asked_.clear();
    answer_ = nullptr;
    select(0);
    w.deleteForm();
    EXPECT_EQ(questions(), QStringList{QStringLiteral("message:Ten formularz jest teraz otwarty na stanowisku %1.\n"
                                                      "Czy na pewno usunąć ten formularz?")
                                           .arg(seat)});
    EXPECT_EQ(w.gridForms()->topLevelItemCount(), 2) << "answered No";
    // The window closed, the entry is no longer open at this seat.
    QString seats = QStringLiteral("<none>");
    ASSERT_EQ(other->get_OpenedAt(id, &seats), S_OK);
    EXPECT_EQ(seats, QString());

    // Once the other seat closes it, the mark goes and nothing is asked.
    ASSERT_EQ(other->FormClosed(id), S_OK);
    ASSERT_TRUE(waitFor([&] { return w.gridForms()->topLevelItemCount() == 2 && openedAtColumn(0).isEmpty(); }));
    EXPECT_TRUE(w.gridForms()->isColumnHidden(kOpenedAt));
    asked_.clear();
    select(0);
    w.editForm();
    EXPECT_EQ(questions(), QStringList{QStringLiteral("form run:Kowalski")});
}

TEST_F(SeatsWindowTest, AStoreRefusedAfterAnotherSeatsChangeBringsTheFormBack)
{
    TfrmZefo2000& w = startSeat();
    newFormOf(0);
    const QString id = idOf(0);
    ComPtr<TFormsDatabase> other = connect();
    ComPtr<FakeForm> theirs(new FakeForm);
    VARIANT_BOOL ok = VARIANT_FALSE;
    ASSERT_EQ(other->LoadForm(id, theirs.get(), &ok), S_OK);

    // While the form is open here, the other seat stores the entry.
    qputenv("ZEFO_TEST_FORM_ASK", "1");
    qputenv("ZEFO_TEST_FORM_EDIT", "Kowalska");
    int runs = 0, returns = 0;
    answer_ = [&](const Request& r) {
        if (r.type == QLatin1String("form run") && ++runs == 1) {
            theirs->values = QStringLiteral("12=Kowalsky\r\n");
            VARIANT_BOOL stored = VARIANT_FALSE;
            other->UpdateForm(id, theirs.get(), &stored);
            EXPECT_EQ(stored, VARIANT_TRUE);
        }
        if (r.kind == Kind::Question && r.text.startsWith(QStringLiteral("Błąd zapisu formularza!")))
            return Reply{++returns == 1 ? Answer::Yes : Answer::No, {}, -1, {}};
        return Reply{r.kind == Kind::Question ? Answer::Yes : Answer::Ok, {}, -1, {}};
    };
    select(0);
    w.editForm();
    EXPECT_EQ(runs, 2) << questions().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(returns, 2);
    const QStringList all = questions();
    const QStringList refused = all.filter(QStringLiteral("Błąd zapisu formularza!"));
    ASSERT_EQ(refused.size(), 2);
    EXPECT_TRUE(refused[0].contains(QStringLiteral("Formularz nr %1 zmienił w międzyczasie inny program").arg(id)))
        << refused[0].toStdString();
    EXPECT_TRUE(refused[0].endsWith(QStringLiteral("Czy wrócić do formularza? Wpisane dane pozostają w nim.")));
    // The second seat's store stands; this one's typing went back to the form each time.
    QString values;
    other->get_StoredValues(id, &values);
    EXPECT_EQ(values, QStringLiteral("12=Kowalsky\r\n"));
    QString seats = QStringLiteral("<none>");
    other->get_OpenedAt(id, &seats);
    EXPECT_EQ(seats, QString()) << "the window closed";
}

TEST_F(SeatsWindowTest, AnotherSeatsChangesKeepTheSelectionOnItsEntry)
{
    TfrmZefo2000& w = startSeat();
    newFormOf(0);
    qputenv("ZEFO_TEST_FORM_NAME", "Nowak");
    newFormOf(1);
    select(0);
    const QString id = idOf(0);
    ComPtr<TFormsDatabase> other = connect();
    ComPtr<FakeForm> added(new FakeForm);
    added->description1 = QStringLiteral("Lis");
    VARIANT_BOOL ok = VARIANT_FALSE;
    ASSERT_EQ(other->AddForm(added.get(), &ok), S_OK);
    ASSERT_TRUE(waitFor([&] { return w.gridForms()->topLevelItemCount() == 3; }));
    ASSERT_TRUE(w.gridForms()->currentItem());
    EXPECT_EQ(w.gridForms()->currentItem()->text(3), id);
    EXPECT_TRUE(w.gridForms()->currentItem()->isSelected());

    // The selected entry deleted there: nothing is selected here, so no command falls
    // on another entry.
    ASSERT_EQ(other->DeleteForm(id), S_OK);
    ASSERT_TRUE(waitFor([&] { return w.gridForms()->topLevelItemCount() == 2; }));
    EXPECT_TRUE(w.gridForms()->selectedItems().isEmpty());
    asked_.clear();
    w.deleteForm();
    EXPECT_TRUE(asked_.isEmpty());
    EXPECT_EQ(w.gridForms()->topLevelItemCount(), 2);

    // After the register was emptied there, a form stored here is the selected entry.
    select(0);
    for (const QString& gone : {idOf(0), idOf(1)})
        ASSERT_EQ(other->DeleteForm(gone), S_OK);
    ASSERT_TRUE(waitFor([&] { return w.gridForms()->topLevelItemCount() == 0; }));
    qputenv("ZEFO_TEST_FORM_NAME", "Wilk");
    newFormOf(0);
    ASSERT_EQ(w.gridForms()->topLevelItemCount(), 1);
    ASSERT_TRUE(w.gridForms()->currentItem());
    EXPECT_TRUE(w.gridForms()->currentItem()->isSelected());
    EXPECT_EQ(w.gridForms()->currentItem()->text(0), QStringLiteral("Wilk Jan"));
}

} // namespace
