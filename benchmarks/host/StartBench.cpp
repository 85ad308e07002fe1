// From starting the program to its main window shown (it quits at once when shown),
// with every component library of the program directory registered.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace {

void BM_StartToMainWindow(benchmark::State& state)
{
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUARN_REGISTRY"), dir.filePath(QStringLiteral("registry.ini")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ZEFO2000_QUIT_AFTER_SHOW"), QStringLiteral("1"));
    const QString bin = QStringLiteral(ZEFO_BIN_DIR "/");
    for (const QString& lib : QDir(bin).entryList({QStringLiteral("*.so")})) {
        if (lib.startsWith(QLatin1String("lib")))
            continue;
        QProcess regsvr;
        regsvr.setProcessEnvironment(env);
        regsvr.start(bin + QStringLiteral("regsvr"), {bin + lib});
        regsvr.waitForFinished();
    }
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
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
