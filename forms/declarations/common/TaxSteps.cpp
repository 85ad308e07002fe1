#include "TaxSteps.h"

#include <stdexcept>

namespace quarn::forms {

Extended scaleTax(IPodatekDochodowy* calculator, Extended base)
{
    double tax = 0;
    if (calculator) {
        const HRESULT hr =
            calculator->ObliczPodatek(static_cast<double>(base), 0.01, VARIANT_TRUE, VARIANT_FALSE, &tax);
        if (FAILED(hr))
            throw std::runtime_error("the tax calculator failed");
    }
    return tax;
}

void limitSpouseFirst(Rules& r, int taxpayer, int spouse, Extended available)
{
    const Extended rest = available - (r.V(taxpayer) + r.V(spouse));
    if (rest >= 0)
        return;
    const Extended spouseLeft = r.held(spouse, r.V(spouse) + rest);
    if (spouseLeft < 0) {
        r.set(taxpayer, Positive(r.V(taxpayer) + spouseLeft));
        r.set(spouse, 0);
    } else {
        r.set(spouse, spouseLeft);
    }
}

} // namespace quarn::forms
