/*
 * Creates PIT-M as its window class, where clicks on box 28 or 128 recalculate so 29 and 30
 * follow.
 */
#include "TfrmPitM.h"

#include "forms/declarations/common/Declarations.h"

#include "forms/window/FormSite.h"

namespace quarn::forms {

void TfrmPitM::boxClicked(FormSite& site, int number)
{
    if (number == 28 || number == 128)
        site.recalc();
}

std::unique_ptr<Declaration> makePitM()
{
    return std::make_unique<TfrmPitM>();
}

} // namespace quarn::forms
