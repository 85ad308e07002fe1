/*
 * Builds what PIT-28A and PIT-28B share: the identification rows at their head, the revenue rows
 * per rate with their total, and the one F10 import command. `revenueByRate` lays the five rates
 * out from box `first`, and `computed` decides whether they can be typed. The command and its
 * handler match on the same name, so `runLedgerImport` acts only on the command
 * `ledgerImportCommand` gives out and ignores any other name.
 */
#include "RevenueAttachments.h"

#include "FlatRates.h"

#include "forms/declarations/common/Import.h"
#include "forms/declarations/common/PersonalData.h"

#include "forms/window/FormSite.h"

namespace quarn::forms {
namespace {

// Shared by `ledgerImportCommand` and `runLedgerImport`; changing it in one place only would make
// F10 do nothing.
const QString kImportLedger = QStringLiteral("btnPobierzKPR");

} // namespace

void revenueAttachmentHeader(LayoutBuilder& b, const QString& heading)
{
    b.section(heading);
    b.row().masked(1, kNipMask, QStringLiteral("NIP podatnika"));
    b.section(QStringLiteral("A. DANE IDENTYFIKACYJNE"));
    b.row()
        .text(3, QStringLiteral("Nazwisko"))
        .text(4, QString::fromUtf8("Pierwsze imię"))
        .masked(5, kDateMask, QStringLiteral("Data ur (DD.MM.RRRR)"));
}

void revenueByRate(LayoutBuilder& b, int first, int total, bool computed)
{
    b.row(QString::fromUtf8("Przychody opodatkowane według stawki:"));
    // The rate rows are marked computed only when asked: PIT-28A passes false so its rates are
    // typed, PIT-28B passes true so its rates come from the calculation.
    rateRows(b, first, kRateCaptions, [computed](LayoutBuilder& l) {
        if (computed)
            l.computed();
    });
    b.row(QString::fromUtf8("Ogółem przychody:")).numeric(total).computed();
}

FormCommand ledgerImportCommand()
{
    // The empty sub-menu makes F10 run the import directly instead of opening a menu.
    return FormCommand{kImportLedger, QStringLiteral("F10 Pobierz z KPR..."), Qt::Key_F10, {}};
}

void runLedgerImport(FormSite& site, const QString& name)
{
    if (name == kImportLedger)
        importInto(site.form(), site.formObject(), ImportSource::Ledger);
}

} // namespace quarn::forms
