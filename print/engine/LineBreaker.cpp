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

// The end of the shortest beginning of s[from, end) wider than room, or -1 when all
// of it fits. A text grows no narrower as characters are added, so its beginnings are
// measured at doubling lengths and then halved in between: a few measures a line,
// where one measure a character would take time growing with the square of a long
// line's length. `wholeFirst`: the whole is measured first, which is all a text that
// fits (most values in their boxes) needs; asked once a paragraph, it costs no more
// than one more measure of each.
qsizetype firstOverflow(const QString& s, qsizetype from, qsizetype end, double room, const TextMeasure& width,
                        bool wholeFirst)
{
    const auto wider = [&](qsizetype length) { return width(s.mid(from, length)) > room; };
    const qsizetype available = end - from;
    if (wholeFirst && !wider(available))
        return -1;
    qsizetype fits = 0; // a length known to fit
    qsizetype length = 1;
    while (length < available && !wider(length)) {
        fits = length;
        length *= 2;
    }
    if (length >= available) {
        if (!wholeFirst && !wider(available))
            return -1;
        length = available;
    }
    // fits fits, length does not.
    while (length - fits > 1) {
        const qsizetype middle = fits + (length - fits) / 2;
        if (wider(middle))
            length = middle;
        else
            fits = middle;
    }
    return from + length - 1;
}

} // namespace

// A line ends at a line end, or at its last blank once it has grown wider than the
// room; without a blank the word overflows until one comes.
QStringList wrapLines(const QString& text, double room, const TextMeasure& width)
{
    const QString s = normalised(text);
    QStringList lines;
    qsizetype lineStart = 0;
    qsizetype paragraphStart = 0;
    for (;;) {
        const qsizetype feed = s.indexOf(QLatin1Char('\n'), lineStart);
        const qsizetype end = feed < 0 ? s.size() : feed;
        const qsizetype firstBlank = s.indexOf(QLatin1Char(' '), lineStart);
        const qsizetype overflow = firstBlank >= 0 && firstBlank < end
                                       ? firstOverflow(s, lineStart, end, room, width, lineStart == paragraphStart)
                                       : -1;
        if (overflow < 0) {
            lines << s.mid(lineStart, end - lineStart);
            if (feed < 0)
                break;
            lineStart = paragraphStart = feed + 1;
            continue;
        }
        const qsizetype breakAt = s.lastIndexOf(QLatin1Char(' '), std::max(overflow, firstBlank));
        lines << s.mid(lineStart, breakAt - lineStart);
        lineStart = breakAt + 1;
    }
    while (!lines.isEmpty() && lines.constLast().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace quarn
