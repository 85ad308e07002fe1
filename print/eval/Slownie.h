#pragma once
// Amounts of money in Polish words, as they are spelled out on payment forms: the
// whole złote in words and "zł", then the grosze in words and "gr" when there are any.
// Words within a group of three digits, and the group's scale word, stand together
// without blanks; groups are separated by one blank.

#include <QString>

#include <cstdint>

namespace quarn {

// The words of a whole number without currency words; each group is followed by one
// blank, so the text ends with a blank, and 0 gives the empty text. The sign is
// ignored.
QString NumberInWords(std::int32_t value);

// The amount in words with "zł" and, for a non-zero grosz part, "gr". The sign is
// dropped and the amount is rounded to whole grosze (a half grosz upwards) first.
// Amounts whose złote exceed 999 999 999 999 (and non-numbers) give the empty text:
// the four groups cannot write them.
QString AmountInWords(long double amount);

} // namespace quarn
