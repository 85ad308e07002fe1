/*
 * Enables or disables the PIT-O spouse boxes from box 7 at each showing, and creates this windowed
 * PIT-O.
 */
#include "TfrmPitO.h"

#include "forms/declarations/common/Declarations.h"

#include "forms/model/Form.h"
#include "forms/window/FormSite.h"

namespace quarn::forms {

void TfrmPitO::afterShow(FormSite& site)
{
    BoxModel& boxes = site.form().boxes();
    boxes.setSpouseEnabled(spouseNamed(boxes));
}

std::unique_ptr<Declaration> makePitO()
{
    return std::make_unique<TfrmPitO>();
}

} // namespace quarn::forms
