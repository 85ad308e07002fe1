// The main window with real components where they exist (forms database, tax
// calculator) and test form components under the PIT-37 and PIT-40 identifiers.

#include "MainWindowFixture.h"
#include "tests/formsdb/DamagedRegister.h"
#include "tests/support/FullDisk.h"

#include <gtest/gtest.h>

#include <map>

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

using namespace quarn;
using namespace quarn::test;
using dialogs::Answer;
using dialogs::Kind;
using dialogs::ScriptedAnswers;
using host::TfrmZefo2000;

TEST_F(MainWindowTest, StartsWithoutTheHelpViewerAfterOneMessage)
{
    registerAll();
    ScriptedAnswers answers;
    TfrmZefo2000& w = start();
    ASSERT_EQ(answers.asked().size(), 1);
    EXPECT_EQ(answers.asked()[0].text, QStringLiteral("Brak zainstalowanego systemu pomocy!"));
    EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Informacje"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("ZEFO 2000 - Zeznania Podatkowe 2000"));
    ASSERT_EQ(w.tabs()->count(), 4);
    EXPECT_EQ(w.tabs()->tabText(0), QStringLiteral("&O programie"));
    EXPECT_EQ(w.tabs()->tabText(1), QStringLiteral("&1 Nowy PIT"));
    EXPECT_EQ(w.tabs()->tabText(2), QStringLiteral("&2 Kartoteka PIT-ów"));
    EXPECT_EQ(w.tabs()->tabText(3), QStringLiteral("&3 Konfiguracja"));
    EXPECT_EQ(w.tabs()->currentIndex(), TfrmZefo2000::AboutTab);
    EXPECT_GE(w.width(), 630);
    EXPECT_GE(w.height(), 440);
    EXPECT_TRUE(w.components().DBManager);
    EXPECT_TRUE(w.components().TaxCalculator);
    EXPECT_FALSE(w.components().HelpViewer);
    // The register list names its columns.
    EXPECT_FALSE(w.gridForms()->isHeaderHidden());
    EXPECT_EQ(w.gridForms()->headerItem()->text(0), QStringLiteral("Podatnik"));
    EXPECT_EQ(w.gridForms()->headerItem()->text(1), QStringLiteral("Formularz"));
    EXPECT_EQ(w.gridForms()->headerItem()->text(2), QStringLiteral("Uwagi"));

    // The manual's menu item does nothing without a viewer.
    w.helpMenu()->actions().first()->trigger();
    EXPECT_EQ(answers.asked().size(), 1);
    EXPECT_TRUE(QFileInfo::exists(dataDir() + formsdb::FormRegister::fileName()));
}

// Settings that cannot be saved at the close, the disk being full: said with the cause,
// and the settings files of before stay as they were.
TEST_F(MainWindowTest, SettingsOnAFullDiskAreAFailureWithItsCause)
{
    registerAll();
    {
        quarn::dialogs::ScriptedAnswers answers;
        start();
        window_.reset(); // the settings files written once
    }
    quarn::dialogs::ScriptedAnswers answers;
    TfrmZefo2000& w = start();
    const QString mainFile = w.stores().mainFile();
    const QByteArray before = readFile(mainFile);
    ASSERT_FALSE(before.isEmpty());
    // A setting changed (the archive's folder, remembered when picked), so the close must
    // write the main settings file.
    const QString folder = dir_.filePath(QStringLiteral("archiwum"));
    ASSERT_TRUE(QDir().mkpath(folder));
    answers.thenText(folder);
    w.archiveData();
    {
        quarn::test::FullDisk disk(64);
        window_.reset();
    }
    bool said = false;
    for (const auto& q : answers.asked())
        said = said || (q.kind == quarn::dialogs::Kind::Error && q.text.contains(QStringLiteral("Brak miejsca na dysku")));
    EXPECT_TRUE(said);
    EXPECT_EQ(readFile(mainFile), before);
}

TEST_F(MainWindowTest, MissingDatabaseIsOneCriticalErrorAndTheProgramRuns)
{
    registerAll(false, true);
    ScriptedAnswers answers;
    TfrmZefo2000& w = start();
    QStringList errors;
    for (const auto& q : answers.asked())
        if (q.kind == Kind::Error)
            errors << q.caption + QLatin1Char('|') + q.text;
    EXPECT_EQ(errors, QStringList{QStringLiteral("Błąd krytyczny!|Błąd inicjacji bazy danych!")});
    EXPECT_TRUE(w.isVisible());

    // A new form is run but not stored; register commands do nothing.
    newFormOf(0);
    EXPECT_EQ(w.gridForms()->topLevelItemCount(), 0);
    w.editForm();
    w.deleteForm();
}

