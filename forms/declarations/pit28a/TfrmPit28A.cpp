// What PIT-28A adds to the form window: the import from the ledger program.

#include "TfrmPit28A.h"

#include "forms/declarations/common/Declarations.h"
#include "forms/declarations/pit28/RevenueAttachments.h"

namespace quarn::forms {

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
