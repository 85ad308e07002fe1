#pragma once
// The component object of the tax calculator. It keeps the calculator's state and the
// tax table window, which it creates once (only where an application object exists to
// host windows) and destroys with itself.

#include "TaxCalculator.h"
#include "TaxTableWindow.h"

#include "interfaces/IPodatekDochodowy.h"
#include "platform/com/ComObject.h"

#include <memory>

namespace quarn::calc {

class TPodatekDochodowy final : public com::ComObject<IPodatekDochodowy> {
public:
    TPodatekDochodowy();
    ~TPodatekDochodowy() override;

    HRESULT get_Rok(int* result) override;
    HRESULT put_Rok(int value) override;
    HRESULT get_Tabela(int Col, int Row, QVariant* result) override;
    HRESULT ObliczPodatek(double Podstawa, double Zaokraglenie, VARIANT_BOOL OdliczKwoteWolna, VARIANT_BOOL Malzenski,
                          double* result) override;
    HRESULT Pokaz() override;
    HRESULT get_IleProgow(int* result) override;
    HRESULT PokazOkno() override;

private:
    bool setYear(int year);

    TaxCalculator calculator_;
    std::unique_ptr<TaxTableWindow> window_;
};

} // namespace quarn::calc
