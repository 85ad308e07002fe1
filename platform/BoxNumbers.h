#pragma once
// Whether form windows show each box's number at its top-left corner, as the paper
// form does. A setting of the settings tab, kept beside the form windows' placements
// ("quarndruki.ini", section "ustawienia", key "NumeryPol"); on unless switched off.

#include <QString>

namespace quarn {

bool boxNumbersShown();
// False with the reason when the setting could not be saved.
bool setBoxNumbersShown(bool shown, QString* error = nullptr);

} // namespace quarn
