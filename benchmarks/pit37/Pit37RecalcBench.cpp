// One recalculation of a filled PIT-37 for spouses on its box model, as the window runs
// it on every recalculating key: with the installed tax calculator (2000 scale, created
// through its class factory) and without one.

#include "forms/model/BoxModel.h"
#include "forms/declarations/pit37/TfrmPit37.h"
#include "interfaces/IPodatekDochodowy.h"
#include "platform/com/ComCreate.h"
#include "platform/com/ComServer.h"

#include "benchmarks/support/TaxCalculator.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <cstdio>

namespace {

using namespace quarn::forms;

void fill(BoxModel& b)
{
    b.setBoolValue(206, true);
    const std::pair<int, double> inputs[] = {
        {44, 60000},   {45, 1146},   {48, 9000},  {52, 5000},  {53, 1000},   {56, 760},  {71, 24000},
        {72, 1146},    {75, 2400},   {76, 12000}, {78, 1100},  {98, 11226},  {99, 4490.40},
        {102, 1000},   {104, 3000},  {112, 3658.05}, {113, 1463.22}, {114, 200}, {117, 500}};
    for (const auto& [n, v] : inputs)
        b.setValue(n, v);
}

void run(benchmark::State& state, IPodatekDochodowy* calc)
{
    const FormLayout layout = TfrmPit37(QString()).layout();
    BoxModel boxes(layout);
    fill(boxes);
    for (auto _ : state) {
        recalcPit37(boxes, calc);
        benchmark::DoNotOptimize(boxes.value(123));
    }
}

void BM_Pit37Recalc(benchmark::State& state)
{
    const ComPtr<IPodatekDochodowy> calc = createBenchmarkCalculator();
    if (!calc) {
        state.SkipWithError("no tax calculator");
        return;
    }
    run(state, calc.get());
}
BENCHMARK(BM_Pit37Recalc);

void BM_Pit37RecalcWithoutCalculator(benchmark::State& state)
{
    run(state, nullptr);
}
BENCHMARK(BM_Pit37RecalcWithoutCalculator);

} // namespace

BENCHMARK_MAIN();
