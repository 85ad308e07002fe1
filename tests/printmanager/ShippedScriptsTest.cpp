// Every print script shipped in the program folder, as installed there (code page
// 1250), read by the script reader: it opens without a message, names its document,
// keeps an item for every line that should give one, and each of its pages read alone
// through the print manager's page filter holds that page's drawing and its footer
// "Strona k z n", n being the script's number of pages; and each has its blank form,
// printed by the build, in the program folder's "pdf".

#include "platform/CodePage.h"
#include "print/script/PrintItems.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace quarn::test {

namespace {

// Lines that leave no item: blank lines, comments and the keys applied while reading.
bool givesItem(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u';'))
        return false;
    static const QRegularExpression kReadingKey(QStringLiteral("^(NAME|MEASURE|FORM|LINEWIDTH)="),
                                                QRegularExpression::CaseInsensitiveOption);
    return !kReadingKey.match(trimmed).hasMatch();
}

} // namespace

TEST(ShippedScripts, EveryScriptReadsWholeAndPageByPage)
{
    const QStringList scripts = QDir(QStringLiteral(ZEFO_BIN_DIR)).entryList({QStringLiteral("*.scr")}, QDir::Files);
    ASSERT_GE(scripts.size(), 6);
    for (const QString& name : scripts) {
        SCOPED_TRACE(name.toStdString());
        const QString path = QStringLiteral(ZEFO_BIN_DIR "/") + name;
        const QString text = decodeCp1250OrUtf8(readFile(path));
        EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        EXPECT_TRUE(lines.last().isEmpty()); // CR LF after the last line, no lone LF anywhere
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));

        TPrintItems items;
        QStringList messages;
        items.OnMessage = [&](const QString& message) { messages << message; };
        ASSERT_TRUE(items.Read(path, QString()));
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
        EXPECT_FALSE(items.DocumentName().isEmpty());
        EXPECT_EQ(items.Count(), std::count_if(lines.begin(), lines.end(), givesItem));

        int pages = 0;
        for (int i = 0; i < items.Count(); ++i)
            pages += items.Item(i).Code == TItemCode::Page;
        EXPECT_GE(pages, 1);
        for (int page = 1; page <= pages; ++page) {
            TPrintItems one;
            ASSERT_TRUE(one.Read(path, QStringLiteral("%1,").arg(page)));
            int breaks = 0, drawn = 0;
            bool footer = false;
            for (int i = 0; i < one.Count(); ++i) {
                const TPrintItem& item = one.Item(i);
                breaks += item.Code == TItemCode::Page;
                drawn += item.Code == TItemCode::Text;
                footer = footer || item.Text == QStringLiteral("Strona %1 z %2").arg(page).arg(pages);
            }
            EXPECT_EQ(breaks, 1) << "page " << page;
            EXPECT_GT(drawn, 10) << "page " << page;
            EXPECT_TRUE(footer) << "page " << page;
        }
    }
}

} // namespace quarn::test

namespace quarn::test {

// The program folder's "pdf": the build printed each shipped script there with every
// box empty, one PDF a script with the script's pages, titled by the script's form.
TEST(ShippedScripts, EachHasItsBlankFormInThePdfFolder)
{
    const QDir bin(QStringLiteral(ZEFO_BIN_DIR));
    const QStringList scripts = bin.entryList({QStringLiteral("*.scr")}, QDir::Files);
    ASSERT_FALSE(scripts.isEmpty());
    for (const QString& name : scripts) {
        SCOPED_TRACE(name.toStdString());
        const QString pdf = bin.filePath(QStringLiteral("pdf/") + QFileInfo(name).completeBaseName() + QStringLiteral(".pdf"));
        ASSERT_TRUE(QFileInfo::exists(pdf));
        TPrintItems items;
        ASSERT_TRUE(items.Read(bin.filePath(name), QString()));
        int pages = 0;
        for (int i = 0; i < items.Count(); ++i)
            pages += items.Item(i).Code == TItemCode::Page;
        QString info, text;
        ASSERT_EQ(runProgram(QStringLiteral("pdfinfo"), {pdf}, &info), 0);
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages)))) << info.toStdString();
        // Titled by the form it is ("PIT-37 (2000)"), the author the program.
        EXPECT_TRUE(info.contains(QStringLiteral("Title:           %1\n").arg(items.DocumentName()))) << info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("Author:          ZEFO 2000\n"))) << info.toStdString();
        ASSERT_EQ(runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, &text), 0);
        EXPECT_TRUE(text.contains(QStringLiteral("poz. 1")));
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("(^|\\s)0,00(\\s|$)"))));
    }
}

} // namespace quarn::test
