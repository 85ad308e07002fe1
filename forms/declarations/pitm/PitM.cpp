/*
 * Defaults PIT-M to the year 2000 with both parents entitled (28 on, 128 off) and recalculates
 * through recalcPitM.
 */
#include "PitM.h"

#include "forms/model/Form.h"

namespace quarn::forms {

void PitM::setDefaultValues(Form& form)
{
    BoxModel& boxes = form.boxes();
    boxes.setStringValue(2, QStringLiteral("2000"));
    boxes.setBoolValue(128, false);
    boxes.setBoolValue(28, true);
}

void PitM::recalc(Form& form)
{
    recalcPitM(form.boxes());
}

} // namespace quarn::forms
