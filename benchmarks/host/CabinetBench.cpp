// Archive and restore of a data folder holding a register of 500 filled forms: packing
// it into a cabinet, reading the cabinet back whole with its names checked, and the
// whole restore (read, written beside the data folder, moved into place).

#include "StressContent.h"

#include "benchmarks/support/QtBenchmarkMain.h"
#include "host/archive/Cabinet.h"
#include "host/archive/DataFolderRestore.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using namespace quarn::host;

// Holds a data folder with a register of 500 forms and a cabinet packed from it, built once and
// shared by all three benchmarks.
struct Fixture {
    QTemporaryDir dir;
    // Members initialise in declaration order, so dir must stay above data and cab, whose paths
    // lie inside it.
    QString data = dir.filePath(QStringLiteral("_dane"));
    QString cab = dir.filePath(QStringLiteral("zefo2000_dane.cab"));

    Fixture()
    {
        quarn::formsdb::FormRegister reg;
        reg.open(data, nullptr);
        for (int n = 0; n < 500; ++n)
            reg.add(stressContent(n));
        // The register is closed before its folder's files are listed and packed into cab.
        reg.close();
        cabinet::packFiles(cabinet::folderFiles(data, QStringLiteral("*.*")), cab, {}, nullptr);
    }
};

// A function-local static is built at the first benchmark's first call, before its timing loop, so
// filling 500 forms is never timed.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_PackDataFolder(benchmark::State& state)
{
    Fixture& f = fixture();
    // The files are listed once, outside the loop, so only packing is timed; each pass writes the
    // same out file.
    const QStringList files = cabinet::folderFiles(f.data, QStringLiteral("*.*"));
    const QString out = f.dir.filePath(QStringLiteral("pack.cab"));
    for (auto _ : state) {
        QString error;
        if (!cabinet::packFiles(files, out, {}, &error))
            state.SkipWithError(error.toUtf8().constData());
    }
    // folder_bytes is the size of the first listed file.
    state.counters["folder_bytes"] = static_cast<double>(QFileInfo(files.first()).size());
    state.counters["cabinet_bytes"] = static_cast<double>(QFileInfo(out).size());
}
BENCHMARK(BM_PackDataFolder)->Unit(benchmark::kMillisecond);

void BM_ReadCabinet(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        const cabinet::ReadResult read = cabinet::readCabinet(f.cab);
        if (read.status != cabinet::ReadResult::Status::Read)
            state.SkipWithError(read.error.toUtf8().constData());
        // DoNotOptimize keeps the read from being dropped as unused.
        benchmark::DoNotOptimize(read.files.size());
    }
}
BENCHMARK(BM_ReadCabinet)->Unit(benchmark::kMillisecond);

void BM_RestoreDataFolder(benchmark::State& state)
{
    Fixture& f = fixture();
    // Every pass restores into the same target, so from the second pass on it replaces what the
    // previous pass left.
    const QString target = f.dir.filePath(QStringLiteral("odtworzone"));
    for (auto _ : state) {
        // The cabinet is read inside the loop, so the restore's time includes the read.
        const cabinet::ReadResult read = cabinet::readCabinet(f.cab);
        QString error;
        if (!replaceFolderFiles(target, read.files, {}, &error))
            state.SkipWithError(error.toUtf8().constData());
    }
}
BENCHMARK(BM_RestoreDataFolder)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runQtBenchmarks(argc, argv);
}
