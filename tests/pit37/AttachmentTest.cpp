// The attachments PIT-O and PIT-D of PIT-37 on the form's model, with stand-in
// attachment components registered in the test's registry under their class
// identifiers (their Execute is answered by the test's script).

#include "FakeServices.h"
#include "Pit37TestSupport.h"

#include "platform/Dialogs.h"
#include "platform/com/ComServer.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <dlfcn.h>

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;
using quarn::dialogs::Answer;
using quarn::dialogs::Reply;
using quarn::dialogs::ScriptedAnswers;

// Library path used twice: the suite registers it, and attachmentsReleased loads it again to query
// it, so both see the same components.
const QString kAttachments = QStringLiteral(TEST_COMPONENT_DIR "/pit37_test_attachments.so");

// Builds a reply that accepts the attachment's dialog; each line is handed back as the
// attachment's data, "box=value" for a value and "#box=text" for a comment, as the tests below
// pass them.
Reply confirm(QStringList lines = {})
{
    Reply r;
    r.lines = std::move(lines);
    return r;
}

// A reply answered with Cancel closes the attachment as Esc would; open then returns false and, as
// the tests check, no box of the form changes.
Reply escape()
{
    Reply r;
    r.answer = Answer::Cancel;
    return r;
}

class Pit37Attachments : public ::testing::Test {
protected:
    // Runs once before every test of the suite; UnregisteredAttachmentShowsTheError removes the
    // registration and puts it back, so the later tests still find the components.
    static void SetUpTestSuite() { ASSERT_TRUE(quarn::test::registerLibrary(kAttachments)); }

    void SetUp() override
    {
        // Each test gets a fresh form whose files go to its own temporary directory; prepareNew
        // comes before any box is filled so the values below are not reset.
        form_ = makePit37Form(dir_.path());
        form_->prepareNew();
        BoxModel& b = boxes();
        b.setStringValue(1, QStringLiteral("1112223344"));
        b.setStringValue(2, QStringLiteral("5556667788"));
        b.setStringValue(12, QStringLiteral("Kowalski"));
        b.setStringValue(13, QStringLiteral("Jan"));
        b.setStringValue(14, QStringLiteral("01021960"));
        // Boxes 15 to 23 and 27 to 35 get distinct texts, "p15" to "p23" and "m27" to "m35", so a
        // PIT-D line copied from the wrong box shows up at once.
        for (int i = 15; i <= 23; ++i)
            b.setStringValue(i, QStringLiteral("p%1").arg(i));
        b.setStringValue(24, QStringLiteral("Kowalska"));
        b.setStringValue(25, QStringLiteral("Anna"));
        b.setStringValue(26, QStringLiteral("03041962"));
        for (int i = 27; i <= 35; ++i)
            b.setStringValue(i, QStringLiteral("m%1").arg(i));
        // Joint taxation with enough income and tax to take every deduction.
        b.setBoolValue(206, true);
        // Box 44 (50 000) and box 71 (20 000) are the two incomes;
        // ConfirmedPitOIsKeptAndItsTotalsTaken expects box 107 to be their sum less the PIT-O
        // amounts.
        b.setValue(44, 50000);
        b.setValue(71, 20000);
        b.setValue(110, 5000);
    }

    BoxModel& boxes() { return form_->boxes(); }

    // Opens an attachment; choices made in the PIT-D dialog come from `choice`.
    bool open(int index, int choice = -1)
    {
        // The callback records each question of the PIT-D choice into asked_ and answers with
        // choice; with the default -1, boxes 104 and 117 keep their earlier values, as
        // PitDDeductionsAsChosen checks.
        return TfrmPit37::openAttachment(*form_, index, [this, choice](const QString& title, const QStringList& items,
                                                                       int defaultIndex) {
            asked_.push_back({title, items, defaultIndex});
            return choice;
        });
    }

    // True when the stand-in library holds no object any more.
    static bool attachmentsReleased()
    {
        QString error;
        // Loading the already registered library again only gives access to its exported
        // functions; if loading fails the result is false.
        void* lib = quarn::com::loadLibrary(kAttachments, &error);
        // DllCanUnloadNow returning S_OK means no object of the library is alive, so true shows
        // every attachment object was released, even after Esc or an error.
        auto canUnload = lib ? reinterpret_cast<HRESULT (*)()>(dlsym(lib, "DllCanUnloadNow")) : nullptr;
        return canUnload && canUnload() == S_OK;
    }

