// One recalculation of a filled PIT-36 for spouses on its box model, as the window runs
// it on every recalculating key: with the installed tax calculator (2000 scale), once
// by the plain scale and once with exempt foreign income (the proportional rate).

#include "forms/model/BoxModel.h"
#include "forms/declarations/pit36/TfrmPit36.h"
#include "interfaces/IPodatekDochodowy.h"

#include "benchmarks/support/TaxCalculator.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quarn::forms;

void fill(BoxModel& b, bool foreign)
{
    b.setBoolValue(306, true);
    const std::pair<int, double> inputs[] = {
        {50, 24000},  {51, 1146},  {54, 3000},   {58, 120000}, {59, 45000}, {62, 14000}, {73, 12000},
        {74, 1200},   {77, 1000},  {92, 30000},  {93, 1146},   {96, 3000},  {134, 2000}, {136, 200},
        {140, 1000},  {142, 9000}, {143, 5000},  {146, 1000},  {150, 500},  {154, 3000}, {169, 100},
        {184, 50},    {188, 3000}, {189, 1500},  {190, 200},   {192, 500},  {196, 100}};
    for (const auto& [n, v] : inputs)
        b.setValue(n, v);
    if (foreign) {
        b.setValue(180, 8000);
        b.setValue(181, 4000);
    }
}

void run(benchmark::State& state, bool foreign)
{
    const ComPtr<IPodatekDochodowy> calc = createBenchmarkCalculator();
    if (!calc) {
        state.SkipWithError("no tax calculator");
        return;
    }
    const FormLayout layout = TfrmPit36(QString()).layout();
    BoxModel boxes(layout);
    fill(boxes, foreign);
    for (auto _ : state) {
        recalcPit36(boxes, calc.get());
        benchmark::DoNotOptimize(boxes.value(200));
    }
}

void BM_Pit36Recalc(benchmark::State& state)
{
    run(state, false);
}
BENCHMARK(BM_Pit36Recalc);

void BM_Pit36RecalcProportionalRate(benchmark::State& state)
{
    run(state, true);
}
BENCHMARK(BM_Pit36RecalcProportionalRate);

} // namespace
