#include "SpouseControls.h"

#include "forms/model/Form.h"
#include "forms/window/FormSite.h"

namespace quarn::forms {

void copyAddressToSpouse(BoxModel& boxes)
{
    for (int i = 15; i <= 23; ++i)
        boxes.setStringValue(i + 12, boxes.stringValue(i));
}

void updateSpouseControls(FormSite& site, int jointBox, const QStringList& alsoShown)
{
    const bool jointly = site.form().boxes().boolValue(jointBox);
    site.form().boxes().setSpouseEnabled(jointly);
    site.setButtonVisible(kCopyAddressButton, jointly);
    for (const QString& name : alsoShown)
        site.setButtonVisible(name, jointly);
}

} // namespace quarn::forms
