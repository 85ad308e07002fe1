// What PIT-28B adds to the form window: the import from the ledger program.

#include "TfrmPit28B.h"

#include "forms/declarations/common/Declarations.h"
#include "forms/declarations/pit28/RevenueAttachments.h"

#include "forms/window/FormSite.h"

namespace quarn::forms {

std::vector<FormCommand> TfrmPit28B::commands() const
{
    return {ledgerImportCommand()};
}

void TfrmPit28B::command(FormSite& site, const QString& name)
{
    runLedgerImport(site, name);
}

void TfrmPit28B::afterShow(FormSite& site)
{
    site.showPage(1);
}

std::unique_ptr<Declaration> makePit28B()
{
    return std::make_unique<TfrmPit28B>();
}

} // namespace quarn::forms
