#pragma once
// The previous edition's import: a declaration stored for 1999 in "zefo.rek" gives the
// person's identity and address (never amounts) to PIT-36, PIT-37, PIT-28, PIT-40 or
// PIT-16A for 2000.

#include "ImportTarget.h"
#include "MovaxGet.h"

namespace quarn::movax {

// PIT-36 (jointBox 306) and PIT-37 (206): a single return goes to the taxpayer, or on a
// joint declaration to whom "Wstaw pobrane dane do:" says; a joint return gives the
// taxpayer and, on a joint declaration, the spouse. A kind outside the table writes
// nothing.
void importPreviousIntoPit36Or37(TMOVAX2000Get& reader, ImportTarget& target, int jointBox);

// PIT-28 and PIT-16A (firstBoxes false) or PIT-40 (true): the first person and address.
void importPreviousIntoOwnForm(TMOVAX2000Get& reader, ImportTarget& target, bool pit40);

} // namespace quarn::movax
