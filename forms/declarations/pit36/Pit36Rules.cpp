// The calculation of PIT-36: eighteen steps in the order of the form's lines. Every
// step reads boxes as they stand at that moment (an earlier step may have changed
// them), each read rounded to grosze as the box shows it, and writes its results back
// before the next step reads them.

#include "Pit36.h"

#include "forms/declarations/common/TaxSteps.h"

namespace quarn::forms {
namespace {

// The spouse's income table lies 42 boxes after the taxpayer's (92 = 50 + 42).
constexpr int kSpouse = 42;

// F: income and loss per source, and the totals. Losses are only shown; nothing
// subtracts them.
void incomes(Rules& r, int o)
{
    r.set(52 + o, Positive(r.V(50 + o) - r.V(51 + o)));
    r.set(56 + o, Positive(r.V(55 + o)));
    for (int first : {58, 63, 68, 73, 78, 83})
        r.set(first + 2 + o, Positive(r.V(first + o) - r.V(first + 1 + o)));
}

void losses(Rules& r, int o)
{
    for (int first : {50, 58, 63, 68, 73, 78, 83})
        r.set(first + 3 + o, Loss(r.V(first + o) - r.V(first + 1 + o)));
}

void totals(Rules& r, int o)
{
    r.set(88 + o, r.Sum({50 + o, 55 + o, 58 + o, 63 + o, 68 + o, 73 + o, 78 + o, 83 + o}));
    r.set(89 + o, r.Sum({51 + o, 59 + o, 64 + o, 69 + o, 74 + o, 79 + o, 84 + o}));
    r.set(90 + o, r.Sum({52 + o, 56 + o, 60 + o, 65 + o, 70 + o, 75 + o, 80 + o, 85 + o}));
    r.set(91 + o, r.Sum({54 + o, 57 + o, 62 + o, 67 + o, 72 + o, 77 + o, 82 + o, 87 + o}));
}

// G: income with the children's, less exempt income, earlier losses and social
// insurance; the contributions at most what the income leaves for them.
Extended incomeBeforeContributions(const Rules& r, int spouse)
{
    const int total = spouse ? 132 : 90;
    return r.V(total) + r.V(134 + spouse) - r.V(138 + spouse) - r.V(140 + spouse);
}

void socialInsurance(Rules& r)
{
    for (int s : {0, 1})
        r.set(142 + s, Clamp(r.V(142 + s), 0, incomeBeforeContributions(r, s)));
}

void incomeAfterContributions(Rules& r)
{
    for (int s : {0, 1})
        r.set(144 + s, Positive(incomeBeforeContributions(r, s) - r.V(142 + s)));
}

// H: deductions of PIT-O, then investment expenses, each at most the income left.
void pitOIncomeDeductions(Rules& r)
{
    for (int s : {0, 1})
        r.set(146 + s, Clamp(r.V(146 + s), 0, r.V(144 + s)));
}

void investmentExpenses(Rules& r)
{
    for (int s : {0, 1})
        r.set(150 + s, Clamp(r.V(150 + s), 0, r.V(144 + s) - r.V(146 + s)));
}

// Housing expenses of PIT-D: what the income of the year takes, the rest carried on.
void housingDeduction(Rules& r)
{
    const Extended income = r.Sum({144, 145}) - r.Sum({146, 147, 150, 151});
    r.set(155, r.V(154) > income ? income : r.V(154));
    r.set(156, r.V(154) - r.V(155));
}

void taxableIncome(Rules& r)
{
    r.set(179, Positive(r.Sum({169, 170}) + r.Sum({144, 145}) -
                        r.Sum({146, 147, 150, 151, 155, 157, 158, 159, 160, 161, 162})));
}

bool individually(const Rules& r)
{
    return r.checked(6);
}

// The spouse's columns count only in joint taxation.
bool jointly(const Rules& r)
{
    return r.checked(306);
}

// J: the base in full złoty; spouses and single parents are taxed on half of it.
void taxBase(Rules& r)
{
    const Extended income = individually(r) ? r.V(179) : r.V(179) / 2;
    r.set(182, RoundToStep(1, static_cast<double>(income)));
}

// The tax by the scale; with exempt foreign income, the scale's average rate on the
// income with the foreign one (four decimals) applied to the base. Doubled for the
// halved base.
void tax(Rules& r, IPodatekDochodowy* calculator)
{
    const Extended factor = individually(r) ? 1 : 2;
    if (r.V(180) <= 0 && r.V(181) <= 0) {
        r.set(183, scaleTax(calculator, r.V(182)));
        r.set(183, r.V(183) * factor);
        return;
    }
    const Extended income = individually(r) ? r.V(179) + r.V(180) : (r.V(179) + r.V(180) + r.V(181)) / 2;
    const Extended incomeTax = scaleTax(calculator, income);
    const double rate = income > 0 ? RoundToStep(0.0001, static_cast<double>(incomeTax / income)) : 0;
    r.set(183, RoundToGrosze(static_cast<double>(r.V(182) * rate)) * factor);
}

void taxWithAdditions(Rules& r)
{
    r.set(187, Positive(r.V(183) + r.V(184) - r.Sum({185, 186})));
}

// K: the health insurance contributions, at most the tax; then PIT-O's deductions
// from tax, at most what remains. The spouse's amount is cut first each time.
void healthInsurance(Rules& r)
{
    limitSpouseFirst(r, 188, 189, r.V(187));
}

void pitOTaxDeductions(Rules& r)
{
    limitSpouseFirst(r, 190, 191, r.V(187) - r.V(188) - r.V(189));
}

// Housing relief of PIT-D: what the tax of the year takes, the rest carried on.
void housingRelief(Rules& r)
{
    const Extended rest = r.V(187) - r.Sum({188, 189, 190, 191});
    r.set(193, r.V(192) > rest ? rest : r.V(192));
    r.set(194, r.V(192) - r.V(193));
}

// L: the tax due in ten grosze, never below 0, the advances of both and of the
// children, and what is to pay or overpaid.
void taxDue(Rules& r)
{
    r.set(195, r.V(187) - r.Sum({188, 189, 190, 191, 193}));
    r.set(198, RoundToStep(0.1, static_cast<double>(Positive(r.Sum({195, 196, 197})))));
}

void advances(Rules& r)
{
    r.set(199, r.Sum({91, 133, 136, 137}));
}

void settlement(Rules& r)
{
    r.set(200, Positive(r.V(198) - r.V(199)));
    r.set(201, Loss(r.V(198) - r.V(199)));
}

} // namespace

void recalcPit36(BoxModel& boxes, IPodatekDochodowy* calculator)
{
    Rules r(boxes);
    r.setSpouseCounted(jointly(r));
    incomes(r, 0);
    incomes(r, kSpouse);
    losses(r, 0);
    losses(r, kSpouse);
    totals(r, 0);
    totals(r, kSpouse);
    socialInsurance(r);
    incomeAfterContributions(r);
    pitOIncomeDeductions(r);
    investmentExpenses(r);
    housingDeduction(r);
    taxableIncome(r);
    taxBase(r);
    tax(r, calculator);
    taxWithAdditions(r);
    healthInsurance(r);
    pitOTaxDeductions(r);
    housingRelief(r);
    taxDue(r);
    advances(r);
    settlement(r);
}

} // namespace quarn::forms
