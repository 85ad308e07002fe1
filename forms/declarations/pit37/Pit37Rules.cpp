// The calculation of PIT-37: sixteen steps in the order of the form's lines. Every
// step reads boxes as they stand at that moment (an earlier step may have changed
// them), each read rounded to grosze as the box shows it, and writes its results back
// before the next step reads them.

#include "Pit37.h"

#include "forms/declarations/common/TaxSteps.h"

namespace quarn::forms {
namespace {

// The spouse's income table lies 27 boxes after the taxpayer's (71 = 44 + 27).
constexpr int kSpouse = 27;

// F: income and loss per source, and the totals. Losses are only shown; nothing
// subtracts them.
void incomeTable(Rules& r, int o)
{
    r.set(46 + o, Positive(r.V(44 + o) - r.V(45 + o)));
    r.set(50 + o, Positive(r.V(49 + o)));
    r.set(54 + o, Positive(r.V(52 + o) - r.V(53 + o)));
    r.set(59 + o, Positive(r.V(57 + o) - r.V(58 + o)));
    r.set(64 + o, Positive(r.V(62 + o) - r.V(63 + o)));

    r.set(47 + o, Loss(r.V(44 + o) - r.V(45 + o)));
    r.set(55 + o, Loss(r.V(52 + o) - r.V(53 + o)));
    r.set(60 + o, Loss(r.V(57 + o) - r.V(58 + o)));
    r.set(65 + o, Loss(r.V(62 + o) - r.V(63 + o)));

    r.set(67 + o, r.Sum({44 + o, 49 + o, 52 + o, 57 + o, 62 + o}));
    r.set(68 + o, r.Sum({45 + o, 53 + o, 58 + o, 63 + o}));
    r.set(69 + o, r.Sum({46 + o, 50 + o, 54 + o, 59 + o, 64 + o}));
    r.set(70 + o, r.Sum({48 + o, 51 + o, 56 + o, 61 + o, 66 + o}));
}

// G: social insurance contributions, at most the income they are paid from.
void socialInsurance(Rules& r)
{
    r.set(98, Clamp(r.V(98), 0, r.V(69)));
    r.set(99, Clamp(r.V(99), 0, r.V(96)));
}

void incomeAfterContributions(Rules& r)
{
    r.set(100, r.V(69) - r.V(98));
    r.set(101, r.V(96) - r.V(99));
}

// Deductions from income shown in PIT-O, at most the income after contributions.
void pitOIncomeDeductions(Rules& r)
{
    r.set(102, Clamp(r.V(102), 0, r.V(100)));
    r.set(103, Clamp(r.V(103), 0, r.V(101)));
}

// Housing expenses of PIT-D: what the income of the year takes, the rest carried on.
void housingDeduction(Rules& r)
{
    const Extended income = r.V(100) + r.V(101) - r.V(102) - r.V(103);
    r.set(105, r.V(104) > income ? income : r.V(104));
    r.set(106, r.V(104) - r.V(105));
}

void incomeAfterDeductions(Rules& r)
{
    r.set(107, Positive(r.V(100) + r.V(101) - r.V(102) - r.V(103) - r.V(105)));
}

bool individually(const Rules& r)
{
    return r.checked(6);
}

// The spouse's columns count only in joint taxation.
bool jointly(const Rules& r)
{
    return r.checked(206);
}

// H: the base in full złoty; spouses and single parents are taxed on half of it.
void taxBase(Rules& r)
{
    const Extended income = individually(r) ? r.V(107) : r.V(107) / 2;
    r.set(108, RoundToStep(1, static_cast<double>(income)));
}

// The tax on the base by the year's scale, doubled for the halved base.
void tax(Rules& r, IPodatekDochodowy* calculator)
{
    r.set(109, scaleTax(calculator, r.V(108)));
    if (!individually(r))
        r.set(109, r.V(109) * 2);
}

void taxWithAdditions(Rules& r)
{
    r.set(111, r.V(110) + r.V(109));
}

// I: the health insurance contributions, at most the tax; the spouse's amount is cut
// first, then the taxpayer's.
void healthInsurance(Rules& r)
{
    limitSpouseFirst(r, 112, 113, r.V(111));
}

// Deductions from tax shown in PIT-O, at most what remains of the tax.
void pitOTaxDeductions(Rules& r)
{
    limitSpouseFirst(r, 114, 115, r.V(111) - r.V(112) - r.V(113));
}

void taxAfterDeductions(Rules& r)
{
    r.set(116, r.V(111) - r.Sum({112, 113, 114, 115}));
}

// Housing relief of PIT-D: what the tax of the year takes, the rest carried on.
void housingRelief(Rules& r)
{
    r.set(118, r.V(116) >= r.V(117) ? r.V(117) : r.V(116));
    r.set(119, r.V(117) - r.V(118));
}

// J: the tax due in ten grosze, the advances, and what is to pay or overpaid.
void taxDue(Rules& r)
{
    r.set(120, RoundToStep(0.1, static_cast<double>(r.V(116) - r.V(118))));
}

void advances(Rules& r)
{
    r.set(121, r.V(70) + r.V(97));
}

void settlement(Rules& r)
{
    r.set(122, Positive(r.V(120) - r.V(121)));
    r.set(123, Loss(r.V(120) - r.V(121)));
}

} // namespace

void recalcPit37(BoxModel& boxes, IPodatekDochodowy* calculator)
{
    Rules r(boxes);
    r.setSpouseCounted(jointly(r));
    incomeTable(r, 0);
    incomeTable(r, kSpouse);
    socialInsurance(r);
    incomeAfterContributions(r);
    pitOIncomeDeductions(r);
    housingDeduction(r);
    incomeAfterDeductions(r);
    taxBase(r);
    tax(r, calculator);
    taxWithAdditions(r);
    healthInsurance(r);
    pitOTaxDeductions(r);
    taxAfterDeductions(r);
    housingRelief(r);
    taxDue(r);
    advances(r);
    settlement(r);
}

} // namespace quarn::forms
