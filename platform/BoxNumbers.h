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

namespace quarn {

// Whether a form is checked before it is confirmed or printed (the window "Sprawdzenie
// formularza"); the same file and section, key "SprawdzajFormularz"; on unless switched off.
bool formChecksShown();
bool setFormChecksShown(bool shown, QString* error = nullptr);

} // namespace quarn
