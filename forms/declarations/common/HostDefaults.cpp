/*
 * Reads the address defaults from the host's ini file and writes them into a declaration's boxes,
 * in either of two box numberings; also gives the folder holding that file and today's date as
 * text.
 */
#include "HostDefaults.h"

#include "forms/model/BoxModel.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <QDate>

namespace quarn::forms {

AddressDefaults AddressDefaults::read(const QString& programDir)
{
    // withTrailingSlash lets programDir come with or without a final "/".
    const IniFile ini(withTrailingSlash(programDir) + QStringLiteral("defaults.ini"));
    const QString section = QStringLiteral("default");
    const auto key = [&](const char* name) { return ini.readString(section, QString::fromLatin1(name)); };
    AddressDefaults d;
    d.kraj = key("default_kraj_text");
    d.wojewodztwo = key("default_wojewodztwo_text");
    d.powiat = key("default_powiat_text");
    d.gmina = key("default_gmina_text");
    d.miasto = key("default_miasto_text");
    d.kod = key("default_kod_text");
    d.poczta = key("default_poczta_text");
    return d;
}

void putAddressDefaults(BoxModel& boxes, const QString& programDir, int first)
{
    // The country is not written; with first 12 the boxes are 15, 16, 17, 21, 22 and 23, and the
    // file is read again on each call.
    const AddressDefaults address = AddressDefaults::read(programDir);
    boxes.setStringValue(first + 3, address.wojewodztwo);
    boxes.setStringValue(first + 4, address.powiat);
    boxes.setStringValue(first + 5, address.gmina);
    boxes.setStringValue(first + 9, address.miasto);
    boxes.setStringValue(first + 10, address.kod);
    boxes.setStringValue(first + 11, address.poczta);
}

void putAddressFromNine(BoxModel& boxes, const AddressDefaults& address)
{
    // Boxes 13 to 15 are left as they are.
    boxes.setStringValue(9, address.kraj);
    boxes.setStringValue(10, address.wojewodztwo);
    boxes.setStringValue(11, address.powiat);
    boxes.setStringValue(12, address.gmina);
    boxes.setStringValue(16, address.miasto);
    boxes.setStringValue(17, address.kod);
    boxes.setStringValue(18, address.poczta);
}

QString hostProgramDir()
{
    return writableDir(programDir());
}

QString todayText()
{
    // The date is read from the local clock at each call, so the text changes at midnight.
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace quarn::forms
