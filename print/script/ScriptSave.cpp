/*
 * Saves an edited script by writing it whole to its own path and, only when that path refuses the
 * write for access, read-only or missing-folder reasons, to a copy of the same name in the user's
 * script folder. preferredScript looks in that same folder, so once such a copy exists it is
 * picked instead of the original path. When both attempts fail, their errors are joined with "; ".
 */
#include "print/script/ScriptSave.h"

#include "platform/Paths.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace quarn {

namespace {

// Writes bytes to file whole; false with the reason in error. opened tells whether the
// folder took a new file at all: a full disk is no reason to write the user's copy.
bool writeWhole(const QString& file, const QByteArray& bytes, bool* opened, QString* error)
{
    int code = 0;
    if (writeFileWhole(file, bytes, error, &code))
        return *opened = true;
    *opened = !(code == EACCES || code == EPERM || code == EROFS || code == ENOTDIR || code == ENOENT);
    return false;
}

bool isUserCopy(const QString& file)
{
    return QFileInfo(file).absoluteDir() == QDir(userScriptDir());
}

} // namespace

QString userScriptDir()
{
    return configDir() + QStringLiteral("skrypty/");
}

QString userScriptCopy(const QString& scriptFile)
{
    return userScriptDir() + QFileInfo(scriptFile).fileName();
}

QString preferredScript(const QString& scriptFile)
{
    if (scriptFile.isEmpty() || isUserCopy(scriptFile))
        return scriptFile;
    const QString copy = userScriptCopy(scriptFile);
    return QFileInfo(copy).isFile() ? copy : scriptFile;
}

ScriptSaveResult saveScript(const QString& scriptFile, const QByteArray& bytes)
{
    ScriptSaveResult result;
    result.fileName = scriptFile;
    bool opened = false;
    if (writeWhole(scriptFile, bytes, &opened, &result.error)) {
        result.ok = true;
        return result;
    }
    // A file already in the user folder has no further fallback, so the first error is returned
    // with ok still false.
    if (opened || isUserCopy(scriptFile))
        return result;

    const QString copy = userScriptCopy(scriptFile);
    if (!QDir().mkpath(userScriptDir())) {
        result.error += QStringLiteral("; ") + QStringLiteral("nie można utworzyć katalogu %1").arg(userScriptDir());
        return result;
    }
    QString copyError;
    if (!writeWhole(copy, bytes, &opened, &copyError)) {
        result.error += QStringLiteral("; ") + copyError;
        return result;
    }
    // Replaces the whole result and drops the first attempt's error: ok, the copy's path, userCopy
    // set, no error.
    result = {true, copy, true, {}};
    return result;
}

} // namespace quarn
