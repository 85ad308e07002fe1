// `zefo register copy` as a whole process, the way an office runs it, copying a register
// of 150-box PIT-37s from the data folder's file to a PostgreSQL server on this machine
// (a throwaway server started for the run, syncing every commit) and back, each way one
// transaction into an empty register: its wall time and its peak memory (GNU time's
// maximum resident set size). The peer is psql copying the same rows with \copy in one
// transaction, from and into CSV files made from the register file once (psql does not
// read SQLite).
//
//   build-rel/benchmarks/bench_registercopy --benchmark_enable_random_interleaving=true
//       --benchmark_repetitions=3
//
// The registers are made once into /tmp/zefo-bench-cache (a few minutes for 100 000).

#include "BenchRegister.h"
#include "TestServer.h"

#include "benchmarks/support/ProgramRun.h"
#include "benchmarks/support/QtBenchmarkMain.h"
#include "formsdb/ServerRegister.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <functional>
#include <map>

namespace {

using bench::ChildRun;
using bench::runChild;
using quarn::formsdb::ServerRegister;
using quarn::formsdb::ServerSettings;
using quarn::test::TestServer;

// The columns the copy carries, as the peer names them.
const char* const kFormColumns = "id, form_name, description1, description2, description3, remark, lock_marker, "
                                 "created, changed, nip, tax_office, printed, correction_of";

struct Fixture {
    TestServer* server = nullptr;
    QString whyNot;
    QTemporaryDir dir;
    QProcessEnvironment env;
    int folders = 0;

    Fixture()
    {
        server = TestServer::instance(&whyNot, true);
        env = programEnvironment(dir.path());
    }

    QString newFolder()
    {
        const QString path = dir.filePath(QString::number(++folders));
        QDir().mkpath(path);
        return path;
    }

    // The data folder of a register of `entries` forms, and CSV files of its rows.
    QString source(int entries)
    {
        const QString folder = bench::cachedRegisterFolder(entries, &whyNot);
        if (folder.isEmpty())
            return {};
        const QString db = folder + QStringLiteral("/zefo2000_rejestr.db");
        for (const auto& [file, select] : std::map<QString, QString>{
                 {QStringLiteral("/forms.csv"), QStringLiteral("SELECT %1 FROM forms ORDER BY id").arg(QLatin1String(kFormColumns))},
                 {QStringLiteral("/texts.csv"), QStringLiteral("SELECT id, form_values, comments FROM form_texts ORDER BY id")}}) {
            if (QFileInfo::exists(folder + file))
                continue;
            if (!runChild(QStringLiteral("/usr/bin/sqlite3"), {QStringLiteral("-csv"), db, select}, env, folder + file).ok) {
                whyNot = QStringLiteral("sqlite3 could not write ") + file;
                return {};
            }
        }
        return folder;
    }

    // A new database holding an empty register.
    std::optional<ServerSettings> emptyRegister()
    {
        const ServerSettings s = server->newDatabase();
        ServerRegister reg;
        return reg.open(s, &whyNot) ? std::optional<ServerSettings>(s) : std::nullopt;
    }

