// The tax table window of a program that links the window in.

#include "TfrmTabelaPodatkowa.h"

namespace quarn::calc {

std::unique_ptr<TaxTableWindow> makeTaxTableWindow()
{
    return std::make_unique<TfrmTabelaPodatkowa>();
}

} // namespace quarn::calc
