/*
 * Puts 2000 in PIT-O's box 3, recalculates through recalcPitO, and counts the spouse as named when
 * box 7 has non-blank text.
 */
#include "PitO.h"

#include "forms/model/Form.h"

namespace quarn::forms {

void PitO::setDefaultValues(Form& form)
{
    form.boxes().setStringValue(3, QStringLiteral("2000"));
}

void PitO::recalc(Form& form)
{
    recalcPitO(form.boxes());
}

bool PitO::spouseNamed(const BoxModel& boxes)
{
    return !boxes.stringValue(7).trimmed().isEmpty();
}

} // namespace quarn::forms
