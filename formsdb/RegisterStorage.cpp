/*
 * Implements the parts of a register that work the same for every storage: searching the list held
 * in memory, the shared failure reports that set failure_ and fill the Polish error text, the NUL
 * check on texts, the UTC time format, and chunked copying. copyChunks checks identifier order
 * while it hands chunks to a storage's own writer. readAll and writeAll wrap readEntries and
 * writeEntries with the whole register in memory; writeAll feeds Contents back through a chunking
 * reader.
 */
#include "RegisterStorage.h"

#include "platform/SearchText.h"

#include <algorithm>
#include <utility>

namespace quarn::formsdb {

// In memory, over the whole list.
bool RegisterStorage::findItems(const QString& search, const std::function<bool(const RegisterItem&)>& each,
                                QString* error) const
{
    if (!isOpen())
        return notOpen(error);
    // items reports trouble only through the text it writes, so a non-empty text is the failure
    // test; an empty list with no text is an empty register.
    QString why;
    const QList<RegisterItem> list = items(&why);
    if (!why.isEmpty()) {
        failure_ = Failure::Other;
        if (error)
            *error = why;
        return false;
    }
    // The search is folded and split once; each item is then matched on its names, its remark and
    // the digits of its NIP.
    const QList<SearchWord> words = searchWords(searchFolded(search));
    for (const RegisterItem& item : list) {
        if (matchesSearch(words, SearchedTexts{searchedNames(item.description1, item.description2, item.nip,
                                                             item.formName),
                                               searchedRemark(item.remark), digitsOf(item.nip)}) &&
            !each(item))
            break;
    }
    // True even when `each` stopped early: stopping is not a failure.
    return true;
}

bool RegisterStorage::notOpen(QString* error) const
{
    failure_ = Failure::Other;
    if (error)
        *error = QStringLiteral("Rejestr formularzy nie jest otwarty.");
    return false;
}

bool RegisterStorage::acceptable(const QString& text, QString* error) const
{
    // Only a NUL character is refused; every other text passes, the empty one included.
    if (!text.contains(QChar(0)))
        return true;
    failure_ = Failure::Other;
    if (error)
        *error = QString::fromUtf8("Tekst zawiera znak NUL, którego rejestr formularzy nie przechowuje; nic nie zostało "
                                   "zapisane.");
    return false;
}

bool RegisterStorage::acceptable(const FormContent& c, QString* error) const
{
    // The first text holding a NUL stops the check, and its message stands.
    for (const QString* text : {&c.formName, &c.description1, &c.description2, &c.description3, &c.values, &c.comments,
                               &c.nip, &c.taxOffice})
        if (!acceptable(*text, error))
            return false;
    return true;
}

bool RegisterStorage::missing(qint64 id, QString* error) const
{
    failure_ = Failure::Missing;
    if (error)
        *error = QStringLiteral("Formularza nr %1 nie ma w rejestrze %2 (mógł go usunąć inny program).")
                     .arg(id)
                     .arg(path());
    return false;
}

QString RegisterStorage::newerVersion(int version, int known) const
{
    return QStringLiteral("Rejestr formularzy %1 pochodzi z nowszej wersji programu (wersja %2, ten program zna "
                          "wersje do %3).")
        .arg(path())
        .arg(version)
        .arg(known);
}

QString RegisterStorage::stampNow()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

std::pair<QDateTime, QDateTime> RegisterStorage::timesOf(const QString& created, const QString& changed)
{
    return {QDateTime::fromString(created, Qt::ISODateWithMs), QDateTime::fromString(changed, Qt::ISODateWithMs)};
}

bool RegisterStorage::notEmptyRefused(qint64 present, QString* error) const
{
    if (present == 0)
        return false;
    failure_ = Failure::Other;
    if (error)
        *error = QStringLiteral("Rejestr formularzy %1 nie jest pusty (formularzy: %2). Rejestr kopiuje się "
                                "tylko do pustego, aby niczego w nim nie zastąpić ani nie wymieszać; nic nie "
                                "skopiowano.")
                     .arg(path())
                     .arg(present);
    return true;
}

namespace {

QString outOfOrderEntry(qint64 id, const QString& path)
{
    return QStringLiteral("Kopiowany rejestr jest niespójny (formularz nr %1 poza kolejnością identyfikatorów); nic "
                          "nie skopiowano do %2.")
        .arg(id)
        .arg(path);
}

} // namespace

std::optional<qint64> RegisterStorage::copyChunks(EntryReader& from, qint64 ownNext, qint64* written,
                                                  const std::function<bool(const QList<Entry>&)>& write,
                                                  QString* error) const
{
    const auto refused = [&](qint64 id) {
        failure_ = Failure::Other;
        if (error)
            *error = outOfOrderEntry(id, path());
        return std::nullopt;
    };
    // Identifiers must rise strictly across all chunks and start above 0. With ids 3, 7, 5 the 5
    // is refused, and a 5 in a later chunk is refused after the earlier chunks were already handed
    // to `write`.
    qint64 last = 0;
    for (;;) {
        const std::optional<QList<Entry>> chunk = from.next(error);
        // A failed read keeps the reader's error text and only records the failure.
        if (!chunk) {
            failure_ = Failure::Other;
            return std::nullopt;
        }
        if (chunk->isEmpty())
            break;
        for (const Entry& entry : *chunk) {
            if (entry.id <= last)
                return refused(entry.id);
            last = entry.id;
        }
        // A failed write returns none without setting failure_ here.
        if (!write(*chunk))
            return std::nullopt;
        *written += chunk->size();
    }
    const std::optional<qint64> next = from.nextId(error);
    if (!next) {
        failure_ = Failure::Other;
        return std::nullopt;
    }
    // The source's next identifier must exceed every id copied: a last id of 12 with nextId 12 is
    // refused.
    if (last >= *next)
        return refused(last);
    // The higher of the two wins: a source nextId of 13 and an own one of 40 give 40.
    return std::max(*next, ownNext);
}

namespace {

// A register held in memory, read as a storage's is.
class ContentsReader final : public RegisterStorage::EntryReader {
public:
    explicit ContentsReader(const RegisterStorage::Contents& contents) : contents_(contents) {}
    std::optional<QList<RegisterStorage::Entry>> next(QString*) override
    {
        // Each call yields at most kEntriesPerChunk entries from at_; once at_ reaches the end the
        // count is 0 and the empty list marks the end. With 1200 entries the chunks are 500, 500,
        // 200, then empty.
        const qsizetype count = std::min(RegisterStorage::kEntriesPerChunk, contents_.entries.size() - at_);
        at_ += count;
        return contents_.entries.mid(at_ - count, count);
    }
    std::optional<qint64> nextId(QString*) override { return contents_.nextId; }

private:
    // Held by reference: the Contents must outlive the reader, as they do in writeAll.
    const RegisterStorage::Contents& contents_;
    qsizetype at_ = 0;
};

} // namespace

std::optional<RegisterStorage::Contents> RegisterStorage::readAll(QString* error) const
{
    const std::unique_ptr<EntryReader> reader = readEntries(error);
    if (!reader)
        return std::nullopt;
    Contents contents;
    for (;;) {
        std::optional<QList<Entry>> chunk = reader->next(error);
        if (!chunk)
            return std::nullopt;
        if (chunk->isEmpty())
            break;
        contents.entries.append(std::move(*chunk));
    }
    // nextId is asked only after the empty chunk, as EntryReader expects.
    const std::optional<qint64> next = reader->nextId(error);
    if (!next)
        return std::nullopt;
    contents.nextId = *next;
    return contents;
}

bool RegisterStorage::writeAll(const Contents& contents, QString* error)
{
    ContentsReader reader(contents);
    return writeEntries(reader, error).has_value();
}

} // namespace quarn::formsdb
