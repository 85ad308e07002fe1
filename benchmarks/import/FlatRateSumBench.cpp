// Twelve ledger month files of 100 000 lines each (27 MB a month, written by the fixture
// generator) summed per flat rate, side by side with a plain sequential read of the
// same bytes.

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

void BM_PlainReadOfTwelveMonths(benchmark::State& state)
{
    const QString& dir = ledgerDir();
    QByteArray record(kLedgerEntryRecordSize, '\0');
    for (auto _ : state) {
        qint64 records = 0;
        for (int m = 1; m <= 12; ++m) {
            QFile f(dir + LedgerMonthFileName(2000, m));
            if (!f.open(QIODevice::ReadOnly)) {
                state.SkipWithError("no file");
                return;
            }
            while (f.read(record.data(), kLedgerEntryRecordSize) == kLedgerEntryRecordSize) {
                benchmark::DoNotOptimize(record.data());
                ++records;
            }
        }
        benchmark::DoNotOptimize(records);
    }
    state.SetItemsProcessed(state.iterations() * 12 * kLines);
    state.SetBytesProcessed(state.iterations() * 12 * kLines * kLedgerEntryRecordSize);
}
BENCHMARK(BM_PlainReadOfTwelveMonths)->Unit(benchmark::kMillisecond);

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