    // One record per call of the choice callback, keeping what PitDDeductionsAsChosen compares:
    // title, offered items and the preselected index.
    struct Asked {
        QString title;
        QStringList items;
        int defaultIndex;
    };

    // Declared before form_, so it is destroyed after it and the directory outlives the form that
    // writes into it.
    QTemporaryDir dir_;
    std::unique_ptr<Form> form_;
    std::vector<Asked> asked_;
};

TEST_F(Pit37Attachments, FirstPitOHoldsOnlyTheCopiedIdentification)
{
    // Snapshot of every box value, compared again at the end to prove Esc left PIT-37 untouched.
    const QString before = boxes().values();
    ScriptedAnswers script;
    script.then(escape());
    EXPECT_FALSE(open(TfrmPit37::PitO));

    ASSERT_EQ(script.asked().size(), 1);
    const QString seen = script.asked()[0].text;
    EXPECT_EQ(script.asked()[0].caption, QStringLiteral("PIT-O"));
    // Expected lines of the text the attachment was shown: the ten-digit identifiers from boxes 1
    // and 2 come out grouped 3-3-2-2 with dashes, e.g. "1112223344" becomes "111-222-33-44".
    const std::pair<int, const char*> copied[] = {{1, "111-222-33-44"}, {2, "555-666-77-88"}, {3, "2000"},
                                                  {4, "Kowalski"},      {5, "Jan"},           {6, "01.02.1960"},
                                                  {7, "Kowalska"},      {8, "Anna"},          {9, "03.04.1962"}};
    for (const auto& [n, text] : copied)
        EXPECT_EQ(valuesLine(seen, n), QString::fromUtf8(text)) << n;
    // Its own default (46) was emptied again by the empty stored data.
    for (int n : {27, 28, 46, 47})
        EXPECT_EQ(valuesLine(seen, n), QStringLiteral("0,00")) << n;

    // Closed with Esc: nothing of PIT-37 changed.
    EXPECT_EQ(boxes().values(), before);
    // Release is checked even though the dialog was cancelled.
    EXPECT_TRUE(attachmentsReleased());
}

TEST_F(Pit37Attachments, ConfirmedPitOIsKeptAndItsTotalsTaken)
{
    ScriptedAnswers script;
    script.then(confirm({QStringLiteral("27=1 500,00"), QStringLiteral("28=300"), QStringLiteral("46=120,50"),
                         QStringLiteral("47=30"), QStringLiteral("#27=z faktury")}));
    EXPECT_TRUE(open(TfrmPit37::PitO));
    EXPECT_EQ(script.unanswered(), 0);

    BoxModel& b = boxes();
    // Box 37 becomes 1 once a PIT-O is accepted; its boxes 27, 28, 46 and 47 land in PIT-37 boxes
    // 102, 103, 114 and 115.
    EXPECT_EQ(b.value(37), 1);
    EXPECT_EQ(b.value(102), 1500);
    EXPECT_EQ(b.value(103), 300);
    EXPECT_EQ(b.value(114), 120.5);
    EXPECT_EQ(b.value(115), 30);
    // Recalculated with them: 50 000 + 20 000 - 1 500 - 300.
    EXPECT_EQ(b.value(107), 68200);

    // The PIT-O data is kept in box 1000 on one line, each line of it ended by "%%"; comments go
    // to box 2000, and box 1001 holds PIT-D data, so it stays empty here.
    const QString stored = b.stringValue(1000);
    EXPECT_FALSE(stored.contains(QLatin1Char('\r')) || stored.contains(QLatin1Char('\n')));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("1=111-222-33-44%%2=555-666-77-88%%3=2000%%")));
    EXPECT_TRUE(stored.contains(QStringLiteral("%%27=1 500,00%%28=300,00%%46=120,50%%47=30,00%%")));
    EXPECT_TRUE(stored.endsWith(QStringLiteral("%%")));
    EXPECT_EQ(b.stringValue(2000), QStringLiteral("27=z faktury^%1*"));
    EXPECT_EQ(b.stringValue(1001), QString());
    EXPECT_TRUE(attachmentsReleased());
}

