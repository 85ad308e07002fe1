#include "print/script/ScriptSave.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace quarn {

namespace {

// Writes bytes to file whole; false with the reason in error.
bool writeWhole(const QString& file, const QByteArray& bytes, bool* opened, QString* error)
{
    QSaveFile out(file);
    *opened = out.open(QIODevice::WriteOnly);
    if (!*opened) {
        *error = out.errorString();
        return false;
    }
    if (out.write(bytes) != bytes.size() || !out.commit()) {
        *error = out.errorString();
        out.cancelWriting();
        return false;
    }
    return true;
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
    result = {true, copy, true, {}};
    return result;
}

} // namespace quarn
