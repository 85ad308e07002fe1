// What PIT-40 adds to the form window: the import menu.

#include "TfrmPit40.h"

#include "forms/declarations/common/Declarations.h"
#include "forms/declarations/common/ImportMenu.h"

namespace quarn::forms {

std::vector<FormCommand> TfrmPit40::commands() const
{
    return {importCommand()};
}

void TfrmPit40::command(FormSite& site, const QString& name)
{
    runImportCommand(site, name);
}

std::unique_ptr<Declaration> makePit40()
{
    return std::make_unique<TfrmPit40>();
}

} // namespace quarn::forms
