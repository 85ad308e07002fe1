// regsvr [-u] LIBRARY...
// regsvr --program DIR
// Registers (or with -u unregisters) the component classes of each library in the
// registry ($QUARN_REGISTRY, or registry.ini in the configuration directory). With
// --program, registers the program's own component libraries found in DIR, those the
// registry lacks or finds elsewhere, and fails when one of them is missing.

#include "host/components/OwnComponents.h"
#include "platform/PrivateFiles.h"
#include "platform/com/ComRegistry.h"
#include "platform/com/ServerRegistration.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

void say(FILE* to, const QString& text)
{
    // Written in the local 8-bit encoding, then a newline.
    std::fputs(text.toLocal8Bit().constData(), to);
    std::fputc('\n', to);
}

int usage()
{
    say(stderr, QStringLiteral("usage: regsvr [-u] LIBRARY...\n       regsvr --program DIR"));
    // Status 2 tells bad arguments apart from a failed registration, which gives 1.
    return 2;
}

int registerProgram(const QString& dir)
{
    int failures = 0;
    const std::vector<quarn::com::OwnLibrary> libraries = quarn::host::ownComponentLibraries();
    for (const quarn::com::OwnLibrary& library : libraries) {
        // Every library is checked before any is registered, so one missing file leaves the
        // registry unchanged and the status 1.
        if (!QFileInfo(QDir(dir).filePath(library.fileName)).isFile()) {
            say(stderr, QStringLiteral("regsvr: %1 is missing from %2").arg(library.fileName, dir));
            ++failures;
        }
    }
    if (failures)
        return 1;
    const quarn::com::OwnRegistration done = quarn::com::registerOwnLibraries(dir, libraries);
    for (const QString& failure : done.failures)
        say(stderr, QStringLiteral("regsvr: ") + failure);
    const QString registry = quarn::com::registryFilePath();
    // Nothing registered and nothing failed means each library was registered there already.
    if (done.registered.isEmpty() && done.failures.isEmpty())
        say(stdout, QStringLiteral("the %1 component libraries of %2 are registered in %3 already")
                        .arg(libraries.size()).arg(dir, registry));
    for (const QString& name : done.registered)
        say(stdout, QStringLiteral("registered %1 in %2").arg(QDir(dir).filePath(name), registry));
    return done.failures.isEmpty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    quarn::keepFilesPrivate();
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // --program takes exactly one folder, made absolute before use.
    if (!args.isEmpty() && args.first() == QLatin1String("--program"))
        return args.size() == 2 ? registerProgram(QFileInfo(args.at(1)).absoluteFilePath()) : usage();
    bool unregister = false;
    // -u or /u counts only as the first argument.
    if (!args.isEmpty() && (args.first() == QLatin1String("-u") || args.first() == QLatin1String("/u"))) {
        unregister = true;
        args.removeFirst();
    }
    if (args.isEmpty())
        return usage();

    int failures = 0;
    // Each library is tried even after an earlier one fails; any failure makes the status 1.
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
