// The register on a PostgreSQL server on this machine (a throwaway server started for
// the run, syncing every commit), 100 000 entries of 150-box PIT-37s:
// - `zefo register list` as a whole process against psql as a whole process selecting
//   the same columns in the same order, both writing tab-separated lines; wall time and
//   peak memory (GNU time's maximum resident set size);
// - `zefo register list --search` against psql running the query the register runs;
// - storing one form in process, at 100 and at 100 000 entries, against the same
//   statements (inserts, counter, announcement, one transaction) through a bare
//   QSqlQuery on another connection;
// - opening and closing an entry at a seat (its lease).
//
//   build-rel/benchmarks/bench_serverregister --benchmark_enable_random_interleaving=true
//       --benchmark_repetitions=5
//
// Filling the server takes about half a minute; the entries' searched texts are filled
// by the register's own migration from the third layout, as a register already in use
// gets them.

#include "BenchRegister.h"
#include "TestServer.h"

#include "benchmarks/support/ProgramRun.h"
#include "benchmarks/support/QtBenchmarkMain.h"
#include "formsdb/ServerRegister.h"
#include "platform/IniFile.h"

#include <benchmark/benchmark.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

using bench::ChildRun;
using bench::runChild;
using quarn::formsdb::ServerRegister;
using quarn::formsdb::ServerSettings;
using quarn::test::TestServer;

constexpr int kEntries = 100000;

// The columns `zefo register list --format tsv` shows, as psql selects them.
const char* const kListed = "SELECT id, form_name, description1 || ' ' || description2, remark, "
                            "CASE WHEN lock_marker <> '' THEN 'zablokowany' ELSE '' END, nip, tax_office, created, "
                            "changed, printed, NULLIF(correction_of, 0) FROM forms";

// What is searched for: one taxpayer's entry, by part of the surname typed without
// diacritics, and a tenth of the register, by a surname.
const char* const kOneTaxpayer = "wisniewska-4242";
const char* const kTenth = "wozniak";

// Runs statements on a database as its owner.
bool execute(const ServerSettings& s, const QStringList& statements)
{
    bool done = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("bench-fill"));
        db.setHostName(s.host);
        db.setPort(s.port);
        db.setDatabaseName(s.database);
        db.setUserName(s.user);
        done = db.open();
        QSqlQuery q(db);
        for (const QString& statement : statements)
            done = done && q.exec(statement);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-fill"));
    return done;
}

// A register of `entries` forms as the third layout kept it, brought up to date by
// opening it.
std::optional<ServerSettings> filledRegister(TestServer* server, int entries, QString* whyNot)
{
    const ServerSettings s = server->newDatabase();
    const auto c = bench::benchContent(1);
    if (!ServerRegister().open(s, whyNot))
        return std::nullopt;
    const QString values = QString(c.values).replace(QLatin1Char('\''), QLatin1String("''"));
    if (!execute(s, {QStringLiteral("DROP INDEX IF EXISTS forms_searched"),
                     QStringLiteral("ALTER TABLE forms DROP COLUMN search_names, DROP COLUMN search_remark, "
                                    "DROP COLUMN nip_digits"),
                     QStringLiteral("UPDATE zefo_register SET version = 3"),
                     QStringLiteral("INSERT INTO forms(form_name, description1, description2, description3, remark, "
                                    "lock_marker, nip, created, changed) SELECT 'PIT-37', (ARRAY['Kowalski', "
                                    "'Nowak', 'Wiśniewska', 'Wójcik', 'Kamińska', 'Lewandowski', 'Zieliński', "
                                    "'Szymańska', 'Woźniak', 'Dąbrowski'])[n % 10 + 1] || '-' || n, (ARRAY['Jan', "
                                    "'Anna', 'Łukasz', 'Małgorzata', 'Józef', 'Żaneta', 'Piotr'])[n % 7 + 1], "
                                    "'30.04.2001', CASE WHEN n % 3 = 0 THEN 'sprawdzić ' || n ELSE '' END, "
                                    "CASE WHEN n % 5 = 0 THEN 'xxx' ELSE '' END, lpad((n * 7919 % 1000000000)::text, "
                                    "10, '0'), '2001-04-30T10:00:00.000Z', '2001-04-30T10:00:00.000Z' "
                                    "FROM generate_series(1, %1) AS n")
                         .arg(entries),
                     QStringLiteral("INSERT INTO form_texts(id, form_values, comments) SELECT id, '%1', 'Uwaga' "
                                    "FROM forms")
                         .arg(values)})) {
        *whyNot = QStringLiteral("the register was not filled");
        return std::nullopt;
    }
    if (!ServerRegister().open(s, whyNot) || !execute(s, {QStringLiteral("VACUUM ANALYZE")}))
        return std::nullopt;
    return s;
}

