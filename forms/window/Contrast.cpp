/*
 * Measures how far apart two colours read and picks colours that reach kReadableContrast against a
 * background. luminance linearises each RGB channel and weights them, and contrastRatio turns two
 * luminances into a ratio from 1 to 21. readableTextOn falls back to black or white, while
 * readableOn walks a colour towards white or black in hundredths. boxBackgrounds derives the box
 * colours from a palette's Active group and softens the focus yellow on a dark base. The functions
 * are stateless.
 */
#include "Contrast.h"

#include <algorithm>
#include <cmath>

namespace quarn::forms {
namespace {

double channel(double c)
{
    // Linearises one channel given in 0..1: a straight line below the knee and a 2.4 power curve
    // above it, so 0 gives 0 and 1 gives 1.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c)
{
    const QColor rgb = c.toRgb();
    // The weights sum to 1, so white gives 1 and black 0. Pure red gives 0.2126.
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

// Pure red reaches 5.25 against black but only 4.0 against white, so it does not count as dark.
bool isDark(const QColor& c)
{
    // Darker than the grey that stands out equally from black and white.
    return contrastRatio(c, Qt::black) < contrastRatio(c, Qt::white);
}

// In whole 8-bit channels, as the colour will be painted.
QColor mixed(const QColor& a, const QColor& b, double share)
{
    const QColor x = a.toRgb(), y = b.toRgb();
    const auto channel = [share](int from, int to) {
        // std::lround rounds halves away from zero: 30% of the way from 0 to 255 is 76.5, which
        // becomes 77.
        return static_cast<int>(std::lround(from + (to - from) * share));
    };
    return QColor(channel(x.red(), y.red()), channel(x.green(), y.green()), channel(x.blue(), y.blue()));
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    // The 0.05 keeps black from dividing by zero. Black on white gives 1.05 / 0.05 = 21 and a
    // colour on itself gives 1. The order of the arguments does not matter.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableTextOn(const QColor& background, const QColor& preferred)
{
    if (contrastRatio(background, preferred) >= kReadableContrast)
        return preferred;
    const QColor black(Qt::black), white(Qt::white);
    // On a tie, black wins.
    return contrastRatio(background, black) >= contrastRatio(background, white) ? black : white;
}

QColor readableOn(const QColor& background, const QColor& wanted)
{
    if (contrastRatio(background, wanted) >= kReadableContrast)
        return wanted;
    // Towards white or black in small steps, the colour's hue and saturation kept.
    const QColor end = isDark(background) ? QColor(Qt::white) : QColor(Qt::black);
    for (int step = 1; step <= 100; ++step) {
        const QColor c = mixed(wanted, end, step / 100.0);
        if (contrastRatio(background, c) >= kReadableContrast)
            return c;
    }
    // Step 100 is the end colour itself, so reaching this line means even pure white or black fell
    // short. readableTextOn then picks whichever of the two stands out more, which may be the
    // opposite end.
    return readableTextOn(background, end);
}

BoxBackgrounds boxBackgrounds(const QPalette& palette)
{
    BoxBackgrounds b;
    b.normal = palette.color(QPalette::Active, QPalette::Base);
    b.computed = palette.color(QPalette::Active, QPalette::Button);
    b.focus = isDark(b.normal) ? mixed(b.normal, QColor(Qt::yellow), 0.3) : QColor(Qt::yellow);
    return b;
}

} // namespace quarn::forms
