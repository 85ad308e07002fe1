/*
 * Tests GUID parsing, formatting and comparison. parse accepts only the braced registry form of 32
 * hex digits grouped 8-4-4-4-12, in either letter case, and its std::string_view and QString
 * overloads must agree on every text. toString writes upper case, so a lower-case text comes back
 * changed but parses to an equal value. Comparison goes byte by byte from the first digit on, and
 * isNull tells GUID_NULL from other values.
 */
#include "platform/com/Guid.h"

#include <gtest/gtest.h>

namespace {

// A text, and whether parse must accept it.
struct GuidCase {
    const char* text;
    bool valid;
};

class GuidParse : public ::testing::TestWithParam<GuidCase> {};

TEST_P(GuidParse, AcceptsOnlyTheRegistryForm)
{
    const GuidCase& c = GetParam();
    EXPECT_EQ(GUID::parse(std::string_view(c.text)).has_value(), c.valid) << c.text;
    EXPECT_EQ(GUID::parse(QString::fromUtf8(c.text)).has_value(), c.valid) << c.text;
}

// Each rejected text breaks one rule: braces, group lengths, a non-hex character, a blank in place
// of a dash, blanks or an extra character around it, a sign, or empty content.
INSTANTIATE_TEST_SUITE_P(
    Texts, GuidParse,
    ::testing::Values(GuidCase{"{DB1FCCA0-328A-40A2-8DD9-20AF9672F641}", true},
                      GuidCase{"{db1fcca0-328a-40a2-8dd9-20af9672f641}", true},
                      GuidCase{"{00000000-0000-0000-0000-000000000000}", true},
                      GuidCase{"DB1FCCA0-328A-40A2-8DD9-20AF9672F641", false},    // no braces
                      GuidCase{"{DB1FCCA0-328A-40A2-8DD9-20AF9672F641", false},   // no closing brace
                      GuidCase{"DB1FCCA0-328A-40A2-8DD9-20AF9672F641}", false},   // no opening brace
                      GuidCase{"{DB1FCCA-0328A-40A2-8DD9-20AF9672F641}", false},  // 7-5 groups
                      GuidCase{"{DB1FCCA0-328A-40A2-8DD920-AF9672F641}", false},  // 6-10 groups
                      GuidCase{"{DB1FCCA0-328A-40A2-8DD9-20AF9672F64}", false},   // short last group
                      GuidCase{"{DB1FCCA0-328A-40A2-8DD9-20AF9672F6411}", false}, // long last group
                      GuidCase{"{DB1FCCG0-328A-40A2-8DD9-20AF9672F641}", false},  // G is no digit
                      GuidCase{"{DB1FCCA0 328A-40A2-8DD9-20AF9672F641}", false},  // blank for dash
                      GuidCase{"{DB1FCCA0-328A-40A2-8DD9-20AF9672F641} ", false}, // trailing blank
                      GuidCase{" {DB1FCCA0-328A-40A2-8DD9-20AF9672F641}", false}, // leading blank
                      GuidCase{"{DB1FCCA0-328A-40A2-8DD9-20AF9672F641}x", false}, // extra character
                      GuidCase{"{+B1FCCA0-328A-40A2-8DD9-20AF9672F641}", false},  // sign
                      GuidCase{"", false}, GuidCase{"{}", false}));

TEST(Guid, FormatsUpperCaseAndRoundTrips)
{
    const auto g = GUID::parse(QStringLiteral("{db1fcca0-328a-40a2-8dd9-20af9672f641}"));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->toString(), QStringLiteral("{DB1FCCA0-328A-40A2-8DD9-20AF9672F641}"));
    EXPECT_EQ(GUID::parse(g->toString()), g);
}

TEST(Guid, ComparesBytewise)
{
    constexpr GUID a = makeGuid("{00000000-0000-0000-0000-000000000001}");
    constexpr GUID b = makeGuid("{00000000-0000-0000-0000-000000000002}");
    // b's last byte is 02 while c's first is 01, and c still compares greater, so the leading byte
    // decides.
    constexpr GUID c = makeGuid("{01000000-0000-0000-0000-000000000000}");
    // static_assert shows that != works at compile time on constexpr values.
    static_assert(a != b);
    EXPECT_LT(a, b);
    EXPECT_LT(b, c); // the first byte weighs most
    EXPECT_EQ(a, makeGuid("{00000000-0000-0000-0000-000000000001}"));
    EXPECT_TRUE(GUID_NULL.isNull());
    EXPECT_FALSE(a.isNull());
}

// A non-ASCII character that Unicode counts as a digit must not pass for a hex digit.
TEST(Guid, NonAsciiTextIsRejected)
{
    QString text = QStringLiteral("{DB1FCCA0-328A-40A2-8DD9-20AF9672F641}");
    text[5] = QChar(0x0661); // ARABIC-INDIC DIGIT ONE
    EXPECT_FALSE(GUID::parse(text));
}

} // namespace
