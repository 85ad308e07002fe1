// Start-up with the register of filled forms on a PostgreSQL server: the connection
// without questions, the password box (accepted, refused, cancelled, or never asked
// with PGPASSFILE), the failure box's "Ponów" and its local register, and the
// settings tab's server fields.

#include "MainWindowFixture.h"

#include "formsdb/ServerRegister.h"
#include "host/Settings.h"
#include "tests/formsdb/StopSharedServer.h"
#include "tests/formsdb/TestServer.h"

#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>

#include <functional>

namespace {

using namespace quarn::test;
using quarn::formsdb::FormContent;
using quarn::formsdb::ServerSettings;
namespace dialogs = quarn::dialogs;

// Each recorded question starts with one of these prefixes and a colon; kinds() cuts the recorded
// line at its first colon, so the cases below compare lists made only of these two strings.
const QString kRetryBox = QStringLiteral("box");
const QString kPasswordBox = QStringLiteral("password");

// Answers the start's questions: the next password for a password box (none left:
// cancelled), "Ponów" or the local register for a failure box (none left: the local
// register), OK for anything else. Records the first two kinds as "kind: text".
class StartAnswers {
public:
    // Installs answer() as the dialogs script for as long as this object lives, and the destructor
    // clears it with an empty function. The lambda captures this, so copying is deleted: a copy's
    // destructor would clear the script while the original still relies on it.
    StartAnswers()
    {
        dialogs::setScript([this](const dialogs::Request& r) { return answer(r); });
    }
    ~StartAnswers() { dialogs::setScript({}); }
    StartAnswers(const StartAnswers&) = delete;
    StartAnswers& operator=(const StartAnswers&) = delete;

    // Consumed from the front, one per password box; once it is empty, every further password box
    // is cancelled.
    QStringList passwords;
    // Consumed one per failure box: true answers Retry, while false or an empty list answers
    // Cancel, which leaves the program on the local register.
    QList<bool> retries;
    // Runs only when a failure box is answered Retry, before the reply is returned, so a test can
    // bring the server back just in time for the reconnect.
    std::function<void()> beforeRetry;
    // One "kind: text" line per password or failure box, in the order they were asked.
    QStringList asked;
    QStringList messages; // every other message box
    // The answer to a question among those messages; Ok (no answer) without it.
    std::function<dialogs::Answer(const QString& text)> question;

