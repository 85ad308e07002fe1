/*
 * Sums the chosen company's year-2000 ledger revenue per flat rate and writes it into PIT-28A or
 * PIT-28B, along with the company's identification taken from its settings; PIT-16A gets the
 * identification only. SumFlatRateRevenue asks for the rates, then sumLedgerMonths reads month
 * files 1 to 12 and passes each ledger line to addLedgerEntry. writeFlatRateTotals then maps each
 * total by its rate onto the form's boxes. The identification is held in PendingTexts and written
 * only after summation, so a cancelled progress window or a thrown LedgerError leaves the form
 * untouched. Each import returns without writing when chooseFirm fails.
 */
#include "FlatRate.h"

#include "import/ledger/LedgerError.h"
#include "import/ledger/LedgerFolder.h"
#include "import/ledger/LedgerFormats.h"
#include "import/ledger/RecordFile.h"

#include <algorithm>

namespace quarn::movax {

using namespace ledger;

namespace {

// The summed year, used both for the month file names and for the progress text.
constexpr int kYear = 2000;

// Texts for boxes, kept until the whole import has read what it needs: a damaged file
// or a cancelled summation then leaves the form untouched.
class PendingTexts {
public:
    // Texts are kept in call order and writeTo puts them in that order, so a box added twice ends
    // with the later text.
    void add(int box, const QString& text) { texts_.append({box, text}); }
    void writeTo(ImportTarget& target) const
    {
        for (const auto& [box, text] : texts_)
            target.putString(box, text);
    }

private:
    QList<std::pair<int, QString>> texts_;
};

// Writes 0 into every box from first to last inclusive; when first is greater than last, nothing
// is written.
void writeZeros(ImportTarget& target, int first, int last)
{
    for (int box = first; box <= last; ++box)
        target.putValue(box, 0);
}

// The flat-rate part of PIT-28A and PIT-28B once the identification is read: the sum,
// then the identification, the zeroed amount boxes and the totals. Cancelling the dialog
// leaves the identification and the zeros; cancelling the summation, nothing.
void sumAndWrite(TMOVAX2000Get& reader, ImportTarget& target, const PendingTexts& identification, int firstAmount,
                 const RateBoxes& boxes)
{
    const FlatRateSum sum = SumFlatRateRevenue(reader);
    // Only a cancelled summation skips writing; a cancelled dialog (DialogCancelled) still writes
    // the identification and the zeros.
    if (sum.outcome == FlatRateSum::ProgressCancelled)
        return;
    identification.writeTo(target);
    // The zeros go in first so the totals written next replace them: for PIT-28A, firstAmount 9
    // zeroes boxes 9 to 13, and box 12, which belongs to no rate, keeps its 0.
    writeZeros(target, firstAmount, firstAmount + 4);
    if (sum.outcome == FlatRateSum::Summed)
        writeFlatRateTotals(target, sum.totals, boxes);
}

// One key of a section of the company settings, read through the reader's settings part, which
// points at the chosen company's directory.
QString setting(TMOVAX2000Get& reader, const char* section, const char* key)
{
    return reader.readFirmSetting(QLatin1String(section), QLatin1String(key));
}

} // namespace

// The month is not zero-padded: year 2000 and month 12 give "2000kpr.12".
QString LedgerMonthFileName(int year, int month)
{
    return QString::number(year) + QStringLiteral("kpr.") + QString::number(month);
}

FlatRateSettings initialFlatRateSettings()
{
    return {FlatRateSetting{8.5, 7, {}}, FlatRateSetting{5.5, 8, {}}, FlatRateSetting{3.0, 0, {}}};
}

void addLedgerEntry(const FlatRateSettings& settings, const LedgerEntryRecord& entry, FlatRateTotals& totals)
{
    // Each pair goes to at most one setting, the first in array order with its column, because of
    // the break; with the initial settings, column 7 amount 100 and column 8 amount 50 add 100 at
    // 8.5 and 50 at 5.5.
    for (const auto& [column, amount] : {std::pair{entry.column1, entry.amount1}, {entry.column2, entry.amount2}}) {
        for (std::size_t i = 0; i < settings.size(); ++i) {
            const FlatRateSetting& s = settings[i];
            if (s.column == column && s.column != 0 && s.rate > 0) {
                totals[i].total += amount;
                // The rate is stored only on a match, so a setting that never matched keeps rate 0
                // and writeFlatRateTotals places its total nowhere.
                totals[i].rate = s.rate;
                break;
            }
        }
    }
}

std::optional<FlatRateTotals> sumLedgerMonths(const QString& companyDir, int year, int firstMonth, int lastMonth,
                                              const FlatRateSettings& settings, ImportProgress& progress)
{
    FlatRateTotals totals{};
    // A first month of 0 becomes 1 and a last month of 13 becomes 12; when first is after last, no
    // month is read and the totals stay zero.
    firstMonth = std::max(firstMonth, 1);
    lastMonth = std::min(lastMonth, 12);
    for (int month = firstMonth; month <= lastMonth; ++month) {
        const QString name = LedgerMonthFileName(year, month);
        // The step comes before the file lookup, so a missing month still counts as one step; a
        // cancel discards what was already summed.
        if (!progress.step(QStringLiteral("Czytam miesiąc %1 (plik %2)").arg(month).arg(name)))
            return std::nullopt;
        const FoundEntry file = findLedgerEntry(companyDir, name);
        // Any status other than Found skips the month without a message.
        if (file.status != FoundEntry::Found)
            continue;
        RecordFile entries(file.path, kLedgerEntryRecordSize);
        entries.forEach([&](const RecordView& r) { addLedgerEntry(settings, readLedgerEntryRecord(r), totals); });
    }
    return totals;
}

FlatRateSum SumFlatRateRevenue(TMOVAX2000Get& reader)
{
    // The dialog always starts from the initial rows; the answer given in an earlier import is not
    // reused.
    const std::optional<FlatRateSettings> settings = reader.ui().askFlatRates(initialFlatRateSettings());
    if (!settings)
        return {FlatRateSum::DialogCancelled, {}};
    // Twelve steps, one for each month that sumLedgerMonths reads; the window stays open until
    // this function returns and the pointer is released.
    const std::unique_ptr<ImportProgress> progress = reader.ui().openProgress(
        QStringLiteral("Sumowanie dokumentów..."),
        QStringLiteral("Trwa obliczanie przychodów za rok %1. Czekaj cierpliwie...").arg(kYear), 12);
    const std::optional<FlatRateTotals> totals =
        sumLedgerMonths(reader.chosenFirmDir(), kYear, 1, 12, *settings, *progress);
    if (!totals)
        return {FlatRateSum::ProgressCancelled, {}};
    return {FlatRateSum::Summed, *totals};
}

void writeFlatRateTotals(ImportTarget& target, const FlatRateTotals& totals, const RateBoxes& boxes)
{
    // The rates are compared exactly, so a dialog rate of, say, 8.50001 matches no box; because
    // totals are walked in order, two settings at 8.5 leave the second one's total in the box, not
    // their sum.
    const std::pair<double, int> rates[] = {
        {3.0, boxes.rate3}, {5.5, boxes.rate5_5}, {8.5, boxes.rate8_5}, {20.0, boxes.rate20}};
    for (const FlatRateTotal& t : totals)
        for (const auto& [rate, box] : rates)
            if (t.rate == rate)
                target.putValue(box, t.total);
}

QString companyAddressLine(TMOVAX2000Get& reader)
{
    const auto seat = [&](const char* key) { return setting(reader, "ADRES_SIEDZIBY", key); };
    // A flat number is joined to the house as "12/3"; with no flat it stays "12", while empty
    // fields elsewhere still leave their separators.
    QString house = seat("DOM");
    if (const QString flat = seat("LOKAL"); !flat.isEmpty())
        house += QLatin1Char('/') + flat;
    return seat("MIEJSCOWOSC") + QStringLiteral(", ") + seat("ULICA") + QLatin1Char(' ') + house +
           QStringLiteral(", ") + seat("KOD") + QLatin1Char(' ') + seat("POCZTA");
}

void importPit28A(TMOVAX2000Get& reader, ImportTarget& target)
{
    if (!reader.chooseFirm())
        return;
    PendingTexts id;
    // The identification goes into box 1 and boxes 3 to 8; box 2 is not written.
    id.add(1, FormatNip(setting(reader, "FIRMA", "NIP")));
    id.add(3, setting(reader, "OSOBA_FIZYCZNA", "NAZWISKO"));
    id.add(4, setting(reader, "OSOBA_FIZYCZNA", "IMIE1"));
    id.add(5, FixDateDots(setting(reader, "OSOBA_FIZYCZNA", "DATA_URODZENIA")));
    id.add(6, setting(reader, "DZIALALNOSC", "OPIS1"));
    id.add(7, setting(reader, "FIRMA", "REGON"));
    id.add(8, companyAddressLine(reader));
    // Box 12, the reduction under art. 22 of the tax code, is never filled.
    sumAndWrite(reader, target, id, 9, RateBoxes{9, 10, 11, 13});
}

void importPit28B(TMOVAX2000Get& reader, ImportTarget& target)
{
    if (!reader.chooseFirm())
        return;
    const int section = reader.askChoice(QStringLiteral("Wstaw do danych spółki:"),
                                         {QStringLiteral("(C.1) pierwszej"), QStringLiteral("(C.2) drugiej ")}, 0);
    if (section < 0)
        return;
    // The second partnership section is the first shifted by 26 boxes, so the name goes to 7 or
    // 33.
    const int q = section == 0 ? 0 : 26;
    PendingTexts id;
    id.add(7 + q, setting(reader, "OSOBA_PRAWNA", "NAZWA_PELNA"));
    id.add(16 + q, FormatNip(setting(reader, "FIRMA", "NIP")));
    id.add(17 + q, setting(reader, "FIRMA", "REGON"));
    id.add(18 + q, companyAddressLine(reader));
    id.add(19 + q, setting(reader, "DZIALALNOSC", "OPIS1"));

    // The partners: owners among the first four records, each in the row of its place
    // in the personal file. A record that cannot be read is passed over.
    qsizetype count = 0;
    try {
        // If the personal file fails, the count stays 0: no partner rows are written, but the
        // summation still runs.
        count = reader.personCount();
    } catch (const LedgerError&) {
    }
    for (qsizetype p = 1; p <= count; ++p) {
        try {
            // Each load replaces the reader's chosen person and sums, so after the loop they hold
            // the last record loaded.
            reader.loadPerson(p - 1);
        } catch (const LedgerError&) {
            continue;
        }
        const PersonRecord& person = *reader.chosenPerson();
        // Skipped records still advance p, so a partner's row follows its place in the file; an
        // owner at record 3 fills boxes 12+q and 13+q, and a non-owner's row stays empty.
        if (!person.wlasciciel || person.key < 0)
            continue;
        // The limit is checked only for owners, so records past the fourth are still loaded until
        // an owner is met.
        if (p > 4)
            break;
        const int row = static_cast<int>(2 * (p - 1));
        id.add(8 + q + row, person.nazwisko);
        id.add(9 + q + row, person.imie1);
    }
    // Box 25+q, the reduction under art. 22 of the tax code, is never filled.
    sumAndWrite(reader, target, id, 22 + q, RateBoxes{22 + q, 23 + q, 24 + q, 26 + q});
}

// No summation here: the texts are written as soon as they are read; box 5 comes from the
// tax-office setting, boxes 9 to 18 from the home address keys in list order, and boxes 2 to 4
// stay as they were.
void importPit16A(TMOVAX2000Get& reader, ImportTarget& target)
{
    if (!reader.chooseFirm())
        return;
    PendingTexts id;
    id.add(1, FormatNip(setting(reader, "FIRMA", "NIP")));
    id.add(5, setting(reader, "URZEDY_SKARBOWE", "VAT-7"));
    id.add(6, setting(reader, "OSOBA_FIZYCZNA", "NAZWISKO"));
    id.add(7, setting(reader, "OSOBA_FIZYCZNA", "IMIE1"));
    id.add(8, FixDateDots(setting(reader, "OSOBA_FIZYCZNA", "DATA_URODZENIA")));
    int box = 9;
    for (const char* key :
         {"KRAJ", "WOJEWODZTWO", "POWIAT", "GMINA", "ULICA", "DOM", "LOKAL", "MIEJSCOWOSC", "KOD", "POCZTA"})
        id.add(box++, setting(reader, "ADRES_ZAMIESZKANIA", key));
    id.writeTo(target);
}

} // namespace quarn::movax
