// The boxes of PIT-37 in the order of the paper form: creation order, which is also
// the order of the lines of its Values text.

#include "Pit37.h"

#include "forms/declarations/common/PersonalData.h"

namespace quarn::forms {
namespace {

QString t(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

const QString kCounter = QStringLiteral(",0");

// The income table: 44-70 for the taxpayer, the same 27 boxes further (71-97) for the
// spouse. Income and loss are computed, so is the whole last row.
void incomeTable(LayoutBuilder& b, const QString& title, int offset)
{
    b.section(title, {t("Przychód"), t("Koszty"), t("Dochód"), t("Strata"), t("Zaliczka")});
    const auto n = [offset](int box) { return box + offset; };
    b.row(t("1. Wynagrodzenia ze stosunku pracy, zasiłki z     ub.społ. wypłacone przez zakład pracy"))
        .numeric(n(44)).numeric(n(45)).numeric(n(46)).computed().numeric(n(47)).computed().numeric(n(48));
    // Pensions have no costs and no loss: those cells stay empty.
    b.row(t("2. Emerytury - renty krajowe i zagraniczne"))
        .numeric(n(49)).numeric(n(50)).inColumn(3).computed().numeric(n(51)).inColumn(5);
    b.row(t("3. Działalność wykonywana osobiście z art.13 ustawy (w tym umowy o dzieło i zlecenia)"))
        .numeric(n(52)).numeric(n(53)).numeric(n(54)).computed().numeric(n(55)).computed().numeric(n(56));
    b.row(t("4. Prawa majątkowe i prawa autorskie z art.18 ustawy"))
        .numeric(n(57)).numeric(n(58)).numeric(n(59)).computed().numeric(n(60)).computed().numeric(n(61));
    b.row(t("5. Inne źródła dochodów"))
        .numeric(n(62)).numeric(n(63)).numeric(n(64)).computed().numeric(n(65)).computed().numeric(n(66));
    b.row(t("6. RAZEM"))
        .numeric(n(67)).computed().numeric(n(68)).computed().numeric(n(69)).computed()
        .numeric(n(70)).inColumn(5).computed(); // losses are not totalled
}

} // namespace

FormLayout Pit37::layout() const
{
    LayoutBuilder b(QStringLiteral("PIT-37"));
    b.size(630, 546);

    b.page(QStringLiteral("Strona 1")).firstBox(1);
    b.section(QString());
    b.row().masked(5, QStringLiteral("\\2\\0##;1;_"), t("Zeznanie o wysokości osiągniętego dochodu w roku"));
    b.row().masked(1, kNipMask, t("NIP podatnika")).masked(2, kNipMask, t("NIP małżonka"));
    b.row(t("Sposób opodatkowania:"))
        .radio(6, t("Indywidualnie"))
        .radio(206, t("Wspólnie z małżonkiem"))
        .radio(306, t("Osoba samotnie wychowująca dzieci"));
    b.section(t("A. MIEJSCE I CEL SKŁADANIA ZEZNANIA:"));
    b.row().text(7, t("Urząd skarbowy, do którego adresowane jest zeznanie"));
    b.row(t("Cel złożenia formularza:")).radio(8, t("Złożenie zeznania")).radio(208, t("Korekta zeznania"));
    b.section(t("C.1. DANE PODATNIKA"));
    personalDataRows(b, 12);
    b.section(t("C.2. DANE MAŁŻONKA"));
    personalDataRows(b, 24);
    // Shown only while joint taxation is chosen.
    b.row().button(QStringLiteral("btnKopiujAdresMeza"), QStringLiteral("kopiuj adres..."), false);
    b.section(t("D. INFORMACJA O ZAŁĄCZONYCH FORMULARZACH"));
    b.row()
        .numeric(36, t("PIT-D"), kCounter)
        .numeric(37, t("PIT-O"), kCounter)
        .numeric(38, t("NIP-1/NIP-3"), kCounter);
    b.row(t("Załącznik PIT-D składa:"))
        .radio(39, t("brak PIT-D"))
        .radio(239, t("podatnik"))
        .radio(339, t("małżonek"));
    b.row(t("PIT-D dołączono do formularza:"))
        .rowHint(t("Wypełniać, jeśli załącznik dołączono do formularza innego niż wypełniany"))
        .radio(40, QString())
        .radio(240, t("PIT-28"))
        .radio(340, t("PIT-36"))
        .radio(440, t("PIT-37"));
    b.row(t("Dane małżonka, do którego zeznania dołączono załącznik PIT-D"))
        .masked(41, QStringLiteral("###-###-##-##;1;_"), t("NIP:"))
        .text(241, t("Nazwisko"))
        .text(341, t("Pierwsze imię"))
        .text(441, t("Urząd skarbowy"));

    b.page(QStringLiteral("Strona 2")).firstBox(42);
    b.section(t("E. INFORMACJA O FORMIE PŁACENIA PODATKU"), {t("Podatnik"), t("Małżonek")});
    b.row(t("Opodatkowane w formie karty podatkowej")).check(42, QString()).check(242, QString());
    b.row(t("Opodatkowane w formie ryczałtu, przychody z opłat za usługi duszpasterskie"))
        .check(43, QString())
        .check(243, QString());
    incomeTable(b, t("F.1. DOCHODY I STRATY PODATNIKA"), 0);
    incomeTable(b, t("F.2. DOCHODY I STRATY MAŁŻONKA"), 27);
    b.section(t("G. ODLICZENIA OD DOCHODU"), {t("Podatnik"), t("Małżonek")});
    b.row(t("Składki na ubezpieczenia społeczne")).numeric(98).corrected().numeric(99).corrected();
    // Computed, yet left enabled: typing there is overwritten by the next recalculation.
    b.row(t("Dochód po odliczeniu składek na ubezpieczenia społeczne")).numeric(100).numeric(101);
    b.row(t("Odliczenia od dochodu - wykazane w załączniku PIT-O")).numeric(102).corrected().numeric(103).corrected();
    b.row(t("Odliczenia od dochodu wydatków mieszkaniowych - wykazanych w PIT-D")).numeric(104);
    b.row(t("Wydatki mieszkaniowe do odliczenia w roku podatkowym")).numeric(105).computed();
    b.row(t("Wydatki mieszkaniowe do odliczenia w latach następnych")).numeric(106).computed();
    b.row(t("Dochód po odliczeniach")).numeric(107).computed();

    b.page(QStringLiteral("Strona 3")).firstBox(110);
    b.section(t("H. OBLICZENIE PODATKU"));
    b.row(t("Podstawa obliczenia podatku")).numeric(108).computed();
    b.row(t("Obliczony podatek - zgodnie z art.27 ust.1-5 ustawy")).numeric(109).computed();
    b.row(t("Doliczenia do podatku")).numeric(110);
    b.row(t("Podatek")).numeric(111).computed();
    b.section(t("I. ODLICZENIA OD PODATKU"), {t("Podatnik"), t("Małżonek")});
    b.row(t("Składka na powszechne ubezpieczenie zdrowotne")).numeric(112).corrected().numeric(113).corrected();
    b.row(t("Odliczenia od podatku wykazane w załączniku PIT-O")).numeric(114).corrected().numeric(115).corrected();
    b.row(t("Podatek po odliczeniach")).numeric(116).computed();
    b.row(t("Odliczenia wydatków mieszkaniowych wykazane w załączniku PIT-D")).numeric(117);
    b.row(t("Ulgi mieszkaniowe do odliczenia w roku podatkowym")).numeric(118).computed();
    b.row(t("Ulgi mieszkaniowe do odliczenia w latach następnych")).numeric(119).computed();
    b.section(t("J. OBLICZENIE ZOBOWIĄZANIA PODATKOWEGO"));
    b.row(t("Podatek należny")).numeric(120).computed();
    b.row(t("Suma należnych zaliczek za rok (w tym pobranych przez płatników)")).numeric(121).computed();
    b.row(t("Do zapłaty:")).numeric(122, t("Różnica pomiędzy podatkiem a sumą należnych zaliczek")).computed();
    b.row(t("Nadpłata:")).numeric(123, t("Różnica pomiędzy sumą należnych zaliczek a podatkiem ")).computed();
    b.section(t("K.ADRES ZAMIESZKANIA LUB POBYTU (dla celów korespondencji)"));
    b.row(t("Kraj, miejscowość, ulica, nr domu, nr lokalu, kod pocztowy, poczta")).text(124);
    b.row().text(224);
    b.section(t("L. DATA WYPEŁNIENIA ZEZNANIA"));
    b.row(t("Dzień,miesiąc,rok")).masked(125, kDateMask);

    b.hiddenSection(t("Ukryte pola na załączniki i opisy"));
    b.row().text(kAttachmentValuesBox + PitO).internal().text(kAttachmentValuesBox + PitD).internal();
    b.row().text(kAttachmentCommentsBox + PitO).internal().text(kAttachmentCommentsBox + PitD).internal();

    // The spouse's boxes, enabled only while joint taxation is chosen. The spouse's
    // NIP (2) is not among them; nor are the computed boxes of the spouse's income
    // table, which stay disabled anyway.
    b.markSpouse({24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35});
    b.markSpouse({71, 72, 75, 76, 78, 79, 80, 83, 84, 85, 88, 89, 90, 93});
    b.markSpouse({99, 101, 103, 113, 115});
    return b.build();
}

} // namespace quarn::forms
