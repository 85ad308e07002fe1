// From starting the program to its main window shown with a register of 1 000, 10 000
// and 100 000 forms listed (the program prints the number of entries in its list when
// it quits), beside a plain Qt program that lists the same rows of the same file into
// a QTreeWidget (register_list_peer). The registers are made once and cached (see
// RegisterFixture.h). Run interleaved:
//   build-rel/benchmarks/bench_register_list --benchmark_repetitions=5
//     --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true

#include "benchmarks/support/ProgramRun.h"
#include "benchmarks/support/QtBenchmarkMain.h"
#include "benchmarks/support/RegisterFixture.h"
#include "formsdb/FormRegister.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/resource.h>

#include <map>
#include <memory>

namespace {

const QString kBin = QStringLiteral(ZEFO_BIN_DIR "/");

// A program set-up (registry, settings naming the data folder) and a copy of the cached
// register of n typical forms (RegisterFixture.h).
struct Register {
    QTemporaryDir dir;
    QProcessEnvironment env;
    QString dataDir;
    int forms = 0;

    explicit Register(int n) : forms(n)
    {
        dataDir = dir.filePath(QStringLiteral("dane/"));
        env = programEnvironment(dir.path());
        setDataFolder(dir.path(), dataDir);
        bench::copyRegisterInto(n, dataDir);
    }

    QString file() const { return dataDir + quarn::formsdb::FormRegister::fileName(); }

    // Runs a program to its end; false (with the reason in state) unless it listed every form.
    bool run(benchmark::State& state, const QString& program, const QStringList& args) const
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, args);
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            p.kill();
            state.SkipWithError("the program did not start and quit on its own");
            return false;
        }
        if (p.readAllStandardOutput().trimmed().toInt() != forms) {
            state.SkipWithError("the list does not hold every form");
            return false;
        }
        return true;
    }
};

Register& registerOf(int n)
{
    static std::map<int, std::unique_ptr<Register>> made;
    auto& r = made[n];
    if (!r)
        r = std::make_unique<Register>(n);
    return *r;
}

// CPU time of the programs run (user and system), which waits on a busy machine
// change less than the wall time does.
double childCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The program runs with the register's file as its argument, or with none (the
// program finds it through its settings).
void runEach(benchmark::State& state, const QString& program, bool fileArgument)
{
    const Register& r = registerOf(static_cast<int>(state.range(0)));
    const double cpuBefore = childCpuSeconds();
    for (auto _ : state)
        if (!r.run(state, program, fileArgument ? QStringList{r.file()} : QStringList()))
            break;
    state.counters["program_cpu_ms"] =
        benchmark::Counter((childCpuSeconds() - cpuBefore) * 1000.0 / double(state.iterations()));
}

void BM_ProgramStartWithRegister(benchmark::State& state)
{
    runEach(state, kBin + QStringLiteral("Zefo2000"), false);
}

void BM_PlainQtListOfTheSameRegister(benchmark::State& state)
{
    runEach(state, QStringLiteral(PEER_PROGRAM), true);
}

BENCHMARK(BM_ProgramStartWithRegister)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlainQtListOfTheSameRegister)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return runQtBenchmarks(argc, argv);
}
