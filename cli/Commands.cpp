/*
 * Handles the compute, check and print commands and the shared pieces of the command line: the
 * help text (Polish or English, chosen by locale), the helpers that print a problem and return an
 * exit code, and the parsing of the `forms` list. `computeCommand` turns the arguments into a
 * `ComputeArgs`, checking which options go together, and hands it to `compute`. `compute` reads
 * the attachment files, chooses the form from the catalogue, opens one `Computation` and reuses
 * it. It then either computes one input (Values text, comparison, check findings or a print) or
 * computes every file of a folder, writing the results through `BatchOutput` and syncing them once
 * at the end.
 */
#include "Commands.h"

#include "BatchOutput.h"
#include "Computation.h"
#include "FormChoice.h"

#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/SystemError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace quarn::cli {
namespace {

// The first of the three variables that is set decides, so LC_MESSAGES=C with LANG=pl_PL.UTF-8
// gives English, while LANG=pl_PL.UTF-8 alone gives Polish; with none set the text is English.
bool polish()
{
    // The order follows the POSIX precedence of locale variables: LC_ALL overrides LC_MESSAGES,
    // which overrides LANG.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray v = qgetenv(name);
        if (!v.isEmpty())
            return v.startsWith("pl");
    }
    return false;
}

} // namespace

