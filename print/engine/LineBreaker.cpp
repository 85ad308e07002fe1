#include "print/engine/LineBreaker.h"

namespace quarn {

namespace {

QString normalised(const QString& text)
{
    QString s = text;
    s.replace(QLatin1Char('\t'), QStringLiteral("  "));
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    while (s.endsWith(QLatin1Char('\n')))
        s.chop(1);
    return s;
}

} // namespace

QStringList wrapLines(const QString& text, double room, const TextMeasure& width)
{
    const QString s = normalised(text);
    QStringList lines;
    qsizetype lineStart = 0;
    qsizetype lastBreak = -1;
    QString current;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        const bool lineFeed = c == QLatin1Char('\n');
        if (lineFeed) {
            lastBreak = i;
        } else {
            current += c;
            if (c == QLatin1Char(' '))
                lastBreak = i;
        }
        // Without a break inside the current line the word overflows until one comes.
        if ((lineFeed || width(current) > room) && lastBreak >= lineStart) {
            lines << s.mid(lineStart, lastBreak - lineStart);
            lineStart = lastBreak + 1;
            current = s.mid(lineStart, i - lineStart + 1);
        }
    }
    lines << s.mid(lineStart);
    while (!lines.isEmpty() && lines.constLast().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace quarn
