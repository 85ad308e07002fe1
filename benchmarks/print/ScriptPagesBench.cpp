// The calibration's work on a 5 000-line script with 50 pages: splitting the file into
// lines, finding the page lines, and writing the file back with every page shifted.

#include "print/script/ScriptPages.h"

#include "platform/CodePage.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray scriptOf(int lines)
{
    QString text;
    for (int i = 0; i < lines; ++i) {
        if (i % 100 == 0)
            text += QStringLiteral("PAGE %1,%2\r\n").arg(i % 7).arg(i % 5);
        else
            text += QStringLiteral("P%1=%2,%3,30EX|x|Arial,9,B ; żółty\r\n").arg(i % 300 + 1).arg(10 + i % 150).arg(i % 250);
    }
    return quarn::encode(text, quarn::CodePage::Cp1250);
}

void BM_CalibrateScript5000(benchmark::State& state)
{
    const QByteArray bytes = scriptOf(5000);
    for (auto _ : state) {
        quarn::TScriptPages pages;
        pages.Load(bytes);
        for (int n = 1; n <= static_cast<int>(pages.Pages().size()); ++n) {
            pages.SelectPage(n);
            pages.Move(quarn::TScriptPages::kStep, -quarn::TScriptPages::kStep);
        }
        benchmark::DoNotOptimize(pages.Saved());
    }
}
BENCHMARK(BM_CalibrateScript5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
