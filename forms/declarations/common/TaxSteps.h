#pragma once
// Calculation steps the annual returns share.

#include "forms/model/Calc.h"
#include "interfaces/IPodatekDochodowy.h"

namespace quarn::forms {

// The tax by the year's scale on `base` (to the grosz, with the tax-free allowance,
// not as spouses), 0 without a calculator. A failing calculator stops the rules.
Extended scaleTax(IPodatekDochodowy* calculator, Extended base);

// Two amounts the return deducts (the taxpayer's and the spouse's) cut so that they
// take at most `available`: the spouse's is reduced first, then the taxpayer's, never
// below 0.
void limitSpouseFirst(Rules& r, int taxpayer, int spouse, Extended available);

} // namespace quarn::forms
