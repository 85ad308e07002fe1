// Reading a print script of 5000 lines of the kinds declaration scripts are made of:
// parameter and text items with fonts and conditions, lines, frames, pages, text
// blocks, procedures and comments.

#include "print/PrintItems.h"

#include "platform/CodePage.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

QString scriptOf(int lines)
{
    const QStringList pattern = {
        QStringLiteral("; sekcja B. dochody"),
        QStringLiteral("P%1 NAME POLE%1=%2.5,%3,30EX|x|Arial,9,B"),
        QStringLiteral("IF {[%1]<>''} T=%2,%3,R|[%1]|Courier New,10,,RED"),
        QStringLiteral("T=%2,%3|Kwota słownie:"),
        QStringLiteral("L=10,%3,180,0|2|GRAY"),
        QStringLiteral("R=10,%3,180,8,2|1|BLACK"),
        QStringLiteral("SET S%1 = EVAL [%1]+[%2]"),
        QStringLiteral("EVAL SAY S%1"),
        QStringLiteral("TEXT 20,%3"),
        QStringLiteral("Podatnik [%1] zamieszkały w [%2]"),
        QStringLiteral("ENDTEXT"),
        QStringLiteral("FONT=Arial, 8, , BLACK"),
        QStringLiteral("PROCEDURE W%1"),
        QStringLiteral("P%1=%2,%3,C"),
        QStringLiteral("ENDPROC"),
        QStringLiteral("CALL W%1, 0, 5"),
        QStringLiteral("PAGE 0,0"),
    };
    QString text;
    for (int i = 0; i < lines; ++i)
        text += pattern[i % pattern.size()].arg(i % 300 + 1).arg(10 + i % 150).arg(20 + i % 250) + u'\n';
    return text;
}

void BM_ReadScript5000(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pit.scr"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(quarn::encode(scriptOf(5000), quarn::CodePage::Cp1250));
    f.close();
    quarn::TPrintItems items;
    for (auto _ : state) {
        items.Read(path, QString());
        benchmark::DoNotOptimize(items.Count());
    }
    state.counters["items"] = items.Count();
}
BENCHMARK(BM_ReadScript5000)->Unit(benchmark::kMillisecond);

void BM_ReadScript5000Filtered(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pit.scr"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(quarn::encode(scriptOf(5000), quarn::CodePage::Cp1250));
    f.close();
    quarn::TPrintItems items;
    for (auto _ : state) {
        items.Read(path, QStringLiteral("1,3,"));
        benchmark::DoNotOptimize(items.Count());
    }
}
BENCHMARK(BM_ReadScript5000Filtered)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
