// Twelve ledger month files of 100 000 lines each (27 MB a month, written by the fixture
// generator) summed per flat rate, side by side with the same sum done directly over
// read(2) in blocks of about 1 MiB. Run the two interleaved:
//   bench_flatrate --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true

#include "benchmarks/support/BlockRead.h"
#include "fixtures/LedgerFixture.h"

#include "import/ledger/LedgerRecords.h"
#include "import/model/FlatRate.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace quarn::ledger;
using namespace quarn::movax;

constexpr int kLines = 100000;

const QString& ledgerDir()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        QByteArray month;
        month.reserve(qsizetype{kLines} * kLedgerEntryRecordSize);
        for (int i = 0; i < kLines; ++i)
            month += test::ledgerEntryRecord(7 + i % 3, 100.25, 8, 0.5 * (i % 7));
        for (int m = 1; m <= 12; ++m) {
            QFile f(dir.filePath(LedgerMonthFileName(2000, m)));
            if (!f.open(QIODevice::WriteOnly) || f.write(month) != month.size())
                return QString();
        }
        return dir.path() + QLatin1Char('/');
    }();
    return path;
}

// The peer: each month file read in blocks of about 1 MiB, every line's two column
// amounts added up directly into the flat rates of the initial settings (column 7 at
// 8.5 %, column 8 at 5.5 %), as the summation does.
void BM_BlockReadOfTwelveMonths(benchmark::State& state)
{
    const QString& dir = ledgerDir();
    for (auto _ : state) {
        double rate8_5 = 0;
        double rate5_5 = 0;
        const auto add = [&](int column, double amount) {
            if (column == 7)
                rate8_5 += amount;
            else if (column == 8)
                rate5_5 += amount;
        };
        for (int m = 1; m <= 12; ++m) {
            const bool read = readRecordsInBlocks(dir + LedgerMonthFileName(2000, m), kLedgerEntryRecordSize,
                                                  [&](const char* line) {
                                                      add(static_cast<unsigned char>(line[157]), amountAt(line, 158));
                                                      add(static_cast<unsigned char>(line[166]), amountAt(line, 167));
                                                  });
            if (!read) {
                state.SkipWithError("no file");
                return;
            }
        }
        benchmark::DoNotOptimize(rate8_5);
        benchmark::DoNotOptimize(rate5_5);
    }
    state.SetItemsProcessed(state.iterations() * 12 * kLines);
    state.SetBytesProcessed(state.iterations() * 12 * kLines * kLedgerEntryRecordSize);
}
BENCHMARK(BM_BlockReadOfTwelveMonths)->Unit(benchmark::kMillisecond);

class NoProgress final : public ImportProgress {
public:
    bool step(const QString&) override { return true; }
};

void BM_FlatRateSumOfTwelveMonths(benchmark::State& state)
{
    const QString& dir = ledgerDir();
    NoProgress progress;
    for (auto _ : state) {
        const std::optional<FlatRateTotals> totals =
            sumLedgerMonths(dir, 2000, 1, 12, initialFlatRateSettings(), progress);
        benchmark::DoNotOptimize(totals);
    }
    state.SetItemsProcessed(state.iterations() * 12 * kLines);
    state.SetBytesProcessed(state.iterations() * 12 * kLines * kLedgerEntryRecordSize);
}
BENCHMARK(BM_FlatRateSumOfTwelveMonths)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
