/*
 * Fills a new PIT-40 with its defaults and recalculates it by passing its boxes and the form's tax
 * calculator to recalcPit40.
 */
#include "Pit40.h"

#include "forms/model/Form.h"

namespace quarn::forms {

void Pit40::setDefaultValues(Form& form)
{
    BoxModel& boxes = form.boxes();
    boxes.setStringValue(4, QStringLiteral("2000"));
    for (int choice : {6, 34, 35, 286})
        boxes.setBoolValue(choice, true);
    boxes.setStringValue(89, todayText());

    const AddressDefaults address = AddressDefaults::read(programDir_);
    // Both addresses get the same host defaults; offsets 4-6 (street, house, flat) are left as
    // they are.
    for (int first : {kPayerAddress, kTaxpayerAddress}) {
        boxes.setStringValue(first, address.kraj);
        boxes.setStringValue(first + 1, address.wojewodztwo);
        boxes.setStringValue(first + 2, address.powiat);
        boxes.setStringValue(first + 3, address.gmina);
        boxes.setStringValue(first + 7, address.miasto);
        boxes.setStringValue(first + 8, address.kod);
        boxes.setStringValue(first + 9, address.poczta);
    }
}

void Pit40::recalc(Form& form)
{
    recalcPit40(form.boxes(), form.taxCalculator());
}

} // namespace quarn::forms
