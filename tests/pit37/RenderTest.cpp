// Every page of the PIT-37 window rendered offscreen on a 1024 x 768 screen and
// checked the way a reader would look at it: no control on top of another, every
// label with room for its text, nothing to scroll sideways, computed results as dark
// as typed amounts. With ZEFO_RENDER_DIR set, the pages are saved there as PNG files
// to be looked at.

#include "Pit37TestSupport.h"
#include "tests/forms/PageChecks.h"
#include "tests/forms/WindowTestSupport.h"

#include "forms/window/TfrmDruk.h"

#include <QLineEdit>

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;

TEST(Pit37Render, EveryPageReadsLikeAPaperForm)
{
    FormWindowHarness h(pit37Class());
    h.model().prepareNew();
    // A filled return for spouses, so the tinted results carry amounts.
    h.model().boxes().setValues(QStringLiteral(
        "206=X\r\n44=48 000,00\r\n45=1 146,00\r\n48=6 480,00\r\n71=24 000,00\r\n72=1 146,00\r\n98=8 980,80\r\n"
        "112=2 926,44\r\n12=Kowalski\r\n13=Jan\r\n"));
    h.execute([&h] {
        TfrmDruk* window = h.window();
        expectEveryPageReadsWell(window, QStringLiteral("pit37"));
        // Computed results read as dark as typed amounts.
        auto* typed = qobject_cast<QLineEdit*>(window->controlOf(44));
        auto* computed = qobject_cast<QLineEdit*>(window->controlOf(120));
        ASSERT_TRUE(typed && computed);
        EXPECT_FALSE(computed->isEnabled());
        EXPECT_EQ(computed->palette().color(QPalette::Disabled, QPalette::Text),
                  typed->palette().color(QPalette::Active, QPalette::Text));
    });
}

} // namespace
