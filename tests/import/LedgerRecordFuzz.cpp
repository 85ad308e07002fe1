// Any bytes as one of the ledger's record files: reading every record in every code
// page ends either in records or in a LedgerError, never in a crash. The reader is
// chosen at build time (LEDGER_READER: firmlist, pit5, person, pit11, entry, zefo99).

#include "import/ledger/LedgerError.h"
#include "import/ledger/LedgerRecords.h"
#include "import/ledger/PolishLetters.h"
#include "import/ledger/RecordFile.h"
#include "import/ledger/Zefo99Record.h"

#include "tests/support/FuzzSupport.h"

#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace quarn::ledger;

namespace {

enum class Reader { FirmList, Pit5, Person, Pit11, Entry, Zefo99 };
constexpr Reader kReader = Reader::LEDGER_READER;

qsizetype recordSize()
{
    switch (kReader) {
    case Reader::FirmList:
        return kFirmListRecordSize;
    case Reader::Pit5:
        return kPit5RecordSize;
    case Reader::Person:
        return kPersonRecordSize;
    case Reader::Pit11:
        return kPit11SumsRecordSize;
    case Reader::Entry:
        return kLedgerEntryRecordSize;
    case Reader::Zefo99:
        return kZefo99RecordSize;
    }
    return 1;
}

void readOne(const RecordView& r, int codePage)
{
    switch (kReader) {
    case Reader::FirmList:
        (void)readFirmListRecord(r, codePage);
        break;
    case Reader::Pit5:
        (void)readPit5Names(r, codePage);
        (void)readPit5Record(r, codePage);
        break;
    case Reader::Person: {
        const PersonRecord p = readPersonRecord(r, codePage);
        if (p.nip.size() > 13)
            std::abort();
        break;
    }
    case Reader::Pit11:
        (void)readPit11SumsRecord(r);
        break;
    case Reader::Entry:
        (void)readLedgerEntryRecord(r);
        break;
    case Reader::Zefo99: {
        const Zefo99Record z = readZefo99Record(r, codePage);
        if (z.formName.isEmpty() && !z.first.nazwisko.isEmpty())
            std::abort(); // an unknown kind has no person
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("records"));
    if (!quarn::test::writeFuzzFile(path, quarn::test::fuzzBytes(data, size)))
        return 0;
    for (int codePage = -1; codePage <= kLetterRowCount; ++codePage) {
        try {
            RecordFile file(path, recordSize());
            file.forEach([&](const RecordView& r) { readOne(r, codePage); });
            if (file.count() > 0)
                (void)file.read(file.count() - 1);
        } catch (const LedgerError& e) {
            if (e.message().isEmpty())
                std::abort();
        }
    }
    return 0;
}
