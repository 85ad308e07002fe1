// A filled declaration printed to a PDF file, as the user waits for it, beside a bare
// QPdfWriter program drawing the same pages: the same texts in the same fonts at the
// same places, the same lines and boxes (kept once from the program's own printout,
// tools/drawn). Two pairs for each declaration:
// - whole processes: `zefo print FORM FILE -o OUT.pdf` (start, computing the form,
//   reading its script, running it, writing the file) against `pdf_draw_peer ITEMS
//   OUT.pdf` (start, reading the items, drawing them);
// - in one process: the script printer printing the fixture's values to a PDF file
//   against the items drawn into a QPdfWriter.
// Before measuring, the peer's PDF is checked to hold the same words in the same
// places as zefo's (pdftotext -bbox). The pairs of processes also count the processes'
// own processor time (process_cpu_ms). Run with interleaved repetitions:
//   bench_printpdf --benchmark_repetitions=7 --benchmark_enable_random_interleaving=true
//                  --benchmark_report_aggregates_only=true

#include "benchmarks/support/ProgramRun.h"
#include "platform/Dialogs.h"
#include "print/manager/FormParams.h"
#include "print/printer/ScriptPrinter.h"
#include "tools/drawn/DrawnRecorder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QDir>

#include <map>
#include <optional>

#include <sys/resource.h>

namespace {

using namespace quarn;

struct Declaration {
    const char* form;    // zefo's name of the form
    const char* script;  // its print script in the program folder
    const char* fixture; // a filled form, tests/printmanager/
};

// What a declaration's measurement needs, made once for each of the two pairs: the
// parameters printed (the fixture's values in process; the values zefo computes from
// them for the processes), the items their printout draws, in memory and in a file for
// the peer's process.
struct Prepared {
    QString error;
    QStringList params;
    drawn::Document document;
    QString itemsFile;
};

// The registry, the items files and the PDF files, kept after the run
// (/tmp/zefo-bench-cache/printpdf), so the pair can be run again by hand:
//   zefo print PIT-D FIXTURE -o OUT.pdf   against   pdf_draw_peer PIT-D-process.items OUT.pdf
// (with QUARN_REGISTRY and XDG_CONFIG_HOME pointing into that folder).
struct WorkDir {
    WorkDir()
    {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    }
    QString path() const { return folder; }
    QString filePath(const QString& name) const { return folder + u'/' + name; }
    const QString folder = QStringLiteral("/tmp/zefo-bench-cache/printpdf");
};

const WorkDir& workDir()
{
    static const WorkDir dir;
    return dir;
}

const QProcessEnvironment& environment()
{
    static const QProcessEnvironment env = programEnvironment(workDir().path());
    return env;
}

QString fixturePath(const Declaration& d)
{
    return QStringLiteral(ZEFO_SOURCE_DIR "/tests/printmanager/") + QLatin1String(d.fixture);
}

QString scriptPath(const Declaration& d)
{
    return QStringLiteral(ZEFO_BIN_DIR "/") + QLatin1String(d.script);
}

// Runs a program to its end; its standard output, or none when it failed.
std::optional<QByteArray> run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return p.readAllStandardOutput();
}

QStringList zefoPrint(const Declaration& d, const QString& pdf)
{
    return {QStringLiteral("print"), QLatin1String(d.form), fixturePath(d), QStringLiteral("-o"), pdf};
}

// The words of a PDF file with their boxes, page by page.
QString wordsOf(const QString& pdf)
{
    const auto text = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!text)
        return {};
    QString words;
    for (const QString& line : QString::fromUtf8(*text).split(u'\n'))
        if (line.contains(QLatin1String("<word")) || line.contains(QLatin1String("<page")))
            words += line.trimmed() + u'\n';
    return words;
}

void printInProcess(TScriptPrinter& printer, const Declaration& d, const QStringList& params, const QString& pdf)
{
    printer.ScriptFile = scriptPath(d);
    printer.PictureDir = QStringLiteral(ZEFO_BIN_DIR "/");
    printer.PdfFile = pdf;
    for (const QString& param : params)
        printer.AddParam(param.section(u'=', 0, 0).toInt(), param.section(u'=', 1));
}

