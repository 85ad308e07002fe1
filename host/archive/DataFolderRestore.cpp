/*
 * Replaces files of the data folder with files taken from an archive so that a process killed at
 * any point can be finished later. New files are first written to a staging folder beside the data
 * folder. Then a journal is written naming that folder, a folder for displaced files and each
 * name; only after that are old files renamed aside and new ones renamed in. On success the
 * journal is removed, and on failure the steps are undone newest first. A journal left behind is
 * replayed by finishInterruptedRestore, which replaceFolderFiles also calls first; restoreStep
 * marks each stage for a callback set through setRestoreStepSeam.
 */
#include "DataFolderRestore.h"

#include "platform/WholeFile.h"
#include "platform/SystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>

namespace quarn::host {
namespace {

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

std::filesystem::path fsPath(const QString& path)
{
    // Goes through the file system's encoding so the std::filesystem calls see the same bytes
    // QFile would.
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Renames an entry (a link too, as itself) within one file system.
bool moveEntry(const QString& from, const QString& to)
{
    // Uses error codes instead of exceptions; any error becomes false.
    std::error_code ec;
    std::filesystem::rename(fsPath(from), fsPath(to), ec);
    return !ec;
}

bool removeEntry(const QString& path)
{
    std::error_code ec;
    std::filesystem::remove(fsPath(path), ec);
    return !ec;
}

bool entryExists(const QString& path)
{
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link still counts as existing; the
    // result is true only when the status was read without error.
    return std::filesystem::symlink_status(fsPath(path), ec).type() != std::filesystem::file_type::not_found && !ec;
}

bool isRealFolder(const QString& path)
{
    std::error_code ec;
    // A link to a folder is not a real folder here, since the link itself is examined.
    return std::filesystem::symlink_status(fsPath(path), ec).type() == std::filesystem::file_type::directory;
}

// The journal of a restore: beside the data folder, written whole after every new file
// is written and synced in the staging folder and before the first file of the data
// folder is touched. While it exists, a restore is under way or was cut short; every
// step it names can be taken again, so the next start finishes it.
const QByteArray kJournalHeader = "ZEFO2000 ODTWARZANIE 1";

QString journalPathOf(const QString& target)
{
    // Example: data folder /home/u/_dane gives the hidden journal /home/u/._dane.odtwarzanie.
    const QFileInfo info(target);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".odtwarzanie");
}

struct Journal {
    QString staging;
    QString previous;
    QStringList names;
};

QByteArray journalText(const Journal& journal)
{
    // One header line, then key=value lines in UTF-8, with one file= line per stored name in the
    // order the files are moved.
    QByteArray text = kJournalHeader + '\n';
    text += "staging=" + journal.staging.toUtf8() + '\n';
    text += "previous=" + journal.previous.toUtf8() + '\n';
    for (const QString& name : journal.names)
        text += "file=" + name.toUtf8() + '\n';
    return text;
}

std::optional<Journal> readJournal(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The empty piece after the final newline, and any unknown line, match no key and are ignored.
    const QList<QByteArray> lines = file.readAll().split('\n');
    if (lines.isEmpty() || lines.first() != kJournalHeader)
        return std::nullopt;
    Journal journal;
    for (const QByteArray& line : lines.mid(1)) {
        // The offsets 8, 9 and 5 are the lengths of the keys with their equals signs.
        if (line.startsWith("staging="))
            journal.staging = QString::fromUtf8(line.mid(8));
        else if (line.startsWith("previous="))
            journal.previous = QString::fromUtf8(line.mid(9));
        else if (line.startsWith("file="))
            journal.names << QString::fromUtf8(line.mid(5));
    }
    // A journal naming anything but a bare file name is rejected, so replaying it stays inside the
    // data folder.
    for (const QString& name : std::as_const(journal.names))
        if (!cabinet::isBareName(name))
            return std::nullopt;
    // Both folder lines are required; a journal missing either is treated as unreadable.
    if (journal.staging.isEmpty() || journal.previous.isEmpty())
        return std::nullopt;
    return journal;
}

// What was done to one name of the data folder, so it can be undone.
struct Step {
    QString name;
    bool movedAside = false; // the old file is in the folder of previous files
    bool placed = false;     // the new file is in the data folder
};

} // namespace

bool replaceFolderFiles(const QString& folder, const QList<cabinet::StoredFile>& files,
                        const cabinet::Progress& progress, QString* error)
{
    // Names are checked before anything is created, so a bad name changes nothing.
    for (const cabinet::StoredFile& file : files)
        if (!cabinet::isBareName(file.name))
            return fail(error, QStringLiteral("Niedozwolona nazwa pliku \"%1\".").arg(file.name));

    if (!QDir().mkpath(folder))
        return fail(error, QStringLiteral("Nie można utworzyć katalogu danych %1.").arg(folder));
    // The real folder, so the temporary folders beside it are on its file system and
    // every move below is a rename.
    const QString target = QFileInfo(folder).canonicalFilePath();
    const QFileInfo targetInfo(target);
    // The data folder's path with its name hidden: /home/u/_dane gives /home/u/._dane, the prefix
    // of both temporary folders and of the journal.
    const QString beside = targetInfo.absolutePath() + QStringLiteral("/.") + targetInfo.fileName();

    // A restore cut short before is finished first: its files are what the user chose.
    if (QFileInfo::exists(journalPathOf(target))) {
        QString note;
        // A journal that cannot be read or replayed stops the new restore, with
        // finishInterruptedRestore's note as the error.
        if (finishInterruptedRestore(target, &note) == InterruptedRestore::Failed)
            return fail(error, note);
    }

    QTemporaryDir staging(beside + QStringLiteral(".odtwarzanie-XXXXXX"));
    if (!staging.isValid())
        return fail(error, QStringLiteral("Nie można utworzyć katalogu tymczasowego obok katalogu danych %1.\n%2")
                               .arg(target, systemErrorReason(systemErrorCodeOf(staging.errorString()))));
    // Progress counts files written to staging: after the third file the callback gets 3.
    for (qsizetype i = 0; i < files.size(); ++i) {
        QString why;
        if (!writeFileWhole(staging.filePath(files[i].name), files[i].data, &why))
            return fail(error, QStringLiteral("Błąd zapisu pliku.\n%1").arg(why));
        if (progress)
            progress(static_cast<int>(i + 1));
    }

    QTemporaryDir previous(beside + QStringLiteral(".poprzednie-XXXXXX"));
    if (!previous.isValid())
        return fail(error, QStringLiteral("Nie można utworzyć katalogu tymczasowego obok katalogu danych %1.\n%2")
                               .arg(target, systemErrorReason(systemErrorCodeOf(previous.errorString()))));

    // From here on the journal lets the next start finish what a killed process began.
    const QString journalPath = journalPathOf(target);
    Journal journal{staging.path(), previous.path(), {}};
    for (const cabinet::StoredFile& file : files)
        journal.names << file.name;
    QString journalError;
    // The staging folder is synced before the journal exists, so the journal is written only after
    // the files it names have been synced.
    if (!syncFolder(staging.path()) || !writeFileWhole(journalPath, journalText(journal), &journalError))
        return fail(error, QStringLiteral("Nie można zapisać dziennika odtwarzania.\n%1\nKatalog danych pozostał bez zmian.")
                               .arg(journalError));
    // Until here a failure leaves the data folder as it was, and the temporary folders are removed
    // with their objects.
    restoreStep(RestoreStep::JournalWritten);

    QList<Step> steps;
    QString why;
    for (const cabinet::StoredFile& file : files) {
        const QString dest = target + QLatin1Char('/') + file.name;
        Step step{file.name};
        // entryExists also sees links, which are moved aside as themselves rather than followed.
        if (entryExists(dest)) {
            if (isRealFolder(dest)) {
                why = QStringLiteral("W katalogu danych jest podkatalog %1: plik archiwum o tej nazwie nie może "
                                     "zająć jego miejsca.")
                          .arg(dest);
                break;
            }
            if (!moveEntry(dest, previous.filePath(file.name))) {
                why = QStringLiteral("Nie można zastąpić pliku %1.").arg(dest);
                break;
            }
            step.movedAside = true;
            restoreStep(RestoreStep::MovedAside);
        }
        // The step is recorded before the new file is moved in, so an undo also brings back an old
        // file whose replacement never arrived.
        steps.append(step);
        if (!moveEntry(staging.filePath(file.name), dest)) {
            why = QStringLiteral("Nie można wstawić pliku %1.").arg(dest);
            break;
        }
        steps.last().placed = true;
        restoreStep(RestoreStep::Placed);
    }
    // An empty why means every file was placed; the data folder is synced before the journal is
    // removed.
    if (why.isEmpty()) {
        syncFolder(target);
        QFile::remove(journalPath);
        syncFolder(QFileInfo(journalPath).absolutePath());
        restoreStep(RestoreStep::JournalRemoved);
        return true;
    }

    // Undo, last step first: the new file out, the old one back.
    bool undone = true;
    // Undone newest first; undone turns false once any removal or move back fails, and the
    // remaining steps are still tried.
    for (auto step = steps.crbegin(); step != steps.crend(); ++step) {
        const QString dest = target + QLatin1Char('/') + step->name;
        if (step->placed)
            undone = removeEntry(dest) && undone;
        if (step->movedAside)
            undone = moveEntry(previous.filePath(step->name), dest) && undone;
    }
    if (undone)
        QFile::remove(journalPath);
    // When the undo is incomplete, the folder of old files is kept and named in the message so the
    // user can get them back by hand.
    if (!undone) {
        previous.setAutoRemove(false);
        why += QStringLiteral("\nNie wszystkie pliki udało się przywrócić: pliki sprzed odtwarzania są w katalogu %1.")
                   .arg(previous.path());
    } else {
        why += QStringLiteral("\nKatalog danych pozostał bez zmian.");
    }
    return fail(error, why);
}

namespace {
std::function<void(RestoreStep)> stepSeam;
}

QString previousBackupPath(const QString& backupPath)
{
    const QFileInfo info(backupPath);
    // Example: /kopie/zefo.cab gives /kopie/zefo_poprzedni.cab; completeBaseName keeps inner dots,
    // so a.b.cab gives a.b_poprzedni.cab.
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("_poprzedni.") + info.suffix();
}

bool setBackupAside(const QString& backupPath, QString* error)
{
    // Nothing to set aside counts as success.
    if (!entryExists(backupPath))
        return true;
    const QString previous = previousBackupPath(backupPath);
    if (moveEntry(backupPath, previous)) // a rename replaces the older previous one whole
        return true;
    return fail(error, QString::fromUtf8("Nie można zachować poprzedniej kopii bezpieczeństwa %1 jako %2.")
                           .arg(backupPath, previous));
}

void putBackupBack(const QString& backupPath)
{
    const QString previous = previousBackupPath(backupPath);
    // Moves the previous backup back over backupPath; without a previous one, backupPath is left
    // untouched, and the move's outcome is not reported.
    if (entryExists(previous))
        moveEntry(previous, backupPath);
}

void setRestoreStepSeam(std::function<void(RestoreStep)> seam)
{
    stepSeam = std::move(seam);
}

void restoreStep(RestoreStep step)
{
    // Without a seam set, the marks do nothing.
    if (stepSeam)
        stepSeam(step);
}

InterruptedRestore finishInterruptedRestore(const QString& folder, QString* note)
{
    // The canonical path needs the folder to exist; for a missing folder the absolute path is
    // used, so the journal beside it can still be found.
    const QString target = QFileInfo(folder).canonicalFilePath().isEmpty() ? QFileInfo(folder).absoluteFilePath()
                                                                            : QFileInfo(folder).canonicalFilePath();
    const QString journalPath = journalPathOf(target);
    if (!QFileInfo::exists(journalPath))
        return InterruptedRestore::None;
    const std::optional<Journal> journal = readJournal(journalPath);
    const QString beside = QFileInfo(target).absolutePath() + QStringLiteral("/.") + QFileInfo(target).fileName();
    // The journal names folders beside the data folder only; anything else is not ours.
    if (!journal || !journal->staging.startsWith(beside + QStringLiteral(".odtwarzanie-")) ||
        !journal->previous.startsWith(beside + QStringLiteral(".poprzednie-"))) {
        if (note)
            *note = QString::fromUtf8("Dziennik przerwanego odtwarzania danych %1 jest nieczytelny; katalog danych %2 "
                                      "nie został zmieniony. Sprawdź go przed dalszą pracą.")
                        .arg(journalPath, target);
        return InterruptedRestore::Failed;
    }
    // Both folders are created if missing, so the moves below have somewhere to go.
    QDir().mkpath(target);
    QDir().mkpath(journal->previous);
    QStringList failed;
    for (const QString& name : journal->names) {
        const QString fresh = journal->staging + QLatin1Char('/') + name;
        const QString dest = target + QLatin1Char('/') + name;
        const QString aside = journal->previous + QLatin1Char('/') + name;
        // A name with no staged file was placed before the interruption and is left alone.
        if (!entryExists(fresh))
            continue; // placed already
        // The old file is moved aside only if nothing of that name is aside yet, so a file saved
        // by the interrupted run is never overwritten. If one is aside and the data folder still
        // holds that name, the name is reported as failed rather than replaced.
        if (entryExists(dest) && !entryExists(aside) && !moveEntry(dest, aside)) {
            failed << dest;
            continue;
        }
        if (entryExists(dest) || !moveEntry(fresh, dest))
            failed << dest;
    }
    // On failure the journal and both folders stay, so the note can point the user to the new and
    // the old files.
    if (!failed.isEmpty()) {
        if (note)
            *note = QString::fromUtf8("Nie udało się dokończyć przerwanego odtwarzania danych: %1.\nNowe pliki są w "
                                      "katalogu %2, poprzednie w %3.")
                        .arg(failed.join(QStringLiteral(", ")), journal->staging, journal->previous);
        return InterruptedRestore::Failed;
    }
    syncFolder(target);
    QFile::remove(journalPath);
    syncFolder(QFileInfo(journalPath).absolutePath());
    // Once the journal is gone, the displaced old files and the emptied staging folder are
    // deleted.
    QDir(journal->previous).removeRecursively();
    QDir(journal->staging).removeRecursively();
    if (note)
        *note = QString::fromUtf8("Odtwarzanie danych do katalogu %1 zostało przerwane; dokończono je teraz.").arg(target);
    return InterruptedRestore::Finished;
}

} // namespace quarn::host