    // For example, "password: ... wymaga hasła ..." yields "password".
    QStringList kinds() const
    {
        QStringList k;
        for (const QString& a : asked)
            k << a.section(QLatin1Char(':'), 0, 0);
        return k;
    }

private:
    // The order of the checks matters: input requests come first, then any request offering
    // "&Ponów", then plain messages. A message that offers "&Ponów" is therefore recorded as a
    // failure box and never lands in messages. Any other request gets a default Reply.
    dialogs::Reply answer(const dialogs::Request& r)
    {
        dialogs::Reply reply;
        if (r.type == QLatin1String("input")) {
            asked << kPasswordBox + QStringLiteral(": ") + r.text;
            if (passwords.isEmpty())
                reply.answer = dialogs::Answer::Cancel;
            else
                reply.text = passwords.takeFirst();
        } else if (r.items.contains(QStringLiteral("&Ponów"))) {
            asked << kRetryBox + QStringLiteral(": ") + r.text;
            // The && short-circuits, so takeFirst is never called on an empty list.
            const bool retry = !retries.isEmpty() && retries.takeFirst();
            if (retry && beforeRetry)
                beforeRetry();
            reply.answer = retry ? dialogs::Answer::Retry : dialogs::Answer::Cancel;
        } else if (r.type == QLatin1String("message")) {
            messages << r.text;
            // Only question-kind messages consult the callback. Other messages, and questions
            // asked while no callback is set, keep the Reply's default answer.
            if (r.kind == dialogs::Kind::Question && question)
                reply.answer = question(r.text);
        }
        return reply;
    }
};

// Each test gets a running server from TestServer::instance or is skipped. The data folder holds a
// one-entry register, "Lokalny Anna", which kLocalList matches whenever the program falls back to
// it.
class ServerStartTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        QString whyNot;
        server_ = TestServer::instance(&whyNot);
        // GTEST_SKIP returns from SetUp and leaves server_ null; that is why TearDown checks
        // server_ before touching it.
        if (!server_)
            GTEST_SKIP() << "no PostgreSQL server for the test: " << whyNot.toStdString();
        registerAll();
        // The data folder's register, which stands in when the server cannot be had.
        quarn::formsdb::FormRegister local;
        ASSERT_TRUE(local.open(dataDir(), nullptr));
        ASSERT_TRUE(local.add(entry(QStringLiteral("Lokalny"))));
    }

    // The window is destroyed first, which saves its settings. A server a test left stopped is
    // then restarted so later tests find it running. PGPASSFILE is cleared so it cannot supply a
    // password to another test.
    void TearDown() override
    {
        window_.reset();
        if (server_ && !server_->running())
            server_->start();
        qunsetenv("PGPASSFILE");
        MainWindowTest::TearDown();
    }

    // A PIT-37 form for the given surname with first name "Anna"; the register list shows it as
    // "Surname Anna|PIT-37||".
    static FormContent entry(const QString& surname)
    {
        return FormContent{QStringLiteral("PIT-37"), surname, QStringLiteral("Anna"), {}, QStringLiteral("5=2000\r\n"),
                           {}, {}, {}};
    }

    // The settings the program starts with: the register on that server.
    void chooseServer(const ServerSettings& s)
    {
        // Only the main store is written, and it gets no password: registerStorage 1 picks the
        // server (0 is the data folder, as SettingsTest shows), and the four connection fields
        // come from s.
        quarn::host::Settings settings = quarn::host::Settings::defaults(programDir_);
        settings.registerStorage = 1;
        settings.serverHost = s.host;
        settings.serverPort = s.port;
        settings.serverDatabase = s.database;
        settings.serverUser = s.user;
        ASSERT_TRUE(quarn::host::SettingsStores(false, programDir_).saveMain(settings));
    }

    // An entry stored on the server before the program starts.
    void storeOnServer(const ServerSettings& s, const QString& surname, const QString& password = {})
    {
        // The password goes only into a copy, so the settings passed to chooseServer never carry
        // it.
        quarn::formsdb::ServerRegister reg;
        ServerSettings with = s;
        with.password = password;
        QString why;
        ASSERT_TRUE(reg.open(with, &why)) << why.toStdString();
        ASSERT_TRUE(reg.add(entry(surname)));
    }

    // The single entry SetUp puts in the data folder's register.
    const QStringList kLocalList{QStringLiteral("Lokalny Anna|PIT-37||")};
    TestServer* server_ = nullptr;
};

// No box may be asked, and no note may be shown. The server's count of 2 proves that the new form
// went to the server rather than to the local register.
TEST_F(ServerStartTest, ServerRegisterIsListedAtStartAndStoresTheNewForms)
{
    const ServerSettings s = server_->newDatabase();
    storeOnServer(s, QStringLiteral("Serwerowy"));
    chooseServer(s);
    StartAnswers answers;
    start();
    EXPECT_TRUE(answers.asked.isEmpty()) << answers.asked.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(registerList(), QStringList{QStringLiteral("Serwerowy Anna|PIT-37||")});
    EXPECT_TRUE(window_->registerNote().isEmpty());
    newFormOf(0);
    EXPECT_EQ(registerList().last(), QStringLiteral("Kowalski Jan|PIT-37||"));
    quarn::formsdb::ServerRegister reg;
    ASSERT_TRUE(reg.open(s, nullptr));
    EXPECT_EQ(reg.count(), 2);
    // The settings tab shows the choice, its fields open.
    auto* serverChoice = window_->findChild<QRadioButton*>(QStringLiteral("rbRegisterServer"));
    auto* database = window_->findChild<QLineEdit*>(QStringLiteral("EditServerDatabase"));
    ASSERT_TRUE(serverChoice && database);
    EXPECT_TRUE(serverChoice->isChecked());
    EXPECT_EQ(database->text(), s.database);
    EXPECT_TRUE(database->isEnabled());
}

