// The forms database component through its interface, created by class identifier
// from the registry, with a recording host and simple form objects.

#include "DamagedRegister.h"
#include "FakeForm.h"
#include "RecordingHost.h"

#include "formsdb/FormRegister.h"
#include "interfaces/ClassIds.h"
#include "interfaces/IFormsDatabase.h"
#include "interfaces/IFormsDatabaseCheck.h"
#include "interfaces/IFormsDatabaseEntries.h"
#include "platform/com/ComCreate.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

namespace {

using namespace quarn::test;

// The comments text is fixed and is checked after loading to come back unchanged; the values come
// from the caller.
ComPtr<FakeForm> form(const QString& surname, const QString& values)
{
    ComPtr<FakeForm> f(new FakeForm);
    f->description1 = surname;
    f->description2 = QStringLiteral("Jan");
    f->description3 = QStringLiteral("30.04.2001");
    f->values = values;
    f->comments = QStringLiteral("&#&$5^%1*uwaga&#&$");
    return f;
}

// Each test gets a new component whose register is a new, empty file in dir_, and the host's
// record is cleared so that calls made by the opening are not counted.
class FormsDatabaseTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(registerLibrary(binDir() + QStringLiteral("formsdb.so"))); }

    void SetUp() override
    {
        ASSERT_EQ(quarn::com::createInstance(CLSID_FormsDatabase, db_), S_OK);
        host_ = ComPtr<RecordingHost>(new RecordingHost);
        ASSERT_EQ(db_->put_Host(host_.get()), S_OK);
        ASSERT_EQ(db_->put_DataPath(dir_.path() + QLatin1Char('/')), S_OK);
        host_->calls.clear();
    }

    // Returns the raw VARIANT_BOOL; callers convert it with fromVariantBool when they check it.
    VARIANT_BOOL add(IUnknown* f)
    {
        VARIANT_BOOL ok = VARIANT_FALSE;
        EXPECT_EQ(db_->AddForm(f, &ok), S_OK);
        return ok;
    }

    // Another program's database on the same data folder.
    ComPtr<IFormsDatabase> otherProgram()
    {
        // A second instance that shares only the folder's file with db_; it has no host, so it
        // reports no list to anyone.
        ComPtr<IFormsDatabase> other;
        EXPECT_EQ(quarn::com::createInstance(CLSID_FormsDatabase, other), S_OK);
        if (other) {
            EXPECT_EQ(other->put_DataPath(dir_.path() + QLatin1Char('/')), S_OK);
        }
        return other;
    }

    QTemporaryDir dir_;
    ComPtr<IFormsDatabase> db_;
    ComPtr<RecordingHost> host_;
};

TEST_F(FormsDatabaseTest, StoredFormIsReportedAndLoadsBack)
{
    auto f = form(QStringLiteral("Kowalski"), QStringLiteral("5=2000\r\n12=Kowalski\r\n"));
    EXPECT_TRUE(fromVariantBool(add(f.get())));
    // Storing into an open register reports a single AddItem and no ClearList.
    ASSERT_EQ(host_->calls.size(), 1);
    EXPECT_EQ(host_->calls[0], QStringLiteral("AddItem 1|PIT-37|Kowalski Jan||"));

    // The target starts with empty values, so the check shows that the values came from the
    // register.
    auto target = form(QString(), QString());
    VARIANT_BOOL ok = VARIANT_FALSE;
    ASSERT_EQ(db_->LoadForm(QStringLiteral("1"), target.get(), &ok), S_OK);
    EXPECT_TRUE(fromVariantBool(ok));
    EXPECT_EQ(target->values, QStringLiteral("5=2000\r\n12=Kowalski\r\n"));
    EXPECT_EQ(target->comments, QStringLiteral("&#&$5^%1*uwaga&#&$"));

    QString path;
    // get_DataPath returns the folder as it was written, trailing slash included.
    db_->get_DataPath(&path);
    EXPECT_EQ(path, dir_.path() + QLatin1Char('/'));
}

