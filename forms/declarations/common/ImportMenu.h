#pragma once
// The toolbar button "F10 Pobierz z..." of the annual returns with its menu: the
// ledger program's files and the previous edition's file, taken over through the
// injected importer (Import.h).

#include "forms/window/DeclarationWindow.h"

namespace quarn::forms {

class FormSite;

FormCommand importCommand();
// Runs an entry of that menu; false when `name` is none of its entries.
bool runImportCommand(FormSite& site, const QString& name);

} // namespace quarn::forms
