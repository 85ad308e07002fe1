// zefo: the declarations from the command line, through the same components as the
// program, with no window: list the declarations, compute returns one by one or in a
// batch.
//
//   zefo forms
//   zefo compute PIT-37 zeznanie.txt > policzone.txt
//   zefo compute PIT-37 --batch wejscie/ wyjscie/

#include "Computation.h"
#include "FormChoice.h"

#include "platform/CodePage.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QFile>
#include <QSaveFile>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace quarn;
using namespace quarn::cli;

constexpr int kUsage = 1;
constexpr int kFailed = 2;
constexpr int kCheckFound = 3;

bool polish()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray v = qgetenv(name);
        if (!v.isEmpty())
            return v.startsWith("pl");
    }
    return false;
}

const char* usageText()
{
    if (polish())
        return "Użycie: zefo POLECENIE [OPCJE]\n"
               "\n"
               "  zefo forms\n"
               "      deklaracje, które można utworzyć: nazwa, ProgID, opis (po jednej w wierszu)\n"
               "  zefo compute FORMULARZ [PLIK]\n"
               "      wczytuje tekst Values z PLIKU (lub ze standardowego wejścia), oblicza formularz\n"
               "      według skali 2000 i wypisuje wynikowy tekst Values\n"
               "  zefo compute FORMULARZ --batch KATALOG_WE KATALOG_WY\n"
               "      to samo dla każdego pliku KATALOGU_WE; wynik pod tą samą nazwą w KATALOGU_WY\n"
               "  zefo check FORMULARZ [PLIK]\n"
               "      oblicza jak compute i wypisuje uwagi sprawdzenia formularza (\"poz. 1: ...\");\n"
               "      kod wyjścia 3, gdy jest choć jedna\n"
               "\n"
               "FORMULARZ: nazwa (PIT-37), ProgID (zefo_2000.Pit37_2000) lub identyfikator klasy.\n"
               "Opcje polecenia compute:\n"
               "  --no-defaults              bez wartości domyślnych: pola, których tekst nie podaje,\n"
               "                             zostają puste\n"
               "  --input-encoding utf-8|cp1250  kodowanie wejścia (domyślnie UTF-8; znacznik BOM\n"
               "                             zawsze oznacza UTF-8)\n"
               "  --encoding utf-8|cp1250    kodowanie wyniku (domyślnie UTF-8)\n"
               "  --strict                   błędny wiersz lub nieistniejące pole to błąd, nie ostrzeżenie\n"
               "\n"
               "Kody wyjścia: 0 sukces, 1 błąd wywołania, 2 błąd (nic nie zostało zapisane),\n"
               "3 check znalazł uwagi.\n";
    return "Usage: zefo COMMAND [OPTIONS]\n"
           "\n"
           "  zefo forms\n"
           "      the declarations that can be created: short name, ProgID, description (one a line)\n"
           "  zefo compute FORM [FILE]\n"
           "      reads a Values text from FILE (or standard input), computes the form by the 2000\n"
           "      scale and writes the resulting Values text\n"
           "  zefo compute FORM --batch INDIR OUTDIR\n"
           "      the same for every file of INDIR; each result under the same name in OUTDIR\n"
           "  zefo check FORM [FILE]\n"
           "      computes as compute does and lists what the form's checks find (\"poz. 1: ...\");\n"
           "      exit status 3 when anything is found\n"
           "\n"
           "FORM: a short name (PIT-37), a ProgID (zefo_2000.Pit37_2000) or a class identifier.\n"
           "Options of compute:\n"
           "  --no-defaults              no defaults: boxes the text does not name stay empty\n"
           "  --input-encoding utf-8|cp1250  encoding of the input (default UTF-8; a byte-order\n"
           "                             mark always means UTF-8)\n"
           "  --encoding utf-8|cp1250    encoding of the output (default UTF-8)\n"
           "  --strict                   a malformed line or a box that does not exist is an error,\n"
           "                             not a warning\n"
           "\n"
           "Exit status: 0 success, 1 usage error, 2 failure (nothing written), 3 check found\n"
           "something.\n";
}

int usage(const QString& problem = {})
{
    if (!problem.isEmpty())
        std::fprintf(stderr, "zefo: %s\n", problem.toLocal8Bit().constData());
    std::fputs(usageText(), stderr);
    return kUsage;
}

int fail(const QString& message)
{
    std::fprintf(stderr, "zefo: %s\n", message.toLocal8Bit().constData());
    return kFailed;
}

void warn(const QString& where, const QStringList& warnings)
{
    for (const QString& w : warnings)
        std::fprintf(stderr, "zefo: %s%s\n", where.toLocal8Bit().constData(), w.toLocal8Bit().constData());
}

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

struct ComputeArgs {
    bool check = false; // list the checks' findings instead of the Values text
    QString form;
    QString file;
    QString inDir, outDir;
    bool batch = false;
    bool inputCp1250 = false;
    bool outputCp1250 = false;
    ComputeOptions options;
};

// Reads an encoding option's value; false for anything but utf-8 and cp1250.
bool encodingArg(const QString& value, bool* cp1250)
{
    if (value.compare(QLatin1String("utf-8"), Qt::CaseInsensitive) == 0
        || value.compare(QLatin1String("utf8"), Qt::CaseInsensitive) == 0)
        return *cp1250 = false, true;
    if (value.compare(QLatin1String("cp1250"), Qt::CaseInsensitive) == 0)
        return *cp1250 = true, true;
    return false;
}

