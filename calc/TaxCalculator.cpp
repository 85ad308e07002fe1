/*
 * Sets the year and loads that year's scale from the scale file, read as code page 1250.
 */
#include "TaxCalculator.h"

#include "TaxScaleFile.h"

#include "platform/IniFile.h"

namespace quarn::calc {

bool TaxCalculator::setYear(int year)
{
    // The year is stored first, so year() reports it even when loading fails.
    year_ = year;
    const IniFile file(fileName_, IniFile::Encoding::Cp1250);
    return readTaxScale(file, year, scale_);
}

} // namespace quarn::calc
