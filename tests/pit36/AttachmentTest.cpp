// The six attachments of PIT-36 on the form's model, with the stand-in attachment
// components registered in the test's registry under their class identifiers (their
// Execute is answered by the test's script): what each gets copied, where its totals
// go, and the return with its attachments stored and reopened.

#include "Pit36TestSupport.h"

#include <QTemporaryDir>

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;
using quarn::dialogs::ScriptedAnswers;

class Pit36Attachments : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(quarn::test::registerLibrary(kFakeAttachments)); }

    void SetUp() override
    {
        form_ = makePit36Form(dir_.path());
        form_->prepareNew();
        BoxModel& b = boxes();
        b.setStringValue(1, QStringLiteral("1112223344"));
        b.setStringValue(2, QStringLiteral("5556667788"));
        b.setStringValue(12, QStringLiteral("Kowalski"));
        b.setStringValue(13, QStringLiteral("Jan"));
        b.setStringValue(14, QStringLiteral("01021960"));
        b.setStringValue(24, QStringLiteral("Kowalska"));
        b.setStringValue(25, QStringLiteral("Anna"));
        b.setStringValue(26, QStringLiteral("03041962"));
        b.setBoolValue(306, true);
        b.setValue(58, 90000);
        b.setValue(92, 40000);
        b.setValue(184, 5000); // tax enough for the deductions from it, without a calculator
    }

    BoxModel& boxes() { return form_->boxes(); }

    // Opens attachment `index`, answering the PIT-D question with `choice`.
    bool open(int index, int choice = -1)
    {
        return Pit36::openAttachment(*form_, index, [this, choice](const QString& title, const QStringList&, int) {
            asked_ << title;
            return choice;
        });
    }

    QTemporaryDir dir_;
    std::unique_ptr<Form> form_;
    QStringList asked_;
};

