#pragma once
// The spouse's part of a joint return in its window: the spouse's boxes (marked "M")
// are enabled, and the button "kopiuj adres..." (with whatever else serves only the
// spouse, such as a submenu of the spouse's attachments) shown, exactly while the
// return's joint-taxation choice is checked. Disabled boxes keep their values.

#include "forms/model/BoxModel.h"

#include <QString>
#include <QStringList>

namespace quarn::forms {

class FormSite;

inline const QString kCopyAddressButton = QStringLiteral("btnKopiujAdresMeza");

// The spouse's address boxes (27-35) take the taxpayer's (15-23).
void copyAddressToSpouse(BoxModel& boxes);

// jointBox: the joint-taxation radio button; alsoShown: commands (menu entries,
// buttons) shown only with it, beside "kopiuj adres...".
void updateSpouseControls(FormSite& site, int jointBox, const QStringList& alsoShown = {});

} // namespace quarn::forms