TEST_F(FormsDatabaseTest, UpdateRemarkLockDeleteAndReopen)
{
    add(form(QStringLiteral("Nowak"), QStringLiteral("5=2000\r\n")).get());
    add(form(QStringLiteral("Lis"), QStringLiteral("5=2000\r\n")).get());
    EXPECT_EQ(db_->put_Remark(QStringLiteral("1"), QStringLiteral("Korekta")), S_OK);
    EXPECT_EQ(db_->put_Lock(QStringLiteral("2"), QStringLiteral("xxx")), S_OK);
    auto changed = form(QStringLiteral("Nowak-Lis"), QStringLiteral("5=2000\r\n6=X\r\n"));
    VARIANT_BOOL ok = VARIANT_FALSE;
    // The update replaces the values and descriptions but keeps the remark, as the UpdateItem line
    // shows.
    ASSERT_EQ(db_->UpdateForm(QStringLiteral("1"), changed.get(), &ok), S_OK);
    EXPECT_TRUE(fromVariantBool(ok));
    EXPECT_EQ(host_->calls.last(), QStringLiteral("UpdateItem 1|PIT-37|Nowak-Lis Jan|Korekta|"));
    // Deleting reports only a DeleteItem; the list is not sent again.
    EXPECT_EQ(db_->DeleteForm(QStringLiteral("2")), S_OK);
    EXPECT_EQ(host_->calls.last(), QStringLiteral("DeleteItem 2"));

    // The register as the next program run sees it.
    host_->calls.clear();
    // An empty data path closes the register: the list is cleared and nothing is added.
    ASSERT_EQ(db_->put_DataPath(QString()), S_OK);
    EXPECT_EQ(host_->calls, QStringList{QStringLiteral("ClearList")});
    ASSERT_EQ(db_->put_DataPath(dir_.path() + QLatin1Char('/')), S_OK);
    // The order written after the folder is the order it has: the list is reported once.
    ASSERT_EQ(db_->put_ListOrder(0), S_OK);
    // The first ClearList comes from closing, the second and the AddItem from reopening; entry 2
    // stays deleted, and setting ListOrder 0 added no calls.
    EXPECT_EQ(host_->calls, (QStringList{QStringLiteral("ClearList"), QStringLiteral("ClearList"),
                                         QStringLiteral("AddItem 1|PIT-37|Nowak-Lis Jan|Korekta|")}));
    QString values;
    // The stored values are read straight from the register, without a form object.
    db_->get_StoredValues(QStringLiteral("1"), &values);
    EXPECT_EQ(values, QStringLiteral("5=2000\r\n6=X\r\n"));
}

TEST_F(FormsDatabaseTest, RefusalsAreResultsNotCrashes)
{
    // A null form is refused through the flag, not through an error status.
    VARIANT_BOOL ok = VARIANT_TRUE;
    EXPECT_EQ(db_->AddForm(nullptr, &ok), S_OK);
    EXPECT_FALSE(fromVariantBool(ok));

    auto broken = form(QStringLiteral("X"), QString());
    broken->failValues = true; // a form that cannot give its values is not stored
    EXPECT_FALSE(fromVariantBool(add(broken.get())));
    // count starts at -1 so a get_Count that writes nothing is caught; 0 shows the broken form was
    // not stored.
    int count = -1;
    db_->get_Count(&count);
    EXPECT_EQ(count, 0);

    auto target = form(QString(), QStringLiteral("keep"));
    // The identifiers tried are a number with no entry, a non-number, a negative number, one with
    // a leading space, and an empty string; each must be refused without crashing.
    for (const QString& id : {QStringLiteral("7"), QStringLiteral("abc"), QStringLiteral("-1"), QStringLiteral(" 1"),
                              QString()}) {
        ok = VARIANT_TRUE;
        EXPECT_EQ(db_->LoadForm(id, target.get(), &ok), S_OK);
        EXPECT_FALSE(fromVariantBool(ok)) << id.toStdString();
        // An entry that does not exist (any more) is told apart from a refused store.
        EXPECT_EQ(db_->UpdateForm(id, target.get(), &ok), id == QLatin1String("7") ? S_FALSE : S_OK);
        EXPECT_FALSE(fromVariantBool(ok));
        // DeleteForm and put_Remark return a failing status for every one of these identifiers,
        // the missing number included.
        EXPECT_TRUE(FAILED(db_->DeleteForm(id)));
        EXPECT_TRUE(FAILED(db_->put_Remark(id, QStringLiteral("r"))));
    }
    // None of the refused loads wrote into the target.
    EXPECT_EQ(target->values, QStringLiteral("keep"));
    // No refusal makes a host call.
    EXPECT_TRUE(host_->calls.isEmpty());
    // Only a null result pointer produces an error status, E_POINTER.
    EXPECT_EQ(db_->AddForm(target.get(), nullptr), E_POINTER);
}

