// scrdump SCRIPT [PAGE-FILTER]: reads a print script as the print manager does and
// prints its items, one a line.

#include "print/script/PrintItems.h"
#include "print/script/ScriptDump.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (args.size() < 2 || args.size() > 3) {
        err << "usage: scrdump SCRIPT [PAGE-FILTER]\n";
        return 2;
    }
    quarn::TPrintItems items;
    items.OnMessage = [&](const QString& text) { err << text << '\n'; };
    if (!items.Read(args[1], args.value(2))) {
        err << "cannot open " << args[1] << '\n';
        return 1;
    }
    out << quarn::DumpScript(items);
    return 0;
}
