#pragma once
// Writing a file whole. Every file the program writes goes through here: the bytes go
// to a new file beside the target, are flushed and synced to the disk, and only then
// take the target's name; the folder is synced too, so the new name survives a power
// cut. Any failure (a full disk, no permission, a read-only file system) leaves the old
// file byte for byte and says why in Polish, with the path.
//
// Files are made private (0600): tax data are not for the machine's other users.

#include <QByteArray>
#include <QString>

#include "SystemError.h"

namespace quarn {

// Replaces (or creates) path with bytes. False, with the reason in error, when the
// file could not be written whole; the old file is then as it was.
// errorCode, when given, gets the system's error number of a failure.
bool writeFileWhole(const QString& path, const QByteArray& bytes, QString* error = nullptr, int* errorCode = nullptr);

// Syncs a folder's entries to the disk (after a rename or a new file in it).
bool syncFolder(const QString& folder);

} // namespace quarn