TEST_F(FormsDatabaseTest, DamagedRegisterFailsTheOpenAndStaysUntouched)
{
    // A separate folder, so the damaged file does not take the place of the fixture's register.
    QTemporaryDir other;
    const QString file = other.path() + QLatin1Char('/') + quarn::formsdb::FormRegister::fileName();
    // 3000 bytes of 'x' that the component cannot read as a register.
    ASSERT_TRUE(writeFile(file, QByteArray(3000, 'x')));
    // The open fails with E_FAIL, LastError names the file, no data path is kept, and the file's
    // bytes are left exactly as written.
    EXPECT_EQ(db_->put_DataPath(other.path() + QLatin1Char('/')), E_FAIL);
    QString error, path;
    db_->get_LastError(&error);
    db_->get_DataPath(&path);
    EXPECT_TRUE(error.contains(file));
    EXPECT_TRUE(path.isEmpty());
    EXPECT_EQ(readFile(file), QByteArray(3000, 'x'));
    // After the failed open no register is open, so the store is refused.
    EXPECT_FALSE(fromVariantBool(add(form(QStringLiteral("A"), QStringLiteral("5=2000")).get())));
}

// A host that hears the list and the background check of the whole file.
class CheckingHost final : public quarn::com::ComObject<IFormsDatabaseHost, IFormsDatabaseCheckHost> {
public:
    // The number of AddItem calls since the last ClearList, that is, the entries on show.
    int items = 0;
    QStringList checked; // "whole" or the reason
    // The comma operator performs the assignment and then returns S_OK.
    HRESULT ClearList() override { return items = 0, S_OK; }
    HRESULT AddItem(QString, QString, QString, QString, int, QString, QString) override { return ++items, S_OK; }
    HRESULT DeleteItem(QString) override { return S_OK; }
    HRESULT UpdateItem(QString, QString, QString, QString, int, QString, QString) override { return S_OK; }
    HRESULT RegisterChecked(VARIANT_BOOL whole, QString reason) override
    {
        // One string per report, so the number of strings is the number of reports received.
        checked << (fromVariantBool(whole) ? QStringLiteral("whole") : reason);
        return S_OK;
    }
};

