// The register list when the register is shared or cannot be written: a register
// another process keeps locked, one without write permission, changes another process
// makes, and an entry deleted by another program while it is being edited. Nothing
// the register did not store is ever shown as stored.

#include "MainWindowFixture.h"
#include "tests/formsdb/LockingProgram.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QTest>

#include <functional>

namespace {

using namespace quarn;
using namespace quarn::test;
using dialogs::Answer;
using dialogs::Kind;
using dialogs::Reply;
using dialogs::Request;

// Answers questions through a function of the test and records them.
class Script {
public:
    // Installs a handler that captures this, so a Script must stay in place and outlive every
    // dialog it answers; the destructor removes the handler again.
    explicit Script(std::function<Reply(const Request&)> answer) : answer_(std::move(answer))
    {
        dialogs::setScript([this](const Request& r) {
            // Each request is recorded before it is answered, so asked keeps every request in the
            // order it came.
            asked.append(r);
            return answer_(r);
        });
    }
    ~Script() { dialogs::setScript({}); }
    // The failures reported: error boxes, and questions that start by saying what failed.
    QStringList errors() const
    {
        QStringList out;
        for (const Request& r : asked)
            if (r.kind == Kind::Error || (r.kind == Kind::Question && r.text.startsWith(QStringLiteral("Błąd"))))
                out << r.text;
        return out;
    }
    QList<Request> asked;

private:
    std::function<Reply(const Request&)> answer_;
};

// Builds a reply with the given answer and text; the other two fields are always -1 and empty.
Reply answer(Answer a, const QString& text = {})
{
    return Reply{a, text, -1, {}};
}

class RegisterSharingTest : public MainWindowTest {
protected:
    // The variable is set before registerAll and before any start() in the tests, and TearDown
    // clears it.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        qputenv("ZEFO_REGISTER_BUSY_MS", "200");
        registerAll();
    }
    void TearDown() override
    {
        // Also clears the variables the tests set themselves, since a failed assertion can end a
        // test before its own qunsetenv.
        for (const char* name : {"ZEFO_REGISTER_BUSY_MS", "ZEFO_TEST_FORM_ASK", "ZEFO_TEST_FORM_EDIT"})
            qunsetenv(name);
        MainWindowTest::TearDown();
    }

    QString registerFile() const { return dataDir() + formsdb::FormRegister::fileName(); }

    // Entries stored by another program before the start.
    void storeBeforeStart(const QStringList& surnames)
    {
        formsdb::FormRegister reg;
        ASSERT_TRUE(reg.open(dataDir(), nullptr));
        for (const QString& surname : surnames)
            ASSERT_TRUE(reg.add(formsdb::FormContent{QStringLiteral("PIT-37"), surname, QStringLiteral("Jan"),
                                                     QString(), QStringLiteral("12=%1\r\n13=Jan\r\n").arg(surname),
                                                     QString(), {}, {}}));
    }
};