struct Fixture {
    TestServer* server = nullptr;
    QString whyNot;
    ServerSettings large, small;
    ServerRegister reg, smallReg;
    QTemporaryDir dir;
    QProcessEnvironment env;

    Fixture()
    {
        server = TestServer::instance(&whyNot, true);
        if (!server)
            return;
        const auto filled = filledRegister(server, kEntries, &whyNot);
        const auto few = filledRegister(server, 100, &whyNot);
        if (!filled || !few || !reg.open(*filled, &whyNot) || !smallReg.open(*few, &whyNot)) {
            server = nullptr;
            return;
        }
        large = *filled;
        small = *few;
        env = programEnvironment(dir.path());
        // zefo's register is the server's, as the settings tab chooses it.
        quarn::IniFile ini(dir.path() + QStringLiteral("/config/zefo2000/zefo_2000.ini"));
        const QString section = QStringLiteral("mainform");
        ini.writeString(section, QStringLiteral("rbRegisterServer_Checked"), QStringLiteral("True"));
        ini.writeString(section, QStringLiteral("EditServerHost_Text"), large.host);
        ini.writeString(section, QStringLiteral("EditServerPort_Text"), QString::number(large.port));
        ini.writeString(section, QStringLiteral("EditServerDatabase_Text"), large.database);
        ini.writeString(section, QStringLiteral("EditServerUser_Text"), large.user);
        QDir().mkpath(dir.path() + QStringLiteral("/config/zefo2000"));
        if (!ini.save()) {
            whyNot = QStringLiteral("the settings were not saved");
            server = nullptr;
        }
    }

