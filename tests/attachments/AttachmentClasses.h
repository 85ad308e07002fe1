#pragma once
// The attachments' rows of the server's class table, for the tests.

#include "forms/FormClasses.h"
#include "interfaces/ClassIds.h"

#include <stdexcept>

namespace quarn::forms::test {

inline const FormClass& formClassOf(const CLSID& clsid)
{
    for (const FormClass& c : formClasses())
        if (c.clsid == clsid)
            return c;
    throw std::logic_error("no such row in the class table");
}

} // namespace quarn::forms::test
