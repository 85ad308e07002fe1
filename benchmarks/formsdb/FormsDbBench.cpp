// Opening a register of 10 000 forms through the component (from the DataPath write
// to the host's list filled) and storing one more form.

#include "FakeForm.h"
#include "StressContent.h"

#include "interfaces/ClassIds.h"
#include "interfaces/IFormsDatabase.h"
#include "platform/com/ComCreate.h"
#include "platform/com/ComServer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <dlfcn.h>

namespace {

class CountingHost final : public quarn::com::ComObject<IFormsDatabaseHost> {
public:
    int items = 0;
    HRESULT ClearList() override { return items = 0, S_OK; }
    HRESULT AddItem(QString, QString, QString, QString, int, QString, QString) override { return ++items, S_OK; }
    HRESULT DeleteItem(QString) override { return S_OK; }
    HRESULT UpdateItem(QString, QString, QString, QString, int, QString, QString) override { return S_OK; }
};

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

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_OpenRegisterOf10000Forms(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        f.db->put_DataPath(QString());
        f.db->put_DataPath(f.dir.path() + QLatin1Char('/'));
        if (f.host->items < 10000)
            state.SkipWithError("list not filled");
    }
}
BENCHMARK(BM_OpenRegisterOf10000Forms)->Unit(benchmark::kMillisecond);

void BM_StoreOneForm(benchmark::State& state)
{
    Fixture& f = fixture();
    f.db->put_DataPath(f.dir.path() + QLatin1Char('/'));
    ComPtr<FakeForm> form(new FakeForm);
    const auto c = stressContent(1);
    form->description1 = c.description1;
    form->values = c.values;
    form->comments = c.comments;
    for (auto _ : state) {
        VARIANT_BOOL ok = VARIANT_FALSE;
        f.db->AddForm(form.get(), &ok);
        if (!ok)
            state.SkipWithError("not stored");
    }
}
BENCHMARK(BM_StoreOneForm)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
