/*
 * Checks the code-page conversions between QString and the cp1250 and cp852 byte forms, the
 * isValidUtf8 test, and the decodeCp1250OrUtf8 and encodeCp1250OrUtf8 pair. That pair reads a file
 * as cp1250 unless it starts with a UTF-8 byte order mark, and writes cp1250 unless some character
 * would be lost. The tests call only free functions with fixed inputs and share no state, so they
 * may run in any order.
 */
#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace {

using namespace quarn;

TEST(CodePage, PolishLettersInCp1250AndCp852)
{
    const QString letters = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
    // Each byte in this table lines up with the letter at the same position in letters, so a
    // single wrong mapping shows as an unequal array.
    const QByteArray cp1250("\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF");
    const QByteArray cp852("\xA5\x86\xA9\x88\xE4\xA2\x98\xAB\xBE\xA4\x8F\xA8\x9D\xE3\xE0\x97\x8D\xBD");
    EXPECT_EQ(encode(letters, CodePage::Cp1250), cp1250);
    EXPECT_EQ(decode(cp1250, CodePage::Cp1250), letters);
    EXPECT_EQ(encode(letters, CodePage::Cp852), cp852);
    EXPECT_EQ(decode(cp852, CodePage::Cp852), letters);
}

TEST(CodePage, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    // All 256 byte values, so the round trip covers every slot of each table, not only the
    // letters.
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    for (CodePage cp : {CodePage::Cp1250, CodePage::Cp852})
        EXPECT_EQ(encode(decode(all, cp), cp), all);
}

TEST(CodePage, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(encode(QStringLiteral("a€b"), CodePage::Cp852), QByteArray("a?b"));
    EXPECT_EQ(encode(QStringLiteral("x\U0001F600y"), CodePage::Cp1250), QByteArray("x?y"));
    // The euro sign has a cp1250 byte of its own, while cp852 gave '?' for it above.
    EXPECT_EQ(encode(QStringLiteral("€"), CodePage::Cp1250), QByteArray("\x80"));
}

TEST(CodePage, Utf8IsRecognisedOnlyWhenWellFormed)
{
    EXPECT_TRUE(isValidUtf8("plain"));
    EXPECT_TRUE(isValidUtf8("\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87"));
    EXPECT_FALSE(isValidUtf8("\xBF\xF3\xB3\xE6")); // cp1250 "żółć"
    EXPECT_FALSE(isValidUtf8("\xC5"));             // cut short
    EXPECT_FALSE(isValidUtf8("\xC0\x80"));         // overlong
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));     // surrogate
}

TEST(CodePage, Cp1250FilesAreUtf8OnlyAfterTheByteOrderMark)
{
    const std::pair<QByteArray, QString> reads[] = {
        {"\xBF\xF3\xB3\xE6", QStringLiteral("żółć")},
        // cp1250 bytes that happen to be valid UTF-8 ("ӣ") are still cp1250.
        {"P\xD3\xA3ROCZE", QStringLiteral("PÓŁROCZE")},
        {"\xC5\xBC\xC3\xB3", QStringLiteral("ĹĽĂł")},
        {"\xEF\xBB\xBF\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87", QStringLiteral("żółć")},
        {"\xEF\xBB\xBF" "abc", QStringLiteral("abc")},
    };
    for (const auto& [bytes, text] : reads)
        EXPECT_EQ(decodeCp1250OrUtf8(bytes), text) << bytes.toHex().toStdString();

    // Written: cp1250 when every character fits, else the mark and UTF-8, never "?".
    const QString writes[] = {QStringLiteral("PÓŁROCZE"), QStringLiteral("~/Документы/podatki"),
                              QStringLiteral("€ x\U0001F600y"), QString()};
    for (const QString& text : writes) {
        const QByteArray bytes = encodeCp1250OrUtf8(text);
        EXPECT_EQ(decodeCp1250OrUtf8(bytes), text) << text.toStdString();
        // The mark appears exactly when plain cp1250 encoding would have lost a character to '?'.
        // The empty QString fits cp1250, so it is written with no mark.
        EXPECT_EQ(bytes.startsWith("\xEF\xBB\xBF"), encode(text, CodePage::Cp1250).contains('?'))
            << text.toStdString();
    }
    // Pins the exact bytes and not only the round trip: no mark is put in front when every
    // character fits.
    EXPECT_EQ(encodeCp1250OrUtf8(QStringLiteral("PÓŁROCZE")), QByteArray("P\xD3\xA3ROCZE"));
}

} // namespace
