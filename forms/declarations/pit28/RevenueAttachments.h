#pragma once
// What PIT-28A and PIT-28B share: the taxpayer's identification at their head, the
// revenue per rate with its total, and "F10 Pobierz z KPR...", which takes the revenue
// over from the ledger program at once (no menu, no import from the previous edition).

#include "forms/model/FormLayout.h"
#include "forms/window/DeclarationWindow.h"

namespace quarn::forms {

class FormSite;

// The heading with the taxpayer's NIP (1), then "A. DANE IDENTYFIKACYJNE": surname
// (3), first name (4), date of birth (5).
void revenueAttachmentHeader(LayoutBuilder& b, const QString& heading);

// "Przychody opodatkowane według stawki:", the five rates from box `first` and
// "Ogółem przychody:" in box `total` (computed); the rates typed or computed.
void revenueByRate(LayoutBuilder& b, int first, int total, bool computed);

FormCommand ledgerImportCommand();
// Runs the import when `name` is that command's.
void runLedgerImport(FormSite& site, const QString& name);

} // namespace quarn::forms
