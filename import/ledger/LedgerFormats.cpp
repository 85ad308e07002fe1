/*
 * Formats NIP and date texts from ledger fields into the fixed shapes the declarations show.
 */
#include "LedgerFormats.h"

namespace quarn::ledger {

QString FormatNip(const QString& text)
{
    QString digits = text;
    digits.remove(QLatin1Char('-'));
    const QChar dash(u'-');
    // Only dashes are removed. For example, "1234567890" gives "123-456-78-90", and mid past the
    // end gives empty parts.
    return digits.mid(0, 3) + dash + digits.mid(3, 3) + dash + digits.mid(6, 2) + dash + digits.mid(8, 2);
}

QString FormatDate(const LedgerDate& date)
{
    // Each part is checked only against its own range; the day is not compared with the month's
    // length.
    if (date.day < 1 || date.day > 31 || date.month < 1 || date.month > 12 || date.year < 1800 || date.year > 2500)
        return QStringLiteral("  .  .    ");
    // For example, day 5, month 3 and year 1999 give "05.03.1999".
    return QStringLiteral("%1.%2.%3")
        .arg(date.day, 2, 10, QLatin1Char('0'))
        .arg(date.month, 2, 10, QLatin1Char('0'))
        .arg(date.year, 4, 10, QLatin1Char('0'));
}

QString FixDateDots(const QString& text)
{
    if (text.size() != 10)
        return text;
    QString fixed = text;
    // For example, "01-02-2000" becomes "01.02.2000"; the other characters are not checked.
    fixed[2] = QLatin1Char('.');
    fixed[5] = QLatin1Char('.');
    return fixed;
}

} // namespace quarn::ledger