// `processes`: the pair of whole processes, printing what zefo computes.
const Prepared& prepared(const Declaration& d, bool processes)
{
    static std::map<std::pair<const Declaration*, bool>, Prepared> cache;
    auto [it, added] = cache.try_emplace({&d, processes});
    Prepared& p = it->second;
    if (!added)
        return p;
    const QString zefo = QStringLiteral(ZEFO_BIN_DIR "/zefo");
    QString values;
    if (processes) {
        const auto computed = run(zefo, {QStringLiteral("compute"), QLatin1String(d.form), fixturePath(d)});
        if (!computed) {
            p.error = QStringLiteral("zefo compute failed");
            return p;
        }
        values = QString::fromUtf8(*computed);
    } else {
        QFile fixture(fixturePath(d));
        if (!fixture.open(QIODevice::ReadOnly)) {
            p.error = QStringLiteral("no fixture");
            return p;
        }
        values = QString::fromUtf8(fixture.readAll());
    }
    for (const TFormParam& param : paramsFromValues(values, false))
        p.params << QString::number(param.number) + u'=' + param.value;
    if (!drawn::recordScript(scriptPath(d), p.params, {}, p.document)) {
        p.error = QStringLiteral("recording the printout failed");
        return p;
    }
    const QString tag = QLatin1String(d.form) + (processes ? QStringLiteral("-process") : QString());
    p.itemsFile = workDir().filePath(tag + QStringLiteral(".items"));
    const QString ours = workDir().filePath(tag + QStringLiteral("-zefo.pdf"));
    const QString peer = workDir().filePath(tag + QStringLiteral("-peer.pdf"));
    bool printed = false;
    if (processes) {
        printed = run(zefo, zefoPrint(d, ours)).has_value();
    } else {
        TScriptPrinter printer;
        printInProcess(printer, d, p.params, ours);
        printed = printer.Print();
    }
    if (!printed || !drawn::save(p.document, p.itemsFile) || !run(QStringLiteral(PEER_PROGRAM), {p.itemsFile, peer})) {
        p.error = QStringLiteral("the printout or the peer failed");
        return p;
    }
    const QString a = wordsOf(ours), b = wordsOf(peer);
    if (a.isEmpty() || a != b)
        p.error = QStringLiteral("the peer's PDF does not hold the printout's words in the printout's places");
    return p;
}

// User and system time of the finished child processes, in milliseconds.
double childCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Runs `once` (true when it printed) for each iteration, after the declaration's
// preparation for the pair.
template <class Once>
void measure(benchmark::State& state, const Declaration& d, bool processes, Once once)
{
    const Prepared& p = prepared(d, processes);
    if (!p.error.isEmpty()) {
        state.SkipWithError(p.error.toUtf8().constData());
        return;
    }
    const double childCpuBefore = childCpuMs();
    for (auto _ : state)
        if (!once(p)) {
            state.SkipWithError("printing failed");
            break;
        }
    // The processes' own time on the processors, which the loaded machine's waits
    // leave out.
    if (processes)
        state.counters["process_cpu_ms"] =
            benchmark::Counter(childCpuMs() - childCpuBefore, benchmark::Counter::kAvgIterations);
}

void BM_ZefoPrintProcess(benchmark::State& state, const Declaration& d)
{
    const QString pdf = workDir().filePath(QStringLiteral("zefo.pdf"));
    measure(state, d, true, [&](const Prepared&) { return run(QStringLiteral(ZEFO_BIN_DIR "/zefo"), zefoPrint(d, pdf)).has_value(); });
}

void BM_PeerProcess(benchmark::State& state, const Declaration& d)
{
    const QString pdf = workDir().filePath(QStringLiteral("peer.pdf"));
    measure(state, d, true, [&](const Prepared& p) { return run(QStringLiteral(PEER_PROGRAM), {p.itemsFile, pdf}).has_value(); });
}

void BM_PrintInProcess(benchmark::State& state, const Declaration& d)
{
    TScriptPrinter printer;
    bool ready = false;
    measure(state, d, false, [&](const Prepared& p) {
        if (!ready)
            printInProcess(printer, d, p.params, workDir().filePath(QStringLiteral("zefo-in-process.pdf")));
        ready = true;
        return printer.Print();
    });
}

void BM_PeerInProcess(benchmark::State& state, const Declaration& d)
{
    const QString pdf = workDir().filePath(QStringLiteral("peer-in-process.pdf"));
    measure(state, d, false, [&](const Prepared& p) { return drawn::drawToFile(p.document, pdf); });
}

const Declaration kDeclarations[] = {
    {"PIT-37", "pit-37.scr", "pit37-filled.values"},   {"PIT-36", "pit-36.scr", "pit36-filled.values"},
    {"PIT-40", "pit-40.scr", "pit40-filled.values"},   {"PIT-28", "pit-28.scr", "pit28-filled.values"},
    {"PIT-28A", "pit-28a.scr", "pit28a-filled.values"}, {"PIT-28B", "pit-28b.scr", "pit28b-filled.values"},
    {"PIT-16A", "pit-16a.scr", "pit16a-filled.values"}, {"PIT-D", "pit-d.scr", "pitd-filled.values"},
    {"PIT-O", "pit-o.scr", "pito-filled.values"},       {"PIT-M", "pit-m.scr", "pitm-filled.values"},
    {"PIT-C", "pit-c.scr", "pitc-filled.values"},
};

void registerAll()
{
    struct Kind {
        const char* name;
        void (*function)(benchmark::State&, const Declaration&);
        int iterations;
    };
    const Kind kinds[] = {{"ZefoPrintProcess/", BM_ZefoPrintProcess, 5},
                          {"PeerProcess/", BM_PeerProcess, 5},
                          {"PrintInProcess/", BM_PrintInProcess, 10},
                          {"PeerInProcess/", BM_PeerInProcess, 10}};
    for (const Declaration& d : kDeclarations)
        for (const Kind& kind : kinds)
            benchmark::RegisterBenchmark((std::string(kind.name) + d.form).c_str(), kind.function, d)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(kind.iterations);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Any message would block: answer it and go on.
    dialogs::setScript([](const dialogs::Request&) { return dialogs::Reply{}; });
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
