#pragma once
// The fields of one fixed-size record, read at their offsets: texts with a length byte
// in a field of fixed capacity, little-endian amounts, keys, dates and flags. A field
// that does not fit the record, a text longer than its field or an amount that is not
// a finite number means a damaged file: LedgerError, naming the file and the record.

#include "LedgerFormats.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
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
    double amount(qsizetype offset) const;
    std::int64_t key(qsizetype offset) const;
    std::int32_t int32(qsizetype offset) const;
    LedgerDate date(qsizetype offset) const;
    bool flag(qsizetype offset) const;
    int byte(qsizetype offset) const;
    MonthlySeries series(qsizetype offset) const;

    [[noreturn]] void damaged(const QString& what) const;

private:
    void need(qsizetype offset, qsizetype size) const;

    QByteArrayView bytes_;
    const QString& fileName_;
    qsizetype index_;
};

} // namespace quarn::ledger
