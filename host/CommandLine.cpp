/*
 * Reads the program's parameters: whether the /LOCAL switch is on, and the help or version text to
 * print instead of starting the window.
 */
#include "CommandLine.h"

namespace quarn::host {

bool localSwitch(const QStringList& parameters)
{
    const QString kSwitch = QStringLiteral("/LOCAL");
    // The test is a substring match, so a parameter such as "a/LOCAL" also ends the search and
    // leaves the switch off.
    for (const QString& p : parameters) {
        if (p.contains(kSwitch, Qt::CaseInsensitive))
            return p.toUpper() == kSwitch;
    }
    return false;
}

QString informationText(const QStringList& parameters, const QString& version)
{
    // Version is checked first, so it wins when both version and help are given.
    if (parameters.contains(QLatin1String("--version")) || parameters.contains(QLatin1String("-v")))
        return QStringLiteral("Zefo2000 (ZEFO 2000) %1\n").arg(version);
    if (!parameters.contains(QLatin1String("--help")) && !parameters.contains(QLatin1String("-h")))
        return {};
    return QString::fromUtf8(
        "Użycie: Zefo2000 [/LOCAL]\n"
        "Program do wypełniania zeznań podatkowych za 2000 rok (PIT-36, PIT-37, PIT-40, PIT-28,\n"
        "PIT-16A i załączniki): formularze, rejestr wypełnionych formularzy, wydruki.\n"
        "\n"
        "  /LOCAL       główny plik ustawień obok programu zamiast w katalogu konfiguracji\n"
        "  --help, -h   ten opis\n"
        "  --version    wersja programu\n"
        "\n"
        "Wiersz poleceń bez okien: zefo --help.\n");
}

} // namespace quarn::host
