// zefo: the declarations from the command line, through the same components as the
// program, with no window.
//
//   zefo forms
//   zefo compute PIT-37 zeznanie.txt > policzone.txt
//   zefo compute PIT-37 --batch wejscie/ wyjscie/
//
// This program runs the commands scripts run by the thousand (forms, compute, check) on
// the core libraries alone, so a run starts quickly; every other command, and help, is
// run by "zefo-commands" beside it, which it replaces itself with.

#include "Commands.h"

#include "host/components/OwnComponents.h"
#include "platform/Paths.h"
#include "platform/PrivateFiles.h"
#include "platform/SystemError.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

using namespace quarn;
using namespace quarn::cli;

// True for a command this program runs itself.
bool runsHere(int argc, char** argv)
{
    if (argc < 2)
        return false;
    const char* command = argv[1];
    if (std::strcmp(command, "forms") != 0 && std::strcmp(command, "compute") != 0 && std::strcmp(command, "check") != 0)
        return false;
    for (int i = 2; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (!runsHere(argc, argv)) {
        const QByteArray all = QFile::encodeName(programDir() + QLatin1String(kAllCommandsProgram));
        argv[0] = const_cast<char*>(all.constData());
        execv(all.constData(), argv);
        const QByteArray why = quarn::systemErrorText(errno, QFile::decodeName(all)).toLocal8Bit();
        std::fprintf(stderr, "zefo: %s\n", why.constData());
        return kFailed;
    }
    keepFilesPrivate();
    quietenQt();
    QCoreApplication app(argc, argv);
    // An installed program registers its own component libraries when the user's
    // registry lacks them, as the window program does; standard output stays the data.
    if (const QString done = host::registerOwnComponents(programDir()); !done.isEmpty())
        std::fprintf(stderr, "zefo: %s\n", done.toLocal8Bit().constData());
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    const QString command = args.takeFirst();
    if (command == QLatin1String("forms"))
        return args.isEmpty() ? listForms() : usage(QString::fromUtf8("forms nie przyjmuje argumentów"));
    return computeCommand(args, command == QLatin1String("check") ? Output::Check : Output::Values);
}
