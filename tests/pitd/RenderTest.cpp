// Every page of the PIT-D window rendered offscreen on a 1024 x 768 screen and checked
// the way a reader would look at it (tests/forms/PageChecks.h). With ZEFO_RENDER_DIR
// set, the pages are saved there as PNG files to be looked at.

#include "PitDTestSupport.h"
#include "tests/forms/PageChecks.h"


namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;

using PitDRender = PitDWindowFixture;

TEST_F(PitDRender, EveryPageReadsLikeAPaperForm)
{
    // A filled attachment of spouses, so every section carries amounts.
    boxes().setValues(QStringLiteral(
        "3=Kowalski\r\n4=Jan\r\n15=Kowalska\r\n16=Anna\r\n227=X\r\n29=2\r\n30=50\r\n32=20 000,00\r\n"
        "33=15 000,00\r\n37=100 000,00\r\n39=12 000,00\r\n61=80,00\r\n64=5 000,00\r\n69=10 000,00\r\n"
        "72=6 000,00\r\n87=X\r\n91=2 000,00\r\n59=1 000,00\r\n60=2 000,00\r\n"));
    // The rows of the relief table (page 3) read in up to five lines, as on paper.
    execute([this] { expectEveryPageReadsWell(window_, QStringLiteral("pitd"), [](int page) { return page == 2 ? 5 : 2; }); });
}

} // namespace
