// The ledger's texts: the Polish letter table in every code page, NIP and date texts.

#include "import/ledger/LedgerFormats.h"
#include "import/ledger/PolishLetters.h"

#include <gtest/gtest.h>

namespace {

using namespace quarn::ledger;

const QString kLetters = QStringLiteral("ąćęłńóśżźĄĆĘŁŃÓŚŻŹ");

TEST(PolishLetters, EveryCodePageBringsTheLettersToTheProgram)
{
    const struct {
        int row;
        QByteArray bytes;
        QString text;
    } cases[] = {
        // Mazovia: 86 is ą, 8F is Ą.
        {kMazovia, QByteArray("\x86\x8F Zaj\xA4"), QStringLiteral("ąĄ Zajń")},
        {kMazovia,
         QByteArray("\x86\x8D\x91\x92\xA4\xA2\x9E\xA7\xA6\x8F\x95\x90\x9C\xA5\xA3\x98\xA1\xA0"), kLetters},
        {kCp852, QByteArray("\xA5\x86\xA9\x88\xE4\xA2\x98\xBE\xAB\xA4\x8F\xA8\x9D\xE3\xE0\x97\xBD\x8D"), kLetters},
        {kWindows1250, QByteArray("\xB9\xE6\xEA\xB3\xF1\xF3\x9C\xBF\x9F\xA5\xC6\xCA\xA3\xD1\xD3\x8C\xAF\x8F"),
         kLetters},
        // Plain letters: the table's first match wins, so z and Z are ż and Ż.
        {kPlainLetters, "acelnoszAXCELNOSZ", QStringLiteral("ąćęłńóśżĄXĆĘŁŃÓŚŻ")},
        // The overstrike marks read one by one: "," is ą, "'" is ć, "/" is ł, "`" is ź, "-" is Ż.
        {kOverstrike, "a,'/`-", QStringLiteral("aąćłźŻ")},
        // Bytes no row holds pass through.
        {kMazovia, "Kowalski 12", QStringLiteral("Kowalski 12")},
        // A row outside the table converts nothing.
        {7, QByteArray("\xB9"), QStringLiteral("ą")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(ledgerText(c.bytes, c.row), c.text);
    }
}

TEST(PolishLetters, ConversionBetweenRows)
{
    const struct {
        int from, to;
        QByteArray in, out;
        int capacity;
    } cases[] = {
        {kWindows1250, kWindows1250, "\xB9\x86", "\xB9\x86", -1},
        {kMazovia, kCp852, "\x86\x8F", "\xA5\xA4", -1},
        {kCp852, kMazovia, "\xA5x", "\x86x", -1},
        // Towards the overstrike row: plain letter, backspace, mark.
        {kMazovia, kOverstrike, "\x86z", "a\b,z", -1},
        {kWindows1250, kOverstrike, "\xA3\xAF", "L\b/Z\b-", -1},
        // In a field the result keeps to the field's capacity.
        {kWindows1250, kOverstrike, "\xB9\xB9", "a\b,a", 4},
        {kMazovia, 9, "\x86", "\x86", -1},
        {-1, kMazovia, "\xB9", "\xB9", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((QByteArray::number(c.from) + "->" + QByteArray::number(c.to)).toStdString());
        QByteArray text = c.in;
        if (c.capacity < 0)
            convertPolishLetters(text, c.from, c.to);
        else
            convertPolishLetters(text, c.from, c.to, c.capacity);
        EXPECT_EQ(text, c.out);
    }
}

TEST(LedgerFormats, Nip)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"1234567890", "123-456-78-90"}, {"123-45-67-890", "123-456-78-90"}, {"", "---"},
        {"12345", "123-45--"},           {"123456789012", "123-456-78-90"}, {"--1-2-", "12---"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNip(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(LedgerFormats, Date)
{
    const QString empty = QStringLiteral("  .  .    ");
    const struct {
        LedgerDate date;
        QString text;
    } cases[] = {
        {{1, 2, 1970}, QStringLiteral("01.02.1970")}, {{31, 12, 2500}, QStringLiteral("31.12.2500")},
        {{1, 1, 1800}, QStringLiteral("01.01.1800")}, {{1, 1, 1799}, empty},
        {{1, 13, 1970}, empty},                       {{0, 0, 0}, empty},
        {{32, 1, 1970}, empty},                       {{1, 0, 1970}, empty},
        {{1, 1, 2501}, empty},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDate(c.date), c.text) << c.date.day << "." << c.date.month << "." << c.date.year;
}

TEST(LedgerFormats, DateDots)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"01-02-1970", "01.02.1970"}, {"0102 1970x", "01.2 .970x"}, {"1.2.1970", "1.2.1970"}, {"", ""},
        {"01-02-19700", "01-02-19700"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FixDateDots(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

} // namespace
