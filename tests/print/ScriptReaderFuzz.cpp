// Any bytes as a print script: reading (with and without a page filter) and dumping
// never crash.

#include "print/script/JobState.h"
#include "print/script/PrintItems.h"
#include "print/script/ScriptDump.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fuzz.scr"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    quarn::TProcessScriptState::current() = quarn::TProcessScriptState();
    quarn::TPrintItems items;
    items.OnMessage = [](const QString&) {};
    items.Read(path, size > 0 && (data[0] & 1) ? QStringLiteral("1,3,") : QString());
    (void)quarn::DumpScript(items);
    return 0;
}
