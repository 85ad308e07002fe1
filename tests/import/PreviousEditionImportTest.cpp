// The previous edition's import through the importer's interface: the records of a
// generated "zefo.rek" (single and joint returns, a kind outside the table) into
// PIT-36, PIT-37, PIT-28, PIT-16A and PIT-40, box by box; a missing or damaged file.

#include "ImporterTest.h"

#include <QFile>

#include <functional>

namespace {

using namespace quarn;
using namespace quarn::movax::test;

// Table boxes of PIT-36 and PIT-37 from the tax office on, taxpayer (shift 0) or spouse
// (12, without the tax office).
Boxes identification(int shift, const QList<const char*>& texts)
{
    // Builds the expected boxes in the order they are written. The taxpayer gets box 7 (tax
    // office), then box 1, then boxes 12..23. The spouse gets box 2, then boxes 24..35. The texts
    // are used in order, so the taxpayer needs 14 and the spouse 13.
    Boxes b;
    qsizetype i = 0;
    if (shift == 0)
        b.append({7, t(texts[i++])});
    b.append({shift == 0 ? 1 : 2, t(texts[i++])});
    for (int box = 12; box <= 23; ++box)
        b.append({box + shift, t(texts[i++])});
    return b;
}

// Taxpayer texts are the tax office, NIP, surname, first name, birth date and nine address texts;
// the spouse lists below lack the office.
const QList<const char*> kKowalczyk = {"US Łódź-Bałuty", "111-222-33-44", "Kowalczyk", "Ewa", "03.04.1960",
                                       "łódzkie", "łódzki", "Łódź", "Zgierska", "5", "6", "Łódź", "91-001",
                                       "Łódź 1"};
const QList<const char*> kJan = {"", "555-666-77-88", "Nowak", "Jan", "01.01.1955", "pomorskie", "Gdańsk",
                                 "Gdańsk", "Długa", "1", "12", "Gdańsk", "80-001", "Gdańsk"};
const QList<const char*> kAnna = {"999-888-77-66", "Nowak", "Anna", "02.02.1957", "pomorskie", "Sopot", "Sopot",
                                  "Monte Cassino", "3", "", "Sopot", "81-701", "Sopot"};
// "---" and "  .  .    " are what FormatNip and FormatDate produce for an empty NIP and an unset
// date.
const QList<const char*> kZielinskiAsSpouse = {"---", "Zieliński", "Adam", "  .  .    ", "", "", "", "", "", "",
                                               "Radom", "", ""};

class PreviousEditionImport : public Importer {
protected:
    // Each test first writes the ledger from the zefo99.json fixture and points the importer at
    // its ZEFO99 directory.
    void SetUp() override
    {
        Importer::SetUp();
        ASSERT_TRUE(movax::test::writeLedger(ledger_.path(), fixture("zefo99.json")));
        ASSERT_EQ(importer_->put_Zefo99Path(root() + QStringLiteral("ZEFO99")), S_OK);
    }

