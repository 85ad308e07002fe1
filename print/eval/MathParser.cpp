/*
 * Evaluates an arithmetic text to a long double with a table-driven shift-reduce automaton. Parse
 * resets the stack and reads one token at a time with nextToken. A token is a number, an operator,
 * a function name, MOD, a variable's value from OnGetVar, "!" or Bad. kActions, indexed by the
 * state on top of the stack and the token's kind, chooses to shift, reduce, accept, fail or report
 * an error. A reduction computes its value from the popped entries and pushes it in the state
 * kGoto gives. Syntax errors stop the loop with errorCode_, while math errors only set mathError_.
 * Both leave a zero result and parseFailed_ set.
 */
#include "print/eval/MathParser.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace quarn {

namespace {

using Kind = TMathParser::TokenKind;
using Fn = TMathParser::Function;

// ---- the automaton -------------------------------------------------------------

enum class Act : std::uint8_t { Error, Shift, Reduce, Accept, Fail };

// arg is the next state for Shift, the rule number for Reduce, and the error code for Error.
struct Action {
    Act act = Act::Error;
    std::uint8_t arg = TMathParser::OperandExpected;
};

// kKinds must match the number of TokenKind values, because idx indexes each row with a kind.
constexpr int kStates = 81; // states 0..29, 40 and 80 are used
constexpr int kKinds = 13;

using ActionRow = std::array<Action, kKinds>;

constexpr int idx(Kind k) { return static_cast<int>(k); }

constexpr ActionRow rowOf(Action otherwise)
{
    ActionRow row{};
    for (Action& a : row)
        a = otherwise;
    return row;
}

constexpr Action shift(int state) { return {Act::Shift, static_cast<std::uint8_t>(state)}; }
constexpr Action reduce(int rule) { return {Act::Reduce, static_cast<std::uint8_t>(rule)}; }
constexpr Action error(int code) { return {Act::Error, static_cast<std::uint8_t>(code)}; }

// Every cell starts as an OperandExpected error. In the operand states, a minus shifts to 5, "("
// to 9, a number to 10 and a function name to 11.
constexpr auto kActions = [] {
    std::array<ActionRow, kStates> t{};
    for (ActionRow& row : t)
        row = rowOf(error(TMathParser::OperandExpected));

    // States in which an operand is expected.
    for (int s : {0, 9, 12, 13, 14, 15, 16, 20, 40}) {
        t[s] = rowOf(error(TMathParser::OperandExpected));
        t[s][idx(Kind::Minus)] = shift(5);
        t[s][idx(Kind::Open)] = shift(9);
        t[s][idx(Kind::Number)] = shift(10);
        t[s][idx(Kind::Function)] = shift(11);
        t[s][idx(Kind::Fail)] = {Act::Fail, 0};
    }
    // After a unary minus: no second minus.
    t[5] = rowOf(error(TMathParser::OperandExpected));
    t[5][idx(Kind::Number)] = shift(10);
    t[5][idx(Kind::Function)] = shift(11);
    t[5][idx(Kind::Open)] = shift(9);

    // State 1 holds a complete expression over the bottom entry. Only End accepts there, and only
    // + and − continue it.
    t[1] = rowOf(error(TMathParser::OperatorExpected));
    t[1][idx(Kind::End)] = {Act::Accept, 0};
    t[1][idx(Kind::Plus)] = shift(12);
    t[1][idx(Kind::Minus)] = shift(13);

    // A row built on a reduction reduces on every kind it does not shift, so a bad token is
    // reported only once the reductions reach a state with an error entry. State 2, a term, shifts
    // * and / and otherwise becomes an expression.
    t[2] = rowOf(reduce(3));
    t[2][idx(Kind::Times)] = shift(14);
    t[2][idx(Kind::Divide)] = shift(15);

    t[3] = rowOf(reduce(6));
    t[3][idx(Kind::Mod)] = shift(40);

    t[4] = rowOf(reduce(8));
    t[4][idx(Kind::Power)] = shift(16);

    t[6] = rowOf(reduce(10));
    t[8] = rowOf(reduce(12));
    t[10] = rowOf(reduce(15));

    // After a function name only "(" may follow, so "SIN 1" reports OpenExpected.
    t[11] = rowOf(error(TMathParser::OpenExpected));
    t[11][idx(Kind::Open)] = shift(20);

    t[17] = rowOf(reduce(9));

    // State 19 is inside plain parentheses and state 28 is inside a function's parentheses. The
    // ")" shifts to 27 or 29 respectively.
    t[19] = rowOf(error(TMathParser::OperatorOrCloseExpected));
    t[19][idx(Kind::Plus)] = shift(12);
    t[19][idx(Kind::Minus)] = shift(13);
    t[19][idx(Kind::Close)] = shift(27);

    t[21] = rowOf(reduce(1));
    t[21][idx(Kind::Times)] = shift(14);
    t[21][idx(Kind::Divide)] = shift(15);

    t[22] = rowOf(reduce(2));
    t[22][idx(Kind::Times)] = shift(14);
    t[22][idx(Kind::Divide)] = shift(15);

    t[23] = rowOf(reduce(4));
    t[24] = rowOf(reduce(5));
    t[25] = rowOf(reduce(7));
    t[27] = rowOf(reduce(14));

    t[28] = rowOf(error(TMathParser::OperatorOrCloseExpected));
    t[28][idx(Kind::Plus)] = shift(12);
    t[28][idx(Kind::Minus)] = shift(13);
    t[28][idx(Kind::Close)] = shift(29);

    t[29] = rowOf(reduce(16));
    t[80] = rowOf(reduce(100));
    return t;
}();

// Left-hand sides of the grammar and the goto table.
enum Lhs : std::uint8_t { Expression, Term, Factor, Unary, Simple, Primary, kLhsCount };

constexpr std::uint8_t kNoGoto = 0xFF;

// After a reduction pops its entries, the state then on top and the rule's left side pick the
// state for the pushed result. kNoGoto marks pairs the tables never reach.
constexpr auto kGoto = [] {
    std::array<std::array<std::uint8_t, kStates>, kLhsCount> g{};
    for (auto& row : g)
        for (auto& s : row)
            s = kNoGoto;
    g[Expression][0] = 1;
    g[Expression][9] = 19;
    g[Expression][20] = 28;
    for (int from : {0, 9, 20})
        g[Term][from] = 2;
    g[Term][12] = 21;
    g[Term][13] = 22;
    for (int from : {0, 9, 20, 12, 13})
        g[Factor][from] = 3;
    g[Factor][14] = 23;
    g[Factor][15] = 24;
    g[Factor][16] = 25;
    g[Factor][40] = 80;
    // State 4 shifts ^ before reducing, so powers group to the right. For example, 2^3^2 gives 2^9
    // = 512.
    for (int from : {0, 9, 20, 12, 13, 14, 15, 16, 40}) {
        g[Unary][from] = 4;
        g[Simple][from] = 6;
    }
    g[Simple][5] = 17;
    for (int from : {0, 9, 20, 12, 13, 14, 15, 16, 40, 5})
        g[Primary][from] = 8;
    return g;
}();

struct Rule {
    Lhs lhs;
    int length;
};

// Gives each rule's left side and the number of entries its reduction pops. Rule 100 is MOD, and
// the default covers rule 15, a single number.
constexpr Rule ruleOf(int rule)
{
    switch (rule) {
    case 1: case 2: return {Expression, 3};
    case 3: return {Expression, 1};
    case 4: case 5: return {Term, 3};
    case 6: return {Term, 1};
    case 7: case 100: return {Factor, 3};
    case 8: return {Factor, 1};
    case 9: return {Unary, 2};
    case 10: return {Unary, 1};
    case 12: return {Simple, 1};
    case 14: return {Primary, 3};
    case 16: return {Primary, 4};
    default: return {Primary, 1}; // 15
    }
}

// ---- arithmetic ---------------------------------------------------------------

// The nearest integer, halves to the even neighbour.
long double roundHalfEven(long double x)
{
    // For example, 2.5 gives 2, 3.5 gives 4, and −2.5 has floor −3 and remainder 0.5, so it gives
    // −2.
    const long double f = std::floor(x);
    const long double d = x - f;
    if (d > 0.5L)
        return f + 1;
    if (d < 0.5L)
        return f;
    return std::fmod(f, 2.0L) == 0 ? f : f + 1;
}

// ---- the lexer's helpers ---------------------------------------------------------

constexpr bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
constexpr bool isLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
constexpr char16_t upper(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }

struct FunctionName {
    const char* name;
    Fn function;
};
// Matching needs equal lengths, so SQR and SQRT cannot match each other whatever their order.
constexpr FunctionName kFunctions[] = {
    {"ABS", Fn::Abs},     {"ATAN", Fn::Atan}, {"COS", Fn::Cos},   {"EXP", Fn::Exp},
    {"LN", Fn::Ln},       {"ROUND", Fn::Round}, {"SIN", Fn::Sin}, {"SQRT", Fn::Sqrt},
    {"SQR", Fn::Sqr},     {"TRUNC", Fn::Trunc},
};

// The comparison ignores case for ASCII letters only, and word must be written in capitals.
bool sameWord(const char16_t* text, qsizetype length, const char* word)
{
    const auto n = static_cast<qsizetype>(std::strlen(word));
    if (n != length)
        return false;
    for (qsizetype i = 0; i < n; ++i)
        if (upper(text[i]) != char16_t(word[i]))
            return false;
    return true;
}

constexpr long double kPow10[] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L,
};

