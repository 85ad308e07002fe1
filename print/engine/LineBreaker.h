#pragma once
// Breaking a text into lines that fit a width, for wrapped texts: tabs become two
// blanks, line ends become breaks, and a line is broken at its last blank or line end
// once it grows wider than the room. A word wider than the room stays whole and
// overflows its line. Trailing empty or blank lines are dropped.

#include <QString>
#include <QStringList>

#include <functional>

namespace quarn {

using TextMeasure = std::function<double(const QString&)>;

QStringList wrapLines(const QString& text, double room, const TextMeasure& width);

} // namespace quarn
