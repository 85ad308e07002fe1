/*
 * Reads one year's tax scale from the scale file into a TaxScale. Every number goes through
 * readScaleNumber. It maps the first "." and the first "," to the regional separator. plainNumber
 * then accepts only a whole plain decimal and rewrites it with a "." point for a C-locale parse.
 * Anything else becomes 0.
 */
#include "TaxScaleFile.h"

#include "platform/IniFile.h"
#include "platform/RegionalSettings.h"

#include <QLocale>

#include <cmath>

namespace quarn::calc {
namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A plain decimal number: optional sign, digits with at most one decimal separator
// (at least one digit in all), optional exponent. Returns it with a "." as the point,
// or an empty text when it is no such number.
QString plainNumber(const QString& text, QChar decimalSeparator)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        out += text[i++];
    int digits = 0;
    bool point = false;
    for (; i < n; ++i) {
        if (isDigit(text[i])) {
            out += text[i];
            ++digits;
        } else if (text[i] == decimalSeparator && !point) {
            out += QLatin1Char('.');
            point = true;
        } else {
            break;
        }
    }
    // A sign or a separator alone, as "-" or ",", has no digit and is rejected.
    if (digits == 0)
        return {};
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        out += QLatin1Char('e');
        ++i;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
            out += text[i++];
        int exponentDigits = 0;
        for (; i < n && isDigit(text[i]); ++i, ++exponentDigits)
            out += text[i];
        // An "e" with no digits after it, as in "5e", rejects the whole text.
        if (exponentDigits == 0)
            return {};
    }
    // Anything left unread rejects the text, so "12 zł" is no number rather than 12.
    return i == n ? out : QString();
}

} // namespace

QString taxScaleSection(int year)
{
    return QStringLiteral("SKALA_PODATKU_") + QString::number(year);
}

double readScaleNumber(QString text, QChar decimalSeparator)
{
    // With separator ",", "12.5" becomes "12,5", and plainNumber turns it back into "12.5"; only
    // the first of each sign is replaced, so a further one stops plainNumber short of the end.
    if (const qsizetype point = text.indexOf(QLatin1Char('.')); point >= 0)
        text[point] = decimalSeparator;
    if (const qsizetype comma = text.indexOf(QLatin1Char(',')); comma >= 0)
        text[comma] = decimalSeparator;
    const QString plain = plainNumber(text.trimmed(), decimalSeparator);
    if (plain.isEmpty())
        return 0;
    bool ok = false;
    // The C locale parses the "." point whatever the user's locale.
    const double value = QLocale::c().toDouble(plain, &ok);
    // Overflowing exponents would put infinities into every tax.
    return ok && std::isfinite(value) ? value : 0;
}

bool readTaxScale(const IniFile& file, int year, TaxScale& scale)
{
    scale.clear();
    const QString section = taxScaleSection(year);
    const int count = file.readInteger(section, QStringLiteral("ILE"), 0);
    // scale was cleared above, so a failing call leaves it empty.
    if (count < 0)
        return false;
    const QChar separator = RegionalSettings::current().decimalSeparator;
    auto number = [&](int n, const char* suffix) {
        const QString key = QString::number(n) + QLatin1Char('_') + QLatin1String(suffix);
        // A missing key reads as "0", giving 0.
        return readScaleNumber(file.readString(section, key, QStringLiteral("0")), separator);
    };
    std::vector<TaxBracket> brackets;
    const int used = std::min(count, TaxScale::kMaxBrackets);
    brackets.reserve(static_cast<std::size_t>(used));
    for (int n = 1; n <= used; ++n)
        brackets.push_back({number(n, "OD"), number(n, "DO"), number(n, "TAX"), number(n, "ADD")});
    scale.setBrackets(std::move(brackets));
    return true;
}

} // namespace quarn::calc
