#include "Import.h"

namespace quarn::forms {

bool importInto(Form& form, IQuarnDruk* formObject, ImportSource source)
{
    // Held for the call: the importer works with the form while it runs.
    const ComPtr<IMovax_2000> importer(form.importer());
    if (!importer)
        return false;
    try {
        const CLSID clsid = form.formClass().clsid;
        if (source == ImportSource::Ledger)
            importer->Pobierz(clsid, formObject);
        else
            importer->Pobierz_99(clsid, formObject);
    } catch (...) {
    }
    // Also after a failed import: the importer may have written boxes before it gave up.
    try {
        form.recalc();
    } catch (...) {
    }
    return true;
}

} // namespace quarn::forms
