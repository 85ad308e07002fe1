#pragma once
// PIT-28 and its attachments in the tests: their class rows, forms over the model and
// components as the server creates them.

#include "forms/FormClasses.h"
#include "forms/declarations/pit28/TfrmPit28.h"
#include "forms/model/Form.h"
#include "forms/core/FormComponent.h"
#include "interfaces/ClassIds.h"
#include "tests/attachments/AttachmentClasses.h"
#include "tests/forms/QtPrinters.h"

#include <gtest/gtest.h>

#include <memory>

namespace quarn::forms::test {

inline const FormClass& pit28Class()
{
    return formClassOf(CLSID_Pit28_2000);
}

// A PIT-28 form whose host program folder is programDir.
inline std::unique_ptr<Form> makePit28Form(const QString& programDir = QString())
{
    return std::make_unique<Form>(pit28Class(), std::make_unique<TfrmPit28>(programDir));
}

// A component with its window, of the class table's row for clsid.
inline ComPtr<IQuarnDruk> newComponent(const CLSID& clsid)
{
    return ComPtr<IQuarnDruk>(new FormComponent(formClassOf(clsid)));
}

inline Form& modelOf(const ComPtr<IQuarnDruk>& c)
{
    return static_cast<FormComponent*>(c.get())->form();
}

} // namespace quarn::forms::test
