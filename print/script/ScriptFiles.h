#pragma once
// File names as scripts write them: "\" separators and any letter case, as on the
// system the scripts were written for.

#include <QString>

namespace quarn::script {

// The path of an existing file for name: "\" read as "/", a relative name looked for
// in baseDir first (when given) and then in the current directory, and every part of
// the path matched without regard to case when the exact spelling does not exist.
// When nothing matches, the name with "/" separators (relative to baseDir when given).
QString resolveFile(const QString& name, const QString& baseDir = QString());

// The path of a file that a script names by a plain file name (an included script) in
// folder, its spelling matched without regard to case; empty when the name has a
// separator or "..", or leads out of the folder.
QString resolveFileInFolder(const QString& name, const QString& folder);

} // namespace quarn::script
