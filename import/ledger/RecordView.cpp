/*
 * Holds the out-of-line parts of RecordView. These are the error reports, each ending in a
 * LedgerError that names the 1-based record, and the text and monthly-series readers built on the
 * inline checks.
 */
#include "RecordView.h"

#include "LedgerError.h"
#include "PolishLetters.h"

namespace quarn::ledger {

double seriesSum(const MonthlySeries& series)
{
    double sum = 0;
    for (const double month : series)
        sum += month;
    return sum;
}

void RecordView::damaged(const QString& what) const
{
    throw LedgerError(QStringLiteral("Plik %1 jest uszkodzony: rekord %2, %3.").arg(fileName_).arg(index_ + 1).arg(what));
}

void RecordView::missing(qsizetype offset, qsizetype size) const
{
    // The reported range is inclusive: offset 100 with size 8 reports bytes 100-107.
    damaged(QStringLiteral("brak bajtów %1-%2 (rekord ma %3)").arg(offset).arg(offset + size - 1).arg(bytes_.size()));
}

void RecordView::notANumber(qsizetype offset) const
{
    damaged(QStringLiteral("kwota na pozycji %1 nie jest liczbą").arg(offset));
}

QByteArrayView RecordView::rawText(qsizetype offset, int capacity) const
{
    // The whole field, length byte plus capacity, must lie in the record even when the text is
    // shorter. A length byte above the capacity, such as 61 in a 60-character field, is refused.
    need(offset, capacity + 1);
    const int length = static_cast<unsigned char>(bytes_[offset]);
    if (length > capacity)
        damaged(QStringLiteral("tekst na pozycji %1 ma długość %2, a jego pole %3").arg(offset).arg(length).arg(capacity));
    return bytes_.sliced(offset + 1, length);
}

QString RecordView::text(qsizetype offset, int capacity, int codePage) const
{
    return ledgerText(rawText(offset, capacity), codePage);
}

MonthlySeries RecordView::series(qsizetype offset) const
{
    MonthlySeries s{};
    // Reads twelve consecutive 8-byte amounts: offset 200 reads 200, 208 up to 288. Each goes
    // through amount, so a single non-finite month throws.
    for (int m = 0; m < 12; ++m)
        s[static_cast<std::size_t>(m)] = amount(offset + 8 * m);
    return s;
}

} // namespace quarn::ledger
