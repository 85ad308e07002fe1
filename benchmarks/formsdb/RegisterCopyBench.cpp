// Copying a whole register of forms with the texts of a real form (300 boxes each)
// from the data folder's file to a PostgreSQL server on this machine (a throwaway
// server started for the run, syncing every commit) and back, each way one
// transaction into an empty register.

#include "StressContent.h"
#include "TestServer.h"

#include "benchmarks/support/QtBenchmarkMain.h"
#include "formsdb/FormRegister.h"
#include "formsdb/RegisterCopy.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <map>

namespace {

using quarn::formsdb::FormRegister;
using quarn::formsdb::RegisterStorage;
using quarn::formsdb::ServerSettings;
using quarn::test::TestServer;

struct Fixture {
    TestServer* server = nullptr;
    QString whyNot;
    QTemporaryDir dir;
    int folders = 0;

    Fixture() { server = TestServer::instance(&whyNot, true); }

    QString newFolder()
    {
        const QString path = dir.filePath(QString::number(++folders));
        QDir().mkpath(path);
        return path;
    }

    // The data folder of a register of `entries` forms, made once.
    QString source(int entries)
    {
        static std::map<int, QString> made;
        if (made.count(entries))
            return made[entries];
        RegisterStorage::Contents contents;
        const QString time = QStringLiteral("2001-04-30T10:00:00.000Z");
        for (int n = 1; n <= entries; ++n)
            contents.entries.append({n, stressContent(n), QString(), QString(), time, time, {}, 0});
        contents.nextId = entries + 1;
        const QString folder = newFolder();
        FormRegister reg;
        if (!reg.open(folder, &whyNot) || !reg.writeAll(contents, &whyNot))
            server = nullptr;
        return made[entries] = folder;
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_CopyFileToServer(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString source = f.server ? f.source(int(state.range(0))) : QString();
    if (!f.server) {
        state.SkipWithError(f.whyNot.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const ServerSettings target = f.server->newDatabase();
        state.ResumeTiming();
        QString error;
        if (quarn::formsdb::copyFileToServer(source, target, &error) != state.range(0))
            state.SkipWithError(error.toStdString().c_str());
    }
}
BENCHMARK(BM_CopyFileToServer)->Arg(10000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_CopyServerToFile(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString source = f.server ? f.source(int(state.range(0))) : QString();
    if (!f.server) {
        state.SkipWithError(f.whyNot.toStdString().c_str());
        return;
    }
    const ServerSettings server = f.server->newDatabase();
    QString error;
    if (!quarn::formsdb::copyFileToServer(source, server, &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const QString target = f.newFolder();
        state.ResumeTiming();
        if (quarn::formsdb::copyServerToFile(server, target, &error) != state.range(0))
            state.SkipWithError(error.toStdString().c_str());
    }
}
BENCHMARK(BM_CopyServerToFile)->Arg(10000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const int result = runQtBenchmarks(argc, argv);
    TestServer::stopShared();
    return result;
}
