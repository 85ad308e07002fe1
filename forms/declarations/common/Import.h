#pragma once
// Taking data over into an open declaration through the injected importer: the ledger
// program's files (Pobierz) or the previous edition's file (Pobierz_99). The importer
// gets the declaration's class identifier and its form object and writes boxes
// through it; the declaration then recalculates. Without an importer nothing happens;
// the importer's failures are not shown.

#include "forms/model/Form.h"
#include "interfaces/IQuarnDruk.h"

namespace quarn::forms {

enum class ImportSource {
    Ledger,          // "Pobierz z MOVAX..."
    PreviousEdition, // "Pobierz z ZEFO'99..."
};

// False when no importer is injected (nothing was asked).
bool importInto(Form& form, IQuarnDruk* formObject, ImportSource source);

} // namespace quarn::forms
