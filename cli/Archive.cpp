#include "Archive.h"

#include "host/archive/ArchivedRegister.h"
#include "host/archive/Cabinet.h"
#include "host/archive/DataFolderRestore.h"
#include "platform/FolderHold.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace quarn::cli {

namespace cab = host::cabinet;

bool archiveDataFolder(const QString& dataDir, const QString& outDir, QString* cabinetPath, QString* error)
{
    if (!QFileInfo(outDir).isDir()) {
        *error = QString::fromUtf8("%1: nie ma takiego katalogu").arg(outDir);
        return false;
    }
    QStringList links;
    const QStringList files = cab::folderFiles(dataDir, QStringLiteral("*.*"), &links);
    for (const QString& link : links)
        std::fprintf(stderr, "zefo: %s\n",
                     QString::fromUtf8("pominięto dowiązanie symboliczne %1: archiwum bierze tylko pliki katalogu danych")
                         .arg(link)
                         .toLocal8Bit()
                         .constData());
    if (files.isEmpty()) {
        // A scheduled backup that wrote nothing must not look like one that did.
        *error = QString::fromUtf8("%1: katalog danych jest pusty, archiwum nie zostało utworzone").arg(dataDir);
        return false;
    }
    *cabinetPath = withTrailingSlash(outDir) + QStringLiteral("zefo2000_dane.cab");
    return cab::packFiles(files, *cabinetPath, {}, error);
}

bool restoreDataFolder(const QString& cabinetPath, const QString& dataDir, const QString& backupPath, QString* error)
{
    // The window program holds the folder while its register is open there: its files
    // are not replaced under it.
    if (folderHeld(dataDir)) {
        *error = QString::fromUtf8("%1: katalog danych jest używany przez otwarty program ZEFO 2000; zamknij go przed "
                                   "odtworzeniem danych")
                     .arg(dataDir);
        return false;
    }
    const cab::ReadResult read = cab::readCabinet(cabinetPath);
    if (read.status != cab::ReadResult::Status::Read) {
        *error = read.error.isEmpty() ? QString::fromUtf8("%1: to nie jest archiwum danych").arg(cabinetPath)
                                      : read.error;
        return false;
    }
    // The archive's register is opened as it would be after the restore, in a folder of
    // its own: a damaged register, or a file that only bears its name, is refused before
    // anything of the data folder is replaced.
    const host::ArchivedRegister archived = host::openArchivedRegister(read.files);
    if (archived.state == host::ArchivedRegister::State::Refused ||
        archived.state == host::ArchivedRegister::State::NoDatabase) {
        *error = QString::fromUtf8("%1: rejestr formularzy w archiwum nie daje się otworzyć, dane nie zostały "
                                   "odtworzone.\n%2")
                     .arg(cabinetPath, archived.state == host::ArchivedRegister::State::NoDatabase
                                           ? QString::fromUtf8("nie można utworzyć bazy formularzy (regsvr formsdb.so)")
                                           : archived.why);
        return false;
    }
    // Nothing is replaced without a copy of what was there; the copy made before stays
    // beside it, so two restores in a row cannot leave only the second one's copy.
    const QStringList current = cab::folderFiles(dataDir, QStringLiteral("*.*"));
    if (!current.isEmpty()) {
        if (!host::setBackupAside(backupPath, error)) {
            *error += QString::fromUtf8(" Dane nie zostały odtworzone.");
            return false;
        }
        if (!cab::packFiles(current, backupPath, {}, error)) {
            host::putBackupBack(backupPath);
            *error = QString::fromUtf8("nie udało się utworzyć kopii bezpieczeństwa %1, dane nie zostały odtworzone: %2")
                         .arg(backupPath, *error);
            return false;
        }
    }
    return host::replaceFolderFiles(dataDir, read.files, {}, error);
}

} // namespace quarn::cli
