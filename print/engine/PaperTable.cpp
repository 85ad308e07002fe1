#include "print/engine/PaperTable.h"

#include <array>

namespace quarn {

namespace {
constexpr std::array<TMWPaper, PAPER_COUNT> kPapers{{
    {1, 8.5, 11},      // Letter
    {2, 8.5, 11},      // Letter small
    {3, 11, 17},       // Tabloid
    {4, 17, 11},       // Ledger
    {5, 8.5, 14},      // Legal
    {6, 5.5, 8.5},     // Statement
    {7, 7.5, 10.5},    // Executive
    {8, 11.7, 16.5},   // A3
    {9, 8.3, 11.7},    // A4
    {10, 0, 0},        // TBA1
    {11, 5.9, 8.3},    // A5
    {12, 9.9, 14},     // B4
    {13, 7.2, 10.1},   // B5
    {14, 8.5, 13},     // Folio
    {15, 8.5, 10.8},   // Quarto
    {16, 10, 14},      // 10 x 14
    {17, 11, 17},      // 11 x 17
    {18, 8.5, 11},     // Note
    {19, 3.875, 8.9},  // envelope 9
    {20, 4.1, 9.5},    // envelope 10
    {21, 4.5, 10.4},   // envelope 11
    {22, 4.1, 9.5},    // envelope 12
    {23, 5, 11.5},     // envelope 14
    {24, 0, 0},        // TBA2
    {25, 0, 0},        // TBA3
    {26, 0, 0},        // TBA4
    {27, 4.3, 8.7},    // envelope DL
    {29, 12.8, 18},    // envelope C3
    {30, 9, 12},       // envelope C4
    {28, 6.4, 9},      // envelope C5
    {31, 4.5, 6.4},    // envelope C6
    {32, 4.5, 9},      // envelope C65
    {33, 9.8, 14},     // envelope B4
    {34, 7, 9.8},      // envelope B5
    {35, 7, 5},        // envelope B6
    {36, 4.3, 9.1},    // envelope Italy
    {37, 3.9, 7.5},    // envelope Monarch
    {38, 3.6, 6.5},    // envelope Personal
}};
} // namespace

const TMWPaper& paperEntry(int paperSize)
{
    if (paperSize < 0 || paperSize >= PAPER_COUNT)
        return kPapers[PAPER_LETTER];
    return kPapers[static_cast<std::size_t>(paperSize)];
}

QSizeF sheetInches(int paperSize, TMWOrientation orientation)
{
    const TMWPaper& paper = paperEntry(paperSize);
    if (orientation == poLandscape)
        return {paper.height, paper.width};
    return {paper.width, paper.height};
}

QPageSize pageSizeForCode(int code)
{
    const QPageSize::PageSizeId id = QPageSize::id(code);
    if (id == QPageSize::Custom)
        return QPageSize(QPageSize::A4);
    return QPageSize(id);
}

} // namespace quarn
