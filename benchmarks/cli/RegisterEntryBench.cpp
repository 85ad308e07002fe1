// One form stored, exported, locked (or unlocked) and deleted by zefo as a whole
// process, in registers of 100 and of 100 000 typical forms, beside the sqlite3 command
// line doing the same statements on the same file with the same journal and
// synchronisation as a whole process. The cost should not grow with the register.
//
// Run with the peers interleaved, e.g.
//   build-rel/benchmarks/bench_register_entry --benchmark_repetitions=5
//     --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true

#include "benchmarks/support/ProgramRun.h"
#include "benchmarks/support/QtBenchmarkMain.h"
#include "benchmarks/support/RegisterFixture.h"

#include <benchmark/benchmark.h>

#include <QProcess>
#include <QStandardPaths>

#include <map>
#include <memory>

namespace {

// The register change each benchmark times; Lock covers both locking and unlocking, which
// alternate from one iteration to the next.
enum class Op { Store, Export, Lock, Delete };

// A copy of the cached register of n forms with an environment to run zefo on it.
struct Setup {
    QTemporaryDir dir;
    QProcessEnvironment env;
    // data is the copied data folder passed as --data, file the register's SQLite file inside it,
    // and valuesFile the PIT-37 values that Store imports.
    QString data, file, valuesFile;
    qint64 middle = 0;  // the entry exported and locked
    bool locked = false;

    // middle is n / 2 + 1, e.g. 51 for a register of 100 and 50 001 for one of 100 000.
    explicit Setup(int n) : middle(n / 2 + 1)
    {
        env = programEnvironment(dir.path());
        data = dir.filePath(QStringLiteral("dane"));
        bench::copyRegisterInto(n, data);
        file = QDir(data).filePath(quarn::formsdb::FormRegister::fileName());
        valuesFile = dir.filePath(QStringLiteral("pit37.txt"));
        QFile values(valuesFile);
        if (values.open(QIODevice::WriteOnly))
            values.write(bench::pit37Values(n).toUtf8());
    }

    // Statements run in this process, outside the time measured.
    qint64 direct(const char* sql) const
    {
        // Opens the register file, runs every statement in sql and returns the rowid of the last
        // successful INSERT on this connection, or 0 when there was none.
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(file).constData(), &db);
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        const qint64 id = sqlite3_last_insert_rowid(db);
        sqlite3_close(db);
        return id;
    }
    qint64 storeDirectly() const
    {
        // Copies entry 1 into a new forms row, then its texts under the id just given by
        // last_insert_rowid(), in one transaction; the id returned is that shared new id.
        return direct("BEGIN; INSERT INTO forms(form_name, description1, description2, description3, created, changed) "
                      "SELECT form_name, description1, description2, description3, created, changed FROM forms "
                      "WHERE id = 1; INSERT INTO form_texts(id, form_values, comments) SELECT last_insert_rowid(), "
                      "form_values, comments FROM form_texts WHERE id = 1; COMMIT;");
    }
    // Removes both rows of one entry, texts first, in one transaction; the Store benchmark calls
    // it to undo each stored form so the register keeps n entries.
    void deleteDirectly(qint64 id) const
    {
        direct(QStringLiteral("BEGIN; DELETE FROM form_texts WHERE id=%1; DELETE FROM forms WHERE id=%1; COMMIT;")
                   .arg(id)
                   .toUtf8()
                   .constData());
    }
};

// One Setup per register size, made on first use and kept for the rest of the process, so the zefo
// and sqlite3 benchmarks of a size work on the same copy and the copying is done once.
Setup& setupOf(int n)
{
    static std::map<int, std::unique_ptr<Setup>> made;
    auto& s = made[n];
    if (!s)
        s = std::make_unique<Setup>(n);
    return *s;
}

// Empty when no sqlite3 is on the search path, which makes the peer benchmarks skip.
QString sqlite3Program()
{
    return QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
}

// Runs a program to its end; its standard output, or nothing when it failed.
std::optional<QByteArray> run(const Setup& s, const QString& program, const QStringList& args,
                              const QByteArray& input = {})
{
    QProcess p;
    p.setProcessEnvironment(s.env);
    p.start(program, args);
    // Input is written only when there is some, but standard input is closed in every case so a
    // child reading it sees end-of-file. A run still going at 60 s, a crash or a non-zero exit all
    // give nullopt.
    if (!input.isEmpty())
        p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return p.readAllStandardOutput();
}

// The statements of the register's own changes, with its journal and synchronisation.
QByteArray peerChange(const QByteArray& statements)
{
    // BEGIN IMMEDIATE takes the write lock at the start of the transaction, and the busy timeout
    // lets it wait up to 5 s for another writer instead of failing at once.
    return "PRAGMA busy_timeout=5000; PRAGMA journal_mode=TRUNCATE; PRAGMA synchronous=FULL; BEGIN IMMEDIATE; " +
           statements + " COMMIT;";
}

QByteArray quoted(const QString& text)
{
    // A SQL string literal with single quotes doubled, e.g. O'Brien becomes 'O''Brien'.
    return "'" + text.toUtf8().replace('\'', "''") + "'";
}

