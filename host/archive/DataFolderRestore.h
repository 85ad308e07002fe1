#pragma once
// Putting the files of an archive into the data folder so that the folder holds either
// all of them or none: they are written to a temporary folder beside the data folder
// first and moved into place only when every one of them is written; a file they
// replace is moved aside and put back when a later step fails.

#include "Cabinet.h"

#include <QList>
#include <QString>

#include <functional>

namespace quarn::host {

// Writes files into folder (created when missing). A file of the same name is replaced
// whole; files of other names and subfolders stay as they are. progress gets the number
// of files written to the temporary folder. False (error says why, for the user) when
// anything fails; the folder is then as it was.
bool replaceFolderFiles(const QString& folder, const QList<cabinet::StoredFile>& files,
                        const cabinet::Progress& progress, QString* error);

// The backup made before the one at backupPath, kept beside it: "zefo2000_backup.cab"
// keeps "zefo2000_backup_poprzedni.cab".
QString previousBackupPath(const QString& backupPath);
// Before a new backup: the one at backupPath becomes the previous one (an older previous
// one goes). False, with error, when it cannot be moved: no new backup may then be made.
bool setBackupAside(const QString& backupPath, QString* error);
// After a new backup failed: the previous one takes the backup's name again.
void putBackupBack(const QString& backupPath);

// A restore killed part way (a crash, a power cut) is finished at the next start from
// the journal it keeps beside the data folder, before anything opens the folder.
enum class InterruptedRestore { None, Finished, Failed };
// Finishes an interrupted restore into folder. Finished and Failed come with a note for
// the user; after Failed the folder must not be used until looked at.
InterruptedRestore finishInterruptedRestore(const QString& folder, QString* note);

// For tests: the steps of a restore after which a kill is tried.
enum class RestoreStep { JournalWritten, MovedAside, Placed, JournalRemoved };
void setRestoreStepSeam(std::function<void(RestoreStep)> seam);
void restoreStep(RestoreStep step);

} // namespace quarn::host
