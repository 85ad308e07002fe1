#pragma once
// Where things are: the configuration directory (our stand-in for the Windows
// directory, which keeps settings and window placements), the program's directory
// and the directory of a loaded library. Directories are returned with a trailing "/".

#include <QString>

namespace quarn {

// $XDG_CONFIG_HOME/zefo2000/ or ~/.config/zefo2000/; not created here.
QString configDir();
// configDir(), created when missing.
QString ensureConfigDir();

// The directory of the running program file.
QString programDir();

// $XDG_DATA_HOME/zefo2000/ or ~/.local/share/zefo2000/: where an installed program
// keeps what it writes; not created here.
QString userDataDir();

// Where the program writes what it keeps beside itself ("close.dat", "defaults.ini",
// the data folder "_dane", the backup cabinet, the main settings file with "/LOCAL"):
// programDir itself while the user may write there (a build folder, a copy in the
// user's home), else userDataDir(), created when missing. The one place that decides.
QString writableDir(const QString& programDir);

// True when the program at programDir was installed ("cmake --install" or the Debian
// package lays the marker "zefo2000.installed" beside it), not run from a build folder.
bool isInstalledProgram(const QString& programDir);

// The absolute path of the library (or program) file that contains address, and its
// directory. Empty when the address belongs to no loaded file.
QString modulePathOf(const void* address);
QString moduleDirOf(const void* address);

// text with a "/" added when it does not already end in one (empty stays empty).
QString withTrailingSlash(const QString& text);

} // namespace quarn
