#pragma once
// The calculator's state: the year and the scale loaded for it from the scale file.
// The file is read only when the year is set; computing never touches it.

#include "TaxScale.h"

#include <QString>

namespace quarn::calc {

class TaxCalculator {
public:
    // scaleFileName: the full path of "podatek.ini".
    explicit TaxCalculator(QString scaleFileName) : fileName_(std::move(scaleFileName)) {}

    const QString& scaleFileName() const { return fileName_; }
    int year() const { return year_; }
    const TaxScale& scale() const { return scale_; }

    // Sets the year and loads its scale. A missing file or section gives an empty
    // scale; a negative bracket count in the file gives an empty scale and false.
    bool setYear(int year);

private:
    QString fileName_;
    int year_ = 0;
    TaxScale scale_;
};

} // namespace quarn::calc
