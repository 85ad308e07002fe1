// Reading case files: a whole case with comments, and each mistake named by its line.

#include "CaseFile.h"
#include "tests/forms/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using namespace quarn::forms::test;

// One text covers a heading comment, a blank line, a trailing remark, calculators separated by a
// comma, CRLF endings and a second case that ends at the end of the text.
TEST(CaseFile, ReadsACaseWithCommentsAndPerCalculatorExpectations)
{
    const CaseFile f = parseCases(QStringLiteral("# heading\n"
                                                 "\n"
                                                 "case Joint   # trailing remark\n"
                                                 "taxation: 206\n"
                                                 "calculator: none, scale2000\n"
                                                 "input:\n"
                                                 "    44=80 001,00\n"
                                                 "    12=Nowak #1\n"
                                                 "expected:\n"
                                                 "    108=40 001,00   # half\n"
                                                 "expected with scale2000:\r\n"
                                                 "    109=15 812,04\r\n"
                                                 "case Second\n"
                                                 "calculator: none\n"
                                                 "expected:\n"
                                                 "  6=X\n"),
                                  QStringLiteral("x.cases"));
    ASSERT_EQ(f.error, QString());
    ASSERT_EQ(f.cases.size(), 2u);
    const DeclarationCase& c = f.cases[0];
    EXPECT_EQ(c.name, QStringLiteral("Joint"));
    EXPECT_EQ(c.fileLine, 3);
    EXPECT_EQ(c.taxation, 206);
    EXPECT_EQ(c.calculators, (std::vector<CaseCalculator>{CaseCalculator::None, CaseCalculator::Scale2000}));
    ASSERT_EQ(c.input.size(), 2u);
    EXPECT_EQ(c.input[0].number, 44);
    EXPECT_EQ(c.input[0].value, QStringLiteral("80 001,00"));
    EXPECT_EQ(c.input[0].fileLine, 7);
    EXPECT_EQ(c.input[1].value, QStringLiteral("Nowak")); // " #" starts a comment
    ASSERT_EQ(c.expected.size(), 1u);
    EXPECT_EQ(c.expected[0].value, QStringLiteral("40 001,00"));
    // Index 0 is none, which has no list of its own here; index 1 is scale2000.
    EXPECT_TRUE(c.expectedWith[0].empty());
    ASSERT_EQ(c.expectedWith[1].size(), 1u);
    EXPECT_EQ(c.expectedWith[1][0].number, 109);
    EXPECT_EQ(c.expectedWith[1][0].fileLine, 12);
    // The second case gives no taxation line, so it keeps 0.
    EXPECT_EQ(f.cases[1].taxation, 0);
    EXPECT_EQ(f.cases[1].expected[0].value, QStringLiteral("X"));
}

TEST(CaseFile, NamesTheLineOfEachMistake)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"44=1,00\n", "line 1: \"44=1,00\" before the first case"},
        {"case A\ncalculator: none\n44=1,00\n", "line 3: a Values line outside \"input:\" or \"expected:\""},
        {"case A\ncalculator: abacus\n", "line 2: unknown calculator \"abacus\" (none, scale2000)"},
        {"case A\ntaxation: six\n", "line 2: taxation takes a box number, not \"six\""},
        {"case A\ncalculator: none\nexpected:\n1=X\n1=X\n", "line 5: box 1 is there twice (line 4)"},
        {"case A\ncalculator: none\nexpected:\n1=X\ncase A\n", "line 5: case A is there twice"},
        {"case A\ncalculator: none\ninput:\n1=X\n", "line 1: case A expects no box"},
        {"case A\nexpected:\n1=X\n", "line 1: case A names no calculator"},
        {"case A\ncalculator: none\nexpected with scale2000:\n1=X\n",
         "line 1: case A expects boxes with scale2000 but does not run with it"},
        {"case A\ncalculator: none\nexpected with abacus:\n", "line 3: unknown calculator \"abacus\""},
        {"case A\ncalculator: none\nexpect:\n", "line 3: cannot read \"expect:\""},
        {"case A B\n", "line 1: \"case A B\" before the first case"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseCases(QString::fromUtf8(c.text), QStringLiteral("x.cases")).error, QString::fromUtf8(c.error));
    }
    // A file that cannot be opened gives an error without a line number.
    EXPECT_TRUE(readCaseFile(QStringLiteral("/nonexistent/x.cases")).error.startsWith(QStringLiteral("cannot be read")));
}

} // namespace
