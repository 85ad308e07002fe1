#pragma once
// PIT-40 in the tests: its class row and its form over the model. The tax calculators
// (the test's own and the shipped 2000 scale) are PIT-37's.

#include "forms/declarations/pit40/TfrmPit40.h"
#include "tests/pit37/FakeServices.h"
#include "tests/pit37/Pit37TestSupport.h"

namespace quarn::forms::test {

inline const FormClass& pit40Class()
{
    for (const FormClass& c : formClasses())
        if (c.clsid == CLSID_Pit40_2000)
            return c;
    throw std::logic_error("no PIT-40 row");
}

// A PIT-40 form whose host program folder is programDir.
inline std::unique_ptr<Form> makePit40Form(const QString& programDir = QString())
{
    return std::make_unique<Form>(pit40Class(), std::make_unique<TfrmPit40>(programDir));
}

} // namespace quarn::forms::test
