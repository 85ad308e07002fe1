#pragma once
// The tax calculator component as installed, with the shipped 2000 tax scale, and the
// statutory tax of 2000 the tests check it and the declarations against.

#include "interfaces/ClassIds.h"
#include "interfaces/IPodatekDochodowy.h"
#include "platform/com/ComCreate.h"
#include "platform/com/ComPtr.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cmath>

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

// The statutory tax of 2000 on a base in full złoty, to the grosz: up to 32 736 zł 19 %
// less 493.32 zł; up to 65 472 zł 5 726.52 zł and 30 % of the excess over 32 736 zł;
// above that 15 547.32 zł and 40 % of the excess over 65 472 zł; never below zero.
inline double statutoryTax2000(double base)
{
    double t;
    if (base <= 32736)
        t = 0.19 * base - 493.32;
    else if (base <= 65472)
        t = 5726.52 + 0.30 * (base - 32736);
    else
        t = 15547.32 + 0.40 * (base - 65472);
    return t <= 0 ? 0 : std::round(t * 100) / 100;
}

// The same tax in whole grosze, by integer arithmetic alone: 19 grosze a złoty less
// 49 332 grosze below 32 736 zł; 572 652 grosze and 30 grosze a złoty over 32 736 zł
// below 65 472 zł; 1 554 732 grosze and 40 grosze a złoty over 65 472 zł; never
// below zero.
inline long long statutoryTax2000Grosze(long long baseZloty)
{
    long long t = 0;
    if (baseZloty < 32736)
        t = 19 * baseZloty - 49332;
    else if (baseZloty < 65472)
        t = 572652 + 30 * (baseZloty - 32736);
    else
        t = 1554732 + 40 * (baseZloty - 65472);
    return t <= 0 ? 0 : t;
}

} // namespace quarn::test
