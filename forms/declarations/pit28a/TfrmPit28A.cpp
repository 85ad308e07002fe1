// What PIT-28A adds to the form window: the import from the ledger program.

#include "TfrmPit28A.h"

#include "forms/declarations/common/Declarations.h"
#include "forms/declarations/common/Import.h"

#include "forms/window/FormSite.h"

namespace quarn::forms {
namespace {

const QString kImportLedger = QStringLiteral("btnPobierzKPR");

} // namespace

FormCommand ledgerImportCommand()
{
    return FormCommand{kImportLedger, QStringLiteral("F10 Pobierz z KPR..."), Qt::Key_F10, {}};
}

void runLedgerImport(FormSite& site, const QString& name)
{
    if (name == kImportLedger)
        importInto(site.form(), site.formObject(), ImportSource::Ledger);
}

std::vector<FormCommand> TfrmPit28A::commands() const
{
    return {ledgerImportCommand()};
}

void TfrmPit28A::command(FormSite& site, const QString& name)
{
    runLedgerImport(site, name);
}

std::unique_ptr<Declaration> makePit28A()
{
    return std::make_unique<TfrmPit28A>();
}

} // namespace quarn::forms
