#pragma once
// Tax data are private to their user: every folder the program makes is 0700 and every
// file it writes 0600, whatever the user's umask. Folders and files of an earlier
// version made readable to others are tightened once, and the user is told.

#include <QString>
#include <QStringList>

namespace quarn {

// Sets the process's file mode creation mask to 077. Called first by every program.
void keepFilesPrivate();

// Takes group and other permissions away from each path that has any: a folder with
// the files directly in it, or a file. Paths that do not exist are passed over. Returns
// the paths changed.
QStringList tightenToPrivate(const QStringList& paths);

// The status line's note for the paths tightenToPrivate changed; empty when none.
QString tightenedNote(const QStringList& changed);

} // namespace quarn
