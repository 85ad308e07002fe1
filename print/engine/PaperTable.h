#pragma once
// The paper sizes the engine offers: the value of PaperSize indexes this table. Each
// entry has the paper code given to the printer and the sheet size in inches that the
// preview page uses.

#include <QPageSize>
#include <QSizeF>

namespace quarn {

enum TMWOrientation { poPortrait, poLandscape };

enum TMWPaperSize : int {
    PAPER_LETTER = 0,
    PAPER_LETTERSMALL,
    PAPER_TABLOID,
    PAPER_LEDGER,
    PAPER_LEGAL,
    PAPER_STATEMENT,
    PAPER_EXECUTIVE,
    PAPER_A3,
    PAPER_A4,
    TBA1,
    PAPER_A5,
    PAPER_B4,
    PAPER_B5,
    PAPER_FOLIO,
    PAPER_QUARTO,
    PAPER_10X14,
    PAPER_11X17,
    PAPER_NOTE,
    PAPER_ENV_9,
    PAPER_ENV_10,
    PAPER_ENV_11,
    PAPER_ENV_12,
    PAPER_ENV_14,
    TBA2,
    TBA3,
    TBA4,
    PAPER_ENV_DL,
    PAPER_ENV_C3,
    PAPER_ENV_C4,
    PAPER_ENV_C5,
    PAPER_ENV_C6,
    PAPER_ENV_C65,
    PAPER_ENV_B4,
    PAPER_ENV_B5,
    PAPER_ENV_B6,
    PAPER_ENV_ITALY,
    PAPER_ENV_MONARCH,
    PAPER_ENV_PERSONAL,
    PAPER_COUNT
};

struct TMWPaper {
    int code;      // the printer's paper code
    double width;  // inches
    double height; // inches
};

// The entry of a paper size; a value outside the table gives Letter.
const TMWPaper& paperEntry(int paperSize);

// The sheet in inches with the orientation applied.
QSizeF sheetInches(int paperSize, TMWOrientation orientation);

// The page size a printer or PDF writer gets for a paper code; A4 for a code the
// system does not know.
QPageSize pageSizeForCode(int code);

// What a printer holds between jobs: its paper code and orientation.
struct TMWPaperSetting {
    int code = 9;
    TMWOrientation orientation = poPortrait;
    bool operator==(const TMWPaperSetting&) const = default;
};

} // namespace quarn
