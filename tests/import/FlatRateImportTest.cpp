// Flat-rate revenue: the ledger lines summed per rate (the model, as tables), and the
// PIT-28A, PIT-28B and PIT-16A imports through the importer's interface over a generated
// ledger, with the rate dialog and the progress window answered through the dialog seam.

#include "ImporterTest.h"

#include "import/model/FlatRate.h"

#include <QFile>

#include <functional>

namespace {

using namespace quarn;
using namespace quarn::movax;
using namespace quarn::movax::test;

// Wraps an expected amount as a double QVariant, the counterpart of t() for texts in the Boxes
// lists.
QVariant a(double amount)
{
    return QVariant(amount);
}

// Fills a settings array from index 0 in the order given; slots not given stay value-initialised,
// which the cases below use as settings with neither rate nor column.
FlatRateSettings settings(std::initializer_list<FlatRateSetting> rows)
{
    FlatRateSettings s{};
    std::size_t k = 0;
    for (const FlatRateSetting& r : rows)
        s[k++] = r;
    return s;
}

// Each case adds one ledger line to zeroed totals; the line names a column and an amount twice,
// and the totals keep one slot per setting, holding the amount summed and the rate of the setting
// that took it. With both amounts in column 8, 1.5 + 2.25 = 3.75 lands in slot 1 at 5.5, the
// initial setting for that column. A slot that no amount reaches keeps rate 0, even when its
// setting has one.
TEST(FlatRateSum, LedgerLinesPerSetting)
{
    const FlatRateSettings initial = initialFlatRateSettings();
    const struct {
        const char* name;
        FlatRateSettings settings;
        ledger::LedgerEntryRecord line;
        FlatRateTotals totals;
    } cases[] = {
        {"initial settings: column 7 at 8.5, column 8 at 5.5", initial, {7, 1000, 8, 200},
         {FlatRateTotal{1000, 8.5}, {200, 5.5}, {0, 0}}},
        {"column 0 is no column, even on a line that books in it", initial, {0, 50, 0, 7},
         {FlatRateTotal{0, 0}, {0, 0}, {0, 0}}},
        {"a column no setting names", initial, {9, 70, 17, 1}, {FlatRateTotal{0, 0}, {0, 0}, {0, 0}}},
        {"both amounts in one column", initial, {8, 1.5, 8, 2.25}, {FlatRateTotal{0, 0}, {3.75, 5.5}, {0, 0}}},
        {"the first setting of a column wins", settings({{8.5, 7, {}}, {3.0, 7, {}}, {20, 8, {}}}), {7, 10, 8, 4},
         {FlatRateTotal{10, 8.5}, {0, 0}, {4, 20}}},
        {"a setting without a rate passes the column on", settings({{0, 7, {}}, {3.0, 7, {}}, {}}), {7, 10, 0, 0},
         {FlatRateTotal{0, 0}, {10, 3.0}, {0, 0}}},
        {"a negative amount (a correction) is added too", initial, {7, -100, 0, 0},
         {FlatRateTotal{-100, 8.5}, {0, 0}, {0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh zero totals per case, so one case's sums never carry into the next.
        FlatRateTotals totals{};
        addLedgerEntry(c.settings, c.line, totals);
        // Every slot is compared, untouched ones included, so an amount or rate in the wrong slot
        // fails the case; exact equality on doubles holds because every sum here is exactly
        // representable.
        for (std::size_t k = 0; k < totals.size(); ++k) {
            EXPECT_EQ(totals[k].total, c.totals[k].total) << k;
            EXPECT_EQ(totals[k].rate, c.totals[k].rate) << k;
        }
    }
}

// The cases show the four boxes taking, in order, the totals at 3 %, 5.5 %, 8.5 % and 20 %; a
// total at any other rate, such as 10 %, writes nothing. Slots are written in slot order, so two
// totals at 8.5 % both go to box 11, the later one last.
TEST(FlatRateSum, TotalsIntoTheBoxesOfTheirRates)
{
    const RateBoxes pit28a{9, 10, 11, 13};
    const struct {
        const char* name;
        FlatRateTotals totals;
        Boxes written;
    } cases[] = {
        {"initial settings", {FlatRateTotal{1000, 8.5}, {200, 5.5}, {0, 0}}, {{11, a(1000)}, {10, a(200)}}},
        {"two settings at 8.5: the later replaces the earlier", {FlatRateTotal{1000, 8.5}, {200, 8.5}, {0, 0}},
         {{11, a(1000)}, {11, a(200)}}},
        {"10 % is summed but written nowhere", {FlatRateTotal{50, 10}, {0, 0}, {7, 3}}, {{9, a(7)}}},
        {"20 %", {FlatRateTotal{0, 0}, {0, 0}, {99, 20}}, {{13, a(99)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh recording form per case keeps the written list to this case's boxes.
        ComPtr<RecordingForm> form(new RecordingForm);
        ImportTarget target(form.get());
        writeFlatRateTotals(target, c.totals, pit28a);
        EXPECT_EQ(form->written, c.written);
    }
}

// Names join the year, "kpr." and the month without padding, so December takes two digits and July
// one.
TEST(FlatRateSum, MonthFileNames)
{
    EXPECT_EQ(LedgerMonthFileName(2000, 7), QStringLiteral("2000kpr.7"));
    EXPECT_EQ(LedgerMonthFileName(2000, 12), QStringLiteral("2000kpr.12"));
}

// Steps counted, cancelled at one of them.
class CountingProgress final : public ImportProgress {
public:
    // A cancelAt_ of 0 never stops the sum, since step appends before counting and the count is
    // then at least 1; with 3, the third step returns false after its text is recorded, so the
    // texts count the cancelling step too.
    explicit CountingProgress(int cancelAt = 0) : cancelAt_(cancelAt) {}
    bool step(const QString& text) override
    {
        texts << text;
        return static_cast<int>(texts.size()) != cancelAt_;
    }
    QStringList texts;

private:
    int cancelAt_;
};

// Four month files: January with one line of 100 in column 7, February under an upper-case name
// with two lines, December with one, and a January of 2001 that no run for 2000 may read. A full
// year thus sums 100 + 200 + 100 = 400 in column 7, while the missing months 3 to 11 are skipped
// yet still counted as steps, giving 12.
TEST(FlatRateSum, MonthsClampedSkippedAndCancelled)
{
    QTemporaryDir dir;
    const QByteArray line = ledgerEntryRecord(7, 100, 8, 1);
    ASSERT_TRUE(quarn::test::writeFile(dir.filePath(QStringLiteral("2000kpr.1")), line));
    ASSERT_TRUE(quarn::test::writeFile(dir.filePath(QStringLiteral("2000KPR.2")), line + line));
    ASSERT_TRUE(quarn::test::writeFile(dir.filePath(QStringLiteral("2000kpr.12")), line));
    ASSERT_TRUE(quarn::test::writeFile(dir.filePath(QStringLiteral("2001kpr.1")), line));
    const struct {
        const char* name;
        int first, last, cancelAt;
        std::optional<double> column7;
        int steps;
    } cases[] = {
        {"the year, missing months skipped", 1, 12, 0, 400, 12},
        {"months outside 1..12 clamped", -3, 40, 0, 400, 12},
        {"February only", 2, 2, 0, 200, 1},
        {"first after last: nothing", 7, 3, 0, 0, 0},
        {"cancelled at March", 1, 12, 3, std::nullopt, 3},
        {"cancelled at once", 1, 12, 1, std::nullopt, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CountingProgress progress(c.cancelAt);
        const std::optional<FlatRateTotals> totals =
            sumLedgerMonths(dir.path() + QLatin1Char('/'), 2000, c.first, c.last, initialFlatRateSettings(), progress);
        // No totals at all means the progress was cancelled; a run with first after last still
        // returns totals, all zero, after no step.
        ASSERT_EQ(totals.has_value(), c.column7.has_value());
        if (totals) {
            // Under the initial settings slot 0 is column 7.
            EXPECT_EQ((*totals)[0].total, *c.column7);
        }
        EXPECT_EQ(progress.texts.size(), c.steps);
    }
    // One more month to check the step text itself: it names month 7 and its lower-case file name,
    // although no July file exists in this directory.
    CountingProgress progress;
    (void)sumLedgerMonths(dir.path() + QLatin1Char('/'), 2000, 7, 7, initialFlatRateSettings(), progress);
    EXPECT_EQ(progress.texts, QStringList({QStringLiteral("Czytam miesiąc 7 (plik 2000kpr.7)")}));
}

// Answers the rate dialog with its rows as text, rate, column and attribute separated by tabs; the
// cases expect an empty list to leave the initial rows in force, and a comma to pass as decimal
// separator.
Reply rates(const QStringList& lines)
{
    Reply r;
    r.lines = lines;
    return r;
}

// Cancels the progress window at the given step, counted from 1 as in CountingProgress; pick(-1)
// names no step and lets the sum finish.
Reply cancelProgressAt(int step)
{
    Reply r;
    r.answer = Answer::Cancel;
    r.index = step;
    return r;
}

// The company's identification from the fixture ledger, which PIT-28A expects written before any
// amount.
const Boxes kPit28AIdentification = {{1, t("777-111-22-33")},     {3, t("Gęś")},
                                     {4, t("Łucja")},             {5, t("05.06.1961")},
                                     {6, t("handel detaliczny")}, {7, t("123456785")},
                                     {8, t("Poznań, Półwiejska 12/5, 61-888 Poznań")}};
// Boxes 9 to 13 are zeroed before the totals are written, so box 12, which no rate fills, and the
// boxes of rates without revenue end at zero.
const Boxes kPit28AZeros = {{9, a(0)}, {10, a(0)}, {11, a(0)}, {12, a(0)}, {13, a(0)}};

class FlatRateImport : public Importer {
protected:
    void SetUp() override
    {
        Importer::SetUp();
        ASSERT_TRUE(movax::test::writeLedger(ledger_.path(), fixture("flatrate.json")));
        ASSERT_EQ(importer_->put_KprPL(2), S_OK);
    }

    // Scripts the replies in order, imports into the class given and expects every reply used and
    // the boxes written exactly as listed, order and repeats included; it returns the requests the
    // windows made, so a test can check what was shown.
    QList<dialogs::Request> run(const CLSID& clsid, const QList<Reply>& replies, const Boxes& expected,
                                HRESULT result = S_OK)
    {
        // form_ outlives each call, so the previous run's writes are dropped first.
        form_->written.clear();
        dialogs::ScriptedAnswers answers;
        for (const Reply& r : replies)
            answers.then(r);
        EXPECT_EQ(importInto(clsid), result);
        EXPECT_EQ(answers.unanswered(), 0);
        EXPECT_EQ(form_->written, expected);
        return answers.asked();
    }
};

// Replies come in window order: company, rate dialog, progress. The initial rates put 2000.75 in
// box 11 and 500.25 in box 10. A cancelled rate dialog still writes identification and zeros,
// whereas a cancelled progress or company leaves the form untouched, identification included.
TEST_F(FlatRateImport, Pit28AWithTheDialogAndTheProgress)
{
    const struct {
        const char* name;
        QList<Reply> replies;
        Boxes written;
    } cases[] = {
        // Months 1, 7 (its file named in capitals) and 12: column 7 at 8.5 %, column 8 at 5.5 %.
        {"initial settings", {pick(0), rates({}), pick(-1)},
         kPit28AIdentification + kPit28AZeros + Boxes{{11, a(2000.75)}, {10, a(500.25)}}},
        {"setting 2 at 8.5 % in column 8: box 11 takes setting 2's total",
         {pick(0), rates({QStringLiteral("8,5\t7\t"), QStringLiteral("8.5\t8\tAB")}), pick(-1)},
         kPit28AIdentification + kPit28AZeros + Boxes{{11, a(2000.75)}, {11, a(500.25)}}},
        {"column 9 at 3 %, 20 % in column 8", {pick(0), rates({"8.5\t7\t", "20\t8\t", "3\t9\t"}), pick(-1)},
         kPit28AIdentification + kPit28AZeros + Boxes{{11, a(2000.75)}, {13, a(500.25)}, {9, a(70)}}},
        {"the dialog cancelled: identification and zeros", {pick(0), cancel()},
         kPit28AIdentification + kPit28AZeros},
        {"the progress cancelled at March: nothing", {pick(0), rates({}), cancelProgressAt(3)}, {}},
        {"the company cancelled: nothing", {cancel()}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        run(CLSID_Pit28A_2000, c.replies, c.written);
    }
    // Runs the default case again to inspect the windows: the rate dialog lists the initial rows
    // with two decimals, and the progress window names the year.
    const QList<dialogs::Request> asked = run(CLSID_Pit28A_2000, {pick(0), rates({}), pick(-1)},
                                              kPit28AIdentification + kPit28AZeros +
                                                  Boxes{{11, a(2000.75)}, {10, a(500.25)}});
    ASSERT_EQ(asked.size(), 3);
    EXPECT_EQ(asked[1].type, QStringLiteral("TfrmGetRyczalt"));
    EXPECT_EQ(asked[1].caption, QStringLiteral("Określ stawki ryczałtu w MOVAX..."));
    EXPECT_EQ(asked[1].items, QStringList({"8.50\t7\t", "5.50\t8\t", "3.00\t0\t"}));
    EXPECT_EQ(asked[2].type, QStringLiteral("TfrmWskaznik"));
    EXPECT_EQ(asked[2].caption, QStringLiteral("Sumowanie dokumentów..."));
    EXPECT_EQ(asked[2].text, QStringLiteral("Trwa obliczanie przychodów za rok 2000. Czekaj cierpliwie..."));
}

// The lambda builds one partnership section offset by q; the second section lies 26 boxes on, so
// section(26) puts the name in box 33. Boxes 23 and 24 appear twice, first zero and then the
// amount, because the comparison keeps order and repeats. Replies pick the second company, then
// the section, rates and progress.
TEST_F(FlatRateImport, Pit28BPartnershipSectionsAndPartners)
{
    // Partners by their place in the personal file: an employee first, an owner second
    // (row 2), a removed owner, an owner fourth (row 4); the fifth ends the list.
    const auto section = [](int q) {
        return Boxes{{7 + q, t("Żuraw spółka cywilna")},
                     {16 + q, t("123-456-32-18")},
                     {17 + q, t("987654321")},
                     {18 + q, t("Łódź, Źródłowa 12, 91-735 Łódź")},
                     {19 + q, t("usługi")},
                     {10 + q, t("Żuraw")},
                     {11 + q, t("Józef")},
                     {14 + q, t("Żurawiowa")},
                     {15 + q, t("Ewa")},
                     {22 + q, a(0)},
                     {23 + q, a(0)},
                     {24 + q, a(0)},
                     {25 + q, a(0)},
                     {26 + q, a(0)},
                     {24 + q, a(500)},
                     {23 + q, a(40)}};
    };
    const QList<dialogs::Request> asked =
        run(CLSID_Pit28B_2000, {pick(1), pick(0), rates({}), pick(-1)}, section(0));
    // The section chooser is the second request and offers the two partnership sections.
    ASSERT_EQ(asked.size(), 4);
    EXPECT_EQ(asked[1].caption, QStringLiteral("Wstaw do danych spółki:"));
    EXPECT_EQ(asked[1].items, QStringList({"(C.1) pierwszej", "(C.2) drugiej "}));
    run(CLSID_Pit28B_2000, {pick(1), pick(1), rates({}), pick(-1)}, section(26));
    // Cancelling the section chooser ends the import with nothing written.
    run(CLSID_Pit28B_2000, {pick(1), cancel()}, {});
}

// Only the company is asked, with no rate dialog and no progress, and the boxes hold
// identification and address without any amount.
TEST_F(FlatRateImport, Pit16ATakesTheCompanyOnly)
{
    const QList<dialogs::Request> asked = run(CLSID_Pit16A_2000, {pick(0)},
                                              {{1, t("777-111-22-33")},
                                               {5, t("US Poznań-Wilda")},
                                               {6, t("Gęś")},
                                               {7, t("Łucja")},
                                               {8, t("05.06.1961")},
                                               {9, t("Polska")},
                                               {10, t("wielkopolskie")},
                                               {11, t("Poznań")},
                                               {12, t("Poznań")},
                                               {13, t("Górna Wilda")},
                                               {14, t("12")},
                                               {15, t("3")},
                                               {16, t("Poznań")},
                                               {17, t("61-564")},
                                               {18, t("Poznań 9")}});
    EXPECT_EQ(asked.size(), 1);
}

// Each pass rebuilds the ledger, so only one damage is present, then expects E_FAIL, an error
// whose text contains "uszkodzony" as the fourth request, and no box written, identification
// included.
TEST_F(FlatRateImport, DamagedMonthFilesEndWithAMessageAndNothingWritten)
{
    const QString dir = root() + QStringLiteral("SKLEP/");
    const struct {
        const char* name;
        std::function<void()> damage;
    } cases[] = {
        {"truncated month", [&] { ASSERT_TRUE(QFile::resize(dir + QStringLiteral("2000KPR.7"), 269)); }},
        {"an amount that is no number",
         [&] {
             // Eight bytes at a fixed offset in December's file are overwritten with 0xff, so the
             // amount there no longer reads as a number.
             QByteArray bytes = quarn::test::readFile(dir + QStringLiteral("2000kpr.12"));
             bytes.replace(167, 8, QByteArray(8, '\xff'));
             ASSERT_TRUE(quarn::test::writeFile(dir + QStringLiteral("2000kpr.12"), bytes));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(movax::test::writeLedger(ledger_.path(), fixture("flatrate.json")));
        c.damage();
        const QList<dialogs::Request> asked =
            run(CLSID_Pit28A_2000, {pick(0), rates({}), pick(-1), Reply{}}, {}, E_FAIL);
        ASSERT_EQ(asked.size(), 4);
        EXPECT_EQ(asked.last().kind, dialogs::Kind::Error);
        EXPECT_TRUE(asked.last().text.contains(QStringLiteral("uszkodzony"))) << asked.last().text.toStdString();
    }
}

// Into the real attachments and PIT-16A: every box written exists and takes its value.
using FlatRateImportIntoDeclarations = ImporterWithDeclarations;

// This fixture's setup does not write the ledger, hence the two steps here. Boxes of the second
// PIT-28B section are the first section's plus 26, e.g. 23 + 26 = 49 holding 40 and 24 + 26 = 50
// holding 500.
TEST_F(FlatRateImportIntoDeclarations, EveryBoxTakesItsValue)
{
    ASSERT_TRUE(movax::test::writeLedger(ledger_.path(), fixture("flatrate.json")));
    ASSERT_EQ(importer_->put_KprPL(2), S_OK);
    const struct {
        const char* name;
        CLSID clsid;
        QList<Reply> replies;
        QMap<int, QString> texts;
        QMap<int, double> values;
    } cases[] = {
        {"PIT-28A", CLSID_Pit28A_2000, {pick(0), rates({}), pick(-1)},
         {{1, "777-111-22-33"}, {5, "05.06.1961"}, {8, "Poznań, Półwiejska 12/5, 61-888 Poznań"}},
         {{9, 0}, {10, 500.25}, {11, 2000.75}, {12, 0}, {13, 0}}},
        {"PIT-28B, second partnership", CLSID_Pit28B_2000, {pick(1), pick(1), rates({}), pick(-1)},
         {{33, "Żuraw spółka cywilna"}, {36, "Żuraw"}, {41, "Ewa"}, {42, "123-456-32-18"}},
         {{49, 40}, {50, 500}, {52, 0}}},
        {"PIT-16A", CLSID_Pit16A_2000, {pick(0)}, {{1, "777-111-22-33"}, {8, "05.06.1961"}, {18, "Poznań 9"}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new declaration per case, so the boxes read back come from this import only.
        const ComPtr<IQuarnDruk> form = importIntoDeclaration(importer_.get(), c.clsid, c.replies);
        ASSERT_TRUE(form);
        expectBoxes(form.get(), c.texts, c.values);
    }
}

} // namespace