TEST_F(MainWindowTest, MissingCalculatorIsReported)
{
    registerAll(true, false);
    ScriptedAnswers answers;
    start();
    bool reported = false;
    for (const auto& q : answers.asked())
        reported |= q.text == QStringLiteral("Brak zainstalowanego modułu obliczeniowego!") &&
                    q.caption == QStringLiteral("Błąd krytyczny!");
    EXPECT_TRUE(reported);
}

TEST_F(MainWindowTest, CloseLogAfterANormalExit)
{
    registerAll();
    ScriptedAnswers answers;
    start().close();
    window_.reset();
    const QString text = QString::fromLatin1(readFile(programDir_ + QStringLiteral("close.dat")));
    const QRegularExpression expected(QStringLiteral(
        "^HelpViewer Close\\.\\.\\.\r\nOK\\.\r\n\r\nPitHelpViewer Close\\.\\.\\.\r\nOK\\.\r\n\r\n"
        "PrintManager Close\\.\\.\\.\r\nOK\\.\r\n\r\nTaxCalculator Close\\.\\.\\.\r\nOK\\.\r\n\r\n"
        "DBManager Close\\.\\.\\.\r\nOK\\.\r\n\r\nMOVAX_Get Close\\.\\.\\.\r\nOK\\.\r\n\r\n"
        "END: [0-9.]+ [0-9:]+ ---------------------- \r\n\r\n$"));
    EXPECT_TRUE(expected.match(text).hasMatch()) << text.toStdString();
    // The settings were saved on the way out.
    EXPECT_TRUE(QFileInfo::exists(dir_.filePath(QStringLiteral("config/zefo2000/zefo_2000.ini"))));
    EXPECT_TRUE(QFileInfo::exists(programDir_ + QStringLiteral("defaults.ini")));
}

TEST_F(MainWindowTest, NewEditAndRestartKeepTheRegister)
{
    registerAll();
    ScriptedAnswers answers;
    start();
    newFormOf(0);
    qputenv("ZEFO_TEST_FORM_NAME", "Nowak");
    newFormOf(1);
    EXPECT_EQ(registerList(), (QStringList{QStringLiteral("Kowalski Jan|PIT-37||"), QStringLiteral("Nowak Jan|PIT-40||")}));
    // Not confirmed: nothing stored.
    qputenv("ZEFO_TEST_FORM_RESULT", "2");
    newFormOf(0);
    EXPECT_EQ(window_->gridForms()->topLevelItemCount(), 2);
    qunsetenv("ZEFO_TEST_FORM_RESULT");

    // Enter on the register edits the selected entry.
    select(0);
    qputenv("ZEFO_TEST_FORM_EDIT", "Kowalska");
    QTest::keyClick(window_->gridForms(), Qt::Key_Return);
    qunsetenv("ZEFO_TEST_FORM_EDIT");
    EXPECT_EQ(registerList().first(), QStringLiteral("Kowalska Jan|PIT-37||"));
    EXPECT_TRUE(storedValues(idOf(0)).contains(QStringLiteral("12=Kowalska")));

    const QStringList before = registerList();
    window_->close();
    window_.reset();
    start();
    EXPECT_EQ(registerList(), before);
    // No error on the way: only the missing help viewer and print manager were reported.
    for (const auto& q : answers.asked())
        EXPECT_EQ(q.kind, Kind::Information) << q.text.toStdString();
}

TEST_F(MainWindowTest, CorrectionIsANewEntryMarkedAndRemarked)
{
    registerAll();
    ScriptedAnswers answers;
    start();
    newFormOf(0);
    qputenv("ZEFO_TEST_FORM_NAME", "Nowak");
    newFormOf(1);
    const QString originalValues = storedValues(idOf(0));

    select(0);
    QTest::keyClick(window_->gridForms(), Qt::Key_F5);
    ASSERT_EQ(window_->gridForms()->topLevelItemCount(), 3);
    EXPECT_EQ(registerList()[2], QStringLiteral("Kowalski Jan|PIT-37|Korekta|"));
    EXPECT_TRUE(storedValues(idOf(2)).contains(QStringLiteral("208=X")));
    EXPECT_EQ(storedValues(idOf(0)), originalValues); // the corrected entry is unchanged
    EXPECT_EQ(registerList()[0], QStringLiteral("Kowalski Jan|PIT-37||"));

    select(1); // PIT-40: no correction mark
    window_->correctForm();
    ASSERT_EQ(window_->gridForms()->topLevelItemCount(), 4);
    EXPECT_EQ(registerList()[3], QStringLiteral("Nowak Jan|PIT-40|Korekta|"));
    EXPECT_FALSE(storedValues(idOf(3)).contains(QStringLiteral("208=")));

    // A correction that is abandoned changes nothing.
    qputenv("ZEFO_TEST_FORM_RESULT", "2");
    select(0);
    window_->correctForm();
    EXPECT_EQ(window_->gridForms()->topLevelItemCount(), 4);
    EXPECT_EQ(registerList()[0], QStringLiteral("Kowalski Jan|PIT-37||"));
}

