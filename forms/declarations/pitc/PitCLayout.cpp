// The boxes of PIT-C in the order of the paper form.

#include "PitC.h"

namespace quarn::forms {
namespace {

// Turns the UTF-8 caption literals into QString, so the Polish letters are read as UTF-8.
QString t(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

FormLayout PitC::layout() const
{
    LayoutBuilder b(QStringLiteral("PIT-C"));
    b.size(522, 312);

    b.page(QStringLiteral("Strona 1")).firstBox(1);
    b.section(t("Informacja o obliczeniu dochodu zwolnionego od podatku zgodnie z par.3 rozp.MF z 06.02.1989 "
                "(Dz.U. nr 3 poz.20 z późn.zm.)"));
    b.row().masked(1, QStringLiteral("999-999-99-99;1;_"), t("NIP podatnika"));
    b.section(t("A. DANE IDENTYFIKACYJNE"));
    b.row().text(2, t("Nazwisko")).text(3, t("Pierwsze imię"))
        .masked(4, QStringLiteral("##.##.####;1;_"), t("Data ur (DD.MM.RRRR)"));
    b.section(t("B. OBLICZENIE KWOTY DOCHODU ZWOLNIONEGO OD PODATKU DOCHODOWEGO"));
    b.row(t("Przychód z działalności gospodarczej podlegający opodatkowaniu")).numeric(5);
    b.row(t("Przychód z działalności objętej zwolnieniem")).numeric(6);
    // Boxes marked computed are the ones recalcPitC overwrites: 7 is 5 plus 6, and 9 below is 7
    // less 8, floored at zero.
    b.row(t("RAZEM przychody")).numeric(7).computed();
    b.row(t("Koszty uzyskania przychodu (łącznie z działalności opodatkowanej i zwolnionej)")).numeric(8);
    b.row(t("Dochód z działalności gospodarczej")).numeric(9).computed();
    // The whole percent comes from recalcPitC. With 5 = 70 000, 6 = 30 000 and 8 = 40 000, box 7
    // is 100 000, 9 is 60 000, this box is 30 and box 11 is 18 000.
    b.row(t("Udział procentowy przychodu zwolnionego z podatku w łącznym przychodzie"))
        .numeric(10, QString(), QStringLiteral("0"), 0).computed();
    b.row(t("Dochód zwolniony od podatku")).numeric(11).computed();
    return b.build();
}

} // namespace quarn::forms
