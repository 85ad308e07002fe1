/*
 * Checks that localSwitch accepts /LOCAL in any letter case only as a whole parameter; the first
 * parameter that contains the switch settles the result.
 */
#include "host/CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, LocalSwitch)
{
    struct Case {
        QStringList parameters;
        bool expected;
    };
    // Leading spaces, other prefixes or a dash instead of the slash do not count as the switch.
    const Case cases[] = {
        {{}, false},
        {{QStringLiteral("/LOCAL")}, true},
        {{QStringLiteral("/local")}, true},
        {{QStringLiteral("/Local")}, true},
        {{QStringLiteral("/LOCALX")}, false},
        {{QStringLiteral("/LOCALX"), QStringLiteral("/LOCAL")}, false}, // the first one containing it decides
        {{QStringLiteral("x"), QStringLiteral("/local")}, true},
        {{QStringLiteral("-LOCAL")}, false},
        {{QStringLiteral("X/LOCAL")}, false},
        {{QStringLiteral(" /LOCAL")}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quarn::host::localSwitch(c.parameters), c.expected) << c.parameters.join(QLatin1Char(' ')).toStdString();
}

} // namespace