// The server stopped while the program runs: storing says the connection is lost and
// nothing breaks; once the server is back, the next form is stored there.
TEST_F(ServerStartTest, StoppedServerFailsTheStoreWithTheReasonAndTheNextStoreWorks)
{
    const ServerSettings s = server_->newDatabase();
    chooseServer(s);
    StartAnswers answers;
    start();
    newFormOf(0);
    ASSERT_EQ(registerList(), QStringList{QStringLiteral("Kowalski Jan|PIT-37||")});
    // Cleared so the filter below sees only messages from the store attempted while the server is
    // down.
    answers.messages.clear();

    ASSERT_TRUE(server_->stop());
    // With this set, the next new form is listed as "Nowak Jan" instead of "Kowalski Jan", as the
    // last expectation shows.
    qputenv("ZEFO_TEST_FORM_NAME", "Nowak");
    newFormOf(0);
    const QStringList failures = answers.messages.filter(QStringLiteral("Błąd zapisu formularza!"));
    ASSERT_EQ(failures.size(), 1) << answers.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(failures[0].contains(QStringLiteral("Utracono połączenie z serwerem PostgreSQL")))
        << failures[0].toStdString();
    EXPECT_EQ(registerList(), QStringList{QStringLiteral("Kowalski Jan|PIT-37||")});
    // refreshRegister still reports success while the server is down.
    EXPECT_TRUE(window_->refreshRegister()); // nothing to say: the list stays as it was
    EXPECT_EQ(registerList(), QStringList{QStringLiteral("Kowalski Jan|PIT-37||")});

    ASSERT_TRUE(server_->start());
    answers.messages.clear();
    newFormOf(0);
    qunsetenv("ZEFO_TEST_FORM_NAME");
    EXPECT_TRUE(answers.messages.filter(QStringLiteral("Błąd")).isEmpty())
        << answers.messages.join(QLatin1Char('\n')).toStdString();
    // Nowak is listed exactly once: the refused store left no copy behind.
    EXPECT_EQ(registerList(), (QStringList{QStringLiteral("Kowalski Jan|PIT-37||"), QStringLiteral("Nowak Jan|PIT-37||")}));
}

// A form whose store the stopped server refused is not lost: the user goes back to it,
// and once the server is back it is stored as typed.
TEST_F(ServerStartTest, AStoreRefusedByAStoppedServerGoesBackToTheForm)
{
    const ServerSettings s = server_->newDatabase();
    chooseServer(s);
    StartAnswers answers;
    start();
    ASSERT_TRUE(server_->stop());
    int asked = 0;
    // Other questions are answered No. The failure question restarts the server and answers Yes,
    // which returns to the form so that the next store succeeds. asked == 1 proves the box came
    // only once.
    answers.question = [&](const QString& text) {
        if (!text.startsWith(QStringLiteral("Błąd zapisu formularza!")))
            return dialogs::Answer::No;
        ++asked;
        EXPECT_TRUE(text.contains(QStringLiteral("Wpisane dane pozostają w nim"))) << text.toStdString();
        EXPECT_TRUE(server_->start()); // meanwhile the server is back
        return dialogs::Answer::Yes;
    };
    qputenv("ZEFO_TEST_FORM_NAME", "Nowak");
    newFormOf(0);
    qunsetenv("ZEFO_TEST_FORM_NAME");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(registerList(), QStringList{QStringLiteral("Nowak Jan|PIT-37||")});
}

TEST_F(ServerStartTest, PasswordIsAskedUntilAcceptedOrCancelledAndNeverWritten)
{
    // Each case starts the program afresh with a new StartAnswers. In the third case, the second
    // password box finds no password left and is cancelled. The failure box that follows finds
    // retries empty, answers Cancel, and the program falls back to the local register.
    const ServerSettings s = server_->newPasswordDatabase(QStringLiteral("tajne"));
    storeOnServer(s, QStringLiteral("Serwerowy"), QStringLiteral("tajne"));
    chooseServer(s);
    const QString wanted = QStringLiteral("wymaga hasła użytkownika %1").arg(s.user);
    const QString refused = QStringLiteral("nie przyjął hasła użytkownika %1").arg(s.user);
    struct Case {
        const char* name;
        QStringList passwords;
        QStringList kinds;
        QStringList list;
    } cases[] = {
        {"accepted", {QStringLiteral("tajne")}, {kPasswordBox}, {QStringLiteral("Serwerowy Anna|PIT-37||")}},
        {"wrong, then right",
         {QStringLiteral("zle"), QStringLiteral("tajne")},
         {kPasswordBox, kPasswordBox},
         {QStringLiteral("Serwerowy Anna|PIT-37||")}},
        {"wrong, then cancelled: the local register", {QStringLiteral("zle")}, {kPasswordBox, kPasswordBox, kRetryBox},
         kLocalList},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartAnswers answers;
        answers.passwords = c.passwords;
        start();
        EXPECT_EQ(answers.kinds(), c.kinds) << answers.asked.join(QLatin1Char('\n')).toStdString();
        ASSERT_FALSE(answers.asked.isEmpty());
        // The first box always says a password is required; a second box, if any, says the
        // password was refused.
        EXPECT_TRUE(answers.asked[0].contains(wanted)) << answers.asked[0].toStdString();
        if (answers.asked.size() > 1) {
            EXPECT_TRUE(answers.asked[1].contains(refused)) << answers.asked[1].toStdString();
        }
        if (c.kinds.last() == kRetryBox) {
            EXPECT_TRUE(answers.asked.last().contains(QStringLiteral("nie przyjął użytkownika")));
            EXPECT_TRUE(window_->registerNote().contains(QStringLiteral("Rejestr z folderu danych")));
        }
        EXPECT_EQ(registerList(), c.list);
        // After the window closes, both ini files are checked for either password. Only the main
        // file must also record the server choice, which is why defaults.ini is exempt from that
        // check.
        window_.reset(); // the settings are saved on the way out
        for (const QString& file : {dir_.filePath(QStringLiteral("config/zefo2000/zefo_2000.ini")),
                                    programDir_ + QStringLiteral("defaults.ini")}) {
            const QByteArray text = readFile(file);
            EXPECT_TRUE(text.contains("rbRegisterServer_Checked=True") || file.endsWith(QLatin1String("defaults.ini")));
            EXPECT_FALSE(text.contains("tajne")) << file.toStdString();
            EXPECT_FALSE(text.contains("zle")) << file.toStdString();
        }
    }
}

