// The page engine: recording a four-page document of 400 texts a page and writing it to
// a PDF file; replaying one such page onto the preview image at 100 %.

#include "platform/Dialogs.h"
#include "print/engine/PdfTarget.h"
#include "print/engine/PrintObject.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

using namespace quarn;

void recordDocument(TMWPrintObject& engine)
{
    engine.Measurement = mtMM;
    engine.PaperSize = PAPER_A4;
    engine.ShowPrintDialog = false;
    engine.BeginDocument();
    engine.SetFont(TMWFontSpec{QStringLiteral("Arial"), 8, Qt::black, 0});
    for (int page = 1; page <= 4; ++page) {
        if (page > 1)
            engine.NewPage();
        for (int i = 0; i < 400; ++i) {
            const double x = 10 + (i % 4) * 48;
            const double y = 10 + (i / 4) * 2.7;
            engine.WriteText(QStringLiteral("Pole %1: 12 345,67 zł").arg(i), y, x);
        }
        engine.DrawFrame(1, 8, 8, 202, 285);
    }
}

// Records the document and ends it: written to the PDF file, or (writePdf false) handed
// to a preview that shows nothing, so only the recording is measured.
void recordAndEnd(benchmark::State& state, bool writePdf)
{
    QTemporaryDir dir;
    TMWPdfTarget target(dir.filePath(QStringLiteral("bench.pdf")));
    for (auto _ : state) {
        TMWPrintObject engine;
        engine.setTarget(&target);
        recordDocument(engine);
        benchmark::DoNotOptimize(engine.pageCount());
        engine.Preview = !writePdf;
        engine.showPreview = [](TMWPrintObject&) {};
        engine.EndDocument();
    }
}

void BM_RecordAndWritePdf(benchmark::State& state)
{
    recordAndEnd(state, true);
}
BENCHMARK(BM_RecordAndWritePdf)->Unit(benchmark::kMillisecond);

void BM_RecordOnly(benchmark::State& state)
{
    recordAndEnd(state, false);
}
BENCHMARK(BM_RecordOnly)->Unit(benchmark::kMillisecond);

void BM_ReplayPageInPreview(benchmark::State& state)
{
    QTemporaryDir dir;
    TMWPdfTarget target(dir.filePath(QStringLiteral("bench.pdf")));
    TMWPrintObject engine;
    engine.setTarget(&target);
    recordDocument(engine);
    engine.Preview = true;
    engine.showPreview = [&](TMWPrintObject& e) {
        const QSizeF sheet = e.sheetSizeInches();
        const double dpi = e.screenResolution();
        QImage image(qRound(sheet.width() * dpi), qRound(sheet.height() * dpi), QImage::Format_RGB32);
        e.SetZoom(1.0f);
        for (auto _ : state) {
            image.fill(Qt::white);
            e.SetSurface(&image);
            e.DrawPage(2);
        }
    };
    engine.EndDocument();
}
BENCHMARK(BM_ReplayPageInPreview)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Any message would block: answer it and go on.
    quarn::dialogs::setScript([](const quarn::dialogs::Request&) { return quarn::dialogs::Reply{}; });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
