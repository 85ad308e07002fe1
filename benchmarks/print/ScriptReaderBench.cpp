// Reading a print script of 5000 lines of the kinds declaration scripts are made of:
// parameter and text items with fonts and conditions, lines, frames, pages, text
// blocks, procedures and comments.

#include "print/script/PrintItems.h"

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
    for (int i = 0; i < lines; ++i) {
        // %1 a box number, %2 and %3 coordinates; not every line has all three.
        QString line = pattern[i % pattern.size()];
        line.replace(QLatin1String("%1"), QString::number(i % 300 + 1));
        line.replace(QLatin1String("%2"), QString::number(10 + i % 150));
        line.replace(QLatin1String("%3"), QString::number(20 + i % 250));
        text += line + u'\n';
    }
    return text;
}

// Reads a 5 000-line script, whole or through a page filter.
void BM_ReadScript5000(benchmark::State& state, const QString& pageFilter)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pit.scr"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(quarn::encode(scriptOf(5000), quarn::CodePage::Cp1250));
    f.close();
    quarn::TPrintItems items;
    for (auto _ : state) {
        items.Read(path, pageFilter);
        benchmark::DoNotOptimize(items.Count());
    }
    state.counters["items"] = items.Count();
}
BENCHMARK_CAPTURE(BM_ReadScript5000, Whole, QString())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadScript5000, Filtered, QStringLiteral("1,3,"))->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
