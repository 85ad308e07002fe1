#pragma once
// A file named by a data file (a catalogue entry, a script) and looked for in one
// folder. Such a name is a plain file name: with a separator, a "..", or a link that
// leads out of the folder it would reach files the program never meant to show or read,
// so it is treated as missing.

#include <QString>

#include <optional>

namespace quarn {

// Whether name can stand for a file directly in a folder: not empty, no "/" or "\",
// no "..", no NUL character, not ".".
bool isPlainFileName(const QString& name);

// The path of name in folder when name is a plain file name and the path, with every
// link followed, stays inside the folder; none otherwise. The file need not exist.
std::optional<QString> fileInFolder(const QString& folder, const QString& name);

} // namespace quarn
