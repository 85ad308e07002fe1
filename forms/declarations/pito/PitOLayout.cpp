// The boxes of PIT-O in the order of the paper form: creation order, which is also the
// order of the lines of its Values text.

#include "PitO.h"

namespace quarn::forms {
namespace {

// Source literals carry Polish letters in UTF-8, so every caption goes through fromUtf8 rather
// than the Latin-1 conversion a plain const char* would get.
QString t(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Shared by the taxpayer's NIP (box 1) and the spouse's (box 2), so both are typed in the same
// grouping; kDate likewise serves boxes 6 and 9.
const QString kNip = QStringLiteral("###-###-##-##;1;_");
const QString kDate = QStringLiteral("##.##.####;1;_");

// A row of C.2: the taxpayer's expenses and deduction, then the spouse's.
void expenseRow(LayoutBuilder& b, const char* caption, int deduction)
{
    // Box numbers follow the rule in PitORules that deduction n comes from expenses 500 + n. With
    // deduction 33 the row creates 533, 33, 534 and 34, so the spouse's expenses (501 + deduction)
    // feed the spouse's deduction (deduction + 1).
    b.row(t(caption))
        .numeric(500 + deduction)
        .numeric(deduction).computed()
        .numeric(501 + deduction)
        .numeric(deduction + 1).computed();
}

} // namespace

FormLayout PitO::layout() const
{
    LayoutBuilder b(QStringLiteral("PIT - O"));
    b.size(584, 559);

    b.page(QStringLiteral("Strona 1")).firstBox(1);
    b.section(QString());
    // Box numbers are given explicitly, so creation order differs from numeric order: 3 is created
    // first, then 1, 4, 5 and 6, then 2, 7, 8 and 9. The Values text follows this creation order.
    b.row().masked(3, QStringLiteral("\\2\\0##;1;_"), t("Informacja o odliczeniach od dochodu i podatku w roku:"));
    b.section(t("A. DANE IDENTYFIKACYJNE"));
    b.section(t("A.1. DANE PODATNIKA"));
    b.row().masked(1, kNip, t("NIP")).text(4, t("Nazwisko")).text(5, t("Pierwsze imię"))
        .masked(6, kDate, t("Data ur (DD.MM.RRRR)"));
    b.section(t("A.3. DANE MAŁŻONKA"));
    // Box 7 decides whether the spouse counts at all (PitO::spouseNamed). The checks demand boxes
    // 2 and 8 only while it holds text.
    b.row().masked(2, kNip, t("NIP")).text(7, t("Nazwisko")).text(8, t("Pierwsze imię"))
        .masked(9, kDate, t("Data ur (DD.MM.RRRR)"));

    b.section(t("B. ODLICZENIA OD DOCHODU (PRZYCHODU)"));
    // In B.1 and C.1 the first amount of each row is the taxpayer's and the second the spouse's,
    // matching the two column captions.
    b.section(t("B.1. Odliczenia na podstawie art.26 ust.1 pkt.1,3 i 9 ustawy"), {t("Podatnik"), t("Małżonek")});
    b.row(t("1. Darowizny")).numeric(10).numeric(11);
    b.row(t("2. Renty i inne trwałe ciężary oparte na tytule prawnym oraz alimenty (z wyjątkiem alimentów na "
            "rzecz dzieci w wysokości ustalonej w wyroku alimentacyjnym)"))
        .numeric(12).numeric(13);
    b.row(t("3. Składki na rzecz organizacji, do których przynależność podatnika jest obowiązkowa"))
        .numeric(14).numeric(15);
    b.row(t("4. Wydatki na dele rehabilitacyjne ponoszone przez osobę niepełnosprawną lub podatnika, na którego "
            "utrzymaniu są takie osoby"))
        .numeric(16).numeric(17);
    b.row(t("5. Kwota o którą zgodnie z prawem górniczym została obnizona podstawowa opłata eksploatacyjna za "
            "wydobywanie kopalin"))
        .numeric(18).numeric(19);
    b.row(t("6. Zwrot nienależnie pobranych emerytur i rent oraz zasiłków z ubezpieczenia społecznego, jeżeli nie "
            "zostały potrącone przez organ rentowy"))
        .numeric(20).numeric(21);
    b.row(t("7. Zwrot nienależnie pobranych świadczeń, które uprzednio zwiększały dochód podlegający "
            "opodatkowaniu, jeżeli nie zostały potrącone przez płatnika"))
        .numeric(22).numeric(23);
    // Row 8 names the other deductions in a text box of its own above the amounts.
    b.row(t("8. Inne odliczenia nie wymienione wyżej")).text(24);
    // Because box 24 holds the text of row 8, the taxpayer's amount is 25 and the spouse's 26. The
    // parity of the taxpayer's boxes flips here, and the sums for 27 and 28 list them that way.
    b.row().numeric(25).numeric(26);
    b.section(t("B.2. RAZEM ODLICZENIA"), {t("Podatnik"), t("Małżonek")});
    // Computed from the B.1 columns, never typed, so the user cannot override the totals.
    b.row(t("Razem odliczenia od dochodu (suma kwot z wierszy od 1. do 8. części B.1.)"))
        .numeric(27).computed().numeric(28).computed();

    b.page(QStringLiteral("Strona 2")).firstBox(29);
    b.section(t("C. ODLICZENIA OD PODATKU"));
    b.section(t("C.1. ODLICZENIA OD PODATKU"), {t("Podatnik"), t("Małżonek")});
    b.row(t("1. Ulgi na wyszkolenie uczniów lub z tytułu zatrudnienia pracowników w celu nauki zawodu"))
        .numeric(29).numeric(30);
    b.row(t("2. Ulgi inwestycyjne przyznane na podst. ustawy z dnia 19.12.1975 o ulgach inwestycyjnych "
            "(Dz.U.45 poz.230)"))
        .numeric(31).numeric(32);
    // The four captions match the order in which expenseRow creates its boxes: expenses and
    // deduction for the taxpayer, then for the spouse.
    b.section(t("C.2. ODLICZENIA OD PODATKU - na podstawie art.27a ust.1. pkt.3 ustawy (art.14 ustawy z dnia "
                "20.11.1998, Dz.U. nr 144 poz.930). "),
              {t("Podatnik: Wydatki"), t("Odliczenie"), t("Małżonek: Wydatki"), t("Odliczenie")});
    expenseRow(b, "1. Wydatki na dojazd dzieci do szkół podstawowych, zawodowych i średnich położonych poza "
                  "miejscem zamieszkania", 33);
    expenseRow(b, "2. Wydatki na zakup przyrządów i pomocy naukowych, programów komputerowych oraz wydawnictw "
                  "fachowych bezpośrednio związanych z wykonywanym zawodem i wykonywaną pracą", 35);
    // Row 3: the number of children sets one limit for both spouses.
    b.row().numeric(37, t("Liczba dzieci"), QStringLiteral("0"), 0);
    expenseRow(b, "3. Wydatki na odpłatne kształcenie dzieci własnych i przysposobionych w szkołach podstawowych, "
                  "zawodowych i średnich", 38);
    expenseRow(b, "4. Wydatki na odpłatne świadczenia zdrowotne", 40);
    expenseRow(b, "5. Wydatki na odpłatne dokształcanie i doskonalenie zawodowe podatnika", 42);
    expenseRow(b, "6. Wydatki na odpłatne kształcenie w szkołach wyższych", 44);
    b.section(t("C.3. RAZEM ODLICZENIA OD PODATKÓW"), {t("Podatnik"), t("Małżonek")});
    // Box 46 sums the taxpayer's deductions of C.1 and C.2, and box 47 sums the spouse's.
    b.row().numeric(46).computed().numeric(47).computed();

    // The spouse's data and typed amounts, enabled at showing only while the spouse
    // is named; the spouse's computed boxes are not marked.
    b.markSpouse({2, 7, 8, 9, 11, 13, 15, 17, 19, 21, 23, 26, 30, 32});
    // The spouse's typed expense boxes of C.2, one per row, each 501 + the row's deduction box.
    b.markSpouse({534, 536, 539, 541, 543, 545});
    return b.build();
}

} // namespace quarn::forms
