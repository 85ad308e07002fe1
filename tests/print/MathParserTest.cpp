/*
 * Checks TMathParser against tables of expressions, each expected to yield a value, to fail
 * quietly on a math error, or to fail with one reported syntax code. check installs a fresh
 * OnParseError handler that collects the codes, sets the text, parses, and then compares
 * ParseFailed, ParseResult and the codes; it expects a result of 0 after any failure. A single
 * parser is reused for each table, so every case also shows that nothing carries over from the
 * case before it.
 */
#include "print/eval/MathParser.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using quarn::TMathParser;

enum class Outcome { Value, MathError, SyntaxError };

struct Case {
    std::string text;
    Outcome outcome;
    long double value = 0; // Value
    int code = 0;          // SyntaxError
};

Case value(std::string text, long double v) { return {std::move(text), Outcome::Value, v, 0}; }
Case mathError(std::string text) { return {std::move(text), Outcome::MathError, 0, 0}; }
Case syntax(std::string text, int code) { return {std::move(text), Outcome::SyntaxError, 0, code}; }

// Wraps 7 in the given number of bracket pairs, e.g. nested(2) is "((7))", to reach the parser's
// stack depth.
std::string nested(int pairs)
{
    return std::string(static_cast<std::size_t>(pairs), '(') + "7" + std::string(static_cast<std::size_t>(pairs), ')');
}

// The handler is replaced on each call, so codes from an earlier case never land in this errors
// vector; it also checks that the parser passes itself as the sender.
void check(TMathParser& parser, const Case& c)
{
    std::vector<int> errors;
    parser.OnParseError = [&](TMathParser& sender, std::int32_t code) {
        EXPECT_EQ(&sender, &parser);
        errors.push_back(code);
    };
    parser.SetParseString(QString::fromStdString(c.text));
    parser.Parse();
    switch (c.outcome) {
    case Outcome::Value:
        EXPECT_FALSE(parser.ParseFailed()) << c.text;
        EXPECT_TRUE(errors.empty()) << c.text;
        // Exact where the arithmetic is exact; one part in 10^17 elsewhere.
        EXPECT_LE(std::fabs(parser.ParseResult() - c.value), std::fabs(c.value) * 1e-17L) << c.text;
        break;
    case Outcome::MathError:
        EXPECT_TRUE(parser.ParseFailed()) << c.text;
        EXPECT_EQ(parser.ParseResult(), 0) << c.text;
        EXPECT_TRUE(errors.empty()) << c.text; // math errors are not reported
        break;
    case Outcome::SyntaxError:
        EXPECT_TRUE(parser.ParseFailed()) << c.text;
        EXPECT_EQ(parser.ParseResult(), 0) << c.text;
        ASSERT_EQ(errors.size(), 1U) << c.text; // reported exactly once
        EXPECT_EQ(errors[0], c.code) << c.text;
        break;
    }
}

