/*
 * Defaults PIT-D to no investment in flats to let and runs recalcPitD on the form's boxes.
 */
#include "PitD.h"

#include "forms/model/Form.h"

namespace quarn::forms {

void PitD::setDefaultValues(Form& form)
{
    form.boxes().setBoolValue(kNoInvestment, true);
}

void PitD::recalc(Form& form)
{
    recalcPitD(form.boxes());
}

} // namespace quarn::forms
