#include "print/printer/TextFit.h"

#include "print/engine/PrintObject.h"

namespace quarn {

bool fitText(TMWPrintObject& report, QString& text, double width)
{
    const auto tooWide = [&] { return !text.isEmpty() && report.TextWidth(text) > width; };
    for (int size = report.font().size; tooWide() && size > kSmallestFitPoints;)
        report.SetFontSize(--size);
    if (!tooWide())
        return true;
    while (tooWide())
        text.chop(1);
    return false;
}

} // namespace quarn
