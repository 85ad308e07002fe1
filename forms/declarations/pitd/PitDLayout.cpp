// The boxes of PIT-D in the order of the paper form: creation order, which is also the
// order of the lines of its Values text.

#include "PitD.h"

#include "forms/declarations/common/PersonalData.h"

namespace quarn::forms {
namespace {

// Reads the UTF-8 caption literals into QString, so the Polish letters come through.
QString t(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

const QString kYear = QStringLiteral("0000;1;_");
// The relief table of section D.1 shows plain amounts, no digit grouping.
const QString kPlain = QStringLiteral("0.00");

// Builds boxes 1 to 35. The taxpayer's personal rows start at 3 and the spouse's at 15, which is
// the surname the window tests at showing.
void page1(LayoutBuilder& b)
{
    b.page(QStringLiteral("Strona 1")).firstBox(1);
    b.section(t("Informacja o odliczeniu wydatków mieszkaniowych w 2000 roku"));
    b.row().masked(1, kNipMask, t("NIP podatnika")).masked(2, kNipMask, t("NIP małżonka"));
    b.section(t("A. DANE IDENTYFIKACYJNE I ADRES - A.1. DANE PODATNIKA"));
    personalDataRows(b, 3);
    b.section(t("A.2. DANE MAŁŻONKA"));
    personalDataRows(b, 15);

    b.section(t("B. ODLICZENIA OD DOCHODU (PRZYCHODU) - B.1. Odliczenia wydatków poniesionych w latach 1992-2000 "
                "z tytułu budowy budynku mieszkalnego wielorodzinnego z lokalami mieszkalnymi na wynajem"));
    // These three radio boxes are numbered apart from the sequence, and setDefaultValues checks
    // brak (27). With jedna (227) the recalculation computes box 31, and with jedna or więcej the
    // checks require the year in 28.
    b.row(t("Budowa własnego lub stanowiącego współwłasność budynku, zakup działki pod budowę tego budynku. "
            "Liczba inwestycji, w związku z którymi podatnik poniósł wydatki w 2000 r.:"))
        .radio(PitD::kNoInvestment, t("brak"))
        .radio(PitD::kOneInvestment, t("jedna"))
        .radio(PitD::kMoreInvestments, t("więcej"));
    b.row(t("Rok rozpoczęcia pierwszej inwestycji, w związku z którą podatnik poniósł wydatki w 2000 r."))
        .masked(28, kYear);
    // The recalculation floors this at zero; with one investment it multiplies the 154 000 zł
    // limit in box 31.
    b.row(t("Liczba lokali mieszkalnych na wynajem w budynku, którego budowa rozpoczęła się w podanym wyżej roku"))
        .numeric(29, {}, QStringLiteral("0")).atMost(9999);
    // The recalculation also clamps the share to 0-100, so a typed 120 counts as 100.
    b.row(t("Procentowy udział we współwłasności budynku, którego budowa została rozpoczęta w roku podanym wyżej"))
        .numeric(30).atMost(100);
    // Computed while "jedna" is checked (the window then disables it), typed otherwise.
    b.row(t("Limit odliczeń przysługujący podatnikowi (dla każdej inwestycji 154,000 zł x Ile_Lokali x Udział)"))
        .numeric(31);
    b.row(t("Wydatki poniesione w latach 1992 - 1999 do wysokości limitów przysługujących w tych latach"))
        .numeric(32);
    // This is held between 0 and 31 less 32, floored at zero. With 31 = 154 000, 32 = 100 000 and
    // a typed 80 000, it becomes 54 000.
    b.row(t("Wydatki poniesione w roku 2000 przypadające do odliczenia")).numeric(33).corrected();
    b.row(t("Wydatki w latach 1992-1999 na budowę, w związku z którą nie poniesiono wydatków w 2000r.")).numeric(34);
    b.row(t("Razem wydatki poniesione w latach 1992 - 2000")).numeric(35).computed();
}

// Builds boxes 36 to 60.
void page2(LayoutBuilder& b)
{
    b.page(QStringLiteral("Strona 2")).firstBox(36);
    b.section(t("B.2. Odliczenia wydatków poniesionych w latach 1992-2000 na własne cele mieszkaniowe"));
    b.row(t("Budowa budynku, nadbudowa lub rozbudowa budynku, przebudowa strychu, suszarni, przystosowanie innego "
            "pomieszczenia, wykończenie lokalu w nowo wybudowanym budynku do dnia jego zasiedlenia. "))
        .rowHint(t("Należy podać rok, w którym w związku z poniesionymi wydatkami dot. inwestycji rozp. przed "
                   "01.01.1997 podatnik dokonał pierwszego odliczenia"))
        .masked(36, kYear, t("Rok"));
    b.row(t("Wydatki w latach 1992-1999 na cele, o których mowa w art.27a ust.1 pkt.1 lit.b-f, pkt.2 ustawy"))
        .numeric(37);
    // Clamped to between 0 and box 37, as it is a part of it.
    b.row(t("      W tym z kwoty tej przypada na wydatki poniesione na cele wymienione w poz.36 (pole Rok)"))
        .numeric(38).corrected();
    b.row(t("Wydatki poniesione w 2000 r. na cele wymienione w opisie do poz.36 (pole Rok)")).numeric(39);
    b.row(t("Odsetki od kredytu na wydatki poniesione w latach 1992-1993, spłacone w roku 2000")).numeric(40);
    // This is 39 + 40, at most what 37 leaves of 154 000 zł. With 37 = 150 000 and 10 000 typed,
    // it is 4 000, and 19 % of it lowers the limit in 66.
    b.row(t("Razen wydatki poniesione w 2000 r. przypadające do odliczenia")).numeric(41).computed();
    b.row(t("Razem wydatki poniesione w latach 1992  - 2000")).numeric(42).computed();
    b.row(t("B.3. Razem wydatki wymienione w części B.1 i B.2")).numeric(43).computed();

    // In each row of B.4 the first box is the rental column and the second the own-housing column.
    b.section(t("B.4. Wydatki sfinansowane kredytem lub pożyczką z zakładu pracy"), {t("Na wynajem"), t("Własne")});
    b.row(t("Wydatki poniesione w latach 1992 - 1993 (bez remontu i modernizacji)")).numeric(44).numeric(45);
    b.row(t("Kwota kredytu spłaconego w latach 1992 - 1999 wykazana w zeznaniach ")).numeric(46).numeric(47);
    b.row(t("Kwota kredytu spłaconego w roku 2000 (bez odsetek)")).numeric(48).numeric(49);
    b.row(t("Razem spłacony kredyt lub pożyczka")).numeric(50).computed();

    b.section(QString());
    // This is 50 + 43 less the loan-financed 44 and 45, floored at zero.
    b.row(t("B.5. Ogółem odliczenia w latach 1992 - 2000")).numeric(51).computed();
    b.row(t("B.6. Odliczenia dokonane w latach 1992 - 1999")).numeric(52);
    b.row(t("B.7. Odliczenia od dochodu wydatków, do których nabyto prawo w latach ub.")).numeric(53);
    // This is 53 + 51 less 52, floored at zero.
    b.row(t("B.8. Kwota przypadająca do odliczenia od dochodu w roku 2000")).numeric(54).computed();
    // Clamped to 0-54, and 56 takes the rest. With 54 = 10 000 and a typed 12 000, 55 becomes 10
    // 000 and 56 is 0.
    b.row(t("      Kwota wydatków do odliczenia od przychodów opodatk. w formie ryczałtu")).numeric(55).corrected();
    b.row(t("      Kwota wydatków do odliczenia od dochodów")).numeric(56).computed();

    // The recalculation never sets 57-60. The checks compare 57 and 58 with 55, and 59 and 60 with
    // 56.
    b.section(t("C. WNIOSEK MAŁŻONKÓW (składających odrębne zeznania)"), {t("Podatnik"), t("Małżonek")});
    b.row(t("Kwota wydatków mieszkaniowych - do odliczenia od przychodu w PIT-28")).numeric(57).numeric(58).spouse();
    b.row(t("Kwota wydatków mieszkaniowych - do odliczenia od dochodu w PIT-36 lub 37"))
        .numeric(59).numeric(60).spouse();
}

// Builds boxes 61 to 83, plus 261.
void page3(LayoutBuilder& b)
{
    b.page(QStringLiteral("Strona 3")).firstBox(61);
    b.section(t("D. ODLICZENIA OD PODATKU - D.1. Odliczenia wydatków poniesionych na własne potrzeby mieszkaniowe / "
                "oszczędności w kasie m."),
              // Broken into lines as on the paper form, so five columns fit beside the rows.
              {t("Limit odliczeń\nw latach\n1992 - 2000"), t("Limit wykorzys-\ntany w latach\n1992 - 2000"),
               t("Limit odliczeń\nprzysługujący\nw 2000 r."), t("Kwota wydat-\nków poniesio-\nnych w 2000 r."),
               t("Kwota przysł.\nodliczenia\nw roku 2000")});
    // In row 1, 63 is 261 less 62, floored at zero, and 65 is 19 % of 64, at most 63. A price of
    // 100 gives 261 = 6 650; 62 = 1 650 gives 63 = 5 000; and 64 = 10 000 gives 65 = 1 900.
    b.row(t("1. Zakup gruntu / przeniesienie prawa użytkowania  gruntu pod budowę budynku mieszkalnego"))
        .numeric(61, t("Cena 1 m2 gruntu:"), kPlain)
        .numeric(62, {}, kPlain)
        .numeric(63, {}, kPlain).computed()
        .numeric(64, {}, kPlain)
        .numeric(65, {}, kPlain).computed();
    // The row-1 limit is 19 % of the price of 350 m2, rounded to grosze.
    b.row().numeric(261, t("x 350 m2 x 19% = "), kPlain).computed();
    // Rows 2 and 3 share one limit (66-68) and one deduction (70); the limit of 66 reads
    // on its own line above them, so the column stays as narrow as its amounts.
    b.row(t("Limit 29260 zł pomniejszony o 19% kwoty z poz.41 załącznika PIT-D za rok 2000 = "))
        .numeric(66, {}, kPlain).computed();
    // inColumn(2) puts 67 in the limit-used column. 68 is 66 less 67, floored at zero, and 70 is
    // 19 % of 69 plus 71.
    b.row(t("2. Wkład budowlany / mieszkaniowy do sp.mieszkaniowej, zakup nowo wybudowanego budynku lub lokalu"))
        .numeric(67, {}, kPlain).inColumn(2)
        .numeric(68, {}, kPlain).computed()
        .numeric(69, {}, kPlain)
        .numeric(70, {}, kPlain).computed();
    // Only the amount spent is entered here; row 3's deduction sits in 70.
    b.row(t("3. Budowa budynku, rozbudowa lub nadbudowa na cele mieszkalne, przystosowanie, wykończenie lokalu "
            "w nowym budynku do dnia jego za- siedlenia (inw. rozp. po 01.01.1997)"))
        .numeric(71, {}, kPlain).inColumn(4);
    // 73 is 30 % of 72, at most 9 240. When 70 + 73 exceeds 68, 73 gives way first. 68 = 5 000, 70
    // = 3 000 and 73 = 3 000 leave 73 = 2 000. 70 = 6 000 and 73 = 1 000 leave 70 = 5 000 and 73 =
    // 0.
    b.row(t("4. Systematyczne gromadzenie osz- czędności w banku prowadzącym kasę mieszkaniową"))
        .numeric(72, {}, kPlain).inColumn(4)
        .numeric(73, {}, kPlain).computed();
    // The column sums are 74 = 62 + 67, 75 = 63 + 68, 76 = 64 + 69 + 71 + 72 and 77 = 65 + 70 +
    // 73.
    b.row(t("RAZEM"))
        .numeric(74, {}, kPlain).inColumn(2).computed()
        .numeric(75, {}, kPlain).computed()
        .numeric(76, {}, kPlain).computed()
        .numeric(77, {}, kPlain).computed();

    b.section(t("D.2. Przysługujące odliczenia w latach 1992 - 2000"));
    // 78 = 62 + 65, and 79 below = 67 + 70 + 73.
    b.row(t("Razem kwota przysługującego odliczenia z tyt.wydatków wymienionych w części D.1 wiersz 1"))
        .numeric(78).computed();
    b.row(t("Razem kwota przysługującego odliczenia z tyt.wydatków wymienionych w części D.1 wiersz 2-4"))
        .numeric(79).computed();

    // 81 is 64 + 69 + 71, 82 is held within both 80 and 81, and 83 is 10 % of 82. 80 = 5 000, 81 =
    // 12 000 and a typed 8 000 give 82 = 5 000 and 83 = 500.
    b.section(t("D.3. Pomniejszenie odliczenia w związku z osiągnięciem przychodu zwolnionego (art.21 ust.1 p.32 ust.)"));
    b.row(t("Kwota osiągniętego przychodu zwolnionego")).numeric(80);
    b.row(t("Kwota wydatków")).numeric(81).computed();
    b.row(t("Kwota wydatków pokryta przychodem zwolnionym")).numeric(82).corrected();
    b.row(t("Kwota pomniejszenia")).numeric(83).computed();
}

// Builds boxes 84 to 102.
void page4(LayoutBuilder& b)
{
    b.page(QStringLiteral("Strona 4")).firstBox(84);
    b.section(t("D.4. Pomniejszenie odliczenia w związku z osiągnięciem dochodu zwolnionego (art.21 ust.1 p.49 ustawy"));
    b.row(t("Kwota osiągniętego dochodu zwolnionego")).numeric(84);
    // 85 is 20 % of 84, and 86 is 77 less 83 and 85, floored at zero.
    b.row(t("Kwota pomniejszenia (20% powyższej kwoty)")).numeric(85).computed();
    b.row(t("D.5. Kwota odliczenia w 2000 r. z tytułu poniesionych wydatków mieszkaniowych")).numeric(86).computed();

    b.section(t("D.6. Odliczenia wydatków na remont i modernizację lokalu mieszkalnego lub budynku mieszkalnego"));
    b.row(t("Odliczenie przysługuje, jeżeli wydatki poniesione przez podatnika w 2000 r. wyniosły co najmniej 462,00 zł"));
    // A click on any of the three check boxes recalculates. Box 90 becomes 4 620 for a building,
    // else 3 850 for a flat, plus 770 for gas only with one of them.
    b.row(t("W 2000 r. podatnik poniósł wydatki na remont i modernizację:")).check(PitD::kFlat, t("lokalu mieszkalnego"));
    b.row().check(PitD::kBuilding, t("budynku mieszkalnego (lub dokonał wpłat na\nfundusz remontowy wspólnoty mieszkaniowej"));
    b.row().check(PitD::kGas, t("instalacji gazowej, urządzeń gazowych etc."));
    b.row(t("Limit odliczeń przysługujący podatnikowi na lata 2000 - 2002 z tytułu remontu")).numeric(90).computed();
    // Below 462.00 the recalculation clears it.
    b.row(t("Kwota faktycznie poniesionych w 2000 r. wydatków")).numeric(91);
    // This is 19 % of 91 within 90: 30 000 spent on a flat alone gives 5 700, cut to 3 850.
    b.row(t("Kwota do odliczenia w roku 2000")).numeric(92).computed();

    b.section(t("D.7. Pomniejszenie odliczenia w związku z wydatkowaniem oszczędności gromadzonych w kasie mieszk."));
    b.row(t("Kwota pomniejszenia odliczeń")).numeric(93);
    b.row(t("Kwota odliczenia w 2000 r. z tytułu wydatków poniesionych na własne potrzeby mieszkaniowe"))
        .numeric(94).computed();
    b.row(t("D.8. Odliczenia wydatków, które nie znalazły pokrycia w podatku za rok 1999")).numeric(95);

    b.section(t("D.9. Obliczenie przysługującego odliczenia od podatku"));
    // This is 94 + 95; 97 is clamped to 0-96 and 98 takes the rest.
    b.row(t("Ogółem kwota odliczenia w 2000 r. z tytułu poniesionych wydatków mieszkaniowych")).numeric(96).computed();
    b.row(t("Kwota odliczenia, przypadająca do odliczenia od zryczałtowanego podatku od przychodów ewid."))
        .numeric(97).corrected();
    b.row(t("Kwota odliczenia, przypadająca do odliczenia od podatku dochodowego")).numeric(98).computed();

    // The recalculation never sets 99-102. The checks compare 99 and 100 with 97, and 101 and 102
    // with 98.
    b.section(t("E. WNIOSEK MAŁŻONKÓW (składających odrębne zeznania) - Informujemy, że kwoty odliczeń z poz.D.9. "
                "odliczamy od podatku w następujący sposób"),
              {t("Podatnik"), t("Małżonek")});
    b.row(t("Kwota do odliczenia od podatku w zeznaniu PIT-28")).numeric(99).numeric(100).spouse();
    b.row(t("Kwota do odliczenia od podatku w zeznaniu PIT-36 lub PIT-37")).numeric(101).numeric(102).spouse();
}

} // namespace

FormLayout PitD::layout() const
{
    LayoutBuilder b(QStringLiteral("PIT-D"));
    b.size(635, 555);
    page1(b);
    page2(b);
    page3(b);
    page4(b);
    // Enabled at showing only when the spouse's surname (15) is filled.
    b.markSpouse({2, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 58, 60, 100, 102});
    return b.build();
}

} // namespace quarn::forms
