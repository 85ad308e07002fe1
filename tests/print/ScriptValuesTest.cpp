/*
 * Checks two things: the script number helpers that read, print and mask numbers, and
 * TScriptValues as it evaluates texts over a small script. Each TEST_F reads that script in SetUp
 * and adds numbered parameters, and its TScriptValues works on the fixture's items. Most tests
 * keep Polish regional settings, so numbers are written with a decimal comma. A few tests read
 * more script or a data file, or register data sets and SQL queries, before they evaluate. Each
 * case table gives the expected text or value, and the input is streamed into any failure message.
 */
#include "ScriptTestSupport.h"

#include "platform/RegionalSettings.h"
#include "print/eval/ScriptValues.h"
#include "print/eval/Slownie.h"
#include "print/script/ScriptNumbers.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <cmath>

namespace {

using namespace quarn;
using quarn::test::ScriptTest;

// Copies the default settings and changes only the decimal separator. Wrapped in
// ScopedRegionalSettings, it lets one check run under a decimal point without the other Polish
// settings.
RegionalSettings withDecimal(QChar separator)
{
    RegionalSettings s;
    s.decimalSeparator = separator;
    return s;
}

// ---- number readings and formats --------------------------------------------------------

TEST(ScriptNumbers, Readings)
{
    // Under Polish settings readStrict accepts only point notation, with an optional sign,
    // exponent and leading spaces, and it rejects a trailing space or a dangling "12.".
    // readTolerant accepts either separator and gives 0 for garbage. readSystem follows the
    // current separator, so "12,5" passes and "12.5" fails.
    const ScopedRegionalSettings polish(RegionalSettings::polish());
    // strict is compared only when strictOk is set, because a failed strict read leaves no value
    // to check.
    struct Case {
        const char* text;
        bool strictOk;
        double strict;
        double tolerant;
        bool systemOk;
    };
    const Case cases[] = {
        {"12.5", true, 12.5, 12.5, false},   {" -3", true, -3, -3, true},       {"+3", true, 3, 3, true},
        {"1e3", true, 1000, 1000, true},     {"1.5E-2", true, 0.015, 0.015, false},
        {"12,5", false, 0, 12.5, true},      {"12.", false, 0, 12, false},      {".5", false, 0, 0.5, false},
        {"1 ", false, 0, 1, true},           {"", false, 0, 0, false},          {"abc", false, 0, 0, false},
        {"1e", false, 0, 0, false},          {"1.234,56", false, 0, 0, false},  {"-3,25", false, 0, -3.25, true},
        {" 7 ", false, 0, 7, true},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        // v is shared by both checked readers; it is cast to double so the exact expected literals
        // can be compared.
        long double v = 0;
        EXPECT_EQ(script::readStrict(text, v), c.strictOk) << c.text;
        if (c.strictOk) {
            EXPECT_EQ(static_cast<double>(v), c.strict) << c.text;
        }
        EXPECT_EQ(static_cast<double>(script::readTolerant(text)), c.tolerant) << c.text;
        EXPECT_EQ(script::readSystem(text, v), c.systemOk) << c.text;
    }
    // With a decimal point in force, readTolerant still takes a comma. readSystemDef gives 0 for
    // text the current separator rejects, so "12,5" reads as 0.
    const ScopedRegionalSettings point(withDecimal(u'.'));
    EXPECT_EQ(static_cast<double>(script::readTolerant(u"12,5")), 12.5);
    EXPECT_EQ(static_cast<double>(script::readSystemDef(u"12.5")), 12.5);
    EXPECT_EQ(static_cast<double>(script::readSystemDef(u"12,5")), 0);
}

TEST(ScriptNumbers, GeneralFormat)
{
    // formatGeneral keeps at most 15 significant digits. 1234567890123456 has 16, so it switches
    // to exponent form rounded to 1,23456789012346E15. The same limit hides binary noise: 0.1+0.2
    // prints as "0,3" and 1/3 as fifteen threes.
    const ScopedRegionalSettings polish(RegionalSettings::polish());
    struct Case {
        long double value;
        const char* text;
    };
    const Case cases[] = {
        {25, "25"}, {12.5L, "12,5"}, {-0.25L, "-0,25"}, {0, "0"}, {1e20L, "1E20"}, {1.5e-7L, "1,5E-7"},
        {0.00001L, "0,00001"}, {123456789012345.0L, "123456789012345"},
        {1234567890123456.0L, "1,23456789012346E15"}, {1.0L / 3, "0,333333333333333"}, {2.675L, "2,675"},
        {0.1L + 0.2L, "0,3"}, {100, "100"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(script::formatGeneral(c.value), QString::fromLatin1(c.text)) << c.text;
}

TEST(ScriptNumbers, Masks)
{
    struct Case {
        const char* mask;
        long double value;
        const char* text;
    };
    // The result is as wide as the mask, with digits right-aligned in the # slots and literal text
    // such as "Nr " kept. A value too wide for the mask widens the result ("12345" under "##").
    // Under "#,###.##" the value -1234.5 is printed without its group comma and fills all eight
    // characters.
    const Case cases[] = {
        {"###,###.##", 1234.5L, "  1,234.50"},
        {"###.##", -1.5L, " -1.50"},
        {"#.##", -1.5L, "-1.50"},
        {"##", 12345, "12345"},
        {"##", -12345, "-12345"},
        {"###,###", 12, "     12"},
        {"Nr ###", 5, "Nr   5"},
        {"###.##", 0, "  0.00"},
        {"#,###.##", -1234.5L, "-1234.50"},
        {"###", 2.5L, "  3"}, // ties away from zero in the decimal text
        {"##.#", 1.25L, " 1.3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(script::formatMask(QString::fromLatin1(c.mask), c.value), QString::fromLatin1(c.text))
            << c.mask << " " << static_cast<double>(c.value);
}

// ---- values over a small script ------------------------------------------------------------

class ScriptValues : public ScriptTest {
protected:
    // The script defines LABEL1 at X 100, Y 20.5, width 30 with text ABC, P3ITEM whose Y is the
    // expression [1]*2, and a variable VAR. The parameters give a decimal-comma number, an empty
    // value, a text, a negative number and a padded " 7 ".
    void SetUp() override
    {
        ScriptTest::SetUp();
        read(QStringLiteral("T NAME LABEL1=100,20.5,30|ABC\n"
                            "P3 NAME P3ITEM=10,[1]*2|x\n"
                            "SET VAR = 5\n"));
        items.AddParamItems({"1=12,5", "2=", "3=Jan", "12=-1,5", "5=1234,56", "6=  7 "});
    }

    // Declared before values and kept for the whole test, so every case reads and writes with a
    // decimal comma unless a test scopes other settings on top.
    ScopedRegionalSettings polish_{RegionalSettings::polish()};
    TScriptValues values{items};
};

// Worked cases: "[1]*2" reads "12,5" as 12.5, giving 25. "(1+2)*[12]" is 3 × -1.5 = -4.5.
// "P3ITEM.Y" evaluates its own [1]*2 to 25. An empty parameter counts as 0, so "[2]+1" gives 1.
// Text that cannot be computed, including "1/0", gives 0.
TEST_F(ScriptValues, Coordinates)
{
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"12.5", 12.5}, {" -4", -4}, {"10+2.5", 12.5}, {"[1]*2", 25}, {"", 0}, {"abc", 0}, {"LABEL1.X+1", 101},
        {"LABEL1.Y", 20.5}, {"(1+2)*[12]", -4.5}, {"1/0", 0}, {"[2]+1", 1}, {"2^3", 8}, {"[6]", 7},
        {"P3ITEM.Y", 25}, {"SQRT(16)", 4}, {"7 MOD 3", 1}, {"1e-2", 0.01}, {"-2^2", 0},
        {"LABEL1.X+2^3", 100}, // next to a name, 2^3 is looked up as a name
        {"-[12]", 1.5}, {"2-[12]", 3.5}, {"[12]*-[12]", -2.25}, // a negative parameter is one operand
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(static_cast<double>(values.CoordinateValue(QString::fromLatin1(c.text))), c.value) << c.text;
}

// With a point separator the results are also written with a point. Once parameter 1 is changed to
// "12.5", EVAL reads it and doubles it to 25.
TEST_F(ScriptValues, CoordinatesUnderDecimalPoint)
{
    const ScopedRegionalSettings point(withDecimal(u'.'));
    EXPECT_DOUBLE_EQ(static_cast<double>(values.CoordinateValue(QStringLiteral("10/4"))), 2.5);
    EXPECT_EQ(values.ArithmeticValue(QStringLiteral("10/4")), QStringLiteral("2.5"));
    items.Item(items.FindParam(1)).Value = QStringLiteral("12.5");
    EXPECT_EQ(values.EvaluateByPrefix(QStringLiteral("EVAL [1]*2")), QStringLiteral("25"));
}

// The prefix word is matched without regard to case and after leading spaces. EVAL computes a
// number or gives empty text. STR joins with + and removes the first occurrence with -, so
// "abcabc" minus "b" leaves "acabc". TEXT[n] picks the n-th character, or a space past the end. A
// bracketed unknown name comes back upper-cased, and plain text is returned untouched.
TEST_F(ScriptValues, EvaluateByPrefix)
{
    // Sets the page counter read by "[PAGE]" and "STR [PAGE]…"; no table is stepped, so
    // RECORDCOUNT stays 0.
    items.PageCounter = 3;
    values.Assign(QStringLiteral("LABEL1"), QStringLiteral("ABC"));
    struct Case {
        const char* text;
        QString value;
    };
    const Case cases[] = {
        {"EVAL [1]*2", "25"},
        {"EVAL -[12]", "1,5"},
        {"eval [5]/2", "617,28"},
        {"  EVAL 1/0", ""},
        {"EVAL [3]+1", ""}, // a text is no number
        {"STR 'Nr '+[3]", "Nr Jan"},
        {"STR 'a'+'b'", "ab"},
        {"STR 'abcabc'-'b'", "acabc"},
        {"STR '+'", "+"},
        {"STR 'x'+", "x"},
        {"STR LABEL1.TEXT[2]", "B"},
        {"STR LABEL1.TEXT[5]", " "},
        {"STR [PAGE]+'/'+RECORDCOUNT", "3/0"},
        {"STR [ 3 ]", "Jan"},
        {"STR [1+2]", ""}, // cut at the "+"
        {"STR NOBODY", ""},
        {"FORMAT [5]*1", "1234,56"},
        {"FORMAT [5]*1, ###,###.##", "  1,234,56"}, // the first point becomes the decimal separator
        {"FORMAT 1.5, #.##", "1,50"},
        {"[PAGE]", "3"},
        {"[ recno ]", "0"},
        {"[foo]", "FOO"},
        {"[a]b]", "[a]b]"},
        {" hello ", " hello "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(values.EvaluateByPrefix(QString::fromUtf8(c.text)), c.value) << c.text;
    // The date is written in the format of the current regional settings, so the expectation is
    // built the same way.
    EXPECT_EQ(values.EvaluateByPrefix(QStringLiteral("[DATE]")),
              RegionalSettings::current().formatDate(QDate::currentDate()));
}

// Assign trims the name and ignores case. It accepts a bracketed or bare parameter number ("[3]",
// " 12 "), and it drops a value for a parameter that does not exist (99). For an item it sets the
// item's text. A variable answers any suffix with its value (VAR.X is "5"), while an item's bare
// name gives empty text and needs .TEXT. An unset .H gives "0" and an unknown suffix gives empty
// text. TEXT[1+2] evaluates its index to 3, giving "C".
TEST_F(ScriptValues, LookupAndAssign)
{
    values.Assign(QStringLiteral("VAR"), QStringLiteral("5"));
    values.Assign(QStringLiteral("LABEL1"), QStringLiteral("ABC"));
    values.Assign(QStringLiteral("[3]"), QStringLiteral("Anna"));
    values.Assign(QStringLiteral(" 12 "), QStringLiteral("7"));
    values.Assign(QStringLiteral("99"), QStringLiteral("lost")); // no parameter 99
    values.Assign(QStringLiteral(" p3item "), QStringLiteral("set"));
    struct Case {
        const char* name;
        QString value;
    };
    const Case cases[] = {
        {"VAR", "5"}, {"var.X", "5"}, {"VAR.TEXT[1]", "5"}, {"LABEL1", ""}, {"LABEL1.TEXT", "ABC"},
        {"LABEL1.W", "30"}, {"LABEL1.X", "100"}, {"LABEL1.Y", "20,5"}, {"LABEL1.H", "0"}, {"LABEL1.Z", ""},
        {"LABEL1.TEXT[0]", " "}, {"LABEL1.TEXT[1.5]", " "}, {"LABEL1.TEXT[1+2]", "C"}, {"NOBODY", ""},
        {"3", "Anna"}, {"12", "7"}, {"99", ""}, {"P3ITEM", ""}, {"P3ITEM.TEXT", "set"}, {"P3ITEM.Y", "25"}, {"PAGE", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(values.Lookup(QString::fromLatin1(c.name)), c.value) << c.name;
    EXPECT_EQ(values.ParamValue(3), QStringLiteral("Anna"));
    // A parameter that was never added gives a null string.
    EXPECT_EQ(values.ParamValue(4), QString());
}

// Without a prefix, operands are compared as texts without regard to case, and $ tests whether one
// contains the other. With EVAL they are compared as numbers, and "12.5" on the right is read with
// a point as well as "12,5" with a comma. A bare operand is true when its value is not empty, and
// a failed computation is false.
TEST_F(ScriptValues, Conditions)
{
    struct Case {
        const char* condition;
        bool result;
    };
    const Case cases[] = {
        {"", true},
        {"  ", true},
        {"[2]=''", true},
        {"[1]=''", false},
        {"[3]='JAN'", true},
        {"[3]<>'Jan'", false},
        {"[3]<'K'", true},
        {"[3]>'K'", false},
        {"[3]<='JAN'", true},
        {"[3]>='JAO'", false},
        {"[3]$'A'", true},
        {"[3]$'x'", false},
        {"EVAL [1]<=12,5", true},
        {"EVAL [1]<12", false},
        {"EVAL [1]>=12,5", true},
        {"EVAL [1]>12", true},
        {"EVAL [1]=12.5", true},
        {"EVAL [1]<>12,5", false},
        {"EVAL [1]$5", true},
        {"EVAL 10>9", true},
        {"'10'>'9'", false}, // as texts
        {"STR [3]=STR 'Jan'", true},
        {"[3]", true},
        {"[2]", false},
        {"NOBODY", false},
        {"EVAL 1/0", false},
        {"'Ś'<'Ą'", true}, // by the code page's character codes
    };
    for (const Case& c : cases)
        EXPECT_EQ(values.Condition(QString::fromUtf8(c.condition)), c.result) << c.condition;
}

// Only [digits] is replaced. Doubled brackets give one literal level ("[[1]]" becomes "[1]"). A
// name that is not a number, a space inside, or a missing "]" leaves the text as is, and so does a
// stray "]" before the parameter, as in "x]y [1]". A missing parameter becomes empty text.
TEST_F(ScriptValues, ParameterSubstitution)
{
    struct Case {
        const char* line;
        QString result;
    };
    const Case cases[] = {
        {"a [1] b", "a 12,5 b"},
        {"[[1]]", "[1]"},
        {"price [[EUR]]", "price [EUR]"},
        {"[x] [3]", "[x] Jan"},
        {"x]y [1]", "x]y [1]"},
        {"[99]", ""},
        {"[ 1]", "[ 1]"},
        {"[1", "[1"},
        {"[1][3]", "12,5Jan"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(values.SubstituteParams(QString::fromLatin1(c.line)), c.result) << c.line;
}

// Each case first sets VAR. The function takes VAR as its target, as the first argument, and
// writes the result back, which Lookup then reads. Worked cases: ROUND -2.5 by 1 gives -3, so ties
// go away from zero. INC takes the leading number of "12 zł". INT and FRAC keep the sign. COPY
// counts from 1, treats 0 as 1, and gives empty text for a fractional count or a start past the
// end. PAD never shortens. An unknown function reports success and leaves the target alone.
TEST_F(ScriptValues, EvalFunctions)
{
    struct Case {
        const char* function;
        const char* start; // value of VAR before the call
        const char* arguments;
        QString result;
    };
    const Case cases[] = {
        {"ROUND", "-2,5", "VAR, 1", "-3"},
        {"ROUND", "2,4", "VAR, 1", "2"},
        {"ROUND", "1234,567", "VAR, 0.01", "1234,57"},
        {"ROUND", "0", "VAR, 0", "0"},
        {"ROUND", "7", "VAR, -2", "4"}, // the same rule with the step's sign
        {"INC", "5", "VAR, 2.5", "7,5"},
        {"INC", "12 zł", "VAR, 1", "13"},
        {"INT", "-7,9", "VAR", "-7"},
        {"FRAC", "-7,25", "VAR", "-0,25"},
        {"ODD", "3,9", "VAR", "1"},
        {"ODD", "4", "VAR", "0"},
        {"ODD", "-3", "VAR", "1"},
        {"UPCASE", "żółw", "VAR", "ŻÓŁW"},
        {"LOCASE", "ŻÓŁW", "VAR", "żółw"},
        {"TRIM", "  a b  ", "VAR", "a b"},
        {"COPY", "abcdef", "VAR, 2, 3", "bcd"},
        {"COPY", "abcdef", "VAR, 0, 2", "ab"},
        {"COPY", "abcdef", "VAR, 2, 2.5", ""},
        {"COPY", "abcdef", "VAR, 10, 2", ""},
        {"PAD", "ab", "VAR, 5", "ab   "},
        {"PAD", "ab", "VAR, 5, *", "ab***"},
        {"PAD", "abcdef", "VAR, 3", "abcdef"},
        {"LEFTPAD", "7", "VAR, 3, 0", "007"},
        {"SAY", "1234,56", "VAR", "jedentysiąc dwieścietrzydzieścicztery zł pięćdziesiątsześć gr"},
        {"FORMAT", "1234,5", "VAR, ###,###.##", "  1,234.50"},
        {"FORMAT", "abc", "VAR, #.##", "0.00"},
        {"NOSUCH", "x", "VAR", "x"},
    };
    for (const Case& c : cases) {
        values.Assign(QStringLiteral("VAR"), QString::fromUtf8(c.start));
        EXPECT_TRUE(values.EvalFunction(QString::fromLatin1(c.function), QString::fromUtf8(c.arguments))) << c.function;
        EXPECT_EQ(values.Lookup(QStringLiteral("VAR")), c.result) << c.function << " " << c.start;
    }
    // A bracketed parameter as the target.
    EXPECT_TRUE(values.EvalFunction(QStringLiteral("ROUND"), QStringLiteral("[1], 1")));
    // Parameter 1 holds 12.5, and rounding by 1 takes the tie up to 13.
    EXPECT_EQ(values.ParamValue(1), QStringLiteral("13"));
    // A step of 0 with a value to round fails and leaves the target alone.
    values.Assign(QStringLiteral("VAR"), QStringLiteral("5"));
    EXPECT_FALSE(values.EvalFunction(QStringLiteral("ROUND"), QStringLiteral("VAR, 0")));
    EXPECT_EQ(values.Lookup(QStringLiteral("VAR")), QStringLiteral("5"));
}

TEST_F(ScriptValues, SelfReferringNamesEndEmpty)
{
    // A.X refers to itself, and A.Y and B.X refer to each other. Such cycles end as empty text or
    // 0 instead of recursing. An empty operand spoils the whole EVAL, so "B.X+1" is empty, not 1.
    read(QStringLiteral("T NAME A=A.X+1,B.X|x\nT NAME B=A.Y*2,0|y\n"));
    EXPECT_EQ(values.CoordinateValue(QStringLiteral("A.X")), 0);
    EXPECT_EQ(values.Lookup(QStringLiteral("A.Y")), QString());
    EXPECT_EQ(values.EvaluateByPrefix(QStringLiteral("EVAL B.X+1")), QString());
}

TEST_F(ScriptValues, TextsAScriptBuildsStopAtTheirLongest)
{
    // Each half is 10 characters over half the limit. Two halves joined, a line substituted with
    // three copies, or padding to two billion characters are each cut to exactly kMaxTextLength,
    // while one half plus a character still fits whole.
    const QString half(TScriptValues::kMaxTextLength / 2 + 10, u'a');
    values.Assign(QStringLiteral("VAR"), half);
    // Joined, a text doubles; substituted into a line, a parameter as often as named.
    EXPECT_EQ(values.EvaluateByPrefix(QStringLiteral("STR VAR+VAR+VAR")).size(), TScriptValues::kMaxTextLength);
    EXPECT_EQ(values.EvaluateByPrefix(QStringLiteral("STR VAR+'b'")), half + u'b');
    values.Assign(QStringLiteral("[1]"), half);
    EXPECT_EQ(values.SubstituteParams(QStringLiteral("[1] [1] [1]")).size(), TScriptValues::kMaxTextLength);
    EXPECT_EQ(values.SubstituteParams(QStringLiteral("[1]!")), half + u'!');
    EXPECT_TRUE(values.EvalFunction(QStringLiteral("PAD"), QStringLiteral("VAR, 2000000000")));
    EXPECT_EQ(values.Lookup(QStringLiteral("VAR")).size(), TScriptValues::kMaxTextLength);
}

// StartWork(3) allows three units of work. The coordinate uses two of them and the first Lookup
// the third. The fourth evaluation goes past the limit, and from then on every evaluation is
// empty. WorkDone keeps counting beyond 3, and StartWork resets it to 0 and gives a new budget.
TEST_F(ScriptValues, AJobsEvaluationsStopAtItsLimitAndStartAgain)
{
    values.Assign(QStringLiteral("VAR"), QStringLiteral("5"));
    values.StartWork(3);
    EXPECT_EQ(values.CoordinateValue(QStringLiteral("LABEL1.X+1")), 101); // the arithmetic and one look-up
    EXPECT_FALSE(values.WorkExhausted());
    EXPECT_EQ(values.Lookup(QStringLiteral("VAR")), QStringLiteral("5"));
    EXPECT_FALSE(values.WorkExhausted());
    // Past the limit every evaluation is empty, however simple.
    EXPECT_EQ(values.Lookup(QStringLiteral("VAR")), QString());
    EXPECT_EQ(values.CoordinateValue(QStringLiteral("1+1")), 0);
    EXPECT_TRUE(values.WorkExhausted());
    EXPECT_GT(values.WorkDone(), 3);
    values.StartWork(100);
    EXPECT_EQ(values.WorkDone(), 0);
    EXPECT_EQ(values.Lookup(QStringLiteral("VAR")), QStringLiteral("5"));
}

// ---- tables -----------------------------------------------------------------------------------

TEST_F(ScriptValues, DataFileTableSteppedBothWays)
{
    // The header " TABLE OSOBY,3,100 " gives the table name, 3 fields and 100 as the first
    // parameter, and surrounding spaces are allowed. Rows split fields at "</>" and end at
    // ENDTABLE in any case. Lines before the header are skipped.
    items.DataFile = write(QStringLiteral("dane.txt"),
                           QStringLiteral("intro\n TABLE OSOBY,3,100 \nJan</>Kowalski</>12,5\n  Anna</>Nowak  \n"
                                          "endtable\nTABLE INNA,1,200\nx\nENDTABLE\n"));
    // Fields 100–102 followed by RECNO/RECORDCOUNT/RECORDLEFT. RECORDLEFT is count - recno + 1 (2
    // on row 1, 1 on row 2), and it stays 2 at RECNO 0.
    auto fields = [&] {
        return values.ParamValue(100) + u'|' + values.ParamValue(101) + u'|' + values.ParamValue(102) + u'|'
            + values.EvaluateByPrefix(QStringLiteral("[RECNO]")) + u'/'
            + values.EvaluateByPrefix(QStringLiteral("[RECORDCOUNT]")) + u'/'
            + values.EvaluateByPrefix(QStringLiteral("[RECORDLEFT]"));
    };
    values.StepTable(QStringLiteral("osoby"), true);
    EXPECT_EQ(items.Table.FieldCount, 3);
    EXPECT_EQ(fields(), QStringLiteral("Jan|Kowalski|12,5|1/2/2"));
    values.StepTable(QStringLiteral("OSOBY"), true);
    // The second row has no third field, so parameter 102 is empty, and its fields lose their
    // surrounding spaces.
    EXPECT_EQ(fields(), QStringLiteral("Anna|Nowak||2/2/1"));
    values.StepTable(QStringLiteral("OSOBY"), true); // stays on the last row
    EXPECT_EQ(fields(), QStringLiteral("Anna|Nowak||2/2/1"));
    values.StepTable(QStringLiteral("OSOBY"), false);
    EXPECT_EQ(fields(), QStringLiteral("Jan|Kowalski|12,5|1/2/2"));
    values.StepTable(QStringLiteral("OSOBY"), false);
    // Stepping back from row 1 goes to RECNO 0 with every field empty, and stepping back again
    // stays there. An empty field counts as 0 in EVAL.
    EXPECT_EQ(fields(), QStringLiteral("|||0/2/2"));
    values.StepTable(QStringLiteral("OSOBY"), false);
    EXPECT_EQ(fields(), QStringLiteral("|||0/2/2"));
    EXPECT_EQ(values.EvaluateByPrefix(QStringLiteral("EVAL [102]*2")), QStringLiteral("0"));

    values.StepTable(QStringLiteral("INNA"), true);
    EXPECT_EQ(values.ParamValue(200), QStringLiteral("x"));
    // An unknown table clears the table's name and count, and so does a data file that is missing.
    values.StepTable(QStringLiteral("BRAK"), true);
    EXPECT_EQ(items.Table.Name, QString());
    EXPECT_EQ(items.Table.RecordCount, 0);

    items.DataFile = dir_.filePath(QStringLiteral("missing.txt"));
    values.StepTable(QStringLiteral("OSOBY"), true);
    EXPECT_EQ(items.Table.RecordCount, 0);
}

TEST_F(ScriptValues, RegisteredDataSet)
{
    // Line breaks inside a field are read as single spaces, so "A\r\nB\nC" becomes "A B C". A null
    // data set is accepted without effect.
    items.AddTable(std::make_shared<TRowsDataSet>(
        QStringLiteral("Klienci"), QStringList{"NAZWA", "MIASTO"},
        std::vector<QStringList>{{"A\r\nB\nC", "X"}, {"D", "Y"}}));
    items.AddTable(nullptr);
    // A lookup is written "TABLE:FIELD" or "TABLE:COMMAND" in any case. Moves (NEXT, FIRST, PRIOR,
    // LAST) give "0", BOF and EOF give "1" or "0", and NEXT past the last row sets EOF. An unknown
    // table gives EOF "1" and empty text for anything else.
    const char* const steps[][2] = {
        {"KLIENCI:NAZWA", "A B C"}, {"klienci:miasto", "X"}, {"KLIENCI:RECNO", "1"}, {"KLIENCI:COUNT", "2"},
        {"KLIENCI:BOF", "1"},       {"KLIENCI:NEXT", "0"},     {"KLIENCI:NAZWA", "D"},   {"KLIENCI:EOF", "0"},
        {"KLIENCI:LEFT", "0"},      {"KLIENCI:NEXT", "0"},     {"KLIENCI:EOF", "1"},     {"KLIENCI:FIRST", "0"},
        {"KLIENCI:NAZWA", "A B C"}, {"KLIENCI:PRIOR", "0"},    {"KLIENCI:BOF", "1"},     {"KLIENCI:LAST", "0"},
        {"KLIENCI:MIASTO", "Y"},    {"KLIENCI:BRAK", ""},      {"NIEMA:EOF", "1"},       {"NIEMA:NEXT", ""},
        {"NIEMA:X", ""},
    };
    for (const auto& s : steps)
        EXPECT_EQ(values.Lookup(QString::fromLatin1(s[0])), QString::fromLatin1(s[1])) << s[0];
    // TableCommand gives 0 when a move succeeds, 1 for a true flag, and -1 when the table is
    // unknown.
    EXPECT_EQ(values.TableCommand(QStringLiteral("KLIENCI"), QStringLiteral("FIRST"), QStringLiteral("KLIENCI:FIRST")), 0);
    EXPECT_EQ(values.TableCommand(QStringLiteral("NIEMA"), QStringLiteral("EOF"), QStringLiteral("NIEMA:EOF")), 1);
    EXPECT_EQ(values.TableCommand(QStringLiteral("NIEMA"), QStringLiteral("NEXT"), QStringLiteral("NIEMA:NEXT")), -1);
}

TEST_F(ScriptValues, Queries)
{
    const QString connection = QStringLiteral("scriptvalues");
    {
        // db and q live only in this block, so no handle to the connection is left when the script
        // uses it by name and removeDatabase drops it at the end.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("create table t(liczba integer, slowo text, kwota real)")));
        ASSERT_TRUE(q.exec(QStringLiteral("insert into t values (1, 'jeden', 1.5), (2, 'dwa', 2.5), (3, 'trzy', 3.5)")));
    }
    // Q1 binds a positional "?" and Q2 a named ":k", and each fills the data set named after
    // TABLE. BAD holds SQL that cannot run.
    read(QStringLiteral("SQL Q1 TABLE T1\nselect slowo from t\n where liczba >= ? order by liczba\nENDPROC\n"
                        "SQL Q2 TABLE T2\nselect liczba from t where kwota > :k order by liczba\nENDPROC\n"
                        "SQL BAD\nselect nothing from nowhere\nENDPROC\n"));
    items.AddParamItems({"1=2", "2=2,5"});
    items.QueryConnection = connection;

    // The argument "[1]" evaluates to 2, so liczba >= 2 selects two rows, starting at "dwa".
    values.PrepareQuery(QStringLiteral("Q1"), QStringLiteral("[1]"));
    EXPECT_EQ(values.Lookup(QStringLiteral("T1:SLOWO")), QStringLiteral("dwa"));
    EXPECT_EQ(values.Lookup(QStringLiteral("T1:COUNT")), QStringLiteral("2"));
    values.Lookup(QStringLiteral("T1:NEXT"));
    EXPECT_EQ(values.Lookup(QStringLiteral("T1:SLOWO")), QStringLiteral("trzy"));
    // Prepared again: the same data set, reopened with the new parameter.
    values.PrepareQuery(QStringLiteral("Q1"), QStringLiteral("'1'"));
    EXPECT_EQ(values.Lookup(QStringLiteral("T1:SLOWO")), QStringLiteral("jeden"));
    EXPECT_EQ(values.Lookup(QStringLiteral("T1:COUNT")), QStringLiteral("3"));

    // Parameter 2 holds "2,5", which is bound as the real 2.5, so kwota > 2.5 leaves only liczba
    // 3.
    values.PrepareQuery(QStringLiteral("Q2"), QStringLiteral("[2]")); // a real parameter
    EXPECT_EQ(values.Lookup(QStringLiteral("T2:LICZBA")), QStringLiteral("3"));

    values.PrepareQuery(QStringLiteral("BAD"), QString());
    EXPECT_EQ(values.Lookup(QStringLiteral("BAD:COUNT")), QString()); // not open: -1, then no field
    values.PrepareQuery(QStringLiteral("NONE"), QString());
    EXPECT_EQ(values.Lookup(QStringLiteral("NONE:EOF")), QStringLiteral("1"));

    // After CloseQueries the data sets are gone and lookups are empty. With an unknown connection,
    // preparing a query registers no data set.
    items.CloseQueries();
    EXPECT_EQ(values.Lookup(QStringLiteral("T1:SLOWO")), QString());
    items.QueryConnection = QStringLiteral("no such connection");
    values.PrepareQuery(QStringLiteral("Q1"), QStringLiteral("[1]"));
    EXPECT_EQ(items.QueryDataSet(QStringLiteral("T1")), nullptr);
    QSqlDatabase::removeDatabase(connection);
}

} // namespace
