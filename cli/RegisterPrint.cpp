/*
 * Implements print --register. It parses the entry identifiers and a destination, checks the
 * output folder or the printer queue, and opens the register the settings choose or the one in
 * --data's folder. For each identifier it loads the stored entry into a new form of its kind,
 * prints it through printToPdf, and records the print date with MarkPrinted. A failure on one
 * entry is written to stderr, counted, and the loop moves on. The status is kFailed when any entry
 * failed or stdout could not be flushed. PDF names come from the entry's form and taxpayer, passed
 * through one FolderFileNames.
 */
#include "RegisterPrint.h"

#include "Commands.h"
#include "FormChoice.h"
#include "Printing.h"
#include "Register.h"

#include "host/RegisterBatch.h"
#include "host/RegisterSearch.h"
#include "interfaces/ClassIds.h"
#include "interfaces/IFormsDatabase.h"
#include "interfaces/IFormsDatabaseEntries.h"
#include "interfaces/IFormsDatabaseServer.h"
#include "platform/Paths.h"
#include "platform/com/ComCreate.h"
#include "platform/com/ComPtr.h"
#include "print/preview/CupsQueues.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>

namespace quarn::cli {
namespace {

// ids keeps the given order without duplicates; parse requires exactly one of folder and
// to.printer.
struct RegisterPrintOptions {
    QStringList ids;
    QString folder;
    PrintDestination to;
    QString dataDir;
};

QString databaseError(IFormsDatabase* database)
{
    QString why;
    if (database)
        database->get_LastError(&why);
    return why.isEmpty() ? QString::fromUtf8("nieznana przyczyna") : why;
}

// The register the program's settings choose (or the one in `dataDir`); null with
// the reason.
ComPtr<IFormsDatabase> openRegister(QString dataDir, QString* error)
{
    ComPtr<IFormsDatabase> database;
    if (FAILED(com::createInstance(CLSID_FormsDatabase, database))) {
        *error = QString::fromUtf8("nie można utworzyć bazy formularzy (regsvr formsdb.so)");
        return {};
    }
    const host::Settings settings = savedSettings();
    HRESULT opened = E_FAIL;
    // The server is used only when no --data was given and registerStorage is 1; --data always
    // means a folder. Without the server interface, opened stays E_FAIL and the LastError text is
    // reported.
    if (dataDir.isEmpty() && settings.registerStorage == 1) {
        if (const ComPtr<IFormsDatabaseServer> server = database.as<IFormsDatabaseServer>())
            opened = server->OpenServer(settings.serverHost, settings.serverPort, settings.serverDatabase,
                                        settings.serverUser, QString());
    } else {
        if (dataDir.isEmpty())
            dataDir = settings.databasePath;
        // Checked before the component sees the path, so a missing folder gets a message of its
        // own.
        if (!QFileInfo(dataDir).isDir()) {
            *error = QString::fromUtf8("%1: nie ma takiego katalogu danych").arg(dataDir);
            return {};
        }
        // A relative folder is made absolute and given a trailing '/'.
        opened = database->put_DataPath(QDir(dataDir).absolutePath() + QLatin1Char('/'));
    }
    if (FAILED(opened)) {
        *error = QString::fromUtf8("błąd otwarcia rejestru: %1").arg(databaseError(database.get()));
        return {};
    }
    return database;
}

// One entry read into a new form of its kind; null with the reason.
ComPtr<IQuarnDruk> loadEntry(IFormsDatabase* database, const std::vector<Declaration>& forms, const QString& id,
                             QString* error)
{
    QString formName;
    // An empty form name means there is no such entry.
    if (FAILED(database->get_FormName(id, &formName)) || formName.isEmpty()) {
        *error = QString::fromUtf8("nie ma go w rejestrze");
        return {};
    }
    const std::optional<Declaration> form = chooseForm(forms, formName);
    ComPtr<IQuarnDruk> druk;
    // One message covers three cases: a form missing from the catalogue, an unregistered form, and
    // a failure to create it.
    if (!form || !form->registered || FAILED(com::createInstance(form->clsid, druk))) {
        *error = QString::fromUtf8("nie można utworzyć formularza %1").arg(formName);
        return {};
    }
    // The stored form holds its attachments; printed after it, the return is whole.
    VARIANT_BOOL loaded = VARIANT_FALSE;
    // loaded staying false counts as a failure even when the HRESULT succeeds.
    const bool read = SUCCEEDED(database->LoadForm(id, druk.get(), &loaded)) && loaded != VARIANT_FALSE;
    // Called whether or not the load worked, and before the failure is reported.
    database->FormClosed(id); // only read
    if (!read) {
        *error = QString::fromUtf8("błąd odczytu: %1").arg(databaseError(database));
        return {};
    }
    return druk;
}

// "PIT-37 KOWALSKI JAN": the file name's stem, as the register list shows the entry.
QString entryStem(IQuarnDruk* form)
{
    // A row is filled only so that taxpayer() and entryFileStem join the name the same way the
    // list does.
    host::RegisterRow row;
    form->get_ShortName(&row.formName);
    form->get_Description1(&row.surname);
    form->get_Description2(&row.firstName);
    return host::entryFileStem(row.formName, row.taxpayer());
}

// Returns -1 to go on; otherwise it returns the status to exit with, 0 after help or whatever
// usage returns.
int parse(const QStringList& args, RegisterPrintOptions* o)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            std::fputs(usageText(), stdout);
            return 0;
        }
        // Every option here takes a value, so anything else, a bare identifier included, is
        // refused.
        const bool valued = arg == QLatin1String("--register") || arg == QLatin1String("-o")
                            || arg == QLatin1String("--printer") || arg == QLatin1String("--copies")
                            || arg == QLatin1String("--data");
        if (!valued)
            return usage(arg.startsWith(u'-') ? QString::fromUtf8("print --register: nieznana opcja %1").arg(arg)
                                              : QString::fromUtf8("print --register nie przyjmuje formularza ani pliku (%1)").arg(arg));
        if (i + 1 >= args.size())
            return usage(QString::fromUtf8("%1 wymaga wartości").arg(arg));
        const QString value = args.at(++i);
        if (arg == QLatin1String("--register")) {
            // Empty parts are skipped and each trimmed part must be 1 to 18 digits. Duplicates are
            // dropped, so "12,,12, 15" prints 12 and 15 once each.
            for (const QString& id : value.split(u',', Qt::SkipEmptyParts)) {
                if (!QRegularExpression(QStringLiteral("^\\d{1,18}$")).match(id.trimmed()).hasMatch())
                    return usage(QString::fromUtf8("--register przyjmuje identyfikatory wpisów rozdzielone przecinkami "
                                                   "(np. 12,15), nie „%1”")
                                     .arg(id));
                if (!o->ids.contains(id.trimmed()))
                    o->ids << id.trimmed();
            }
        } else if (arg == QLatin1String("-o")) {
            o->folder = value;
        } else if (arg == QLatin1String("--printer")) {
            o->to.printer = value;
        } else if (arg == QLatin1String("--copies")) {
            if (!copiesArg(value, &o->to.copies))
                return usage(QString::fromUtf8("--copies przyjmuje liczbę kopii od 1 do 999"));
        } else {
            o->dataDir = value;
        }
    }
    if (o->ids.isEmpty())
        return usage(QString::fromUtf8("--register wymaga identyfikatorów wpisów (zefo register list je podaje)"));
    // Exactly one destination is required: giving both or neither is refused.
    if (o->folder.isEmpty() == o->to.printer.isEmpty())
        return usage(QString::fromUtf8("print --register wymaga katalogu -o KATALOG/ albo drukarki --printer KOLEJKA"));
    // Copies apply only to a printer; a folder run must leave them at 1.
    if (!o->folder.isEmpty() && o->to.copies != 1)
        return usage(QString::fromUtf8("--copies dotyczy tylko drukarki (--printer)"));
    return -1;
}

} // namespace

