// The boxes of PIT-28 in the order of the paper form: creation order, which is also
// the order of the lines of its Values text.

#include "Pit28.h"

#include "FlatRates.h"

#include "forms/declarations/common/PersonalData.h"

namespace quarn::forms {
namespace {

// Turns UTF-8 literals of captions with Polish letters into QString.
QString t(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Format given to the four attachment counters of section L.
const QString kCounter = QStringLiteral(",0");
// Width of each amount box in the six-column revenue table of section C.
constexpr int kTableBoxWidth = 100;

// Page 1: identification (boxes 1 to 18) and the revenue table of section C (19 to 41).
void page1(LayoutBuilder& b)
{
    b.page(QStringLiteral("Strona 1")).firstBox(1);
    b.section(QString());
    // Box 4 is created right after box 1 and before 5, so in creation order it comes second.
    b.row().masked(1, kNipMask, t("NIP podatnika")).masked(4, QStringLiteral("\\2\\0##;1;_"), t("za rok"));
    b.section(t("A. MIEJSCE I CEL SKŁADANIA ZEZNANIA:"));
    b.row().text(5, t("Urząd skarbowy, do którego adresowane jest zeznanie")).width(360).taxOffice();
    b.section(t("B. DANE PODATNIKA"));
    b.row().text(6, t("Nazwisko")).text(7, t("Pierwsze imię")).masked(8, kDateMask, t("Data urodzenia"));
    b.row().text(9, t("Kraj")).text(10, t("Województwo")).text(11, t("Powiat"));
    b.row().text(12, t("Gmina")).text(13, t("Ulica")).text(14, t("Nr domu"));
    b.row().text(15, t("Nr lokalu")).text(16, t("Miejscowość")).masked(17, kPostCodeMask, t("Kod pocztowy"));
    b.row().text(18, t("Poczta"));

    // The revenue table: the business on the taxpayer's own name, the partnerships,
    // their total per rate and each rate's share of the whole. Six columns of amounts
    // beside the row labels: the boxes a little narrower than elsewhere.
    b.section(t("C. PRZYCHODY PODATNIKA OBJĘTE RYCZAŁTEM OD PRZYCHODÓW EWIDENCJONOWANYCH"),
              {t("3,0 %"), t("5,5 %"), t("8,5 %"), t("wynikającej\nz obniżki na\npodst.art.22\nOrd. Podatkowej"),
               t("20%"), t("RAZEM")});
    // Adds boxes first to last, inclusive, to the current row, each 100 wide, and marks every one
    // computed when input is false; for example cells(19, 23, true) gives the five typed revenues
    // by rate and cells(24, 24, false) their computed total under RAZEM.
    const auto cells = [&b](int first, int last, bool input) {
        for (int box = first; box <= last; ++box) {
            b.numeric(box).width(kTableBoxWidth);
            if (!input)
                b.computed();
        }
    };
    b.row(t("Według stawki ryczałtu:"));
    b.row(t("Prowadzonej na własne nazwisko"));
    // retotalPit28A writes the PIT-28A totals into 19 to 23, so these five boxes must stay in rate
    // order.
    cells(19, 23, true);
    cells(24, 24, false);
    b.row(t("Prowadzonej w formie spółki cywilnej osób fizycznych"));
    // Boxes 25 to 29 receive the PIT-28B totals in the same rate order.
    cells(25, 29, true);
    cells(30, 30, false);
    b.row(t("RAZEM"));
    // Six computed boxes: the total per rate in 31 to 35 and the grand total in 36.
    cells(31, 36, false);
    b.row(t("Udział procentowy kwot przychodów wg stawek w kwocie łącznej przychodu"));
    // Five shares, one per rate, leaving the RAZEM column of this row without a box.
    cells(37, 41, false);
}

// Page 2: deductions from revenue (42 to 50) and their share-out over the rates with the resulting
// bases (51 to 61).
void page2(LayoutBuilder& b)
{
    b.page(QStringLiteral("Strona 2")).firstBox(42);
    b.section(t("D. Odliczenia od przychodów wydatków poniesionych w roku podatkowym"));
    b.row(t("Straty z lat ubiegłych obliczone zgodnie z art.9 ustawy (Dz.U. z 2000 r. nr 14 poz.176)")).numeric(42);
    b.row(t("Składki na ubezpieczenia ZUS zapłacone przez podatnika (jeśli nie zaliczono do kosztów)")).numeric(43);
    // Box 44 is typed, and readPitO also writes the PIT-O deduction from revenue into it.
    b.row(t("Odliczenia na podst.art.11 ustawy (wykazane w załączniku PIT-O)")).numeric(44);
    b.row(t("Razem odliczenia od przychodu")).numeric(45).computed();
    b.row(t("Przychód po odliczeniach")).numeric(46).computed();
    b.section(t("D.2. Odliczenia od przychodów wydatków mieszkaniowych"));
    // Box 47 takes the housing expenses over from an attached PIT-D.
    b.row(t("Wydatki mieszkaniowe wykazane w załączniku PIT-D")).numeric(47);
    b.row(t("Kwota wydatków do odliczenia od przychodu w roku podatkowym")).numeric(48).computed();
    b.row(t("Wydatki mieszkaniowe pozostałe do odliczenia w latach następnych")).numeric(49).computed();
    b.section(t("D.3. Odliczenia ogółem w roku podatkowym"));
    // A row without a caption: the section title names the single computed box 50.
    b.row().numeric(50).computed();

    // Passed to rateRows so each of the five rate rows it makes gets its box marked computed.
    const auto computed = [](LayoutBuilder& l) { l.computed(); };
    b.section(t("E. Obliczenie kwot przysługujących odliczeń od przychodów wg stawek procentowych ryczałtu"));
    b.row(t("Kwota wydatków podlegająca odliczeniu od przychodów opodatkowanych stawką ryczałtu:"));
    // Uses its own captions because this section names the lowered rate differently from
    // kRateCaptions; the boxes are 51 to 55.
    rateRows(b, 51,
             {"3,0 %", "5,5 %", "8,5 %", "wynikającą z obniżki na podst.art.22 Ordynacji Podatkowej", "20%"},
             computed);
    b.section(t("F. PODSTAWA OPODATKOWANIA"));
    b.row(t("Kwota przychodów (po odliczeniach) opodatkowanych stawką ryczałtu:"));
    rateRows(b, 56, kRateCaptions, computed);
    b.row(t("Łączna kwota przychodów po odliczeniach")).numeric(61).computed();
}

// Page 3: the flat tax per rate (62 to 66) and the deductions from it down to box 82.
void page3(LayoutBuilder& b)
{
    b.page(QStringLiteral("Strona 3")).firstBox(65);
    b.section(t("G. Obliczenie ryczałtu od przychodów ewidencjonowanych"));
    b.row(t("G.1. Wg stawek procentowych"));
    b.row(t("3,0 %")).numeric(62).computed();
    b.row(t("5,5 %")).numeric(63).computed();
    b.row(t("8,5 % ")).numeric(64).computed();
    // Typed: the tax at the lowered rate, at most the base it is charged on.
    b.row(t("z art.22 Ord.Pod.")).numeric(65).corrected();
    b.row(t("20%")).numeric(66).computed();
    b.row(t("G.2. Łączna kwota ryczałtu od przychodów ewidencjonowanych"))
        .numeric(67, t("Ryczałt od przychodów ewidencjonowanych")).computed();
    b.row(t("Doliczenia do ryczałtu (na podstawie art.27a ust.13, art.45 ust.3a ustawy)")).numeric(68);
    b.row(t("Ryczałt po doliczeniach")).numeric(69).computed();
    b.section(t("H.1. Odliczenia od ryczałtu na podstawie art.13 ustawy"));
    b.row(t("Składka na ubezpieczenie zdrowotne zapłacona w roku podatkowym (nie odliczona od p.dochod.)"))
        .numeric(70).corrected();
    b.row(t("Ryczałt po odliczeniu składki")).numeric(71).computed();
    b.section(t("H.2. Odliczenia od ryczałtu z wyjątkiem ulg inwestycyjnych oraz odliczeń wydatków mieszkaniowych"));
    // Box 72 is marked corrected; readPitO writes into it the PIT-O deduction from the flat tax.
    b.row(t("Odliczenia wykazane w załączniku PIT-O")).numeric(72).corrected();
    b.row(t("Ryczałt po odliczeniach")).numeric(73).computed();
    b.section(t("H.3. Odliczenia ulg inwestycyjnych"));
    b.row(t("Ulga przysługująca na podstawie rozporządzenia RM z 24.01.1995 (Dz.U. nr 14 poz.63 z późn.zm.)"))
        .numeric(74);
    b.row(t("Ryczałt po odliczeniach")).numeric(75).computed();
    b.section(t("H.4. Odliczenia od ryczałtu z tytułu wydatków mieszkaniowych"));
    // Box 76 takes the housing relief over from an attached PIT-D.
    b.row(t("Kwota przyslugującej ulgi mieszkaniowej wykazana w załączniku PIT-D")).numeric(76);
    b.row(t("Ulgi mieszkaniowe do odliczenia w roku podatkowym")).numeric(77).computed();
    b.row(t("Ulgi mieszkaniowe pozostałe do odliczenia w latach następnych")).numeric(78).computed();
    b.row(t("Ryczałt po odliczeniach")).numeric(79).computed();
    b.section(t("H.5. Odliczenia ulg inwestycyjnych"));
    b.row(t("Odliczenia wydatków inwestycyjnych związane z likwidacją skutków powodzi")).numeric(80);
    b.row(t("Dodatkowa obniżka przysł. na podst.par.6a rozporządzenia RM z 25.01.1994 ")).numeric(81);
    b.row(t("Ryczałt po odliczeniach")).numeric(82).computed();
}

// Page 4: the tax due (83), the amount to pay or the overpayment, the monthly amounts of July to
// November, the attachment counters and the date.
void page4(LayoutBuilder& b)
{
    b.page(QStringLiteral("Strona 4")).firstBox(84);
    b.section(t("I. Należny ryczałt po odliczeniach"));
    b.row().numeric(83).computed();
    b.section(t("J. Obliczenie kwoty ryczałtu do zapłaty / zwrotu"));
    b.row(t("Kwota należnego ryczałtu za miesiące od stycznia do listopada roku podatkowego")).numeric(84).corrected();
    b.row(t("Kwota zaliczek pobranych przez bank prowadzący kasę mieszkaniową od wycofanych przez podatnika "
            "oszczędności zgromadzonych w 1996 roku"))
        .numeric(85).corrected();
    b.row(t("Kwota zaliczek pobranych przez bank prowadzący kasę mieszkaniową od wycofanych przez podatnika "
            "oszczędności gromadzonych od 1 stycznia 1997 roku"))
        .numeric(86).corrected();
    b.row(t("RAZEM należny ryczałt i pobrane zaliczki")).numeric(87).computed();
    b.row(t("Kwota do zapłaty")).numeric(88).computed();
    b.row(t("Nadpłata")).numeric(89).computed();
    b.section(t("K. Kwoty ryczaltu od przychodów ewidencjonowanych wykazane w miesiącach od stycznia do listopada"),
              {t("Lipiec"), t("Sierpień"), t("Wrzesień"), t("Październik"), t("Listopad")});
    b.row(t("Kwota ryczałtu"));
    // One row of five boxes, 90 for July through 94 for November, under the section's five month
    // columns.
    for (int box = 90; box <= 94; ++box)
        b.numeric(box).corrected();
    b.section(t("L. Informacja o załącznikach"));
    // Boxes 95 to 98 count the attachments; the checks pair each counter with the stored
    // attachment boxes of its kind.
    b.row()
        .numeric(95, t("PIT-28/A"), kCounter, 0)
        .numeric(96, t("PIT-28/B"), kCounter, 0)
        .numeric(97, t("PIT-O"), kCounter, 0)
        .numeric(98, t("PIT-D"), kCounter, 0);
    b.section(t("M. DATA WYPEŁNIENIA ZEZNANIA"));
    b.row(t("Dzień,miesiąc,rok")).masked(101, kDateMask);

    // One row per attachment index 0 to 9, holding its values text and its comments text as
    // internal boxes; retotal reads kAttachmentValuesBox plus the index, so the loop must cover
    // every index up to kAttachmentCount.
    b.hiddenSection(t("Ukryte pola na załączniki"));
    for (int i = 0; i < Pit28::kAttachmentCount; ++i)
        b.row().text(kAttachmentValuesBox + i).internal().text(kAttachmentCommentsBox + i).internal();
}

} // namespace

// The pages are built in order 1 to 4, and creation order is the order of the Values text lines,
// so reordering these calls would change that text.
FormLayout Pit28::layout() const
{
    LayoutBuilder b(QStringLiteral("Pit-28"));
    b.size(633, 517);
    page1(b);
    page2(b);
    page3(b);
    page4(b);
    return b.build();
}

} // namespace quarn::forms
