// Every page of the attachments' windows rendered offscreen on a 1024 x 768 screen,
// filled, and checked the way a reader would look at it. With ZEFO_RENDER_DIR set, the
// pages are saved there as PNG files to be looked at.

#include "AttachmentClasses.h"

#include "tests/forms/RenderCases.h"

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;

TEST(AttachmentRender, EveryPageReadsLikeAPaperForm)
{
    expectEveryCaseReadsWell({
        {"pito", CLSID_PitO_2000,
         "4=Kowalski\r\n5=Jan\r\n7=Kowalska\r\n8=Anna\r\n10=1 200,00\r\n11=300,00\r\n24=darowizna na cele kultu\r\n"
         "25=150,00\r\n37=1\r\n533=1 000,00\r\n538=4 000,00\r\n539=2 000,00\r\n544=10 000,00\r\n", 5},
        {"pitm", CLSID_PitM_2000,
         "3=Kowalski\r\n4=Jan\r\n6=1 200,00\r\n8=100,00\r\n9=5 000,00\r\n10=6 000,00\r\n14=2 000,00\r\n"
         "15=500,00\r\n19=800,00\r\n", 2},
        {"pitc", CLSID_PitC_2000, "2=Kowalski\r\n3=Jan\r\n5=6 666,67\r\n6=3 333,33\r\n8=4 000,00\r\n", 2},
    });
}

} // namespace
