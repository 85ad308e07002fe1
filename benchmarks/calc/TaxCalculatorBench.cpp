// The tax on a base through the calculator's interface, as the forms call it on every
// recalculation: the installed library with the 2000 scale, created through its class
// factory (no registry needed).

#include "interfaces/IPodatekDochodowy.h"
#include "platform/com/ComCreate.h"
#include "platform/com/ComServer.h"

#include "benchmarks/support/TaxCalculator.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <cstdio>

namespace {

void run(benchmark::State& state, bool spouses)
{
    const ComPtr<IPodatekDochodowy> calc = createBenchmarkCalculator();
    if (!calc) {
        state.SkipWithError("no tax calculator");
        return;
    }
    // Bases across all three brackets.
    double base = 0;
    double tax = 0;
    for (auto _ : state) {
        calc->ObliczPodatek(base, 0.01, VARIANT_TRUE, toVariantBool(spouses), &tax);
        benchmark::DoNotOptimize(tax);
        base = base < 150000 ? base + 123.45 : 0;
    }
}

void BM_ObliczPodatek(benchmark::State& state)
{
    run(state, false);
}
BENCHMARK(BM_ObliczPodatek);

void BM_ObliczPodatekMalzenski(benchmark::State& state)
{
    run(state, true);
}
BENCHMARK(BM_ObliczPodatekMalzenski);

} // namespace

BENCHMARK_MAIN();
