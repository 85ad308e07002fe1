// zefo-commands: every command of zefo, through the same components as the program,
// with no window. "zefo" hands it the commands it does not run itself (printing, the
// register, archives, help).
//
//   zefo print PIT-37 zeznanie.txt -o zeznanie.pdf
//   zefo print --register 12,15 -o wydruki/
//   zefo register list

#include "Archive.h"
#include "Commands.h"
#include "Computation.h"
#include "Printing.h"
#include "Register.h"
#include "RegisterList.h"
#include "RegisterPrint.h"
#include "RegisterCopy.h"

#include "host/archive/ArchivedRegister.h"
#include "host/archive/DataFolderRestore.h"
#include "host/components/OwnComponents.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/PrivateFiles.h"
#include "platform/WholeFile.h"
#include "platform/SystemError.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <cstdlib>

namespace {

using namespace quarn;
using namespace quarn::cli;

bool readFile(const QString& path, QByteArray* bytes, QString* error)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = QString::fromUtf8("%1: %2").arg(path, quarn::fileErrorReason(in));
        return false;
    }
    *bytes = in.readAll();
    return true;
}

// A restore into dataDir that a kill or a crash cut short is finished before anything
// reads the folder; said on standard error. False when it cannot be finished.
bool finishRestoreOf(const QString& dataDir)
{
    QString note;
    const host::InterruptedRestore done = host::finishInterruptedRestore(dataDir, &note);
    if (done != host::InterruptedRestore::None)
        std::fprintf(stderr, "zefo: %s\n", note.toLocal8Bit().constData());
    return done != host::InterruptedRestore::Failed;
}

// Before archiving, the register is read through: an archive of a damaged one is still
// made (it may be all there is), and the user is told on standard error.
void warnOfDamagedRegister(const QString& dataDir)
{
    if (!QFileInfo::exists(QDir(dataDir).filePath(host::kRegisterFileName)))
        return;
    Register reg;
    QString error;
    if (reg.open(QDir(dataDir).absolutePath() + QLatin1Char('/'), &error) &&
        reg.checkWhole(&error))
        return;
    std::fprintf(stderr, "zefo: %s\n",
                 QString::fromUtf8("Uwaga: %1 Archiwum zawiera rejestr w tej postaci.")
                     .arg(QString(error).replace(QLatin1Char('\n'), QLatin1Char(' ')))
                     .toLocal8Bit()
                     .constData());
}

int archiveCommand(const QStringList& args, bool restore)
{
    QString dataDir;
    bool yes = false;
    QStringList positional;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            std::fputs(usageText(), stdout);
            return 0;
        }
        if (arg == QLatin1String("--data")) {
            if (i + 1 >= args.size())
                return usage(QString::fromUtf8("--data wymaga wartości"));
            dataDir = args.at(++i);
        } else if (arg == QLatin1String("--yes") && restore) {
            yes = true;
        } else if (arg.startsWith(QLatin1String("-"))) {
            return usage(QString::fromUtf8("nieznana opcja %1").arg(arg));
        } else {
            positional.append(arg);
        }
    }
    if (positional.size() != 1)
        return usage(restore ? QString::fromUtf8("restore wymaga pliku archiwum")
                             : QString::fromUtf8("archive wymaga katalogu docelowego"));
    if (restore && !yes)
        return usage(QString::fromUtf8("odtworzenie zastępuje bieżące dane danymi z archiwum (po zapisaniu ich kopii bezpieczeństwa): potwierdź je opcją --yes"));
    if (dataDir.isEmpty()) {
        // The folder's cabinet would miss every form the server keeps, and a restore
        // would put back a register the program does not use: said, not done.
        const host::Settings settings = savedSettings();
        if (settings.registerStorage == 1)
            return fail(QString::fromUtf8("Rejestr formularzy jest na serwerze PostgreSQL, a archiwum obejmuje tylko folder danych: "
                                     "formularzy z serwera by w nim nie było. Kopię rejestru z serwera zapisuje polecenie "
                                     "zefo register copy --to-file; archiwum folderu danych bez rejestru na serwerze "
                                     "robi zefo archive --data KATALOG."));
        dataDir = settings.databasePath;
    }
    if (!finishRestoreOf(dataDir))
        return kFailed;
    QString error;
    if (!restore) {
        if (!QFileInfo(dataDir).isDir())
            return fail(QString::fromUtf8("%1: nie ma takiego katalogu danych").arg(dataDir));
        warnOfDamagedRegister(dataDir);
        QString cabinet;
        if (!archiveDataFolder(dataDir, positional.at(0), &cabinet, &error))
            return fail(error);
        std::printf("%s\n", cabinet.toUtf8().constData());
        return 0;
    }
    // Where the program keeps it too: beside itself, or in the user's data folder when
    // the program's folder cannot be written.
    const QString backup = writableDir(programDir()) + QStringLiteral("zefo2000_backup.cab");
    if (!restoreDataFolder(positional.at(0), dataDir, backup, &error))
        return fail(error);
    return 0;
}

