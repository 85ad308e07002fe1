/*
 * Gives the tax form server its table of declaration classes as one static array of rows. Each row
 * holds a class identifier, its names and texts, two file names, a number and a group of three
 * numbers, and a factory for its declaration. Which factory goes in is settled when the file is
 * compiled, so one table serves both the data-side build and the windowed one. Callers walk the
 * returned span and match rows by clsid.
 */
#include "FormClasses.h"

#include "forms/declarations/common/Declarations.h"
#include "interfaces/ClassIds.h"

// The component library builds this table with every declaration's data side
// (ZEFO_FORMS_DATA_SIDE); its window module and the programs that link the windows in
// build it with the windowed declarations.
#ifdef ZEFO_FORMS_DATA_SIDE
#define ZEFO_DECLARATION(name) &make##name##Data
#else
// ZEFO_DECLARATION(Pit37) gives &makePit37 here and &makePit37Data in the data-side build; either
// way the row's last field is a factory pointer that the row's users call to make the declaration.
#define ZEFO_DECLARATION(name) &make##name
#endif

namespace quarn::forms {

// A declaration module (forms/declarations) plugs in by naming its factory, declared in
// declarations/common/Declarations.h, in the last field of its row.
std::span<const FormClass> formClasses()
{
    // The array is static, so the span returned below keeps pointing at live rows after the call,
    // and it is built on first use. Its order is the order in which callers see the classes, and a
    // lookup by clsid stops at the first matching row.
    static const FormClass rows[] = {
        {CLSID_Pit36_2000, "Pit36_2000", "Formularz Podatkowy PIT-36", "frmPit36", "PIT-36",
         "PIT-36 Zeznanie o wysokości osiągniętego dochodu", "pit-36.scr", "pit-36.html", 4, {12, 13, 203}, ZEFO_DECLARATION(Pit36)},
        {CLSID_Pit37_2000, "Pit37_2000", "Formularz Podatkowy PIT-37", "frmPit37", "PIT-37",
         "PIT-37 Zeznanie o wysokości osiągniętego dochodu", "pit-37.scr", "pit-37.html", 3, {12, 13, 125}, ZEFO_DECLARATION(Pit37)},
        {CLSID_Pit40_2000, "Pit40_2000", "Formularz Podatkowy PIT-40", "frmPit40", "PIT-40",
         "PIT-40 Obliczenie podatku od dochodu uzyskanego przez podatnika", "pit-40.scr", "pit-40.html", 3,
         {21, 22, 0}, ZEFO_DECLARATION(Pit40)},
        {CLSID_Pit28_2000, "Pit28_2000", "Formularz Podatkowy PIT-28", "frmPit28", "PIT-28",
         "PIT-28 Informacja o wysokości przychodu i należnego ryczałtu", "pit-28.scr", "pit-28.html", 4, {6, 7, 0},
         ZEFO_DECLARATION(Pit28)},
        {CLSID_Pit28A_2000, "Pit28A_2000", "Załącznik PIT-28A", "frmPit28A", "PIT-28A",
         "PIT-28A Informacja o przychodach z działalności prowadzonej na własne nazwisko", "pit-28a.scr",
         "pit-28a.html", 1, {3, 4, 0}, ZEFO_DECLARATION(Pit28A)},
        {CLSID_Pit28B_2000, "Pit28B_2000", "Załącznik PIT-28B", "frmPit28B", "PIT-28B",
         "PIT-28B Informacja o przychodach z działalności w formie spółek cywilnych", "pit-28b.scr", "pit-28b.html", 2,
         {3, 4, 0}, ZEFO_DECLARATION(Pit28B)},
        {CLSID_Pit16A_2000, "Pit16A_2000", "Formularz Podatkowy PIT-16A", "frmPit16A", "PIT-16A",
         "PIT-16A Informacja o składkach na ubezpieczenie zdrowotne", "pit-16a.scr", "pit-16a.html", 1, {6, 7, 0},
         ZEFO_DECLARATION(Pit16A)},
        {CLSID_PitD_2000, "PitD_2000", "Załącznik PIT-D", "frmPitD", "PIT-D",
         "PIT-D Informacja o odliczeniu wydatków mieszkaniowych", "pit-d.scr", "pit-d.html", 4, {3, 4, 0}, ZEFO_DECLARATION(PitD)},
        {CLSID_PitO_2000, "PitO_2000", "Załącznik PIT-O", "frmPitO", "PIT-O",
         "PIT-O Informacja o odliczeniach od dochodu i podatku", "pit-o.scr", "pit-o.html", 2, {4, 5, 0}, ZEFO_DECLARATION(PitO)},
        {CLSID_PitM_2000, "PitM_2000", "Załącznik PIT-M", "frmPitM", "PIT-M",
         "PIT-M Informacja o dochodach małoletnich dzieci", "pit-m.scr", "pit-m.html", 1, {3, 4, 0}, ZEFO_DECLARATION(PitM)},
        {CLSID_PitC_2000, "PitC_2000", "Załącznik PIT-C", "frmPitC", "PIT-C",
         "PIT-C Informacja o obliczeniu dochodu zwolnionego od podatku", "pit-c.scr", "pit-c.html", 1, {2, 3, 0},
         ZEFO_DECLARATION(PitC)},
    };
    // The array of 11 rows converts to a span over all of them.
    return rows;
}

} // namespace quarn::forms