// Converts a number text of digits, at most one point and an optional exponent
// ("E", optional sign, digits) to extended. False when the text is not such a number
// or lies beyond the range of the type.
bool convertNumber(const char16_t* text, qsizetype length, long double& value)
{
    std::uint64_t mantissa = 0;
    int significant = 0;
    int scale = 0;       // decimal exponent of the kept digits
    int integerDigits = 0; // significant digits before the point, for range checks
    bool tooManyDigits = false;
    bool afterPoint = false;
    qsizetype i = 0;
    for (; i < length && (isDigit(text[i]) || text[i] == u'.'); ++i) {
        if (text[i] == u'.') {
            if (afterPoint)
                return false;
            afterPoint = true;
            continue;
        }
        const int d = text[i] - u'0';
        // Zeros before the first significant digit are dropped. After the point, each one lowers
        // the scale, so "0.05" keeps mantissa 5 with scale −2.
        if (mantissa == 0 && d == 0 && !tooManyDigits) {
            if (afterPoint)
                --scale;
            continue;
        }
        if (!afterPoint)
            ++integerDigits;
        // Up to 19 digits fit in a uint64_t. Any further digit only sets tooManyDigits, which
        // sends the number to the from_chars path below, so the unkept digits never need a scale.
        if (significant < 19) {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(d);
            ++significant;
            if (afterPoint)
                --scale;
        } else {
            tooManyDigits = true;
        }
    }
    int exponent = 0;
    if (i < length) { // the exponent part
        ++i;          // "E"
        bool negative = false;
        if (i < length && (text[i] == u'+' || text[i] == u'-'))
            negative = text[i++] == u'-';
        // An exponent mark with no digits after it, such as "1E" or "1E+", is not a number.
        if (i == length)
            return false;
        // readNumber lets at most four exponent digits through, so this sum cannot overflow an
        // int.
        for (; i < length; ++i)
            exponent = exponent * 10 + (text[i] - u'0');
        if (negative)
            exponent = -exponent;
    }
    // A number made only of zeros, such as "0.000", is exactly zero whatever its exponent.
    if (mantissa == 0) {
        value = 0;
        return true;
    }
    const int e = exponent + scale;
    if (!tooManyDigits && e >= -27 && e <= 27) {
        // Both operands exact, so one correctly rounded operation.
        const auto m = static_cast<long double>(mantissa);
        value = e >= 0 ? m * kPow10[e] : m / kPow10[-e];
        return true;
    }
    // A text from readNumber has at most 80 digits and points plus a mark, a sign and four digits,
    // so it fits the buffer whole.
    char buffer[128];
    qsizetype n = 0;
    for (qsizetype k = 0; k < length && n < qsizetype(sizeof buffer); ++k)
        buffer[n++] = static_cast<char>(text[k]);
    long double v = 0;
    const auto [end, ec] = std::from_chars(buffer, buffer + n, v);
    if (ec == std::errc::result_out_of_range) {
        // An out-of-range result counts as too large when the exponent plus the integer digits is
        // positive, as in "1E5000". Otherwise it counts as too small and becomes zero, as in
        // "1E-5000".
        if (exponent + integerDigits > 0)
            return false; // beyond the largest extended
        value = 0;        // smaller than the smallest one
        return true;
    }
    if (ec != std::errc() || end != buffer + n)
        return false;
    value = v;
    return true;
}

} // namespace

