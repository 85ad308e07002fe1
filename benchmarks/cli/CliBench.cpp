// zefo as a process, the way a scheduled job or a script runs it: one filled PIT-37
// computed from standard input, side by side with a bare Qt program that prints a line
// (the least any Qt command-line program costs), and a batch of 1 000 returns in one
// process.

#include "benchmarks/support/ProgramRun.h"
#include "benchmarks/support/QtBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Box values of one PIT-37 as number=value lines with CRLF endings and amounts written with space
// thousands and comma decimals; fed to standard input, and also written as each batch input file.
const QByteArray kReturn = "1=526-000-01-23\r\n12=KOWALSKI\r\n13=JAN\r\n6=X\r\n44=48 000,00\r\n45=1 146,00\r\n"
                           "48=6 480,00\r\n52=5 000,00\r\n53=1 000,00\r\n56=760,00\r\n98=8 980,80\r\n112=2 926,44\r\n";

// True only when the program ends by itself within 60 s with exit code 0. Closing the write
// channel after the input gives the child end-of-file, so a program reading standard input to its
// end can finish.
bool run(const QProcessEnvironment& env, const QString& program, const QStringList& args, const QByteArray& input)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.write(input);
    p.closeWriteChannel();
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void BM_ComputePit37Process(benchmark::State& state)
{
    QTemporaryDir dir;
    const QProcessEnvironment env = programEnvironment(dir.path());
    for (auto _ : state) {
        if (!run(env, QStringLiteral(ZEFO_BIN_DIR "/zefo"), {QStringLiteral("compute"), QStringLiteral("PIT-37")}, kReturn)) {
            state.SkipWithError("zefo compute failed (a component missing?)");
            break;
        }
    }
}
// Twenty fixed iterations, each a whole process start and exit.
BENCHMARK(BM_ComputePit37Process)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BareQtProgramPeer(benchmark::State& state)
{
    QTemporaryDir dir;
    const QProcessEnvironment env = programEnvironment(dir.path());
    for (auto _ : state) {
        if (!run(env, QStringLiteral(PEER_PROGRAM), {}, {})) {
            state.SkipWithError("the peer did not run");
            break;
        }
    }
}
BENCHMARK(BM_BareQtProgramPeer)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_Batch1000Returns(benchmark::State& state)
{
    QTemporaryDir dir;
    const QProcessEnvironment env = programEnvironment(dir.path());
    const QString in = dir.filePath(QStringLiteral("we")), out = dir.filePath(QStringLiteral("wy"));
    QDir().mkpath(in);
    QDir().mkpath(out);
    // The 1 000 inputs are written once, before the timed loop; a failed open or short write marks
    // the benchmark with an error.
    for (int i = 0; i < 1000; ++i) {
        // The index is zero-padded to four digits, e.g. i = 7 gives 0007.txt and i = 999 gives
        // 0999.txt.
        QFile f(in + QStringLiteral("/%1.txt").arg(i, 4, 10, QLatin1Char('0')));
        if (!f.open(QIODevice::WriteOnly) || f.write(kReturn) != kReturn.size())
            state.SkipWithError("cannot write the inputs");
    }
    for (auto _ : state) {
        if (!run(env, QStringLiteral(ZEFO_BIN_DIR "/zefo"),
                 {QStringLiteral("compute"), QStringLiteral("PIT-37"), QStringLiteral("--batch"), in, out}, {})) {
            state.SkipWithError("zefo compute --batch failed");
            break;
        }
    }
}
// Three iterations, each one process reading the whole folder of 1 000 inputs and writing into the
// output folder.
BENCHMARK(BM_Batch1000Returns)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return runQtBenchmarks(argc, argv);
}
