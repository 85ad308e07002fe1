// The calculation of PIT-28: twelve steps in the order of the form's lines. Every step
// reads boxes as they stand at that moment, each read rounded to grosze as the box
// shows it, and writes its results back before the next step reads them.

#include "Pit28.h"

#include "FlatRates.h"

#include "forms/model/Calc.h"

namespace quarn::forms {
namespace {

// C: the revenue per rate of the business on the taxpayer's own name (19-23) and of
// the partnerships (25-29), their totals per rate (31-35) and in all (36).
void revenueTable(Rules& r)
{
    r.set(24, r.Sum({19, 20, 21, 22, 23}));
    r.set(30, r.Sum({25, 26, 27, 28, 29}));
    for (int k = 0; k < kFlatRateCount; ++k)
        r.set(31 + k, r.Sum({19 + k, 25 + k}));
    r.set(36, r.Sum({24, 30}));
}

// Each rate's share of the whole revenue in percent; none without revenue.
void shares(Rules& r)
{
    const Extended whole = r.V(36);
    for (int k = 0; k < kFlatRateCount; ++k)
        r.set(37 + k, whole > 0 ? RoundToStep(0.01, static_cast<double>(r.V(31 + k) / whole * 100)) : 0);
}

// D: losses, social insurance and the deductions of PIT-O.
void deductions(Rules& r)
{
    r.set(45, Positive(r.Sum({42, 43, 44})));
    r.set(46, Positive(r.V(36) - r.V(45)));
}

// D.2: the housing expenses of PIT-D the revenue left takes this year, the rest
// carried on; D.3 all deductions of the year.
void housingExpenses(Rules& r)
{
    r.set(48, r.V(46) > r.V(47) ? r.V(47) : r.V(46));
    r.set(49, Positive(r.V(47) - r.V(48)));
    r.set(50, r.V(48) + r.V(45));
}

// E: the deductions shared out over the rates by their shares, none above the revenue
// of its rate.
void deductionsPerRate(Rules& r)
{
    for (int k = 0; k < kFlatRateCount; ++k)
        r.set(51 + k, RoundToGrosze(static_cast<double>(r.V(50) * r.V(37 + k) / 100)));
    for (int k = 0; k < kFlatRateCount; ++k)
        r.set(51 + k, Clamp(r.V(51 + k), 0, r.V(31 + k)));
}

// F: the base of each rate in full złoty.
void bases(Rules& r)
{
    for (int k = 0; k < kFlatRateCount; ++k)
        r.set(56 + k, RoundToStep(1, static_cast<double>(r.V(31 + k) - r.V(51 + k))));
    r.set(61, Positive(r.Sum({56, 57, 58, 59, 60})));
}

// G: the flat tax per rate; at the lowered rate the user types the tax, kept between
// 0 and its base.
void flatTax(Rules& r)
{
    for (int k = 0; k < kFlatRateCount; ++k) {
        const double base = static_cast<double>(r.V(56 + k));
        if (k == kLoweredRate)
            r.set(62 + k, RoundToGrosze(static_cast<double>(Clamp(r.V(62 + k), 0, base))));
        else
            r.set(62 + k, RoundToGrosze(base * kFlatRates[static_cast<std::size_t>(k)]));
    }
    r.set(67, r.Sum({62, 63, 64, 65, 66}));
}

// G.2 with additions, H.1-H.3: health insurance, PIT-O and investment reliefs, each at
// most what remains.
void deductionsFromTax(Rules& r)
{
    r.set(69, Positive(r.V(68) + r.V(67)));
    r.set(70, Clamp(r.V(70), 0, r.V(69)));
    r.set(71, r.V(69) - r.V(70));
    r.set(72, Clamp(r.V(72), 0, r.V(71)));
    r.set(73, r.V(71) - r.V(72));
    r.set(75, Positive(r.V(73) - r.V(74)));
}

// H.4: the housing relief of PIT-D the tax takes this year, the rest carried on.
void housingRelief(Rules& r)
{
    r.set(77, r.V(76) > r.V(75) ? r.V(75) : r.V(76));
    r.set(78, Positive(r.V(76) - r.V(77)));
    r.set(79, r.V(75) - r.V(77));
}

// H.5 and I: the flood and additional reliefs, then the tax due in ten grosze.
void taxDue(Rules& r)
{
    r.set(82, Positive(r.V(79) - r.Sum({80, 81})));
    r.set(83, RoundToStep(0.1, static_cast<double>(r.V(82))));
}

// J: what was paid for January to November and by the housing savings banks, and what
// is to pay or overpaid.
void settlement(Rules& r)
{
    for (int n : {84, 85, 86})
        r.set(n, Positive(r.V(n)));
    r.set(87, r.Sum({84, 85, 86}));
    r.set(88, Positive(r.V(83) - r.V(87)));
    r.set(89, Loss(r.V(83) - r.V(87)));
}

// K: the monthly amounts in ten grosze, never negative.
void monthlyAmounts(Rules& r)
{
    for (int n = 90; n <= 94; ++n)
        r.set(n, RoundToStep(0.1, static_cast<double>(Positive(r.V(n)))));
}

} // namespace

void recalcPit28(BoxModel& boxes)
{
    Rules r(boxes);
    revenueTable(r);
    shares(r);
    deductions(r);
    housingExpenses(r);
    deductionsPerRate(r);
    bases(r);
    flatTax(r);
    deductionsFromTax(r);
    housingRelief(r);
    taxDue(r);
    settlement(r);
    monthlyAmounts(r);
}

} // namespace quarn::forms
