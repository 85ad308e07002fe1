/*
 * Fills a new PIT-36 with its starting values and runs its calculation on the form's boxes,
 * handing `recalcPit36` the form's tax calculator.
 */
#include "Pit36.h"

#include "forms/model/Form.h"

namespace quarn::forms {

void Pit36::setDefaultValues(Form& form)
{
    BoxModel& boxes = form.boxes();
    boxes.setStringValue(5, QStringLiteral("2000"));
    boxes.setBoolValue(6, true);
    boxes.setBoolValue(8, true);
    boxes.setBoolValue(42, true);
    boxes.setBoolValue(43, true);
    boxes.setStringValue(203, todayText());
    // The address comes from the defaults kept in `programDir_`, as set when the return was
    // constructed.
    putAddressDefaults(boxes, programDir_);
}

void Pit36::recalc(Form& form)
{
    recalcPit36(form.boxes(), form.taxCalculator());
}

} // namespace quarn::forms
