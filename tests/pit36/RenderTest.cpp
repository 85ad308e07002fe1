// Every page of the PIT-36 window rendered offscreen on a 1024 x 768 screen and
// checked the way a reader would look at it: no control on top of another, every
// label with room for its text, nothing to scroll sideways. With ZEFO_RENDER_DIR set,
// the pages are saved there as PNG files to be looked at.

#include "Pit36TestSupport.h"
#include "tests/forms/PageChecks.h"
#include "tests/forms/WindowTestSupport.h"

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;

TEST(Pit36Render, EveryPageReadsLikeAPaperForm)
{
    FormWindowHarness h(pit36Class());
    h.model().prepareNew();
    // A filled return for spouses with foreign income.
    h.model().boxes().setValues(QStringLiteral(
        "306=X\r\n58=120 000,00\r\n59=45 000,00\r\n62=14 000,00\r\n92=30 000,00\r\n96=3 000,00\r\n"
        "142=6 000,00\r\n143=3 000,00\r\n140=1 000,00\r\n1140=za lata 1998-1999\r\n180=8 000,00\r\n"
        "188=1 200,00\r\n12=Kowalski\r\n13=Jan\r\n24=Kowalska\r\n25=Anna\r\n"));
    h.execute([&h] { expectEveryPageReadsWell(h.window(), QStringLiteral("pit36")); });
}

} // namespace
