// What PIT-37 adds to the form window: the attachments and import menus, the copy of
// the address and the spouse's controls.

#include "TfrmPit37.h"

#include "forms/declarations/common/Declarations.h"
#include "forms/declarations/common/Import.h"

#include "forms/model/Form.h"
#include "forms/window/FormSite.h"
#include "forms/window/SmallDialogs.h"

#include <QWidget>

namespace quarn::forms {
namespace {

const QString kCopyAddress = QStringLiteral("btnKopiujAdresMeza");
const QString kPitO = QStringLiteral("miPitO");
const QString kPitD = QStringLiteral("miPitD");
const QString kImportLedger = QStringLiteral("miPobierz_MOVAX");
const QString kImportPrevious = QStringLiteral("miPobierz_Zefo99");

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
        FormCommand{QStringLiteral("btnPobierzKPR"), QStringLiteral("F10 Pobierz z..."), Qt::Key_F10,
                    {FormCommand{kImportLedger, QStringLiteral("Pobierz z MOVAX..."), 0, {}},
                     FormCommand{kImportPrevious, QStringLiteral("Pobierz z ZEFO'99..."), 0, {}}}},
    };
}

void TfrmPit37::command(FormSite& site, const QString& name)
{
    if (name == kPitO)
        EditZalacznikClick(site, PitO);
    else if (name == kPitD)
        EditZalacznikClick(site, PitD);
    else if (name == kImportLedger)
        importInto(site.form(), site.formObject(), ImportSource::Ledger);
    else if (name == kImportPrevious)
        importInto(site.form(), site.formObject(), ImportSource::PreviousEdition);
    else if (name == kCopyAddress)
        copyAddressToSpouse(site.form().boxes());
}

void TfrmPit37::EditZalacznikClick(FormSite& site, int index)
{
    openAttachment(site.form(), index, &askChoice, windowOf(site));
}

void TfrmPit37::updateSpouseControls(FormSite& site)
{
    const bool jointly = site.form().boxes().boolValue(206);
    site.form().boxes().setSpouseEnabled(jointly);
    site.setButtonVisible(kCopyAddress, jointly);
}

void TfrmPit37::afterShow(FormSite& site)
{
    updateSpouseControls(site);
}

void TfrmPit37::boxClicked(FormSite& site, int number)
{
    if (number == 6 || number == 206 || number == 306) {
        updateSpouseControls(site);
        site.recalc();
    }
}

std::unique_ptr<Declaration> makePit37()
{
    return std::make_unique<TfrmPit37>();
}

} // namespace quarn::forms