bool printsRegister(const QStringList& args)
{
    // An argument equal to --register selects this command wherever it appears.
    return args.contains(QStringLiteral("--register"));
}

int printRegisterCommand(const QStringList& args)
{
    RegisterPrintOptions o;
    // A status of 0 or more means help was shown or a usage error was reported.
    if (const int status = parse(args, &o); status >= 0)
        return status;
    // Everything that would stop every entry is said before the first one is printed.
    if (!o.folder.isEmpty() && !QFileInfo(o.folder).isDir())
        return fail(QString::fromUtf8("%1: nie ma takiego katalogu").arg(o.folder));
    if (!o.to.printer.isEmpty()) {
        // A non-empty text from problemOf stops the run before the register is opened.
        if (const QString problem = cups::problemOf(o.to.printer); !problem.isEmpty())
            return fail(problem);
    }
    QString error;
    const ComPtr<IFormsDatabase> database = openRegister(o.dataDir, &error);
    if (!database)
        return fail(error);
    // May be null; then every entry that printed is counted as failed when its date is recorded.
    const ComPtr<IFormsDatabaseEntries> entries = database.as<IFormsDatabaseEntries>();
    // The catalogue is read once and shared by all the entries.
    const std::vector<Declaration> forms = catalogue(programDir());
    // One name source for the whole run, so every PDF name in the run comes from the same
    // FolderFileNames.
    host::FolderFileNames names(o.folder);
    int failed = 0;
    for (const QString& id : o.ids) {
        QString why;
        const ComPtr<IQuarnDruk> form = loadEntry(database.get(), forms, id, &why);
        // A fresh copy for each entry, so one entry's pdfFile is not carried over to the next. For
        // a printer, pdfFile stays as o.to had it.
        PrintDestination to = o.to;
        if (form && !o.folder.isEmpty())
            to.pdfFile = names.next(entryStem(form.get()), QStringLiteral("pdf"));
        // Loading and printing failures both arrive through why, as one "wpis ID: reason" line on
        // stderr.
        if (!form || !printToPdf(form.get(), {}, to, &why)) {
            std::fprintf(stderr, "zefo: %s\n",
                         QString::fromUtf8("wpis %1: %2").arg(id, why).toLocal8Bit().constData());
            ++failed;
            continue;
        }
        // A path is printed only when a PDF file was named, that is, for folder output.
        if (!to.pdfFile.isEmpty())
            std::printf("%s\n", QFileInfo(to.pdfFile).absoluteFilePath().toUtf8().constData());
        // The printout is out; a print date the register refused is said, not undone.
        if (!entries || FAILED(entries->MarkPrinted(id))) {
            std::fprintf(stderr, "zefo: %s\n",
                         QString::fromUtf8("wpis %1: nie zapisano daty wydruku w rejestrze: %2")
                             .arg(id, databaseError(database.get()))
                             .toLocal8Bit()
                             .constData());
            ++failed;
        }
    }
    // An empty data path is passed at the end, whichever way the register was opened.
    database->put_DataPath(QString());
    // If stdout cannot be flushed, the printed paths may not have come out, so the run fails.
    if (std::fflush(stdout) != 0)
        return kFailed;
    return failed == 0 ? 0 : kFailed;
}

} // namespace quarn::cli
