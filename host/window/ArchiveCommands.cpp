// The main window's commands of the register tab's archive menu: the data folder
// packed into a cabinet, restored from one, and a folder opened in the system's file
// browser.

#include "MainWindow.h"

#include "host/archive/ArchivedRegister.h"
#include "host/archive/DataFolderRestore.h"
#include "host/archive/TQuarnCabinet.h"

#include "interfaces/IFormsDatabase.h"
#include "interfaces/IFormsDatabaseCheck.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"

#include <QDesktopServices>
#include <QDir>
#include <QTreeWidget>
#include <QUrl>

#include <optional>

namespace quarn::host {
namespace {

const QString kArchiveName = QStringLiteral("zefo2000_dane.cab");
const QString kBackupName = QStringLiteral("zefo2000_backup.cab");
const QString kAllFiles = QStringLiteral("*.*");

// The number of forms in the register a cabinet holds; none when it holds none or it
// cannot be read.
std::optional<int> formsInCabinet(const QString& cabinetPath)
{
    const cabinet::ReadResult read = cabinet::readCabinet(cabinetPath);
    if (read.status != cabinet::ReadResult::Status::Read)
        return std::nullopt;
    const ArchivedRegister archived = openArchivedRegister(read.files);
    return archived.state == ArchivedRegister::State::Opens ? std::optional<int>(archived.forms) : std::nullopt;
}

// A damaged register in the archive, or a file that only bears its name, refuses the
// restore before any file of the data folder is replaced. Without a forms database
// there is nothing to open it with, now or after.
bool archivedRegisterOpens(const QList<cabinet::StoredFile>& files, QString* why)
{
    const ArchivedRegister archived = openArchivedRegister(files);
    if (archived.state != ArchivedRegister::State::Refused)
        return true;
    *why = QString::fromUtf8("Rejestr formularzy w archiwum nie daje się otworzyć, dane nie zostały odtworzone.\n%1")
               .arg(archived.why);
    return false;
}

} // namespace

// The folder picker of the archive commands; the folder picked is remembered ("ARCHIWDIR").
QString TfrmZefo2000::pickArchiveFolder(const QString& title)
{
    const QString folder = dialogs::chooseFolder(title, QDir::homePath(), this);
    if (!folder.isEmpty())
        settings_.archiveDir = folder;
    return folder;
}

// With the register on a server the data folder's cabinet would miss every form the
// server keeps: both commands say so instead of packing a stale local register.
bool TfrmZefo2000::registerOnServer()
{
    if (settings_.registerStorage != 1)
        return false;
    dialogs::message(dialogs::Kind::Warning, QString::fromUtf8("Rejestr formularzy jest na serwerze PostgreSQL, a archiwizacja i odtwarzanie "
                          "obejmują tylko folder danych: formularzy z serwera nie byłoby w archiwum.\n\n"
                          "Kopię bezpieczeństwa rejestru na serwerze robi administrator serwera, a kopię "
                          "do pliku polecenie \"zefo register copy --to-file\"."), {}, this);
    return true;
}

void TfrmZefo2000::archiveData()
{
    if (registerOnServer())
        return;
    const QString folder = pickArchiveFolder(QStringLiteral("Wybierz katalog docelowy..."));
    if (folder.isEmpty())
        return;
    // The register is read through first: an archive of a damaged one is still made (it
    // may be all there is), and the user is told.
    VARIANT_BOOL whole = VARIANT_TRUE;
    if (const auto check = components_.DBManager.as<IFormsDatabaseCheck>();
        check && SUCCEEDED(check->CheckWhole(&whole)) && !whole)
        dialogs::message(dialogs::Kind::Warning,
                         QString::fromUtf8("Rejestr formularzy jest uszkodzony; archiwum zawiera go w tej postaci.\n\n") +
                             databaseReason(),
                         {}, this);
    QString error;
    QStringList links;
    {
        TQuarnCabinet cabinet(this);
        cabinet.setSourceFolder(settings_.databasePath);
        cabinet.setFileMask(kAllFiles);
        cabinet.setCabinetFile(withTrailingSlash(folder) + kArchiveName);
        cabinet.setCaption(QStringLiteral("Archiwizacja danych..."));
        links = cabinet.skippedLinks();
        if (!cabinet.pack())
            error = cabinet.errorString();
    }
    dialogs::message(dialogs::Kind::Information, QString::fromUtf8("Archiwizowanie danych zakończone!"), {}, this);
    if (!error.isEmpty())
        dialogs::message(dialogs::Kind::Error, error, {}, this);
    else if (!links.isEmpty())
        dialogs::message(dialogs::Kind::Warning,
                         QString::fromUtf8("Archiwum obejmuje tylko pliki katalogu danych; pominięto dowiązania "
                                           "symboliczne:\n%1")
                             .arg(links.join(QLatin1Char('\n'))),
                         {}, this);
}

void TfrmZefo2000::restoreData()
{
    if (registerOnServer())
        return;
    const QString question = QString::fromUtf8("Odtworzenie danych zastąpi bieżące dane danymi z wybranego archiwum.\n"
                                               "Przedtem program zapisze kopię bezpieczeństwa bieżących danych\n"
                                               "(zefo2000_backup.cab), z której można je później odtworzyć.\n\n"
                                               "Czy na pewno chcesz odtworzyć dane?");
    if (dialogs::message(dialogs::Kind::WarningQuestion, question, {}, this) != dialogs::Answer::Yes)
        return;
    const QString folder = pickArchiveFolder(QString::fromUtf8("Wybierz katalog z kopią danych..."));
    if (folder.isEmpty())
        return;

    // A backup holding more forms than the data it would now keep is not replaced
    // without asking (the previous one stays beside it either way).
    if (const std::optional<int> backedUp = formsInCabinet(writeDir_ + kBackupName)) {
        const int current = gridForms()->topLevelItemCount();
        if (*backedUp > current &&
            dialogs::message(dialogs::Kind::WarningQuestion,
                             QString::fromUtf8("Kopia bezpieczeństwa %1 ma więcej formularzy (%2) niż bieżące dane "
                                               "(%3). Nowa kopia bieżących danych zajmie jej miejsce, a ona zostanie "
                                               "zachowana jako %4.\n\nCzy odtworzyć dane?")
                                 .arg(writeDir_ + kBackupName)
                                 .arg(*backedUp)
                                 .arg(current)
                                 .arg(previousBackupPath(writeDir_ + kBackupName)),
                             {}, this) != dialogs::Answer::Yes)
            return;
    }

    // The register is closed while its files are copied and replaced, and opened again
    // after, whatever happened: it then lists what the data folder holds.
    IFormsDatabase* database = components_.DBManager.get();
    if (database)
        database->put_DataPath(QString());
    QString error;
    {
        TQuarnCabinet cabinet(this);
        cabinet.setSourceFolder(settings_.databasePath);
        cabinet.setFileMask(kAllFiles);
        cabinet.setCabinetFile(writeDir_ + kBackupName);
        cabinet.setCaption(QString::fromUtf8("Tworzenie kopii bezpieczeństwa..."));
        // The backup made before stays beside the new one: two restores in a row never
        // leave only a copy of what the first one put in.
        QString aside;
        const bool setAside = setBackupAside(writeDir_ + kBackupName, &aside);
        if (!setAside || !cabinet.pack()) {
            if (setAside)
                putBackupBack(writeDir_ + kBackupName);
            // Nothing is replaced without a copy of what was there.
            error = QString::fromUtf8("Nie udało się utworzyć kopii bezpieczeństwa bieżących danych, więc dane "
                                      "nie zostały odtworzone.\n\n") +
                    (setAside ? cabinet.errorString() : aside);
        } else {
            cabinet.setCaption(QStringLiteral("Odtwarzanie danych..."));
            cabinet.setCabinetFile(withTrailingSlash(folder) + kArchiveName);
            cabinet.setTargetFolder(settings_.databasePath);
            cabinet.setCheck(archivedRegisterOpens);
            if (!cabinet.unpack())
                error = cabinet.errorString();
        }
    }
    if (database) {
        database->put_DataPath(QString());
        openRegister();
    }
    dialogs::message(dialogs::Kind::Information, QStringLiteral("Odtwarzanie danych zakończone!"), {}, this);
    if (!error.isEmpty())
        dialogs::message(dialogs::Kind::Error, error, {}, this);
}

void TfrmZefo2000::viewFolder()
{
    const QString folder = pickArchiveFolder(QStringLiteral("Wybierz katalog do obejrzenia..."));
    if (!folder.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

} // namespace quarn::host
