// Reading help pages: UTF-8, code page 1250 and other declared character sets.

#include "forms/help/HtmlPage.h"

#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

using quarn::forms::declaredCharset;
using quarn::forms::decodeHtml;

// Every non-ASCII letter in this text is encoded differently in UTF-8, and ś, ź and ą also differ
// between code page 1250 and ISO 8859-2, so a page decoded by the wrong one of these sets fails
// the comparison.
const QString kPolish = QStringLiteral("Zażółć gęślą jaźń");

struct DecodeCase {
    const char* name;
    QByteArray bytes;
    QString expected;
};

TEST(HtmlPage, DecodesByTheDeclaredCharsetOrByTheBytes)
{
    // UTF-8 bytes of the same text; the undeclared case expects these to be recognised without any
    // declaration.
    const QByteArray utf8 = kPolish.toUtf8();
    // "Zażółć gęślą jaźń" in code page 1250 and in ISO 8859-2 (which differ in ś, ź, ą).
    const QByteArray cp1250("Za\xBF\xF3\xB3\xE6 g\xEA\x9C\x6C\xB9 ja\x9F\xF1");
    const QByteArray latin2("Za\xBF\xF3\xB3\xE6 g\xEA\xB6\x6C\xB1 ja\xBC\xF1");
    // Builds the older http-equiv Content-Type declaration. It is ASCII, so the expected text can
    // take it through fromLatin1 and the declaration appears unchanged at the start of the decoded
    // page.
    const auto meta = [](const char* charset) {
        return QByteArray("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=") + charset
             + "\"></head><body>";
    };
    // Declared cases expect the whole page back, meta markup included, while the byte order mark
    // case expects the mark gone. The unknown-name case expects the same result as undeclared
    // cp1250, so an unrecognised name is ignored and the bytes decide.
    const DecodeCase cases[] = {
        {"utf-8 declared", "<meta charset=\"utf-8\">" + utf8, "<meta charset=\"utf-8\">" + kPolish},
        {"utf-8 byte order mark", "\xEF\xBB\xBF" + utf8, kPolish},
        {"utf-8 undeclared", utf8, kPolish},
        {"windows-1250 declared", meta("windows-1250") + cp1250, QString::fromLatin1(meta("windows-1250")) + kPolish},
        {"cp1250 undeclared", cp1250, kPolish},
        {"iso-8859-2 declared", meta("ISO-8859-2") + latin2, QString::fromLatin1(meta("ISO-8859-2")) + kPolish},
        {"unknown charset falls back", meta("no-such-set") + cp1250, QString::fromLatin1(meta("no-such-set")) + kPolish},
        {"empty", QByteArray(), QString()},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeHtml(c.bytes), c.expected);
    }
}

TEST(HtmlPage, FindsTheDeclaredCharsetInTheHead)
{
    // A bare value is accepted, and the returned name is lower-cased: UTF-8 becomes utf-8.
    EXPECT_EQ(declaredCharset("<meta charset=UTF-8>"), QStringLiteral("utf-8"));
    // Tag and attribute are matched regardless of case, single quotes and spaces around '=' are
    // allowed.
    EXPECT_EQ(declaredCharset("<META CONTENT='text/html; Charset = Windows-1250'>"), QStringLiteral("windows-1250"));
    // The word alone, without '=', is no declaration and gives an empty string.
    EXPECT_EQ(declaredCharset("<html><body>charset</body></html>"), QString());
    // Only the head counts: a mention deep in the text is no declaration.
    EXPECT_EQ(declaredCharset(QByteArray(5000, ' ') + "charset=utf-8"), QString());
}

// readHtmlFile returns an optional, so a missing file and a folder both give nullopt rather than
// an empty page.
TEST(HtmlPage, ReadsAFileOrReportsThatItCannot)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("strona.html"));
    ASSERT_TRUE(quarn::test::writeFile(file, kPolish.toUtf8()));
    EXPECT_EQ(quarn::forms::readHtmlFile(file), kPolish);
    EXPECT_EQ(quarn::forms::readHtmlFile(dir.filePath(QStringLiteral("brak.html"))), std::nullopt);
    EXPECT_EQ(quarn::forms::readHtmlFile(dir.path()), std::nullopt); // a folder
}

} // namespace
