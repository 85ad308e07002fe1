#include "print/printer/TextFit.h"

#include "print/engine/PrintObject.h"

#include <algorithm>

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
    // The longest beginning that fits, as cutting one character at a time from the end
    // finds it; a long text is halved towards it first (a text grows no narrower as
    // characters are added), or a value of many thousand characters would be measured
    // as many thousand times.
    constexpr qsizetype kCutOneByOne = 256;
    if (text.size() > kCutOneByOne) {
        qsizetype fits = 0, wider = text.size();
        while (wider - fits > 1) {
            const qsizetype middle = fits + (wider - fits) / 2;
            if (report.TextWidth(text.left(middle)) > width)
                wider = middle;
            else
                fits = middle;
        }
        text.truncate(std::min(fits + 1, text.size()));
    }
    while (tooWide())
        text.chop(1);
    return false;
}

} // namespace quarn
