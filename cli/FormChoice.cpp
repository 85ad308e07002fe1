/*
 * Builds the list of declarations from the FORMS section of the catalogue file in the program
 * folder, looking each class up in the registry, and picks one entry by name.
 */
#include "FormChoice.h"

#include "platform/IniFile.h"
#include "platform/com/ComRegistry.h"

namespace quarn::cli {

std::vector<Declaration> catalogue(const QString& programDir)
{
    std::vector<Declaration> out;
    const IniFile ini(programDir + QStringLiteral("zefo_2000.ini"));
    for (const auto& [key, value] : ini.readSectionValues(QStringLiteral("FORMS"))) {
        const QStringList fields = value.split(QLatin1Char(';'));
        // A value reads "class id;short name;title"; entries without a parsable class id or a
        // short name are skipped silently, and the title may be missing.
        const std::optional<GUID> clsid = fields.isEmpty() ? std::nullopt : GUID::parse(fields.at(0).trimmed());
        if (!clsid || fields.size() < 2)
            continue;
        Declaration d;
        d.clsid = *clsid;
        d.shortName = fields.at(1).trimmed();
        d.title = fields.value(2).trimmed();
        // Unregistered entries are kept with registered false, so that open can report them.
        if (const std::optional<com::RegisteredClass> reg = com::lookupClass(d.clsid)) {
            d.registered = true;
            d.progId = reg->progId;
            d.description = reg->description;
        }
        out.push_back(d);
    }
    return out;
}

std::optional<Declaration> chooseForm(const std::vector<Declaration>& all, const QString& name)
{
    const QString wanted = name.trimmed();
    const std::optional<GUID> clsid = GUID::parse(wanted);
    for (const Declaration& d : all) {
        // The first match in catalogue order wins; an empty ProgID never matches, and a name that
        // parses as a class id is also compared with clsid.
        if (d.shortName.compare(wanted, Qt::CaseInsensitive) == 0
            || (!d.progId.isEmpty() && d.progId.compare(wanted, Qt::CaseInsensitive) == 0)
            || (clsid && *clsid == d.clsid))
            return d;
    }
    return std::nullopt;
}

} // namespace quarn::cli
