#pragma once
// PIT-36 from the ledger: the source question, then one advance-payment (PIT-5)
// taxpayer's personal data, the year's business and rental revenue and costs, the
// advances paid and the two insurance contributions, into the taxpayer's or the
// spouse's boxes.

#include "ImportTarget.h"
#include "MovaxGet.h"
#include "PersonalData.h"

#include "import/ledger/LedgerRecords.h"

namespace quarn::movax {

// The year's sums over one taxpayer's record, added up as summed, without rounding.
struct AdvancePaymentSums {
    double businessRevenue = 0;
    double businessCosts = 0;
    double rentalRevenue = 0;
    double rentalCosts = 0;
    double advancesPaid = 0;
    double socialInsurance = 0;
    double healthInsurance = 0;
};
AdvancePaymentSums advancePaymentSums(const ledger::Pit5Record& record);

// Writes the record's personal data and sums into the person's boxes, in box order.
void writeAdvancePayment(ImportTarget& target, const ledger::Pit5Record& record, TargetPerson person);

// The sources PIT-36 offers; the answer of the source question.
enum class Pit36Source { Pit5 = 0, Owners = 1, Employees = 2 };

// The whole PIT-36 ledger import: the company, the source question, then the chosen
// source's import (the owner and employee sources are the employee import's). Returns
// the source chosen (none when the import ended before or at the question).
std::optional<Pit36Source> importPit36(TMOVAX2000Get& reader, ImportTarget& target);

} // namespace quarn::movax