    QStringList serverOptions(const ServerSettings& s) const
    {
        return {QStringLiteral("--host"), s.host, QStringLiteral("--port"), QString::number(s.port),
                QStringLiteral("--database"), s.database, QStringLiteral("--user"), s.user};
    }
    QStringList psqlOptions(const ServerSettings& s) const
    {
        return {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                QStringLiteral("-h"), s.host, QStringLiteral("-p"), QString::number(s.port), QStringLiteral("-U"),
                s.user, QStringLiteral("-d"), s.database};
    }
    QString zefo() const { return QStringLiteral(ZEFO_BIN_DIR "/zefo"); }
    QString psql() const { return server->programs() + QStringLiteral("/psql"); }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Whether the fixture is there; skips the benchmark when not.
bool ready(benchmark::State& state, Fixture& f, QString* source)
{
    *source = f.server ? f.source(int(state.range(0))) : QString();
    if (source->isEmpty()) {
        state.SkipWithError(f.whyNot.toStdString().c_str());
        return false;
    }
    return true;
}

// The server's register, copied there by zefo once for each size.
std::optional<ServerSettings> filledServer(Fixture& f, int entries, const QString& source)
{
    static std::map<int, ServerSettings> made;
    if (made.count(entries))
        return made[entries];
    const auto target = f.emptyRegister();
    if (!target ||
        !runChild(f.zefo(),
                  QStringList{QStringLiteral("register"), QStringLiteral("copy"), QStringLiteral("--to-server"),
                              QStringLiteral("--data"), source} + f.serverOptions(*target),
                  f.env)
             .ok)
        return std::nullopt;
    return made[entries] = *target;
}

// One copy an iteration into a new empty target, run by `copy` (the source's data
// folder, the server's register, the target folder): its wall time as the iteration's,
// the peak memory of the runs as a counter. `toServer`: the target is a new database,
// otherwise a new folder and the source the server's register filled once.
void measureCopies(benchmark::State& state, bool toServer,
                   const std::function<ChildRun(Fixture&, const QString&, const ServerSettings&, const QString&)>& copy)
{
    Fixture& f = fixture();
    QString source;
    if (!ready(state, f, &source))
        return;
    std::optional<ServerSettings> server;
    if (!toServer && !(server = filledServer(f, int(state.range(0)), source))) {
        state.SkipWithError("the server's register was not filled");
        return;
    }
    bench::measureRuns(state, [&]() -> std::optional<ChildRun> {
        const QString folder = toServer ? QString() : f.newFolder();
        if (toServer && !(server = f.emptyRegister()))
            return std::nullopt;
        const ChildRun run = copy(f, source, *server, folder);
        if (!toServer)
            QDir(folder).removeRecursively();
        return run;
    });
}

void BM_ZefoCopyToServer(benchmark::State& state)
{
    measureCopies(state, true, [](Fixture& f, const QString& source, const ServerSettings& target, const QString&) {
        return runChild(f.zefo(),
                        QStringList{QStringLiteral("register"), QStringLiteral("copy"), QStringLiteral("--to-server"),
                                    QStringLiteral("--data"), source} + f.serverOptions(target),
                        f.env);
    });
}
BENCHMARK(BM_ZefoCopyToServer)->Arg(10000)->Arg(100000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PsqlCopyToServerPeer(benchmark::State& state)
{
    measureCopies(state, true, [](Fixture& f, const QString& source, const ServerSettings& target, const QString&) {
        return runChild(f.psql(),
                        f.psqlOptions(target) +
                            QStringList{QStringLiteral("-1"), QStringLiteral("-c"),
                                        QStringLiteral("\\copy forms(%1) FROM '%2/forms.csv' CSV")
                                            .arg(QLatin1String(kFormColumns), source),
                                        QStringLiteral("-c"),
                                        QStringLiteral("\\copy form_texts(id, form_values, comments) FROM "
                                                       "'%1/texts.csv' CSV")
                                            .arg(source)},
                        f.env);
    });
}
BENCHMARK(BM_PsqlCopyToServerPeer)->Arg(10000)->Arg(100000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ZefoCopyToFile(benchmark::State& state)
{
    measureCopies(state, false, [](Fixture& f, const QString&, const ServerSettings& server, const QString& target) {
        return runChild(f.zefo(),
                        QStringList{QStringLiteral("register"), QStringLiteral("copy"), QStringLiteral("--to-file"),
                                    QStringLiteral("--data"), target} + f.serverOptions(server),
                        f.env);
    });
}
BENCHMARK(BM_ZefoCopyToFile)->Arg(10000)->Arg(100000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PsqlCopyToFilePeer(benchmark::State& state)
{
    measureCopies(state, false, [](Fixture& f, const QString&, const ServerSettings& server, const QString& target) {
        return runChild(f.psql(),
                        f.psqlOptions(server) +
                            QStringList{QStringLiteral("-c"),
                                        QStringLiteral("\\copy (SELECT %1, form_values, comments FROM forms LEFT "
                                                       "JOIN form_texts USING(id) ORDER BY id) TO '%2/rejestr.csv' CSV")
                                            .arg(QLatin1String(kFormColumns), target)},
                        f.env);
    });
}
BENCHMARK(BM_PsqlCopyToFilePeer)->Arg(10000)->Arg(100000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const int result = runQtBenchmarks(argc, argv);
    TestServer::stopShared();
    return result;
}