const char* usageText()
{
    // The Polish and English texts describe the same commands and options; a change to one must be
    // made to the other as well.
    if (polish())
        return "Użycie: zefo POLECENIE [OPCJE]\n"
               "\n"
               "  zefo forms\n"
               "      deklaracje, które można utworzyć: nazwa, ProgID, opis (po jednej w wierszu)\n"
               "  zefo compute FORMULARZ [PLIK]\n"
               "      wczytuje tekst Values z PLIKU (lub ze standardowego wejścia), oblicza formularz\n"
               "      według skali 2000 i wypisuje wynikowy tekst Values\n"
               "  zefo compute FORMULARZ [PLIK] --compare [--format text|json]\n"
               "      oblicza jak compute i wypisuje porównanie sposobów opodatkowania\n"
               "  zefo compute FORMULARZ --batch KATALOG_WE KATALOG_WY\n"
               "      to samo dla każdego pliku KATALOGU_WE; wynik pod tą samą nazwą w KATALOGU_WY\n"
               "  zefo check FORMULARZ [PLIK]\n"
               "      oblicza jak compute i wypisuje uwagi sprawdzenia formularza (\"poz. 1: ...\");\n"
               "      kod wyjścia 3, gdy jest choć jedna\n"
               "  zefo print FORMULARZ [PLIK] -o WYDRUK.pdf [--pages 1,3]\n"
               "  zefo print FORMULARZ [PLIK] --printer KOLEJKA [--copies N] [--pages 1,3]\n"
               "      oblicza jak compute i drukuje formularz jego skryptem wydruku do pliku PDF\n"
               "      (istniejący plik zostaje zastąpiony w całości dopiero po udanym wydruku)\n"
               "      albo do kolejki drukarki CUPS jako jedno zadanie; zeznanie z załącznikami\n"
               "      (--attach albo zapisanymi w nim) drukuje się w całości: zeznanie, potem\n"
               "      załączniki w kolejności dla urzędu skarbowego\n"
               "  zefo print --register ID[,ID...] -o KATALOG/ [--data KATALOG_DANYCH]\n"
               "  zefo print --register ID[,ID...] --printer KOLEJKA [--copies N] [--data KATALOG_DANYCH]\n"
               "      drukuje zapisane formularze rejestru, każdy w całości (z zapisanymi\n"
               "      załącznikami): do KATALOGU po jednym pliku PDF nazwanym formularzem i podatnikiem\n"
               "      (\"PIT-37 KOWALSKI JAN.pdf\", zajęta nazwa z numerem \" (2)\"; wypisuje ścieżki)\n"
               "      albo do kolejki drukarki, po jednym zadaniu; data wydruku trafia do rejestru;\n"
               "      wpis, którego nie da się wydrukować, jest podany z identyfikatorem, pozostałe\n"
               "      są drukowane, a kod wyjścia to 2\n"
               "  zefo printers\n"
               "      kolejki drukarek CUPS: nazwa, stan i \"domyślna\" przy domyślnej\n"
               "  zefo register list [--form F] [--search TEKST] [--sort KOLUMNA] [--format tsv|json] [--data KATALOG]\n"
               "      rejestr formularzy: identyfikator, formularz, podatnik, uwagi, blokada\n"
               "      (--format: także NIP, urząd skarbowy, utworzony, zmieniony, wydrukowany, korekta wpisu)\n"
               "  zefo register export ID [--comments PLIK] [--data KATALOG]\n"
               "      zapisany formularz jako tekst Values (uwagi do pól do PLIKU)\n"
               "  zefo register import FORMULARZ PLIK [--comments PLIK] [--data KATALOG] [--input-encoding cp1250]\n"
               "      zapisuje formularz z tekstu Values jako nowy wpis rejestru, bez przeliczania;\n"
               "      wypisuje identyfikator nowego wpisu\n"
               "  zefo register lock ID [--data KATALOG]\n"
               "  zefo register unlock ID [--data KATALOG]\n"
               "      zakłada albo zdejmuje blokadę wpisu (\"xxx\" w kolumnie blokady)\n"
               "  zefo register delete ID [--data KATALOG]\n"
               "      usuwa wpis z rejestru (jego identyfikator nie wraca)\n"
               "  zefo register check [--data KATALOG]\n"
               "      odczytuje cały plik rejestru i sprawdza, czy nie jest uszkodzony (otwarcie\n"
               "      rejestru sprawdza tylko to, co czyta lista); kod wyjścia 2, gdy jest uszkodzony\n"
               "  zefo register copy --to-server|--to-file --database BAZA [--host HOST] [--port PORT]\n"
               "                    [--user UŻYTKOWNIK] [--data KATALOG]\n"
               "      kopiuje cały rejestr z katalogu danych na serwer PostgreSQL albo z serwera do\n"
               "      katalogu danych, w jednej transakcji; rejestr docelowy musi być pusty\n"
               "  zefo archive KATALOG [--data KATALOG_DANYCH]\n"
               "      pakuje pliki katalogu danych do KATALOG/zefo2000_dane.cab\n"
               "  zefo restore PLIK.cab --yes [--data KATALOG_DANYCH]\n"
               "      odtwarza dane z archiwum: bieżące dane zostają zastąpione (najpierw kopia\n"
               "      bezpieczeństwa zefo2000_backup.cab obok programu); bez --yes nic nie robi\n"
               "\n"
               "FORMULARZ: nazwa (PIT-37), ProgID (zefo_2000.Pit37_2000) lub identyfikator klasy.\n"
               "Opcje polecenia compute:\n"
               "  --no-defaults              bez wartości domyślnych: pola, których tekst nie podaje,\n"
               "                             zostają puste\n"
               "  --input-encoding utf-8|cp1250  kodowanie wejścia (domyślnie UTF-8; znacznik BOM\n"
               "                             zawsze oznacza UTF-8)\n"
               "  --encoding utf-8|cp1250    kodowanie wyniku (domyślnie UTF-8)\n"
               "  --strict                   błędny wiersz lub nieistniejące pole to błąd, nie ostrzeżenie\n"
               "  --only-computed            wypisuje tylko pola obliczane przez formularz\n"
               "  --compare                  zamiast tekstu Values porównanie sposobów opodatkowania\n"
               "                             (PIT-36, PIT-37): podatek należny, do zapłaty, nadpłata\n"
               "                             i różnica do najtańszego przy opodatkowaniu indywidualnym\n"
               "                             (z własnym zeznaniem małżonka), wspólnym i jako osoba\n"
               "                             samotnie wychowująca dzieci; formularz się nie zmienia\n"
               "  --format text|json         postać porównania: tabela (domyślnie) albo JSON\n"
               "  --attach ZAŁĄCZNIK=PLIK    dołącza załącznik (PIT-O, PIT-D, PIT-M, PIT-C, PIT-28A,\n"
               "                             PIT-28B) wypełniony z tekstu Values w PLIKU, tak jak okno\n"
               "                             załącznika po zatwierdzeniu; kolejny o tej samej nazwie\n"
               "                             trafia na następne miejsce (PIT-D: całość odliczeń)\n"
               "Opcje polecenia print: jak compute oraz\n"
               "  -o PLIK.pdf                plik wynikowy (wymagany; \"-\" nie jest dozwolony)\n"
               "  --pages 1,3                tylko te strony formularza, bez załączników (domyślnie\n"
               "                             całe zeznanie)\n"
               "Opcje polecenia register:\n"
               "  --form F                   list: tylko formularze F (np. PIT-37)\n"
               "  --search TEKST             list: jak pole szukania okna: podatnik, NIP, uwagi,\n"
               "                             formularz; bez względu na wielkość liter i polskie znaki\n"
               "  --sort KOLUMNA             list: id, form, taxpayer, nip, office, remark, created,\n"
               "                             changed, printed, correction, lock\n"
               "  --format tsv|json          list: wszystkie kolumny, wierszami z tabulatorami albo JSON\n"
               "  --data KATALOG             katalog danych z rejestrem (domyślnie rejestr wybrany w\n"
               "                             ustawieniach programu: w katalogu danych albo na\n"
               "                             serwerze PostgreSQL)\n"
               "  --comments PLIK            plik z uwagami do pól formularza (export: zapis, import:\n"
               "                             odczyt)\n"
               "  --to-server, --to-file     copy: kierunek kopiowania rejestru\n"
               "  --host HOST                copy: serwer PostgreSQL, nazwa albo katalog jego gniazda\n"
               "  --port PORT                copy: port serwera\n"
               "  --database BAZA            copy: baza danych rejestru na serwerze\n"
               "  --user UŻYTKOWNIK          copy: użytkownik serwera (domyślnie PGUSER albo login);\n"
               "                             hasło nigdy w wierszu poleceń: PGPASSWORD, ~/.pgpass\n"
               "                             albo PGPASSFILE\n"
               "                             Czego nie podano, copy bierze z ustawień programu, a bez\n"
               "                             nich jak psql: PGHOST, PGUSER, serwer lokalny, port 5432\n"
               "\n"
               "Kody wyjścia: 0 sukces, 1 błąd wywołania, 2 błąd (nic nie zostało zapisane),\n"
               "3 check znalazł uwagi.\n";
    // Any locale not starting with "pl", or none, gets the English text.
    return "Usage: zefo COMMAND [OPTIONS]\n"
           "\n"
           "  zefo forms\n"
           "      the declarations that can be created: short name, ProgID, description (one a line)\n"
           "  zefo compute FORM [FILE]\n"
           "      reads a Values text from FILE (or standard input), computes the form by the 2000\n"
           "      scale and writes the resulting Values text\n"
           "  zefo compute FORM [FILE] --compare [--format text|json]\n"
           "      computes as compute does and prints the ways of taxation compared\n"
           "  zefo compute FORM --batch INDIR OUTDIR\n"
           "      the same for every file of INDIR; each result under the same name in OUTDIR\n"
           "  zefo check FORM [FILE]\n"
           "      computes as compute does and lists what the form's checks find (\"poz. 1: ...\");\n"
           "      exit status 3 when anything is found\n"
           "  zefo print FORM [FILE] -o OUT.pdf [--pages 1,3]\n"
           "  zefo print FORM [FILE] --printer QUEUE [--copies N] [--pages 1,3]\n"
           "      computes as compute does and prints the form through its print script to a PDF\n"
           "      file (an existing file is replaced whole, and only after a successful print),\n"
           "      or to a CUPS printer queue as one job, waiting until the queue has taken it (a\n"
           "      missing, stopped or refusing queue is an error); a return holding attachments\n"
           "      (--attach or stored in it) prints whole: the return, then its attachments in\n"
           "      the order the tax office expects\n"
           "  zefo print --register ID[,ID...] -o DIR/ [--data DATADIR]\n"
           "  zefo print --register ID[,ID...] --printer QUEUE [--copies N] [--data DATADIR]\n"
           "      prints stored register entries, each whole (with the attachments stored with\n"
           "      it): into DIR one PDF file each, named by the form and the taxpayer\n"
           "      (\"PIT-37 KOWALSKI JAN.pdf\", a name taken numbered \" (2)\"; the paths are\n"
           "      printed), or to a printer queue, one job each; the print date goes into the\n"
           "      register; an entry that cannot be printed is named by its identifier, the\n"
           "      others are printed, and the exit status is 2\n"
           "  zefo printers\n"
           "      lists the CUPS printer queues: name, state, and \"domyślna\" for the default\n"
           "  zefo register list [--form F] [--search TEXT] [--sort COLUMN] [--format tsv|json] [--data DIR]\n"
           "      the register of filled forms: identifier, form, taxpayer, remark, lock\n"
           "      (with --format also NIP, tax office, created, changed, printed, correction of)\n"
           "  zefo register export ID [--comments FILE] [--data DIR]\n"
           "      a stored form as its Values text (its box comments into FILE)\n"
           "  zefo register import FORM FILE [--comments FILE] [--data DIR] [--input-encoding cp1250]\n"
           "      stores a form from a Values text as a new register entry, as it stands (nothing\n"
           "      is recalculated); prints the new entry's identifier\n"
           "  zefo register lock ID [--data DIR]\n"
           "  zefo register unlock ID [--data DIR]\n"
           "      sets or clears an entry's lock marker (\"xxx\" in the lock column)\n"
           "  zefo register delete ID [--data DIR]\n"
           "      deletes an entry from the register (its identifier is never given again)\n"
           "  zefo register check [--data DIR]\n"
           "      reads the whole register file and checks it for damage (opening the register\n"
           "      checks only what its list reads); exit code 2 when damaged\n"
           "  zefo register copy --to-server|--to-file --database DB [--host HOST] [--port PORT]\n"
           "                    [--user USER] [--data DIR]\n"
           "      copies the whole register from the data folder to a PostgreSQL server or from\n"
           "      the server to the data folder, in one transaction; the target must be empty\n"
           "  zefo archive DIR [--data DATADIR]\n"
           "      packs the data folder's files into DIR/zefo2000_dane.cab\n"
           "  zefo restore FILE.cab --yes [--data DATADIR]\n"
           "      restores the data from an archive: the current data are replaced (first backed\n"
           "      up to zefo2000_backup.cab beside the program); without --yes nothing is done\n"
           "\n"
           "FORM: a short name (PIT-37), a ProgID (zefo_2000.Pit37_2000) or a class identifier.\n"
           "Options of compute:\n"
           "  --no-defaults              no defaults: boxes the text does not name stay empty\n"
           "  --input-encoding utf-8|cp1250  encoding of the input (default UTF-8; a byte-order\n"
           "                             mark always means UTF-8)\n"
           "  --encoding utf-8|cp1250    encoding of the output (default UTF-8)\n"
           "  --strict                   a malformed line or a box that does not exist is an error,\n"
           "                             not a warning\n"
           "  --only-computed            prints only the boxes the form computes\n"
           "  --compare                  instead of the Values text, the ways of taxation compared\n"
           "                             (PIT-36, PIT-37): tax due, to pay, refund and the difference\n"
           "                             to the cheapest taxed individually (with the spouse's own\n"
           "                             return), jointly and as a single parent; the form is left\n"
           "                             as it is\n"
           "  --format text|json         the comparison as a table (default) or as JSON\n"
           "  --attach NAME=FILE         attaches an attachment (PIT-O, PIT-D, PIT-M, PIT-C, PIT-28A,\n"
           "                             PIT-28B) filled from the Values text in FILE, as its window\n"
           "                             does on confirmation; another of the same name takes the\n"
           "                             next place (PIT-D: the whole of its deductions)\n"
           "Options of print: those of compute and\n"
           "  -o FILE.pdf                the output file (required; \"-\" is not allowed)\n"
           "  --pages 1,3                only these pages of the form, without its attachments\n"
           "                             (default: the whole return)\n"
           "Options of register:\n"
           "  --form F                   list: only forms F (e.g. PIT-37)\n"
           "  --search TEXT              list: as the window's search box: taxpayer, NIP, remark,\n"
           "                             form; case and Polish diacritics ignored\n"
           "  --sort COLUMN              list: id, form, taxpayer, nip, office, remark, created,\n"
           "                             changed, printed, correction, lock\n"
           "  --format tsv|json          list: every column, as tab-separated lines or JSON\n"
           "  --data DIR                 the data folder holding the register (default: the\n"
           "                             register the program's settings choose, in the data\n"
           "                             folder or on a PostgreSQL server)\n"
           "  --comments FILE            a file with the form's box comments (export writes it,\n"
           "                             import reads it)\n"
           "  --to-server, --to-file     copy: the direction of the copy\n"
           "  --host HOST                copy: the PostgreSQL server, a name or the folder of its\n"
           "                             socket\n"
           "  --port PORT                copy: the server's port\n"
           "  --database DB              copy: the register's database on the server\n"
           "  --user USER                copy: the server's user (default PGUSER or the login\n"
           "                             name); the password is never an option: PGPASSWORD,\n"
           "                             ~/.pgpass or PGPASSFILE\n"
           "                             What is not given, copy takes from the program's\n"
           "                             settings, and without them as psql does: PGHOST, PGUSER,\n"
           "                             the local server, port 5432\n"
           "\n"
           "Exit status: 0 success, 1 usage error, 2 failure (nothing written), 3 check found\n"
           "something.\n";
}

