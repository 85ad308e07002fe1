#include "RecordView.h"

#include "LedgerError.h"
#include "PolishLetters.h"

#include <QtEndian>

#include <bit>
#include <cmath>
#include <cstring>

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

void RecordView::need(qsizetype offset, qsizetype size) const
{
    if (offset < 0 || size < 0 || offset > bytes_.size() - size)
        damaged(QStringLiteral("brak bajtów %1-%2 (rekord ma %3)").arg(offset).arg(offset + size - 1).arg(bytes_.size()));
}

QByteArrayView RecordView::rawText(qsizetype offset, int capacity) const
{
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

double RecordView::amount(qsizetype offset) const
{
    need(offset, 8);
    const double value = std::bit_cast<double>(qFromLittleEndian<quint64>(bytes_.data() + offset));
    if (!std::isfinite(value))
        damaged(QStringLiteral("kwota na pozycji %1 nie jest liczbą").arg(offset));
    return value;
}

std::int64_t RecordView::key(qsizetype offset) const
{
    need(offset, 8);
    return qFromLittleEndian<qint64>(bytes_.data() + offset);
}

std::int32_t RecordView::int32(qsizetype offset) const
{
    need(offset, 4);
    return qFromLittleEndian<qint32>(bytes_.data() + offset);
}

LedgerDate RecordView::date(qsizetype offset) const
{
    need(offset, 4);
    return LedgerDate{static_cast<unsigned char>(bytes_[offset]), static_cast<unsigned char>(bytes_[offset + 1]),
                      qFromLittleEndian<quint16>(bytes_.data() + offset + 2)};
}

bool RecordView::flag(qsizetype offset) const
{
    need(offset, 2);
    return qFromLittleEndian<qint16>(bytes_.data() + offset) != 0;
}

int RecordView::byte(qsizetype offset) const
{
    need(offset, 1);
    return static_cast<unsigned char>(bytes_[offset]);
}

MonthlySeries RecordView::series(qsizetype offset) const
{
    MonthlySeries s{};
    for (int m = 0; m < 12; ++m)
        s[static_cast<std::size_t>(m)] = amount(offset + 8 * m);
    return s;
}

} // namespace quarn::ledger
