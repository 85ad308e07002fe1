// regsvr [-u] LIBRARY...
// Registers (or with -u unregisters) the component classes of each library in the
// registry ($QUARN_REGISTRY, or registry.ini in the configuration directory).

#include "platform/com/ComRegistry.h"
#include "platform/com/ServerRegistration.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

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
        if (!quarn::com::callRegisterServer(path, unregister, &error)) {
            say(stderr, QStringLiteral("regsvr: ") + error);
            ++failures;
            continue;
        }
        say(stdout, QStringLiteral("%1 %2 in %3")
                        .arg(unregister ? QStringLiteral("unregistered") : QStringLiteral("registered"), path,
                             quarn::com::registryFilePath()));
    }
    return failures == 0 ? 0 : 1;
}
