// The calculation of PIT-O: the totals of section B, the deductions of C.2 as 19 % of
// the expenses within their limits, and the totals of section C.

#include "PitO.h"

#include "forms/model/Calc.h"

namespace quarn::forms {
namespace {

// The yearly limits of the C.2 deductions, per person.
constexpr double kToolsLimit = 381.9;          // row 2: instruments, books, software
constexpr double kSchoolingPerChild = 982.08;  // row 3: both spouses together, per child
constexpr double kHealthLimit = 327.36;        // row 4: paid health care
constexpr double kTrainingLimit = 381.9;       // row 5: further professional training
constexpr double kUniversityLimit = 670.0;     // row 6: university fees

// B.2: each person's deductions from income; a negative total counts as none.
void incomeDeductions(Rules& r)
{
    r.set(27, Positive(r.Sum({10, 12, 14, 16, 18, 20, 22, 25})));
    r.set(28, Positive(r.Sum({11, 13, 15, 17, 19, 21, 23, 26})));
}

// C.2: every deduction is 19 % of its expenses (box n from box 500 + n).
void nineteenPercent(Rules& r)
{
    for (int n : {33, 34, 35, 36, 38, 39, 40, 41, 42, 43, 44, 45})
        r.set(n, Positive(RoundToGrosze(static_cast<double>(r.V(500 + n) * 0.19))));
}

void limitEach(Rules& r, int taxpayer, int spouse, double limit)
{
    r.set(taxpayer, Clamp(r.V(taxpayer), 0, limit));
    r.set(spouse, Clamp(r.V(spouse), 0, limit));
}

// Row 3: one limit for both spouses, by the number of children in box 37; what is
// above it is taken from the spouse's deduction first.
void schooling(Rules& r)
{
    const Extended both = r.V(38) + r.V(39);
    const Extended limit = Clamp(both, 0, r.V(37) * kSchoolingPerChild);
    if (both <= limit)
        return;
    const Extended excess = both - limit;
    Extended taxpayer = r.V(38);
    Extended spouse = r.V(39) - excess;
    if (spouse < 0) {
        taxpayer += spouse;
        spouse = 0;
    }
    r.set(38, Positive(taxpayer));
    r.set(39, spouse);
}

// C.3: each person's deductions from tax; a negative total counts as none.
void taxDeductions(Rules& r)
{
    r.set(46, Positive(r.Sum({29, 31, 33, 35, 38, 40, 42, 44})));
    r.set(47, Positive(r.Sum({30, 32, 34, 36, 39, 41, 43, 45})));
}

} // namespace

void recalcPitO(BoxModel& boxes)
{
    Rules r(boxes);
    r.setSpouseCounted(PitO::spouseNamed(boxes));
    incomeDeductions(r);
    nineteenPercent(r);
    limitEach(r, 35, 36, kToolsLimit);
    schooling(r);
    limitEach(r, 40, 41, kHealthLimit);
    limitEach(r, 42, 43, kTrainingLimit);
    limitEach(r, 44, 45, kUniversityLimit);
    taxDeductions(r);
}

} // namespace quarn::forms
