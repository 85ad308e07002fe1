// Declarations printed through their scripts to a PDF file: reading the script, running
// it into the page engine with a filled form's values, and writing the pages.

#include "platform/Dialogs.h"
#include "print/manager/FormParams.h"
#include "print/printer/ScriptPrinter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace quarn;

// A declaration printed through its script with the values of a filled form's fixture.
void BM_PrintToPdf(benchmark::State& state, const char* script, const char* fixture, const char* pages)
{
    QFile values(QStringLiteral(ZEFO_SOURCE_DIR "/tests/printmanager/") + QLatin1String(fixture));
    if (!values.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no fixture");
        return;
    }
    const auto params = paramsFromValues(QString::fromUtf8(values.readAll()), false);
    QTemporaryDir dir;
    TScriptPrinter printer;
    // The script as shipped in the program folder (code page 1250).
    printer.ScriptFile = QStringLiteral(ZEFO_BIN_DIR "/") + QLatin1String(script);
    printer.PdfFile = dir.filePath(QStringLiteral("wydruk.pdf"));
    for (const TFormParam& param : params)
        printer.AddParam(param.number, param.value);
    printer.SetPageFilter(QLatin1String(pages));
    for (auto _ : state) {
        if (!printer.Print()) {
            state.SkipWithError("printing failed");
            return;
        }
    }
}
BENCHMARK_CAPTURE(BM_PrintToPdf, pit37, "pit-37.scr", "pit37-filled.values", "1,2,3,")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrintToPdf, pit36, "pit-36.scr", "pit36-filled.values", "1,2,3,4,")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrintToPdf, pit40, "pit-40.scr", "pit40-filled.values", "1,2,3,")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrintToPdf, pit28, "pit-28.scr", "pit28-filled.values", "1,2,3,4,")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrintToPdf, pit28a, "pit-28a.scr", "pit28a-filled.values", "1,")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrintToPdf, pit28b, "pit-28b.scr", "pit28b-filled.values", "1,2,")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrintToPdf, pit16a, "pit-16a.scr", "pit16a-filled.values", "1,")->Unit(benchmark::kMillisecond);
// The attachments' fixtures hold the typed boxes; their computed boxes print empty.
BENCHMARK_CAPTURE(BM_PrintToPdf, pitd, "pit-d.scr", "pitd-filled.values", "1,2,3,4,")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrintToPdf, pito, "pit-o.scr", "pito-filled.values", "1,2,")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrintToPdf, pitm, "pit-m.scr", "pitm-filled.values", "1,")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PrintToPdf, pitc, "pit-c.scr", "pitc-filled.values", "1,")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Any message would block: answer it and go on.
    quarn::dialogs::setScript([](const quarn::dialogs::Request&) { return quarn::dialogs::Reply{}; });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
