// An advance-payment file of 10 000 taxpayers (180 MB, written by the fixture generator)
// read three ways: a plain sequential read of its records, the listing the taxpayer
// chooser makes (every record's names converted), and every record read whole.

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

void BM_PlainSequentialRead(benchmark::State& state)
{
    const QString& path = pit5File();
    QByteArray record(kPit5RecordSize, '\0');
    for (auto _ : state) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            state.SkipWithError("no file");
            return;
        }
        qint64 records = 0;
        while (f.read(record.data(), kPit5RecordSize) == kPit5RecordSize) {
            benchmark::DoNotOptimize(record.data());
            ++records;
        }
        benchmark::DoNotOptimize(records);
    }
    state.SetItemsProcessed(state.iterations() * kTaxpayers);
    state.SetBytesProcessed(state.iterations() * kTaxpayers * kPit5RecordSize);
}
BENCHMARK(BM_PlainSequentialRead)->Unit(benchmark::kMillisecond);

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
