// The page origins of a script as the calibration edits them, the sheet editor's text
// of a script, and saving an edited script (with the user's copy when the script's
// folder cannot be written).

#include "platform/CodePage.h"
#include "platform/RegionalSettings.h"
#include "print/script/ScriptPages.h"
#include "print/script/ScriptSave.h"
#include "print/script/SheetText.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using quarn::TScriptPages;

// One calibration action: select a page when page is not 0, then shift the current page's origin
// by dx and dy.
struct Step {
    int page; // 0: no selection change
    double dx, dy;
};

struct CalibrationCase {
    const char* what;
    QByteArray script;
    std::vector<Step> steps;
    QByteArray saved;
};

// Gives the code page 1250 bytes of a UTF-8 literal, so a case's Polish letters are the single
// bytes a script file holds and Saved can be compared byte for byte.
QByteArray cp1250(const char* utf8)
{
    return quarn::encode(QString::fromUtf8(utf8), quarn::CodePage::Cp1250);
}

// The first case fixes kStep at 0.5: two steps right take X from 10 to 11.00, and one step up, a
// negative dy, takes Y from 20 to 19.50. Saved writes each origin as X,Y with two decimals and
// keeps every other byte as it was.
TEST(ScriptPages, SavesShiftedOriginsAndKeepsEveryOtherByte)
{
    const double s = TScriptPages::kStep;
    const CalibrationCase cases[] = {
        {"right twice and up once", "PAGE 10,20\r\nT=1,1|x\r\n", {{0, s, 0}, {0, s, 0}, {0, 0, -s}},
         "PAGE 11.00,19.50\r\nT=1,1|x\r\n"},
        {"fields after the second are dropped", "PAGE 10,20,5,5\r\n", {}, "PAGE 10.00,20.00\r\n"},
        {"one field is X, Y is 0", "PAGE 12.5\r\n", {}, "PAGE 12.50,0.00\r\n"},
        {"a page without origin", "PAGE\r\n", {{0, 0, s}}, "PAGE 0.00,0.50\r\n"},
        {"left of zero", "page 0,0\r\n", {{0, -s, 0}, {0, -s, 0}, {0, -s, 0}}, "PAGE -1.50,0.00\r\n"},
        {"no page lines: the file as it was", cp1250("; wydruk\r\nNAME=Łódź\r\nT=1,1|żółw\r\n"), {{0, s, s}},
         cp1250("; wydruk\r\nNAME=Łódź\r\nT=1,1|żółw\r\n")},
        {"odd lines: lone CR, LF, Polish letters, no final line end, second page moved",
         cp1250("; PAGE 9,9\rNAME=Zeznanie\nPAGE 1,2\r\nT=1,1|ąę\r\n  Page 3.5, 4 ; tail\n"
                "PAGES 7\r\nPAGE10\r\nT=2,2|koniec"),
         {{2, s, s}},
         cp1250("; PAGE 9,9\rNAME=Zeznanie\nPAGE 1.00,2.00\r\nT=1,1|ąę\r\nPAGE 4.00,0.50\n"
                "PAGES 7\r\nPAGE10\r\nT=2,2|koniec")},
        {"UTF-8 mark kept", "\xEF\xBB\xBFPAGE 1,1\r\nT=1,1|\xE2\x86\x92\r\n", {{0, s, 0}},
         "\xEF\xBB\xBFPAGE 1.50,1.00\r\nT=1,1|\xE2\x86\x92\r\n"},
        {"empty file", "", {{0, s, s}}, ""},
    };
    for (const CalibrationCase& c : cases) {
        TScriptPages pages;
        pages.Load(c.script);
        // In the odd-lines case page 2 is selected. The line Page 3.5, 4 ; tail is read with X 3.5
        // and Y 0, and is written back as PAGE 4.00,0.50 with its own LF. The PAGES and PAGE10
        // lines are not pages.
        for (const Step& step : c.steps) {
            // Without a selection step, the moves go to the first page, which is current after
            // Load.
            if (step.page)
                pages.SelectPage(step.page);
            pages.Move(step.dx, step.dy);
        }
        EXPECT_EQ(pages.Saved(), c.saved) << c.what;
    }
}

