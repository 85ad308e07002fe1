#pragma once
// Putting the files of an archive into the data folder so that the folder holds either
// all of them or none: they are written to a temporary folder beside the data folder
// first and moved into place only when every one of them is written; a file they
// replace is moved aside and put back when a later step fails.

#include "Cabinet.h"

#include <QList>
#include <QString>

namespace quarn::host {

// Writes files into folder (created when missing). A file of the same name is replaced
// whole; files of other names and subfolders stay as they are. progress gets the number
// of files written to the temporary folder. False (error says why, for the user) when
// anything fails; the folder is then as it was.
bool replaceFolderFiles(const QString& folder, const QList<cabinet::StoredFile>& files,
                        const cabinet::Progress& progress, QString* error);

} // namespace quarn::host
