#pragma once
// The style bits of a page-engine font. Print scripts write them as the letters "B",
// "I", "U" and "S", and their items keep the same bits.

#include <cstdint>

namespace quarn {

enum TFontStyle : std::uint8_t {
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
    fsStrikeOut = 8,
};

} // namespace quarn