TEST_F(Pit37Attachments, ReopenedAttachmentGetsItsDataAndCommentsBack)
{
    {
        ScriptedAnswers script;
        script.then(confirm({QStringLiteral("27=200"), QStringLiteral("#46=dwie\r\nlinie")}));
        ASSERT_TRUE(open(TfrmPit37::PitO));
    }
    const QString stored = boxes().stringValue(1000);
    // The taxpayer's surname changed in the meantime: the copy is made again.
    boxes().setStringValue(12, QStringLiteral("Nowak"));
    ScriptedAnswers script;
    script.then(escape());
    EXPECT_FALSE(open(TfrmPit37::PitO));
    ASSERT_EQ(script.asked().size(), 1);
    const QString seen = script.asked()[0].text;
    EXPECT_EQ(valuesLine(seen, 27), QStringLiteral("200,00"));
    EXPECT_EQ(valuesLine(seen, 4), QStringLiteral("Nowak"));
    EXPECT_TRUE(script.asked()[0].items.contains(QStringLiteral("Comments=46=dwie&#&$linie^%1*")));
    EXPECT_EQ(boxes().stringValue(1000), stored);
}

TEST_F(Pit37Attachments, ServicesHandedOverExceptTheImporter)
{
    const auto viewer = make<QuietHelpViewer>();
    const auto printer = make<QuietPrintManager>();
    const auto calc = make<FakeCalculator>();
    const auto importer = make<FakeImporter>();
    form_->setHelpViewer(viewer.get());
    form_->setPrintManager(printer.get());
    form_->setTaxCalculator(calc.get());
    form_->setImporter(importer.get());
    ScriptedAnswers script;
    script.then(escape());
    open(TfrmPit37::PitD);
    ASSERT_EQ(script.asked().size(), 1);
    const QStringList& held = script.asked()[0].items;
    EXPECT_TRUE(held.contains(QStringLiteral("HelpViewer")));
    EXPECT_TRUE(held.contains(QStringLiteral("PrintManager")));
    EXPECT_TRUE(held.contains(QStringLiteral("TaxCalculator")));
    EXPECT_FALSE(held.contains(QStringLiteral("MOVAX")));
    EXPECT_TRUE(attachmentsReleased());
}

TEST_F(Pit37Attachments, PitDGetsBothSpousesDataAndTheTaxpayerAsFiler)
{
    ScriptedAnswers script;
    script.then(escape());
    open(TfrmPit37::PitD);
    ASSERT_EQ(script.asked().size(), 1);
    const QString seen = script.asked()[0].text;
    EXPECT_EQ(script.asked()[0].caption, QStringLiteral("PIT-D"));
    // None of 27, 227, 327 was checked (the stand-in's own default was emptied again).
    EXPECT_EQ(valuesLine(seen, 27), QStringLiteral("X"));
    EXPECT_EQ(valuesLine(seen, 227), QStringLiteral(" "));
    EXPECT_EQ(valuesLine(seen, 327), QStringLiteral(" "));
    EXPECT_EQ(valuesLine(seen, 1), QStringLiteral("111-222-33-44"));
    EXPECT_EQ(valuesLine(seen, 2), QStringLiteral("555-666-77-88"));
    for (int i = 3; i <= 26; ++i)
        EXPECT_EQ(valuesLine(seen, i), boxes().stringValue(i + 9)) << i;
    EXPECT_EQ(valuesLine(seen, 14), QStringLiteral("p23"));
    EXPECT_EQ(valuesLine(seen, 15), QStringLiteral("Kowalska"));
    EXPECT_EQ(valuesLine(seen, 26), QStringLiteral("m35"));
}

