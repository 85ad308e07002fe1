// The boxes of PIT-M in the order of the paper form.

#include "PitM.h"

namespace quarn::forms {
namespace {

// Reads the UTF-8 caption literals into QString, so the Polish letters come through.
QString t(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// A source with costs: revenue, costs, income, loss, advance.
void sourceRow(LayoutBuilder& b, const char* caption, int first)
{
    // Boxes first to first + 4 go in column order. recalcPitM sets first + 2 and first + 3 from
    // revenue less costs.
    b.row(t(caption))
        .numeric(first).numeric(first + 1)
        .numeric(first + 2).computed().numeric(first + 3).computed()
        .numeric(first + 4);
}

} // namespace

FormLayout PitM::layout() const
{
    LayoutBuilder b(QStringLiteral("PIT-M"));
    b.size(575, 383);

    b.page(QStringLiteral("Strona 1")).firstBox(1);
    b.section(t("Informacja o dochodach małoletnich dzieci podlegających łącznemu opodatkowaniu z dochodami "
                "rodziców"));
    b.row().masked(1, QStringLiteral("999-999-99-99;1;_"), t("NIP podatnika"))
        .masked(2, QStringLiteral("\\2\\0##;1;_"), t("za rok"));
    b.section(t("A. DANE IDENTYFIKACYJNE"));
    b.row().text(3, t("Nazwisko")).text(4, t("Pierwsze imię"))
        .masked(5, QStringLiteral("##.##.####;1;_"), t("Data ur (DD.MM.RRRR)"));

    b.section(t("B.1. Dochody i straty małoletnich dzieci"),
              {t("Przychód"), t("Koszty"), t("Dochód"), t("Strata"), t("Zaliczka")});
    // Pensions have no costs and no loss: those cells stay empty.
    b.row(t("1. Renty krajowe i zagraniczne")).numeric(6).numeric(7).inColumn(3).computed().numeric(8).inColumn(5);
    sourceRow(b, "2. Najem lub dzierżawa", 9);
    sourceRow(b, "3. Prawa majątkowe", 14);
    sourceRow(b, "4. Inne źródła", 19);
    // The advances column, 27, sums 8, 13, 18 and 23.
    b.row(t("6. RAZEM"))
        .numeric(24).computed().numeric(25).computed().numeric(26).computed()
        .numeric(27).inColumn(5).computed(); // losses are not totalled

    b.section(t("B.2. Dochody i należna zaliczka od dochodów małoletnich dzieci"));
    // With 28 checked, boxes 29 and 30 take half of 26 and 27.
    b.row(t("Prawo pobierania pożytków z dochodu dzieci przysługuje:"))
        .radio(28, t("obojgu rodzicom"))
        .radio(128, t("tylko jednemu rodzicowi"));
    b.section(QString(), {t("Kwota dochodu"), t("Kwota zaliczki")});
    // With both parents, 26 = 10 001 gives 29 = 5 000.50; otherwise 29 and 30 copy 26 and 27.
    b.row(t("Dochody małoletnich dzieci podlegające łącznemu opodatkowaniu oraz należna zaliczka"))
        .numeric(29)
        .computed()
        .numeric(30)
        .computed();
    return b.build();
}

} // namespace quarn::forms
