#include "AdvancePaymentImport.h"

#include "import/ledger/LedgerFormats.h"

namespace quarn::movax {

using namespace ledger;

namespace {

constexpr int kJointWithSpouse = 306; // "Wspólnie z małżonkiem"

struct TextBox {
    int taxpayer;
    int spouse; // 0: not written for the spouse
};

} // namespace

AdvancePaymentSums advancePaymentSums(const Pit5Record& record)
{
    AdvancePaymentSums s;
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

void writeAdvancePayment(ImportTarget& target, const Pit5Record& record, Pit36Person person)
{
    const bool spouse = person == Pit36Person::Spouse;
    const auto text = [&](TextBox box, const QString& value) {
        const int nr = spouse ? box.spouse : box.taxpayer;
        if (nr != 0)
            target.putString(nr, value);
    };
    const AddressBlock& a = record.adres;
    text({7, 0}, record.urzad);
    text({1, 2}, FormatNip(record.nip));
    text({12, 24}, record.nazwisko);
    text({13, 25}, record.imie1);
    text({14, 26}, FormatDate(record.dataUrodzenia));
    text({15, 27}, a.wojewodztwo);
    text({16, 28}, a.powiat);
    text({17, 29}, a.gmina);
    text({18, 30}, a.ulica);
    text({19, 31}, a.dom);
    text({20, 32}, a.lokal);
    text({21, 33}, a.miejscowosc);
    text({22, 34}, a.kod);
    text({23, 35}, a.poczta);

    const AdvancePaymentSums s = advancePaymentSums(record);
    const auto amount = [&](int taxpayerBox, int spouseBox, double value) {
        target.putValue(spouse ? spouseBox : taxpayerBox, value);
    };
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
    const int source = reader.askChoice(QStringLiteral("Pobierz dane podatnika z:"),
                                        {QStringLiteral("Kartoteki podatników PIT-5"),
                                         QStringLiteral("Kartoteki właścicieli"), QStringLiteral("Kartoteki pracowników")},
                                        0);
    if (source < 0)
        return std::nullopt;
    if (source != static_cast<int>(Pit36Source::Pit5))
        return static_cast<Pit36Source>(source);

    if (!reader.chooseTaxpayerPit5())
        return Pit36Source::Pit5;
    Pit36Person person = Pit36Person::Taxpayer;
    if (target.boolValue(kJointWithSpouse)) {
        const int answer = reader.askChoice(QStringLiteral("Wstaw pobrane dane do:"),
                                            {QStringLiteral("podatnika"), QStringLiteral("małżonka")}, 0);
        if (answer < 0)
            return Pit36Source::Pit5;
        person = answer == 1 ? Pit36Person::Spouse : Pit36Person::Taxpayer;
    }
    writeAdvancePayment(target, *reader.chosenPit5(), person);
    return Pit36Source::Pit5;
}

} // namespace quarn::movax
