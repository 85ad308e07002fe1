#pragma once
// One person of the company's personal file into a declaration: an employee with the
// yearly sums of the payroll information the company issued (PIT-36, PIT-37, PIT-40),
// an owner with personal data only (PIT-36, PIT-28). PIT-40 also takes the payer, the
// company itself, from the company settings.

#include "ImportTarget.h"
#include "MovaxGet.h"
#include "PersonalData.h"

namespace quarn::movax {

// PIT-36 after the source question: the person chooser of the mode, the taxpayer or
// spouse question, then the personal data and, for an employee, the yearly sums.
void importPit36Person(TMOVAX2000Get& reader, ImportTarget& target, PersonMode mode);

// The whole ledger imports of PIT-37, PIT-40 and PIT-28 (each starts with the company).
void importPit37(TMOVAX2000Get& reader, ImportTarget& target);
void importPit40(TMOVAX2000Get& reader, ImportTarget& target);
void importPit28(TMOVAX2000Get& reader, ImportTarget& target);

// The writing steps, each in box order.
void writePit36Sums(ImportTarget& target, const ledger::Pit11SumsRecord& sums, TargetPerson into);
void writePit37Sums(ImportTarget& target, const ledger::Pit11SumsRecord& sums, TargetPerson into);
void writePit40Payer(TMOVAX2000Get& reader, ImportTarget& target);
void writePit40Employee(ImportTarget& target, const ledger::PersonRecord& person);
void writePit40Sums(ImportTarget& target, const ledger::Pit11SumsRecord& sums);
void writePit28Owner(ImportTarget& target, const ledger::PersonRecord& person);

} // namespace quarn::movax