// The values fix the grammar. 2^3^2 = 512 is 2^9, so powers group from the right, while 10-4-3 = 3
// and 64/4/2 = 8 group from the left. -2^2 failing like (-2)^2 shows the unary minus taken before
// the power. 2--3 = 5 next to the failing --3 shows that a minus is accepted after an operator but
// not twice at the start.
TEST(MathParser, Expressions)
{
    // MOD is taken after ^ but before * and +: 7 MOD 3 * 2 is 1 * 2 = 2, 1+7 mod 4 is 1 + 3 = 4,
    // and 9 MOD 2^2 is 9 MOD 4 = 1. The remainder keeps the sign of the left side (-7 MOD 3 = -1).
    // 7.5 MOD 2 = 0 and the failing 7 MOD 0.4 are consistent with each side first being rounded to
    // a whole number, as ROUND does with halves to even.
    const Case cases[] = {
        // precedence and associativity
        value("2+3*4", 14), value("(2+3)*4", 20), value("10/4", 2.5), value("2^3^2", 512),
        value("2^0.5", std::sqrt(2.0L)), value("10-4-3", 3), value("64/4/2", 8), value("1/3", 1.0L / 3),
        value("0.1+0.2", 0.1L + 0.2L), value(" 12.5 * 2 ", 25),
        // unary minus
        value("2--3", 5), value("2*-3", -6), value("2^-1", 0.5), value("-(2+3)", -5), value("-SQRT(4)*3", -6),
        syntax("--3", 3), syntax("+3", 3), syntax("2+-+3", 3),
        // powers
        mathError("0^2"), mathError("-2^2"), mathError("(-2)^2"), mathError("10^5000"),
        value("10^4900", std::pow(10.0L, 4900)),
        // MOD
        value("7.5 MOD 2", 0), mathError("7 MOD 0.4"), value("-7 MOD 3", -1), value("7 MOD -3", 1),
        value("7 MOD 4 MOD 2", 1), value("7 MOD 3 * 2", 2), value("1+7 mod 4", 4), value("2^3 MOD 5", 3),
        value("9 MOD 2^2", 1), syntax("2 * 7 MOD 3", 4), syntax("MOD 3", 3), syntax("2 MOD", 3),
        mathError("1e19 MOD 2"),
        // functions
        value("ROUND(2.5)", 2), value("ROUND(-2.5)", -2), value("ROUND(3.5)", 4), value("ROUND(0.5)", 0),
        value("TRUNC(-2.7)", -2), mathError("ROUND(2000000000)"), mathError("TRUNC(-2e9)"),
        value("sqrt(16)", 4), value("Abs(-3)", 3), value("ATAN(0)", 0), value("COS(0)", 1), value("SIN(0)", 0),
        value("EXP(0)", 1), value("LN(1)", 0), value("SQR(3)", 9), value("LN(EXP(2))", 2),
        mathError("LN(0)"), mathError("SQRT(-1)"), mathError("EXP(11357)"), mathError("COS(1e19)"),
        mathError("SIN(-1e19)"), mathError("SQR(1e2467)"),
        syntax("SIN 1", 5), syntax("SIN2", 3), syntax("SQRTX(1)", 3), syntax("SQRT(", 3),
        // numbers
        value(".5*2", 1), value("1e3", 1000), value("2E+2", 200), value("1.5e-3", 0.0015L), value("2.", 2),
        value("2+.", 2), value(" .", 0), value("0.000000000000000000000000000001", 1e-30L),
        value("12345678901234567890123", 12345678901234567890123.0L),
        syntax("1.2.3", 7), syntax("1E", 7), syntax("1e+", 7), syntax("3 1E", 7), syntax(".", 3),
        syntax("1e5000", 7), syntax("1e12345", 4), syntax(".5.5", 4),
        syntax(std::string(81, '1'), 4), // a run keeps 80 characters
        // syntax errors
        syntax("", 3), syntax("   ", 3), syntax("\t1", 3), syntax("1)", 4), syntax("(1+2", 6),
        syntax("2 3", 4), syntax("SQRT(1", 6), syntax("(1", 6), syntax("1+", 3), syntax("1+x", 3),
        syntax("2,5", 4), syntax("zł", 3),
        // "!" where an operand is expected fails quietly; elsewhere it is misplaced
        mathError("3+!"), mathError("!"), syntax("3!", 4),
        // math errors only fail the result; a later syntax error is still reported
        mathError("1/0"), mathError("1/0+2"), syntax("1/0)", 4), syntax("LN(0)+", 3),
        // a result beyond the range of the type fails
        mathError("1e4000*1e4000"),
        // stack depth: state 0 plus 14 entries
        value(nested(12), 7), syntax(nested(13), 1), syntax("1+(2*(3+(4*(5+(6*(7+8))))))", 1),
        value("1+(2*(3+(4*5)))", 47), syntax("1+(2*(3+(4*(5+6))))", 1),
    };
    // Reusing one parser makes every case also check that the previous case's result and failure
    // do not carry over.
    TMathParser parser;
    for (const Case& c : cases)
        check(parser, c);
}

// A new parser holds an empty text, and parsing it reports the same code as the "" case in the
// table.
TEST(MathParser, EmptyAfterCreation)
{
    TMathParser parser;
    EXPECT_TRUE(parser.ParseString().isEmpty());
    int code = 0;
    parser.OnParseError = [&](TMathParser&, std::int32_t c) { code = c; };
    parser.Parse();
    EXPECT_TRUE(parser.ParseFailed());
    EXPECT_EQ(code, 3);
}

// No handler is set here; a math failure and then a syntax failure leave no mark on the following
// "6*7".
TEST(MathParser, EvaluationsAreIndependent)
{
    TMathParser parser;
    parser.SetParseString(QStringLiteral("1/0"));
    parser.Parse();
    EXPECT_TRUE(parser.ParseFailed());
    parser.SetParseString(QStringLiteral("(((1"));
    parser.Parse();
    EXPECT_TRUE(parser.ParseFailed());
    parser.SetParseString(QStringLiteral("6*7"));
    parser.Parse();
    EXPECT_FALSE(parser.ParseFailed());
    EXPECT_EQ(parser.ParseResult(), 42);
}

TEST(MathParser, NamesThroughOnGetVar)
{
    TMathParser parser;
    QStringList asked;
    // found always arrives false. Only A, in either case, and Suma_2, exactly as written, resolve,
    // so B stays unknown and "B+1" is a syntax error.
    parser.OnGetVar = [&](TMathParser& sender, const QString& name, long double& v, bool& found) {
        EXPECT_EQ(&sender, &parser);
        EXPECT_FALSE(found);
        asked << name;
        if (name.compare(QStringLiteral("A"), Qt::CaseInsensitive) == 0) {
            v = 5;
            found = true;
        } else if (name == QStringLiteral("Suma_2")) {
            v = 1.5;
            found = true;
        }
    };
    const Case cases[] = {
        value("A*2", 10), value("a+Suma_2", 6.5), mathError("-A^2"), syntax("B+1", 3), syntax("A B", 4),
        value("SQRT(A*5)", 5),
    };
    // The expected list follows the cases in order: "A B" still asks for B before failing, and
    // "-A^2" is a math error because A is 5 and (-5)^2 fails like (-2)^2.
    for (const Case& c : cases)
        check(parser, c);
    // Function names and "MOD" never reach the handler; names are passed as written.
    EXPECT_EQ(asked, (QStringList{"A", "a", "Suma_2", "A", "B", "A", "B", "A"}));
}

} // namespace