// A couple filing separately: the spouse's own return the user asked for in the form
// follows once the form is stored, and is stored as an entry of its own; nothing
// follows a form that was not stored.
TEST_F(MainWindowTest, TheSpousesOwnReturnFollowsTheStoredOne)
{
    registerAll();
    ScriptedAnswers answers;
    start();
    qputenv("ZEFO_TEST_FORM_SPOUSE", "Kowalska");
    newFormOf(0);
    EXPECT_EQ(registerList(), (QStringList{QStringLiteral("Kowalski Jan|PIT-37||"),
                                           QStringLiteral("Kowalska Anna|PIT-37||")}));
    EXPECT_TRUE(storedValues(idOf(1)).contains(QStringLiteral("12=Kowalska")));

    // Reopened and stored again: the entry is replaced, the spouse's return is new.
    select(0);
    window_->editForm();
    ASSERT_EQ(window_->gridForms()->topLevelItemCount(), 3);
    EXPECT_EQ(registerList()[2], QStringLiteral("Kowalska Anna|PIT-37||"));
    EXPECT_EQ(registerList()[0], QStringLiteral("Kowalski Jan|PIT-37||"));

    qputenv("ZEFO_TEST_FORM_RESULT", "2");
    newFormOf(0);
    EXPECT_EQ(window_->gridForms()->topLevelItemCount(), 3);
    qunsetenv("ZEFO_TEST_FORM_RESULT");
    qunsetenv("ZEFO_TEST_FORM_SPOUSE");
    for (const auto& q : answers.asked())
        EXPECT_NE(q.kind, Kind::Error) << q.text.toStdString();
}

TEST_F(MainWindowTest, DeleteAsksFirst)
{
    registerAll();
    ScriptedAnswers answers;
    start();
    newFormOf(0);
    newFormOf(0);
    select(0);
    answers.thenAnswer(Answer::No);
    QTest::keyClick(window_->gridForms(), Qt::Key_Delete);
    EXPECT_EQ(window_->gridForms()->topLevelItemCount(), 2);
    EXPECT_EQ(answers.asked().last().text, QStringLiteral("Czy na pewno usunąć ten formularz?"));
    const QString second = idOf(1);
    answers.thenAnswer(Answer::Yes);
    window_->deleteForm();
    ASSERT_EQ(window_->gridForms()->topLevelItemCount(), 1);
    EXPECT_EQ(idOf(0), second);
    EXPECT_EQ(storedValues(QStringLiteral("1")), QStringLiteral("<none>"));
}