// Opened with a host, the register's list is read through before it is reported;
// opened without one (work on single entries) only the header is, and the list when a
// host is first given it. Damage among the forms' texts leaves the list shown and is
// found by the check of the whole file, at once or on a thread of its own.
TEST_F(FormsDatabaseTest, DamagedListIsNeverShownAndTheWholeCheckFindsTheRest)
{
    struct Case {
        const char* table; // whose first page is overwritten; none: the register is whole
        bool listWhole;
    };
    // Three registers of 30 entries: one whole; one with the forms table's first page overwritten,
    // where the list cannot be read; and one with form_texts damaged, where the list still reads
    // but the whole-file check finds the damage.
    for (const Case& c : {Case{nullptr, true}, Case{"forms", false}, Case{"form_texts", true}}) {
        SCOPED_TRACE(c.table ? c.table : "whole");
        QTemporaryDir other;
        const QString folder = other.path() + QLatin1Char('/');
        const QString file = folder + quarn::formsdb::FormRegister::fileName();
        ASSERT_TRUE(makeRegister(other.path(), 30));
        if (c.table) {
            ASSERT_TRUE(damageTable(file, c.table));
        }
        // whole tells whether the whole-file check should pass.
        const bool whole = c.table == nullptr;

        ComPtr<IFormsDatabase> listing;
        ASSERT_EQ(quarn::com::createInstance(CLSID_FormsDatabase, listing), S_OK);
        ComPtr<CheckingHost> shown(new CheckingHost);
        // The host is given before the data path, so the open reads the list through and reports
        // it: all 30 entries or none.
        listing->put_Host(static_cast<IFormsDatabaseHost*>(shown.get()));
        EXPECT_EQ(listing->put_DataPath(folder), c.listWhole ? S_OK : E_FAIL);
        EXPECT_EQ(shown->items, c.listWhole ? 30 : 0);

        ComPtr<IFormsDatabase> single;
        ASSERT_EQ(quarn::com::createInstance(CLSID_FormsDatabase, single), S_OK);
        // With no host given, the open succeeds even when the list is damaged.
        ASSERT_EQ(single->put_DataPath(folder), S_OK);
        ComPtr<CheckingHost> later(new CheckingHost);
        single->put_Host(static_cast<IFormsDatabaseHost*>(later.get()));
        // Setting the order once a host is present is what lists the register for the first time;
        // damage found at that point closes it, as the empty data path and the error text show.
        ASSERT_EQ(single->put_ListOrder(1), S_OK);
        EXPECT_EQ(later->items, c.listWhole ? 30 : 0);
        QString error, path;
        single->get_LastError(&error);
        single->get_DataPath(&path);
        EXPECT_EQ(error.contains(QStringLiteral("uszkodzony")), !c.listWhole) << error.toStdString();
        EXPECT_EQ(path.isEmpty(), !c.listWhole);
        if (!c.listWhole) {
            // In the damaged-list case no register is open, so there is nothing left to check.
            continue;
        }

        const ComPtr<IFormsDatabaseCheck> check = listing.as<IFormsDatabaseCheck>();
        ASSERT_TRUE(check);
        VARIANT_BOOL checkedWhole = VARIANT_TRUE;
        // CheckWhole returns S_OK in every case; its flag gives the result, and when the file is
        // damaged LastError names it.
        EXPECT_EQ(check->CheckWhole(&checkedWhole), S_OK);
        EXPECT_EQ(fromVariantBool(checkedWhole), whole);
        listing->get_LastError(&error);
        EXPECT_EQ(error.contains(file), !whole) << error.toStdString();

        // The background check reports later through RegisterChecked; the loop waits up to 20
        // seconds for that report.
        ASSERT_EQ(check->StartCheckWhole(), S_OK);
        QElapsedTimer waited;
        waited.start();
        while (shown->checked.isEmpty() && waited.elapsed() < 20000) {
            // Events are processed while waiting, so a report delivered through this thread's
            // event loop can arrive.
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        // Exactly one report for the one check started.
        ASSERT_EQ(shown->checked.size(), 1);
        // The report is "whole" for the whole register; otherwise it is a reason that names the
        // file.
        EXPECT_EQ(shown->checked[0] == QStringLiteral("whole"), whole);
        EXPECT_EQ(shown->checked[0].contains(file), !whole) << shown->checked[0].toStdString();
    }
}

// A background check of a register closed before it ends reports nothing.
TEST_F(FormsDatabaseTest, CheckOfAClosedRegisterIsNotReported)
{
    ASSERT_TRUE(makeRegister(dir_.path(), 20));
    ComPtr<CheckingHost> host(new CheckingHost);
    db_->put_Host(static_cast<IFormsDatabaseHost*>(host.get()));
    ASSERT_EQ(db_->put_DataPath(dir_.path() + QLatin1Char('/')), S_OK);
    const ComPtr<IFormsDatabaseCheck> check = db_.as<IFormsDatabaseCheck>();
    ASSERT_TRUE(check);
    ASSERT_EQ(check->StartCheckWhole(), S_OK);
    // The register is closed straight after the check starts; a second start then returns S_FALSE
    // because no register is open.
    ASSERT_EQ(db_->put_DataPath(QString()), S_OK);
    EXPECT_EQ(check->StartCheckWhole(), S_FALSE);
    // About 100 ms of event processing gives any stray report time to arrive before the test
    // checks that none did.
    for (int i = 0; i < 50; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    EXPECT_TRUE(host->checked.isEmpty());
}

// The data folder's register is one seat's: an entry open in one program is not
// marked open for another program on the same folder, and closing it is harmless.
TEST_F(FormsDatabaseTest, OnTheDataFoldersRegisterNothingIsMarkedOpen)
{
    add(form(QStringLiteral("Nowak"), QStringLiteral("5=2000\r\n")).get());
    ComPtr<IFormsDatabase> other = otherProgram();
    ASSERT_TRUE(other);
    auto opened = form(QString(), QString());
    VARIANT_BOOL ok = VARIANT_FALSE;
    ASSERT_EQ(db_->LoadForm(QStringLiteral("1"), opened.get(), &ok), S_OK);
    ASSERT_TRUE(fromVariantBool(ok));
    // Both the program that loaded entry 1 and the other program report an empty OpenedAt for it.
    for (IFormsDatabase* seat : {db_.get(), other.get()}) {
        // Starts as a marker text, so the expectation shows get_OpenedAt wrote an empty string
        // rather than leaving the marker.
        QString seats = QStringLiteral("<none>");
        EXPECT_EQ(seat->get_OpenedAt(QStringLiteral("1"), &seats), S_OK);
        EXPECT_EQ(seats, QString());
    }
    EXPECT_EQ(db_->get_OpenedAt(QStringLiteral("x"), nullptr), E_POINTER);
    // FormClosed returns S_OK for an existing entry and E_INVALIDARG for identifier 0.
    EXPECT_EQ(db_->FormClosed(QStringLiteral("1")), S_OK);
    EXPECT_EQ(db_->FormClosed(QStringLiteral("0")), E_INVALIDARG);
    EXPECT_EQ(db_->put_Remark(QStringLiteral("1"), QStringLiteral("Korekta")), S_OK);
    // No ClearList is counted after FormClosed and the remark, so closing an entry does not list
    // the register again.
    EXPECT_EQ(host_->calls.filter(QStringLiteral("ClearList")).size(), 0) << "no listing after closing";
}

// Two programs on one register: a store over an entry the other program has changed
// since it was opened here is refused and the register keeps the other's work; once
// opened again, it stores. The program's own remark does not count as another's change.
TEST_F(FormsDatabaseTest, StoreOverAnotherProgramsChangeIsRefused)
{
    add(form(QStringLiteral("Nowak"), QStringLiteral("5=2000\r\n")).get());
    ComPtr<IFormsDatabase> other = otherProgram();
    ASSERT_TRUE(other);

    auto mine = form(QString(), QString());
    auto theirs = form(QString(), QString());
    VARIANT_BOOL ok = VARIANT_FALSE;
    ASSERT_EQ(db_->LoadForm(QStringLiteral("1"), mine.get(), &ok), S_OK);
    // Both programs load entry 1, and each remembers the state it saw.
    ASSERT_EQ(other->LoadForm(QStringLiteral("1"), theirs.get(), &ok), S_OK);
    // This program's remark changes the entry after the other program loaded it.
    ASSERT_EQ(db_->put_Remark(QStringLiteral("1"), QStringLiteral("sprawdzić")), S_OK);
    theirs->values = QStringLiteral("5=2000\r\n6=ich\r\n");
    ASSERT_EQ(other->UpdateForm(QStringLiteral("1"), theirs.get(), &ok), S_OK);
    EXPECT_FALSE(fromVariantBool(ok)) << "the remark stored here came after the other program opened the entry";
    // Loading again brings the other program up to the current state, and its store then succeeds.
    ASSERT_EQ(other->LoadForm(QStringLiteral("1"), theirs.get(), &ok), S_OK);
    theirs->values = QStringLiteral("5=2000\r\n6=ich\r\n");
    ASSERT_EQ(other->UpdateForm(QStringLiteral("1"), theirs.get(), &ok), S_OK);
    ASSERT_TRUE(fromVariantBool(ok));

    mine->values = QStringLiteral("5=2000\r\n6=moje\r\n");
    // This program's copy is now older than the register: the store is refused, LastError says
    // another program changed the entry, and the register keeps the other program's values.
    ASSERT_EQ(db_->UpdateForm(QStringLiteral("1"), mine.get(), &ok), S_OK);
    EXPECT_FALSE(fromVariantBool(ok));
    QString error, stored;
    db_->get_LastError(&error);
    EXPECT_TRUE(error.contains(QStringLiteral("inny program"))) << error.toStdString();
    db_->get_StoredValues(QStringLiteral("1"), &stored);
    EXPECT_EQ(stored, QStringLiteral("5=2000\r\n6=ich\r\n"));
    EXPECT_EQ(mine->values, QStringLiteral("5=2000\r\n6=moje\r\n")) << "what was typed stays in the form";

    auto again = form(QString(), QString());
    // Loading again brings the entry up to date here, so the store works; a second store straight
    // after is also accepted.
    ASSERT_EQ(db_->LoadForm(QStringLiteral("1"), again.get(), &ok), S_OK);
    again->values = QStringLiteral("5=2000\r\n6=moje\r\n");
    ASSERT_EQ(db_->UpdateForm(QStringLiteral("1"), again.get(), &ok), S_OK);
    EXPECT_TRUE(fromVariantBool(ok));
    ASSERT_EQ(db_->UpdateForm(QStringLiteral("1"), again.get(), &ok), S_OK);
    EXPECT_TRUE(fromVariantBool(ok)) << "its own store is no other program's change";
}

} // namespace

namespace {

// A main window that shows the details too: every call, as a line.
class DetailsHost final : public quarn::com::ComObject<IFormsDatabaseHost, IFormsDatabaseDetailsHost> {
public:
    // Each call is recorded as its name and identifier only, without the other fields.
    QStringList calls;
    HRESULT ClearList() override { return calls << QStringLiteral("ClearList"), S_OK; }
    HRESULT AddItem(QString id, QString, QString, QString, int, QString, QString) override
    {
        return calls << QStringLiteral("AddItem ") + id, S_OK;
    }
    HRESULT DeleteItem(QString id) override { return calls << QStringLiteral("DeleteItem ") + id, S_OK; }
    HRESULT UpdateItem(QString id, QString, QString, QString, int, QString, QString) override
    {
        return calls << QStringLiteral("UpdateItem ") + id, S_OK;
    }
    // last keeps the most recent details list, which is read after MarkPrinted, put_CorrectionOf
    // and relisting.
    HRESULT ItemDetails(QString id, QStringList details) override
    {
        last = details;
        return calls << QStringLiteral("ItemDetails ") + id, S_OK;
    }
    QStringList last;
};

} // namespace

// The NIP and tax office come from the boxes each form has them in (a PIT-40's
// taxpayer's NIP, not its payer's); a mask without digits is no NIP. The window hears
// the details after each entry it is told of, and again when one is printed or marked
// as a correction.
TEST_F(FormsDatabaseTest, DetailsOfTheEntriesComeFromTheFormAndAreReported)
{
    ComPtr<DetailsHost> host(new DetailsHost);
    // A host that also implements the details interface receives ItemDetails after each AddItem.
    ASSERT_EQ(db_->put_Host(static_cast<IFormsDatabaseHost*>(host.get())), S_OK);
    const ComPtr<IFormsDatabaseEntries> entries = db_.as<IFormsDatabaseEntries>();
    ASSERT_TRUE(entries);

    // Box 1 holds the payer's NIP, box 20 the taxpayer's, and box 5 the office with extra spaces.
    auto pit40 = form(QStringLiteral("Żółć"), QStringLiteral("5=2000\r\n"));
    pit40->shortName = QStringLiteral("PIT-40");
    pit40->shown = {{1, QStringLiteral("999-999-99-99")},
                    {20, QStringLiteral("123-456-78-90")},
                    {5, QStringLiteral(" Urząd Skarbowy  Warszawa-Mokotów ")}};
    auto pit37 = form(QStringLiteral("Kowalski"), QStringLiteral("5=2000\r\n"));
    // Box 1 is only a mask of underscores and box 7 is empty, so this form gives neither a NIP nor
    // an office.
    pit37->shown = {{1, QStringLiteral("___-___-__-__")}, {7, QString()}};
    ASSERT_TRUE(fromVariantBool(add(pit40.get())));
    ASSERT_TRUE(fromVariantBool(add(pit37.get())));
    EXPECT_EQ(host->calls, QStringList({QStringLiteral("AddItem 1"), QStringLiteral("ItemDetails 1"),
                                        QStringLiteral("AddItem 2"), QStringLiteral("ItemDetails 2")}));

    QStringList details;
    ASSERT_EQ(entries->get_Details(QStringLiteral("1"), &details), S_OK);
    // Six items: 0 is the NIP; 1 is the office with outer spaces removed and the double space made
    // single, so " Urząd Skarbowy  Warszawa-Mokotów " becomes "Urząd Skarbowy Warszawa-Mokotów"; 2
    // is filled for a new entry; 4 and 5 stay empty until the entry is printed or marked as a
    // correction.
    ASSERT_EQ(details.size(), 6);
    EXPECT_EQ(details[0], QStringLiteral("123-456-78-90"));
    EXPECT_EQ(details[1], QStringLiteral("Urząd Skarbowy Warszawa-Mokotów"));
    EXPECT_FALSE(details[2].isEmpty());
    EXPECT_TRUE(details[4].isEmpty() && details[5].isEmpty());
    ASSERT_EQ(entries->get_Details(QStringLiteral("2"), &details), S_OK);
    EXPECT_TRUE(details[0].isEmpty() && details[1].isEmpty());

    host->calls.clear();
    // MarkPrinted fills item 4 of entry 1, and put_CorrectionOf("2", "1") sets item 5 of entry 2
    // to "1"; each sends one ItemDetails and no list calls.
    ASSERT_EQ(entries->MarkPrinted(QStringLiteral("1")), S_OK);
    EXPECT_FALSE(host->last.value(4).isEmpty());
    ASSERT_EQ(entries->put_CorrectionOf(QStringLiteral("2"), QStringLiteral("1")), S_OK);
    EXPECT_EQ(host->last.value(5), QStringLiteral("1"));
    EXPECT_EQ(host->calls, QStringList({QStringLiteral("ItemDetails 1"), QStringLiteral("ItemDetails 2")}));

    // Relisting carries them too.
    host->calls.clear();
    // Reopening the same folder makes five calls: ClearList, then AddItem and ItemDetails for each
    // of the two entries; the last details, entry 2's, still carry the correction.
    ASSERT_EQ(db_->put_DataPath(dir_.path() + QLatin1Char('/')), S_OK);
    EXPECT_EQ(host->calls.size(), 5);
    EXPECT_EQ(host->last.value(5), QStringLiteral("1"));

    QString why;
    // Failures: entry 7 does not exist, giving E_FAIL with a reason that names it; a non-numeric
    // correction target gives E_FAIL; details give E_INVALIDARG for a non-number and E_FAIL for a
    // missing entry.
    EXPECT_EQ(entries->MarkPrinted(QStringLiteral("7")), E_FAIL);
    db_->get_LastError(&why);
    EXPECT_TRUE(why.contains(QStringLiteral("7"))) << why.toStdString();
    EXPECT_EQ(entries->put_CorrectionOf(QStringLiteral("2"), QStringLiteral("x")), E_FAIL);
    EXPECT_EQ(entries->get_Details(QStringLiteral("abc"), &details), E_INVALIDARG);
    EXPECT_EQ(entries->get_Details(QStringLiteral("9"), &details), E_FAIL);
}
