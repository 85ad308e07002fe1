#include "PodatekDochodowy.h"

#include "TaxScaleFile.h"
#include "TaxTableHtml.h"

#include "platform/Paths.h"
#include "platform/WindowModule.h"
#include "platform/com/ComPtr.h"

#include <QDate>

namespace quarn::calc {
namespace {

// The scale file lies beside this library.
QString scaleFilePath()
{
    return moduleDirOf(reinterpret_cast<const void*>(&scaleFilePath)) + QLatin1String(kTaxScaleFileName);
}

} // namespace

TPodatekDochodowy::TPodatekDochodowy() : calculator_(scaleFilePath())
{
    // Windows need the application object; without one the calculator works alone.
    if (windowProgram()) {
        try {
            window_ = makeTaxTableWindow();
        } catch (...) {
            window_.reset();
        }
    }
    setYear(QDate::currentDate().year());
}

TPodatekDochodowy::~TPodatekDochodowy() = default;

bool TPodatekDochodowy::setYear(int year)
{
    const bool ok = calculator_.setYear(year);
    // Rebuilt also after a failed load, so the window never shows a scale no longer in force.
    if (window_)
        window_->setTableLines(taxTableHtmlLines(calculator_.scale()));
    return ok;
}

HRESULT TPodatekDochodowy::get_Rok(int* result)
{
    if (!result)
        return E_POINTER;
    *result = calculator_.year();
    return S_OK;
}

HRESULT TPodatekDochodowy::put_Rok(int value)
{
    try {
        return setYear(value) ? S_OK : E_UNEXPECTED;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

HRESULT TPodatekDochodowy::get_Tabela(int Col, int Row, QVariant* result)
{
    if (!result)
        return E_POINTER;
    try {
        const std::optional<QString> text = calculator_.scale().cellText(Col, Row);
        if (!text)
            return E_UNEXPECTED;
        *result = QVariant(*text);
        return S_OK;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

HRESULT TPodatekDochodowy::ObliczPodatek(double Podstawa, double Zaokraglenie, VARIANT_BOOL OdliczKwoteWolna,
                                         VARIANT_BOOL Malzenski, double* result)
{
    // OdliczKwoteWolna has no effect: the amount free of tax is part of the scale's
    // additions, and the tax never goes below zero.
    (void)OdliczKwoteWolna;
    if (!result)
        return E_POINTER;
    *result = calculator_.scale().tax(Podstawa, Zaokraglenie, fromVariantBool(Malzenski));
    return S_OK;
}

HRESULT TPodatekDochodowy::Pokaz()
{
    if (!window_)
        return E_UNEXPECTED;
    try {
        // The modal loop may run code that drops the caller's reference.
        const ComPtr<IPodatekDochodowy> keepAlive(this);
        return window_->showModal() < 0 ? E_UNEXPECTED : S_OK;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

HRESULT TPodatekDochodowy::get_IleProgow(int* result)
{
    if (!result)
        return E_POINTER;
    *result = calculator_.scale().count();
    return S_OK;
}

HRESULT TPodatekDochodowy::PokazOkno()
{
    if (!window_)
        return E_UNEXPECTED;
    try {
        window_->showNonModal();
        return S_OK;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

} // namespace quarn::calc
