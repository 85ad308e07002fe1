// PIT-37 printed through its script to a PDF file: reading the script, running it into
// the page engine with a filled form's values, and writing the three pages.

#include "platform/Dialogs.h"
#include "print/manager/FormParams.h"
#include "print/printer/ScriptPrinter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace quarn;

void BM_PrintPit37ToPdf(benchmark::State& state)
{
    QFile values(QStringLiteral(ZEFO_SOURCE_DIR "/tests/printmanager/pit37-filled.values"));
    if (!values.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no fixture");
        return;
    }
    const auto params = paramsFromValues(QString::fromUtf8(values.readAll()), false);
    QTemporaryDir dir;
    TScriptPrinter printer;
    printer.ScriptFile = QStringLiteral(ZEFO_SOURCE_DIR "/data/program/pit-37.scr");
    printer.PdfFile = dir.filePath(QStringLiteral("pit-37.pdf"));
    for (const TFormParam& param : params)
        printer.AddParam(param.number, param.value);
    printer.SetPageFilter(QStringLiteral("1,2,3,"));
    for (auto _ : state) {
        if (!printer.Print()) {
            state.SkipWithError("printing failed");
            return;
        }
    }
}
BENCHMARK(BM_PrintPit37ToPdf)->Unit(benchmark::kMillisecond);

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
