/*
 * Finds a declaration's window additions by cross-cast, falling back to one shared instance that
 * adds nothing.
 */
#include "DeclarationWindow.h"

#include "forms/model/Declaration.h"

namespace quarn::forms {

DeclarationWindow& DeclarationWindow::of(Declaration& declaration)
{
    static DeclarationWindow none;
    auto* hooks = dynamic_cast<DeclarationWindow*>(&declaration);
    return hooks ? *hooks : none;
}

} // namespace quarn::forms
