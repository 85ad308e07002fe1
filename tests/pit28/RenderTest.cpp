// Every page of PIT-28, PIT-28A and PIT-28B rendered offscreen on a 1024 x 768 screen,
// filled, and checked the way a reader would look at it (tests/forms/PageChecks.h).
// With ZEFO_RENDER_DIR set, the pages are saved there as PNG files to be looked at.

#include "Pit28TestSupport.h"

#include "tests/forms/RenderCases.h"

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;

TEST(Pit28Render, EveryPageReadsLikeAPaperForm)
{
    expectEveryCaseReadsWell({
        {"pit28", CLSID_Pit28_2000,
         "1=111-222-33-32\r\n5=Urząd Skarbowy Kraków-Krowodrza\r\n6=Nowak\r\n7=Anna\r\n8=01.02.1960\r\n9=Polska\r\n"
         "10=małopolskie\r\n16=Kraków\r\n17=31-150\r\n18=Kraków\r\n19=120 000,00\r\n20=55 000,00\r\n"
         "21=1 234 567,89\r\n22=10 000,00\r\n23=5 000,00\r\n25=33 333,33\r\n43=4 000,00\r\n47=3 000,00\r\n"
         "65=250,00\r\n70=1 500,00\r\n76=600,00\r\n84=90 000,00\r\n90=9 000,00\r\n91=9 100,00\r\n92=9 200,00\r\n"
         "93=9 300,00\r\n94=9 400,00\r\n95=2\r\n96=1\r\n",
         3},
        {"pit28a", CLSID_Pit28A_2000,
         "1=111-222-33-32\r\n3=Nowak\r\n4=Anna\r\n5=01.02.1960\r\n6=handel detaliczny\r\n7=12345678512347\r\n"
         "8=Kraków, ul. Długa 1\r\n9=120 000,00\r\n11=2 500,50\r\n13=300,00\r\n",
         2},
        {"pit28b", CLSID_Pit28B_2000,
         "1=111-222-33-32\r\n3=Nowak\r\n4=Anna\r\n5=01.02.1960\r\n6=1\r\n7=Nowak i Wspólnicy s.c.\r\n"
         "8=Nowak Anna\r\n9=Kowalski Jan\r\n16=111-222-33-32\r\n18=Kraków, ul. Długa 1\r\n19=usługi\r\n"
         "20=33,333333\r\n24=1 000 000,00\r\n33=Druga s.c.\r\n46=50\r\n48=10 000,00\r\n",
         2},
    });
}

} // namespace
