// The main window's copies of the forms it runs, with the real PIT-37 window typed into
// offscreen: the copy a moment after typing, gone once the form is stored or abandoned,
// kept when it is not stored; and the copies a dead program left, offered at the start.

#include "MainWindowFixture.h"

#include "host/recovery/RecoveryStore.h"
#include "tests/formsdb/LockingProgram.h"
#include "tests/forms/ModalWindowDriver.h"
#include "tests/support/Scale2000.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/WaitFor.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using namespace quarn::test;
using namespace quarn::dialogs;
using quarn::forms::test::boxWidget;
using quarn::forms::test::shownText;
using quarn::host::readRecoveryCopy;
using quarn::host::RecoveryCopy;
using quarn::host::RecoveryStore;
namespace formsdb = quarn::formsdb;

const QString kRestoreCaption = QStringLiteral("Przywróć niezapisany formularz");

// Answers every question the way a case wants and records them all: the offer of a
// copy, the question before abandoning and the one after a refused store by their own
// answers, every other one with OK.
class Answers {
public:
    Answers()
    {
        setScript([this](const Request& r) {
            asked << r;
            Reply reply;
            if (r.caption == kRestoreCaption)
                reply.answer = restore;
            else if (r.caption == QStringLiteral("Czy na pewno porzucić formularz?"))
                reply.answer = abandon;
            else if (r.text.startsWith(QStringLiteral("Błąd zapisu formularza!")))
                reply.answer = backToForm;
            else
                reply.answer = Answer::Ok;
            return reply;
        });
    }
    ~Answers() { setScript({}); }
    Answers(const Answers&) = delete;
    Answers& operator=(const Answers&) = delete;

    QList<Request> withCaption(const QString& caption) const
    {
        QList<Request> found;
        for (const Request& r : asked)
            if (r.caption == caption)
                found << r;
        return found;
    }

    Answer restore = Answer::Yes;
    Answer abandon = Answer::Yes;
    Answer backToForm = Answer::No;
    QList<Request> asked;
};

// Runs steps on the form window once it is the modal window in front; the wait never
// blocks the event loop, so the form may open from a timer of the main window. The
// first form of a run takes its time: the component and its window module load.
void whenFormOpens(std::function<void(QDialog*)> steps, QDeadlineTimer deadline = QDeadlineTimer(60000))
{
    QTimer::singleShot(10, [steps = std::move(steps), deadline]() mutable {
        auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (form && form->isVisible()) {
            if (!QTest::qWaitForWindowActive(form))
                ADD_FAILURE() << "the form window did not become active";
            QApplication::processEvents();
            steps(form);
            // A form the steps could not close would hold the test for good.
            if (form->isVisible()) {
                ADD_FAILURE() << "the form window stayed open";
                form->done(-1);
            }
            return;
        }
        if (deadline.hasExpired()) {
            ADD_FAILURE() << "no form window came up";
            return;
        }
        whenFormOpens(std::move(steps), deadline);
    });
}

// A key to whatever has the focus, as the user presses it.
void press(int key)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    QTest::keyClick(target, static_cast<Qt::Key>(key));
}

// Types into box `number` of the form after focusing it (on its page), through the
// focused widget.
void typeInto(QDialog* form, int number, const QString& text)
{
    QWidget* box = boxWidget(form, number);
    ASSERT_TRUE(box) << number;
    if (auto* pages = form->findChild<QTabWidget*>(QStringLiteral("Pages")))
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(box))
                pages->setCurrentIndex(i);
    QApplication::processEvents();
    box->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), box) << number;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), text);
}

class RecoveryWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        for (const char* library : {"formsdb.so", "quarn_obliczenia.so", "zefo_2000.so"})
            ASSERT_TRUE(registerLibrary(binDir() + QString::fromLatin1(library)));
    }

    QString copiesDir() const { return dataDir() + QStringLiteral("odzysk/"); }
    // Every file of the copies' folder, hidden ones too.
    QStringList copyFolderFiles() const
    {
        return QDir(copiesDir()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    QStringList copyFiles() const { return QDir(copiesDir()).entryList({QStringLiteral("*.json")}, QDir::Files); }

    // The one copy in the folder, read; none while there is none or more than one.
    std::optional<RecoveryCopy> theCopy() const
    {
        const QStringList files = copyFiles();
        if (files.size() != 1)
            return std::nullopt;
        return readRecoveryCopy(readFile(copiesDir() + files.front()));
    }

    // Waits in the open form until the copy holds `text` in its Values.
    std::optional<RecoveryCopy> waitForCopyWith(const QString& text) const
    {
        std::optional<RecoveryCopy> copy;
        waitFor([&] {
            copy = theCopy();
            return copy && copy->values.contains(text);
        });
        return copy && copy->values.contains(text) ? copy : std::nullopt;
    }

    // A copy a dead program left: written and let go.
    int copiesLeft_ = 0;
    QString leaveCopy(const QString& surname, const QString& entryId = {}, const QString& formName = {})
    {
        RecoveryCopy copy;
        copy.formName = formName.isEmpty() ? QStringLiteral("PIT-37") : formName;
        copy.taxpayer = surname + QStringLiteral(" Jan");
        // Copies are offered oldest first: each one left a second after the one before.
        copy.time = QDateTime(QDate(2001, 4, 30), QTime(12, 34, 56)).addSecs(copiesLeft_++);
        copy.entryId = entryId;
        copy.values = QStringLiteral("5=2000\r\n6=X\r\n12=%1\r\n13=Jan\r\n").arg(surname);
        copy.comments = QStringLiteral("12=z kopii^%1*");
        QDir().mkpath(dataDir());
        quarn::host::RecoveryFile file = RecoveryStore(dataDir()).newFile(copy.formName);
        EXPECT_TRUE(file.write(copy));
        return file.path();
    }

    // A new PIT-37 with the taxpayer typed in, then `end` done in its window.
    void typeNewForm(const std::function<void(QDialog*)>& end)
    {
        whenFormOpens([this, end](QDialog* form) {
            typeInto(form, 12, QStringLiteral("Kowalski"));
            typeInto(form, 13, QStringLiteral("Jan"));
            typed_ = waitForCopyWith(QStringLiteral("12=Kowalski\r\n13=Jan\r\n"));
            end(form);
        });
        newFormOf(0);
    }

    ScopedEnv delay_{"ZEFO_RECOVERY_MS", "200"};
    std::optional<RecoveryCopy> typed_;
};

// Typed into the open form: the copy comes a moment later with the form's type, its
// taxpayer, its boxes and no register entry; F2 stores the form and the copy is gone.
TEST_F(RecoveryWindowTest, TypedFormIsCopiedUntilItIsStored)
{
    Answers answers;
    start();
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    typeNewForm([](QDialog*) { press(Qt::Key_F2); });
    ASSERT_TRUE(typed_) << "no copy of the typed form";
    EXPECT_EQ(typed_->formName, QStringLiteral("PIT-37"));
    EXPECT_EQ(typed_->taxpayer, QStringLiteral("Kowalski Jan"));
    EXPECT_EQ(typed_->entryId, QString());
    EXPECT_GE(typed_->time, before);
    EXPECT_TRUE(typed_->values.contains(QStringLiteral("5=2000\r\n"))) << "the whole Values text, defaults too";

    ASSERT_EQ(registerList(), QStringList{QStringLiteral("Kowalski Jan|PIT-37||")});
    EXPECT_TRUE(storedValues(idOf(0)).contains(QStringLiteral("12=Kowalski\r\n")));
    EXPECT_EQ(copyFolderFiles(), QStringList()) << "the copy, its lock and any leftover are gone";
}

// How a run ends decides the copy: abandoned by the user's answer, it goes; confirmed
// but refused by a read-only register and not taken back to the form, it stays with
// what was typed, for the next start.
TEST_F(RecoveryWindowTest, CopyGoesWithAnAbandonedFormAndStaysWithAnUnstoredOne)
{
    struct Case {
        const char* name;
        int key;             // what ends the run, or 0 for the close box
        bool readOnly;       // the register refuses to store
        bool copyStays;
    };
    const Case cases[] = {
        {"Esc answered Tak", Qt::Key_Escape, false, false},
        {"close box answered Tak", 0, false, false},
        {"F2 refused by the register", Qt::Key_F2, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(copiesDir()).removeRecursively();
        QDir().mkpath(dataDir());
        {
            formsdb::FormRegister reg;
            ASSERT_TRUE(reg.open(dataDir(), nullptr));
        }
        const QString registerFile = dataDir() + formsdb::FormRegister::fileName();
        QFile::setPermissions(registerFile, c.readOnly ? QFile::ReadOwner : QFile::ReadOwner | QFile::WriteOwner);
        Answers answers;
        start();
        typeNewForm([&c](QDialog* form) {
            if (c.key)
                press(c.key);
            else
                form->close();
        });
        ASSERT_TRUE(typed_);
        EXPECT_EQ(answers.withCaption(QStringLiteral("Czy na pewno porzucić formularz?")).size(), c.key == Qt::Key_F2 ? 0 : 1);
        EXPECT_EQ(window_->gridForms()->topLevelItemCount(), 0);
        if (c.copyStays) {
            const std::optional<RecoveryCopy> left = theCopy();
            ASSERT_TRUE(left);
            EXPECT_TRUE(left->values.contains(QStringLiteral("12=Kowalski\r\n13=Jan\r\n")));
            // Let go: the next start may take it.
            EXPECT_EQ(RecoveryStore(dataDir()).takeLeft().copies.size(), 1u);
        } else {
            EXPECT_EQ(copyFolderFiles(), QStringList());
        }
        window_.reset();
        QFile::setPermissions(registerFile, QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(registerFile);
    }
}

// The amount of box `number` in a Values text, in grosze; -1 when it has none.
qint64 groszeOf(const QString& values, int number)
{
    const QString prefix = QString::number(number) + QLatin1Char('=');
    for (const QString& line : values.split(QStringLiteral("\r\n")))
        if (line.startsWith(prefix)) {
            QString digits = line.mid(prefix.size());
            digits.remove(QLatin1Char(' ')).remove(QLatin1Char(','));
            return digits.toLongLong();
        }
    return -1;
}

// A store another program's lock refuses; the user goes back to the form, which gets
// its services again (the tax is computed by the year's scale, not 0) and keeps its
// copy until the second F2 stores it.
TEST_F(RecoveryWindowTest, BackToTheFormAfterARefusedStoreKeepsServicesAndCopy)
{
    ScopedEnv busy("ZEFO_REGISTER_BUSY_MS", "200");
    Answers answers;
    answers.backToForm = Answer::Yes;
    start();
    LockingProgram other;
    other.lock(dataDir());
    ASSERT_TRUE(other.locked());
    bool copyKept = false;
    typeNewForm([&](QDialog* form) {
        typeInto(form, 44, QStringLiteral("20000"));
        press(Qt::Key_Tab);
        ASSERT_TRUE(waitForCopyWith(QStringLiteral("44=20 000,00\r\n")));
        whenFormOpens([&](QDialog*) {
            copyKept = theCopy().has_value();
            other.release();
            press(Qt::Key_F2);
        });
        press(Qt::Key_F2);
    });
    int refused = 0;
    for (const Request& r : answers.asked)
        refused += r.text.startsWith(QStringLiteral("Błąd zapisu formularza!"));
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(copyKept);
    ASSERT_EQ(registerList(), QStringList{QStringLiteral("Kowalski Jan|PIT-37||")});
    const QString values = storedValues(idOf(0));
    const qint64 base = groszeOf(values, 108);
    ASSERT_GT(base, 0) << values.toStdString();
    EXPECT_EQ(groszeOf(values, 109), std::llround(statutoryTax2000(static_cast<double>(base) / 100) * 100))
        << values.toStdString();
    EXPECT_EQ(copyFolderFiles(), QStringList());
}

// A copy a dead program left is offered with its form, taxpayer and time; Tak opens it
// in its form window with its boxes, F2 stores it as a new entry and the copy goes.
TEST_F(RecoveryWindowTest, LeftCopyIsOfferedOpenedAndStored)
{
    const QString left = leaveCopy(QStringLiteral("Zięba"));
    Answers answers;
    QString shown;
    whenFormOpens([&](QDialog* form) {
        shown = shownText(form, 12);
        press(Qt::Key_F2);
    });
    start();
    ASSERT_TRUE(waitFor([&] { return window_->gridForms()->topLevelItemCount() == 1; }));
    const QList<Request> offers = answers.withCaption(kRestoreCaption);
    ASSERT_EQ(offers.size(), 1);
    EXPECT_EQ(offers[0].kind, Kind::QuestionCancel);
    for (const char* part : {"PIT-37", "Zięba Jan", "30.04.2001 12:34:56", "nowy"})
        EXPECT_TRUE(offers[0].text.contains(QString::fromUtf8(part))) << part << ": " << offers[0].text.toStdString();
    EXPECT_EQ(shown, QStringLiteral("Zięba"));
    EXPECT_EQ(registerList(), QStringList{QStringLiteral("Zięba Jan|PIT-37||")});
    EXPECT_TRUE(storedValues(idOf(0)).contains(QStringLiteral("12=Zięba\r\n")));
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_EQ(copyFolderFiles(), QStringList());
}

// Nie drops the copy without opening anything; Anuluj leaves it for the next start.
TEST_F(RecoveryWindowTest, NoDropsTheCopyCancelKeepsItForLater)
{
    const QString left = leaveCopy(QStringLiteral("Nowak"));
    {
        Answers answers;
        answers.restore = Answer::Cancel;
        start();
        EXPECT_EQ(answers.withCaption(kRestoreCaption).size(), 1);
        EXPECT_TRUE(QFileInfo::exists(left));
        window_.reset();
    }
    Answers answers;
    answers.restore = Answer::No;
    start();
    EXPECT_EQ(answers.withCaption(kRestoreCaption).size(), 1) << "offered again after Anuluj";
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_EQ(window_->gridForms()->topLevelItemCount(), 0);
    EXPECT_EQ(copyFolderFiles(), QStringList());
}

// The copy of an edit goes back into its entry while the entry is there, and becomes a
// new entry when the entry is gone meanwhile.
TEST_F(RecoveryWindowTest, CopyOfAnEditReturnsToItsEntryOrBecomesNew)
{
    QString id;
    {
        formsdb::FormRegister reg;
        ASSERT_TRUE(reg.open(dataDir(), nullptr));
        ASSERT_TRUE(reg.add(formsdb::FormContent{QStringLiteral("PIT-37"), QStringLiteral("Kowalski"),
                                                 QStringLiteral("Jan"), QString(),
                                                 QStringLiteral("12=Kowalski\r\n13=Jan\r\n"), QString(), QString(),
                                                 QString()}));
    }
    leaveCopy(QStringLiteral("Kowalska"), QStringLiteral("1"));
    leaveCopy(QStringLiteral("Lis"), QStringLiteral("999"));
    Answers answers;
    QStringList shown;
    std::function<void(QDialog*)> confirmShown = [&](QDialog* form) {
        shown << shownText(form, 12);
        press(Qt::Key_F2);
        if (shown.size() < 2)
            whenFormOpens(confirmShown);
    };
    whenFormOpens(confirmShown);
    start();
    ASSERT_TRUE(waitFor([&] { return window_->gridForms()->topLevelItemCount() == 2; }));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Kowalska"), QStringLiteral("Lis")}));
    const QList<Request> offers = answers.withCaption(kRestoreCaption);
    ASSERT_EQ(offers.size(), 2);
    EXPECT_TRUE(offers[0].text.contains(QStringLiteral("zmieniany formularz z kartoteki")));
    EXPECT_EQ(registerList(), (QStringList{QStringLiteral("Kowalska Jan|PIT-37||"), QStringLiteral("Lis Jan|PIT-37||")}));
    EXPECT_EQ(idOf(0), QStringLiteral("1"));
    EXPECT_TRUE(storedValues(QStringLiteral("1")).contains(QStringLiteral("12=Kowalska\r\n")));
    EXPECT_EQ(copyFolderFiles(), QStringList());
}

// A restored form holds what is stored nowhere: the close box asks before it drops it,
// though nothing was typed; Nie keeps the window, Tak abandons the form and its copy.
TEST_F(RecoveryWindowTest, RestoredFormIsNotDroppedWithoutTheQuestion)
{
    const QString left = leaveCopy(QStringLiteral("Nowak"));
    Answers answers;
    answers.abandon = Answer::No;
    bool stayed = false;
    whenFormOpens([&](QDialog* form) {
        form->close();
        stayed = form->isVisible();
        answers.abandon = Answer::Yes;
        form->close();
    });
    start();
    ASSERT_TRUE(waitFor([&] { return !QFileInfo::exists(left); }));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(answers.withCaption(QStringLiteral("Czy na pewno porzucić formularz?")).size(), 2);
    EXPECT_EQ(window_->gridForms()->topLevelItemCount(), 0);
}

// Broken copies do not stop the start: they are set aside, said, and the good copy
// beside them is still offered; a copy of a form the catalogue lacks stays for later.
TEST_F(RecoveryWindowTest, BrokenAndUnknownCopiesAreSaidAndKept)
{
    const QString good = leaveCopy(QStringLiteral("Nowak"));
    const QString unknown = leaveCopy(QStringLiteral("Lis"), {}, QStringLiteral("PIT-99"));
    ASSERT_TRUE(writeFile(copiesDir() + QStringLiteral("ucięty.json"), "{\"zefo2000\": \"niezapisany"));
    Answers answers;
    answers.restore = Answer::No;
    start();
    QStringList texts;
    for (const Request& r : answers.asked)
        texts << r.text;
    const QString all = texts.join(QStringLiteral("\n---\n"));
    EXPECT_TRUE(all.contains(copiesDir() + QStringLiteral("ucięty.json.uszkodzony"))) << all.toStdString();
    EXPECT_EQ(readFile(copiesDir() + QStringLiteral("ucięty.json.uszkodzony")), QByteArray("{\"zefo2000\": \"niezapisany"));
    EXPECT_EQ(answers.withCaption(kRestoreCaption).size(), 2);
    EXPECT_FALSE(QFileInfo::exists(good));
    EXPECT_FALSE(QFileInfo::exists(unknown)) << "Nie drops it too";

    // Tak on a form the catalogue lacks: said, and the copy stays.
    window_.reset();
    const QString again = leaveCopy(QStringLiteral("Lis"), {}, QStringLiteral("PIT-99"));
    Answers yes;
    start();
    EXPECT_TRUE(QFileInfo::exists(again));
    bool said = false;
    for (const Request& r : yes.asked)
        said = said || (r.kind == Kind::Error && r.text.contains(QStringLiteral("PIT-99")));
    EXPECT_TRUE(said);
}

} // namespace
