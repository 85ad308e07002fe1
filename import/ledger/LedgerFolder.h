#pragma once
// Files and folders of a ledger directory. The ledger lives on DOS and Windows disks, so
// its names are found without regard to letter case ("SPISFIRM.DAT", "Firmatxt.ini");
// when two entries differ only in case, the first in code-unit order wins. A name read
// from a ledger file (a company's subdirectory) is one plain name: with a separator, a
// "..", a drive colon, or a link leading out of the folder it is refused, never followed.

#include <QString>

namespace quarn::ledger {

// "root/" for "root" (an empty text gives "/"): the importer keeps its directories so.
QString withDirectorySeparator(const QString& directory);

// Whether name may stand for an entry directly inside a folder.
bool isSafeLedgerName(const QString& name);

struct FoundEntry {
    enum Status { Found, Missing, Refused };
    Status status = Missing;
    QString path; // Found: the entry's path; Missing: where it would be
};

// The file (or, with wantFolder, the folder) called name in folder, in any letter case.
FoundEntry findLedgerEntry(const QString& folder, const QString& name, bool wantFolder = false);

} // namespace quarn::ledger
