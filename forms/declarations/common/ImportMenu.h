#pragma once
// The toolbar button "F10 Pobierz z..." of a declaration that takes data over: its
// menu "Pobierz z MOVAX..." (the ledger program's files) and "Pobierz z ZEFO'99..."
// (the previous edition's file), each handing the form to the injected importer.

#include "forms/window/DeclarationWindow.h"

namespace quarn::forms {

class FormSite;

// The button with its key F10 and its two entries.
FormCommand importCommand();

// Runs the import entry `name` on the form of `site`; false when `name` is no entry of
// the import menu.
bool runImportCommand(FormSite& site, const QString& name);

} // namespace quarn::forms
