/*
 * Helpers over form texts: splitting a text into lines with the shared line walk, reading a box
 * number from a line name, and folding line breaks into a single line.
 */
#include "TextLines.h"

#include <limits>

namespace quarn::forms {

QStringList splitLines(QStringView text)
{
    QStringList lines;
    forEachLine(text, [&](QStringView line) { lines.append(line.toString()); });
    return lines;
}

// Empty names, names longer than ten characters and names with a leading zero (which includes "0"
// itself) are rejected before parsing. Ten digits can still exceed int, for example 9999999999, so
// the value is built in long long and checked against the int maximum at the end.
std::optional<int> boxNumberOfName(QStringView name)
{
    if (name.isEmpty() || name.size() > 10 || name[0] == QLatin1Char('0'))
        return std::nullopt;
    long long n = 0;
    for (const QChar c : name) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
    }
    if (n > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(n);
}

QString joinLineBreaks(const QString& text, const QString& replacement)
{
    // Text without any break is returned as it is, with no copy built.
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            out += replacement;
            // CR LF counts as one break, so it yields one replacement, not two.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace quarn::forms
