// The calculation of PIT-40: nine steps in the order of the form's lines. Every step
// reads boxes as they stand at that moment, each read rounded to grosze as the box
// shows it, and writes its results back before the next step reads them.

#include "Pit40.h"

#include "forms/model/Calc.h"

namespace quarn::forms {
namespace {

// G: income per source. Revenue and costs under art. 22 sub. 9 p. 3 count in the
// wages row.
void incomePerSource(Rules& r)
{
    r.set(38, Positive(r.V(40) + r.V(36) - (r.V(41) + r.V(37))));
    r.set(43, Positive(r.V(42)));
    r.set(46, Positive(r.V(45)));
    r.set(49, Positive(r.V(48)));
    r.set(52, Positive(r.V(51)));
    r.set(56, Positive(r.V(54) - r.V(55)));
    r.set(60, Positive(r.V(58) - r.V(59)));
    r.set(64, Positive(r.V(62) - r.V(63)));
}

void totals(Rules& r)
{
    r.set(66, r.Sum({36, 40, 42, 45, 48, 51, 54, 58, 62}));
    r.set(67, r.Sum({37, 41, 55, 59, 63}));
    r.set(68, r.Sum({38, 43, 46, 49, 52, 56, 60, 64}));
    r.set(69, r.Sum({39, 44, 47, 50, 53, 57, 61, 65}));
}

// G.1: the social insurance contributions the payer deducted.
void incomeAfterContributions(Rules& r)
{
    r.set(71, Positive(r.V(68) - r.V(70)));
}

// G.2: compulsory membership fees and benefits paid back; the base in full złoty.
void taxBase(Rules& r)
{
    r.set(74, RoundToStep(1, static_cast<double>(Positive(r.V(71) - (r.V(73) + r.V(72))))));
}

// H: the tax on the base by the year's scale, with the allowance, never for spouses.
// Without a calculator, or when it fails, the tax is 0 and the form goes on.
void tax(Rules& r, IPodatekDochodowy* calculator)
{
    double tax = 0;
    if (calculator
        && FAILED(calculator->ObliczPodatek(static_cast<double>(r.V(74)), 0.01, VARIANT_TRUE, VARIANT_FALSE, &tax)))
        tax = 0;
    r.set(75, tax);
}

// The health contribution deducted: what the payer took, at most the tax.
void healthContribution(Rules& r)
{
    r.set(77, Clamp(r.V(76), 0, r.V(75)));
}

void taxDue(Rules& r)
{
    r.set(78, RoundToStep(0.1, static_cast<double>(r.V(75) - r.V(77))));
}

// The tax due against the advances the payer took: to collect or to give back.
void difference(Rules& r)
{
    r.set(79, Positive(r.V(78) - r.V(69)));
    r.set(80, Loss(r.V(78) - r.V(69)));
}

// I and J: what was collected from March's pay, or counted towards March's advance,
// at most the difference; the rest from April's pay or back in cash.
void settlement(Rules& r)
{
    r.set(81, Clamp(r.V(81), 0, r.V(79)));
    r.set(82, r.V(79) - r.V(81));
    r.set(83, Clamp(r.V(83), 0, r.V(80)));
    r.set(84, r.V(80) - r.V(83));
}

} // namespace

void recalcPit40(BoxModel& boxes, IPodatekDochodowy* calculator)
{
    Rules r(boxes);
    incomePerSource(r);
    totals(r);
    incomeAfterContributions(r);
    taxBase(r);
    tax(r, calculator);
    healthContribution(r);
    taxDue(r);
    difference(r);
    settlement(r);
}

} // namespace quarn::forms