TEST_F(RegisterSharingTest, ChangesTheRegisterRefusesAreReportedAndNotShown)
{
    struct Case {
        const char* what;
        const char* reason; // what the message says beneath
    };
    for (const Case& c : {Case{"locked by another process", "używany przez inny program"},
                          Case{"without write permission", "tylko do odczytu"}}) {
        SCOPED_TRACE(c.what);
        const bool locked = QByteArray(c.what).startsWith("locked");
        // Removing the file makes each case start from a register holding only Kowalski.
        QFile::remove(registerFile());
        storeBeforeStart({QStringLiteral("Kowalski")});
        if (!locked) {
            // Read-only permissions are set after the entry is stored, so storing still works.
            ASSERT_TRUE(QFile::setPermissions(registerFile(), QFile::ReadOwner | QFile::ReadGroup));
        }
        // Each question in turn: the remark, the lock (Yes), the delete (Yes).
        QStringList replies{QStringLiteral("nowa uwaga")};
        Script script([&](const Request& r) {
            if (r.type == QLatin1String("input"))
                return answer(Answer::Ok, replies.isEmpty() ? QString() : replies.takeFirst());
            // The refused store's offer to go back to the form is declined.
            if (r.kind == Kind::Question && r.text.startsWith(QStringLiteral("Błąd zapisu formularza!")))
                return answer(Answer::No);
            return answer(r.kind == Kind::Question ? Answer::Yes : Answer::Ok);
        });
        start();
        // Locks only in the locked case, while release() is called in both cases.
        LockingProgram other;
        if (locked) {
            other.lock(dataDir());
            ASSERT_TRUE(other.locked());
        } else {
            // A read-only register is reported at start, naming the file.
            EXPECT_TRUE(window_->registerNote().contains(QStringLiteral("tylko do odczytu")));
            EXPECT_TRUE(window_->registerNote().contains(registerFile()));
        }
        const QStringList stored{QStringLiteral("Kowalski Jan|PIT-37||")};
        ASSERT_EQ(registerList(), stored);

        // Insert asks for a remark, Ctrl+H for the lock and Delete for the deletion, and newFormOf
        // stores a new form; the four refusals are expected in that order.
        select(0);
        QTest::keyClick(window_->gridForms(), Qt::Key_Insert);
        QTest::keyClick(window_->gridForms(), Qt::Key_H, Qt::ControlModifier);
        QTest::keyClick(window_->gridForms(), Qt::Key_Delete);
        newFormOf(0);
        EXPECT_EQ(registerList(), stored);
        const QStringList errors = script.errors();
        // Exactly four failures are expected, joined with '/' in the failure message.
        ASSERT_EQ(errors.size(), 4) << errors.join(QLatin1Char('/')).toStdString();
        const char* messages[] = {"Błąd zapisu uwagi do formularza!", "Błąd zapisu blokady formularza!",
                                  "Błąd usuwania formularza!", "Błąd zapisu formularza!"};
        for (int i = 0; i < 4; ++i) {
            // Each message starts with its heading and a blank line, then gives the reason and the
            // register's path.
            EXPECT_TRUE(errors[i].startsWith(QString::fromUtf8(messages[i]) + QStringLiteral("\n\n"))) << i;
            EXPECT_TRUE(errors[i].contains(QString::fromUtf8(c.reason))) << errors[i].toStdString();
            EXPECT_TRUE(errors[i].contains(registerFile())) << errors[i].toStdString();
        }

        // What the next start sees is what the list showed.
        other.release();
        window_->close();
        window_.reset();
        // Restores the owner's read and write permission so the next start and the next case can
        // use the file.
        QFile::setPermissions(registerFile(), QFile::ReadOwner | QFile::WriteOwner);
        // Replaces the handler of script, which stays alive until the end of the case, and answers
        // Ok to everything.
        Script quiet([](const Request&) { return answer(Answer::Ok); });
        start();
        EXPECT_EQ(registerList(), stored);
        window_.reset();
    }
}

TEST_F(RegisterSharingTest, BusyRegisterAtStartOffersRetryAndIsNotCalledDamaged)
{
    storeBeforeStart({QStringLiteral("Kowalski")});
    LockingProgram other;
    other.lock(dataDir());
    ASSERT_TRUE(other.locked());
    // Retry once while it is still locked, then once more after the other program let go.
    int busy = 0;
    // The first retry dialog comes while the register is still locked; at the second the lock is
    // released, so Retry then succeeds and busy ends at exactly 2.
    Script script([&](const Request& r) {
        if (r.kind != Kind::RetryCancel)
            return answer(Answer::Ok);
        if (++busy == 2)
            other.release();
        return answer(Answer::Retry);
    });
    start();
    EXPECT_EQ(busy, 2);
    // Every retry dialog names the cause and the register file.
    for (const Request& r : script.asked) {
        if (r.kind != Kind::RetryCancel)
            continue;
        EXPECT_TRUE(r.text.contains(QStringLiteral("używany przez inny program"))) << r.text.toStdString();
        EXPECT_TRUE(r.text.contains(registerFile()));
    }
    // A busy register must not be reported as a failure or as damage.
    EXPECT_TRUE(script.errors().isEmpty()) << script.errors().join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(registerList(), QStringList{QStringLiteral("Kowalski Jan|PIT-37||")});
}

