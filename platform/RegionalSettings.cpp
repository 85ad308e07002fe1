/*
 * Keeps one process-wide RegionalSettings in a function-local static, which current() reads and
 * setCurrent() overwrites. It also formats numbers, dates and times by that object's fields.
 */
#include "RegionalSettings.h"

#include <cmath>

namespace quarn {
namespace {

RegionalSettings& currentSettings()
{
    // Built on first use with the Polish defaults, which stay in force until setCurrent is called.
    static RegionalSettings settings;
    return settings;
}

} // namespace

const RegionalSettings& RegionalSettings::current()
{
    return currentSettings();
}

void RegionalSettings::setCurrent(const RegionalSettings& settings)
{
    currentSettings() = settings;
}

QString RegionalSettings::formatFixed(double value, int decimals, bool thousands) const
{
    // NaN and infinities skip grouping and separators and come out as Qt's own text, such as
    // "inf".
    if (!std::isfinite(value))
        return QString::number(value);
    QString digits = QString::number(value, 'f', decimals);
    bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative)
        digits.remove(0, 1);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? digits : digits.left(point);
    const QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    if (thousands && !thousandSeparator.isNull()) {
        // Inserting from the right keeps the earlier positions valid. For "1234567" a separator
        // goes in at 4, then at 1, giving "1 234 567". The i > 0 test stops a leading separator.
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, thousandSeparator);
    }
    // A value that shows as zero shows no sign ("-0,00").
    if (negative && (whole + fraction).count(QLatin1Char('0')) + whole.count(thousandSeparator)
                        == whole.size() + fraction.size())
        negative = false;
    QString out = negative ? QStringLiteral("-") + whole : whole;
    if (!fraction.isEmpty())
        out += decimalSeparator + fraction;
    return out;
}

QString RegionalSettings::formatDate(const QDate& date) const
{
    return date.toString(shortDateFormat);
}

QString RegionalSettings::formatTime(const QTime& time) const
{
    return time.toString(longTimeFormat);
}

bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == 0x00A0 || u == 0x202F;
}

} // namespace quarn
