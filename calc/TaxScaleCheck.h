#pragma once
// Whether the scale file holds a usable scale for a year. The calculator reads a
// missing file, section or number as 0, which taxes every base at 0,00: that is what
// the calculator does, but a program computing returns must say so before anyone
// relies on such a result.

#include <QString>

namespace quarn::calc {

// What is wrong with the scale of year in the file at path, in Polish with the path;
// empty when the scale is usable: at least one bracket, every number readable, the
// brackets following each other from 0 without a gap, each rate from 0 to 100 %.
QString taxScaleProblem(const QString& path, int year);

// The scale file beside the calculator library at libraryPath.
QString taxScaleFileBeside(const QString& libraryPath);

} // namespace quarn::calc
