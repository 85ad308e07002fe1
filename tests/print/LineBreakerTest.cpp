// Breaking wrapped texts into lines, measured here one unit per character.

#include "print/engine/LineBreaker.h"

#include <gtest/gtest.h>

#include <random>

namespace quarn::test {

namespace {

// The rule measured the plain way, one measure after every character: a line is cut
// at its last blank (or ends at a line end) once it is wider than the room.
QStringList wrapOneCharacterAtATime(QString s, double room, const TextMeasure& width)
{
    // Tabs become two blanks and both line-end forms become one line feed; replacing "\r\n" before
    // the lone '\r' keeps "a\r\nb" from turning into "a\n\nb" and gaining an empty line.
    s.replace(QLatin1Char('\t'), QStringLiteral("  "));
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Line feeds at the very end are dropped, so "trailing\n\n\n" gives one line, not four.
    while (s.endsWith(QLatin1Char('\n')))
        s.chop(1);
    QStringList lines;
    // A lastBreak of -1, or any value below lineStart, means the current line has no blank or line
    // feed yet, so a word wider than the room stays whole until its next blank or line feed.
    qsizetype lineStart = 0, lastBreak = -1;
    QString current;
    for (qsizetype i = 0; i < s.size(); ++i) {
        // A line feed is never added to current, and it always forces a cut at itself because its
        // index can never be below lineStart.
        const bool lineFeed = s[i] == QLatin1Char('\n');
        if (lineFeed) {
            lastBreak = i;
        } else {
            current += s[i];
            if (s[i] == QLatin1Char(' '))
                lastBreak = i;
        }
        if ((lineFeed || width(current) > room) && lastBreak >= lineStart) {
            lines << s.mid(lineStart, lastBreak - lineStart);
            lineStart = lastBreak + 1;
            // The break character is dropped, and what follows it up to i starts the next line.
            // For "one two three" in a room of 7, i = 7 gives "one two " of width 8, so the line
            // is "one two", lineStart becomes 8 and current becomes empty.
            current = s.mid(lineStart, i - lineStart + 1);
        }
    }
    // The rest is always added, even when empty; only blank lines at the end are then removed, so
    // "last  \n   \n" keeps "last  " with its blanks while "a\n\nb" keeps its inner empty line.
    lines << s.mid(lineStart);
    while (!lines.isEmpty() && lines.constLast().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

// Narrow, middling and wide characters, as a proportional font has them.
double proportional(const QString& s)
{
    double w = 0;
    for (QChar c : s)
        w += c == u'i' || c == u' ' ? 1 : (c == u'W' ? 3.5 : 2);
    return w;
}

} // namespace

TEST(LineBreakerTest, BreaksAtTheLastBlankOrLineEndBeforeTheRoomIsExceeded)
{
    struct Case {
        const char* text;
        double room;
        QStringList lines;
    };
    const Case cases[] = {
        {"one two three", 7, {"one two", "three"}},
        {"one two three", 13, {"one two three"}},
        {"one two three", 3, {"one", "two", "three"}},
        {"a\nb", 10, {"a", "b"}},
        {"a\r\nb\rc", 10, {"a", "b", "c"}},
        {"a\n\nb", 10, {"a", "", "b"}},
        {"trailing\n\n\n", 20, {"trailing"}},
        {"last  \n   \n", 20, {"last  "}},
        {"\tx", 10, {"  x"}},
        {"verylongword next", 4, {"verylongword", "next"}},
        {"   ", 10, {}},
        {"", 10, {}},
        {"ab cd ef", 5, {"ab cd", "ef"}},
    };
    const TextMeasure perCharacter = [](const QString& s) { return static_cast<double>(s.size()); };
    for (const Case& c : cases)
        EXPECT_EQ(wrapLines(QString::fromUtf8(c.text), c.room, perCharacter), c.lines) << c.text;
}

TEST(LineBreakerTest, BreaksAsMeasuringAfterEveryCharacterWould)
{
    // The fixed seed gives the same 3000 texts on every run, and the doubled blank in the alphabet
    // makes blanks, and so breaks, more common.
    std::mt19937 random(20001);
    const QString alphabet = QStringLiteral("iaW  \n\t");
    for (int round = 0; round < 3000; ++round) {
        QString text;
        const int length = static_cast<int>(random() % 60);
        for (int i = 0; i < length; ++i)
            text += alphabet[static_cast<int>(random() % alphabet.size())];
        // Rooms run from 0 to 14.5 in halves, so widths built from 1, 2 and 3.5 often equal the
        // room exactly, and the strict wider-than comparison is exercised.
        const double room = static_cast<double>(random() % 30) / 2;
        ASSERT_EQ(wrapLines(text, room, proportional), wrapOneCharacterAtATime(text, room, proportional))
            << '"' << text.toStdString() << "\" in " << room;
    }
}

TEST(LineBreakerTest, LongLinesTakeFewMeasures)
{
    struct Case {
        const char* what;
        QString text;
        double room;
        int lines;
    };
    const QString word(200000, u'x');
    QString words;
    for (int i = 0; i < 40000; ++i)
        words += QStringLiteral("abcd ");
    // With "abcd " words and a room of ten, "abcd abcd " measures exactly 10 and fits, and the
    // next 'a' makes 11, so each line holds two words: 40000 words give 20000 lines.
    const Case cases[] = {
        {"one long word", word, 10, 1},
        {"one long word, then another", word + u' ' + word, 10, 2},
        {"words in a room wider than all of them", words, 1e9, 1},
        {"words in a room of ten", words, 10, 20000},
    };
    for (const Case& c : cases) {
        long long measured = 0; // characters measured
        const TextMeasure counting = [&](const QString& s) {
            measured += s.size();
            return static_cast<double>(s.size());
        };
        EXPECT_EQ(wrapLines(c.text, c.room, counting).size(), c.lines) << c.what;
        // Measuring after every character would measure about the square of the length.
        EXPECT_LT(measured, 40LL * c.text.size()) << c.what;
    }
}

// A value that fits its box, as most do, is measured once a paragraph.
TEST(LineBreakerTest, TextThatFitsIsMeasuredOnceAParagraph)
{
    struct Case {
        QString text;
        int paragraphs;
    };
    const Case cases[] = {{QStringLiteral("ul. Słoneczna 14 m. 3"), 1}, {QStringLiteral("Jan Nowak\nul. Polna 7"), 2}};
    for (const Case& c : cases) {
        int measures = 0;
        const TextMeasure counting = [&](const QString& s) {
            ++measures;
            return static_cast<double>(s.size());
        };
        EXPECT_EQ(wrapLines(c.text, 100, counting).size(), c.paragraphs) << c.text.toStdString();
        // Both texts fit in a room of 100, so each paragraph, the text between line ends, needs a
        // single measure: one for the first text and two for the second.
        EXPECT_EQ(measures, c.paragraphs) << c.text.toStdString();
    }
}

} // namespace quarn::test
