#include "print/printer/TextFit.h"

#include "print/engine/PrintObject.h"

namespace quarn {

namespace {

// The part of a line's height above the baseline, about the same in every font the
// scripts name.
constexpr double kAscentShare = 0.8;

} // namespace

bool fitText(TMWPrintObject& report, QString& text, double width, double& drop)
{
    const auto tooWide = [&] { return !text.isEmpty() && report.TextWidth(text) > width; };
    const double line = report.LineHeight();
    for (int size = report.font().size; tooWide() && size > kSmallestFitPoints;)
        report.SetFontSize(--size);
    drop = (line - report.LineHeight()) * kAscentShare;
    if (!tooWide())
        return true;
    while (tooWide())
        text.chop(1);
    return false;
}

} // namespace quarn
