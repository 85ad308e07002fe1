#pragma once
// The first page blocks the annual returns (PIT-36, PIT-37) share: the year, both NIPs
// and the taxation method; the tax office and the purpose; the taxpayer's and the
// spouse's data with the button "kopiuj adres..."; and, in the section of attached
// forms, who files PIT-D and with which return.

#include "forms/model/FormChecks.h"
#include "forms/model/FormLayout.h"

#include <vector>

namespace quarn::forms {

// Boxes 5, 1, 2; the taxation radio buttons 6 (individually), `joint` and
// `singleParent`; section A with 7 and 8 / 208; sections C.1 (12-23) and C.2 (24-35).
void returnIdentification(LayoutBuilder& b, int joint, int singleParent);

// Three rows from box `first`: who files PIT-D (first, first + 200, first + 300),
// with which return (first + 1, + 201, + 301, + 401), and the spouse's data of that
// return (first + 2, + 202, + 302, + 402).
void pitDFilerRows(LayoutBuilder& b, int first);

// The checks of those identification boxes: the taxpayer's NIP, the year, the office
// and the name always; the spouse's NIP and name with joint taxation (`joint`).
std::vector<CheckDef> returnIdentificationChecks(int joint);

} // namespace quarn::forms