QByteArray encoded(const QString& text, bool cp1250)
{
    return cp1250 ? encode(text, CodePage::Cp1250) : text.toUtf8();
}

int compute(const ComputeArgs& a)
{
    const std::optional<Declaration> form = chooseForm(catalogue(programDir()), a.form);
    if (!form)
        return fail(QString::fromUtf8("nieznany formularz: %1 (zefo forms podaje znane)").arg(a.form));
    Computation computation;
    QString error;
    if (!computation.open(*form, &error))
        return fail(error);

    if (!a.batch) {
        QByteArray bytes;
        if (a.file.isEmpty() || a.file == QLatin1String("-")) {
            QFile in;
            if (!in.open(stdin, QIODevice::ReadOnly))
                return fail(QString::fromUtf8("nie można czytać standardowego wejścia"));
            bytes = in.readAll();
        } else {
            QFile in(a.file);
            if (!in.open(QIODevice::ReadOnly))
                return fail(QString::fromUtf8("%1: %2").arg(a.file, in.errorString()));
            bytes = in.readAll();
        }
        QString output;
        QStringList warnings;
        const bool ok = computation.compute(readValuesText(bytes, a.inputCp1250), a.options, &output, &error, &warnings);
        warn(a.file.isEmpty() ? QString() : a.file + QStringLiteral(": "), warnings);
        if (!ok)
            return fail(error);
        if (a.check) {
            QStringList findings;
            if (!computation.check(&findings, &error))
                return fail(error);
            const QByteArray out = encoded(findings.isEmpty() ? QString() : findings.join(QLatin1Char('\n')) + QLatin1Char('\n'),
                                           a.outputCp1250);
            std::fwrite(out.constData(), 1, static_cast<std::size_t>(out.size()), stdout);
            std::fflush(stdout);
            return findings.isEmpty() ? 0 : kCheckFound;
        }
        const QByteArray out = encoded(output, a.outputCp1250);
        std::fwrite(out.constData(), 1, static_cast<std::size_t>(out.size()), stdout);
        return std::fflush(stdout) == 0 ? 0 : kFailed;
    }

    const QDir in(a.inDir), out(a.outDir);
    if (!in.exists())
        return fail(QString::fromUtf8("%1: nie ma takiego katalogu").arg(a.inDir));
    if (!out.exists())
        return fail(QString::fromUtf8("%1: nie ma takiego katalogu").arg(a.outDir));
    int status = 0;
    for (const QString& name : in.entryList(QDir::Files, QDir::Name)) {
        const QString path = in.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            status = fail(QString::fromUtf8("%1: %2").arg(path, file.errorString()));
            continue;
        }
        QString output;
        QStringList warnings;
        const bool ok =
            computation.compute(readValuesText(file.readAll(), a.inputCp1250), a.options, &output, &error, &warnings);
        warn(path + QStringLiteral(": "), warnings);
        if (!ok) {
            status = fail(path + QStringLiteral(": ") + error);
            continue;
        }
        QSaveFile result(out.filePath(name));
        if (!result.open(QIODevice::WriteOnly) || result.write(encoded(output, a.outputCp1250)) < 0 || !result.commit())
            status = fail(QString::fromUtf8("%1: %2").arg(out.filePath(name), result.errorString()));
    }
    return status;
}

int computeCommand(const QStringList& args, bool check)
{
    ComputeArgs a;
    a.check = check;
    QStringList positional;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            std::fputs(usageText(), stdout);
            return 0;
        }
        if (arg == QLatin1String("--no-defaults")) {
            a.options.defaults = false;
        } else if (arg == QLatin1String("--strict")) {
            a.options.strict = true;
        } else if (arg == QLatin1String("--batch")) {
            a.batch = true;
        } else if (arg == QLatin1String("--encoding") || arg == QLatin1String("--input-encoding")) {
            if (i + 1 >= args.size() || !encodingArg(args.at(i + 1), arg == QLatin1String("--encoding") ? &a.outputCp1250 : &a.inputCp1250))
                return usage(QString::fromUtf8("%1 przyjmuje utf-8 albo cp1250").arg(arg));
            ++i;
        } else if (arg.startsWith(QLatin1String("--"))) {
            return usage(QString::fromUtf8("nieznana opcja %1").arg(arg));
        } else {
            positional.append(arg);
        }
    }
    if (positional.isEmpty())
        return usage(QString::fromUtf8("brak nazwy formularza"));
    a.form = positional.takeFirst();
    if (a.batch && check)
        return usage(QString::fromUtf8("check nie przyjmuje --batch"));
    if (a.batch) {
        if (positional.size() != 2)
            return usage(QString::fromUtf8("--batch wymaga katalogu wejściowego i wyjściowego"));
        a.inDir = positional.at(0);
        a.outDir = positional.at(1);
    } else {
        if (positional.size() > 1)
            return usage(QString::fromUtf8("za dużo argumentów"));
        a.file = positional.value(0);
    }
    return compute(a);
}

} // namespace

// Qt's own notes (a missing runtime folder, the offscreen platform's limits) are not
// the user's business; what goes wrong in the program itself still reaches stderr.
void quietQt(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "zefo: %s\n", message.toLocal8Bit().constData());
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("ZEFO_DEBUG"))
        qInstallMessageHandler(quietQt);
    // The forms are windows behind their interface, even when none is shown: they are
    // made on the offscreen platform, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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
        return computeCommand(args, false);
    if (command == QLatin1String("check"))
        return computeCommand(args, true);
    return usage(QString::fromUtf8("nieznane polecenie %1").arg(command));
}
