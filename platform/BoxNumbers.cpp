#include "BoxNumbers.h"

#include "IniFile.h"

#include <QDir>
#include "Paths.h"

namespace quarn {
namespace {

const QString kFile = QStringLiteral("quarndruki.ini");
const QString kSection = QStringLiteral("ustawienia");
const QString kKey = QStringLiteral("NumeryPol");

} // namespace

bool boxNumbersShown()
{
    return IniFile(configDir() + kFile).readBool(kSection, kKey, true);
}

bool setBoxNumbersShown(bool shown, QString* error)
{
    QDir().mkpath(configDir());
    IniFile ini(configDir() + kFile);
    ini.writeBool(kSection, kKey, shown);
    return ini.save(error);
}

} // namespace quarn
