// The boxes of PIT-40 in the order of the paper form: creation order, which is also
// the order of the lines of its Values text.

#include "Pit40.h"

#include "forms/declarations/common/PersonalData.h"

namespace quarn::forms {
namespace {

// Captions are UTF-8 literals; converting them this way keeps the Polish letters intact.
QString t(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The dates of the last page as wide as the amounts above them, so the boxes of a
// section stand in one column.
constexpr int kAmountWidth = 110;

// The ten boxes of an address from `first`: country, voivodeship, district; commune,
// street, house; flat, town, postal code; post office.
void addressRows(LayoutBuilder& b, int first)
{
    b.row().text(first, t("Kraj")).text(first + 1, t("Województwo")).text(first + 2, t("Powiat"));
    b.row().text(first + 3, t("Gmina")).text(first + 4, t("Ulica")).text(first + 5, t("Nr domu"));
    b.row()
        .text(first + 6, t("Nr lokalu"))
        .text(first + 7, t("Miejscowość"))
        .masked(first + 8, kPostCodeMask, t("Kod poczt."));
    b.row().text(first + 9, t("Poczta"));
}

// G: revenue, costs, income and advance per source; income and the totals computed.
void incomeTable(LayoutBuilder& b)
{
    // Boxes marked computed are the ones recalcPit40 overwrites: each income and all four totals.
    b.section(t("G. Dochody podatnika,pobrane zaliczki"), {t("Przychód"), t("Koszty"), t("Dochód"), t("Zaliczka")});
    b.row(t("1. Wynagrodzenia ze stosunku pracy, zasiłki z ub. społ. wypłacone przez zakład pracy"))
        .numeric(36).numeric(37).numeric(38).computed().numeric(39);
    // The sub-row has revenue 40 and costs 41 only; they add to 36 and 37 when 38 is computed, and
    // are summed into the totals.
    b.row(t("Przychody i koszty wg art.22 ust.9 p.3 ustawy")).numeric(40).numeric(41);
    // Rows 2-8: revenue, costs where the source has them, income, advance.
    const struct {
        const char* caption;
        int revenue;
        bool costs;
    } sources[] = {
        {"2. Dniówki obrachunkowe, udziały w dochodzie RSP", 42, false},
        {"3. Emerytury - renty krajowe", 45, false},
        {"4. Zasiłki z ubezp.społ. wypł. przez organ rentowy", 48, false},
        {"5. Należności za pracę aresztowanych / skazanych", 51, false},
        {"6. Działalność wykonywana osobiście z art.13 p.2-8", 54, true},
        {"7. Prawa autorskie i inne z art.18 ustawy", 58, true},
        {"8. Inne źródła", 62, true},
    };
    // Each source gives only its first box number and whether a costs box follows it; the income
    // and advance numbers are derived from these.
    for (const auto& source : sources) {
        // Revenue, costs where the source has them, income, advances.
        const int income = source.revenue + (source.costs ? 2 : 1);
        b.row(t(source.caption)).numeric(source.revenue);
        if (source.costs)
            b.numeric(source.revenue + 1);
        // inColumn(3) puts the income under its heading even where no costs box precedes it, so
        // all rows line up.
        b.numeric(income).inColumn(3).computed().numeric(income + 1);
    }
    // Totals 66-69 are all computed; revenue and costs include the sub-row's 40 and 41.
    b.row(t("9. RAZEM")).numeric(66).computed().numeric(67).computed().numeric(68).computed().numeric(69).computed();
}

// Makes the radio buttons `choices` one group: one choice whose long texts stand one
// under another, a row each.
void joinGroup(FormLayout& layout, std::initializer_list<int> choices)
{
    // group stays -1 until the first listed radio is met in page order; its group is then given to
    // every later listed radio. Boxes of other kinds are left alone, and with no listed radio
    // present nothing changes.
    int group = -1;
    for (PageDef& p : layout.pages)
        for (SectionDef& s : p.sections)
            for (RowDef& r : s.rows)
                for (BoxDef& box : r.boxes)
                    for (int n : choices)
                        if (box.number == n && box.kind == BoxKind::Radio) {
                            if (group < 0)
                                group = box.group;
                            box.group = group;
                        }
}

} // namespace

FormLayout Pit40::layout() const
{
    LayoutBuilder b(QStringLiteral("PIT-40"));
    b.size(554, 553);

    b.page(QStringLiteral("Strona 1")).firstBox(1);
    b.section(QString());
    // The year's mask starts with the fixed characters 2 and 0, so only the last two digits are
    // typed.
    b.row().masked(4, QStringLiteral("\\2\\0##;1;_"),
                   t("Roczne obliczenie podatku od dochodu uzyskanego przez podatnika, za rok"));
    b.row().masked(1, kNipMask, t("NIP płatnika"));
    b.row().text(5, t("Urząd skarbowy, do którego adresowany jest formularz")).width(420).taxOffice();
    b.section(t("B. DANE PŁATNIKA"));
    // Alternative answers to one question are numbered by adding hundreds to the first: 6 and 206
    // here, 34, 234 and 334 below.
    b.row().radio(6, t("płatnik nie będący osobą fizyczną *")).radio(206, t("osoba fizyczna **"));
    b.row().text(7, t("Nazwa pełna * / Nazwisko, pierwsze imię, data urodzenia **")).width(420);
    b.row().text(8, t("Nazwa skrócona * / Imię ojca, imię matki **")).width(420);
    b.row().masked(9, QStringLiteral("999999999999999;1;_"), t("Identyfikator REGON *"));
    // The payer's address fills boxes 10-19; the taxpayer's NIP, names and birth date take 20-23,
    // and the taxpayer's address 24-33.
    addressRows(b, kPayerAddress);
    b.section(t("C. DANE PODATNIKA"));
    b.row().masked(20, kNipMask, t("NIP podatnika"));
    b.row().text(21, t("Nazwisko")).text(22, t("Pierwsze imię")).masked(23, kDateMask, t("Data urodzenia"));
    addressRows(b, kTaxpayerAddress);
    b.section(t("D. INFORMACJA O ZGŁOSZENIU IDENTYFIKACYJNYM LUB AKTUALIZACYJNYM"));
    b.row(t("Wraz z niniejszym formularzem składa się zgłoszenie podatnika"))
        .radio(34, t("brak takiego zgłoszenia"))
        .radio(234, t("identyfikacyjne"))
        .radio(334, t("aktualizacyjne"));

    b.page(QStringLiteral("Strona 2")).firstBox(35);
    // One choice of six long texts, one under another.
    b.section(t("E. INFORMACJA O KOSZTACH UZYSKANIA PRZYCHODU"));
    // These six rows become one choice only through joinGroup, run on the built layout at the end
    // of this method.
    b.row().radio(35, t("brak"));
    b.row().radio(235, t("z jednego stosunku pracy"));
    b.row().radio(335, t("z więcej niż jednego stosunku pracy"));
    b.row().radio(435, t("z jednego stosunku pracy podwyższone o 25% w związku z zamieszkiwaniem poza miejscowością,"));
    b.row().radio(535, t("z więcej niż jednego stosunku pracy podwyższone o 25% w związku z zamieszkiwaniem poza "));
    b.row().radio(635,
                  t("na podstawie wydatków faktycznie poniesionych, udokumentowanych imiennymi biletami okresowymi"));
    incomeTable(b);
    b.section(t("G.1. Odliczenia od dochodu - na podstawie art.26 ust.1. pkt.2 ustawy"));
    b.row(t("Składki na ubezpieczenia ZUS potrącone w roku podatkowym przez płatnika")).numeric(70);
    // 71 is the income total 68 less the contributions 70, never below zero.
    b.row(t("Dochód po odliczeniach")).numeric(71).computed();
    b.section(t("G.2. Odliczenia od dochodu - na podstawie art.26 ust.1 pkt.3 i 5 ustawy"));
    b.row(t("Składki na rzecz organizacji, do których przynależność podatnika jest obowiązk.")).numeric(72);
    b.row(t("Zwrot nienależnie pobranych świadczeń - jeśli nie zostały potrącone przy poborze zaliczek")).numeric(73);
    // 74 takes 71 less 72 and 73, never below zero, rounded to full złoty; it is the base the tax
    // is computed on.
    b.row(t("Dochód po odliczeniach")).numeric(74).computed();

    b.page(QStringLiteral("Strona 3")).firstBox(76);
    b.section(t("H. OBLICZENIE NALEŻNEGO PODATKU"));
    b.row(t("Podatek dochodowy obliczony wg skali określonej w art.27 ust.1. ustawy")).numeric(75).computed();
    b.row(t("Kwota składki na ubezpieczenie zdrowotne pobrana w roku przez płatnika")).numeric(76);
    // 77 is 76 clamped to between 0 and the tax in 75; 78 is 75 less 77, rounded to ten grosze.
    b.row(t("Kwota składki na ubezpieczenie zdrowotne możliwa do odliczenia w roku pod.")).numeric(77).computed();
    b.row(t("Podatek należny")).numeric(78).computed();
    b.row(t("Różnica między podatkiem należnym a sumą zaliczek pobranych przez płatnika")).numeric(79).computed();
    b.row(t("Różnica między suma zaliczek pobranych przez płatnika a podatkiem należnym")).numeric(80).computed();
    b.section(t("I. ROZLICZENIE RÓŻNICY WYKAZANEJ W POZ.79 (pkt.H)"));
    // 81 is typed but then clamped to 0..79, and 82 takes the rest: with 79 at 300 and 500 typed,
    // 81 becomes 300 and 82 is 0.
    b.row(t("Pobrano z dochodu za marzec roku następującego po roku podatkowym")).numeric(81).corrected();
    b.row(t("Do pobrania z dochodu za kwiecień roku następującego po roku podatkowym")).numeric(82).computed();
    b.section(t("J. ROZLICZENIE RÓŻNICY WYKAZANEJ W POZ.80 (pkt.H)"));
    // 83 is clamped to 0..80 in the same way, and 84 is the part of 80 left to pay back in cash.
    b.row(t("Kwota zaliczona w poczet zaliczki za marzec roku nast. po roku podatkowym")).numeric(83).corrected();
    b.row(t("Kwota pozostała do zwrotu w gotówce")).numeric(84).computed();
    b.row(t("Data zwrotu kwoty z poprzedniej pozycji")).masked(85, kDateMask).width(kAmountWidth);
    b.section(t("K. INFORMACJA O ZAŁĄCZNIKU"));
    b.row(t("Do niniejszej informacji dołączono informację PIT-R")).radio(86, t("tak")).radio(286, t("nie"));
    b.section(t("L. INNE"));
    b.row(t("Data rozliczenia")).masked(89, kDateMask).width(kAmountWidth);
    b.row(t("Data, kiedy będzie pobrana kwota z poz.82 (pkt.I)")).masked(90, kDateMask).width(kAmountWidth);
    FormLayout layout = b.build();
    joinGroup(layout, {35, 235, 335, 435, 535, 635});
    return layout;
}

} // namespace quarn::forms