// zefo register copy, its options already read.
int registerCopyCommand(RegisterCopyOptions copy, const QStringList& positional, const QString& commentsFile,
                        QString dataDir)
{
    if (!positional.isEmpty())
        return usage(QString::fromUtf8("register copy: zła liczba argumentów"));
    if (!commentsFile.isEmpty())
        return usage(QString::fromUtf8("register copy nie przyjmuje --comments"));
    // The server the program's settings name, for what the options leave out.
    const host::Settings settings = savedSettings();
    copy.fillFrom(settings.serverHost, settings.serverPort, settings.serverDatabase, settings.serverUser);
    if (const QString problem = copy.missing(); !problem.isEmpty())
        return usage(problem);
    if (dataDir.isEmpty())
        dataDir = settingsDataDir();
    if (!QFileInfo(dataDir).isDir())
        return fail(QString::fromUtf8("%1: nie ma takiego katalogu danych").arg(dataDir));
    QString done, error;
    if (!copyRegister(copy, QDir(dataDir).absolutePath() + QLatin1Char('/'), &done, &error))
        return fail(error);
    std::printf("%s\n", done.toUtf8().constData());
    return std::fflush(stdout) == 0 ? 0 : kFailed;
}

int registerCommand(QStringList args)
{
    QString dataDir, commentsFile;
    QStringList positional;
    RegisterCopyOptions copy;
    ListOptions listing;
    QString problem;
    bool inputCp1250 = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            std::fputs(usageText(), stdout);
            return 0;
        }
        if (arg == QLatin1String("--data") || arg == QLatin1String("--comments")) {
            if (i + 1 >= args.size())
                return usage(QString::fromUtf8("%1 wymaga wartości").arg(arg));
            (arg == QLatin1String("--data") ? dataDir : commentsFile) = args.at(++i);
        } else if (const auto taken = listing.take(args, &i, &problem); taken != ListOptions::Taken::No) {
            if (taken == ListOptions::Taken::Bad)
                return usage(problem);
        } else if (arg == QLatin1String("--input-encoding")) {
            if (i + 1 >= args.size() || !encodingArg(args.at(i + 1), &inputCp1250))
                return usage(QString::fromUtf8("%1 przyjmuje utf-8 albo cp1250").arg(arg));
            ++i;
        } else if (const auto taken = copy.take(args, &i, &problem); taken != RegisterCopyOptions::Taken::No) {
            if (taken == RegisterCopyOptions::Taken::Bad)
                return usage(problem);
        } else if (arg.startsWith(QLatin1String("-"))) {
            return usage(QString::fromUtf8("nieznana opcja %1").arg(arg));
        } else {
            positional.append(arg);
        }
    }
    if (positional.isEmpty())
        return usage(QString::fromUtf8("register wymaga polecenia: list, export, import, lock, unlock, delete, check "
                                       "albo copy"));
    const QString what = positional.takeFirst();
    if (what == QLatin1String("copy"))
        return registerCopyCommand(copy, positional, commentsFile, dataDir);
    if (copy.given())
        return usage(QString::fromUtf8("register %1 nie przyjmuje opcji kopiowania (--to-server, --to-file, --host, "
                                       "--port, --database, --user)")
                         .arg(what));
    // Each command with the number of its arguments; only list reads every entry.
    enum Wanted { List, Export, Import, Lock, Unlock, Delete, Check };
    const std::pair<const char*, std::pair<Wanted, qsizetype>> commands[] = {
        {"list", {List, 0}},   {"export", {Export, 1}}, {"import", {Import, 2}}, {"lock", {Lock, 1}},
        {"unlock", {Unlock, 1}}, {"delete", {Delete, 1}}, {"check", {Check, 0}},
    };
    const auto known = std::find_if(std::begin(commands), std::end(commands),
                                    [&](const auto& c) { return what == QLatin1String(c.first); });
    if (known == std::end(commands))
        return usage(QString::fromUtf8("nieznane polecenie register %1").arg(what));
    const Wanted wanted = known->second.first;
    if (positional.size() != known->second.second)
        return usage(QString::fromUtf8("register %1: zła liczba argumentów").arg(what));
    if (wanted != Export && wanted != Import && !commentsFile.isEmpty())
        return usage(QString::fromUtf8("register %1 nie przyjmuje --comments").arg(what));
    if (wanted != List && listing.given())
        return usage(QString::fromUtf8("register %1 nie przyjmuje opcji listy (--form, --search, --sort, --format)")
                         .arg(what));

    // Without --data the register is the one the program's settings choose: the data
    // folder's file, or the server's.
    const host::Settings settings = savedSettings();
    const bool onServer = dataDir.isEmpty() && settings.registerStorage == 1;
    if (!onServer) {
        if (dataDir.isEmpty())
            dataDir = settings.databasePath;
        if (!finishRestoreOf(dataDir))
            return kFailed;
        if (!QFileInfo(dataDir).isDir())
            return fail(QString::fromUtf8("%1: nie ma takiego katalogu danych").arg(dataDir));
        dataDir = QDir(dataDir).absolutePath() + QLatin1Char('/');
    }

    // Everything that can fail before the register is touched is checked first.
    std::optional<Declaration> form;
    QString values, comments, error;
    if (wanted == Import) {
        form = chooseForm(catalogue(programDir()), positional.at(0));
        if (!form)
            return fail(QString::fromUtf8("nieznany formularz: %1 (zefo forms podaje znane)").arg(positional.at(0)));
        QByteArray bytes;
        if (!readFile(positional.at(1), &bytes, &error))
            return fail(error);
        const std::optional<QString> text = readValuesText(bytes, inputCp1250, &error);
        if (!text)
            return fail(QString::fromUtf8("%1: %2").arg(positional.at(1), error));
        values = *text;
        if (!commentsFile.isEmpty()) {
            if (!readFile(commentsFile, &bytes, &error))
                return fail(error);
            comments = QString::fromUtf8(bytes);
        }
    }

    if (wanted == List) {
        if (!listRegister(listing, onServer, settings, dataDir, stdout, &error))
            return fail(error);
        return std::fflush(stdout) == 0 ? 0 : kFailed;
    }
    Register reg;
    const bool opened = onServer ? reg.openServer(settings.serverHost, settings.serverPort, settings.serverDatabase,
                                                  settings.serverUser, &error)
                                 : reg.open(dataDir, &error);
    if (!opened)
        return fail(error);
    if (wanted == Lock || wanted == Unlock || wanted == Delete) {
        const bool done = wanted == Delete ? reg.remove(positional.at(0), &error)
                                           : reg.setLock(positional.at(0), wanted == Lock, &error);
        return done ? 0 : fail(error);
    }
    if (wanted == Check) {
        if (!reg.checkWhole(&error))
            return fail(error);
        std::printf("%s\n", QString::fromUtf8("Rejestr formularzy jest nieuszkodzony.").toUtf8().constData());
        return std::fflush(stdout) == 0 ? 0 : kFailed;
    }
    if (wanted == Export) {
        if (!reg.stored(positional.at(0), &values, &comments, &error))
            return fail(error);
        if (!commentsFile.isEmpty() && !writeFileWhole(commentsFile, comments.toUtf8(), &error))
            return fail(error);
        const QByteArray out = values.toUtf8();
        std::fwrite(out.constData(), 1, static_cast<std::size_t>(out.size()), stdout);
        return std::fflush(stdout) == 0 ? 0 : kFailed;
    }
    QString identifier;
    if (!reg.add(*form, values, comments, &identifier, &error))
        return fail(error);
    std::printf("%s\n", identifier.toUtf8().constData());
    return std::fflush(stdout) == 0 ? 0 : kFailed;
}

} // namespace

