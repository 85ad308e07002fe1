#pragma once
// The arithmetic every declaration's calculation rules are written with. Rules read
// boxes with V (a read is rounded to the box's decimals, as the box shows it), compute
// sums, differences and comparisons in extended precision, and store results with set,
// which the box's decimals then round:
//
//   Rules r(form.boxes());
//   r.set(46, Positive(r.V(44) - r.V(45)));
//   r.set(67, r.Sum({44, 49, 52, 57, 62}));
//   r.set(98, Clamp(r.V(98), 0, r.V(69)));
//   r.set(108, RoundToStep(1, r.V(107) / 2));

#include "BoxModel.h"
#include "shared/Rounding.h"

#include <initializer_list>

namespace quarn::forms {

using Extended = long double;
using quarn::RoundToGrosze;
using quarn::RoundToStep;

// x when x >= 0, else 0: the income part of a difference.
inline Extended Positive(Extended x)
{
    return x >= 0 ? x : 0;
}

// 0 when x >= 0, else |x|: the loss part of a difference.
inline Extended Loss(Extended x)
{
    return x >= 0 ? 0 : -x;
}

// x kept between low and high; a high below low counts as low, so a deduction is
// never negative even when the income it is limited by is.
inline Extended Clamp(Extended x, Extended low, Extended high)
{
    const Extended top = high > low ? high : low;
    const Extended atLeastLow = x > low ? x : low;
    return atLeastLow < top ? atLeastLow : top;
}

// Each number rounded to grosze, then added up.
Extended SumOf(std::initializer_list<Extended> numbers);

// Boxes read and written by number for a form's rules.
//
// The spouse's boxes (marked "M") count only while the declaration says the spouse is
// taxed with the taxpayer: otherwise they read as 0 and the rules leave what the user
// typed in them alone, so switching back to joint taxation brings it back. A box that
// refuses negative amounts reads a negative one (from an old stored form) as 0.
class Rules {
public:
    explicit Rules(BoxModel& boxes) : boxes_(boxes) {}

    // Whether the spouse's boxes count; they do until a declaration says otherwise.
    void setSpouseCounted(bool counted) { spouseCounted_ = counted; }
    bool spouseCounted() const { return spouseCounted_; }

    // Value of numeric box n (0 when there is none, and as above).
    Extended V(int n) const;
    // Stores x into numeric box n (rounded to the double nearest first, then to the
    // box's decimals). A result that is not a finite number stops the rules. The
    // spouse's typed boxes are not written while the spouse does not count.
    void set(int n, Extended x);
    // x as box n would hold it: rounded to the box's decimals.
    Extended held(int n, Extended x) const;
    bool checked(int n) const { return boxes_.boolValue(n); }
    // Value of each listed box rounded to grosze, added in the listed order.
    Extended Sum(std::initializer_list<int> boxNumbers) const;

    BoxModel& boxes() const { return boxes_; }

private:
    BoxModel& boxes_;
    bool spouseCounted_ = true;
};

} // namespace quarn::forms
