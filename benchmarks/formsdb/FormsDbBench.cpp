// Opening a register of 10 000 forms through the component (from the DataPath write
// to the host's list filled) and storing one more form; opening and listing it without
// the component, the check of the list's pages the opening makes, alone, and of the
// whole file, and the sqlite3 command line doing the same check and select, for
// comparison.

#include "FakeForm.h"
#include "StressContent.h"

#include "benchmarks/support/QtBenchmarkMain.h"
#include "interfaces/ClassIds.h"
#include "interfaces/IFormsDatabase.h"
#include "platform/com/ComCreate.h"
#include "platform/com/ComServer.h"

#include <benchmark/benchmark.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <dlfcn.h>

namespace {

// A host that counts AddItem calls since the last ClearList, so the open benchmark can check that
// all 10 000 entries reached the list; its other callbacks do nothing.
class CountingHost final : public quarn::com::ComObject<IFormsDatabaseHost> {
public:
    int items = 0;
    HRESULT ClearList() override { return items = 0, S_OK; }
    HRESULT AddItem(QString, QString, QString, QString, int, QString, QString) override { return ++items, S_OK; }
    HRESULT DeleteItem(QString) override { return S_OK; }
    HRESULT UpdateItem(QString, QString, QString, QString, int, QString, QString) override { return S_OK; }
};

// Built once: points QUARN_REGISTRY at a file in the temporary directory, registers and creates
// the component from the library, writes 10 000 stress forms straight into the register, then
// attaches the counting host.
struct Fixture {
    QTemporaryDir dir;
    ComPtr<IFormsDatabase> db;
    ComPtr<CountingHost> host{new CountingHost};

    Fixture()
    {
        qputenv("QUARN_REGISTRY", QFile::encodeName(dir.filePath(QStringLiteral("registry.ini"))));
        void* lib = quarn::com::loadLibrary(QStringLiteral(FORMSDB_LIBRARY), nullptr);
        reinterpret_cast<quarn::com::DllRegisterServerFn>(dlsym(lib, "DllRegisterServer"))();
        quarn::com::createInstance(CLSID_FormsDatabase, db);
        quarn::formsdb::FormRegister reg;
        reg.open(dir.path(), nullptr);
        for (int n = 0; n < 10000; ++n)
            reg.add(stressContent(n));
        db->put_Host(host.get());
    }
};

// A function-local static, so the register is made on first use and shared by every benchmark
// here; BM_StoreOneForm adds to it, one form per iteration.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_OpenRegisterOf10000Forms(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        // Setting an empty path and then the folder with a trailing slash makes each iteration
        // open the register again.
        f.db->put_DataPath(QString());
        f.db->put_DataPath(f.dir.path() + QLatin1Char('/'));
        // Fewer than 10 000 counted items means the list was not filled.
        if (f.host->items < 10000)
            state.SkipWithError("list not filled");
    }
}
BENCHMARK(BM_OpenRegisterOf10000Forms)->Unit(benchmark::kMillisecond);

void BM_OpenAndListWithoutComponent(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        // A new FormRegister each iteration, so opening and reading all items are both inside the
        // timing.
        quarn::formsdb::FormRegister reg;
        if (!reg.open(f.dir.path(), nullptr) || reg.items().size() < 10000)
            state.SkipWithError("not listed");
    }
}
BENCHMARK(BM_OpenAndListWithoutComponent)->Unit(benchmark::kMillisecond);

// The checks the opening runs: the list's table and the counter of identifiers.
const char* const kListCheck = "PRAGMA quick_check(forms); PRAGMA quick_check(sqlite_sequence);";

void integrityCheck(benchmark::State& state, const char* checks)
{
    Fixture& f = fixture();
    const QByteArray file = QFile::encodeName(f.dir.path() + QLatin1Char('/') + quarn::formsdb::FormRegister::fileName());
    for (auto _ : state) {
        sqlite3* db = nullptr;
        // Opened read-only; a failing check marks an error but the loop goes on.
        sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        if (sqlite3_exec(db, checks, nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError("check failed");
        sqlite3_close(db);
    }
}

void BM_ListCheckAlone(benchmark::State& state)
{
    integrityCheck(state, kListCheck);
}
BENCHMARK(BM_ListCheckAlone)->Unit(benchmark::kMillisecond);

void BM_WholeFileCheckAlone(benchmark::State& state)
{
    // Without a table name quick_check covers every table and index in the file.
    integrityCheck(state, "PRAGMA quick_check");
}
BENCHMARK(BM_WholeFileCheckAlone)->Unit(benchmark::kMillisecond);

void BM_Sqlite3CommandLineCheckAndSelect(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString program = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (program.isEmpty()) {
        state.SkipWithError("no sqlite3 program");
        return;
    }
    const QString file = f.dir.path() + QLatin1Char('/') + quarn::formsdb::FormRegister::fileName();
    for (auto _ : state) {
        QProcess p;
        // The output goes to the null device, so the rows are not read back through a pipe.
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(program, {QStringLiteral("-readonly"), file,
                          QString::fromLatin1(kListCheck) +
                              QStringLiteral(" SELECT id, form_name, description1, description2, remark, lock_marker "
                                             "FROM forms ORDER BY id;")});
        // A process still running at 60 s, or exiting non-zero, marks an error.
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            state.SkipWithError("sqlite3 failed");
    }
}
BENCHMARK(BM_Sqlite3CommandLineCheckAndSelect)->Unit(benchmark::kMillisecond);

void BM_StoreOneForm(benchmark::State& state)
{
    Fixture& f = fixture();
    // The register is opened once before the loop, and each iteration adds another copy of stress
    // form 1.
    f.db->put_DataPath(f.dir.path() + QLatin1Char('/'));
    ComPtr<FakeForm> form(new FakeForm);
    const auto c = stressContent(1);
    form->description1 = c.description1;
    form->values = c.values;
    form->comments = c.comments;
    for (auto _ : state) {
        VARIANT_BOOL ok = VARIANT_FALSE;
        f.db->AddForm(form.get(), &ok);
        // ok starts false, so it is only true when AddForm sets it.
        if (!ok)
            state.SkipWithError("not stored");
    }
}
BENCHMARK(BM_StoreOneForm)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runQtBenchmarks(argc, argv);
}
