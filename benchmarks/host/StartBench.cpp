// From starting the program to its main window shown (it quits at once when shown),
// with every component library of the program directory registered and no form stored,
// beside a bare Qt program showing an empty QMainWindow the same way (main_window_peer).
// Run interleaved:
//   build-rel/benchmarks/bench_start --benchmark_repetitions=7
//     --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true

#include "benchmarks/support/ProgramRun.h"
#include "benchmarks/support/QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <QProcess>
#include <QTemporaryDir>

namespace {

void runEach(benchmark::State& state, const QString& program)
{
    QTemporaryDir dir;
    const QProcessEnvironment env = programEnvironment(dir.path());
    setDataFolder(dir.path(), dir.filePath(QStringLiteral("dane/"))); // empty
    for (auto _ : state) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, {});
        if (!p.waitForFinished(10000) || p.exitCode() != 0) {
            p.kill();
            state.SkipWithError("the program did not start and quit on its own (a component missing?)");
            break;
        }
    }
}

void BM_StartToMainWindow(benchmark::State& state)
{
    runEach(state, QStringLiteral(ZEFO_BIN_DIR "/Zefo2000"));
}
BENCHMARK(BM_StartToMainWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BareMainWindowPeer(benchmark::State& state)
{
    runEach(state, QStringLiteral(PEER_PROGRAM));
}
BENCHMARK(BM_BareMainWindowPeer)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    return runQtBenchmarks(argc, argv);
}
