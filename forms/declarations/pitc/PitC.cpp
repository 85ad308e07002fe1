/*
 * Gives PIT-C no defaults and recalculates it through recalcPitC.
 */
#include "PitC.h"

#include "forms/model/Form.h"

namespace quarn::forms {

void PitC::setDefaultValues(Form&)
{
}

void PitC::recalc(Form& form)
{
    recalcPitC(form.boxes());
}

} // namespace quarn::forms
