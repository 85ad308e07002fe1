// The calculation of PIT-D: sixteen steps in the order of the form's sections. Every
// step reads boxes as they stand at that moment (an earlier step may have changed
// them), each read rounded to grosze as the box shows it. The spouses' split in
// sections C and E is theirs to type and is not touched.

#include "PitD.h"

#include "forms/model/Calc.h"

#include <algorithm>

namespace quarn::forms {
namespace {

// The statutory limits of 2000.
constexpr double kRentalFlatLimit = 154000;  // per flat to let, and the own-housing limit
constexpr double kHousingReliefLimit = 29260;
constexpr double kSavingsReliefLimit = 9240;
constexpr double kRenovationThreshold = 462;

Extended grosze(Extended x)
{
    return RoundToGrosze(static_cast<double>(x));
}

// B.1: building flats to let. With one investment the limit is 154 000 zł per flat
// times the co-ownership share; otherwise the taxpayer states it. A share cannot
// exceed the whole building: more than 100 % counts as 100 %.
void rentalBuilding(Rules& r)
{
    r.set(29, Positive(r.V(29)));
    r.set(30, Clamp(r.V(30), 0, 100));
    if (r.checked(PitD::kOneInvestment))
        r.set(31, r.V(30) / 100 * (r.V(29) * kRentalFlatLimit));
    else
        r.set(31, Positive(r.V(31)));
    r.set(33, Clamp(r.V(33), 0, Positive(r.V(31) - r.V(32))));
    r.set(35, r.Sum({32, 33, 34}));
}

// B.2: own housing, within what is left of the 154 000 zł limit.
void ownHousing(Rules& r)
{
    r.set(37, Positive(r.V(37)));
    r.set(38, Clamp(r.V(38), 0, r.V(37)));
    r.set(41, Clamp(r.Sum({39, 40}), 0, Positive(kRentalFlatLimit - r.V(37))));
    r.set(42, r.Sum({37, 41}));
}

// B.3 to B.5: the expenses together, less what employer loans financed, plus those
// loans repaid.
void incomeDeductionTotals(Rules& r)
{
    r.set(43, r.Sum({35, 42}));
    r.set(50, Positive(r.Sum({46, 47, 48, 49})));
    r.set(51, Positive(r.V(50) + (r.V(43) - r.Sum({44, 45}))));
}

// B.6 to B.8: what is left for 2000, split between flat-rate revenue and income.
void incomeDeductionFor2000(Rules& r)
{
    r.set(52, Positive(r.V(52)));
    r.set(53, Positive(r.V(53)));
    r.set(54, Positive(r.V(53) + (r.V(51) - r.V(52))));
    r.set(55, Clamp(r.V(55), 0, r.V(54)));
    r.set(56, r.V(54) - r.V(55));
}

// D.1 row 1: land, 19 % of the price of 350 m2, less the limit used.
void land(Rules& r)
{
    r.set(61, Positive(r.V(61)));
    r.set(261, grosze(r.V(61) * 350 * 0.19));
    r.set(63, Positive(r.V(261) - r.V(62)));
    r.set(65, Clamp(r.V(64) * 0.19, 0, r.V(63)));
}

// D.1 rows 2 and 3: cooperative contributions and building, under one limit reduced
// by 19 % of the own-housing expenses deducted from income.
void contributionsAndBuilding(Rules& r)
{
    r.set(66, Positive(kHousingReliefLimit - grosze(r.V(41) * 0.19)));
    r.set(68, Positive(r.V(66) - r.V(67)));
    r.set(70, grosze((r.V(71) + r.V(69)) * 0.19));
}

// D.1 row 4: 30 % of the housing savings, at most 9 240 zł.
void savings(Rules& r)
{
    r.set(73, grosze(r.V(72) * 0.3));
    r.set(73, Clamp(r.V(73), 0, kSavingsReliefLimit));
}

// Rows 2-4 share the limit of 68: the savings give way first, then row 2-3 itself.
void commonLimit(Rules& r)
{
    if (r.V(68) < r.V(73) + r.V(70)) {
        r.set(73, r.V(73) - ((r.V(73) + r.V(70)) - r.V(68)));
        if (r.V(73) < 0) {
            r.set(70, Positive(r.V(73) + r.V(70)));
            r.set(73, 0);
        }
    }
}

void reliefTotals(Rules& r)
{
    r.set(74, r.Sum({62, 67}));
    r.set(75, r.Sum({63, 68}));
    r.set(76, r.Sum({64, 69, 71, 72}));
    r.set(77, r.Sum({65, 70, 73}));
    r.set(78, r.Sum({62, 65}));
    r.set(79, r.Sum({67, 70, 73}));
}

// D.3: expenses covered by exempt revenue reduce the relief by 10 % of them. No more
// can be covered than the exempt revenue, nor than was spent.
void exemptRevenue(Rules& r)
{
    r.set(80, Positive(r.V(80)));
    r.set(81, r.Sum({64, 69, 71}));
    r.set(82, Clamp(r.V(82), 0, std::min(r.V(80), r.V(81))));
    r.set(83, grosze(r.V(82) * 0.1));
}

// D.4 and D.5: exempt income reduces the relief by 20 % of it.
void exemptIncome(Rules& r)
{
    r.set(84, Positive(r.V(84)));
    r.set(85, grosze(r.V(84) * 0.2));
    r.set(86, Positive(r.V(77) - r.Sum({83, 85})));
}

// D.6: renovation, 19 % of the expenses of at least 462 zł, within the limit of what
// was renovated.
void renovation(Rules& r)
{
    r.set(90, renovationLimit(r.checked(PitD::kFlat), r.checked(PitD::kBuilding), r.checked(PitD::kGas)));
    if (r.V(91) < kRenovationThreshold)
        r.set(91, 0);
    r.set(92, Clamp(grosze(r.V(91) * 0.19), 0, r.V(90)));
}

// D.7 to D.9: the relief of 2000 less the savings spent, plus what the tax of 1999
// did not cover, split between the flat-rate tax and the income tax.
void reliefFor2000(Rules& r)
{
    r.set(93, Positive(r.V(93)));
    r.set(94, Positive(r.Sum({86, 92}) - r.V(93)));
    r.set(95, Positive(r.V(95)));
    r.set(96, r.Sum({94, 95}));
    r.set(97, Clamp(r.V(97), 0, r.V(96)));
    r.set(98, r.V(96) - r.V(97));
}

} // namespace

double renovationLimit(bool flat, bool building, bool gas)
{
    double limit = building ? 4620 : flat ? 3850 : 0;
    // The gas installation adds to a flat or a building; alone it gives nothing.
    if (gas && limit > 0)
        limit += 770;
    return limit;
}

void recalcPitD(BoxModel& boxes)
{
    Rules r(boxes);
    rentalBuilding(r);
    ownHousing(r);
    incomeDeductionTotals(r);
    incomeDeductionFor2000(r);
    land(r);
    contributionsAndBuilding(r);
    savings(r);
    commonLimit(r);
    reliefTotals(r);
    exemptRevenue(r);
    exemptIncome(r);
    renovation(r);
    reliefFor2000(r);
}

} // namespace quarn::forms
