// The comparison of the ways of taxation in the PIT-36 window: F11 sent to the focused
// box opens it, "Wybierz" clicked with the mouse takes the joint return (306, not 206
// as on PIT-37), and the form recalculates; the window rendered offscreen is saved to
// ZEFO_RENDER_DIR when that is set.

#include "Pit36TestSupport.h"

#include "forms/declarations/common/TfrmPorownanie.h"
#include "forms/model/NumberText.h"
#include "tests/forms/ModalWindowDriver.h"
#include "tests/forms/WindowTestSupport.h"
#include "tests/support/Scale2000.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <cstdlib>

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;

TEST(Pit36CompareWindow, F11ThenWybierzTakesTheJointReturn)
{
    FormWindowHarness harness(pit36Class());
    ASSERT_TRUE(harness.window());
    ComPtr<IPodatekDochodowy> calc = quarn::test::scale2000Calculator();
    ASSERT_TRUE(calc);
    harness.model().prepareNew();
    // Business income of one of a couple.
    harness.model().boxes().setValues(QStringLiteral(
        "6=X\r\n12=Nowak\r\n24=Nowak\r\n58=100 000,00\r\n59=30 000,00\r\n62=12 000,00\r\n"));
    ASSERT_EQ(harness.form()->put_TaxCalculator(calc.get()), S_OK);
    double offered = -1;
    QString offeredWay;
    harness.execute([&] {
        harness.window()->showPage(2);
        harness.control(58)->setFocus();
        QApplication::processEvents();
        onModalWindow(kCompareWaysCaption, [&](QWidget* dialog) {
            auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("tblSposoby"));
            ASSERT_TRUE(table);
            const QList<QTableWidgetItem*> selected = table->selectedItems();
            ASSERT_FALSE(selected.isEmpty());
            offeredWay = selected.front()->text();
            offered = parseBoxNumber(selected.at(1)->text()).value_or(-1);
            if (const char* dir = std::getenv("ZEFO_RENDER_DIR"))
                dialog->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/pit36-porownanie.png"));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnWybierz")), Qt::LeftButton);
        });
        FormWindowHarness::key(Qt::Key_F11);
        EXPECT_TRUE(harness.model().boxes().boolValue(306));
        EXPECT_TRUE(qobject_cast<QRadioButton*>(harness.control(306))->isChecked());
        EXPECT_EQ(harness.model().boxes().value(182), 35000); // half of 70 000
        EXPECT_EQ(harness.model().boxes().value(198), offered);
    });
    EXPECT_TRUE(offeredWay.startsWith(QString::fromUtf8("Wspólnie z małżonkiem (poz. 306)"))) << offeredWay.toStdString();
}

} // namespace