void oneForm(benchmark::State& state, Op op, bool peer)
{
    // range(0) is 100 or 100 000, from the arguments set in ONE_FORM.
    const int n = static_cast<int>(state.range(0));
    Setup& s = setupOf(n);
    const QString zefo = QStringLiteral(ZEFO_BIN_DIR "/zefo");
    const QString sqlite3 = sqlite3Program();
    if (peer && sqlite3.isEmpty()) {
        state.SkipWithError("no sqlite3 program (apt-get install sqlite3)");
        return;
    }
    const QString data = QStringLiteral("--data");
    // An SQL expression rather than a value: SQLite evaluates it in the statement to the current
    // UTC time with fractional seconds.
    const QString now = QStringLiteral("strftime('%Y-%m-%dT%H:%M:%fZ')");
    for (auto _ : state) {
        std::optional<QByteArray> out;
        switch (op) {
        case Op::Store: {
            if (peer) {
                QFile values(s.valuesFile);
                values.open(QIODevice::ReadOnly);
                // After the two inserts the peer selects last_insert_rowid(), so the new id is the
                // last line it prints and is read the same way as zefo's output.
                const QByteArray sql = peerChange(
                    "INSERT INTO forms(form_name, description1, description2, description3, nip, tax_office, created, "
                    "changed) VALUES('PIT-37', 'Kowalski', 'Jan', '', '', '', " + now.toUtf8() + ", " + now.toUtf8() +
                    "); INSERT INTO form_texts(id, form_values, comments) VALUES(last_insert_rowid(), " +
                    quoted(QString::fromUtf8(values.readAll())) + ", '');") + " SELECT last_insert_rowid();";
                out = run(s, sqlite3, {s.file}, sql);
            } else {
                out = run(s, zefo, {QStringLiteral("register"), QStringLiteral("import"), QStringLiteral("PIT-37"),
                                    s.valuesFile, data, s.data});
            }
            // Removing the stored entry is not timed; it keeps the register at n forms from one
            // iteration to the next.
            state.PauseTiming();
            const qint64 id = out ? out->trimmed().split('\n').last().toLongLong() : 0;
            if (id <= 0)
                state.SkipWithError("nothing stored");
            else
                s.deleteDirectly(id);
            state.ResumeTiming();
            break;
        }
        case Op::Export:
            out = peer ? run(s, sqlite3, {QStringLiteral("-readonly"), s.file,
                                          QStringLiteral("SELECT form_values, comments FROM forms JOIN form_texts "
                                                         "USING(id) WHERE id=%1").arg(s.middle)})
                       : run(s, zefo, {QStringLiteral("register"), QStringLiteral("export"),
                                       QString::number(s.middle), data, s.data});
            // Output under 1000 bytes counts as a failed export even when the process succeeded.
            if (!out || out->size() < 1000)
                state.SkipWithError("nothing exported");
            break;
        case Op::Lock:
            // Flipping the flag first makes the first iteration lock the middle entry and the next
            // unlock it, so every run changes its state; the peer writes xxx as the marker, or an
            // empty one to unlock.
            s.locked = !s.locked;
            out = peer ? run(s, sqlite3, {s.file},
                             peerChange(QStringLiteral("UPDATE forms SET lock_marker='%1', changed=%2 WHERE id=%3;")
                                            .arg(s.locked ? QStringLiteral("xxx") : QString(), now)
                                            .arg(s.middle)
                                            .toUtf8()))
                       : run(s, zefo, {QStringLiteral("register"), s.locked ? QStringLiteral("lock") : QStringLiteral("unlock"),
                                       QString::number(s.middle), data, s.data});
            if (!out)
                state.SkipWithError("not locked");
            break;
        case Op::Delete: {
            // A fresh copy of entry 1 is made outside the timing, so each iteration deletes a
            // different entry and the register's size stays n.
            state.PauseTiming();
            const qint64 id = s.storeDirectly();
            state.ResumeTiming();
            out = peer ? run(s, sqlite3, {s.file},
                             peerChange(QStringLiteral("DELETE FROM form_texts WHERE id=%1; DELETE FROM forms WHERE "
                                                       "id=%1;")
                                            .arg(id)
                                            .toUtf8()))
                       : run(s, zefo, {QStringLiteral("register"), QStringLiteral("delete"), QString::number(id), data,
                                       s.data});
            if (!out)
                state.SkipWithError("not deleted");
            break;
        }
        }
        // A failed process ends the loop.
        if (!out)
            break;
    }
}

void BM_StoreOneForm_Zefo(benchmark::State& state) { oneForm(state, Op::Store, false); }
void BM_StoreOneForm_Sqlite3(benchmark::State& state) { oneForm(state, Op::Store, true); }
void BM_ExportOneForm_Zefo(benchmark::State& state) { oneForm(state, Op::Export, false); }
void BM_ExportOneForm_Sqlite3(benchmark::State& state) { oneForm(state, Op::Export, true); }
void BM_LockOneForm_Zefo(benchmark::State& state) { oneForm(state, Op::Lock, false); }
void BM_LockOneForm_Sqlite3(benchmark::State& state) { oneForm(state, Op::Lock, true); }
void BM_DeleteOneForm_Zefo(benchmark::State& state) { oneForm(state, Op::Delete, false); }
void BM_DeleteOneForm_Sqlite3(benchmark::State& state) { oneForm(state, Op::Delete, true); }

// Each benchmark runs ten timed processes on the register of 100 forms and on the one of 100 000.
#define ONE_FORM(bm) BENCHMARK(bm)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(10)
ONE_FORM(BM_StoreOneForm_Zefo);
ONE_FORM(BM_StoreOneForm_Sqlite3);
ONE_FORM(BM_ExportOneForm_Zefo);
ONE_FORM(BM_ExportOneForm_Sqlite3);
ONE_FORM(BM_LockOneForm_Zefo);
ONE_FORM(BM_LockOneForm_Sqlite3);
ONE_FORM(BM_DeleteOneForm_Zefo);
ONE_FORM(BM_DeleteOneForm_Sqlite3);

} // namespace

int main(int argc, char** argv)
{
    return runQtBenchmarks(argc, argv);
}
