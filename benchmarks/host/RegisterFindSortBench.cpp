// The register list of the program's main window holding 100 000 entries (the
// forms database's reports, as the register gives them at start): one more letter
// typed into its search box "edSzukaj" until the list shows only what matches
// (goal: 50 ms), and a click on a column header until the list is ordered by it,
// beside a bare QSortFilterProxyModel over a QStandardItemModel of the same rows in a
// QTreeView clicked the same way (goal: within 2x of it).
//
//   build-rel/benchmarks/bench_register_find_sort --benchmark_repetitions=5
//       --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
//   (one line; about two minutes)
//
// The rows are made in the program (about 10 s in a release build), no file is kept.

#include "host/window/MainWindow.h"
#include "host/window/RegisterPage.h"
#include "platform/Dialogs.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <memory>

namespace {

using quarn::host::RegisterPage;
using quarn::host::TfrmZefo2000;

constexpr int kEntries = 100000;

// One entry as the register reports it: the list's columns, then its details.
struct Entry {
    QString id, form, surname, firstName, remark;
    QStringList details; // NIP, tax office, created, changed, printed, correction of
};

Entry entryOf(int i)
{
    static const char* const surnames[] = {"KOWALSKI", "NOWAK", "WIŚNIEWSKI", "WÓJCIK", "KOWALCZYK", "KAMIŃSKI",
                                           "LEWANDOWSKI", "ZIELIŃSKI", "SZYMAŃSKI", "WOŹNIAK", "DĄBROWSKI",
                                           "KOZŁOWSKI", "JANKOWSKI", "MAZUR", "KWIATKOWSKI", "KRAWCZYK", "PIOTROWSKI",
                                           "GRABOWSKI", "NOWAKOWSKI", "PAWŁOWSKI", "MICHALSKI", "ŻÓŁKIEWSKI"};
    static const char* const names[] = {"JAN", "ANNA", "PIOTR", "MARIA", "KRZYSZTOF", "KATARZYNA", "ANDRZEJ",
                                        "MAŁGORZATA", "TOMASZ", "AGNIESZKA", "PAWEŁ", "BARBARA", "JÓZEF"};
    static const char* const forms[] = {"PIT-37", "PIT-37", "PIT-37", "PIT-36", "PIT-40", "PIT-28", "PIT-37"};
    static const char* const offices[] = {"Urząd Skarbowy Warszawa-Mokotów", "Urząd Skarbowy Kraków-Podgórze",
                                          "Urząd Skarbowy w Łodzi", "Urząd Skarbowy Wrocław-Krzyki", ""};
    const auto pick = [](const auto& list, int n) { return QString::fromUtf8(list[n % int(std::size(list))]); };
    const int day = i % 120;
    const QString created = QStringLiteral("2001-%1-%2T%3:%4:00.000Z")
                                .arg(1 + day / 30, 2, 10, QLatin1Char('0'))
                                .arg(1 + day % 28, 2, 10, QLatin1Char('0'))
                                .arg(8 + i % 10, 2, 10, QLatin1Char('0'))
                                .arg(i % 60, 2, 10, QLatin1Char('0'));
    const QString nip = QStringLiteral("%1-%2-%3-%4")
                            .arg(100 + i % 900)
                            .arg(100 + (i * 7) % 900)
                            .arg(10 + (i * 13) % 90)
                            .arg(10 + (i * 31) % 90);
    Entry e;
    e.id = QString::number(i + 1);
    e.form = pick(forms, i);
    e.surname = pick(surnames, i * 7 + i / 13) + (i % 5 == 0 ? QStringLiteral("-%1").arg(i % 97) : QString());
    e.firstName = pick(names, i / 3);
    e.remark = i % 7 == 0 ? QStringLiteral("do wysyłki %1").arg(i % 31) : QString();
    e.details = {i % 4 == 0 ? QString() : nip, pick(offices, i), created, created,
                 i % 3 == 0 ? created : QString(), i % 50 == 0 ? QString::number(i) : QString()};
    return e;
}

void clickHeader(QHeaderView* header, int section)
{
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                             header->height() / 2));
}

// The program's main window, with no components (their messages answered), its
// register tab in front holding the entries.
struct ProgramList {
    QTemporaryDir dir;
    std::unique_ptr<TfrmZefo2000> window;
    RegisterPage* page = nullptr;
    QLineEdit* search = nullptr;

