// What PIT-36 adds to the form window: the attachments and import menus, the copy of
// the address and the spouse's controls.

#include "TfrmPit36.h"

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

// The spouse's submenu; updateSpouseControls is given this name so that the submenu is there only
// while box 306 is checked.
const QString kSpouseAttachments = QStringLiteral("miZalacznikiMalzonka");

// The attachments menu's entries by name, with the attachment each opens: the
// taxpayer's submenu, then the spouse's.
struct Entry {
    // This is the menu item name that command receives and attachmentOf looks up.
    const char* name;
    const char* caption;
    // This is the attachment index handed to EditZalacznikClick.
    int index;
};
const Entry kEntries[] = {
    {"miPitO", "PIT-O Odliczenia od dochodu i podatku", Pit36::PitO},
    {"miPitD", "PIT-D Odliczenia wydatków mieszkaniowych", Pit36::PitD},
    {"miPitM", "PIT-M Dochody małoletnich dzieci", Pit36::PitM},
    {"miPitC", "PIT-C Dochód zwolniony od podatku", Pit36::PitC},
    {"miPitMMalzonka", "PIT-M Dochody małoletnich dzieci", Pit36::SpousePitM},
    {"miPitCMalzonka", "PIT-C Dochód zwolniony od podatku", Pit36::SpousePitC},
};

// Entries with index 4 or above go to the spouse's submenu and the rest to the taxpayer's, so the
// spouse's indices must stay at 4 or above and the taxpayer's below it.
std::vector<FormCommand> entries(bool spouse)
{
    std::vector<FormCommand> out;
    for (const Entry& e : kEntries)
        if ((e.index >= 4) == spouse)
            out.push_back(FormCommand{QString::fromLatin1(e.name), QString::fromUtf8(e.caption), 0, {}});
    return out;
}

int attachmentOf(const QString& name)
{
    for (const Entry& e : kEntries)
        if (name == QLatin1String(e.name))
            return e.index;
    // A name outside the table gives -1, and command then goes on to the address button and the
    // import menu.
    return -1;
}

QWidget* windowOf(FormSite& site)
{
    // This is null when the site is not a widget, and openAttachment then gets no parent.
    return dynamic_cast<QWidget*>(&site);
}

} // namespace

std::vector<FormCommand> TfrmPit36::commands() const
{
    // F9 is a button with two submenus, the taxpayer's and the spouse's, each built from kEntries.
    return {
        FormCommand{QStringLiteral("btnZalaczniki"), QString::fromUtf8("F9 Załączniki"), Qt::Key_F9,
                    {FormCommand{QStringLiteral("miZalacznikiPodatnika"), QString::fromUtf8("Załączniki podatnika"), 0,
                                 entries(false)},
                     FormCommand{kSpouseAttachments, QString::fromUtf8("Załączniki małżonka"), 0,
                                 entries(true)}}},
        importCommand(),
        compareWaysCommand(),
    };
}

std::vector<FormCommand> TfrmPit36::helpMenuEntries() const
{
    return {compareWaysMenuEntry()};
}

void TfrmPit36::command(FormSite& site, const QString& name)
{
    // The comparison of ways is tried first; only a name it does not take reaches the attachments,
    // the address button and, last, the import menu.
    if (runCompareWaysCommand(site, *this, name))
        return;
    if (const int index = attachmentOf(name); index >= 0)
        EditZalacznikClick(site, index);
    else if (name == kCopyAddressButton)
        copyAddressToSpouse(site.form().boxes());
    else
        runImportCommand(site, name);
}

void TfrmPit36::EditZalacznikClick(FormSite& site, int index)
{
    openAttachment(site.form(), index, &askChoice, windowOf(site));
    site.recalc();
}

void TfrmPit36::updateSpouseControls(FormSite& site)
{
    forms::updateSpouseControls(site, 306, {kSpouseAttachments});
}

void TfrmPit36::afterShow(FormSite& site)
{
    updateSpouseControls(site);
}

void TfrmPit36::boxClicked(FormSite& site, int number)
{
    // 6, 306 and 406 are the individual, joint and single-parent choices.
    if (number == 6 || number == 306 || number == 406) {
        // A choice made by hand drops a wish for the spouse's own return made before.
        site.form().setSpouseReturnWanted(false);
        updateSpouseControls(site);
        site.recalc();
    }
}

std::unique_ptr<Declaration> makePit36()
{
    return std::make_unique<TfrmPit36>();
}

bool Pit36::openAttachment(Form& form, int index, const Chooser& choose, QWidget* parent)
{
    // An empty kind returns false without opening anything.
    const std::optional<AttachmentKind> kind = attachmentKind(index, choose);
    return kind && forms::openAttachment(form, *kind, parent);
}

} // namespace quarn::forms
