// What PIT-28 adds to the form window: the attachments and import menus.

#include "TfrmPit28.h"

#include "forms/declarations/common/Declarations.h"
#include "forms/declarations/common/Import.h"

#include "forms/model/Form.h"
#include "forms/window/SmallDialogs.h"
#include "forms/window/TfrmDruk.h"

#include <QToolButton>

namespace quarn::forms {
namespace {

// The import menu entries that `command` matches; "btnPobierzKPR" below only opens the menu
// holding them.
const QString kImportLedger = QStringLiteral("miPobierz_MOVAX");
const QString kImportPrevious = QStringLiteral("miPobierz_Zefo99");

// "Załącznik 1" ... "Załącznik 4" of one kind.
FormCommand attachmentSubmenu(const QString& name, const QString& caption, int first)
{
    // A caption with no key; entry i is named after attachment `first + i` but captioned i + 1, so
    // each sub-menu counts from 1 while the indexes go on from `first`.
    FormCommand sub{name, caption, 0, {}};
    for (int i = 0; i < Pit28::kPerKind; ++i)
        sub.menu.push_back(
            FormCommand{TfrmPit28::attachmentEntry(first + i), QString::fromUtf8("Załącznik %1").arg(i + 1), 0, {}});
    return sub;
}

} // namespace

QString TfrmPit28::attachmentEntry(int index)
{
    // The index is carried in the name, so `command` recovers it by comparing against the name of
    // each index in turn.
    return QStringLiteral("miZalacznik%1").arg(index);
}

std::vector<FormCommand> TfrmPit28::commands() const
{
    return {
        FormCommand{
            QStringLiteral("btnZalaczniki"), QString::fromUtf8("F9 Załączniki"), Qt::Key_F9,
            {attachmentSubmenu(QStringLiteral("miPit28A"),
                               QString::fromUtf8("PIT-28/A Przychody z działalności na własne nazwisko"), kFirstPit28A),
             attachmentSubmenu(QStringLiteral("miPit28B"),
                               QString::fromUtf8("PIT-28/B Przychody z działalności w formie spółek"), kFirstPit28B),
             FormCommand{attachmentEntry(kPitO), QString::fromUtf8("PIT-O Odliczenia od dochodu i podatku"), 0, {}},
             FormCommand{attachmentEntry(kPitD), QString::fromUtf8("PIT-D Odliczenia wydatków mieszkaniowych"), 0,
                         {}}}},
        FormCommand{QStringLiteral("btnPobierzKPR"), QStringLiteral("F10 Pobierz z..."), Qt::Key_F10,
                    {FormCommand{kImportLedger, QStringLiteral("Pobierz z MOVAX..."), 0, {}},
                     FormCommand{kImportPrevious, QStringLiteral("Pobierz z ZEFO'99..."), 0, {}}}},
    };
}

void TfrmPit28::command(FormSite& site, const QString& name)
{
    // Every index from 0 to `kAttachmentCount - 1` is tried; a name matching none falls through to
    // the import entries, and a name matching nothing at all does nothing.
    for (int i = 0; i < kAttachmentCount; ++i) {
        if (name == attachmentEntry(i)) {
            EditZalacznikClick(site, i);
            return;
        }
    }
    if (name == kImportLedger)
        importInto(site.form(), site.formObject(), ImportSource::Ledger);
    else if (name == kImportPrevious)
        importInto(site.form(), site.formObject(), ImportSource::PreviousEdition);
}

void TfrmPit28::EditZalacznikClick(FormSite& site, int index)
{
    // The cast yields null when the site is no QWidget, and the attachment then opens with no
    // parent; `askChoice` is the chooser passed on for PIT-D.
    openAttachment(site.form(), index, &askChoice, dynamic_cast<QWidget*>(&site));
}

void TfrmPit28::afterShow(FormSite& site)
{
    // Only a `TfrmDruk` site that has a "btnInfo" tool button gets it shown; any other site goes
    // straight to page 1.
    if (auto* window = dynamic_cast<TfrmDruk*>(&site))
        if (QToolButton* info = window->toolButton(QStringLiteral("btnInfo")))
            info->setVisible(true);
    site.showPage(1);
}

std::unique_ptr<Declaration> makePit28()
{
    return std::make_unique<TfrmPit28>();
}

bool Pit28::openAttachment(Form& form, int index, const Chooser& choose, QWidget* parent)
{
    // An index outside the attachments returns false before anything opens, so `attachmentKind` is
    // only asked about valid indexes.
    if (index < 0 || index >= kAttachmentCount)
        return false;
    return forms::openAttachment(form, attachmentKind(index, choose), parent);
}

} // namespace quarn::forms
