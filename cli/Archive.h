#pragma once
// The data folder archived into "zefo2000_dane.cab" and restored from such a cabinet,
// as the program's archive menu does it, without windows: a restore reads and checks
// the whole cabinet first, keeps a backup of the data folder as it was
// ("zefo2000_backup.cab" in the program's folder), and only then replaces its files,
// all of them or none.

#include <QString>

namespace quarn::cli {

// The cabinet written into outDir; false with the reason (nothing written then).
bool archiveDataFolder(const QString& dataDir, const QString& outDir, QString* cabinetPath, QString* error);

// False with the reason; the data folder is then as it was.
bool restoreDataFolder(const QString& cabinetPath, const QString& dataDir, const QString& backupPath,
                       QString* error);

} // namespace quarn::cli
