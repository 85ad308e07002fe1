#pragma once
// The five rates of the flat tax on recorded revenue in 2000, always in this order on
// PIT-28 and its attachments: 3,0 %, 5,5 %, 8,5 %, the rate lowered under art. 22 of
// the tax ordinance (its amount is typed, not computed), and 20 %.

#include "forms/model/FormLayout.h"

#include <array>

namespace quarn::forms {

inline constexpr int kFlatRateCount = 5;

// The rates as fractions; the lowered rate has none of its own (0).
inline constexpr std::array<double, kFlatRateCount> kFlatRates = {0.03, 0.055, 0.085, 0.0, 0.2};
inline constexpr int kLoweredRate = 3;

using RateCaptions = std::array<const char*, kFlatRateCount>;

// "3,0 %" ... "20%" as the revenue rows of the forms name them.
inline constexpr RateCaptions kRateCaptions = {"3,0 %", "5,5 %", "8,5 %",
                                               "wynikającej z obniżki na podst.art.22 Ordynacji Podatkowej", "20%"};

// One row per rate, boxes first ... first + 4, each modified by `each` (computed(), ...).
template <class Each>
void rateRows(LayoutBuilder& b, int first, const RateCaptions& captions, Each each)
{
    for (int k = 0; k < kFlatRateCount; ++k) {
        b.row(QString::fromUtf8(captions[static_cast<std::size_t>(k)])).numeric(first + k);
        each(b);
    }
}

inline void rateRows(LayoutBuilder& b, int first, const RateCaptions& captions = kRateCaptions)
{
    rateRows(b, first, captions, [](LayoutBuilder&) {});
}

} // namespace quarn::forms
