// PIT-28A: its boxes, its calculation and its checks.

#include "Pit28A.h"

#include "forms/declarations/common/PersonalData.h"
#include "forms/declarations/pit28/RevenueAttachments.h"

#include "forms/model/Calc.h"
#include "forms/model/Form.h"

namespace quarn::forms {
namespace {

// Turns the UTF-8 Polish captions into QString.
QString t(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace


FormLayout Pit28A::layout() const
{
    LayoutBuilder b(QStringLiteral("PIT-28A"));
    b.size(517, 414);
    b.page(QStringLiteral("Strona 1")).firstBox(1);
    revenueAttachmentHeader(b, t("Informacja o przychodach podatnika z działalności prowadzonej na własne nazwisko"));
    b.section(t("B.1. OKREŚLENIE PROWADZONEJ DZIAŁALNOŚCI"));
    b.row(t("Rodzaj prowadzonej działalności gospodarczej")).text(6);
    b.row(t("Identyfikator REGON")).masked(7, kRegonMask);
    b.row(t("Miejsce prowadzenia działalności gospodarczej")).text(8);
    b.section(t("B.2. DANE DOTYCZĄCE PRZYCHODÓW"));
    // Revenue per rate in boxes 9-13, typed (false), with the computed total in 14.
    revenueByRate(b, 9, 14, false);
    return b.build();
}

void Pit28A::recalc(Form& form)
{
    recalcPit28A(form.boxes());
}

void recalcPit28A(BoxModel& boxes)
{
    Rules r(boxes);
    // Each revenue box is rewritten through `Positive` before box 14 adds them, so the total is
    // built from the rewritten values and not from what was typed.
    for (int n = 9; n <= 13; ++n)
        r.set(n, Positive(r.V(n)));
    r.set(14, r.Sum({9, 10, 11, 12, 13}));
}

std::vector<CheckDef> Pit28A::checks() const
{
    // Only NIP (1), surname (3), first name (4) and REGON (7) are checked; the date of birth and
    // the revenue boxes are not.
    return {
        {CheckKind::Nip, 1, 0, "NIP podatnika"},
        {CheckKind::Required, 3, 0, "Nazwisko podatnika"},
        {CheckKind::Required, 4, 0, "Imię podatnika"},
        {CheckKind::Regon, 7, 0, "REGON"},
    };
}

} // namespace quarn::forms