TEST(ScriptPages, ReadsPagesAndName)
{
    TScriptPages pages;
    pages.Load(cp1250("NAME=  Zeznanie łódzkie \r\npage 12,5.5\r\nPAGE 3\r\nPAGE x,1,5\r\n"));
    EXPECT_EQ(pages.FormName(), QString::fromUtf8("Zeznanie łódzkie"));
    ASSERT_EQ(pages.Pages().size(), 3u);
    const double expected[3][3] = {{1, 12, 5.5}, {2, 3, 0}, {3, 0, 1}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pages.Pages()[i].line, expected[i][0]) << i;
        EXPECT_DOUBLE_EQ(pages.Pages()[i].X, expected[i][1]) << i;
        EXPECT_DOUBLE_EQ(pages.Pages()[i].Y, expected[i][2]) << i;
    }
    EXPECT_EQ(pages.CurrentPage(), 1);

    // Load replaces the earlier script. With no NAME line, the form name falls back to Formularz.
    pages.Load("PAGE 1,1\r\n");
    EXPECT_EQ(pages.FormName(), QStringLiteral("Formularz"));
}

// A page number past the last one clears the selection, and a Move with nothing selected changes
// no origin. Saved still writes each page line with two decimals.
TEST(ScriptPages, APageThatDoesNotExistSelectsNothing)
{
    TScriptPages pages;
    pages.Load("PAGE 1,1\r\nPAGE 2,2\r\nPAGE 3,3\r\n");
    pages.SelectPage(7);
    EXPECT_EQ(pages.CurrentPage(), 0);
    pages.Move(TScriptPages::kStep, TScriptPages::kStep);
    EXPECT_EQ(pages.Saved(), "PAGE 1.00,1.00\r\nPAGE 2.00,2.00\r\nPAGE 3.00,3.00\r\n");
    pages.SelectPage(3);
    pages.Move(TScriptPages::kStep, 0);
    EXPECT_EQ(pages.Saved(), "PAGE 1.00,1.00\r\nPAGE 2.00,2.00\r\nPAGE 3.50,3.00\r\n");

    TScriptPages none;
    none.Load("T=1,1|x\r\n");
    EXPECT_EQ(none.CurrentPage(), 0);
    EXPECT_TRUE(none.Pages().empty());
}

// sheetText gives the editor text with LF line ends and none after the last line. sheetBytes puts
// CR LF after every line, the last one included, and encodes as cp1250 unless a character needs
// more.
TEST(SheetText, LinesOfAScriptAndBack)
{
    struct Case {
        const char* what;
        QByteArray file;
        const char* text;
        QByteArray saved;
    };
    // Bytes 0x98 and 0x81, which cp1250 leaves undefined, decode to U+0098 and U+0081 and encode
    // back unchanged. An empty file gets no line end on the way back.
    const Case cases[] = {
        {"cp1250 with CR LF comes back byte for byte", cp1250("PAGE\r\nT=1,1|Zażółć gęślą jaźń\r\n\r\nEND\r\n"),
         "PAGE\nT=1,1|Zażółć gęślą jaźń\n\nEND", cp1250("PAGE\r\nT=1,1|Zażółć gęślą jaźń\r\n\r\nEND\r\n")},
        {"LF and lone CR become CR LF", "A\nB\rC", "A\nB\nC", "A\r\nB\r\nC\r\n"},
        {"undefined cp1250 bytes survive", "T=1,1|\x98\x81\r\n", "T=1,1|\xC2\x98\xC2\x81", "T=1,1|\x98\x81\r\n"},
        {"empty file", "", "", ""},
    };
    for (const Case& c : cases) {
        const QString text = quarn::sheetText(c.file);
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.what;
        EXPECT_EQ(quarn::sheetBytes(text), c.saved) << c.what;
    }
    // The arrow has no cp1250 byte, so the whole text goes out as UTF-8 behind its mark.
    EXPECT_EQ(quarn::sheetBytes(QString::fromUtf8("T=1,1|\xE2\x86\x92")), "\xEF\xBB\xBFT=1,1|\xE2\x86\x92\r\n")
        << "a text beyond cp1250 is written as UTF-8 with its mark";
}

