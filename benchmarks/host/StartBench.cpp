// From starting the program to its main window shown (it quits at once when shown),
// with every component library of the program directory registered.

#include "benchmarks/support/ProgramRun.h"
#include "benchmarks/support/QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <QProcess>
#include <QTemporaryDir>

namespace {

void BM_StartToMainWindow(benchmark::State& state)
{
    QTemporaryDir dir;
    const QProcessEnvironment env = programEnvironment(dir.path());
    const QString bin = QStringLiteral(ZEFO_BIN_DIR "/");
    for (auto _ : state) {
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(bin + QStringLiteral("Zefo2000"), {});
        if (!program.waitForFinished(10000) || program.exitCode() != 0) {
            program.kill();
            state.SkipWithError("the program did not start and quit on its own (a component missing?)");
            break;
        }
    }
}
BENCHMARK(BM_StartToMainWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    return runQtBenchmarks(argc, argv);
}
