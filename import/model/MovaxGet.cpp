/*
 * Holds one state struct per chooser, plus the company settings, and runs each chooser over a
 * record file found in its directory. chooseFirm reads the company list under the ledger root and,
 * on a choice, points the advance-payment, settings and person parts at the company's directory,
 * where the later choosers read. The PIT-5, person and ZEFO'99 choosers clear their previous
 * choice first, so a false return leaves nothing chosen. ZEFO'99 has its own directory, set only
 * by setZefo99Path.
 */
#include "MovaxGet.h"

#include "import/ledger/LedgerError.h"
#include "import/ledger/LedgerFolder.h"
#include "import/ledger/PolishLetters.h"
#include "import/ledger/RecordFile.h"

#include <QDir>

namespace quarn::movax {

using namespace ledger;

namespace {

// The record file called name in dir, in any letter case; a refused name is an error,
// a missing file holds nothing.
RecordFile openRecords(const QString& dir, const QString& name, qsizetype recordSize)
{
    // A missing file gets an empty path, and RecordFile then holds no records, so a chooser over
    // it finds nothing instead of failing.
    const FoundEntry file = findLedgerEntry(dir, name);
    if (file.status == FoundEntry::Refused)
        throw LedgerError(QStringLiteral("Niedozwolona nazwa pliku \"%1\" w katalogu %2.")
                              .arg(name, QDir::toNativeSeparators(dir)));
    return RecordFile(file.status == FoundEntry::Found ? file.path : QString(), recordSize);
}

// The record of the row confirmed in the chooser (listing one row a record of the file),
// read again from the file whole; none when nothing is listed or the window was cancelled.
std::optional<RecordView> confirmedRecord(ImportUi& ui, RecordFile& file, const ChooserRequest& request,
                                          QByteArray& bytes)
{
    // ImportUi::choose needs at least one row, so an empty list returns here without a window.
    if (request.rows.isEmpty())
        return std::nullopt;
    const int row = ui.choose(request);
    // A row outside the list is treated like a cancel.
    if (row < 0 || row >= request.rows.size())
        return std::nullopt;
    // The row equals the record index only because the caller listed one row per record in file
    // order; the record is read into the caller's bytes so that it outlives this call together
    // with the view.
    bytes = file.read(row);
    return RecordView(bytes, file.displayName(), row);
}

} // namespace

TMOVAX2000Get::TMOVAX2000Get(ImportUi& ui) : ui_(ui)
{
    // The settings part starts at "/", like the choosers' defaults, until a ledger path is set.
    config_.setDirectory(QStringLiteral("/"));
}

bool TMOVAX2000Get::setCodePage(int codePage)
{
    // An unknown code page changes no part, so all parts keep decoding with the same table.
    if (!isLetterRow(codePage))
        return false;
    firm_.codePage = codePage;
    pit5_.codePage = codePage;
    config_.setCodePage(codePage);
    person_.codePage = codePage;
    zefo99_.codePage = codePage;
    return true;
}

void TMOVAX2000Get::setKprPath(const QString& path)
{
    // Until a company is chosen, the advance-payment, settings and person parts read from the
    // ledger root itself.
    firm_.rootDir = withDirectorySeparator(path);
    setCompanyDirectory(firm_.rootDir);
}

void TMOVAX2000Get::setCompanyDirectory(const QString& dir)
{
    pit5_.dir = dir;
    config_.setDirectory(dir);
    person_.dir = dir;
}

void TMOVAX2000Get::setZefo99Path(const QString& path)
{
    zefo99_.dir = withDirectorySeparator(path);
    // The file name is set only here, so chooseZefo99 returns false until a path has been given.
    zefo99_.fileName = QString::fromLatin1(kZefo99FileName);
}

bool TMOVAX2000Get::chooseFirm()
{
    QList<FirmListRecord> firms;
    RecordFile list = openRecords(firm_.rootDir, firm_.listFile, kFirmListRecordSize);
    list.forEach([&](const RecordView& r) { firms.append(readFirmListRecord(r, firm_.codePage)); });
    // Stored even when 0, so listedFirms() can tell an empty list apart from a cancelled window.
    firm_.listed = static_cast<int>(firms.size());
    if (firms.isEmpty())
        return false;

    ChooserRequest request{QStringLiteral("TfrmWybierzFirmeKPR"),
                           QStringLiteral("Wybierz firmę MOVAX..."),
                           {QStringLiteral("Firma"), QStringLiteral("Katalog")},
                           {},
                           QStringLiteral("getfirmakpr"),
                           true};
    for (const FirmListRecord& f : firms)
        request.rows.append({f.name, f.subdirectory});
    const int row = ui_.choose(request);
    if (row < 0 || row >= firms.size())
        return false;

    const FirmListRecord& firm = firms[row];
    const FoundEntry dir = findLedgerEntry(firm_.rootDir, firm.subdirectory, true);
    // A refused subdirectory ends the import with LedgerError instead of a false return.
    if (dir.status == FoundEntry::Refused)
        throw LedgerError(QStringLiteral("Firma \"%1\" ma w spisie firm niedozwolony katalog \"%2\"; "
                                         "dane pobiera się tylko z katalogów wewnątrz %3.")
                              .arg(firm.name, firm.subdirectory, QDir::toNativeSeparators(firm_.rootDir)));
    firm_.chosenName = firm.name;
    firm_.chosenDir = withDirectorySeparator(dir.path);
    // Only the advance-payment, settings and person parts move to the company; ZEFO'99 keeps its
    // own directory.
    setCompanyDirectory(firm_.chosenDir);
    return true;
}

bool TMOVAX2000Get::chooseTaxpayerPit5()
{
    pit5_.chosen.reset();
    RecordFile file = openRecords(pit5_.dir, pit5_.fileName, kPit5RecordSize);
    ChooserRequest request{QStringLiteral("TfrmWybierzPit5"),
                           QStringLiteral("Wybierz podatnika PIT-5..."),
                           {QStringLiteral("Podatnik")},
                           {},
                           QStringLiteral("getpit5kpr"),
                           true};
    // One row per record, in file order, which confirmedRecord relies on to read the chosen row as
    // a record index.
    file.forEach([&](const RecordView& r) { request.rows.append({readPit5Names(r, pit5_.codePage).rowText()}); });
    QByteArray bytes;
    const std::optional<RecordView> chosen = confirmedRecord(ui_, file, request, bytes);
    if (!chosen)
        return false;
    pit5_.chosen = readPit5Record(*chosen, pit5_.codePage);
    return true;
}

bool TMOVAX2000Get::choosePerson(PersonMode mode)
{
    person_.chosen.reset();
    // The sums are cleared too, so a false return leaves no earlier person's amounts.
    person_.sums = {};
    RecordFile file = openRecords(person_.dir, person_.personFile, kPersonRecordSize);
    ChooserRequest request{QStringLiteral("TfrmWybierzPracownikaKPR"),
                           QStringLiteral("Wybierz..."),
                           {QStringLiteral("Nazwisko i imię")},
                           {},
                           {},
                           false};
    // Rows skip filtered records, so each row keeps its record index: in Employees mode, records 0
    // (negative key), 1 (employee), 2 (owner) and 3 (employee) give rows mapped to 1 and 3.
    QList<qsizetype> positions; // the record of each row
    qsizetype position = 0;
    const bool owners = mode == PersonMode::Owners;
    file.forEach([&](const RecordView& r) {
        const PersonRecord p = readPersonRecord(r, person_.codePage);
        if (p.key >= 0 && p.wlasciciel == owners) {
            request.rows.append({PersonNames{p.nazwisko, p.imie1, p.imie2}.rowText()});
            positions.append(position);
        }
        ++position;
    });
    if (request.rows.isEmpty())
        return false;
    const int row = ui_.choose(request);
    if (row < 0 || row >= positions.size())
        return false;
    // The record is read again from the file by its index instead of being taken from the listing
    // pass.
    loadPerson(positions[row]);
    return true;
}

void TMOVAX2000Get::loadPerson(qsizetype position)
{
    person_.chosen.reset();
    person_.sums = {};
    RecordFile file = openRecords(person_.dir, person_.personFile, kPersonRecordSize);
    const QByteArray bytes = file.read(position);
    PersonRecord person = readPersonRecord(RecordView(bytes, file.displayName(), position), person_.codePage);

    // The first sums record with the person's key; none: every amount 0.
    Pit11SumsRecord sums;
    bool found = false;
    RecordFile sumsFile = openRecords(person_.dir, person_.sumsFile, kPit11SumsRecordSize);
    // The whole sums file is scanned against r.key(0), and the first match wins; later records
    // with the same key are ignored.
    sumsFile.forEach([&](const RecordView& r) {
        if (!found && r.key(0) == person.key) {
            sums = readPit11SumsRecord(r);
            found = true;
        }
    });
    // The person and sums are stored only after both files are read, so a throw in either leaves
    // nothing chosen and the sums zero.
    person_.sums = sums;
    person_.chosen = std::move(person);
}

qsizetype TMOVAX2000Get::personCount()
{
    // Opens the file again on each call; a missing file counts as 0 records.
    return openRecords(person_.dir, person_.personFile, kPersonRecordSize).count();
}

bool TMOVAX2000Get::chooseZefo99()
{
    zefo99_.chosen.reset();
    if (zefo99_.fileName.isEmpty())
        return false;
    RecordFile file = openRecords(zefo99_.dir, zefo99_.fileName, kZefo99RecordSize);
    ChooserRequest request{QStringLiteral("TfrmWybierzZefo99"),
                           QStringLiteral("Wybierz podatnika ZEFO'99"),
                           {QStringLiteral("Podatnik"), QStringLiteral("PIT")},
                           {},
                           {},
                           false};
    file.forEach([&](const RecordView& r) {
        const Zefo99Record z = readZefo99Record(r, zefo99_.codePage);
        // Each row shows the first person's surname and first name, followed by the record's form
        // name.
        request.rows.append({z.first.nazwisko + QLatin1Char(' ') + z.first.imie, z.formName});
    });
    QByteArray bytes;
    const std::optional<RecordView> chosen = confirmedRecord(ui_, file, request, bytes);
    if (!chosen)
        return false;
    zefo99_.chosen = readZefo99Record(*chosen, zefo99_.codePage);
    return true;
}

int TMOVAX2000Get::askChoice(const QString& title, const QStringList& items, int defaultIndex)
{
    if (items.isEmpty())
        return -1;
    const int answer = ui_.askChoice(title, items, defaultIndex);
    // Any answer outside the items becomes -1, so a caller can index items with any non-negative
    // result.
    return answer >= 0 && answer < items.size() ? answer : -1;
}

QString TMOVAX2000Get::readFirmSetting(const QString& section, const QString& key)
{
    // Reads from the chosen company's directory after chooseFirm, and from the ledger root before
    // it.
    return config_.read(section, key);
}

} // namespace quarn::movax
