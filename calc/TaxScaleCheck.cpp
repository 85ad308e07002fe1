/*
 * Checks, before the calculator reads it, whether a year's section of the scale file gives a
 * usable scale, and answers the problem as Polish text, or empty when there is none.
 * taxScaleProblem reads the same keys as readTaxScale through scaleNumber, which tells a missing
 * or unreadable number apart from a written 0, since readScaleNumber alone answers 0 for both. The
 * brackets are walked in order, and each must start where the previous one ended.
 */
#include "TaxScaleCheck.h"

#include "TaxScale.h"
#include "TaxScaleFile.h"

#include "platform/IniFile.h"
#include "platform/RegionalSettings.h"

#include <QFileInfo>

#include <optional>

namespace quarn::calc {
namespace {

const char* const kSuffixes[] = {"OD", "DO", "TAX", "ADD"};

// The value of key, or none when the key is missing or holds no number.
std::optional<double> scaleNumber(const IniFile& file, const QString& section, const QString& key)
{
    // A text equal to this default means readString found no such key.
    const QString missing = QStringLiteral("\x01");
    const QString text = file.readString(section, key, missing);
    if (text == missing)
        return std::nullopt;
    const QChar separator = RegionalSettings::current().decimalSeparator;
    const double value = readScaleNumber(text, separator);
    // readScaleNumber answers 0 for what is no number; a real 0 is written with a digit 0.
    if (value == 0 && !text.contains(QLatin1Char('0')))
        return std::nullopt;
    return value;
}

} // namespace

QString taxScaleFileBeside(const QString& libraryPath)
{
    return QFileInfo(libraryPath).absolutePath() + QLatin1Char('/') + QLatin1String(kTaxScaleFileName);
}

QString taxScaleProblem(const QString& path, int year)
{
    const QString effect = QString::fromUtf8("\nPodatek byłby liczony jako 0,00 zł.");
    if (!QFileInfo(path).isFile())
        return QString::fromUtf8("Brak pliku skali podatkowej: %1").arg(path) + effect;
    const IniFile file(path, IniFile::Encoding::Cp1250);
    const QString section = taxScaleSection(year);
    // A missing section reads as count 0, so an absent year and an ILE of 0 or below both land on
    // the message below; readTaxScale would accept 0 as an empty scale.
    const int count = file.readInteger(section, QStringLiteral("ILE"), 0);
    if (count <= 0)
        return QString::fromUtf8("W pliku %1 nie ma skali podatkowej na rok %2 (rozdział [%3]).")
                   .arg(path)
                   .arg(year)
                   .arg(section) +
               effect;
    // readTaxScale keeps only the first kMaxBrackets brackets; here the excess is reported
    // instead, and without the 0,00 note.
    if (count > TaxScale::kMaxBrackets)
        return QString::fromUtf8("Skala podatkowa na rok %1 w pliku %2 ma za dużo progów (%3, najwyżej %4).")
            .arg(year)
            .arg(path)
            .arg(count)
            .arg(TaxScale::kMaxBrackets);
    // Starting at 0 makes the first bracket begin at 0; after it, with 1_DO at 1000, bracket 2
    // must have 2_OD at exactly 1000.
    double previousUpper = 0;
    for (int n = 1; n <= count; ++n) {
        double values[4] = {};
        for (int k = 0; k < 4; ++k) {
            const QString key = QString::number(n) + QLatin1Char('_') + QLatin1String(kSuffixes[k]);
            const std::optional<double> value = scaleNumber(file, section, key);
            if (!value)
                return QString::fromUtf8("Skala podatkowa na rok %1 w pliku %2 jest uszkodzona: brak liczby w kluczu %3.")
                           .arg(year)
                           .arg(path, key) +
                       effect;
            values[k] = *value;
        }
        const auto [lower, upper, rate, addition] = values;
        // The addition is read only so that an unreadable one is reported; its value is not
        // checked.
        Q_UNUSED(addition);
        QString why;
        if (lower != previousUpper)
            why = QString::fromUtf8("próg %1 nie zaczyna się tam, gdzie kończy się poprzedni").arg(n);
        else if (!(upper > lower))
            why = QString::fromUtf8("próg %1 kończy się przed swoim początkiem").arg(n);
        else if (!(rate >= 0 && rate <= 100))
            why = QString::fromUtf8("stawka progu %1 nie mieści się w 0–100 %").arg(n);
        if (!why.isEmpty())
            return QString::fromUtf8("Skala podatkowa na rok %1 w pliku %2 jest uszkodzona: %3.")
                .arg(year)
                .arg(path, why);
        previousUpper = upper;
    }
    return {};
}

} // namespace quarn::calc
