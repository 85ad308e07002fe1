// One-shot evaluation of typical script expressions (numbers already substituted for
// names, as the script values hand them over): TMathParser side by side with muParser
// doing the same work. "Created" builds the evaluator for every expression, as the
// script values do; "Reused" keeps one evaluator and only sets the text and evaluates.

#include "print/eval/MathParser.h"

#include <muParser.h>

#include <benchmark/benchmark.h>

#include <QString>

#include <string>
#include <vector>

namespace {

const std::vector<std::string>& expressions()
{
    static const std::vector<std::string> texts = {
        "125.50*2",
        "(1234.56+78.9)*0.19",
        "100-23.45-12.3",
        "10.5/3+2*4-1",
        "45.5+12.25+0+7",
        "((10+20)*3-4)/5",
        "sqrt(16)+abs(-3.5)",
        "2^10-1",
    };
    return texts;
}

std::vector<QString> qtexts()
{
    std::vector<QString> out;
    for (const std::string& t : expressions())
        out.push_back(QString::fromStdString(t));
    return out;
}

void BM_TMathParser_Created(benchmark::State& state)
{
    const std::vector<QString> texts = qtexts();
    std::size_t i = 0;
    for (auto _ : state) {
        quarn::TMathParser parser;
        parser.SetParseString(texts[i]);
        parser.Parse();
        benchmark::DoNotOptimize(parser.ParseResult());
        i = (i + 1) % texts.size();
    }
}
BENCHMARK(BM_TMathParser_Created);

void BM_MuParser_Created(benchmark::State& state)
{
    const std::vector<std::string>& texts = expressions();
    std::size_t i = 0;
    for (auto _ : state) {
        mu::Parser parser;
        parser.SetExpr(texts[i]);
        benchmark::DoNotOptimize(parser.Eval());
        i = (i + 1) % texts.size();
    }
}
BENCHMARK(BM_MuParser_Created);

void BM_TMathParser_Reused(benchmark::State& state)
{
    const std::vector<QString> texts = qtexts();
    quarn::TMathParser parser;
    std::size_t i = 0;
    for (auto _ : state) {
        parser.SetParseString(texts[i]);
        parser.Parse();
        benchmark::DoNotOptimize(parser.ParseResult());
        i = (i + 1) % texts.size();
    }
}
BENCHMARK(BM_TMathParser_Reused);

void BM_MuParser_Reused(benchmark::State& state)
{
    const std::vector<std::string>& texts = expressions();
    mu::Parser parser;
    std::size_t i = 0;
    for (auto _ : state) {
        parser.SetExpr(texts[i]);
        benchmark::DoNotOptimize(parser.Eval());
        i = (i + 1) % texts.size();
    }
}
BENCHMARK(BM_MuParser_Reused);

} // namespace

BENCHMARK_MAIN();
