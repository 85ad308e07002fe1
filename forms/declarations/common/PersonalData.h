#pragma once
// The parts of a layout every declaration shares: the masks of a NIP, a date and a
// postal code, and a person's name, date of birth and address as four rows of three
// boxes numbered in the paper form's order from `first`: surname, first name, date of
// birth; voivodeship, district, commune; street, house, flat; town, postal code, post
// office.

#include "forms/model/FormLayout.h"

namespace quarn::forms {

inline const QString kNipMask = QStringLiteral("999-999-99-99;1;_");
inline const QString kDateMask = QStringLiteral("##.##.####;1;_");
inline const QString kPostCodeMask = QStringLiteral("##-###;1;_");
inline const QString kRegonMask = QStringLiteral("99999999999999;1;_");

void personalDataRows(LayoutBuilder& b, int first);

} // namespace quarn::forms
