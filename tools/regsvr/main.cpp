// regsvr [-u] LIBRARY...
// Registers (or with -u unregisters) the component classes of each library in the
// registry ($QUARN_REGISTRY, or registry.ini in the configuration directory).

#include "platform/com/ComCreate.h"
#include "platform/com/ComRegistry.h"
#include "platform/com/ComServer.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <dlfcn.h>

namespace {

void say(FILE* to, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), to);
    std::fputc('\n', to);
}

int usage()
{
    say(stderr, QStringLiteral("usage: regsvr [-u] LIBRARY..."));
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    bool unregister = false;
    if (!args.isEmpty() && (args.first() == QLatin1String("-u") || args.first() == QLatin1String("/u"))) {
        unregister = true;
        args.removeFirst();
    }
    if (args.isEmpty())
        return usage();

    int failures = 0;
    for (const QString& arg : std::as_const(args)) {
        const QString path = QFileInfo(arg).absoluteFilePath();
        QString error;
        void* handle = quarn::com::loadLibrary(path, &error);
        if (!handle) {
            say(stderr, QStringLiteral("regsvr: cannot load %1: %2").arg(arg, error));
            ++failures;
            continue;
        }
        const char* entry = unregister ? "DllUnregisterServer" : "DllRegisterServer";
        auto fn = reinterpret_cast<quarn::com::DllRegisterServerFn>(dlsym(handle, entry));
        if (!fn) {
            say(stderr, QStringLiteral("regsvr: %1 is not a component library (no %2 entry point)")
                            .arg(arg, QLatin1String(entry)));
            ++failures;
            continue;
        }
        const HRESULT hr = fn();
        if (FAILED(hr)) {
            say(stderr, QStringLiteral("regsvr: %1 of %2 failed with status 0x%3")
                            .arg(QLatin1String(entry), arg)
                            .arg(static_cast<quint32>(hr), 8, 16, QLatin1Char('0')));
            ++failures;
            continue;
        }
        say(stdout, QStringLiteral("%1 %2 in %3")
                        .arg(unregister ? QStringLiteral("unregistered") : QStringLiteral("registered"), path,
                             quarn::com::registryFilePath()));
    }
    return failures == 0 ? 0 : 1;
}
