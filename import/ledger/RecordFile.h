#pragma once
// A ledger data file: a bare sequence of records of one size, without a header. A
// missing file holds no records. A file that cannot be opened or read, or whose length
// is not a whole number of records (a truncated copy), throws LedgerError.

#include "RecordView.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace quarn::ledger {

class RecordFile {
public:
    // path empty or missing: no records.
    RecordFile(const QString& path, qsizetype recordSize);

    qsizetype count() const { return count_; }
    const QString& displayName() const { return displayName_; }

    // The record at index (0 = first), read again from the file.
    QByteArray read(qsizetype index);

    // Calls visit(const RecordView&) for every record in order; the file is read in
    // blocks of many records.
    template <class Visit>
    void forEach(Visit&& visit)
    {
        QByteArray block;
        const qsizetype perBlock = std::max<qsizetype>(1, kBlockBytes / recordSize_);
        for (qsizetype first = 0; first < count_; first += perBlock) {
            const qsizetype n = std::min(perBlock, count_ - first);
            readBlock(block, first, n);
            for (qsizetype i = 0; i < n; ++i)
                visit(RecordView(QByteArrayView(block).sliced(i * recordSize_, recordSize_), displayName_, first + i));
        }
    }

private:
    static constexpr qsizetype kBlockBytes = 1 << 20;

    void readBlock(QByteArray& block, qsizetype first, qsizetype n);
    [[noreturn]] void fail(const QString& what) const;

    QFile file_;
    QString displayName_;
    qsizetype recordSize_;
    qsizetype count_ = 0;
};

} // namespace quarn::ledger