// `toInt` refuses anything that is not a whole number, such as "2x" or an empty value. On any
// refusal `*copies` is left untouched, so the caller's default of 1 stays.
bool copiesArg(const QString& value, int* copies)
{
    bool number = false;
    const int n = value.toInt(&number);
    // The range is 1 to 999: "0" and "1000" are refused, "3" sets three copies.
    if (!number || n < 1 || n > 999)
        return false;
    *copies = n;
    return true;
}

// Prints the problem, if there is one, and then the whole usage text, both to standard error.
// `--help` instead writes the text to standard output and exits with 0.
int usage(const QString& problem)
{
    if (!problem.isEmpty())
        std::fprintf(stderr, "zefo: %s\n", problem.toLocal8Bit().constData());
    std::fputs(usageText(), stderr);
    // Every caller returns this value straight away, so a usage error stops the command before
    // anything is read or computed.
    return kUsage;
}

// Returns `kFailed` so that a caller can either return it at once or, as the batch loop does, keep
// it as the status and go on.
int fail(const QString& message)
{
    std::fprintf(stderr, "zefo: %s\n", message.toLocal8Bit().constData());
    return kFailed;
}

// `where` is a prefix glued to each warning, e.g. "in/a.txt: " gives "zefo: in/a.txt: <warning>";
// an empty `where` prints the bare warnings. An empty list prints nothing.
void warn(const QString& where, const QStringList& warnings)
{
    for (const QString& w : warnings)
        std::fprintf(stderr, "zefo: %s%s\n", where.toLocal8Bit().constData(), w.toLocal8Bit().constData());
}

