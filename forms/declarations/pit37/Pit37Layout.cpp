// The boxes of PIT-37 in the order of the paper form: creation order, which is also
// the order of the lines of its Values text.

#include "Pit37.h"

#include "forms/declarations/common/IncomeTable.h"
#include "forms/declarations/common/PersonalData.h"
#include "forms/declarations/common/ReturnLayout.h"

namespace quarn::forms {
namespace {

// Decodes a caption literal as UTF-8 for the Polish letters.
QString t(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

const QString kCounter = QStringLiteral(",0");

// The income table: 44-70 for the taxpayer, the same 27 boxes further (71-97) for the
// spouse.
void incomeTable(LayoutBuilder& b, const QString& title, int offset)
{
    b.section(title, incomeTableColumns());
    // Each income row has five boxes, pensions three and the totals four: 44-48 are revenue,
    // costs, income, loss and advance (Pit37Checks keeps 48 not above 44), 49-51 are the pensions
    // and 67-70 the totals.
    incomeRow(b, t("1. Wynagrodzenia ze stosunku pracy, zasiłki z     ub.społ. wypłacone przez zakład pracy"), 44 + offset);
    pensionRow(b, t("2. Emerytury - renty krajowe i zagraniczne"), 49 + offset);
    incomeRow(b, t("3. Działalność wykonywana osobiście z art.13 ustawy (w tym umowy o dzieło i zlecenia)"), 52 + offset);
    incomeRow(b, t("4. Prawa majątkowe i prawa autorskie z art.18 ustawy"), 57 + offset);
    incomeRow(b, t("5. Inne źródła dochodów"), 62 + offset);
    totalsRow(b, t("6. RAZEM"), 67 + offset);
}

} // namespace

FormLayout Pit37::layout() const
{
    LayoutBuilder b(QStringLiteral("PIT-37"));
    b.size(630, 546);

    b.page(QStringLiteral("Strona 1")).firstBox(1);
    // Here joint taxation is 206 and single parent is 306, where PIT-36 uses 306 and 406;
    // Pit37Checks passes 206 to returnIdentificationChecks.
    returnIdentification(b, 206, 306);
    b.section(t("D. INFORMACJA O ZAŁĄCZONYCH FORMULARZACH"));
    b.row()
        .numeric(36, t("PIT-D"), kCounter)
        .numeric(37, t("PIT-O"), kCounter)
        .numeric(38, t("NIP-1/NIP-3"), kCounter);
    // These boxes start at 39; setDefaultValues checks 39 and 40 on a new return.
    pitDFilerRows(b, 39);

    b.page(QStringLiteral("Strona 2")).firstBox(42);
    b.section(t("E. INFORMACJA O FORMIE PŁACENIA PODATKU"), {t("Podatnik"), t("Małżonek")});
    // The spouse's check box is 200 above the taxpayer's: 242 beside 42, 243 beside 43.
    b.row(t("Opodatkowane w formie karty podatkowej")).check(42, QString()).check(242, QString());
    b.row(t("Opodatkowane w formie ryczałtu, przychody z opłat za usługi duszpasterskie"))
        .check(43, QString())
        .check(243, QString());
    incomeTable(b, t("F.1. DOCHODY I STRATY PODATNIKA"), 0);
    // Offset 27 places the spouse's table at 71-97.
    incomeTable(b, t("F.2. DOCHODY I STRATY MAŁŻONKA"), 27);
    b.section(t("G. ODLICZENIA OD DOCHODU"), {t("Podatnik"), t("Małżonek")});
    // Roles are set here box by box with corrected() and computed() after each box, where PIT-36
    // marks them with markRole.
    b.row(t("Składki na ubezpieczenia społeczne")).numeric(98).corrected().numeric(99).corrected();
    b.row(t("Dochód po odliczeniu składek na ubezpieczenia społeczne")).numeric(100).computed().numeric(101).computed();
    b.row(t("Odliczenia od dochodu - wykazane w załączniku PIT-O")).numeric(102).corrected().numeric(103).corrected();
    // One box serves both spouses, and it is filled from PIT-D when its totals are read.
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
    // 117 takes PIT-D's housing tax relief; 118 and 119 split it between this year and later
    // years.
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
    // This is the second line of the address, numbered 100 above 124.
    b.row().text(224);
    b.section(t("L. DATA WYPEŁNIENIA ZEZNANIA"));
    // setDefaultValues fills 125 with today's date.
    b.row(t("Dzień,miesiąc,rok")).masked(125, kDateMask);

    b.hiddenSection(t("Ukryte pola na załączniki i opisy"));
    // The values boxes of PIT-O and PIT-D sit on one row and their comments boxes on the next, all
    // internal.
    b.row().text(kAttachmentValuesBox + PitO).internal().text(kAttachmentValuesBox + PitD).internal();
    b.row().text(kAttachmentCommentsBox + PitO).internal().text(kAttachmentCommentsBox + PitD).internal();

    // The spouse's boxes, enabled only while joint taxation is chosen. The spouse's
    // NIP (2) is not among them; nor are the computed boxes of the spouse's income
    // table, which stay disabled anyway.
    b.markSpouse({24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35});
    // Only the spouse's boxes filled in by hand are listed: 71, 72 and 75 of the first row and 76
    // and 78 of the pension row, while 73, 74 and 77 stay out.
    b.markSpouse({71, 72, 75, 76, 78, 79, 80, 83, 84, 85, 88, 89, 90, 93});
    // These are the spouse's columns of sections G and I.
    b.markSpouse({99, 101, 103, 113, 115});
    return b.build();
}

} // namespace quarn::forms
