/*
 * Opens a ledger data file read-only and takes its record count from the file length. It then
 * reads single records or runs of records at offsets computed from the record size. read and
 * forEach both go through readBlock, which seeks before every block, so calls may come in any
 * order.
 */
#include "RecordFile.h"

#include "LedgerError.h"
#include "platform/SystemError.h"

#include <QDir>
#include <QFileInfo>

namespace quarn::ledger {

// The record size is raised to at least 1 so the length check and division cannot divide by zero.
// For example, 8000 bytes of 4000-byte records give count 2, and 8001 bytes throw.
RecordFile::RecordFile(const QString& path, qsizetype recordSize)
    : displayName_(QDir::toNativeSeparators(path)), recordSize_(std::max<qsizetype>(1, recordSize))
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    file_.setFileName(path);
    if (!file_.open(QIODevice::ReadOnly))
        throw LedgerError(QStringLiteral("Nie mogę otworzyć pliku %1: %2.").arg(displayName_, fileErrorReason(file_)));
    const qint64 size = file_.size();
    if (size % recordSize_ != 0)
        fail(QStringLiteral("jego długość %1 B nie jest wielokrotnością długości rekordu %2 B").arg(size).arg(recordSize_));
    count_ = static_cast<qsizetype>(size / recordSize_);
}

void RecordFile::fail(const QString& what) const
{
    throw LedgerError(QStringLiteral("Plik %1 jest uszkodzony: %2.").arg(displayName_, what));
}

void RecordFile::readBlock(QByteArray& block, qsizetype first, qsizetype n)
{
    const qsizetype bytes = n * recordSize_;
    block.resize(bytes);
    if (!file_.seek(static_cast<qint64>(first) * recordSize_))
        throw LedgerError(QStringLiteral("Nie mogę odczytać pliku %1: %2.").arg(displayName_, fileErrorReason(file_)));
    qsizetype got = 0;
    // A read may return fewer bytes than asked, so reading repeats until the block is full. A zero
    // read means the file ended early and names the 1-based record reached. For example, first 10,
    // 4000-byte records and 4000 bytes got give record 12.
    while (got < bytes) {
        const qint64 r = file_.read(block.data() + got, bytes - got);
        if (r < 0)
            throw LedgerError(QStringLiteral("Nie mogę odczytać pliku %1: %2.").arg(displayName_, fileErrorReason(file_)));
        if (r == 0)
            fail(QStringLiteral("skończył się w rekordzie %1").arg(first + got / recordSize_ + 1));
        got += static_cast<qsizetype>(r);
    }
}

QByteArray RecordFile::read(qsizetype index)
{
    if (index < 0 || index >= count_)
        fail(QStringLiteral("nie ma w nim rekordu %1").arg(index + 1));
    QByteArray record;
    readBlock(record, index, 1);
    return record;
}

} // namespace quarn::ledger
