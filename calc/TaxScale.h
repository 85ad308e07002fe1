#pragma once
// The progressive tax scale of one year and the tax on a base by it.

#include <QString>

#include <optional>
#include <vector>

namespace quarn::calc {

// One bracket of a scale, in the order the scale file gives its keys.
struct TaxBracket {
    double lower = 0;    // "OD": the lowest base of the bracket, złoty
    double upper = 0;    // "DO": the upper limit, exclusive
    double rate = 0;     // "TAX": percent of the excess over the previous upper limit
    double addition = 0; // "ADD": amount added to the tax, złoty; may be negative
};

class TaxScale {
public:
    // A scale holds at most this many brackets.
    static constexpr int kMaxBrackets = 100;
    // An upper limit from this value up marks the open end of the scale.
    static constexpr double kOpenEnd = 99999999999.0;

    // An empty scale: the zero bracket alone.
    TaxScale() = default;

    // Replaces the brackets (the zero bracket stays in front); at most kMaxBrackets.
    void setBrackets(std::vector<TaxBracket> brackets);
    void clear();

    // The number of brackets, not counting the zero bracket.
    int count() const { return static_cast<int>(brackets_.size()) - 1; }
    // Bracket 0 is the zero bracket, 1..count() the scale's own.
    const TaxBracket& bracket(int n) const { return brackets_[static_cast<std::size_t>(n)]; }

    // The tax on base, rounded to step. With spouses, half the base is taxed and the
    // tax doubled. Arithmetic only: no allocation, never throws.
    double tax(double base, double step, bool spouses) const noexcept;

    // One cell of the table as text with two decimals and the regional decimal
    // separator: column 0 lower limit, 1 upper limit ("i więcej" for the open end),
    // 2 rate, 3 addition, any other column empty text. Nothing for a row outside
    // 0..count().
    std::optional<QString> cellText(int column, int row) const;

private:
    std::vector<TaxBracket> brackets_{TaxBracket{}};
};

} // namespace quarn::calc
