// The PIT-D window driven offscreen: its pages and their first boxes, the spouse's
// boxes opened by the spouse's surname at showing, the limit box 31 following the
// number of investments, and the clicks that recalculate.

#include "PitDTestSupport.h"

#include <QTabWidget>

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;

using PitDWindow = PitDWindowFixture;

// Box 15 (the spouse's surname) and the boxes that open and close with it: 17 in all. Apart from
// 15, these are the boxes the model marks as the spouse's.
const int kSpouseBoxes[] = {2, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 58, 60, 100, 102};

TEST_F(PitDWindow, CaptionAndPages)
{
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("PIT-D"));
    EXPECT_EQ(window_->objectName(), QStringLiteral("frmPitD"));
    QTabWidget* pages = window_->pageControl();
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pages->tabText(i), QStringLiteral("Strona %1").arg(i + 1));
    EXPECT_FALSE(window_->toolButton(QStringLiteral("btnZalaczniki")));
}

// Both cases run on one fixture. Each execute shows the window again, and the boxes are read while
// it is showing.
TEST_F(PitDWindow, SpouseBoxesOpenOnlyWhenShownWithTheSpousesSurname)
{
    const struct {
        const char* surname;
        bool open;
    } cases[] = {{"", false}, {"Kowalska", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.surname);
        boxes().setStringValue(15, QString::fromUtf8(c.surname));
        int enabled = 0;
        bool taxpayerOpen = false;
        execute([&] {
            for (int n : kSpouseBoxes)
                enabled += control(n)->isEnabled() ? 1 : 0;
            // The taxpayer's own boxes stay open whether or not a spouse is named.
            taxpayerOpen = control(1)->isEnabled() && control(3)->isEnabled() && control(57)->isEnabled();
        });
        // The whole group opens or none of it does.
        EXPECT_EQ(enabled, c.open ? static_cast<int>(std::size(kSpouseBoxes)) : 0);
        EXPECT_TRUE(taxpayerOpen);
    }
}

TEST_F(PitDWindow, SurnameTypedAfterShowingOpensNothingUntilShownAgain)
{
    bool openAfterTyping = true;
    execute([&] {
        // processEvents lets any pending update run. Box 16 still stays closed, because the
        // surname is only looked at when the window is shown.
        boxes().setStringValue(15, QStringLiteral("Kowalska"));
        QApplication::processEvents();
        openAfterTyping = control(16)->isEnabled();
    });
    EXPECT_FALSE(openAfterTyping);
    bool openWhenShownAgain = false;
    execute([&] { openWhenShownAgain = control(16)->isEnabled(); });
    EXPECT_TRUE(openWhenShownAgain);
}

TEST_F(PitDWindow, LimitComputedForOneInvestmentAndKeptForMore)
{
    // Flats (29) and share (30) are filled before showing, so box 31 has something to compute from
    // once one investment is chosen.
    boxes().setValue(29, 2);
    boxes().setValue(30, 50);
    bool typedAtFirst = false, typedWithOne = true, typedWithMore = false;
    double withOne = 0, withMore = 0, typedLater = 0;
    execute([&] {
        typedAtFirst = control(31)->isEnabled();
        // Choosing one investment (227) closes box 31 and computes 154 000. Choosing more (327)
        // reopens it and keeps that amount.
        click(227);
        typedWithOne = control(31)->isEnabled();
        withOne = boxes().value(31);
        click(327);
        typedWithMore = control(31)->isEnabled();
        withMore = boxes().value(31);
        boxes().setValue(31, 100000);
        // Clicking 327 again keeps the 100 000 already in box 31.
        click(327);
        typedLater = boxes().value(31);
    });
    EXPECT_TRUE(typedAtFirst);
    EXPECT_FALSE(typedWithOne);
    EXPECT_EQ(withOne, 154000);
    EXPECT_TRUE(typedWithMore);
    EXPECT_EQ(withMore, 154000);
    EXPECT_EQ(typedLater, 100000);
}

TEST_F(PitDWindow, ShareAboveTheWholeBuildingCannotBeTyped)
{
    double share = 0, flats = 0;
    execute([&] {
        control(30)->setFocus();
        // The model refuses a share above 100 and 10 000 flats, so "150" keeps 15 and "12345"
        // keeps 1234.
        QTest::keyClicks(control(30), QStringLiteral("150"));
        control(29)->setFocus();
        QTest::keyClicks(control(29), QStringLiteral("12345"));
        key(Qt::Key_Tab);
        share = boxes().value(30);
        flats = boxes().value(29);
    });
    // The last digit of each is refused as it is typed.
    EXPECT_EQ(share, 15);
    EXPECT_EQ(flats, 1234);
}

TEST_F(PitDWindow, RenovationClicksRecalculate)
{
    // 19 % of 30 000 is 5 700, above every limit, so each deduction equals its limit.
    boxes().setValue(91, 30000);
    std::vector<double> limits, deductions;
    execute([&] {
        window_->showPage(4);
        // The clicks toggle building, then gas, then building off, then flat. That leaves
        // building; building and gas; gas alone; flat and gas. The limits are 4620, 5390, 0 and
        // 4620, matching the model's table.
        for (int n : {88, 89, 88, 87}) {
            click(n);
            limits.push_back(boxes().value(90));
            deductions.push_back(boxes().value(92));
        }
    });
    EXPECT_EQ(limits, (std::vector<double>{4620, 5390, 0, 4620}));
    EXPECT_EQ(deductions, (std::vector<double>{4620, 5390, 0, 4620}));
}

TEST_F(PitDWindow, PagesAndTheirFirstBoxes)
{
    std::vector<std::pair<int, bool>> seen; // page, focus on its first box
    const int first[] = {1, 36, 61, 84};
    execute([&] {
        const auto note = [&] {
            const int page = window_->activePage();
            // The range check keeps first[] from being indexed outside its four entries if
            // activePage returns another page.
            seen.push_back({page, page >= 1 && page <= 4 && focusedOn(first[page - 1])});
        };
        note();
        for (int i = 0; i < 4; ++i) {
            // The fourth PageDown, on page 4, stays there; the PageUp after it goes back to page
            // 3.
            key(Qt::Key_PageDown);
            note();
        }
        key(Qt::Key_PageUp);
        note();
    });
    EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{1, true}, {2, true}, {3, true}, {4, true}, {4, true},
                                                       {3, true}}));
}

} // namespace
