#pragma once
// The state a print job shares with every item of one run. Most of it is reset at
// every job start; the unit belongs to the job object and the default line width and
// the black-and-white mode to the whole process: a script that sets them changes them
// for the scripts read after it until one sets them again.

#include "print/script/PrintItem.h"

#include <QString>

namespace quarn {

enum class TMeasure { Millimetres, Inches, Pixels };

// Indexes into the page engine's paper size list; the printer's paper code is the
// index plus one.
enum TPaperSize : int {
    psLetter = 0,
    psLegal = 4,
    psA3 = 7,
    psA4 = 8,
    psA5 = 10,
    psB5 = 12,
    psDL = 26,
    psC5 = 29,
    psC6 = 30,
};

struct TScriptFont {
    QString Name = QStringLiteral("MS SANS SERIF");
    int Size = 8;
    std::uint8_t Style = 0;
    TScriptColor Color = 0;
};

struct TJobState {
    // Reset at every job start.
    TScriptFont DefaultFont;
    double OriginX = 0, OriginY = 0;
    double DX = 0, DY = 0;
    double CallDX = 0, CallDY = 0;
    double HeaderHeight = 0, FooterHeight = 0;
    bool FillOn = true;
    bool GraphicsOn = true;
    int PaperSize = psA4;
    bool Landscape = false;

    // Set once per job object, changed only by "MEASURE".
    TMeasure Unit = TMeasure::Millimetres;

    // Back to the job-start values, keeping the unit.
    void Reset()
    {
        const TMeasure unit = Unit;
        *this = TJobState();
        Unit = unit;
    }
};

// Process-wide: the default line width and the black-and-white mode.
struct TProcessScriptState {
    int DefaultLineWidth = 1;
    bool BlackAndWhite = false;

    static TProcessScriptState& current();
};

} // namespace quarn
