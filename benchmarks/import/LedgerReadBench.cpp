// An advance-payment file of 10 000 taxpayers (180 MB, written by the fixture generator)
// read three ways: read(2) in blocks of about 1 MiB adding up one series of every record
// (the peer), the listing the taxpayer chooser makes (every record's names converted),
// and every record read whole. Run the three interleaved:
//   bench_import --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true

#include "benchmarks/support/BlockRead.h"
#include "fixtures/LedgerFixture.h"

#include "import/ledger/LedgerRecords.h"
#include "import/ledger/PolishLetters.h"
#include "import/ledger/RecordFile.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

using namespace quarn::ledger;

constexpr int kTaxpayers = 10000;

const QString& pit5File()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("2000p5.8"));
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        QJsonArray months;
        for (int m = 0; m < 12; ++m)
            months.append(1000.25 + m);
        const QJsonObject activity{{"opis", "usługi"}, {"revenue", months}, {"costs", months}};
        for (int i = 0; i < kTaxpayers; ++i) {
            const QJsonObject taxpayer{
                {"urzad", "Urząd Skarbowy Łódź-Górna"},
                {"nip", "1234567890"},
                {"nazwisko", QStringLiteral("Żółkiewska-%1").arg(i)},
                {"imie1", "Jadwiga"},
                {"imie2", "Łucja"},
                {"adres", QJsonObject{{"miejscowosc", "Łódź"}, {"ulica", "Piotrkowska"}, {"gmina", "Łódź"}}},
                {"dzialalnosci", QJsonArray{activity, activity}},
                {"najem", QJsonArray{activity}},
                {"zaliczki", months},
            };
            f.write(quarn::movax::test::pit5Record(taxpayer, kMazovia));
        }
        return p;
    }();
    return path;
}

// The peer: the file read in blocks of about 1 MiB, adding up the same revenue series
// the whole-record reading below adds up (the first activity's, twelve amounts).
void BM_BlockRead(benchmark::State& state)
{
    const QString& path = pit5File();
    constexpr std::size_t kFirstActivityRevenue = 1557 + 96;
    for (auto _ : state) {
        double revenue = 0;
        const bool read = readRecordsInBlocks(path, kPit5RecordSize, [&](const char* record) {
            for (std::size_t m = 0; m < 12; ++m)
                revenue += amountAt(record, kFirstActivityRevenue + 8 * m);
        });
        if (!read) {
            state.SkipWithError("no file");
            return;
        }
        benchmark::DoNotOptimize(revenue);
    }
    state.SetItemsProcessed(state.iterations() * kTaxpayers);
    state.SetBytesProcessed(state.iterations() * kTaxpayers * kPit5RecordSize);
}
BENCHMARK(BM_BlockRead)->Unit(benchmark::kMillisecond);

void BM_Pit5ChooserListing(benchmark::State& state)
{
    const QString& path = pit5File();
    for (auto _ : state) {
        RecordFile file(path, kPit5RecordSize);
        QStringList rows;
        rows.reserve(file.count());
        file.forEach([&](const RecordView& r) { rows.append(readPit5Names(r, kMazovia).rowText()); });
        benchmark::DoNotOptimize(rows.size());
    }
    state.SetItemsProcessed(state.iterations() * kTaxpayers);
    state.SetBytesProcessed(state.iterations() * kTaxpayers * kPit5RecordSize);
}
BENCHMARK(BM_Pit5ChooserListing)->Unit(benchmark::kMillisecond);

void BM_Pit5RecordsWhole(benchmark::State& state)
{
    const QString& path = pit5File();
    for (auto _ : state) {
        RecordFile file(path, kPit5RecordSize);
        double revenue = 0;
        file.forEach([&](const RecordView& r) {
            revenue += seriesSum(readPit5Record(r, kMazovia).dzialalnosci[0].revenue);
        });
        benchmark::DoNotOptimize(revenue);
    }
    state.SetItemsProcessed(state.iterations() * kTaxpayers);
    state.SetBytesProcessed(state.iterations() * kTaxpayers * kPit5RecordSize);
}
BENCHMARK(BM_Pit5RecordsWhole)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
