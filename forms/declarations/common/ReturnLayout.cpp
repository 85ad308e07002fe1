#include "ReturnLayout.h"

#include "PersonalData.h"
#include "SpouseControls.h"

namespace quarn::forms {
namespace {

QString t(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

void returnIdentification(LayoutBuilder& b, int joint, int singleParent)
{
    b.section(QString());
    b.row().masked(5, QStringLiteral("\\2\\0##;1;_"), t("Zeznanie o wysokości osiągniętego dochodu w roku"));
    b.row().masked(1, kNipMask, t("NIP podatnika")).masked(2, kNipMask, t("NIP małżonka"));
    b.row(t("Sposób opodatkowania:"))
        .radio(6, t("Indywidualnie"))
        .radio(joint, t("Wspólnie z małżonkiem"))
        .radio(singleParent, t("Osoba samotnie wychowująca dzieci"));
    b.section(t("A. MIEJSCE I CEL SKŁADANIA ZEZNANIA:"));
    b.row().text(7, t("Urząd skarbowy, do którego adresowane jest zeznanie")).taxOffice();
    b.row(t("Cel złożenia formularza:")).radio(8, t("Złożenie zeznania")).radio(208, t("Korekta zeznania"));
    b.section(t("C.1. DANE PODATNIKA"));
    personalDataRows(b, 12);
    b.section(t("C.2. DANE MAŁŻONKA"));
    personalDataRows(b, 24);
    // Shown only while joint taxation is chosen.
    b.row().button(kCopyAddressButton, QStringLiteral("kopiuj adres..."), false);
}

void pitDFilerRows(LayoutBuilder& b, int first)
{
    b.row(t("Załącznik PIT-D składa:"))
        .radio(first, t("brak PIT-D"))
        .radio(first + 200, t("podatnik"))
        .radio(first + 300, t("małżonek"));
    b.row(t("PIT-D dołączono do formularza:"))
        .rowHint(t("Wypełniać, jeśli załącznik dołączono do formularza innego niż wypełniany"))
        .radio(first + 1, QString())
        .radio(first + 201, t("PIT-28"))
        .radio(first + 301, t("PIT-36"))
        .radio(first + 401, t("PIT-37"));
    b.row(t("Dane małżonka, do którego zeznania dołączono załącznik PIT-D"))
        .masked(first + 2, QStringLiteral("###-###-##-##;1;_"), t("NIP:"))
        .text(first + 202, t("Nazwisko"))
        .text(first + 302, t("Pierwsze imię"))
        .text(first + 402, t("Urząd skarbowy"));
}

std::vector<CheckDef> returnIdentificationChecks(int joint)
{
    return {
        {CheckKind::Required, 1, 0, "NIP podatnika"},
        {CheckKind::Nip, 1, 0, "NIP podatnika"},
        {CheckKind::Nip, 2, 0, "NIP małżonka"},
        {CheckKind::Required, 5, 0, "Rok"},
        {CheckKind::Required, 7, 0, "Urząd skarbowy"},
        {CheckKind::Required, 12, 0, "Nazwisko podatnika"},
        {CheckKind::Required, 13, 0, "Imię podatnika"},
        {CheckKind::RequiredWith, 2, joint, "NIP małżonka"},
        {CheckKind::RequiredWith, 24, joint, "Nazwisko małżonka"},
        {CheckKind::RequiredWith, 25, joint, "Imię małżonka"},
    };
}

} // namespace quarn::forms
