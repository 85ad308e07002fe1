#include "TaxScale.h"

#include "platform/RegionalSettings.h"
#include "shared/Rounding.h"


namespace quarn::calc {

void TaxScale::setBrackets(std::vector<TaxBracket> brackets)
{
    if (brackets.size() > static_cast<std::size_t>(kMaxBrackets))
        brackets.resize(static_cast<std::size_t>(kMaxBrackets));
    brackets.insert(brackets.begin(), TaxBracket{});
    brackets_ = std::move(brackets);
}

void TaxScale::clear()
{
    brackets_.assign(1, TaxBracket{});
}

double TaxScale::tax(double base, double step, bool spouses) const noexcept
{
    // Spouses are taxed on half the joint base (to the grosz), then to full złoty.
    double b = spouses ? RoundToStep(0.01, base / 2) : base;
    b = RoundToStep(1, b);

    // The first bracket holding the base; its lower limit serves only this search.
    std::size_t n = 0;
    for (std::size_t i = 1; i < brackets_.size(); ++i) {
        if (brackets_[i].lower <= b && b < brackets_[i].upper) {
            n = i;
            break;
        }
    }
    // A base from the last upper limit up is still taxed by the last bracket: no
    // scale file can name a limit no income reaches.
    if (n == 0 && brackets_.size() > 1 && b >= brackets_.back().upper)
        n = brackets_.size() - 1;
    if (n == 0)
        return 0;

    // The rate applies to the excess over the previous bracket's upper limit; the
    // bracket's addition carries the tax on everything below it.
    const double excess = b - brackets_[n - 1].upper;
    double t = RoundToStep(0.01, brackets_[n].rate / 100 * excess);
    t += brackets_[n].addition;
    if (spouses)
        t *= 2;
    if (t < 0)
        t = 0;
    return RoundToStep(step, t);
}

std::optional<QString> TaxScale::cellText(int column, int row) const
{
    if (row < 0 || row > count())
        return std::nullopt;
    const TaxBracket& b = bracket(row);
    const RegionalSettings& regional = RegionalSettings::current();
    switch (column) {
    case 0:
        return regional.formatFixed(b.lower, 2);
    case 1:
        if (b.upper >= kOpenEnd)
            return QStringLiteral("i więcej");
        return regional.formatFixed(b.upper, 2);
    case 2:
        return regional.formatFixed(b.rate, 2);
    case 3:
        return regional.formatFixed(b.addition, 2);
    default:
        return QString();
    }
}

} // namespace quarn::calc
