#pragma once
// For the register benchmarks: registers of 150-box PIT-37s made once and kept in
// /tmp/zefo-bench-cache (a re-run does not spend minutes making them again), and a
// program run as a child process whose wall time and peak memory are measured.

#include "StressContent.h"
#include "formsdb/FormRegister.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace bench {

using quarn::formsdb::FormContent;
using quarn::formsdb::RegisterStorage;

// Entry n of a benchmark register: a PIT-37 of 150 boxes (about 2 kB of Values), the
// taxpayers' names with Polish letters.
inline FormContent benchContent(int n)
{
    static const char* const kSurnames[] = {"Kowalski", "Nowak", "Wiśniewska", "Wójcik", "Kamińska",
                                            "Lewandowski", "Zieliński", "Szymańska", "Woźniak", "Dąbrowski"};
    static const char* const kNames[] = {"Jan", "Anna", "Łukasz", "Małgorzata", "Józef", "Żaneta", "Piotr"};
    FormContent c = stressContent(n, 150);
    c.description1 = QString::fromUtf8(kSurnames[n % 10]) + QStringLiteral("-%1").arg(n);
    c.description2 = QString::fromUtf8(kNames[n % 7]);
    c.nip = QStringLiteral("%1-%2-%3-%4")
                .arg(100 + n % 900)
                .arg(100 + n / 900 % 900)
                .arg(10 + n % 90)
                .arg(10 + n / 90 % 90);
    return c;
}

// The entries 1..count made as they are read.
class MadeEntries final : public RegisterStorage::EntryReader {
public:
    explicit MadeEntries(int count) : count_(count) {}
    std::optional<QList<RegisterStorage::Entry>> next(QString*) override
    {
        QList<RegisterStorage::Entry> entries;
        const QString time = QStringLiteral("2001-04-30T10:00:00.000Z");
        while (at_ < count_ && entries.size() < RegisterStorage::kEntriesPerChunk) {
            ++at_;
            entries.append({at_, benchContent(at_), at_ % 3 ? QString() : QStringLiteral("sprawdzić %1").arg(at_),
                            at_ % 5 ? QString() : QStringLiteral("xxx"), time, time, {}, 0});
        }
        return entries;
    }
    std::optional<qint64> nextId(QString*) override { return count_ + 1; }

private:
    int count_;
    int at_ = 0;
};

inline QString cacheDir()
{
    return QStringLiteral("/tmp/zefo-bench-cache");
}

// The data folder of a register file of `entries` forms, made when missing; empty (and
// why) when it cannot be made.
inline QString cachedRegisterFolder(int entries, QString* whyNot)
{
    const QString folder = cacheDir() + QStringLiteral("/register-pit37-150-%1").arg(entries);
    const QString done = folder + QStringLiteral("/made");
    if (QFileInfo::exists(done))
        return folder;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    quarn::formsdb::FormRegister reg;
    MadeEntries made(entries);
    if (!reg.open(folder, whyNot) || !reg.writeEntries(made, whyNot))
        return {};
    reg.close();
    QFile mark(done);
    return mark.open(QIODevice::WriteOnly) ? folder : QString();
}

// A program run to its end: its wall time and its peak resident memory (GNU time's
// maximum resident set size).
struct ChildRun {
    bool ok = false;
    double seconds = 0;
    double peakMb = 0;
};

// Runs program with args, standard output into `output` (a file, or /dev/null), the
// environment given; waits for it and reads its peak memory. The program is started by
// GNU time, which reports it: a process started straight from this one would count this
// one's memory too (Linux keeps the peak of the memory a process had before its exec).
inline ChildRun runChild(const QString& program, const QStringList& args, const QProcessEnvironment& env,
                         const QString& output = QStringLiteral("/dev/null"))
{
    const QString peakFile = cacheDir() + QStringLiteral("/peak-%1").arg(::getpid());
    QDir().mkpath(cacheDir());
    std::vector<QByteArray> argStore{QByteArrayLiteral("/usr/bin/time"), QByteArrayLiteral("-f"),
                                     QByteArrayLiteral("%M"), QByteArrayLiteral("-o"), QFile::encodeName(peakFile),
                                     QFile::encodeName(program)},
        envStore;
    for (const QString& a : args)
        argStore.push_back(a.toUtf8());
    for (const QString& e : env.toStringList())
        envStore.push_back(e.toUtf8());
    std::vector<char*> argv, envp;
    for (QByteArray& a : argStore)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (QByteArray& e : envStore)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray out = QFile::encodeName(output);
    posix_spawn_file_actions_addopen(&actions, 1, out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ChildRun run;
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return run;
    run.seconds = double(timer.nsecsElapsed()) / 1e9;
    QFile peak(peakFile);
    bool read = peak.open(QIODevice::ReadOnly);
    run.peakMb = read ? peak.readAll().trimmed().toDouble(&read) / 1024.0 : 0;
    peak.remove();
    run.ok = read && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// Runs `run` once an iteration: the program's wall time as the iteration's, the peak
// memory of the runs as a counter. `run` gives none when it could not prepare the run.
template <class Run>
void measureRuns(benchmark::State& state, Run run)
{
    double peak = 0;
    for (auto _ : state) {
        const std::optional<ChildRun> done = run();
        if (!done || !done->ok) {
            state.SkipWithError(done ? "the program failed" : "the run could not be prepared");
            break;
        }
        state.SetIterationTime(done->seconds);
        peak = std::max(peak, done->peakMb);
    }
    state.counters["peak_MB"] = peak;
}

} // namespace bench
