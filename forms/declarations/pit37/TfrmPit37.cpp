// What PIT-37 adds to the form window: the attachments and import menus, the copy of
// the address and the spouse's controls.

#include "TfrmPit37.h"

#include "forms/declarations/common/Declarations.h"
#include "forms/declarations/common/ImportMenu.h"
#include "forms/declarations/common/SpouseControls.h"
#include "forms/declarations/common/TfrmPorownanie.h"

#include "forms/model/Form.h"
#include "forms/window/FormSite.h"
#include "forms/window/SmallDialogs.h"

#include <QWidget>

namespace quarn::forms {
namespace {

// These names tie the attachments submenu entries built in commands() to the branches of
// command(); both sides use these same constants.
const QString kPitO = QStringLiteral("miPitO");
const QString kPitD = QStringLiteral("miPitD");

// The cast yields nullptr when the site is no QWidget; that pointer is then passed on as the
// attachment's parent.
QWidget* windowOf(FormSite& site)
{
    return dynamic_cast<QWidget*>(&site);
}

} // namespace

std::vector<FormCommand> TfrmPit37::commands() const
{
    return {
        FormCommand{QStringLiteral("btnZalaczniki"), QString::fromUtf8("F9 Załączniki"), Qt::Key_F9,
                    {FormCommand{kPitO, QString::fromUtf8("PIT-O Odliczenia od dochodu i podatku"), 0, {}},
                     FormCommand{kPitD, QString::fromUtf8("PIT-D Odliczenia wydatków mieszkaniowych"), 0, {}}}},
        importCommand(),
        compareWaysCommand(),
    };
}

std::vector<FormCommand> TfrmPit37::helpMenuEntries() const
{
    return {compareWaysMenuEntry()};
}

void TfrmPit37::command(FormSite& site, const QString& name)
{
    // The compare-ways command is tried first; when it takes the name, no other handler sees it.
    if (runCompareWaysCommand(site, *this, name))
        return;
    // Names matched by none of these branches, an unknown name included, fall through to the
    // import menu handler.
    if (name == kPitO)
        EditZalacznikClick(site, PitO);
    else if (name == kPitD)
        EditZalacznikClick(site, PitD);
    else if (name == kCopyAddressButton)
        copyAddressToSpouse(site.form().boxes());
    else
        runImportCommand(site, name);
}

void TfrmPit37::EditZalacznikClick(FormSite& site, int index)
{
    openAttachment(site.form(), index, &askChoice, windowOf(site));
}

void TfrmPit37::updateSpouseControls(FormSite& site)
{
    forms::updateSpouseControls(site, 206);
}

void TfrmPit37::afterShow(FormSite& site)
{
    updateSpouseControls(site);
}

void TfrmPit37::boxClicked(FormSite& site, int number)
{
    // Only the three radios of the way of taxation react here; a click on any other box leaves the
    // form as it is.
    if (number == 6 || number == 206 || number == 306) {
        // A choice made by hand drops a wish for the spouse's own return made before.
        site.form().setSpouseReturnWanted(false);
        // The controls follow the new choice before the recalculation, which counts the spouse's
        // columns only while 206 is checked.
        updateSpouseControls(site);
        site.recalc();
    }
}

std::unique_ptr<Declaration> makePit37()
{
    return std::make_unique<TfrmPit37>();
}

bool Pit37::openAttachment(Form& form, int index, const Chooser& choose, QWidget* parent)
{
    // Any other index returns false without opening anything.
    if (index != PitO && index != PitD)
        return false;
    return forms::openAttachment(form, attachmentKind(index, choose), parent);
}

} // namespace quarn::forms
