// The register on a PostgreSQL server on this machine (a throwaway server started for
// the run, syncing every commit): listing 100 000 entries, against the psql command
// line selecting the same columns, storing one form, and opening and closing an entry
// at a seat (its lease).

#include "StressContent.h"
#include "TestServer.h"

#include "benchmarks/support/QtBenchmarkMain.h"
#include "formsdb/ServerRegister.h"

#include <benchmark/benchmark.h>

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

using quarn::formsdb::ServerRegister;
using quarn::formsdb::ServerSettings;
using quarn::test::TestServer;

constexpr int kEntries = 100000;

struct Fixture {
    TestServer* server = nullptr;
    QString whyNot;
    ServerSettings settings;
    ServerRegister reg;

    Fixture()
    {
        server = TestServer::instance(&whyNot, true);
        if (!server)
            return;
        settings = server->newDatabase();
        if (!reg.open(settings, &whyNot)) {
            server = nullptr;
            return;
        }
        // The entries in one statement each, with the texts of a real form.
        const auto c = stressContent(1);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("fill"));
        db.setHostName(settings.host);
        db.setPort(settings.port);
        db.setDatabaseName(settings.database);
        db.setUserName(settings.user);
        db.open();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO forms(form_name, description1, description2, description3, created, "
                                 "changed) SELECT 'PIT-37', 'Kowalski-' || n, 'Jan', '30.04.2001', '', '' "
                                 "FROM generate_series(1, ?) AS n"));
        q.addBindValue(kEntries);
        q.exec();
        q.prepare(QStringLiteral("INSERT INTO form_texts(id, form_values, comments) SELECT id, ?, ? FROM forms"));
        q.addBindValue(c.values);
        q.addBindValue(c.comments);
        q.exec();
        q.exec(QStringLiteral("VACUUM ANALYZE"));
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_ListFromServer(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.server) {
        state.SkipWithError(f.whyNot.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        const auto items = f.reg.items();
        if (items.size() < kEntries)
            state.SkipWithError("the list is short");
        benchmark::DoNotOptimize(items.data());
    }
}
BENCHMARK(BM_ListFromServer)->Unit(benchmark::kMillisecond);

void BM_PsqlSelectingTheSameColumns(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.server) {
        state.SkipWithError(f.whyNot.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(f.server->programs() + QStringLiteral("/psql"),
                {QStringLiteral("-h"), f.settings.host, QStringLiteral("-p"), QString::number(f.settings.port),
                 QStringLiteral("-U"), f.settings.user, QStringLiteral("-d"), f.settings.database, QStringLiteral("-Atq"),
                 QStringLiteral("-c"),
                 QStringLiteral("SELECT id, form_name, description1, description2, remark, lock_marker FROM forms "
                                "ORDER BY id")});
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            state.SkipWithError("psql failed");
    }
}
BENCHMARK(BM_PsqlSelectingTheSameColumns)->Unit(benchmark::kMillisecond);

void BM_StoreOneFormOnServer(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.server) {
        state.SkipWithError(f.whyNot.toStdString().c_str());
        return;
    }
    const auto c = stressContent(7);
    for (auto _ : state) {
        if (!f.reg.add(c))
            state.SkipWithError("not stored");
    }
}
BENCHMARK(BM_StoreOneFormOnServer)->Unit(benchmark::kMillisecond);

// A seat opening an entry and closing it again: the lease taken and released, each in
// a transaction of its own, announced to the other seats.
void BM_LeaseTakenAndReleasedOnServer(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.server) {
        state.SkipWithError(f.whyNot.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        if (!f.reg.takeLease(1, QStringLiteral("jan@biuro-2"), 120000) || !f.reg.releaseLease(1))
            state.SkipWithError("no lease");
    }
}
BENCHMARK(BM_LeaseTakenAndReleasedOnServer)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const int result = runQtBenchmarks(argc, argv);
    TestServer::stopShared();
    return result;
}