TEST_F(RegisterSharingTest, BusyRegisterGivenUpStartsWithoutItAndWithoutDamageReport)
{
    storeBeforeStart({QStringLiteral("Kowalski")});
    // A copy of the bytes taken before start shows that the window did not write to the file it
    // gave up.
    const QByteArray before = readFile(registerFile());
    LockingProgram other;
    other.lock(dataDir());
    ASSERT_TRUE(other.locked());
    Script script([](const Request& r) { return answer(r.kind == Kind::RetryCancel ? Answer::Cancel : Answer::Ok); });
    start();
    EXPECT_TRUE(script.errors().isEmpty()) << script.errors().join(QLatin1Char('/')).toStdString();
    // After Cancel the register is not opened, so the list is empty.
    EXPECT_TRUE(registerList().isEmpty());
    other.release();
    EXPECT_EQ(readFile(registerFile()), before);
}

TEST_F(RegisterSharingTest, ChangeOfAnotherProcessAppearsWhenTheWindowIsActivated)
{
    storeBeforeStart({QStringLiteral("Kowalski"), QStringLiteral("Nowak")});
    Script script([](const Request&) { return answer(Answer::Ok); });
    start();
    select(0);
    QProcess other;
    // Runs the helper program on the same data directory; the third entry it leaves, Kowalski-0,
    // is checked below.
    other.start(QStringLiteral(FORMSDB_STRESS), {dataDir(), QStringLiteral("1")});
    ASSERT_TRUE(other.waitForFinished(20000));
    ASSERT_EQ(other.exitCode(), 0);
    EXPECT_EQ(registerList().size(), 2); // not yet: the window has not been activated

    // Activating another window and then this one makes the window reread the register.
    QWidget elsewhere;
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    QApplication::setActiveWindow(window_.get());
    QCoreApplication::processEvents();
    ASSERT_EQ(registerList().size(), 3);
    EXPECT_TRUE(registerList()[2].startsWith(QStringLiteral("Kowalski-0 Jan|PIT-37")));
    // The selection stays where the user had it.
    EXPECT_EQ(window_->gridForms()->currentItem()->text(0), QStringLiteral("Kowalski Jan"));
}

TEST_F(RegisterSharingTest, EntryDeletedByAnotherProgramWhileEditedCanBeStoredAsNew)
{
    for (const Answer choice : {Answer::Yes, Answer::No}) {
        SCOPED_TRACE(choice == Answer::Yes ? "stored as new" : "not stored");
        QFile::remove(registerFile());
        storeBeforeStart({QStringLiteral("Kowalski"), QStringLiteral("Nowak")});
        // Set before editForm, and unset right after it so later starts run without them;
        // "Zmieniony" becomes the stored surname.
        qputenv("ZEFO_TEST_FORM_ASK", "1");
        qputenv("ZEFO_TEST_FORM_EDIT", "Zmieniony");
        QString question;
        Script script([&](const Request& r) {
            // While the form runs, another register instance removes entry 1, which the checks
            // below show was the selected Kowalski.
            if (r.type == QLatin1String("form run")) {
                // While the form is open, another program deletes its entry.
                formsdb::FormRegister reg;
                EXPECT_TRUE(reg.open(dataDir(), nullptr));
                EXPECT_TRUE(reg.remove(1));
            } else if (r.kind == Kind::Question) {
                // Keeps the text of the question so the check below can look for the deletion
                // notice.
                question = r.text;
                return answer(choice);
            }
            return answer(Answer::Ok);
        });
        start();
        select(0);
        window_->editForm();
        qunsetenv("ZEFO_TEST_FORM_ASK");
        qunsetenv("ZEFO_TEST_FORM_EDIT");
        EXPECT_TRUE(question.contains(QStringLiteral("usunął w międzyczasie inny program"))) << question.toStdString();
        EXPECT_TRUE(script.errors().isEmpty()) << script.errors().join(QLatin1Char('/')).toStdString();
        if (choice == Answer::Yes) {
            // Yes stores the edited form as a new entry after Nowak, with the edited 12= value.
            EXPECT_EQ(registerList(), (QStringList{QStringLiteral("Nowak Jan|PIT-37||"),
                                                   QStringLiteral("Zmieniony Jan|PIT-37||")}));
            EXPECT_TRUE(storedValues(idOf(1)).contains(QStringLiteral("12=Zmieniony")));
        } else {
            // No stores nothing, and only Nowak remains.
            EXPECT_EQ(registerList(), QStringList{QStringLiteral("Nowak Jan|PIT-37||")});
        }
        window_.reset();
    }
}

} // namespace
