// From starting the program to its main window shown with a register of 1 000, 10 000
// and 100 000 forms listed (the program prints the number of entries in its list when
// it quits), beside a plain Qt program that lists the same rows of the same file into
// a QTreeWidget (register_list_peer).

#include "benchmarks/support/ProgramRun.h"
#include "benchmarks/support/QtBenchmarkMain.h"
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

// A form of a typical size: a PIT-37 of about 150 filled boxes and a few comments.
QString valuesOf(int n)
{
    QString values;
    for (int box = 1; box <= 150; ++box)
        values += QStringLiteral("%1=%2,%3\r\n").arg(box).arg(n * 100 + box).arg(box % 100, 2, 10, QLatin1Char('0'));
    return values;
}

// A program set-up (registry, settings naming the data folder) and a register of n forms.
struct Register {
    QTemporaryDir dir;
    QProcessEnvironment env;
    QString dataDir;
    int forms = 0;

    explicit Register(int n) : forms(n)
    {
        dataDir = dir.filePath(QStringLiteral("dane/"));
        env = programEnvironment(dir.path());
        QDir().mkpath(dir.filePath(QStringLiteral("config/zefo2000")));
        QFile settings(dir.filePath(QStringLiteral("config/zefo2000/zefo_2000.ini")));
        if (settings.open(QIODevice::WriteOnly))
            settings.write("[mainform]\r\nEditDatabasePath_Text=" + QFile::encodeName(dataDir) + "\r\n");
        settings.close();

        // The register made by the program's own code, then filled in one transaction.
        quarn::formsdb::FormRegister reg;
        reg.open(dataDir, nullptr);
        reg.close();
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(file()).constData(), &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* entry = nullptr;
        sqlite3_stmt* texts = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO forms(form_name, description1, description2, description3, remark, created, "
                               "changed) VALUES('PIT-37',?,'Jan','30.04.2001',?,'2001-04-30T10:00:00.000Z',"
                               "'2001-04-30T10:00:00.000Z')", -1, &entry, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO form_texts(id, form_values, comments) VALUES(last_insert_rowid(),?,?)", -1,
                           &texts, nullptr);
        auto bind = [](sqlite3_stmt* s, int i, const QByteArray& text) {
            sqlite3_bind_text(s, i, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        };
        for (int i = 0; i < n; ++i) {
            bind(entry, 1, QStringLiteral("Kowalski-%1").arg(i).toUtf8());
            bind(entry, 2, i % 7 == 0 ? QByteArray("do wysyłki") : QByteArray());
            bind(texts, 1, valuesOf(i).toUtf8());
            bind(texts, 2, QStringLiteral("&#&$12^%1*Uwaga zażółć&#&$").arg(i).toUtf8());
            for (sqlite3_stmt* s : {entry, texts}) {
                sqlite3_step(s);
                sqlite3_reset(s);
            }
        }
        sqlite3_finalize(entry);
        sqlite3_finalize(texts);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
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
