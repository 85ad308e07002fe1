#pragma once
// PIT-16A in the tests: its class row and its form over the model.

#include "forms/declarations/pit16a/TfrmPit16A.h"
#include "forms/FormClasses.h"
#include "forms/model/Form.h"
#include "interfaces/ClassIds.h"
#include "tests/forms/QtPrinters.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace quarn::forms::test {

inline const FormClass& pit16aClass()
{
    for (const FormClass& c : formClasses())
        if (c.clsid == CLSID_Pit16A_2000)
            return c;
    throw std::logic_error("no PIT-16A row");
}

// A PIT-16A form whose host program folder is programDir.
inline std::unique_ptr<Form> makePit16AForm(const QString& programDir = QString())
{
    return std::make_unique<Form>(pit16aClass(), std::make_unique<TfrmPit16A>(programDir));
}

} // namespace quarn::forms::test