    ChildRun zefo(const QStringList& args) const
    {
        return runChild(QStringLiteral(ZEFO_BIN_DIR "/zefo"),
                        QStringList{QStringLiteral("register"), QStringLiteral("list")} + args, env);
    }
    ChildRun psql(const QString& select) const
    {
        return runChild(server->programs() + QStringLiteral("/psql"),
                        {QStringLiteral("-X"), QStringLiteral("-h"), large.host, QStringLiteral("-p"),
                         QString::number(large.port), QStringLiteral("-U"), large.user, QStringLiteral("-d"),
                         large.database, QStringLiteral("-At"), QStringLiteral("-F"), QStringLiteral("\t"),
                         QStringLiteral("-c"), select},
                        env);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

bool ready(benchmark::State& state, const Fixture& f)
{
    if (!f.server)
        state.SkipWithError(f.whyNot.toStdString().c_str());
    return f.server != nullptr;
}

void BM_ZefoListProcess(benchmark::State& state)
{
    Fixture& f = fixture();
    if (ready(state, f))
        bench::measureRuns(state, [&] { return f.zefo({QStringLiteral("--format"), QStringLiteral("tsv")}); });
}
BENCHMARK(BM_ZefoListProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PsqlListProcessPeer(benchmark::State& state)
{
    Fixture& f = fixture();
    if (ready(state, f))
        bench::measureRuns(state, [&] { return f.psql(QLatin1String(kListed) + QStringLiteral(" ORDER BY id")); });
}
BENCHMARK(BM_PsqlListProcessPeer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The search words as the register's query has them, for psql.
QString searchedFor(const char* word)
{
    return QStringLiteral(" WHERE (search_names || ' ' || search_remark) LIKE '%%1%' ORDER BY id")
        .arg(QLatin1String(word));
}

void BM_ZefoSearchProcess(benchmark::State& state)
{
    Fixture& f = fixture();
    const char* word = state.range(0) ? kTenth : kOneTaxpayer;
    if (ready(state, f))
        bench::measureRuns(state, [&] {
            return f.zefo({QStringLiteral("--format"), QStringLiteral("tsv"), QStringLiteral("--search"),
                           QLatin1String(word)});
        });
}
BENCHMARK(BM_ZefoSearchProcess)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PsqlSearchProcessPeer(benchmark::State& state)
{
    Fixture& f = fixture();
    const char* word = state.range(0) ? kTenth : kOneTaxpayer;
    if (ready(state, f))
        bench::measureRuns(state, [&] { return f.psql(QLatin1String(kListed) + searchedFor(word)); });
}
BENCHMARK(BM_PsqlSearchProcessPeer)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Storing one form in the register of 100 (0) or 100 000 (1) entries.
void BM_StoreOneFormOnServer(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!ready(state, f))
        return;
    ServerRegister& reg = state.range(0) ? f.reg : f.smallReg;
    const auto c = bench::benchContent(7);
    for (auto _ : state) {
        if (!reg.add(c))
            state.SkipWithError("not stored");
    }
}
BENCHMARK(BM_StoreOneFormOnServer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same statements through a bare QSqlQuery on a connection of its own: both
// inserts, the counter and the announcement, one transaction.
void BM_BareStatementsStoreOneFormPeer(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!ready(state, f))
        return;
    const ServerSettings& s = state.range(0) ? f.large : f.small;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("bench-bare"));
    db.setHostName(s.host);
    db.setPort(s.port);
    db.setDatabaseName(s.database);
    db.setUserName(s.user);
    if (!db.open()) {
        state.SkipWithError("no connection");
        return;
    }
    const auto c = bench::benchContent(7);
    {
        QSqlQuery q(db);
        for (auto _ : state) {
            bool done = db.transaction();
            q.prepare(QStringLiteral("INSERT INTO forms(form_name, description1, description2, description3, nip, "
                                     "tax_office, search_names, nip_digits, created, changed) "
                                     "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"));
            for (const QString& v : {c.formName, c.description1, c.description2, c.description3, c.nip, QString(""),
                                     QStringLiteral("kowalski-7 jan pit-37"), QStringLiteral("1234567890"),
                                     QStringLiteral("2001-04-30T10:00:00.000Z"), QStringLiteral("2001-04-30T10:00:00.000Z")})
                q.addBindValue(v);
            done = done && q.exec() && q.next();
            const qint64 id = done ? q.value(0).toLongLong() : 0;
            q.prepare(QStringLiteral("INSERT INTO form_texts(id, form_values, comments) VALUES(?, ?, ?)"));
            q.addBindValue(id);
            q.addBindValue(c.values);
            q.addBindValue(c.comments);
            done = done && q.exec() && q.exec(QStringLiteral("UPDATE zefo_register SET changes = changes + 1"));
            q.prepare(QStringLiteral("SELECT pg_notify(?, ?)"));
            q.addBindValue(QStringLiteral("zefo_register"));
            q.addBindValue(QStringLiteral("bench"));
            done = done && q.exec() && db.commit();
            if (!done)
                state.SkipWithError("not stored");
        }
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench-bare"));
}
BENCHMARK(BM_BareStatementsStoreOneFormPeer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A seat opening an entry and closing it again: the lease taken and released, each in
// a transaction of its own, announced to the other seats.
void BM_LeaseTakenAndReleasedOnServer(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!ready(state, f))
        return;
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
