#pragma once
// The fields of one fixed-size record, read at their offsets: texts with a length byte
// in a field of fixed capacity, little-endian amounts, keys, dates and flags. A field
// that does not fit the record, a text longer than its field or an amount that is not
// a finite number means a damaged file: LedgerError, naming the file and the record.

#include "LedgerFormats.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtEndian>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace quarn::ledger {

using MonthlySeries = std::array<double, 12>;

double seriesSum(const MonthlySeries& series);

class RecordView {
public:
    RecordView(QByteArrayView bytes, const QString& fileName, qsizetype recordIndex)
        : bytes_(bytes), fileName_(fileName), index_(recordIndex)
    {
    }

    QByteArrayView bytes() const { return bytes_; }

    // The characters of a text field (length byte at offset, then up to capacity
    // characters), still in the ledger's code page.
    QByteArrayView rawText(qsizetype offset, int capacity) const;
    // The same converted from the ledger's code page to the program's text.
    QString text(qsizetype offset, int capacity, int codePage) const;
    MonthlySeries series(qsizetype offset) const;

    // The numbers are read here, inline: a summation reads a few of them from each of
    // millions of records, and a call apiece would cost more than reading the file.
    double amount(qsizetype offset) const
    {
        need(offset, 8);
        const double value = std::bit_cast<double>(qFromLittleEndian<quint64>(bytes_.data() + offset));
        if (!std::isfinite(value))
            notANumber(offset);
        return value;
    }
    std::int64_t key(qsizetype offset) const
    {
        need(offset, 8);
        return qFromLittleEndian<qint64>(bytes_.data() + offset);
    }
    std::int32_t int32(qsizetype offset) const
    {
        need(offset, 4);
        return qFromLittleEndian<qint32>(bytes_.data() + offset);
    }
    LedgerDate date(qsizetype offset) const
    {
        need(offset, 4);
        return LedgerDate{static_cast<unsigned char>(bytes_[offset]), static_cast<unsigned char>(bytes_[offset + 1]),
                          qFromLittleEndian<quint16>(bytes_.data() + offset + 2)};
    }
    bool flag(qsizetype offset) const
    {
        need(offset, 2);
        return qFromLittleEndian<qint16>(bytes_.data() + offset) != 0;
    }
    int byte(qsizetype offset) const
    {
        need(offset, 1);
        return static_cast<unsigned char>(bytes_[offset]);
    }

    [[noreturn]] void damaged(const QString& what) const;

private:
    void need(qsizetype offset, qsizetype size) const
    {
        if (offset < 0 || size < 0 || offset > bytes_.size() - size)
            missing(offset, size);
    }
    [[noreturn]] void missing(qsizetype offset, qsizetype size) const;
    [[noreturn]] void notANumber(qsizetype offset) const;

    QByteArrayView bytes_;
    const QString& fileName_;
    qsizetype index_;
};

} // namespace quarn::ledger
