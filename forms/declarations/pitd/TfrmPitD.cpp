// What PIT-D adds to the form window: the spouse's boxes, the limit box 31 and the
// clicks that recalculate.

#include "TfrmPitD.h"

#include "forms/declarations/common/Declarations.h"

#include "forms/model/Form.h"
#include "forms/window/FormSite.h"

namespace quarn::forms {

void TfrmPitD::updateLimitBox(BoxModel& boxes)
{
    if (Box* limit = boxes.find(31))
        limit->setEnabled(!boxes.boolValue(kOneInvestment));
}

void TfrmPitD::afterShow(FormSite& site)
{
    BoxModel& boxes = site.form().boxes();
    // Decided once, when the window is shown: a surname typed later opens nothing.
    boxes.setSpouseEnabled(!boxes.stringValue(15).isEmpty());
    updateLimitBox(boxes);
}

void TfrmPitD::boxClicked(FormSite& site, int number)
{
    switch (number) {
    case kNoInvestment:
    case kOneInvestment:
    case kMoreInvestments:
        updateLimitBox(site.form().boxes());
        site.recalc();
        break;
    case kFlat:
    case kBuilding:
    case kGas: site.recalc(); break;
    default: break;
    }
}

std::unique_ptr<Declaration> makePitD()
{
    return std::make_unique<TfrmPitD>();
}

} // namespace quarn::forms