int main(int argc, char** argv)
{
    keepFilesPrivate();
    quietenQt();
    // Only printing draws (fonts, pages): it gets a GUI application on the offscreen
    // platform, so no display is needed. Every other command runs on a core
    // application, on which the form components work without their windows, which
    // keeps a run short.
    const bool drawing = argc > 1 && std::strcmp(argv[1], "print") == 0;
    std::unique_ptr<QCoreApplication> app;
    if (drawing) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // Nobody is there to answer a window: a question the components would ask is
    // answered "Anuluj", and what it said goes to standard error.
    dialogs::setScript([](const dialogs::Request& request) {
        const QString text = request.text.isEmpty() ? request.caption : request.text;
        if (!text.isEmpty())
            std::fprintf(stderr, "zefo: %s\n", QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).toLocal8Bit().constData());
        dialogs::Reply reply;
        reply.answer = request.type == QLatin1String("message") && request.kind != dialogs::Kind::Question
                               && request.kind != dialogs::Kind::QuestionCancel
                           ? dialogs::Answer::Ok
                           : dialogs::Answer::Cancel;
        return reply;
    });
    // An installed program registers its own component libraries when the user's
    // registry lacks them, as the window program does; standard output stays the data.
    if (const QString done = host::registerOwnComponents(programDir()); !done.isEmpty())
        std::fprintf(stderr, "zefo: %s\n", done.toLocal8Bit().constData());
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    if (command == QLatin1String("--help") || command == QLatin1String("-h") || command == QLatin1String("help")) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    if (command == QLatin1String("forms")) {
        if (!args.isEmpty() && (args.front() == QLatin1String("--help") || args.front() == QLatin1String("-h"))) {
            std::fputs(usageText(), stdout);
            return 0;
        }
        return args.isEmpty() ? listForms() : usage(QString::fromUtf8("forms nie przyjmuje argumentów"));
    }
    if (command == QLatin1String("compute"))
        return computeCommand(args, Output::Values);
    if (command == QLatin1String("check"))
        return computeCommand(args, Output::Check);
    if (command == QLatin1String("print"))
        return printsRegister(args) ? printRegisterCommand(args) : computeCommand(args, Output::Print, &printToPdf);
    if (command == QLatin1String("printers"))
        return args.isEmpty() ? listPrinters() : usage(QString::fromUtf8("printers nie przyjmuje argumentów"));
    if (command == QLatin1String("register"))
        return registerCommand(args);
    if (command == QLatin1String("archive") || command == QLatin1String("restore"))
        return archiveCommand(args, command == QLatin1String("restore"));
    return usage(QString::fromUtf8("nieznane polecenie %1").arg(command));
}