    ProgramList()
    {
        // Nothing of the user's is read or written.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
        qputenv("QUARN_REGISTRY", QFile::encodeName(dir.filePath(QStringLiteral("registry.ini"))));
        quarn::dialogs::setScript([](const quarn::dialogs::Request&) { return quarn::dialogs::Reply{}; });
        window = std::make_unique<TfrmZefo2000>(QStringList{}, dir.path() + QLatin1Char('/'));
        window->resize(1000, 700);
        window->show();
        window->tabs()->setCurrentIndex(TfrmZefo2000::RegisterTab);
        page = window->registerPage();
        page->clearList();
        for (int i = 0; i < kEntries; ++i) {
            const Entry e = entryOf(i);
            page->addItem(e.id, e.form, e.surname, e.firstName, e.remark, QString());
            page->setDetails(e.id, e.details);
        }
        page->list();
        search = page->searchBox();
        QApplication::processEvents();
    }
    ~ProgramList()
    {
        // The list emptied at once, not item by item as the window goes.
        page->clearList();
        page->list();
        quarn::dialogs::setScript({});
    }
    int shown() const
    {
        int n = 0;
        QTreeWidget* grid = page->list();
        for (int i = 0; i < grid->topLevelItemCount(); ++i)
            n += grid->topLevelItem(i)->isHidden() ? 0 : 1;
        return n;
    }
};

// Made at first use, gone before the application object is.
std::unique_ptr<ProgramList> programList;
std::unique_ptr<struct PeerList> peerList;

ProgramList& program()
{
    if (!programList)
        programList = std::make_unique<ProgramList>();
    return *programList;
}

// The same rows, as shown, in a QStandardItemModel behind a QSortFilterProxyModel.
struct PeerList {
    QStandardItemModel model;
    QSortFilterProxyModel proxy;
    QTreeView view;

    PeerList()
    {
        model.setColumnCount(RegisterPage::ColumnCount);
        for (int i = 0; i < kEntries; ++i) {
            const Entry e = entryOf(i);
            QStringList cells(RegisterPage::ColumnCount);
            cells[RegisterPage::ColTaxpayer] = e.surname + QLatin1Char(' ') + e.firstName;
            cells[RegisterPage::ColForm] = e.form;
            cells[RegisterPage::ColRemark] = e.remark;
            cells[RegisterPage::ColIdentifier] = e.id;
            cells[RegisterPage::ColNip] = e.details.value(0);
            cells[RegisterPage::ColTaxOffice] = e.details.value(1);
            cells[RegisterPage::ColCreated] = e.details.value(2);
            cells[RegisterPage::ColChanged] = e.details.value(3);
            cells[RegisterPage::ColPrinted] = e.details.value(4);
            cells[RegisterPage::ColCorrectionOf] = e.details.value(5);
            QList<QStandardItem*> row;
            for (const QString& cell : cells)
                row << new QStandardItem(cell);
            model.appendRow(row);
        }
        proxy.setSourceModel(&model);
        view.setModel(&proxy);
        view.setRootIsDecorated(false);
        view.setUniformRowHeights(true);
        view.setSortingEnabled(true);
        view.sortByColumn(-1, Qt::AscendingOrder);
        view.resize(1000, 700);
        view.show();
        QApplication::processEvents();
    }
};

PeerList& peer()
{
    if (!peerList)
        peerList = std::make_unique<PeerList>();
    return *peerList;
}

// Arg: 0 the first letter typed into an empty box ("n": every entry looked at, most
// hidden), 1 the fifth ("nowa" then "k").
void BM_RegisterSearchKeystroke(benchmark::State& state)
{
    ProgramList& p = program();
    const QString before = state.range(0) == 0 ? QString() : QStringLiteral("nowa");
    const Qt::Key key = state.range(0) == 0 ? Qt::Key_N : Qt::Key_K;
    p.search->setFocus();
    for (auto _ : state) {
        state.PauseTiming();
        p.search->setText(before);
        QApplication::processEvents();
        state.ResumeTiming();
        QTest::keyClick(p.search, key);
        QApplication::processEvents();
    }
    state.counters["shown"] = p.shown();
    p.search->clear();
}

// Arg: the column clicked (0 taxpayer, 1 form, 9 changed); the list back in the
// register's order before each click, untimed.
void BM_RegisterSortByHeaderClick(benchmark::State& state)
{
    ProgramList& p = program();
    QTreeWidget* grid = p.page->list();
    const int column = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        p.page->sortBy(RegisterPage::ColIdentifier, Qt::AscendingOrder);
        QApplication::processEvents();
        state.ResumeTiming();
        clickHeader(grid->header(), column);
        QApplication::processEvents();
    }
    if (grid->sortColumn() != column)
        state.SkipWithError("the click did not order the list");
}

void BM_PeerProxySortByHeaderClick(benchmark::State& state)
{
    PeerList& p = peer();
    const int column = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        p.view.sortByColumn(-1, Qt::AscendingOrder);
        QApplication::processEvents();
        state.ResumeTiming();
        clickHeader(p.view.header(), column);
        QApplication::processEvents();
    }
    if (p.proxy.sortColumn() != column)
        state.SkipWithError("the click did not order the list");
}

BENCHMARK(BM_RegisterSearchKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_RegisterSortByHeaderClick)->Arg(0)->Arg(1)->Arg(9)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PeerProxySortByHeaderClick)->Arg(0)->Arg(1)->Arg(9)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    peerList.reset();
    programList.reset();
    return 0;
}