// Points XDG_CONFIG_HOME into the temporary folder, so that the user's copy lands under
// dir/config, and writes the shipped script into the program folder.
class ScriptSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
        shipped = dir.filePath(QStringLiteral("program/pit-99.scr"));
        ASSERT_TRUE(quarn::test::writeFile(shipped, "PAGE 1,1\r\n"));
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", saved); }

    // Read when the fixture is built, before SetUp changes the variable, so that TearDown puts
    // back the outer value.
    QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    QTemporaryDir dir;
    QString shipped;
};

TEST_F(ScriptSave, WritesTheScriptWhereItCan)
{
    const quarn::ScriptSaveResult result = quarn::saveScript(shipped, "PAGE 2.00,1.00\r\n");
    EXPECT_TRUE(result.ok);
    EXPECT_FALSE(result.userCopy);
    EXPECT_EQ(result.fileName, shipped);
    EXPECT_EQ(quarn::test::readFile(shipped), "PAGE 2.00,1.00\r\n");
    EXPECT_EQ(quarn::preferredScript(shipped), shipped);
}

// While folder lives, the program folder cannot be written. The copy then goes to
// config/zefo2000/skrypty under the same name, the shipped file keeps its bytes, and
// preferredScript leads from either path to the copy.
TEST_F(ScriptSave, AReadOnlyProgramFolderGivesTheUserACopy)
{
    quarn::test::ReadOnlyFolder folder(dir.filePath(QStringLiteral("program")));
    const quarn::ScriptSaveResult result = quarn::saveScript(shipped, "PAGE 2.00,1.00\r\n");
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_TRUE(result.userCopy);
    EXPECT_EQ(result.fileName, dir.filePath(QStringLiteral("config/zefo2000/skrypty/pit-99.scr")));
    EXPECT_EQ(quarn::test::readFile(result.fileName), "PAGE 2.00,1.00\r\n");
    EXPECT_EQ(quarn::test::readFile(folder.current(QStringLiteral("pit-99.scr"))), "PAGE 1,1\r\n");
    EXPECT_EQ(quarn::preferredScript(shipped), result.fileName);
    EXPECT_EQ(quarn::preferredScript(result.fileName), result.fileName);

    // The next save of the copy goes to the copy itself.
    const quarn::ScriptSaveResult again = quarn::saveScript(result.fileName, "PAGE 3.00,1.00\r\n");
    EXPECT_TRUE(again.ok);
    EXPECT_FALSE(again.userCopy);
    EXPECT_EQ(quarn::test::readFile(result.fileName), "PAGE 3.00,1.00\r\n");
}

// Both places fail here. The result carries an error text, the shipped script is unchanged, and
// since no copy was made, the shipped path stays preferred.
TEST_F(ScriptSave, NowhereToWriteLeavesTheScriptAsItWas)
{
    // The user's copy folder cannot be made: a plain file has its name.
    ASSERT_TRUE(quarn::test::writeFile(dir.filePath(QStringLiteral("config/zefo2000/skrypty")), "x"));
    quarn::test::ReadOnlyFolder folder(dir.filePath(QStringLiteral("program")));
    const quarn::ScriptSaveResult result = quarn::saveScript(shipped, "PAGE 2.00,1.00\r\n");
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(quarn::test::readFile(folder.current(QStringLiteral("pit-99.scr"))), "PAGE 1,1\r\n");
    EXPECT_EQ(quarn::preferredScript(shipped), shipped);
}

} // namespace
