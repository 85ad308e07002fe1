// The boxes of PIT-36 in the order of the paper form: creation order, which is also
// the order of the lines of its Values text.

#include "Pit36.h"

#include "forms/declarations/common/IncomeTable.h"
#include "forms/declarations/common/PersonalData.h"
#include "forms/declarations/common/ReturnLayout.h"

namespace quarn::forms {
namespace {

// Decodes a caption literal as UTF-8, so the Polish letters come out right; every caption in this
// file goes through it.
QString t(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

const QString kCounter = QStringLiteral(",0");

// The income table: 50-91 for the taxpayer, the same 42 boxes further (92-133) for
// the spouse.
void incomeTable(LayoutBuilder& b, const QString& title, int offset)
{
    b.section(title, incomeTableColumns());
    // The start numbers leave five boxes per income row, three for pensions and four for the
    // totals: 50-54 are revenue, costs, income, loss and advance (Pit36Checks keeps 54 not above
    // 50), and 55-57 are revenue, income and advance, so the next row starts at 58.
    incomeRow(b, t("1. Wynagrodzenia ze stosunku pracy, zasiłki z     ub.społ. wypłacone przez zakład pracy"), 50 + offset);
    pensionRow(b, t("2. Emerytury - renty krajowe i zagraniczne"), 55 + offset);
    incomeRow(b, t("3. Pozarolnicza działalność gospodarcza, wykonywanie wolnego zawodu"), 58 + offset);
    incomeRow(b, t("4. Działy specjalne produkcji rolnej"), 63 + offset);
    incomeRow(b, t("5. Działalność wykonywana osobiście z art.13 ustawy (w tym umowy o dzieło i zlecenia)"), 68 + offset);
    incomeRow(b, t("6. Najem lub dzierżawa"), 73 + offset);
    incomeRow(b, t("7. Kapitały pieniężne, prawa majątkowe (w tym prawa autorskie z art.18 ustawy)"), 78 + offset);
    incomeRow(b, t("8. Inne źródła dochodów"), 83 + offset);
    // 88-91 are the summed revenue, costs, income and advances; 91 and the spouse's 133 feed the
    // sum of advances in box 199.
    totalsRow(b, t("9. RAZEM"), 88 + offset);
}

// A row of the taxpayer's box and the spouse's (the next number).
void pair(LayoutBuilder& b, const char* caption, int taxpayer)
{
    b.row(t(caption)).numeric(taxpayer).numeric(taxpayer + 1);
}

void page1(LayoutBuilder& b)
{
    b.page(QStringLiteral("Strona 1")).firstBox(1);
    // 306 and 406 are the joint and single-parent choices, with 6 as the individual one; Pit36Ways
    // and TfrmPit36 use the same numbers.
    returnIdentification(b, 306, 406);
    b.section(t("D. INFORMACJA O ZAŁĄCZONYCH FORMULARZACH"));
    // 36 and 38 count the taxpayer's and the spouse's PIT-C and PIT-M together; Pit36Ways ties
    // slot 3 to 36 and slot 2 to 38 as their counters.
    b.row()
        .numeric(36, t("PIT-C"), kCounter)
        .numeric(37, t("PIT-D"), kCounter)
        .numeric(38, t("PIT-M"), kCounter);
    b.row()
        .numeric(39, t("PIT-O"), kCounter)
        .numeric(40, t("NIP-1/NIP-3"), kCounter)
        .numeric(41, t("Sprawozd.finansowe "), kCounter);
    pitDFilerRows(b, 42);
}

void page2(LayoutBuilder& b)
{
    b.page(QStringLiteral("Strona 2")).firstBox(45);
    b.section(t("E. INFORMACJA O FORMIE PŁACENIA PODATKU"), {t("Podatnik"), t("Małżonek")});
    // The spouse's check box is 200 above the taxpayer's, e.g. 45 and 245; Pit36Ways maps 245-249
    // back to 45-49.
    const auto checks = [&b](const char* caption, int taxpayer) {
        b.row(t(caption)).check(taxpayer, QString()).check(taxpayer + 200, QString());
    };
    checks("Uzyskane z pozarolniczej działalności gospodarczej opodatkowanej na zasadach ogólnych", 45);
    checks("Uzyskane z działów specjalnych produkcji rolnej (PIT-7)", 46);
    checks("Opodatkowane w formie karty podatkowej, ryczałtu, przychody z opłat za usługi duszpasterskie", 47);
    checks("Pochodzące wyłącznie z emerytury lub renty zagranicznej", 48);
    checks("Inne opodatkowane na zasadach ogólnych wykazane w zeznaniach Pit-5, Pit-13, Pit-51 lub Pit-52", 49);
    incomeTable(b, t("F.1. DOCHODY I STRATY PODATNIKA"), 0);
    incomeTable(b, t("F.2. DOCHODY I STRATY MAŁŻONKA"), 42);
}

void page3(LayoutBuilder& b)
{
    const QStringList both = {t("Podatnik"), t("Małżonek")};
    b.page(QStringLiteral("Strona 3")).firstBox(134);
    b.section(t("F.3. DOCHODY MAŁOLETNICH DZIECI"), both);
    pair(b, "Dochód - wykazany w załączniku Pit-M", 134);
    pair(b, "Należna zaliczka (w tym pobrana przez płatnika) wykazana w załączniku Pit-M", 136);
    b.section(t("G. Odliczenie dochodu zwolnionego, strat i składek ZUS"), both);
    pair(b, "Dochód zwolniony od podatku wykazany w załączniku PIT-C", 138);
    // Which years' losses: a description beside the taxpayer's amount.
    b.row(t("Straty z lat ubiegłych")).numeric(140).numeric(141).text(1140).labelOf(140);
    pair(b, "Składki na ubezpieczenia społeczne", 142);
    // Pit36Rules overwrites 142 and 143 with the entry clamped between 0 and the income before
    // contributions: with 10 000 of income and 12 000 entered, the box becomes 10 000.
    b.markRole(BoxRole::Corrected, {142, 143});
    pair(b, "Dochód po odliczeniu dochodu zwolnionego, strat i składek ZUS", 144);
    b.markRole(BoxRole::Computed, {144, 145});
    b.section(t("H. Odliczenia od dochodu / zwolnienie"), both);
    pair(b, "Odliczenia od dochodu wykazane w załączniku Pit-O", 146);
    pair(b, "Odliczenia wyd.inwestycyjnych, które nie znalazły pokrycia w dochodzie za lata ubiegłe, oraz "
            "dodatkowej obniżki (Dz.U.137 poz.638 z późn.zm.)",
         148);
    pair(b, "Wydatki inwestycyjne oraz dod.obniżka do odliczenia w roku podatkowym", 150);
    pair(b, "Wydatki inwestycyjne do odliczenia w latach następnych", 152);
    // 146-147 are cut to the income after contributions (144-145), and 150-151 to what 146-147
    // leave of it; recalcPit36 writes none of 148, 149, 152 or 153.
    b.markRole(BoxRole::Corrected, {146, 147, 150, 151});
    // There is one box for both: 155 takes the lesser of 154 and the couple's income left after
    // 146-147 and 150-151, and 156 takes the rest, so 5 000 against 3 000 gives 3 000 and 2 000.
    b.row(t("Odliczenia od dochodu wydatków mieszkaniowych - wykazanych w PIT-D")).numeric(154);
    b.row(t("Wydatki mieszkaniowe do odliczenia w roku podatkowym")).numeric(155).computed();
    b.row(t("Wydatki mieszkaniowe do odliczenia w latach następnych")).numeric(156).computed();
    pair(b, "Ulgi inwestycyjne na podst.art.26a ustawy (bez premii inwestycyjnej)", 157);
    pair(b, "Premia inwestycyjna, w tym dodatkowa obniżka z art.5 ust.1 ustawy", 159);
    pair(b, "Dochód zwolniony na podstawie przepisów dot.spec.stref ekonomicznych", 161);
    b.section(t("I. Kwoty zwiększające podstawę opodatkowania / zmniejsz.stratę"), both);
    pair(b, "Utrata prawa do ulg inwestycyjnych z pozarolniczej działalności gospodarczej", 163);
    pair(b, "z działów specjalnych produkcji rolnej", 165);
    pair(b, "Utrata prawa do zwolnienia - działalność w specjalnej strefie ekonomicznej", 167);
    pair(b, "Kwoty wpływające na zwiększenie podstawy opodatkowania", 169);
    pair(b, "Kwoty wpływające na zmmniejszenie straty - z działalności gospodarczej", 171);
    pair(b, "- z działów specjalnych produkcji rolnej", 173);
    pair(b, "Strata po zmniejszeniach - z pozarolniczej działalności gospodarczej", 175);
    pair(b, "z działów specjalnych produkcji rolnej", 177);
}

void page4(LayoutBuilder& b)
{
    const QStringList both = {t("Podatnik"), t("Małżonek")};
    b.page(QStringLiteral("Strona 4")).firstBox(180);
    b.section(t("J. OBLICZENIE PODATKU"), both);
    b.row(t("Dochód do opodatkowania")).numeric(179).computed();
    // When 180 or 181 is above 0, the tax on 182 uses the scale's average rate on the income with
    // these added, instead of the scale applied to 182 directly.
    pair(b, "Dochody zwolnione osiągnięte za granicą zwiększające stopę procentową", 180);
    // The base is the whole of 179 when box 6 (individual) is checked, half of it otherwise,
    // rounded to a step of 1.
    b.row(t("Podstawa obliczenia podatku")).numeric(182).computed();
    // The scale tax on 182 is doubled unless box 6 is checked, so a halved base of 25 000 yields
    // twice the tax on 25 000.
    b.row(t("Obliczony podatek - zgodnie z art.27 ust.1-5 ustawy")).numeric(183).computed();
    b.row(t("Doliczenia do podatku")).numeric(184);
    pair(b, "Podatek zapłacony za granicą (art.27 ust.6 ustawy) przeliczony na złote", 185);
    b.row(t("Podatek")).numeric(187).computed();
    b.section(t("K. ODLICZENIA OD PODATKU"), both);
    pair(b, "Składka na powszechne ubezpieczenie zdrowotne", 188);
    pair(b, "Odliczenia od podatku wykazane w załączniku PIT-O", 190);
    // Of each pair the spouse's amount is cut first: 188-189 to the tax 187, then 190-191 to what
    // 188-189 leave of it.
    b.markRole(BoxRole::Corrected, {188, 189, 190, 191});
    b.row(t("Odliczenia wydatków mieszkaniowych wykazane w załączniku PIT-D")).numeric(192);
    b.row(t("Ulgi mieszkaniowe do odliczenia w roku podatkowym")).numeric(193).computed();
    b.row(t("Ulgi mieszkaniowe do odliczenia w latach następnych")).numeric(194).computed();
    b.section(t("L. OBLICZENIE ZOBOWIĄZANIA PODATKOWEGO"), both);
    b.row(t("Podatek po odliczeniach")).numeric(195).computed();
    // 195 plus 196 and 197, not below 0 and rounded to a step of 0.1, becomes the tax due 198.
    pair(b, "Zryczałtowany podatek dochodowy od remanentu likwidacyjnego", 196);
    b.row(t("Podatek należny")).numeric(198).computed();
    b.row(t("Suma należnych zaliczek za rok (w tym pobranych przez płatników)")).numeric(199).computed();
    // 200 is the tax due above the advances: with 198 at 3 000 and 199 at 3 500, 200 is 0 and 201
    // receives Loss of the -500 difference.
    b.row(t("Do zapłaty:")).numeric(200, t("Różnica pomiędzy podatkiem a sumą należnych zaliczek")).computed();
    b.row(t("Nadpłata:")).numeric(201, t("Różnica pomiędzy sumą należnych zaliczek a podatkiem ")).computed();
    b.section(t("M.ADRES ZAMIESZKANIA LUB POBYTU (dla celów korespondencji)"));
    b.row(t("Kraj, miejscowość, ulica, nr domu, nr lokalu, kod pocztowy, poczta")).text(202);
    b.row().text(1202);
    b.section(t("N. DATA WYPEŁNIENIA ZEZNANIA"));
    b.row(t("Dzień,miesiąc,rok")).masked(203, kDateMask);
}

} // namespace

FormLayout Pit36::layout() const
{
    LayoutBuilder b(QStringLiteral("PIT - 36"));
    b.size(631, 547);
    page1(b);
    page2(b);
    page3(b);
    page4(b);

    b.hiddenSection(t("Ukryte pola na załączniki i opisy"));
    // Each attachment slot gets one row with its values box and its comments box, both internal;
    // Pit36Ways treats slots 6 and 7 as the spouse's PIT-M and PIT-C.
    for (int k = 0; k < kAttachmentSlots; ++k)
        b.row().text(kAttachmentValuesBox + k).internal().text(kAttachmentCommentsBox + k).internal();

    // The spouse's boxes, enabled only while joint taxation is chosen. The spouse's
    // NIP (2) is not among them; nor are the computed boxes of the spouse's income
    // table, which stay disabled anyway.
    b.markSpouse({24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35});
    // Only boxes filled in by hand are listed: in the first row that is 92, 93 and 96, while 94
    // and 95, which recalcPit36 writes, stay out.
    b.markSpouse({92, 93, 96, 97, 99, 100, 101, 104, 105, 106, 109, 110, 111, 114, 115, 116, 119, 120, 121, 124,
                  125, 126, 129});
    b.markSpouse({135, 137, 139, 141, 143, 147, 149, 151, 153, 158, 160, 162, 164, 166, 168, 170, 172, 174, 176, 178});
    b.markSpouse({181, 186, 189, 191, 197});
    return b.build();
}

} // namespace quarn::forms
