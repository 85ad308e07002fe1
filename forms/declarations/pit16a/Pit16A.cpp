/*
 * Fills in what PIT-16A needs beyond its layout and checks: the Polish month captions, the
 * defaults of a new statement, and the recalculation, which it hands to recalcPit16A on the form's
 * boxes.
 */
#include "Pit16A.h"

#include "forms/model/Form.h"

#include <QStringList>

namespace quarn::forms {

QString Pit16A::monthName(int month)
{
    static const QStringList names = {
        QString::fromUtf8("Styczeń"),   QString::fromUtf8("Luty"),     QString::fromUtf8("Marzec"),
        QString::fromUtf8("Kwiecień"),  QString::fromUtf8("Maj"),      QString::fromUtf8("Czerwiec"),
        QString::fromUtf8("Lipiec"),    QString::fromUtf8("Sierpień"), QString::fromUtf8("Wrzesień"),
        QString::fromUtf8("Październik"), QString::fromUtf8("Listopad"), QString::fromUtf8("Grudzień"),
    };
    // A month outside 1 to 12, such as 0 or 13, gives an empty string, because the range test
    // keeps at() from being called out of bounds.
    return month >= 1 && month <= 12 ? names.at(month - 1) : QString();
}

void Pit16A::setDefaultValues(Form& form)
{
    BoxModel& boxes = form.boxes();
    boxes.setStringValue(4, QStringLiteral("2000"));
    boxes.setStringValue(45, todayText());

    putAddressFromNine(boxes, AddressDefaults::read(programDir_));
}

void Pit16A::recalc(Form& form)
{
    recalcPit16A(form.boxes());
}

} // namespace quarn::forms
