// Every page of the PIT-40 window rendered offscreen on a 1024 x 768 screen and checked
// the way a reader would look at it: no control on top of another, every label with
// room for its text, nothing to scroll sideways, the income table under its headings.
// With ZEFO_RENDER_DIR set, the pages are saved there as PNG files to be looked at.

#include "Pit40TestSupport.h"
#include "tests/forms/PageChecks.h"
#include "tests/forms/WindowTestSupport.h"


namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;

TEST(Pit40Render, EveryPageReadsLikeAPaperForm)
{
    FormWindowHarness h(pit40Class());
    h.model().prepareNew();
    h.model().boxes().setValues(QString::fromUtf8(
        "4=2000\r\n1=526-000-12-46\r\n6=X\r\n34=X\r\n286=X\r\n89=20.03.2001\r\n5=Pierwszy Urząd Skarbowy Warszawa-Śródmieście\r\n"
        "7=Zakład Produkcyjny \"Odra\" Spółka z ograniczoną odpowiedzialnością\r\n8=ZP Odra\r\n9=123456785\r\n"
        "14=Marszałkowska\r\n15=10\r\n20=123-456-32-18\r\n21=Kowalski\r\n22=Jan\r\n23=12.05.1961\r\n"
        "235=X\r\n36=42 000,00\r\n37=1 146,00\r\n39=3 900,00\r\n40=2 000,00\r\n41=500,00\r\n58=3 000,00\r\n"
        "59=1 500,00\r\n61=285,00\r\n70=7 858,20\r\n76=2 560,64\r\n83=300,00\r\n85=31.03.2001\r\n"));
    h.model().recalc();
    h.execute([&h] {
        expectEveryPageReadsWell(h.window(), QStringLiteral("pit40"));
        const QString przychod = QString::fromUtf8("Przychód"), koszty = QStringLiteral("Koszty"),
                      dochod = QString::fromUtf8("Dochód"), zaliczka = QStringLiteral("Zaliczka");
        const struct {
            int box;
            QString heading;
        } cells[] = {
            {36, przychod}, {37, koszty}, {38, dochod}, {39, zaliczka}, {40, przychod}, {41, koszty},
            {42, przychod}, {43, dochod}, {44, zaliczka}, {51, przychod}, {52, dochod}, {53, zaliczka},
            {54, przychod}, {55, koszty}, {56, dochod}, {57, zaliczka}, {62, przychod}, {63, koszty},
            {64, dochod},   {65, zaliczka}, {66, przychod}, {67, koszty}, {68, dochod}, {69, zaliczka},
        };
        for (const auto& c : cells)
            EXPECT_EQ(headingOver(h.control(c.box)), c.heading) << "box " << c.box;
    });
}

} // namespace