    // Sets the switches the form will report and queues the dialog replies, then calls Pobierz_99.
    // It checks the result, that every reply was used and the boxes written, and returns the
    // questions asked.
    QList<dialogs::Request> run(const CLSID& clsid, const QMap<int, bool>& switches, const QList<Reply>& replies,
                                const Boxes& expected, HRESULT result = S_OK)
    {
        // The form is reused across cases, so earlier writes must be cleared before each run.
        form_->written.clear();
        form_->switches = switches;
        dialogs::ScriptedAnswers answers;
        for (const Reply& r : replies)
            answers.then(r);
        EXPECT_EQ(importer_->Pobierz_99(clsid, static_cast<IQuarnDruk*>(form_.get())), result);
        EXPECT_EQ(answers.unanswered(), 0);
        EXPECT_EQ(form_->written, expected);
        return answers.asked();
    }
};

// Switch 206 (PIT-37) and switch 306 (PIT-36) mark joint filing. A single-person return into a
// joint form asks a second question, taxpayer or spouse; PIT-31 fills both people without asking.
TEST_F(PreviousEditionImport, IntoPit36AndPit37)
{
    const struct {
        const char* name;
        CLSID clsid;
        QMap<int, bool> switches;
        QList<Reply> replies;
        Boxes written;
        int questions;
    } cases[] = {
        {"PIT-30 into PIT-37, not joint", CLSID_Pit37_2000, {}, {pick(0)}, identification(0, kKowalczyk), 1},
        {"PIT-40 into a joint PIT-37, to the spouse: box 7 left alone", CLSID_Pit37_2000, {{206, true}},
         {pick(2), pick(1)}, identification(12, kZielinskiAsSpouse), 2},
        {"PIT-30 into a joint PIT-36, to the taxpayer", CLSID_Pit36_2000, {{306, true}}, {pick(0), pick(0)},
         identification(0, kKowalczyk), 2},
        {"PIT-31 into a PIT-36 not filed jointly: the taxpayer only", CLSID_Pit36_2000, {}, {pick(1)},
         identification(0, kJan), 1},
        {"PIT-31 into a joint PIT-37: both, no question", CLSID_Pit37_2000, {{206, true}}, {pick(1)},
         identification(0, kJan) + identification(12, kAnna), 1},
        {"a kind outside the table writes nothing", CLSID_Pit37_2000, {}, {pick(3)}, {}, 1},
        {"the chooser cancelled", CLSID_Pit36_2000, {}, {cancel()}, {}, 1},
        {"taxpayer or spouse cancelled", CLSID_Pit37_2000, {{206, true}}, {pick(0), cancel()}, {}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<dialogs::Request> asked = run(c.clsid, c.switches, c.replies, c.written);
        ASSERT_EQ(asked.size(), c.questions);
        EXPECT_EQ(asked[0].type, QStringLiteral("TfrmWybierzZefo99"));
        EXPECT_EQ(asked[0].caption, QStringLiteral("Wybierz podatnika ZEFO'99"));
        // The chooser lists each record as surname, first name, tab, kind; the record of unknown
        // kind shows only a space and a tab.
        EXPECT_EQ(asked[0].items, QStringList({"Kowalczyk Ewa\tPIT-30", "Nowak Jan\tPIT-31", "Zieliński Adam\tPIT-40",
                                               " \t"}));
        if (c.questions == 2) {
            EXPECT_EQ(asked[1].caption, QStringLiteral("Wstaw pobrane dane do:"));
        }
    }
}

TEST_F(PreviousEditionImport, IntoPit28Pit16AAndPit40)
{
    const QList<const char*> kowalczyk = {"111-222-33-44", "US Łódź-Bałuty", "Kowalczyk", "Ewa", "03.04.1960",
                                          "Polska", "łódzkie", "łódzki", "Łódź", "Zgierska", "5", "6", "Łódź",
                                          "91-001", "Łódź 1"};
    // Pairs boxes with the kowalczyk texts by position; here the NIP precedes the office and the
    // country is included, 15 texts in all.
    const auto table2 = [&](QList<int> boxes) {
        Boxes b;
        for (qsizetype i = 0; i < boxes.size(); ++i)
            b.append({boxes[i], t(kowalczyk[i])});
        return b;
    };
    // PIT-28 and PIT-16A share one box layout; PIT-40 puts the NIP at 20 but keeps the office at
    // 5.
    const QList<int> pit28 = {1, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    const QList<int> pit40 = {20, 5, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33};
    run(CLSID_Pit28_2000, {}, {pick(0)}, table2(pit28));
    run(CLSID_Pit16A_2000, {}, {pick(0)}, table2(pit28));
    run(CLSID_Pit40_2000, {}, {pick(0)}, table2(pit40));
}

TEST_F(PreviousEditionImport, MissingOrDamagedFile)
{
    const QString file = root() + QStringLiteral("ZEFO99/ZEFO.REK");
    ASSERT_TRUE(QFile::remove(file));
    // With no file, the import asks nothing, writes nothing and still returns S_OK.
    EXPECT_TRUE(run(CLSID_Pit37_2000, {}, {}, {}).isEmpty());

    const struct {
        const char* name;
        std::function<void()> damage;
    } cases[] = {
        {"truncated", [&] { ASSERT_TRUE(QFile::resize(file, 3999)); }},
        {"a surname longer than its field",
         [&] {
             QByteArray bytes = quarn::test::readFile(file);
             // Sets the byte at 4000 + 8 to 61, a length the surname field cannot hold.
             bytes[4000 + 8] = 61;
             ASSERT_TRUE(quarn::test::writeFile(file, bytes));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The ledger is rewritten for each case so that one damage does not carry into the next.
        ASSERT_TRUE(movax::test::writeLedger(ledger_.path(), fixture("zefo99.json")));
        c.damage();
        // The single empty Reply answers the error dialog; the import must return E_FAIL.
        const QList<dialogs::Request> asked = run(CLSID_Pit37_2000, {}, {Reply{}}, {}, E_FAIL);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].kind, dialogs::Kind::Error);
        EXPECT_TRUE(asked[0].text.contains(QStringLiteral("uszkodzony"))) << asked[0].text.toStdString();
    }
}

// Into the real declarations: every box written exists and takes its text.
using PreviousEditionIntoDeclarations = ImporterWithDeclarations;

// Imports into real declaration objects and checks that sample boxes hold the expected texts, with
// the first record chosen each time.
TEST_F(PreviousEditionIntoDeclarations, EveryBoxTakesItsText)
{
    ASSERT_TRUE(movax::test::writeLedger(ledger_.path(), fixture("zefo99.json")));
    ASSERT_EQ(importer_->put_Zefo99Path(root() + QStringLiteral("ZEFO99")), S_OK);
    const struct {
        const char* name;
        CLSID clsid;
        QMap<int, QString> texts;
    } cases[] = {
        {"PIT-36", CLSID_Pit36_2000, {{1, "111-222-33-44"}, {14, "03.04.1960"}, {22, "91-001"}, {23, "Łódź 1"}}},
        {"PIT-37", CLSID_Pit37_2000, {{7, "US Łódź-Bałuty"}, {20, "6"}}},
        {"PIT-28", CLSID_Pit28_2000, {{8, "03.04.1960"}, {9, "Polska"}, {17, "91-001"}}},
        {"PIT-16A", CLSID_Pit16A_2000, {{1, "111-222-33-44"}, {18, "Łódź 1"}}},
        {"PIT-40", CLSID_Pit40_2000, {{20, "111-222-33-44"}, {23, "03.04.1960"}, {32, "91-001"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ComPtr<IQuarnDruk> form = importIntoDeclaration(importer_.get(), c.clsid, {pick(0)}, true);
        ASSERT_TRUE(form);
        expectBoxes(form.get(), c.texts, {});
    }
}

} // namespace