TEST_F(MainWindowTest, LockedEntriesOpenOnlyWithThePassword)
{
    registerAll();
    ScriptedAnswers answers;
    start();
    newFormOf(0);
    select(0);
    answers.thenAnswer(Answer::No);
    QTest::keyClick(window_->gridForms(), Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(registerList()[0], QStringLiteral("Kowalski Jan|PIT-37||")); // No: stays open
    answers.thenAnswer(Answer::Yes);
    QTest::keyClick(window_->gridForms(), Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(registerList()[0], QStringLiteral("Kowalski Jan|PIT-37||xxx"));

    // A wrong password opens nothing and says nothing.
    const qsizetype asked = answers.asked().size();
    answers.thenText(QStringLiteral("abcd"));
    qputenv("ZEFO_TEST_FORM_EDIT", "Zmieniony");
    window_->editForm();
    EXPECT_EQ(answers.asked().size(), asked + 1);
    EXPECT_EQ(answers.asked().last().caption, QStringLiteral("Blokada dostępu!"));
    EXPECT_EQ(answers.asked().last().text, QStringLiteral("Podaj hasło dostępu do formularza:"));
    EXPECT_EQ(registerList()[0], QStringLiteral("Kowalski Jan|PIT-37||xxx"));
    // The right one, typed in lower case, opens it.
    answers.thenText(QStringLiteral("zefo"));
    window_->editForm();
    EXPECT_EQ(registerList()[0], QStringLiteral("Zmieniony Jan|PIT-37||xxx"));
    qunsetenv("ZEFO_TEST_FORM_EDIT");

    // Unlocking needs the password too; the marker survives a restart otherwise.
    answers.thenText(QStringLiteral("ZEFO"));
    window_->toggleLock();
    EXPECT_EQ(registerList()[0], QStringLiteral("Zmieniony Jan|PIT-37||"));
}

TEST_F(MainWindowTest, RemarksAndJumpByLetter)
{
    registerAll();
    ScriptedAnswers answers;
    start();
    for (const char* name : {"Nowak", "kowalski", "Lis", "Kot"}) {
        qputenv("ZEFO_TEST_FORM_NAME", name);
        newFormOf(0);
    }
    select(0);
    answers.thenText(QStringLiteral("do wysyłki"));
    QTest::keyClick(window_->gridForms(), Qt::Key_Insert);
    EXPECT_EQ(registerList()[0], QStringLiteral("Nowak Jan|PIT-37|do wysyłki|"));
    EXPECT_EQ(answers.asked().last().caption, QStringLiteral("Uwagi do formularza podatkowego"));
    // Cancelled, or the same text again: nothing changes.
    answers.then(dialogs::Reply{Answer::Cancel, {}, -1, {}});
    window_->addRemark();
    answers.thenText(QStringLiteral("do wysyłki"));
    window_->addRemark();
    EXPECT_EQ(registerList()[0], QStringLiteral("Nowak Jan|PIT-37|do wysyłki|"));

    QTest::keyClick(window_->gridForms(), Qt::Key_K);
    EXPECT_EQ(window_->gridForms()->currentItem()->text(0), QStringLiteral("kowalski Jan"));
    QKeyEvent polish(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("ł"));
    QApplication::sendEvent(window_->gridForms(), &polish);
    EXPECT_EQ(window_->gridForms()->currentItem()->text(0), QStringLiteral("kowalski Jan"));
    QTest::keyClick(window_->gridForms(), Qt::Key_L);
    EXPECT_EQ(window_->gridForms()->currentItem()->text(0), QStringLiteral("Lis Jan"));
}

// Damage among the forms' texts, which the list does not read, leaves the list shown
// and is told once the window is up, by the check of the whole file in the background.
TEST_F(MainWindowTest, DamageTheListDoesNotReadIsToldAfterTheWindowIsUp)
{
    registerAll();
    const QString file = dataDir() + formsdb::FormRegister::fileName();
    ASSERT_TRUE(makeRegister(dataDir(), 40));
    ASSERT_TRUE(damageTable(file, "form_texts"));
    const QByteArray before = readFile(file);
    ScriptedAnswers answers;
    TfrmZefo2000& w = start();
    EXPECT_EQ(w.gridForms()->topLevelItemCount(), 40);
    const auto damageTold = [&] {
        for (const auto& q : answers.asked())
            if (q.text.contains(QStringLiteral("uszkodzony")))
                return q.text;
        return QString();
    };
    QTRY_VERIFY_WITH_TIMEOUT(!damageTold().isEmpty(), 20000);
    EXPECT_TRUE(damageTold().startsWith(QStringLiteral("Rejestr formularzy jest uszkodzony"))) << damageTold().toStdString();
    EXPECT_TRUE(damageTold().contains(file)) << damageTold().toStdString();
    for (const auto& q : answers.asked())
        EXPECT_FALSE(q.text.startsWith(QStringLiteral("Błąd inicjacji bazy danych!"))) << "the register opened";
    window_->close();
    window_.reset();
    EXPECT_EQ(readFile(file), before);
}

TEST_F(MainWindowTest, DamagedRegisterIsReportedAndLeftAlone)
{
    registerAll();
    ASSERT_TRUE(writeFile(dataDir() + formsdb::FormRegister::fileName(), QByteArray(4096, '\x42')));
    ScriptedAnswers answers;
    start();
    // The message says why beneath: the register's path and the database's reason.
    QStringList reports;
    for (const auto& q : answers.asked())
        if (q.text.startsWith(QStringLiteral("Błąd inicjacji bazy danych!")))
            reports << q.text;
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].startsWith(QStringLiteral("Błąd inicjacji bazy danych!\n\n")));
    EXPECT_TRUE(reports[0].contains(dataDir() + formsdb::FormRegister::fileName())) << reports[0].toStdString();
    EXPECT_TRUE(reports[0].contains(QStringLiteral("uszkodzony"))) << reports[0].toStdString();
    window_->close();
    window_.reset();
    EXPECT_EQ(readFile(dataDir() + formsdb::FormRegister::fileName()), QByteArray(4096, '\x42'));
}

