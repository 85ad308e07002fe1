#pragma once
// The line lists that form texts are made of (Values, Comments): a text splits into
// lines at CR LF, at a lone CR and at a lone LF (a break at the very end adds no empty
// line), and a line is a name, "=", and a value (the name is everything before the
// first "="; a line without "=" is all name and has an empty value).

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace quarn::forms {

// Calls f(QStringView line) for every line of text, in order.
template <class F>
void forEachLine(QStringView text, F&& f)
{
    qsizetype start = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            f(text.mid(start, i - start));
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    if (start < n)
        f(text.mid(start));
}

QStringList splitLines(QStringView text);

inline QStringView lineName(QStringView line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? line : line.left(eq);
}

inline QStringView lineValue(QStringView line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QStringView() : line.mid(eq + 1);
}

// The box number a line name stands for: the name must be a positive number written
// as Values writes it (decimal digits, no sign, no leading zero).
std::optional<int> boxNumberOfName(QStringView name);

// A text made one line: every line break (CR LF, CR, LF) becomes `replacement`.
QString joinLineBreaks(const QString& text, const QString& replacement);

} // namespace quarn::forms
