#include "PersonalData.h"

namespace quarn::forms {

void personalDataRows(LayoutBuilder& b, int first)
{
    const auto t = [](const char* utf8) { return QString::fromUtf8(utf8); };
    b.row().text(first, t("Nazwisko")).text(first + 1, t("Pierwsze imię")).masked(first + 2, kDateMask, t("Data urodzenia"));
    b.row().text(first + 3, t("Województwo")).text(first + 4, t("Powiat")).text(first + 5, t("Gmina"));
    b.row().text(first + 6, t("Ulica")).text(first + 7, t("Nr domu")).text(first + 8, t("Nr lokalu"));
    b.row().text(first + 9, t("Miejscowość")).masked(first + 10, kPostCodeMask, t("Kod pocztowy")).text(first + 11, t("Poczta"));
}

} // namespace quarn::forms
