#pragma once
// The importer's reader: the state of its parts (company chooser, advance-payment
// chooser, company settings, person chooser, previous-edition chooser) and the steps
// the imports share. Directories are kept with a trailing "/".

#include "ImportUi.h"

#include "import/ledger/FirmConfig.h"
#include "import/ledger/LedgerRecords.h"
#include "import/ledger/Zefo99Record.h"

#include <QString>

#include <optional>

namespace quarn::movax {

inline constexpr char kPit5FileName[] = "2000p5.8";
inline constexpr char kPit11SumsFileName[] = "2000p11.7";
inline constexpr char kPersonFileName[] = "dane-pra.rek";
inline constexpr char kZefo99FileName[] = "zefo.rek";

// Whom the person chooser lists: records with the owner flag clear or set.
enum class PersonMode { Employees, Owners };

class TMOVAX2000Get {
public:
    explicit TMOVAX2000Get(ImportUi& ui);

    // The code page (letter table row) of the ledger files: set in every part; a value
    // outside the table is not applied (false).
    bool setCodePage(int codePage);
    int codePage() const { return firm_.codePage; }

    // The ledger root: the company chooser's, and the starting directory of the parts a
    // company choice later points at the company.
    void setKprPath(const QString& path);
    const QString& kprPath() const { return firm_.rootDir; }
    void setKprFirmyFile(const QString& name) { firm_.listFile = name; }
    const QString& kprFirmyFile() const { return firm_.listFile; }
    // The previous edition's directory; its data file becomes "zefo.rek".
    void setZefo99Path(const QString& path);
    const QString& zefo99Path() const { return zefo99_.dir; }
    const QString& zefo99FileName() const { return zefo99_.fileName; }

    // Steps shared by the imports. Each throws ledger::LedgerError for a damaged file.
    // ChooseFirm: false when the list is empty or the window cancelled.
    bool chooseFirm();
    // ChooseTaxpayerPit5: false when the company's advance-payment file holds nobody
    // or the window was cancelled; on true, chosenPit5() is the confirmed record.
    bool chooseTaxpayerPit5();
    // ChoosePerson: false when the company's personal file lists nobody of the mode
    // (records with a negative key never) or the window was cancelled; on true,
    // chosenPerson() and chosenSums() are the confirmed person and its yearly sums.
    bool choosePerson(PersonMode mode);
    // LoadPerson: the record at position (0 = first) of the personal file, prepared,
    // with its yearly sums (all zero when the sums file has none for its key).
    void loadPerson(qsizetype position);
    // PersonCount: the records of the personal file.
    qsizetype personCount();
    // ChooseZefo99: false when "zefo.rek" holds nothing or the window was cancelled; on
    // true, chosenZefo99() is the confirmed record.
    bool chooseZefo99();
    int askChoice(const QString& title, const QStringList& items, int defaultIndex);
    QString readFirmSetting(const QString& section, const QString& key);

    const QString& chosenFirmDir() const { return firm_.chosenDir; }
    const QString& chosenFirmName() const { return firm_.chosenName; }
    int listedFirms() const { return firm_.listed; }
    const QString& pit5Dir() const { return pit5_.dir; }
    const std::optional<ledger::Pit5Record>& chosenPit5() const { return pit5_.chosen; }
    const QString& personDir() const { return person_.dir; }
    const std::optional<ledger::PersonRecord>& chosenPerson() const { return person_.chosen; }
    const ledger::Pit11SumsRecord& chosenSums() const { return person_.sums; }
    const std::optional<ledger::Zefo99Record>& chosenZefo99() const { return zefo99_.chosen; }
    const QString& firmConfigDir() const { return config_.directory(); }

    ImportUi& ui() { return ui_; }

private:
    struct FirmChooser {
        QString rootDir = QStringLiteral("/");
        QString listFile;
        int codePage = 1;
        QString chosenDir;
        QString chosenName;
        int listed = 0;
    };
    struct Pit5Chooser {
        QString dir = QStringLiteral("/");
        QString fileName = QString::fromLatin1(kPit5FileName);
        int codePage = 1;
        std::optional<ledger::Pit5Record> chosen;
    };
    struct PersonChooser {
        QString dir = QStringLiteral("/");
        QString personFile = QString::fromLatin1(kPersonFileName);
        QString sumsFile = QString::fromLatin1(kPit11SumsFileName);
        int codePage = 1;
        std::optional<ledger::PersonRecord> chosen;
        ledger::Pit11SumsRecord sums;
    };
    struct Zefo99Chooser {
        QString dir = QStringLiteral("/");
        QString fileName;
        int codePage = 1;
        std::optional<ledger::Zefo99Record> chosen;
    };

    void setCompanyDirectory(const QString& dir);

    ImportUi& ui_;
    FirmChooser firm_;
    Pit5Chooser pit5_;
    ledger::FirmConfig config_;
    PersonChooser person_;
    Zefo99Chooser zefo99_;
};

} // namespace quarn::movax
