// PIT-28 and its attachments on the model: the defaults of a new declaration, the
// share rule of PIT-28B, and the re-totalling of the revenue table from the stored
// attachments read through the real attachment components.

#include "Pit28TestSupport.h"

#include "forms/declarations/pit28b/Pit28B.h"
#include "forms/window/SmallDialogs.h"
#include "tests/support/HostDefaults.h"
#include "tests/support/TestEnv.h"

#include <QDate>
#include <QLabel>
#include <QTemporaryDir>

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;

TEST(Pit28Defaults, YearDateAndTheAddressFromTheHostsDefaults)
{
    QTemporaryDir dir;
    const QString ini = QString::fromUtf8(
        "[default]\r\ndefault_kraj_text=Polska\r\ndefault_wojewodztwo_text=małopolskie\r\n"
        "default_powiat_text=krakowski\r\ndefault_gmina_text=Zabierzów\r\ndefault_miasto_text=Kraków\r\n"
        "default_kod_text=31-150\r\ndefault_poczta_text=Kraków 1\r\n");
    ASSERT_TRUE(quarn::test::writeHostDefaults(dir.path(), ini));
    auto form = makePit28Form(dir.path());
    const QString before = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    form->prepareNew();
    const QString after = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    const BoxModel& b = form->boxes();

    EXPECT_EQ(b.stringValue(4), QStringLiteral("2000"));
    EXPECT_TRUE(b.stringValue(101) == before || b.stringValue(101) == after) << b.stringValue(101).toStdString();
    const std::pair<int, const char*> address[] = {{9, "Polska"},     {10, "małopolskie"}, {11, "krakowski"},
                                                   {12, "Zabierzów"}, {16, "Kraków"},      {17, "31-150"},
                                                   {18, "Kraków 1"}};
    for (const auto& [box, text] : address)
        EXPECT_EQ(b.stringValue(box), QString::fromUtf8(text)) << box;
    // Nothing else is filled in: no revenue, no attachments.
    EXPECT_EQ(b.stringValue(5), QString());
    EXPECT_EQ(b.value(95), 0);
    for (int i = 0; i < Pit28::kAttachmentCount; ++i)
        EXPECT_EQ(b.stringValue(kAttachmentValuesBox + i), QString()) << i;
}

TEST(Pit28Defaults, MissingDefaultsFileLeavesTheAddressEmpty)
{
    QTemporaryDir empty;
    auto form = makePit28Form(empty.path());
    form->prepareNew();
    for (int box : {9, 10, 11, 12, 16, 17, 18})
        EXPECT_TRUE(form->boxes().stringValue(box).remove(QLatin1Char('_')).remove(QLatin1Char('-')).trimmed().isEmpty())
            << box;
    EXPECT_EQ(form->boxes().stringValue(4), QStringLiteral("2000"));
}

// A share above the whole counts as the whole even where the box holds one (the edit
// control and a Values text refuse it; the rules write through unchecked).
TEST(Pit28BShares, AShareHeldAboveAHundredPercentCountsAsTheWhole)
{
    Form form(formClassOf(CLSID_Pit28B_2000), formClassOf(CLSID_Pit28B_2000).makeDeclaration());
    BoxModel& b = form.boxes();
    ASSERT_TRUE(b.find(20));
    b.find(20)->setValue(250);
    b.setValue(22, 1000);
    b.setValue(46, 40);
    b.setValue(48, 500);
    form.recalc();
    EXPECT_EQ(b.value(20), 100);
    EXPECT_EQ(b.value(27), 1000);
    EXPECT_EQ(b.value(28), 1000);
    EXPECT_EQ(b.value(54), 200);
    EXPECT_EQ(b.value(59), 1200);
    EXPECT_EQ(b.value(64), 1200);
}

// The re-totalling through the real PIT-28A and PIT-28B of the tax form server.
class Pit28Retotal : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(quarn::test::registerLibrary(quarn::test::binDir() + QStringLiteral("zefo_2000.so")));
    }
    void SetUp() override { form_->prepareNew(); }

    void store(int index, const char* values)
    {
        form_->boxes().setStringValue(kAttachmentValuesBox + index,
                                      packAttachmentValues(QString::fromUtf8(values)));
    }
    std::vector<double> row(int first) const
    {
        std::vector<double> v;
        for (int k = 0; k < 5; ++k)
            v.push_back(form_->boxes().value(first + k));
        return v;
    }

    std::unique_ptr<Form> form_ = makePit28Form();
};

TEST_F(Pit28Retotal, OwnBusinessRowFromBoxesNineToThirteenOfAllFour)
{
    store(0, "9=100,00\r\n13=1,00\r\n14=101,00\r\n");
    store(1, "10=200,00\r\n");
    // 2 never opened: adds 0.
    store(3, "11=300,00\r\n12=4,05\r\n");
    form_->boxes().setValue(19, 99999); // a stale total
    form_->boxes().setValue(25, 77);    // the partnerships' row is not touched
    Pit28::retotalPit28A(form_->boxes());
    EXPECT_EQ(row(19), (std::vector<double>{100, 200, 300, 4.05, 1}));
    EXPECT_EQ(form_->boxes().value(25), 77);
    // The wait message was shown, and is closed again.
    ASSERT_TRUE(infoWindow());
    EXPECT_FALSE(infoWindow()->isVisible());
    const auto* label = infoWindow()->findChild<QLabel*>(QStringLiteral("lbInfo"));
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->text().contains(QString::fromUtf8("Trwa przeliczanie załączników.")));
    EXPECT_TRUE(label->text().contains(QStringLiteral("Czekaj cierpliwie...")));
}

TEST_F(Pit28Retotal, PartnershipRowFromBoxesFiftyNineToSixtyThreeOfAllFour)
{
    store(4, "59=0,01\r\n60=10,00\r\n");
    store(5, "59=0,02\r\n63=5,50\r\n");
    store(7, "61=1 000,00\r\n62=2,00\r\n");
    store(0, "9=100,00\r\n"); // a PIT-28A is not read for this row
    Pit28::retotalPit28B(form_->boxes());
    EXPECT_EQ(row(25), (std::vector<double>{0.03, 10, 1000, 2, 5.5}));
    EXPECT_EQ(form_->boxes().value(19), 0);
}

// One component reads the four texts in turn: an amount a text holds but the box
// refuses (a negative revenue, from an older or outside text) must not leave the
// previous attachment's amount in the box to be counted twice.
TEST_F(Pit28Retotal, AnAmountRefusedByTheBoxIsNotTheOneReadBefore)
{
    store(0, "9=100,00\r\n");
    store(1, "9=-300,00\r\n10=5,00\r\n");
    Pit28::retotalPit28A(form_->boxes());
    EXPECT_EQ(row(19), (std::vector<double>{100, 5, 0, 0, 0}));
}

TEST_F(Pit28Retotal, NoStoredAttachmentsGiveZero)
{
    form_->boxes().setValue(20, 50);
    Pit28::retotalPit28A(form_->boxes());
    EXPECT_EQ(row(19), (std::vector<double>(5, 0.0)));
}

} // namespace
