// The attachments' windows driven offscreen: captions, pages and their first boxes,
// and PIT-O's spouse boxes, open only when the window is shown with the spouse named.

#include "AttachmentClasses.h"

#include "tests/forms/WindowTestSupport.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;

// The spouse's typed boxes of PIT-O, and the spouse's computed boxes (never typed).
const int kPitOSpouseBoxes[] = {2,  7,  8,  9,  11, 13, 15, 17, 19, 21, 23, 26, 30, 32, 534, 536, 539, 541, 543, 545};
const int kPitOSpouseResults[] = {28, 34, 36, 39, 41, 43, 45, 47};

class PitOWindow : public ::testing::Test {
protected:
    void SetUp() override { h_.model().prepareNew(); }

    // Which of the spouse's typed boxes are enabled in the running window.
    std::vector<int> enabledSpouseBoxes() const
    {
        std::vector<int> enabled;
        for (int n : kPitOSpouseBoxes)
            if (h_.control(n) && h_.control(n)->isEnabled())
                enabled.push_back(n);
        return enabled;
    }

    FormWindowHarness h_{formClassOf(CLSID_PitO_2000)};
};

TEST_F(PitOWindow, CaptionAndPages)
{
    EXPECT_EQ(h_.window()->windowTitle(), QStringLiteral("PIT - O"));
    EXPECT_EQ(h_.window()->objectName(), QStringLiteral("frmPitO"));
    ASSERT_TRUE(h_.window()->pageControl());
    EXPECT_EQ(h_.window()->pageControl()->count(), 2);
    EXPECT_EQ(h_.window()->pageControl()->tabText(1), QStringLiteral("Strona 2"));
}

TEST_F(PitOWindow, SpouseBoxesOpenOnlyWhenShownWithTheSpouseNamed)
{
    const std::vector<int> all(std::begin(kPitOSpouseBoxes), std::end(kPitOSpouseBoxes));
    std::vector<int> shownUnnamed, afterTyping, shownNamed;
    bool resultsDisabled = true;
    h_.model().boxes().setValue(11, 500);
    h_.execute([&] {
        shownUnnamed = enabledSpouseBoxes();
        // A surname put in while the window runs changes nothing until it is shown again.
        h_.model().boxes().setStringValue(7, QStringLiteral("Kowalska"));
        afterTyping = enabledSpouseBoxes();
    });
    // Disabled, the spouse's amount stayed as it was.
    EXPECT_EQ(h_.model().boxes().value(11), 500);
    h_.execute([&] {
        shownNamed = enabledSpouseBoxes();
        for (int n : kPitOSpouseResults)
            resultsDisabled = resultsDisabled && h_.control(n) && !h_.control(n)->isEnabled();
    });
    EXPECT_TRUE(shownUnnamed.empty());
    EXPECT_TRUE(afterTyping.empty());
    EXPECT_EQ(shownNamed, all);
    EXPECT_TRUE(resultsDisabled);
    // Named, the spouse's amount counts.
    EXPECT_EQ(h_.model().boxes().value(28), 500);
}

TEST_F(PitOWindow, PagesAndTheirFirstBoxes)
{
    bool first = false, second = false, secondByEnter = false, stayed = false;
    std::vector<int> afterPageKeys;
    h_.execute([&] {
        first = h_.window()->activePage() == 1 && h_.focusedOn(1);
        // Page Up and Page Down do not turn PIT-O's pages.
        h_.key(Qt::Key_PageDown);
        afterPageKeys.push_back(h_.window()->activePage());
        h_.key(Qt::Key_2, Qt::AltModifier);
        second = h_.window()->activePage() == 2 && h_.focusedOn(29);
        h_.key(Qt::Key_PageUp);
        afterPageKeys.push_back(h_.window()->activePage());
        h_.key(Qt::Key_1, Qt::AltModifier);
        // Enter on the page tabs turns to the next page, not past the last.
        h_.window()->pageControl()->tabBar()->setFocus();
        h_.key(Qt::Key_Return);
        secondByEnter = h_.window()->activePage() == 2 && h_.focusedOn(29);
        h_.window()->pageControl()->tabBar()->setFocus();
        h_.key(Qt::Key_Return);
        stayed = h_.window()->activePage() == 2;
    });
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    EXPECT_TRUE(secondByEnter);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(afterPageKeys, (std::vector<int>{1, 2}));
}

TEST_F(PitOWindow, TypedExpensesGiveTheirDeductionOnEnter)
{
    QString shown;
    h_.execute([&] {
        h_.window()->showPage(2);
        h_.control(544)->setFocus();
        h_.type(QStringLiteral("10000"));
        h_.key(Qt::Key_Return);
        if (auto* edit = qobject_cast<QLineEdit*>(h_.control(44)))
            shown = edit->text();
    });
    EXPECT_EQ(shown, QStringLiteral("670,00"));
    EXPECT_EQ(h_.model().boxes().value(46), 670);
}

// A click on either choice recalculates at once.
TEST(PitMWindow, ChoiceOfParentRecalculates)
{
    FormWindowHarness h(formClassOf(CLSID_PitM_2000));
    h.model().prepareNew();
    h.model().boxes().setValue(6, 1000.02);
    QString one, both;
    const auto shown29 = [&h] {
        auto* edit = qobject_cast<QLineEdit*>(h.control(29));
        return edit ? edit->text() : QString();
    };
    h.execute([&] {
        QTest::mouseClick(qobject_cast<QAbstractButton*>(h.control(128)), Qt::LeftButton);
        one = shown29();
        QTest::mouseClick(qobject_cast<QAbstractButton*>(h.control(28)), Qt::LeftButton);
        both = shown29();
    });
    EXPECT_EQ(one, QStringLiteral("1 000,02"));
    EXPECT_EQ(both, QStringLiteral("500,01"));
}

TEST(AttachmentWindows, CaptionsAndFirstBoxes)
{
    const struct {
        CLSID clsid;
        const char* caption;
        const char* objectName;
    } cases[] = {
        {CLSID_PitM_2000, "PIT-M", "frmPitM"},
        {CLSID_PitC_2000, "PIT-C", "frmPitC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        FormWindowHarness h(formClassOf(c.clsid));
        h.model().prepareNew();
        EXPECT_EQ(h.window()->windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_EQ(h.window()->objectName(), QString::fromLatin1(c.objectName));
        bool onFirst = false;
        h.execute([&] { onFirst = h.focusedOn(1); });
        EXPECT_TRUE(onFirst);
    }
}

} // namespace
