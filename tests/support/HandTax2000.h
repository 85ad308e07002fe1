#pragma once
// A PIT-36 or PIT-37 settled by hand in whole grosze, the way a taxpayer does it on
// paper with the 2000 scale: the base in full złoty (halved for spouses taxed jointly
// and for single parents, the tax then doubled), the deductions from the tax taken off it
// as far as it goes, the tax due in tens of grosze, and the advances against
// it. Halves round up.

#include "Scale2000.h"

#include <algorithm>

namespace quarn::test {

// One person's share of a return, in grosze.
struct PersonGrosze {
    long long income = 0;   // income less the deductions from income
    long long fromTax = 0;  // deducted from the tax: health contribution, reliefs
    long long advances = 0; // the advances paid
};

struct SettledGrosze {
    long long base = 0; // złoty
    long long tax = 0;
    long long taxDue = 0;
    long long toPay = 0;
    long long refund = 0;
};

// The return of `p` taxed alone (halved false) or on half its income (halved true).
inline SettledGrosze settleByHand(const PersonGrosze& p, bool halved)
{
    const long long income = std::max(0LL, p.income);
    SettledGrosze r;
    r.base = halved ? (income + 100) / 200 : (income + 50) / 100;
    r.tax = statutoryTax2000Grosze(r.base) * (halved ? 2 : 1);
    const long long afterHealth = r.tax - std::min(p.fromTax, r.tax);
    r.taxDue = (afterHealth + 5) / 10 * 10;
    r.toPay = std::max(0LL, r.taxDue - p.advances);
    r.refund = std::max(0LL, p.advances - r.taxDue);
    return r;
}

// The two of a couple as one joint return.
inline PersonGrosze together(const PersonGrosze& a, const PersonGrosze& b)
{
    return {a.income + b.income, a.fromTax + b.fromTax, a.advances + b.advances};
}

} // namespace quarn::test
