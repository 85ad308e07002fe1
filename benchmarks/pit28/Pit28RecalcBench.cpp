// One recalculation of a filled PIT-28 and of a filled PIT-28B on their box models, as
// the windows run it on every recalculating key.

#include "forms/declarations/pit28/TfrmPit28.h"
#include "forms/declarations/pit28b/TfrmPit28B.h"
#include "forms/model/BoxModel.h"

#include <benchmark/benchmark.h>

#include <utility>

namespace {

using namespace quarn::forms;

// Fills the box model once from the given pairs of box number and value, outside the timed loop,
// so each iteration times only `recalc` on the model left by the previous pass.
template <class Recalc>
void run(benchmark::State& state, const FormLayout& layout, std::initializer_list<std::pair<int, double>> inputs,
         Recalc recalc, int result)
{
    BoxModel boxes(layout);
    for (const auto& [n, v] : inputs)
        boxes.setValue(n, v);
    for (auto _ : state) {
        recalc(boxes);
        // Reading the result box after each pass keeps the compiler from dropping the
        // recalculation as unused work.
        benchmark::DoNotOptimize(boxes.value(result));
    }
}

void BM_Pit28Recalc(benchmark::State& state)
{
    // Twenty-six boxes are filled before timing, and box 88 is read back as the result.
    run(state, TfrmPit28(QString()).layout(),
        {{19, 120000},   {20, 55000}, {21, 34567.89}, {22, 10000}, {23, 5000}, {25, 33333.33}, {26, 1111.11},
         {27, 2222.22},  {28, 444.44}, {29, 555.55},  {42, 1000},  {43, 4000}, {44, 300},      {47, 3000},
         {65, 250},      {68, 12},    {70, 1500},     {72, 200},   {74, 40},   {76, 600},      {80, 20},
         {81, 10},       {84, 9000},  {85, 33},       {86, 44},    {90, 700.14}},
        recalcPit28, 88);
}
BENCHMARK(BM_Pit28Recalc);

void BM_Pit28BRecalc(benchmark::State& state)
{
    // Six boxes are filled for PIT-28B, and box 64 is read back as the result.
    run(state, TfrmPit28B().layout(),
        {{20, 33.333333}, {22, 100.01}, {24, 1000000}, {46, 50}, {48, 10000}, {52, 222.22}}, recalcPit28B, 64);
}
BENCHMARK(BM_Pit28BRecalc);

} // namespace

BENCHMARK_MAIN();
