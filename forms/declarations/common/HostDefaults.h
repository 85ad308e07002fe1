#pragma once
// The address a new declaration starts with: the defaults the user keeps on the host's
// settings tab, in "defaults.ini" in the host program's folder, section "default".
// A missing file or key reads as empty text.

#include "forms/model/BoxModel.h"

#include <QString>

namespace quarn::forms {

struct AddressDefaults {
    QString kraj;
    QString wojewodztwo;
    QString powiat;
    QString gmina;
    QString miasto;
    QString kod;
    QString poczta;

    // Reads "defaults.ini" in programDir (with or without a trailing "/").
    static AddressDefaults read(const QString& programDir);
};

// The taxpayer's voivodeship, district, commune, town, postal code and post office
// (boxes first + 3, + 4, + 5, + 9, + 10, + 11 of a person's data, personalDataRows)
// from those defaults.
void putAddressDefaults(BoxModel& boxes, const QString& programDir, int first = 12);
// Puts the address into boxes numbered as PIT-16A and PIT-28 number them: country,
// voivodeship, district and commune in 9-12; town, postal code and post office in
// 16-18.
void putAddressFromNine(BoxModel& boxes, const AddressDefaults& address);

// Where the host program keeps its "defaults.ini": its folder, or the user's data
// folder when that folder is read-only.
QString hostProgramDir();

// Today's date as a form shows it: two-digit day, ".", two-digit month, ".", year.
QString todayText();

} // namespace quarn::forms