// Unless ZEFO_DEBUG is set to something non-empty, Qt's debug, info and warning messages are
// dropped, and only critical and fatal ones reach standard error with the "zefo: " prefix.
void quietenQt()
{
    if (qEnvironmentVariableIsEmpty("ZEFO_DEBUG"))
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "zefo: %s\n", message.toLocal8Bit().constData());
        });
}

// Only declarations marked registered are listed, one per line: short name, ProgID and description
// separated by tabs. They are always written as UTF-8, since this command takes no encoding
// option.
int listForms()
{
    for (const Declaration& d : catalogue(programDir())) {
        if (!d.registered)
            continue;
        std::printf("%s\t%s\t%s\n", d.shortName.toUtf8().constData(), d.progId.toUtf8().constData(),
                    d.description.toUtf8().constData());
    }
    return 0;
}

namespace {

// "1,3" into the pages 1 and 3; false for anything but page numbers from 1 to pageCount.
bool parsePages(const QString& text, int pageCount, QVector<int>* pages)
{
    // Cleared first so that the result holds only the pages of this text.
    pages->clear();
    for (const QString& part : text.split(QLatin1Char(','))) {
        bool number = false;
        const int page = part.trimmed().toInt(&number);
        // Each part must be a whole number within the form's pages. With `pageCount` 4, "1,3"
        // gives {1,3}, while "1,,3" fails on the empty part and "5" fails on the range; with
        // `pageCount` 0 every value fails.
        if (!number || page < 1 || page > pageCount)
            return false;
        // Repeated pages are dropped and first-seen order is kept: "3,1,3" gives {3,1}.
        if (!pages->contains(page))
            pages->append(page);
    }
    // A list with no pages is refused, so a success always names at least one page.
    return !pages->isEmpty();
}

// Everything the command line decided, filled by `computeCommand` and passed to `compute` by
// value. `compute` appends the read attachments to `options` on its own copy.
struct ComputeArgs {
    Output output = Output::Values;
    // Supplied by the caller of `computeCommand`; when null, a print request fails with "ten
    // program nie drukuje".
    PrintToPdf print = nullptr;
    QString pdf;   // print: the PDF file
    QString printer; // print: the printer queue instead
    // Set only through `copiesArg`, so it stays between 1 and 999.
    int copies = 1;
    // Kept as text and checked in `compute` only after the form is computed, because the range
    // depends on the form's page count.
    QString pages; // print: "1,3", empty for all
    // Kept in command-line order, because a second attachment of the same name takes the next
    // place.
    QList<QPair<QString, QString>> attachFiles; // --attach NAME=FILE, in order
    QString form;
    QString file;
    // Used only with --batch, which takes exactly these two positional folders.
    QString inDir, outDir;
    bool batch = false;
    bool compare = false;
    QString format; // --format: "text" or "json"
    bool inputCp1250 = false;
    bool outputCp1250 = false;
    ComputeOptions options;
};

// Reads an encoding option's value; false for anything but utf-8 and cp1250.

QByteArray encoded(const QString& text, bool cp1250)
{
    // CP1250 output goes through the project's own code-page encoder; otherwise the text is
    // written as UTF-8.
    return cp1250 ? encode(text, CodePage::Cp1250) : text.toUtf8();
}

// The steps run in a fixed order: attachments are read, the form is chosen, the `Computation` is
// opened, and only then are inputs read. A failure at any step returns before any output is
// written.
int compute(ComputeArgs a)
{
    // The attachments' files are read before anything is computed.
    for (const auto& [name, file] : a.attachFiles) {
        // Every attachment file is read and decoded before the form is even looked up, so a
        // missing or undecodable attachment fails the command without any computing.
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            return fail(QString::fromUtf8("%1: %2").arg(file, fileErrorReason(in)));
        QString why;
        const std::optional<QString> values = readValuesText(in.readAll(), a.inputCp1250, &why);
        if (!values)
            return fail(QString::fromUtf8("%1: %2").arg(file, why));
        // Appended in the order given: two "PIT-O=..." options give two PIT-O attachments in that
        // order.
        a.options.attachments.append({name, *values});
    }
    // `chooseForm` matches the argument against the catalogue of the program's folder, whether it
    // is a short name, a ProgID or a class identifier. No match fails with a hint to run `zefo
    // forms`.
    const std::optional<Declaration> form = chooseForm(catalogue(programDir()), a.form);
    if (!form)
        return fail(QString::fromUtf8("nieznany formularz: %1 (zefo forms podaje znane)").arg(a.form));
    Computation computation;
    QString error;
    // One `Computation` serves the single input as well as every file of a batch, so the form is
    // opened only once.
    if (!computation.open(*form, &error))
        return fail(error);

    if (!a.batch) {
        QByteArray bytes;
        // No file argument, or "-", means standard input.
        if (a.file.isEmpty() || a.file == QLatin1String("-")) {
            QFile in;
            if (!in.open(stdin, QIODevice::ReadOnly))
                return fail(QString::fromUtf8("nie można czytać standardowego wejścia"));
            bytes = in.readAll();
        } else {
            QFile in(a.file);
            if (!in.open(QIODevice::ReadOnly))
                return fail(QString::fromUtf8("%1: %2").arg(a.file, fileErrorReason(in)));
            bytes = in.readAll();
        }
        const std::optional<QString> input = readValuesText(bytes, a.inputCp1250, &error);
        if (!input)
            return fail(a.file.isEmpty() || a.file == QLatin1String("-") ? error : a.file + QStringLiteral(": ") + error);
        QString output;
        QStringList warnings;
        const bool ok = computation.compute(*input, a.options, &output, &error, &warnings);
        // Warnings are printed before the result is known, so they appear even when the
        // computation then fails.
        warn(a.file.isEmpty() ? QString() : a.file + QStringLiteral(": "), warnings);
        if (!ok)
            return fail(error);
        if (a.output == Output::Print) {
            // A failed `get_PageCount` leaves 0, which makes any --pages value a usage error
            // reading "od 1 do 0".
            int pageCount = 0;
            if (FAILED(computation.form()->get_PageCount(&pageCount)))
                pageCount = 0;
            QVector<int> pages;
            // No --pages means an empty list, which stands for the whole return with its
            // attachments.
            if (!a.pages.isEmpty() && !parsePages(a.pages, pageCount, &pages))
                return usage(QString::fromUtf8("--pages: strony od 1 do %1, oddzielone przecinkami").arg(pageCount));
            if (!a.print)
                return fail(QString::fromUtf8("ten program nie drukuje"));
            // `computeCommand` has already made sure that exactly one of the PDF file and the
            // printer queue is set.
            return a.print(computation.form(), pages, PrintDestination{a.pdf, a.printer, a.copies}, &error) ? 0
                                                                                                  : fail(error);
        }
        // The comparison is checked before the check output; --compare is accepted only with
        // Values output, so the two never meet.
        if (a.compare) {
            QString table;
            // Without --format the comparison is a text table.
            if (!computation.compareWays(a.format.isEmpty() ? QStringLiteral("text") : a.format, &table, &error))
                return fail(error);
            const QByteArray out = encoded(table, a.outputCp1250);
            std::fwrite(out.constData(), 1, static_cast<std::size_t>(out.size()), stdout);
            // A failed flush, such as a closed pipe or a full disk, turns into `kFailed` even
            // though the text was handed to `fwrite`.
            return std::fflush(stdout) == 0 ? 0 : kFailed;
        }
        if (a.output == Output::Check) {
            QStringList findings;
            if (!computation.check(&findings, &error))
                return fail(error);
            // Findings are written one per line with a trailing newline; no findings write nothing
            // at all.
            const QByteArray out = encoded(findings.isEmpty() ? QString() : findings.join(QLatin1Char('\n')) + QLatin1Char('\n'),
                                           a.outputCp1250);
            std::fwrite(out.constData(), 1, static_cast<std::size_t>(out.size()), stdout);
            std::fflush(stdout);
            // Findings are reported through `kCheckFound`, not as a failure, so a script can tell
            // a form with findings from one that could not be computed.
            return findings.isEmpty() ? 0 : kCheckFound;
        }
        // The default path: the computed Values text in the requested output encoding.
        const QByteArray out = encoded(output, a.outputCp1250);
        std::fwrite(out.constData(), 1, static_cast<std::size_t>(out.size()), stdout);
        return std::fflush(stdout) == 0 ? 0 : kFailed;
    }

    const QDir in(a.inDir), out(a.outDir);
    if (!in.exists())
        return fail(QString::fromUtf8("%1: nie ma takiego katalogu").arg(a.inDir));
    if (!out.exists())
        return fail(QString::fromUtf8("%1: nie ma takiego katalogu").arg(a.outDir));
    // A failing file does not stop the batch: the loop goes on to the next file and `status` ends
    // as `kFailed` if any file failed, otherwise 0.
    int status = 0;
    BatchOutput results(a.outDir);
    // Only plain files are processed, in name order, and each result is written under the same
    // name in the output folder.
    for (const QString& name : in.entryList(QDir::Files, QDir::Name)) {
        const QString path = in.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            status = fail(QString::fromUtf8("%1: %2").arg(path, fileErrorReason(file)));
            continue;
        }
        const std::optional<QString> input = readValuesText(file.readAll(), a.inputCp1250, &error);
        if (!input) {
            status = fail(path + QStringLiteral(": ") + error);
            continue;
        }
        QString output;
        QStringList warnings;
        const bool ok = computation.compute(*input, a.options, &output, &error, &warnings);
        warn(path + QStringLiteral(": "), warnings);
        if (!ok) {
            status = fail(path + QStringLiteral(": ") + error);
            continue;
        }
        // `BatchOutput` writes beside the name and renames over it, so a failed write leaves any
        // earlier result of that name whole.
        if (!results.write(name, encoded(output, a.outputCp1250), &error))
            status = fail(error);
    }
    // The sync runs even after failures, so the results that were written are made durable
    // together before the status is returned.
    if (!results.sync(&error))
        status = fail(error);
    return status;
}

} // namespace

