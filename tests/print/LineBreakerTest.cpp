// Breaking wrapped texts into lines, measured here one unit per character.

#include "print/engine/LineBreaker.h"

#include <gtest/gtest.h>

namespace quarn::test {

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

} // namespace quarn::test
