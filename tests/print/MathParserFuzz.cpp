// Any bytes as an expression: evaluation never crashes, and a failed one gives 0.

#include "print/eval/MathParser.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    quarn::TMathParser parser;
    int errors = 0;
    parser.OnParseError = [&](quarn::TMathParser&, std::int32_t) { ++errors; };
    // Names of one letter resolve, so the variable path is exercised as well.
    parser.OnGetVar = [](quarn::TMathParser&, const QString& name, long double& value, bool& found) {
        found = name.size() == 1;
        value = found ? name.at(0).unicode() : 0;
    };
    // Latin-1 keeps every byte a character, so the fuzzer reaches every lexer branch.
    parser.SetParseString(QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    parser.Parse();
    if (errors > 1 || (parser.ParseFailed() && parser.ParseResult() != 0))
        std::abort();
    parser.Parse(); // evaluations are independent
    return 0;
}
