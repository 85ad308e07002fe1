#pragma once
// The tax calculator component as installed, with the shipped 2000 tax scale.

#include "interfaces/ClassIds.h"
#include "interfaces/IPodatekDochodowy.h"
#include "platform/com/ComCreate.h"
#include "platform/com/ComPtr.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

namespace quarn::test {

// Registers the calculator library in the test's registry on first use and creates
// one set to the year 2000; none (with a test failure) when that fails.
inline ComPtr<IPodatekDochodowy> scale2000Calculator()
{
    static const bool registered = registerLibrary(binDir() + QStringLiteral("quarn_obliczenia.so"));
    EXPECT_TRUE(registered);
    ComPtr<IPodatekDochodowy> calc;
    EXPECT_EQ(com::createInstance(CLSID_PodatekDochodowy, calc), S_OK);
    if (calc) {
        EXPECT_EQ(calc->put_Rok(2000), S_OK);
    }
    return calc;
}

} // namespace quarn::test