// Arguments are read left to right; options that take a value consume the next argument. An option
// that does not fit the requested output (for example -o with compute, or --batch with print) is
// not matched here and ends as "nieznana opcja".
int computeCommand(const QStringList& args, Output output, PrintToPdf print)
{
    ComputeArgs a;
    a.output = output;
    a.print = print;
    QStringList positional;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        // Help wins wherever it appears, even after other options: it is written to standard
        // output and nothing is computed.
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            std::fputs(usageText(), stdout);
            return 0;
        }
        if (arg == QLatin1String("--no-defaults")) {
            a.options.defaults = false;
        } else if (arg == QLatin1String("--only-computed") && output == Output::Values) {
            a.options.onlyComputed = true;
        } else if (arg == QLatin1String("--attach")) {
            // The value is split at the first '=': "PIT-O=pito.txt" gives the name "PIT-O" and the
            // file "pito.txt", and a file name may itself contain '='. A missing value,
            // "=pito.txt" (eq 0) and "PIT-O=" (nothing after '=') are all refused.
            const QString spec = i + 1 < args.size() ? args.at(++i) : QString();
            const qsizetype eq = spec.indexOf(QLatin1Char('='));
            if (eq <= 0 || eq + 1 >= spec.size())
                return usage(QString::fromUtf8("--attach przyjmuje ZAŁĄCZNIK=PLIK, np. PIT-O=pito.txt"));
            a.attachFiles.append({spec.left(eq), spec.mid(eq + 1)});
        } else if (arg == QLatin1String("--strict")) {
            a.options.strict = true;
        } else if (arg == QLatin1String("--batch") && output == Output::Values) {
            a.batch = true;
        } else if (arg == QLatin1String("--compare") && output == Output::Values) {
            a.compare = true;
        } else if (arg == QLatin1String("--format") && output == Output::Values) {
            // A missing value becomes an empty string and is refused as well.
            a.format = i + 1 < args.size() ? args.at(++i) : QString();
            if (a.format != QLatin1String("text") && a.format != QLatin1String("json"))
                return usage(QString::fromUtf8("--format przyjmuje text albo json"));
        } else if ((arg == QLatin1String("-o") || arg == QLatin1String("--pages")) && output == Output::Print) {
            if (i + 1 >= args.size())
                return usage(QString::fromUtf8("%1 wymaga wartości").arg(arg));
            (arg == QLatin1String("-o") ? a.pdf : a.pages) = args.at(++i);
        } else if ((arg == QLatin1String("--printer") || arg == QLatin1String("--copies")) && output == Output::Print) {
            if (i + 1 >= args.size())
                return usage(QString::fromUtf8("%1 wymaga wartości").arg(arg));
            if (arg == QLatin1String("--printer")) {
                a.printer = args.at(++i);
            } else {
                if (!copiesArg(args.at(++i), &a.copies))
                    return usage(QString::fromUtf8("--copies przyjmuje liczbę kopii od 1 do 999"));
            }
        } else if (arg == QLatin1String("--encoding") || arg == QLatin1String("--input-encoding")) {
            // The value is checked before it is consumed, and `encodingArg` sets the flag only
            // when it accepts the value.
            if (i + 1 >= args.size() || !encodingArg(args.at(i + 1), arg == QLatin1String("--encoding") ? &a.outputCp1250 : &a.inputCp1250))
                return usage(QString::fromUtf8("%1 przyjmuje utf-8 albo cp1250").arg(arg));
            ++i;
        } else if (arg.startsWith(QLatin1String("-")) && arg != QLatin1String("-")) {
            return usage(QString::fromUtf8("nieznana opcja %1").arg(arg));
        } else {
            positional.append(arg);
        }
    }
    if (positional.isEmpty())
        return usage(QString::fromUtf8("brak nazwy formularza"));
    // The first positional argument is always the form; the others are the input file or, with
    // --batch, the two folders.
    a.form = positional.takeFirst();
    if (output == Output::Print) {
        // Exactly one destination is allowed: neither one and both together are refused with the
        // same message.
        if (a.pdf.isEmpty() == a.printer.isEmpty())
            return usage(QString::fromUtf8("print wymaga pliku wynikowego -o PLIK.pdf albo drukarki --printer KOLEJKA"));
        if (a.pdf == QLatin1String("-"))
            return usage(QString::fromUtf8("print nie pisze na standardowe wyjście: podaj -o PLIK.pdf"));
    }
    // These cross-option checks run after the whole line is read, so the order of the options on
    // the command line does not matter.
    if (!a.format.isEmpty() && !a.compare)
        return usage(QString::fromUtf8("--format dotyczy tylko porównania (--compare)"));
    if (a.compare && (a.batch || a.options.onlyComputed))
        return usage(QString::fromUtf8("--compare porównuje jeden formularz: bez --batch i --only-computed"));
    if (a.batch) {
        if (positional.size() != 2)
            return usage(QString::fromUtf8("--batch wymaga katalogu wejściowego i wyjściowego"));
        a.inDir = positional.at(0);
        a.outDir = positional.at(1);
    } else {
        if (positional.size() > 1)
            return usage(QString::fromUtf8("za dużo argumentów"));
        // `value(0)` gives an empty string when no file was named, which `compute` reads as
        // standard input.
        a.file = positional.value(0);
    }
    return compute(a);
}


// "utf-8" or "cp1250", the text encodings of the options that take one.
bool encodingArg(const QString& value, bool* cp1250)
{
    // The accepted values are "utf-8", "utf8" and "cp1250" in any letter case, so "UTF-8" and
    // "CP1250" are accepted too. The comma expression stores the flag and then returns true.
    if (value.compare(QLatin1String("utf-8"), Qt::CaseInsensitive) == 0
        || value.compare(QLatin1String("utf8"), Qt::CaseInsensitive) == 0)
        return *cp1250 = false, true;
    if (value.compare(QLatin1String("cp1250"), Qt::CaseInsensitive) == 0)
        return *cp1250 = true, true;
    // Any other value returns false and leaves `*cp1250` as it was.
    return false;
}

} // namespace quarn::cli
