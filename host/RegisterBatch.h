#pragma once
// Files written for many register entries at once: one per entry in a folder, named by
// the form and the taxpayer ("PIT-37 Kowalski Jan.pdf"), Polish letters kept, what a
// file name cannot hold replaced by "_", and a second file of the same name numbered
// ("PIT-37 Kowalski Jan (2).pdf") rather than written over.

#include <QSet>
#include <QString>

namespace quarn::host {

// "PIT-37 Kowalski Jan": the form name and the taxpayer, blanks run together, the
// characters no file name may hold on this system or on the disks people carry the
// files to ("/", "\", ":", "*", "?", quotes, "<", ">", "|", control characters)
// replaced by "_"; leading and trailing blanks and dots dropped. "formularz" when
// nothing is left.
QString entryFileStem(const QString& formName, const QString& taxpayer);

// Picks file names in one folder: a name neither taken by a file there nor given
// before by this picker.
class FolderFileNames {
public:
    explicit FolderFileNames(QString folder);
    // The full path of a free file "stem.extension", numbered from " (2)" when taken.
    QString next(const QString& stem, const QString& extension);

private:
    QString folder_;
    QSet<QString> given_;
};

// "1 pliku" / "3 plików": a count after "z" (of), as the reports say it.
QString countOf(int count, const QString& one, const QString& many);

} // namespace quarn::host
