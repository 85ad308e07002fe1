// Values get and put of a form with 500 boxes (300 amounts, 100 texts, 50 masked
// boxes, 50 check boxes), as the store of filled forms and the print manager use them.

#include "forms/model/BoxModel.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quarn::forms;

// One page and one section with one box per row, numbered 1 to 500 in order: 300 numeric, then 100
// text, 50 masked with the mask given and 50 check boxes.
FormLayout bigLayout()
{
    LayoutBuilder b(QStringLiteral("Duży formularz"));
    b.page(QStringLiteral("Strona 1")).section(QStringLiteral("A"));
    int n = 1;
    for (int i = 0; i < 300; ++i)
        b.row().numeric(n++);
    for (int i = 0; i < 100; ++i)
        b.row().text(n++);
    for (int i = 0; i < 50; ++i)
        b.row().masked(n++, QStringLiteral("999-999-99-99;1;_"));
    for (int i = 0; i < 50; ++i)
        b.row().check(n++, QStringLiteral("x"));
    return b.build();
}

// Fills each box by its kind: numeric amounts and texts that differ by index, the same ten digits
// in every masked box, and check boxes on at even indices; other kinds are left as they are.
void fill(BoxModel& boxes)
{
    for (int i = 0; i < boxes.count(); ++i) {
        Box& box = boxes.at(i);
        switch (box.kind()) {
        case BoxKind::Numeric: box.setValue(1234567.89 + i); break;
        case BoxKind::Text: box.setText(QStringLiteral("Nazwisko i imię %1").arg(i)); break;
        case BoxKind::Masked: box.setText(QStringLiteral("1234567890")); break;
        case BoxKind::Check: box.setChecked(i % 2 == 0); break;
        default: break;
        }
    }
}

void ValuesGet500(benchmark::State& state)
{
    BoxModel boxes(bigLayout());
    fill(boxes);
    for (auto _ : state)
        benchmark::DoNotOptimize(boxes.values());
}
BENCHMARK(ValuesGet500)->Unit(benchmark::kMicrosecond);

void ValuesPut500(benchmark::State& state)
{
    BoxModel boxes(bigLayout());
    fill(boxes);
    // The text is made once outside the loop, and each iteration puts it into the same target, so
    // after the first the boxes are overwritten with the values they already hold.
    const QString text = boxes.values();
    BoxModel target(bigLayout());
    for (auto _ : state) {
        target.setValues(text);
        // Keeps the compiler from discarding the writes made by setValues.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ValuesPut500)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
