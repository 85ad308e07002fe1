/*
 * Defines the import button with its two menu entries, and passes a chosen entry name on to
 * importInto.
 */
#include "ImportMenu.h"

#include "Import.h"

#include "forms/window/FormSite.h"

namespace quarn::forms {
namespace {

// These names are shared by the command and the dispatch, so an entry's name and its handling
// cannot drift apart.
const QString kImportLedger = QStringLiteral("miPobierz_MOVAX");
const QString kImportPrevious = QStringLiteral("miPobierz_Zefo99");

} // namespace

FormCommand importCommand()
{
    return FormCommand{QStringLiteral("btnPobierzKPR"), QStringLiteral("F10 Pobierz z..."), Qt::Key_F10,
                       {FormCommand{kImportLedger, QStringLiteral("Pobierz z MOVAX..."), 0, {}},
                        FormCommand{kImportPrevious, QStringLiteral("Pobierz z ZEFO'99..."), 0, {}}}};
}

bool runImportCommand(FormSite& site, const QString& name)
{
    // importInto's false (no importer) is ignored: a known entry always counts as handled.
    if (name == kImportLedger)
        importInto(site.form(), site.formObject(), ImportSource::Ledger);
    else if (name == kImportPrevious)
        importInto(site.form(), site.formObject(), ImportSource::PreviousEdition);
    else
        return false;
    return true;
}

} // namespace quarn::forms
