/*
 * Times quarn::RoundToGrosze and quarn::RoundToStep with step 1.0 on an input that grows by 0.001
 * each iteration, so each call gets a different value.
 */
#include "shared/Rounding.h"

#include <benchmark/benchmark.h>

static void BM_RoundToGrosze(benchmark::State& state)
{
    double x = 1234.5678;
    for (auto _ : state) {
        benchmark::DoNotOptimize(quarn::RoundToGrosze(x));
        x += 0.001;
    }
}
BENCHMARK(BM_RoundToGrosze);

static void BM_RoundToStep(benchmark::State& state)
{
    double x = 1234.5678;
    for (auto _ : state) {
        benchmark::DoNotOptimize(quarn::RoundToStep(1.0, x));
        x += 0.001;
    }
}
BENCHMARK(BM_RoundToStep);

BENCHMARK_MAIN();