TEST_F(Pit37Attachments, PitDKeepsTheFilerItWasGiven)
{
    {
        ScriptedAnswers script;
        script.then(confirm({QStringLiteral("227=X")}));
        // Choice 0 answers the deductions question; the stored "227=X" then wins over the default
        // filer on reopening.
        ASSERT_TRUE(open(TfrmPit37::PitD, 0));
    }
    ScriptedAnswers script;
    script.then(escape());
    open(TfrmPit37::PitD);
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(valuesLine(script.asked()[0].text, 27), QStringLiteral(" "));
    EXPECT_EQ(valuesLine(script.asked()[0].text, 227), QStringLiteral("X"));
}

TEST_F(Pit37Attachments, PitDDeductionsAsChosen)
{
    // Box 104 takes PIT-D box 56, 59 or 60 and box 117 takes box 98, 101 or 102, by choice 0, 1 or
    // 2: e.g. choice 1 gives 600 and 300.
    const struct {
        int choice;
        double fromIncome; // 104
        double fromTax;    // 117
    } cases[] = {
        {0, 1000, 500}, // the whole
        {1, 600, 300},  // the taxpayer's part
        {2, 400, 200},  // the spouse's part
        {-1, 77, 88},   // no choice: as they were
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        // Reset before each case so the -1 case can show 104 and 117 kept at 77 and 88, and box 36
        // shows the attachment was taken again.
        boxes().setValue(36, 0);
        boxes().setValue(104, 77);
        boxes().setValue(117, 88);
        asked_.clear();
        ScriptedAnswers script;
        script.then(confirm({QStringLiteral("56=1000"), QStringLiteral("59=600"), QStringLiteral("60=400"),
                             QStringLiteral("98=500"), QStringLiteral("101=300"), QStringLiteral("102=200")}));
        EXPECT_TRUE(open(TfrmPit37::PitD, c.choice));
        EXPECT_EQ(boxes().value(36), 1);
        EXPECT_EQ(boxes().value(104), c.fromIncome);
        EXPECT_EQ(boxes().value(117), c.fromTax);
        ASSERT_EQ(asked_.size(), 1u);
        EXPECT_EQ(asked_[0].title, QString::fromUtf8("PIT-D: Które odliczenia pobrać?"));
        EXPECT_EQ(asked_[0].items, (QStringList{QString::fromUtf8("Całość (podatnik rozlicza się samodzielnie)"),
                                                QString::fromUtf8("Część przypadającą podatnikowi"),
                                                QString::fromUtf8("Część przypadającą małżonkowi")}));
        EXPECT_EQ(asked_[0].defaultIndex, 0);
        EXPECT_TRUE(boxes().stringValue(1001).contains(QStringLiteral("%%56=1 000,00%%")));
        // PIT-D data is stored in box 1001 only; the PIT-O box 1000 stays empty.
        EXPECT_EQ(boxes().stringValue(1000), QString());
    }
}

TEST_F(Pit37Attachments, EscapedPitDAsksNothing)
{
    ScriptedAnswers script;
    script.then(escape());
    // Cancelling the attachment skips the deductions question entirely, even with a choice ready.
    EXPECT_FALSE(open(TfrmPit37::PitD, 0));
    EXPECT_TRUE(asked_.empty());
    EXPECT_EQ(boxes().value(36), 0);
}

TEST_F(Pit37Attachments, FailingAttachmentShowsTheErrorAndChangesNothing)
{
    const QString before = boxes().values();
    Reply fail; // the attachment's Execute fails
    fail.text = QStringLiteral("fail");
    ScriptedAnswers failing;
    failing.then(fail);
    EXPECT_FALSE(open(TfrmPit37::PitO));
    // Two questions: the attachment's own dialog, then the error message.
    ASSERT_EQ(failing.asked().size(), 2);
    EXPECT_EQ(failing.asked()[1].type, QStringLiteral("message"));
    EXPECT_EQ(failing.asked()[1].kind, quarn::dialogs::Kind::Error);
    EXPECT_EQ(failing.asked()[1].text, QString::fromUtf8("Błąd otwierania załącznika!"));
    EXPECT_EQ(boxes().values(), before);
    EXPECT_TRUE(attachmentsReleased());
}