// Each attachment gets the identification of the return, and its totals go into the
// return's boxes; the attachment's whole data is kept in 1000 + k.
TEST_F(Pit36Attachments, IdentificationCopiedAndTotalsTakenOver)
{
    struct Case {
        const char* name;
        int index;
        const char* caption;
        std::vector<std::pair<int, const char*>> copied; // attachment box, text it got
        QStringList typed;                                // into the attachment
        int choice;                                       // in the PIT-D question
        std::vector<std::pair<int, double>> taken;        // return box, amount
    };
    const std::vector<Case> cases = {
        {"PitO", Pit36::PitO, "PIT-O",
         {{1, "111-222-33-44"}, {2, "555-666-77-88"}, {3, "2000"}, {4, "Kowalski"}, {5, "Jan"},
          {6, "01.02.1960"}, {7, "Kowalska"}, {8, "Anna"}, {9, "03.04.1962"}},
         {"27=1000", "28=500", "46=300", "47=200"}, -1,
         {{39, 1}, {146, 1000}, {147, 500}, {190, 300}, {191, 200}}},
        {"PitDTheTaxpayersPart", Pit36::PitD, "PIT-D",
         {{1, "111-222-33-44"}, {2, "555-666-77-88"}, {3, "Kowalski"}, {5, "01.02.1960"}, {15, "Kowalska"},
          {17, "03.04.1962"}},
         {"56=9000", "59=6000", "60=3000", "98=900", "101=600", "102=300"}, 1,
         {{37, 1}, {154, 6000}, {192, 600}}},
        {"PitMOfBothParents", Pit36::PitM, "PIT-M",
         {{1, "111-222-33-44"}, {2, "2000"}, {3, "Kowalski"}, {4, "Jan"}, {5, "01.02.1960"}},
         {"29=4000", "30=400"}, -1,
         {{38, 1}, {134, 4000}, {136, 400}, {135, 4000}, {137, 400}}},
        {"PitMOfTheTaxpayerOnly", Pit36::PitM, "PIT-M", {},
         {"128=X", "29=4000", "30=400"}, -1,
         {{38, 1}, {134, 4000}, {136, 400}, {135, 0}, {137, 0}}},
        {"SpousePitMOfTheSpouseOnly", Pit36::SpousePitM, "PIT-M",
         {{1, "555-666-77-88"}, {2, "2000"}, {3, "Kowalska"}, {4, "Anna"}, {5, "03.04.1962"}},
         {"128=X", "29=2500", "30=250"}, -1,
         {{38, 1}, {134, 0}, {136, 0}, {135, 2500}, {137, 250}}},
        {"SpousePitMOfBothParents", Pit36::SpousePitM, "PIT-M", {},
         {"29=2500", "30=250"}, -1,
         {{134, 2500}, {136, 250}, {135, 2500}, {137, 250}}},
        {"PitC", Pit36::PitC, "PIT-C",
         {{1, "111-222-33-44"}, {2, "Kowalski"}, {3, "Jan"}, {4, "01.02.1960"}},
         {"11=7000"}, -1,
         {{138, 7000}, {139, 0}}},
        {"SpousePitC", Pit36::SpousePitC, "PIT-C",
         {{1, "555-666-77-88"}, {2, "Kowalska"}, {3, "Anna"}, {4, "03.04.1962"}},
         {"11=3000"}, -1,
         {{138, 0}, {139, 3000}}},
        {"FourOpensPitO", 4, "PIT-O", {{1, "111-222-33-44"}}, {"27=10"}, -1, {{39, 1}, {146, 10}}},
        {"FiveOpensPitD", 5, "PIT-D", {{1, "111-222-33-44"}}, {"56=20", "98=2"}, 0, {{37, 1}, {154, 20}, {192, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ScriptedAnswers script;
        script.then(confirmWith(c.typed));
        EXPECT_TRUE(open(c.index, c.choice));
        ASSERT_EQ(script.asked().size(), 1);
        EXPECT_EQ(script.asked()[0].caption, QString::fromLatin1(c.caption));
        const QString seen = script.asked()[0].text;
        for (const auto& [n, text] : c.copied)
            EXPECT_EQ(lineOf(seen, n), QString::fromUtf8(text)) << n;
        for (const auto& [n, amount] : c.taken)
            EXPECT_EQ(boxes().value(n), amount) << n;
        EXPECT_NE(boxes().stringValue(1000 + c.index), QString());
        for (int k = 0; k < Pit36::kAttachmentSlots; ++k) {
            if (k != c.index) {
                EXPECT_EQ(boxes().stringValue(1000 + k), QString()) << k;
            }
        }
    }
}

// PIT-M comes up for both parents unless it was stored for one of them; its count
// is set only while none is given.
TEST_F(Pit36Attachments, PitMForBothParentsUnlessStoredOtherwiseAndItsCountKept)
{
    {
        ScriptedAnswers script;
        script.then(confirmWith({QStringLiteral("128=X"), QStringLiteral("29=100")}));
        ASSERT_TRUE(open(Pit36::PitM));
        EXPECT_EQ(lineOf(script.asked()[0].text, 28), QStringLiteral("X"));
        EXPECT_EQ(lineOf(script.asked()[0].text, 128), QStringLiteral(" "));
    }
    boxes().setValue(38, 3);
    ScriptedAnswers script;
    script.then(confirmWith());
    ASSERT_TRUE(open(Pit36::PitM));
    EXPECT_EQ(lineOf(script.asked()[0].text, 28), QStringLiteral(" "));
    EXPECT_EQ(lineOf(script.asked()[0].text, 128), QStringLiteral("X"));
    EXPECT_EQ(boxes().value(38), 3);
}

TEST_F(Pit36Attachments, PitDWithoutAChoiceCountsItButTakesNothing)
{
    boxes().setValue(154, 77);
    ScriptedAnswers script;
    script.then(confirmWith({QStringLiteral("56=9000")}));
    EXPECT_TRUE(open(Pit36::PitD, -1));
    EXPECT_EQ(asked_, QStringList{QString::fromUtf8("PIT-D: Które odliczenia pobrać?")});
    EXPECT_EQ(boxes().value(37), 1);
    EXPECT_EQ(boxes().value(154), 77);
}

TEST_F(Pit36Attachments, EscapedAttachmentChangesNothing)
{
    const QString before = boxes().values();
    ScriptedAnswers script;
    script.then(escape());
    EXPECT_FALSE(open(Pit36::SpousePitM));
    EXPECT_EQ(boxes().values(), before);
    EXPECT_FALSE(open(8));
    EXPECT_FALSE(open(-1));
    EXPECT_EQ(script.asked().size(), 1);
}

// The register keeps the return's Values and Comments; a fresh return loaded from
// them opens its PIT-O and PIT-D with their data and comments as they were confirmed.
TEST_F(Pit36Attachments, ReturnWithPitOAndPitDStoredAndReopenedIntact)
{
    {
        ScriptedAnswers script;
        script.then(confirmWith({QStringLiteral("27=1 500,00"), QStringLiteral("#27=darowizna")}))
            .then(confirmWith({QStringLiteral("56=8 000,00"), QStringLiteral("98=800,00")}));
        ASSERT_TRUE(open(Pit36::PitO));
        ASSERT_TRUE(open(Pit36::PitD, 0));
    }
    form_->recalc();
    const QString values = boxes().values();
    const QString comments = form_->comments().text();

    std::unique_ptr<Form> reopened = makePit36Form(dir_.path());
    reopened->prepareNew();
    reopened->boxes().setValues(values);
    reopened->comments().setText(comments);
    reopened->recalc();
    EXPECT_EQ(reopened->boxes().values(), values);
    for (int n : {37, 39, 146, 154, 192, 179, 198})
        EXPECT_EQ(reopened->boxes().value(n), boxes().value(n)) << n;

    ScriptedAnswers script;
    script.then(escape()).then(escape());
    EXPECT_FALSE(Pit36::openAttachment(*reopened, Pit36::PitO, {}));
    EXPECT_FALSE(Pit36::openAttachment(*reopened, Pit36::PitD, {}));
    ASSERT_EQ(script.asked().size(), 2);
    EXPECT_EQ(lineOf(script.asked()[0].text, 27), QStringLiteral("1 500,00"));
    EXPECT_TRUE(script.asked()[0].items.contains(QStringLiteral("Comments=27=darowizna^%1*")))
        << script.asked()[0].items.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lineOf(script.asked()[1].text, 56), QStringLiteral("8 000,00"));
    EXPECT_EQ(lineOf(script.asked()[1].text, 98), QStringLiteral("800,00"));
    EXPECT_EQ(reopened->boxes().values(), values);
}

} // namespace
