// The boxes of PIT-16A in the order of the paper form: creation order, which is also
// the order of the lines of its Values text.

#include "Pit16A.h"

namespace quarn::forms {
namespace {

QString t(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

const QString kDate = QStringLiteral("##.##.####;1;_");

} // namespace

FormLayout Pit16A::layout() const
{
    LayoutBuilder b(QStringLiteral("Pit-16A"));
    b.size(591, 407);

    b.page(QStringLiteral("Strona 1")).firstBox(1);
    b.section(QString());
    b.row().masked(1, QStringLiteral("999-999-99-99;1;_"), t("NIP podatnika")).masked(4, QStringLiteral("\\2\\0##;1;_"), t("Za rok"));
    b.section(t("A. MIEJSCE SKŁADANIA INFORMACJI:"));
    b.row().text(5, t("Urząd skarbowy, do którego adresowana jest informacja")).width(420).taxOffice();
    b.section(t("B. DANE PODATNIKA"));
    b.row().text(6, t("Nazwisko")).text(7, t("Pierwsze imię")).masked(8, kDate, t("Data urodzenia"));
    b.row().text(9, t("Kraj")).text(10, t("Województwo")).text(11, t("Powiat"));
    b.row().text(12, t("Gmina")).text(13, t("Ulica")).text(14, t("Nr domu"));
    b.row().text(15, t("Nr lokalu")).text(16, t("Miejscowość")).masked(17, QStringLiteral("##-###;1;_"), t("Kod pocztowy"));
    b.row().text(18, t("Poczta"));

    // The paper form sets January-June beside July-December; here the months run down
    // one table, so the boxes go in number order.
    b.section(t("C. Kwoty składek na ubezpieczenie zdrowotne zapłacone i odliczone od karty podatkowej"),
              {t("Zapłacono"), t("Odliczono")});
    for (int month = 1; month <= 12; ++month)
        b.row(monthName(month)).numeric(paidBox(month)).numeric(deductedBox(month));

    b.section(t("D. Data wypełnienia informacji"));
    b.row().masked(45, kDate);
    return b.build();
}

} // namespace quarn::forms