TEST_F(Pit37Attachments, FailingRecalculationKeepsWhatWasTakenOver)
{
    const auto calc = make<FakeCalculator>();
    // The calculator fails after the attachment was accepted: open returns false, yet the
    // taken-over boxes and the stored text stay.
    calc->fail = true;
    form_->setTaxCalculator(calc.get());
    ScriptedAnswers script;
    script.then(confirm({QStringLiteral("27=100")}));
    EXPECT_FALSE(open(TfrmPit37::PitO));
    ASSERT_EQ(script.asked().size(), 2);
    EXPECT_EQ(script.asked()[1].text, QString::fromUtf8("Błąd otwierania załącznika!"));
    EXPECT_EQ(boxes().value(37), 1);
    EXPECT_EQ(boxes().value(102), 100);
    EXPECT_TRUE(boxes().stringValue(1000).contains(QStringLiteral("%%27=100,00%%")));
}

TEST_F(Pit37Attachments, UnregisteredAttachmentShowsTheError)
{
    ASSERT_TRUE(quarn::test::unregisterLibrary(kAttachments));
    ScriptedAnswers script;
    // With nothing registered only the error message is asked; registration is restored before the
    // assertions, since a failing ASSERT would return and leave it removed for later tests.
    EXPECT_FALSE(open(TfrmPit37::PitD));
    ASSERT_TRUE(quarn::test::registerLibrary(kAttachments));
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked()[0].text, QString::fromUtf8("Błąd otwierania załącznika!"));
}

TEST(Pit37AttachmentText, PackedValuesRoundTrip)
{
    const QString values = QStringLiteral("1=a\r\n2=\r\n44=1 234,50\r\n");
    // Each CRLF becomes "%%", and an empty text packs and unpacks to empty.
    EXPECT_EQ(packAttachmentValues(values), QStringLiteral("1=a%%2=%%44=1 234,50%%"));
    EXPECT_EQ(unpackAttachmentValues(packAttachmentValues(values)), values);
    EXPECT_EQ(unpackAttachmentValues(QString()), QString());
}

// Any text survives the internal box: a value ending in "%" before the next line, a
// "%%" or "%25" of its own, stray line ends, the comment line's "^%1*", Polish letters.
TEST(Pit37AttachmentText, EveryTextSurvivesPacking)
{
    const QString table[] = {
        QStringLiteral("8=Sklep 100%\r\n9=1 000,00\r\n"),
        QStringLiteral("24=Inne 1%\r\n25=12,00\r\n"),
        QStringLiteral("18=%%\r\n19=%25\r\n20=%\r\n"),
        QStringLiteral("5=a\rb\nc=d^%1*e\r\n"),
        QString::fromUtf8("7=Zażółć gęślą jaźń 50% = pół\r\n"),
        QStringLiteral("%!1=x\r\n"),
    };
    for (const QString& values : table) {
        const QString packed = packAttachmentValues(values);
        EXPECT_FALSE(packed.contains(QLatin1Char('\r')) || packed.contains(QLatin1Char('\n'))) << packed.toStdString();
        EXPECT_EQ(unpackAttachmentValues(packed), values) << packed.toStdString();
    }
    // Random texts over the characters that matter, of every length up to 200.
    const QString alphabet = QString::fromUtf8("%%%=^*\r\n\r\n019 ,ąŁ!25AD");
    QRandomGenerator random(2000);
    for (int n = 0; n < 2000; ++n) {
        QString values;
        const int length = random.bounded(200);
        for (int i = 0; i < length; ++i)
            values += alphabet.at(random.bounded(alphabet.size()));
        ASSERT_EQ(unpackAttachmentValues(packAttachmentValues(values)), values) << values.toStdString();
    }
}

// Texts stored before the escapes came in are read as they were written.
TEST(Pit37AttachmentText, OldTextsAreReadAsWritten)
{
    // Texts without escapes unpack with "%%" as line ends and "%25" kept literally.
    EXPECT_EQ(unpackAttachmentValues(QStringLiteral("1=a%%44=1 234,50%%")), QStringLiteral("1=a\r\n44=1 234,50\r\n"));
    EXPECT_EQ(unpackAttachmentValues(QStringLiteral("1=%25%%")), QStringLiteral("1=%25\r\n"));
}

} // namespace
