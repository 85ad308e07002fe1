#pragma once
// Saving an edited print script. The shipped scripts lie beside the program's
// libraries, a folder the user may not be allowed to write; a script that cannot be
// written there is saved as the user's own copy in the configuration directory
// instead, and from then on that copy is the one printed, calibrated and edited.
// Every save goes through writeFileWhole: the file is replaced whole or left as it was.

#include <QByteArray>
#include <QString>

namespace quarn {

// The folder of the user's own script copies: "skrypty/" in the configuration directory.
QString userScriptDir();
// The user's copy of a script: its file name in userScriptDir().
QString userScriptCopy(const QString& scriptFile);
// The script to use for scriptFile: the user's copy when one exists, else scriptFile.
QString preferredScript(const QString& scriptFile);

struct ScriptSaveResult {
    bool ok = false;
    // The file written: scriptFile, or the user's copy when scriptFile could not be.
    QString fileName;
    bool userCopy = false;
    // Why the save failed (empty when it did not).
    QString error;
};

// Writes bytes to scriptFile. When scriptFile cannot be created or replaced (its
// folder or the file is read-only) and it is not already a user copy, writes the
// user's copy instead. On failure nothing is changed.
ScriptSaveResult saveScript(const QString& scriptFile, const QByteArray& bytes);

} // namespace quarn
