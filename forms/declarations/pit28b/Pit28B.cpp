// PIT-28B: its boxes, its calculation and its checks.

#include "Pit28B.h"

#include "forms/declarations/common/PersonalData.h"
#include "forms/declarations/pit28/FlatRates.h"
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

// The captions of the five rate rows; only the first carries the lead-in words, the others show
// just the rate.
constexpr RateCaptions kPartnershipRates = {" wg stawki 3,0%", "5,5%", "8,5%", "z art.22 Ord.Pod.", "20%"};

// One partnership: boxes 7 + q ... 32 + q.
void partnership(LayoutBuilder& b, const char* title, const char* revenueTitle, int q)
{
    // With q = 0 the first partnership takes boxes 7-32; with q = kSecondPartnership (26) the
    // second takes 33-58, so box 59 comes straight after.
    b.section(t(title));
    b.row(t("Pełna nazwa")).text(7 + q).width(360);
    b.section(t("Wspólnicy:"), {t("Nazwisko, imię"), t("Nazwisko, imię")});
    // Four rows of two partners each: (8, 9), (10, 11), (12, 13), (14, 15), each plus q.
    for (int r = 0; r < 4; ++r)
        b.row().text(8 + 2 * r + q).text(9 + 2 * r + q);
    b.section(QString());
    b.row(t("NIP Spółki")).masked(16 + q, kNipMask);
    b.row(t("REGON")).masked(17 + q, kRegonMask);
    b.row(t("Adres działalności")).text(18 + q).width(360);
    b.row(t("Rodzaj działaln.")).text(19 + q).width(360);
    // A percentage of at most 100, to six decimals.
    b.row(t("Udziały podatnika")).numeric(20 + q, t("%"), QStringLiteral("#.######"), 6).atMost(100);
    b.section(t(revenueTitle));
    // Computed by `recalcPit28B` as the sum of the partnership's rate boxes 22 + q to 26 + q.
    b.row(t("Przychód spółki")).numeric(21 + q).computed();
    rateRows(b, 22 + q, kPartnershipRates);
    b.row(t("Przychód przypadający na podatnika")).numeric(27 + q).computed();
    // The taxpayer's part per rate, boxes 28 + q to 32 + q, all computed from the share.
    rateRows(b, 28 + q, kPartnershipRates, [](LayoutBuilder& l) { l.computed(); });
}

} // namespace

FormLayout Pit28B::layout() const
{
    LayoutBuilder b(QStringLiteral("Pit-28B"));
    b.size(552, 538);
    b.page(QStringLiteral("Strona 1")).firstBox(1);
    revenueAttachmentHeader(b, t("Informacja o przychodach podatnika z działalności w formie spółki cywilnej osób "
                                 "fizycznych"));
    b.section(t("B. INFORMACJA O ZAŁĄCZNIKACH"));
    // Format "0" with no decimals: the number of attachments is whole.
    b.row(t("Liczba składanych załączników PIT-28B")).numeric(6, {}, QStringLiteral("0"), 0);
    partnership(b, "C.1. DANE DOTYCZĄCE SPÓŁKI", "C.1.1. Dane dotyczące przychodów", 0);

    // Page 2 starts at box 33, the second partnership's first box.
    b.page(QStringLiteral("Strona 2")).firstBox(33);
    partnership(b, "C.2. DANE DOTYCZĄCE SPÓŁKI", "C.2.1. Dane dotyczące przychodów", kSecondPartnership);
    b.section(t("C.3. RAZEM Przychody z działalności w formie spółek cywilnych osób fizycznych"));
    revenueByRate(b, 59, 64, true);
    return b.build();
}

void Pit28B::recalc(Form& form)
{
    recalcPit28B(form.boxes());
}

void recalcPit28B(BoxModel& boxes)
{
    Rules r(boxes);
    for (int q : {0, Pit28B::kSecondPartnership}) {
        // The share is kept between 0 and 100 before it is used, so a part never exceeds the
        // revenue it comes from.
        r.set(20 + q, Clamp(r.V(20 + q), 0, 100));
        r.set(21 + q, Positive(r.Sum({22 + q, 23 + q, 24 + q, 25 + q, 26 + q})));
        // The percentage as a fraction: a share of 25 gives 0.25, so 1000 of revenue at a rate
        // gives a part of 250.
        const Extended share = r.V(20 + q) / 100;
        // The part in total and per rate, each rounded on its own: they may differ
        // by a grosz.
        r.set(27 + q, RoundToGrosze(static_cast<double>(r.V(21 + q) * share)));
        for (int k = 0; k < kFlatRateCount; ++k)
            r.set(28 + q + k, RoundToGrosze(static_cast<double>(r.V(22 + q + k) * share)));
    }
    // Box 59 + k adds the taxpayer's parts at rate k from both partnerships: for k = 0, boxes 28
    // and 54.
    for (int k = 0; k < kFlatRateCount; ++k)
        r.set(59 + k, r.Sum({28 + k, 28 + Pit28B::kSecondPartnership + k}));
    // Box 64 adds the per-rate sums and not boxes 27 and 53, so it always equals the sum of 59-63
    // even when a partnership's total differs from its rates by a grosz.
    r.set(64, r.Sum({59, 60, 61, 62, 63}));
}

std::vector<CheckDef> Pit28B::checks() const
{
    // NIP and REGON are checked for both partnerships: boxes 16 and 17, then 42 and 43.
    return {
        {CheckKind::Nip, 1, 0, "NIP podatnika"},
        {CheckKind::Required, 3, 0, "Nazwisko podatnika"},
        {CheckKind::Required, 4, 0, "Imię podatnika"},
        {CheckKind::Nip, 16, 0, "NIP spółki C.1"},
        {CheckKind::Regon, 17, 0, "REGON spółki C.1"},
        {CheckKind::Nip, 16 + kSecondPartnership, 0, "NIP spółki C.2"},
        {CheckKind::Regon, 17 + kSecondPartnership, 0, "REGON spółki C.2"},
    };
}

} // namespace quarn::forms