// ---- lexer ------------------------------------------------------------------------

void TMathParser::nextToken()
{
    // QString stores 16-bit code units, which are read here as char16_t.
    const auto* text = reinterpret_cast<const char16_t*>(parseString_.constData());
    const qsizetype length = parseString_.size();
    // Only spaces are skipped between tokens.
    while (position_ < length && text[position_] == u' ')
        ++position_;
    tokenFunction_ = Function::None;
    tokenValue_ = 0;
    if (position_ >= length) {
        tokenKind_ = TokenKind::End;
        return;
    }
    const char16_t c = text[position_];
    if (c == u'!') {
        tokenKind_ = TokenKind::Fail;
        ++position_;
        return;
    }
    if (isDigit(c) || c == u'.') {
        readNumber(position_);
        return;
    }
    if (isLetter(c)) {
        readWord(position_);
        return;
    }
    switch (c) {
    case u'(': tokenKind_ = TokenKind::Open; break;
    case u')': tokenKind_ = TokenKind::Close; break;
    case u'*': tokenKind_ = TokenKind::Times; break;
    case u'+': tokenKind_ = TokenKind::Plus; break;
    case u'-': tokenKind_ = TokenKind::Minus; break;
    case u'/': tokenKind_ = TokenKind::Divide; break;
    case u'^': tokenKind_ = TokenKind::Power; break;
    // A Bad token leaves position_ on its character. No table entry shifts or accepts Bad, so
    // parsing ends in a syntax error.
    default: tokenKind_ = TokenKind::Bad; return;
    }
    ++position_;
}

