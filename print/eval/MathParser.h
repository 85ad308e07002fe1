#pragma once
// TMathParser: evaluates one arithmetic expression to an 80-bit extended number.
//
// A table-driven shift-reduce automaton over a fixed 15-entry stack; each reduction
// computes its value at once. Syntax errors stop the evaluation and are reported once
// through OnParseError; math errors (division by zero, a logarithm of a non-positive
// number, a function argument out of range, "!" where an operand is expected) only
// make the result failed. Parse never throws.

#include <QString>

#include <cstdint>
#include <functional>

namespace quarn {

class TMathParser;

// Asked for the value of a name that is neither a function nor "MOD". Found is false
// on entry; a handler that knows the name sets Value and Found.
using TGetVarEvent =
    std::function<void(TMathParser& Sender, const QString& VarName, long double& Value, bool& Found)>;
// Told of the syntax error that stopped an evaluation.
using TParseErrorEvent = std::function<void(TMathParser& Sender, std::int32_t ParseError)>;

class TMathParser {
public:
    // Syntax error codes given to OnParseError (2 is not used).
    enum ErrorCode : std::int32_t {
        StackFull = 1,
        OperandExpected = 3,
        OperatorExpected = 4,
        OpenExpected = 5,
        OperatorOrCloseExpected = 6,
        BadNumber = 7,
    };

    enum class TokenKind : std::uint8_t {
        Plus, Minus, Times, Divide, Power, Open, Close, Number, Function, End, Bad, Fail, Mod
    };
    enum class Function : std::uint8_t { None, Abs, Atan, Cos, Exp, Ln, Round, Sin, Sqrt, Sqr, Trunc };

    static constexpr int kStackSize = 15;

    TMathParser() = default;

    const QString& ParseString() const { return parseString_; }
    void SetParseString(const QString& text) { parseString_ = text; }

    TGetVarEvent OnGetVar;
    TParseErrorEvent OnParseError;

    // Evaluates ParseString; sets ParseFailed and ParseResult.
    void Parse();

    bool ParseFailed() const { return parseFailed_; }
    long double ParseResult() const { return parseResult_; }

private:
    struct Entry {
        std::uint8_t state = 0;
        TokenKind kind = TokenKind::End;
        Function function = Function::None;
        long double value = 0;
    };

    void nextToken();
    void readNumber(qsizetype start);
    void readWord(qsizetype start);
    bool push(std::uint8_t state, TokenKind kind, Function function, long double value);
    void reduce(int rule);
    long double applyFunction(Function function, long double x);

    QString parseString_;
    bool parseFailed_ = false;
    long double parseResult_ = 0;

    // Working state of one evaluation.
    qsizetype position_ = 0; // 0-based index of the next character
    TokenKind tokenKind_ = TokenKind::End;
    Function tokenFunction_ = Function::None;
    long double tokenValue_ = 0;
    Entry stack_[kStackSize];
    int top_ = -1;
    std::int32_t errorCode_ = 0;
    bool mathError_ = false;
};

} // namespace quarn
