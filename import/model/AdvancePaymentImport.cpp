/*
 * Imports a PIT-36 from the ledger. importPit36 asks for the company and the data source, and
 * passes the owner and employee sources to the employee import. For the advance-payment source it
 * asks for a taxpayer and the target person. writeAdvancePayment then fills in the identification
 * and the yearly sums.
 */
#include "AdvancePaymentImport.h"

#include "EmployeeImport.h"

namespace quarn::movax {

using namespace ledger;

AdvancePaymentSums advancePaymentSums(const Pit5Record& record)
{
    AdvancePaymentSums s;
    // Every activity and every rental adds its twelve monthly values to one total, so several
    // activities merge into a single revenue and cost pair.
    for (const Pit5Activity& a : record.dzialalnosci) {
        s.businessRevenue += seriesSum(a.revenue);
        s.businessCosts += seriesSum(a.costs);
    }
    for (const Pit5Rental& n : record.najem) {
        s.rentalRevenue += seriesSum(n.revenue);
        s.rentalCosts += seriesSum(n.costs);
    }
    s.advancesPaid = seriesSum(record.zaliczki);
    s.socialInsurance = seriesSum(record.skladkiSpoleczne);
    s.healthInsurance = seriesSum(record.skladkaZdrowotna);
    return s;
}

void writeAdvancePayment(ImportTarget& target, const Pit5Record& record, TargetPerson person)
{
    writeIdentification(target,
                        PersonalData{record.urzad, record.nip, record.nazwisko, record.imie1, record.dataUrodzenia,
                                     record.adres},
                        person);

    const AdvancePaymentSums s = advancePaymentSums(record);
    // Each call gives the taxpayer's box and then the spouse's box for the same amount. For
    // example, business revenue goes to 58 or to 100, depending on the person amount is bound to.
    const PersonAmounts amount(target, person);
    amount(58, 100, s.businessRevenue);
    amount(59, 101, s.businessCosts);
    amount(62, 104, s.advancesPaid);
    amount(73, 115, s.rentalRevenue);
    amount(74, 116, s.rentalCosts);
    amount(142, 143, s.socialInsurance);
    amount(188, 189, s.healthInsurance);
}

std::optional<Pit36Source> importPit36(TMOVAX2000Get& reader, ImportTarget& target)
{
    if (!reader.chooseFirm())
        return std::nullopt;
    // The answer is the option's index, which matches Pit36Source's values. A negative answer ends
    // the import with no source.
    const int source = reader.askChoice(QStringLiteral("Pobierz dane podatnika z:"),
                                        {QStringLiteral("Kartoteki podatników PIT-5"),
                                         QStringLiteral("Kartoteki właścicieli"), QStringLiteral("Kartoteki pracowników")},
                                        0);
    if (source < 0)
        return std::nullopt;
    if (source == static_cast<int>(Pit36Source::Owners)) {
        importPit36Person(reader, target, PersonMode::Owners);
        return Pit36Source::Owners;
    }
    if (source == static_cast<int>(Pit36Source::Employees)) {
        importPit36Person(reader, target, PersonMode::Employees);
        return Pit36Source::Employees;
    }

    // By this point the source has been chosen, so leaving at the taxpayer or person question
    // still returns Pit5.
    if (!reader.chooseTaxpayerPit5())
        return Pit36Source::Pit5;
    const std::optional<TargetPerson> person = askTargetPerson(reader, target, kPit36JointWithSpouse);
    if (!person)
        return Pit36Source::Pit5;
    writeAdvancePayment(target, *reader.chosenPit5(), *person);
    return Pit36Source::Pit5;
}

} // namespace quarn::movax
