/*
 * Two true/false settings kept in one section of an ini file in the configuration directory. Each
 * read parses the file anew and gives true when the key is absent or not a number, and each write
 * goes through save.
 */
#include "BoxNumbers.h"

#include "IniFile.h"

#include <QDir>
#include "Paths.h"

namespace quarn {
namespace {

const QString kFile = QStringLiteral("quarndruki.ini");
const QString kSection = QStringLiteral("ustawienia");
const QString kKey = QStringLiteral("NumeryPol");
const QString kChecksKey = QStringLiteral("SprawdzajFormularz");

// The directory is made first so a first save can succeed; the file is loaded before the write, so
// its other keys are kept.
bool save(const QString& key, bool value, QString* error)
{
    QDir().mkpath(configDir());
    IniFile ini(configDir() + kFile);
    ini.writeBool(kSection, key, value);
    return ini.save(error);
}

} // namespace

bool boxNumbersShown()
{
    return IniFile(configDir() + kFile).readBool(kSection, kKey, true);
}

bool setBoxNumbersShown(bool shown, QString* error)
{
    return save(kKey, shown, error);
}

bool formChecksShown()
{
    return IniFile(configDir() + kFile).readBool(kSection, kChecksKey, true);
}

bool setFormChecksShown(bool shown, QString* error)
{
    return save(kChecksKey, shown, error);
}

} // namespace quarn