TEST_F(MainWindowTest, KeysOfTheWindow)
{
    registerAll();
    ScriptedAnswers answers;
    start();
    // F1 anywhere opens the help menu.
    QTest::keyClick(window_->tabs(), Qt::Key_F1);
    EXPECT_TRUE(window_->helpMenu()->isVisible());
    window_->helpMenu()->hide();
    // Ctrl+H outside the register tab does nothing; Enter on the catalogue tab starts a form.
    window_->tabs()->setCurrentIndex(TfrmZefo2000::NewFormTab);
    QTest::keyClick(window_->listForms(), Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(answers.asked().size(), 1);
    QTest::keyClick(window_->listForms(), Qt::Key_Return);
    EXPECT_EQ(window_->gridForms()->topLevelItemCount(), 1);
}

TEST_F(MainWindowTest, PasswordIsCaseBlindAndExact)
{
    EXPECT_TRUE(TfrmZefo2000::passwordMatches(QStringLiteral("ZEFO")));
    EXPECT_TRUE(TfrmZefo2000::passwordMatches(QStringLiteral("zefo")));
    EXPECT_FALSE(TfrmZefo2000::passwordMatches(QStringLiteral("zef")));
    EXPECT_FALSE(TfrmZefo2000::passwordMatches(QStringLiteral("zefo ")));
    EXPECT_FALSE(TfrmZefo2000::passwordMatches(QString()));
}

} // namespace

namespace {

// Presses a key in the modal window that opens next (the form window), once it is up.
void pressInNextModal(int key)
{
    QTimer::singleShot(0, [key] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            pressInNextModal(key);
            return;
        }
        QWidget* target = modal->focusWidget() ? modal->focusWidget() : modal;
        QTest::keyClick(target, static_cast<Qt::Key>(key));
    });
}

TEST_F(MainWindowTest, NewPit37IsFilledConfirmedAndStored)
{
    ASSERT_TRUE(registerLibrary(binDir() + QStringLiteral("formsdb.so")));
    ASSERT_TRUE(registerLibrary(binDir() + QStringLiteral("quarn_obliczenia.so")));
    ASSERT_TRUE(registerLibrary(binDir() + QStringLiteral("zefo_2000.so")));
    ScriptedAnswers answers;
    start();
    pressInNextModal(Qt::Key_F2);
    newFormOf(0);
    ASSERT_EQ(window_->gridForms()->topLevelItemCount(), 1);
    EXPECT_EQ(window_->gridForms()->topLevelItem(0)->text(1), QStringLiteral("PIT-37"));
    const QString values = storedValues(idOf(0));
    EXPECT_TRUE(values.contains(QStringLiteral("5=2000\r\n"))) << values.toStdString();
    EXPECT_TRUE(values.contains(QStringLiteral("6=X\r\n")));

    // Reopened from the register and confirmed again: the same entry, updated.
    select(0);
    pressInNextModal(Qt::Key_F2);
    QTest::keyClick(window_->gridForms(), Qt::Key_Return);
    EXPECT_EQ(window_->gridForms()->topLevelItemCount(), 1);
    EXPECT_EQ(storedValues(idOf(0)), values);
    for (const auto& q : answers.asked())
        EXPECT_EQ(q.kind, Kind::Information) << q.text.toStdString();
}

} // namespace

namespace {

// The main window as a screen reader meets it, tab by tab: every control that takes the
// focus has a name, and no two of one tab share one (the settings page's three
// "Lokalizacja:" fields among them).
TEST_F(MainWindowTest, EveryControlOfEachTabHasItsOwnName)
{
    registerAll();
    quarn::dialogs::ScriptedAnswers answers;
    TfrmZefo2000& w = start();
    for (int tab = 0; tab < w.tabs()->count(); ++tab) {
        SCOPED_TRACE(w.tabs()->tabText(tab).toStdString());
        std::map<QString, QString> seen;
        for (QWidget* c : w.tabs()->widget(tab)->findChildren<QWidget*>()) {
            if (c->focusPolicy() == Qt::NoFocus || !c->isVisibleTo(w.tabs()->widget(tab))
                || qobject_cast<QAbstractScrollArea*>(c->parentWidget()))
                continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c);
            ASSERT_NE(a, nullptr);
            const QString name = a->text(QAccessible::Name).trimmed();
            const QString what = QString::fromLatin1(c->metaObject()->className()) + QLatin1Char(' ') + c->objectName();
            EXPECT_FALSE(name.isEmpty()) << what.toStdString();
            if (!name.isEmpty()) {
                const auto [it, fresh] = seen.emplace(name, what);
                EXPECT_TRUE(fresh) << name.toStdString() << ": " << what.toStdString() << ", " << it->second.toStdString();
            }
        }
    }
}

} // namespace