void TMathParser::readNumber(qsizetype start)
{
    constexpr qsizetype kMaxRun = 80;
    const auto* text = reinterpret_cast<const char16_t*>(parseString_.constData());
    const qsizetype length = parseString_.size();
    qsizetype i = start;
    const bool leadingPoint = text[i] == u'.';
    if (leadingPoint) {
        ++i; // a run that begins with a point ends before its second point
        while (i < length && i - start < kMaxRun && isDigit(text[i]))
            ++i;
    } else {
        while (i < length && i - start < kMaxRun && (isDigit(text[i]) || text[i] == u'.'))
            ++i;
    }
    // A lone point as the very first character is Bad without reaching convertNumber.
    if (leadingPoint && i - start == 1 && start == 0) {
        tokenKind_ = TokenKind::Bad;
        return;
    }
    // At most four exponent digits join the number, and a fifth digit starts a new token.
    if (i < length && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        if (i < length && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        for (int k = 0; k < 4 && i < length && isDigit(text[i]); ++k)
            ++i;
    }
    position_ = i;

    // A leading point reads as if "0" stood in front of it; the digits alone decide the
    // value, so the "0" need not be written out.
    long double value = 0;
    // Setting BadNumber ends Parse's loop before the table is consulted.
    if (!convertNumber(text + start, i - start, value)) {
        tokenKind_ = TokenKind::Bad;
        errorCode_ = BadNumber;
        return;
    }
    tokenKind_ = TokenKind::Number;
    tokenValue_ = value;
}

void TMathParser::readWord(qsizetype start)
{
    const auto* text = reinterpret_cast<const char16_t*>(parseString_.constData());
    const qsizetype length = parseString_.size();
    qsizetype i = start;
    // After the first letter, a word may continue with letters, digits and underscores.
    while (i < length && (isLetter(text[i]) || isDigit(text[i]) || text[i] == u'_'))
        ++i;
    position_ = i;
    const qsizetype n = i - start;
    for (const FunctionName& f : kFunctions) {
        if (sameWord(text + start, n, f.name)) {
            tokenKind_ = TokenKind::Function;
            tokenFunction_ = f.function;
            return;
        }
    }
    if (sameWord(text + start, n, "MOD")) {
        tokenKind_ = TokenKind::Mod;
        return;
    }
    // An unknown word stays Bad unless OnGetVar reports it as found. In that case it reads as a
    // number with the value supplied.
    tokenKind_ = TokenKind::Bad;
    if (OnGetVar) {
        long double value = 0;
        bool found = false;
        OnGetVar(*this, parseString_.mid(start, n), value, found);
        if (found) {
            tokenKind_ = TokenKind::Number;
            tokenValue_ = value;
        }
    }
}

// ---- automaton ----------------------------------------------------------------------

bool TMathParser::push(std::uint8_t state, TokenKind kind, Function function, long double value)
{
    // When the stack is full, StackFull is set and the token is not consumed. Parse's loop then
    // stops.
    if (top_ + 1 >= kStackSize) {
        errorCode_ = StackFull;
        return false;
    }
    stack_[++top_] = Entry{state, kind, function, value};
    return true;
}

long double TMathParser::applyFunction(Function function, long double x)
{
    // Arguments outside a function's bounds give 0 and set mathError_. Round and Trunc accept only
    // ±1e9, and Ln and Sqrt fail on values their domains exclude.
    auto fail = [this] {
        mathError_ = true;
        return 0.0L;
    };
    switch (function) {
    case Function::Abs: return std::fabs(x);
    case Function::Atan: return std::atan(x);
    case Function::Cos: return (x < -9e18L || x > 9e18L) ? fail() : std::cos(x);
    case Function::Exp: return (x < -11356 || x > 11356) ? fail() : std::exp(x);
    case Function::Ln: return x <= 0 ? fail() : std::log(x);
    case Function::Round: return (x < -1e9L || x > 1e9L) ? fail() : roundHalfEven(x);
    case Function::Sin: return (x < -9e18L || x > 9e18L) ? fail() : std::sin(x);
    case Function::Sqrt: return x < 0 ? fail() : std::sqrt(x);
    case Function::Sqr: return (x < -1e2466L || x > 1e2466L) ? fail() : x * x;
    case Function::Trunc: return (x < -1e9L || x > 1e9L) ? fail() : std::trunc(x);
    case Function::None: break;
    }
    return fail();
}

void TMathParser::reduce(int rule)
{
    const Rule r = ruleOf(rule);
    // For rule 16, rhs[0] is the function entry, rhs[1] the "(", rhs[2] the argument and rhs[3]
    // the ")".
    const Entry* rhs = &stack_[top_ - r.length + 1]; // top_ >= length by the tables
    long double value = 0;
    switch (rule) {
    case 1: value = rhs[0].value + rhs[2].value; break;
    case 2: value = rhs[0].value - rhs[2].value; break;
    case 4: value = rhs[0].value * rhs[2].value; break;
    case 5:
        // Division by zero leaves the value 0 and sets mathError_.
        if (rhs[2].value == 0)
            mathError_ = true;
        else
            value = rhs[0].value / rhs[2].value;
        break;
    case 7: {
        const long double l = rhs[0].value;
        // The base must be positive, and exponent × ln base must lie within ±11356. For example,
        // 2^3 gives e ≈ 2.08 and the value 8, while 0^2 and (−8)^2 fail.
        const long double e = l > 0 ? rhs[2].value * std::log(l) : 0;
        if (!(l > 0) || e < -11356 || e > 11356)
            mathError_ = true;
        else
            value = std::pow(l, rhs[2].value); // e^(r ln l), computed more exactly
        break;
    }
    case 100: {
        // Both operands rounded to 64-bit integers; the remainder has the sign of the
        // left one. Operands beyond that range cannot be rounded and fail.
        constexpr long double kLimit = 9.2e18L;
        // For example, 7.5 MOD 2 rounds to 8 % 2 = 0, and −7 MOD 3 gives −1.
        const long double l = roundHalfEven(rhs[0].value);
        const long double d = roundHalfEven(rhs[2].value);
        if (!(std::fabs(l) < kLimit) || !(std::fabs(d) < kLimit) || d == 0)
            mathError_ = true;
        else
            value = static_cast<long double>(static_cast<std::int64_t>(l) % static_cast<std::int64_t>(d));
        break;
    }
    case 9: value = -rhs[1].value; break;
    case 14: value = rhs[1].value; break;
    case 16: value = applyFunction(rhs[0].function, rhs[2].value); break;
    default: value = rhs[0].value; break; // 3, 6, 8, 10, 12, 15
    }
    // The rule's entries are popped, and the state left on top together with its left side chooses
    // where the value goes.
    top_ -= r.length;
    const std::uint8_t to = kGoto[r.lhs][stack_[top_].state];
    if (to == kNoGoto) { // not reachable through the tables; kept as a plain failure
        errorCode_ = OperandExpected;
        return;
    }
    push(to, TokenKind::Number, Function::None, value);
}

void TMathParser::Parse()
{
    position_ = 0;
    errorCode_ = 0;
    mathError_ = false;
    top_ = -1;
    // The bottom entry in state 0 stays under every reduction, so a goto always has a state to
    // start from.
    push(0, TokenKind::End, Function::None, 0);
    nextToken();

    // A math error in a reduction only fails the result: the text is still read to
    // its end, so that a syntax error after it is reported.
    bool accepted = false;
    bool stopped = false;
    long double result = 0;
    while (errorCode_ == 0 && !stopped) {
        // For "2+3*4", the 2 reduces through states 8, 6, 4, 3 and 2 to state 1, and + shifts to
        // 12. The 3 becomes a term in state 21, which shifts * to 14, and the 4 becomes a factor
        // in state 23. At End, rule 4 gives 12, rule 1 gives 14, and state 1 accepts.
        const Action a = kActions[stack_[top_].state][idx(tokenKind_)];
        switch (a.act) {
        case Act::Shift:
            if (push(a.arg, tokenKind_, tokenFunction_, tokenValue_))
                nextToken();
            break;
        case Act::Reduce: reduce(a.arg); break;
        case Act::Error: errorCode_ = a.arg; break;
        case Act::Accept:
            accepted = true;
            stopped = true;
            result = stack_[top_].value;
            break;
        case Act::Fail: // "!" where an operand is expected
            mathError_ = true;
            stopped = true;
            break;
        }
    }

    // OnParseError hears only of syntax errors. Math errors and "!" just fail the result.
    if (errorCode_ != 0 && OnParseError)
        OnParseError(*this, errorCode_);
    // A result beyond the range of the type (an overflowing sum or product) is no
    // number at all, so it fails like a math error rather than print as garbage.
    parseFailed_ = errorCode_ != 0 || mathError_ || !accepted || !std::isfinite(result);
    parseResult_ = parseFailed_ ? 0 : result;
}

} // namespace quarn
