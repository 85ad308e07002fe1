#pragma once
// The tax calculator "quarn_obliczenia": the income tax on a tax base by the
// progressive tax scale of a year, read from "podatek.ini" beside the library, and a
// window that shows that scale as a table.

#include "interfaces/ClassIds.h"
#include "interfaces/Dispatch.h"
#include "platform/com/Unknown.h"

#include <QVariant>

struct IPodatekDochodowy : IUnknown {
    static constexpr IID iid = makeGuid("{8F9215D4-3BB5-4E5C-B589-A408B97DB883}");

    // The year whose scale is loaded. Writing it reloads the scale from the file and
    // rebuilds the table window's contents; a negative bracket count in the file fails.
    virtual HRESULT get_Rok(int* result) = 0;
    virtual HRESULT put_Rok(int value) = 0;
    // One cell of the scale as text: Col 0 lower limit, 1 upper limit ("i więcej" for
    // the open end), 2 rate in percent, 3 added amount, others empty; Row 0 is the zero
    // bracket, 1..IleProgow the brackets. A Row outside that range fails.
    virtual HRESULT get_Tabela(int Col, int Row, QVariant* result) = 0;
    // The tax on Podstawa rounded to the step Zaokraglenie. OdliczKwoteWolna is accepted
    // without effect (the scale's added amounts carry the allowance); Malzenski taxes
    // half the base and doubles the tax.
    virtual HRESULT ObliczPodatek(double Podstawa, double Zaokraglenie, VARIANT_BOOL OdliczKwoteWolna,
                                  VARIANT_BOOL Malzenski, double* result) = 0;
    // Shows the tax table window modally; returns when it is closed.
    virtual HRESULT Pokaz() = 0;
    // The number of brackets of the loaded scale.
    virtual HRESULT get_IleProgow(int* result) = 0;
    // Shows the tax table window without blocking, or brings it to the front.
    virtual HRESULT PokazOkno() = 0;

protected:
    ~IPodatekDochodowy() = default;
};

inline constexpr IID IID_IPodatekDochodowy = IPodatekDochodowy::iid;

inline constexpr DispatchEntry kDispatch_IPodatekDochodowy[] = {
    {"Rok", 1},
    {"Tabela", 2},
    {"ObliczPodatek", 3},
    {"Pokaz", 4},
    {"IleProgow", 5},
    {"PokazOkno", 6},
};