TEST_F(ServerStartTest, PasswordFromPgpassfileIsNotAsked)
{
    const ServerSettings s = server_->newPasswordDatabase(QStringLiteral("tajne"));
    storeOnServer(s, QStringLiteral("Serwerowy"), QStringLiteral("tajne"));
    chooseServer(s);
    const QString pgpass = dir_.filePath(QStringLiteral("pgpass"));
    // The "*:*" fields match any host and port, so only the database and user must agree.
    ASSERT_TRUE(writeFile(pgpass, QStringLiteral("*:*:%1:%2:tajne\n").arg(s.database, s.user).toUtf8()));
    QFile::setPermissions(pgpass, QFile::ReadOwner | QFile::WriteOwner); // libpq ignores a file others can read
    qputenv("PGPASSFILE", QFile::encodeName(pgpass));
    StartAnswers answers;
    start();
    EXPECT_TRUE(answers.asked.isEmpty()) << answers.asked.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(registerList(), QStringList{QStringLiteral("Serwerowy Anna|PIT-37||")});
}

TEST_F(ServerStartTest, FailedConnectionSaysWhyAndOffersRetryOrTheLocalRegister)
{
    const ServerSettings present = server_->newDatabase();
    storeOnServer(present, QStringLiteral("Serwerowy"));
    // Differs from present only in the database name, so the server answers and still refuses.
    ServerSettings missing = present;
    missing.database = QStringLiteral("nie_ma_takiej");
    struct Case {
        const char* name;
        ServerSettings settings;
        bool stopped;        // the server is down at start, and up again for the retry
        QList<bool> retries; // answers to the failure boxes
        QString reason;      // in every failure box
        QStringList list;
    } cases[] = {
        {"database missing: retry, then the local register", missing, false, {true, false},
         QStringLiteral("nie ma bazy danych nie_ma_takiej"), kLocalList},
        {"server down: the local register", present, true, {false},
         QStringLiteral("Nie można połączyć się z serwerem PostgreSQL"), kLocalList},
        {"server down, then up: retry", present, true, {true}, QStringLiteral("Nie można połączyć się z serwerem PostgreSQL"),
         {QStringLiteral("Serwerowy Anna|PIT-37||")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chooseServer(c.settings);
        if (c.stopped) {
            ASSERT_TRUE(server_->stop());
        }
        StartAnswers answers;
        answers.retries = c.retries;
        // Starting the server is harmless in the first case, where it already runs; in the third
        // case it brings the stopped server back for the reconnect.
        answers.beforeRetry = [this] { server_->start(); };
        start();
        // Each true answer leads to another attempt. In the first case the database is still
        // missing after the retry, so the boxes go: box, retry, box, cancel, giving 2 boxes for
        // {true, false}.
        EXPECT_EQ(answers.asked.size(), c.retries.size()) << answers.asked.join(QLatin1Char('\n')).toStdString();
        for (const QString& box : answers.asked) {
            EXPECT_TRUE(box.startsWith(kRetryBox)) << box.toStdString();
            EXPECT_TRUE(box.contains(c.reason)) << box.toStdString();
            EXPECT_TRUE(box.contains(dataDir())) << box.toStdString(); // where the local register is
        }
        EXPECT_EQ(registerList(), c.list);
        // The note names the data folder exactly when the local register was chosen.
        EXPECT_EQ(window_->registerNote().contains(QStringLiteral("Rejestr z folderu danych")), c.list == kLocalList)
            << window_->registerNote().toStdString();
        // The screenshot is taken only when ZEFO_RENDER_DIR is set.
        if (const char* dir = std::getenv("ZEFO_RENDER_DIR"); dir && c.list == kLocalList) {
            window_->tabs()->setCurrentIndex(TfrmZefo2000::RegisterTab);
            window_->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/register-local.png"));
        }
        window_.reset();
        // Restarts the server for the cases in which no retry started it through beforeRetry.
        if (c.stopped && !c.retries.contains(true)) {
            ASSERT_TRUE(server_->start());
        }
    }
}

TEST_F(ServerStartTest, SettingsTabServerFieldsFollowTheChoiceAndFitTheSmallestWindow)
{
    ServerSettings s = server_->newDatabase();
    // libpq treats a host starting with "/" as a socket directory; no socket exists there, and
    // with no retries given the start falls back to the local register.
    s.host = dir_.path(); // no server listens there: the local register
    chooseServer(s);
    StartAnswers answers;
    start();
    TfrmZefo2000& w = *window_;
    const QString host = QStringLiteral("serwer-ksiegowosc.biuro.example");
    w.findChild<QLineEdit*>(QStringLiteral("EditServerHost"))->setText(host);
    // At the window's minimum size, each server field must be enabled, no shorter than its size
    // hint, and have its right edge inside the settings page.
    w.resize(w.minimumSize());
    QWidget* settings = w.tabs()->widget(TfrmZefo2000::SettingsTab);
    w.tabs()->setCurrentWidget(settings);
    QCoreApplication::processEvents();
    auto* folder = w.findChild<QRadioButton*>(QStringLiteral("rbRegisterFolder"));
    ASSERT_TRUE(folder);
    const QStringList names{QStringLiteral("EditServerHost"), QStringLiteral("EditServerPort"),
                            QStringLiteral("EditServerDatabase"), QStringLiteral("EditServerUser")};
    for (const QString& name : names) {
        const auto* edit = w.findChild<QLineEdit*>(name);
        ASSERT_TRUE(edit) << name.toStdString();
        EXPECT_TRUE(edit->isEnabled()) << name.toStdString();
        EXPECT_GE(edit->height(), edit->sizeHint().height()) << name.toStdString();
        EXPECT_LE(edit->mapTo(settings, QPoint(edit->width(), edit->height())).x(), settings->width())
            << name.toStdString();
    }
    EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("EditServerPort"))->text(), QString::number(s.port));
    // On a screen too small for the whole page it scrolls up and down, never sideways.
    auto* scroll = w.findChild<QScrollArea*>(QStringLiteral("SettingsScroll"));
    ASSERT_TRUE(scroll);
    // The page's minimum width fits the viewport, so no horizontal scrollbar is needed.
    EXPECT_LE(scroll->widget()->minimumSizeHint().width(), scroll->viewport()->width());
    if (const char* dir = std::getenv("ZEFO_RENDER_DIR")) {
        w.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/settings-server.png"));
        scroll->widget()->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/settings-server-page.png"));
    }

    // The data folder chosen: the fields close, and the choice is saved on leaving the tab.
    folder->click();
    for (const QString& name : names)
        EXPECT_FALSE(w.findChild<QLineEdit*>(name)->isEnabled()) << name.toStdString();
    w.tabs()->setCurrentIndex(TfrmZefo2000::RegisterTab);
    // The saved main store is read back: storage 0 for the data folder, while the host typed above
    // and the other server fields are kept.
    quarn::host::Settings saved = quarn::host::Settings::defaults(programDir_);
    w.stores().restoreMain(saved);
    EXPECT_EQ(saved.registerStorage, 0);
    EXPECT_EQ(saved.serverHost, host);
    EXPECT_EQ(saved.serverPort, s.port);
    EXPECT_EQ(saved.serverDatabase, s.database);
}

} // namespace
