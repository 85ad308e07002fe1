/*
 * Checks how TPrintItems reads print scripts into items, mostly by comparing each item's dump line
 * with the expected text. The fixture writes every script as cp1250 into its own folder and reads
 * it back through one items object, so each read replaces the last. Keys such as BLACK and
 * LINEWIDTH live in the process-wide TProcessScriptState and survive from one read to the next.
 * Beyond single lines, the tests cover the page filter, INCLUDE, job-wide keys, parameter value
 * items, colour names, file encoding and a missing file.
 */
#include "ScriptTestSupport.h"

#include "print/script/ScriptColors.h"

#include <QDir>

namespace {

using quarn::TMeasure;
using quarn::TProcessScriptState;
using quarn::test::ScriptTest;

// A script written in UTF-8, and the dump lines of the items it must give, in order. An empty list
// means the script gives no items.
struct ReadCase {
    const char* what;
    const char* script;
    QStringList expected;
};

class ScriptReader : public ScriptTest {
protected:
    // Resets the process-wide state first, so that a BLACK or LINEWIDTH from an earlier case
    // cannot change the colours or widths of this one.
    void check(const ReadCase& c)
    {
        TProcessScriptState::current() = TProcessScriptState();
        EXPECT_EQ(read(QString::fromUtf8(c.script)), c.expected) << c.what;
    }
};

// Colours dump as numbers with red in the lowest byte, so RED is $0000FF. In black-and-white mode,
// $FF becomes 0 and is not dumped, while RED and white keep their values until COLOR. Width
// suffixes come off the end, a trailing X (clip) before a trailing E (zeroblank): 30EX loses both,
// while 30XE loses only E and keeps 30X as the width. A lower-case alignment letter stays in the
// width.
TEST_F(ScriptReader, LineRules)
{
    // IF needs its condition in braces, or the line gives nothing. A PROCEDURE inside another is
    // skipped, and EXIT dumps like ENDPROC. SQL lines are joined with a blank before each, with
    // comments skipped and ends trimmed; without TABLE, the block names itself as second. Inside
    // TEXT, even CALL X is a text line, and an empty line is its own item. END, in any case and
    // with blanks around it, stops reading.
    const ReadCase cases[] = {
        {"comments and empty lines", "; a comment\n\n   \n  ; indented\n", {}},
        {"unknown lines", "X=1,2\nT\n=1,2\nHELLO WORLD\nSQLX\n", {}},
        {"page with and without origin", "PAGE 5, 7\nPAGE\n", {"code=6 x=\"5\" y=\"7\"", "code=6"}},
        {"text item with alignment and own font", "PAGE\nT=10,20,R|Hello|Courier New,12,bi,BLUE\n",
         {"code=6",
          "code=1 page=1 x=\"10\" y=\"20\" wprop=\"0\" align=R font=\"Courier New\" size=12 style=BI color=$800000 "
          "ownfont=1 text=\"Hello\""}},
        {"lower-case alignment is a width", "T=100,10,r|x\n",
         {"code=1 x=\"100\" y=\"10\" w=\"r\" wprop=\"r\" text=\"x\""}},
        {"own font without name, size or colour", "T=1,2,,45|x|, big, U\n",
         {"code=1 x=\"1\" y=\"2\" w=\"\" angle=\"45\" style=U ownfont=1 text=\"x\""}},
        {"parameter with name and suffixes E then X", "P12 NAME SUMA=10,20,30EX|x\n",
         {"code=1 x=\"10\" y=\"20\" w=\"30\" clip=1 zeroblank=1 wprop=\"30\" param=12 name=\"SUMA\" text=\"x\""}},
        {"suffixes X then E", "P12=10,20,30XE\n",
         {"code=1 x=\"10\" y=\"20\" w=\"30X\" zeroblank=1 wprop=\"30X\" param=12"}},
        {"parameter number not a number", "PX=1,1\n", {"code=1 x=\"1\" y=\"1\" w=\"\" param=0"}},
        {"parameter 0 and a text item", "P0=1,1|x\nT=1,1|x\n",
         {"code=1 x=\"1\" y=\"1\" w=\"\" param=0 text=\"x\"", "code=1 x=\"1\" y=\"1\" w=\"\" text=\"x\""}},
        {"rectangle, box, line, picture", "R=0,0,10,10,2|3|$FF\nB=1,2,3,4|1|SHADE 128\nB=1,2,3,4|0\n"
                                          "L=0,0,100,0\nI=1,2|logo.jpg\n",
         {"code=2 w=\"10\" h=\"10\" radius=\"2\" wprop=\"10\" linewidth=3 color=$0000FF",
          "code=3 x=\"1\" y=\"2\" w=\"3\" h=\"4\" wprop=\"3\" color=$808080",
          "code=3 x=\"1\" y=\"2\" w=\"3\" h=\"4\" wprop=\"3\" linewidth=0",
          "code=5 w=\"100\" wprop=\"100\"",
          "code=4 x=\"1\" y=\"2\" w=\"\" h=\"\" file=\"logo.jpg\""}},
        {"IF with braces keeps the condition", "IF {[1]<>''} T=1,2|abc\n",
         {"code=1 if=\"[1]<>''\" x=\"1\" y=\"2\" w=\"\" text=\"abc\""}},
        {"IF without braces yields nothing", "IF [1]<>'' T=1,2|abc\n", {}},
        {"IF before a command", "if { PAGE=1 } set X = 5\n", {"code=20 if=\"PAGE=1\" name=\"X\" text=\" 5\""}},
        {"font key", "FONT=Arial, 10, BU, RED\nFONT=, 12\nfont=Times,x,z\nFONT =Arial\n",
         {"code=8 font=\"Arial\" size=10 style=BU color=$0000FF", "code=8 size=12", "code=8 font=\"Times\""}},
        {"procedures, nested procedure ignored",
         "PROCEDURE P1\nPROCEDURE P2\nT=1,1|a\nENDPROC\nT=2,2|b\n",
         {"code=16", "code=1 proc=\"P1\" x=\"1\" y=\"1\" w=\"\" text=\"a\"", "code=17 proc=\"P1\"",
          "code=1 x=\"2\" y=\"2\" w=\"\" text=\"b\""}},
        {"exit", "PROCEDURE P\nEXIT\nENDPROC\n", {"code=16", "code=17 proc=\"P\"", "code=17 proc=\"P\""}},
        {"header and footer blocks", "HEADER 12.5\nT=1,1|h\nENDHEADER\nFOOTER 20\nT=1,1|f\nENDFOOTER\n",
         {"code=16", "code=1 proc=\"#HEADER\" x=\"1\" y=\"1\" w=\"\" text=\"h\"", "code=17 proc=\"#HEADER\"",
          "code=16", "code=1 proc=\"#FOOTER\" x=\"1\" y=\"1\" w=\"\" text=\"f\"", "code=17 proc=\"#FOOTER\""}},
        {"header inside a procedure is ignored", "PROCEDURE P\nHEADER 5\nENDPROC\n",
         {"code=16", "code=17 proc=\"P\""}},
        {"SQL block", "SQL Q1 TABLE T1\nselect *\n; skipped\n   from t where a = :a  \nENDPROC\nSQL Q2\nENDPROC\n"
                      "PREPARESQL Q1, [3], x\n",
         {"code=16 proc=\"Q1\" second=\"T1\" sql=\" select * from t where a = :a\"",
          "code=16 proc=\"Q2\" second=\"Q2\"", "code=26 proc=\"Q1\" params=\"[3]\""}},
        {"SQL inside a procedure is ignored", "PROCEDURE P\nSQL Q\nT=1,1|a\nENDPROC\n",
         {"code=16", "code=1 proc=\"P\" x=\"1\" y=\"1\" w=\"\" text=\"a\"", "code=17 proc=\"P\""}},
        {"text block", "TEXT 20,30\n  line [1]  \n\nPOS=5,6\nBACK\nCALL X\nFONT=Arial\nENDTEXT\nCALL X\n",
         {"code=28 x=\"20\" y=\"30\"", "code=9 text=\"  line [1]  \"", "code=10", "code=7 x=\"5\" y=\"6\"",
          "code=11", "code=9 text=\"CALL X\"", "code=8 font=\"Arial\"", "code=29", "code=18 x=\"\" y=\"\" value=\"X\""}},
        {"calls and repetition", "CALL P1, 5, 6\nCALL T1:next, 1\nREPEATCALL P1, 1, 2, 3\nLABEL  A\n"
                                 "REPEAT a , B , 0, 10, 2\nREPEATPAGE 2\n",
         {"code=18 x=\"5\" y=\"6\" value=\"P1\"", "code=25 second=\"T1:NEXT\" params=\"1\"",
          "code=19 x=\"1\" y=\"2\" w=\"3\" value=\"P1\"", "code=14 value=\" A\"",
          "code=15 y=\"10\" w=\"2\" value=\"A\" file=\"B\"", "code=22 w=\"2\""}},
        {"values and functions", "SET Suma = EVAL [1]*2\nSET X\nEVAL round suma, 1\nEVAL TRIM\nDX=5,1\nDY=-3\n"
                                 "MESSAGE hello [1]\nNEXTRECORD osoby,1\nPREVRECORD OSOBY\n",
         {"code=20 name=\"SUMA\" text=\" EVAL [1]*2\"", "code=20 text=\"X\"",
          "code=21 function=\"ROUND\" text=\"suma, 1\"", "code=21 function=\"TRIM\"", "code=12 x=\"5\"",
          "code=13 y=\"-3\"", "code=27 text=\"HELLO [1]\"", "code=23 value=\"OSOBY\"", "code=24 value=\"OSOBY\""}},
        {"switches", "TRANSPARENT\nNOTRANSPARENT\nFILL\nNOFILL\nCOLOR\n",
         {"code=32", "code=33", "code=34", "code=35", "code=31"}},
        {"black-and-white mode turns colour numbers black",
         "BLACK\nL=0,0|1|$FF\nL=0,0|1|RED\nL=0,0|1|16777215\nCOLOR\nL=0,0|1|255\n",
         {"code=30", "code=5 w=\"\" h=\"\"", "code=5 w=\"\" h=\"\" color=$0000FF",
          "code=5 w=\"\" h=\"\" color=$FFFFFF", "code=31", "code=5 w=\"\" h=\"\" color=$0000FF"}},
        {"default line width", "LINEWIDTH=3\nL=0,0|0\nL=0,0|1\nL=0,0|5\nLINEWIDTH=0\nR=0,0|1\nB=0,0|1\n",
         {"code=5 w=\"\" h=\"\" linewidth=3", "code=5 w=\"\" h=\"\" linewidth=3",
          "code=5 w=\"\" h=\"\" linewidth=5", "code=2 w=\"\" h=\"\"",
          "code=3 w=\"\" h=\"\""}},
        {"page numbers and procedure of the PAGE item", "T=1,1|a\nPROCEDURE P\nPAGE 1,1\nT=1,1|b\nENDPROC\n",
         {"code=1 x=\"1\" y=\"1\" w=\"\" text=\"a\"", "code=16", "code=6 x=\"1\" y=\"1\"",
          "code=1 page=1 proc=\"P\" x=\"1\" y=\"1\" w=\"\" text=\"b\"", "code=17 page=1 proc=\"P\""}},
        {"END stops reading", "T=1,1|a\n  end \nT=1,1|b\n", {"code=1 x=\"1\" y=\"1\" w=\"\" text=\"a\""}},
    };
    for (const ReadCase& c : cases)
        check(c);
}

// The filter lists page numbers, each followed by a comma, and only items on listed pages are
// kept; 0 stands for the items before the first PAGE. Kept items are renumbered by the PAGE lines
// kept, so with 2, the text two lands on page 1. The filter 12, matches no page rather than page 1
// or 2.
TEST_F(ScriptReader, PageFilter)
{
    const QString script = QStringLiteral("T=1,1|zero\nPAGE 1,2\nT=1,1|one\nPAGE\nT=1,1|two\n");
    struct Case {
        const char* filter;
        QStringList texts; // the texts and pages of the items kept
    };
    const Case cases[] = {
        {"", {"zero@0", "PAGE", "one@1", "PAGE", "two@2"}},
        {"1,", {"PAGE", "one@1"}},
        {"2,", {"PAGE", "two@1"}}, // page numbers count the PAGE lines kept
        {"1,2,", {"PAGE", "one@1", "PAGE", "two@2"}},
        {"12,", {}},
        {"0,", {"zero@0"}},
    };
    // One items object reads every case. Each Read starts from no items, so nothing of the
    // previous filter remains.
    for (const Case& c : cases) {
        read(script, QString::fromLatin1(c.filter));
        QStringList got;
        for (int i = 0; i < items.Count(); ++i) {
            const auto& item = items.Item(i);
            // PAGE items are reported by kind alone, and every other item as text@page.
            got << (item.Code == quarn::TItemCode::Page ? QStringLiteral("PAGE")
                                                         : item.Text + u'@' + QString::number(item.Page));
        }
        EXPECT_EQ(got, c.texts) << c.filter;
    }
}

// No x appears, because includes reach only one level. The outer script goes on to c after the END
// in inc1. A missing include adds nothing, and Read still returns true.
TEST_F(ScriptReader, IncludeOneLevelDeep)
{
    write(QStringLiteral("inc1.scr"), QStringLiteral("T=1,1|b\nINCLUDE inc2.scr\nEND\nT=1,1|never\n"));
    write(QStringLiteral("inc2.scr"), QStringLiteral("T=1,1|x\n"));
    const QStringList got = read(QStringLiteral("T=1,1|a\nINCLUDE inc1.scr\nT=1,1|c\nINCLUDE missing.scr\n"));
    QStringList texts;
    for (int i = 0; i < items.Count(); ++i)
        texts << items.Item(i).Text;
    // The include's name is read upper-cased and still found; its own "INCLUDE" and
    // "END" stay inside it.
    EXPECT_EQ(texts, (QStringList{"a", "b", "c"})) << got.join(u'\n').toStdString();
}

// Only a bare file name beside the script is accepted, matched without regard to case. Parent
// paths, subfolder paths with either separator, an absolute path, . and .. all add nothing, so
// only Beside.SCR gives an item.
TEST_F(ScriptReader, IncludeNamesOnlyAFileBesideTheScript)
{
    // Scripts in a folder "druki" of the temporary folder; beside it, a folder with a
    // script that must never be included, and a subfolder of "druki".
    ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("druki/sub")));
    ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("other")));
    write(QStringLiteral("other/out.scr"), QStringLiteral("T=1,1|outside\n"));
    write(QStringLiteral("druki/sub/in.scr"), QStringLiteral("T=1,1|subfolder\n"));
    write(QStringLiteral("druki/beside.scr"), QStringLiteral("T=1,1|beside\n"));
    const QString outside = dir_.filePath(QStringLiteral("other/out.scr"));
    const char* names[] = {"../other/out.scr", "..\\other\\out.scr", "sub/in.scr", "SUB\\IN.SCR", "..", "."};
    QString script;
    for (const char* name : names)
        script += QStringLiteral("INCLUDE ") + QString::fromLatin1(name) + u'\n';
    script += QStringLiteral("INCLUDE ") + outside + QStringLiteral("\nINCLUDE Beside.SCR\n");
    TProcessScriptState::current() = TProcessScriptState();
    // Read is called directly because the script must sit in druki, not in the fixture folder that
    // read writes to.
    ASSERT_TRUE(items.Read(write(QStringLiteral("druki/test.scr"), script), {}));
    QStringList texts;
    for (int i = 0; i < items.Count(); ++i)
        texts << items.Item(i).Text;
    EXPECT_EQ(texts, QStringList{QStringLiteral("beside")});
}

// The included file counts pages from its own start. With filter 1, the outer PAGE is kept. In
// inc.scr, before sits on its page 0 and is dropped, while its PAGE is its page 1 and is kept.
// Then inside, and after back in the outer script, are on the second kept page, 2. The kept PAGE
// items show Page 0.
TEST_F(ScriptReader, IncludedFileCountsItsOwnPages)
{
    write(QStringLiteral("inc.scr"), QStringLiteral("T=1,1|before\nPAGE\nT=1,1|inside\n"));
    read(QStringLiteral("PAGE\nINCLUDE inc.scr\nT=1,1|after\n"), QStringLiteral("1,"));
    QStringList texts;
    for (int i = 0; i < items.Count(); ++i)
        texts << items.Item(i).Text + u'@' + QString::number(items.Item(i).Page);
    EXPECT_EQ(texts, (QStringList{"@0", "@0", "inside@2", "after@2"}));
}

TEST_F(ScriptReader, JobWideKeys)
{
    // Starts from pixels, so that reading the MEASURE key shows as a change.
    items.Job.Unit = TMeasure::Pixels;
    // Keys are read in any case, but their values only in upper case. HEADER 12,5 takes 12 from
    // the first field, since the comma separates fields, and FOOTER x reads as 0.
    read(QStringLiteral("NAME=PIT-37 strona 1\nmeasure=MM\nFORM=A5\nLANDSCAPE\nNOGRAPHIC\nHEADER 12,5\nENDHEADER\n"
                        "FOOTER x\nENDFOOTER\n"));
    EXPECT_EQ(items.DocumentName(), QStringLiteral("PIT-37 strona 1"));
    EXPECT_EQ(items.Job.Unit, TMeasure::Millimetres);
    EXPECT_EQ(items.Job.PaperSize, quarn::psA5);
    EXPECT_TRUE(items.Job.Landscape);
    EXPECT_FALSE(items.Job.GraphicsOn);
    EXPECT_EQ(items.Job.HeaderHeight, 12); // the first field: "12"
    EXPECT_EQ(items.Job.FooterHeight, 0);

    read(QStringLiteral("MEASURE=inch\nFORM=a4\nHEADER 12,5\n"));
    EXPECT_EQ(items.Job.Unit, TMeasure::Millimetres); // lower-case values change nothing
    EXPECT_EQ(items.Job.PaperSize, quarn::psA5);
    EXPECT_EQ(items.DocumentName(), QString()); // cleared by reading again
    read(QStringLiteral("MEASURE=PIXELS\nFORM=LETTER\nHEADER 7.5\n"));
    EXPECT_EQ(items.Job.Unit, TMeasure::Pixels);
    EXPECT_EQ(items.Job.PaperSize, quarn::psLetter);
    EXPECT_EQ(items.Job.HeaderHeight, 7.5);
    read(QStringLiteral("MEASURE=INCH\nFORM=C6\nHEADER 3,25\n"));
    EXPECT_EQ(items.Job.Unit, TMeasure::Inches);
    EXPECT_EQ(items.Job.PaperSize, quarn::psC6);

    // A job start resets all but the unit.
    items.Job.DX = 5;
    // The defaults checked after Reset are A4 paper, no header height, zero DX, graphics on and an
    // MS SANS SERIF font of size 8.
    items.Job.Reset();
    EXPECT_EQ(items.Job.Unit, TMeasure::Inches);
    EXPECT_EQ(items.Job.PaperSize, quarn::psA4);
    EXPECT_EQ(items.Job.HeaderHeight, 0);
    EXPECT_EQ(items.Job.DX, 0);
    EXPECT_TRUE(items.Job.GraphicsOn);
    EXPECT_EQ(items.Job.DefaultFont.Name, QStringLiteral("MS SANS SERIF"));
    EXPECT_EQ(items.Job.DefaultFont.Size, 8);

    // LINEWIDTH=0 is kept as a default of 1. BLACK sets the process-wide flag, which the next read
    // keeps because nothing resets the state between reads within one test.
    read(QStringLiteral("LINEWIDTH=0\nBLACK\n"));
    EXPECT_EQ(TProcessScriptState::current().DefaultLineWidth, 1);
    EXPECT_TRUE(TProcessScriptState::current().BlackAndWhite);
    read(QStringLiteral("T=1,1|x\n")); // the process-wide state carries over
    EXPECT_TRUE(TProcessScriptState::current().BlackAndWhite);
}

// AddParamItems appends one value item for each n=value string, after the script's items. Each has
// proc INTERNALVAR, the text after = as its value with blanks kept, and n as its name. FindParam
// gives the index of the first such item with the number, so 7 finds index 1 and not the second
// item at 2; it gives -1 when there is none. FindName finds any item by name, here the script's
// own item 0, named 7.
TEST_F(ScriptReader, ParametersBecomeValueItems)
{
    read(QStringLiteral("T NAME 7=1,1|x\n"));
    items.AddParamItems({"7=pierwszy", "7=drugi", "8= z blankiem "});
    ASSERT_EQ(items.Count(), 4);
    EXPECT_EQ(quarn::DumpItem(items.Item(1)), QStringLiteral("code=20 proc=\"INTERNALVAR\" value=\"pierwszy\" name=\"7\""));
    EXPECT_EQ(items.FindParam(7), 1);  // the first parameter item with the number
    EXPECT_EQ(items.FindName(QStringLiteral("7")), 0); // any item by name
    EXPECT_EQ(items.Item(items.FindParam(8)).Value, QStringLiteral(" z blankiem "));
    EXPECT_EQ(items.FindParam(9), -1);
}

// readColor accepts colour names in any case and with blanks around them. SHADE n gives grey with
// n in each byte, so 16 gives 0x101010 and 200 gives 0xC8C8C8. Decimal and $-hex numbers are read
// as they are, and an unknown name or a bad shade gives 0. With bw set, names and shades keep
// their colour, but numbers become 0 except white, 16777215, in either form.
TEST_F(ScriptReader, Colors)
{
    struct Case {
        const char* text;
        bool bw;
        int color;
    };
    const Case cases[] = {
        {"BLACK", false, 0x000000},  {"white", false, 0xFFFFFF}, {"GRAY", false, 0x808080},
        {"SILVER", false, 0xC0C0C0}, {" green ", false, 0x008000}, {"RED", false, 0x0000FF},
        {"NAVY", false, 0x800000},   {"BLUE", false, 0x800000},  {"MAROON", false, 0x000080},
        {"OLIVE", false, 0x008080},  {"PURPLE", false, 0x800080}, {"TEAL", false, 0x808000},
        {"LIME", false, 0x00FF00},   {"FUCHSIA", false, 0xFF00FF}, {"AQUA", false, 0xFFFF00},
        {"SHADE 16", false, 0x101010}, {"shade200", false, 0xC8C8C8}, {"SHADE x", false, 0},
        {"255", false, 255},         {"$FF00", false, 0xFF00},   {"pink", false, 0},
        {"RED", true, 0x0000FF},     {"SHADE 16", true, 0x101010}, {"255", true, 0},
        {"16777215", true, 16777215}, {"$FFFFFF", true, 16777215},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quarn::script::readColor(QString::fromLatin1(c.text), c.bw), c.color) << c.text << c.bw;
}

TEST_F(ScriptReader, FileEncodingAndLineEnds)
{
    const QString path = dir_.filePath(QStringLiteral("enc.scr"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file mixes CR LF, a lone CR and a lone LF, and each one ends a line. The cp1250 letters
    // decode back to Zażółć.
    f.write(quarn::encode(QStringLiteral("T=1,1|Zażółć\r\nT=2,2|b\rT=3,3|c\n"), quarn::CodePage::Cp1250));
    f.close();
    ASSERT_TRUE(items.Read(path, {}));
    ASSERT_EQ(items.Count(), 3);
    EXPECT_EQ(items.Item(0).Text, QStringLiteral("Zażółć"));
    EXPECT_EQ(items.Item(1).Text, QStringLiteral("b"));
    EXPECT_EQ(items.Item(2).Text, QStringLiteral("c"));
}

// A failed Read returns false and still clears the items read before it. The first failing read
// gives no message; once a debug.txt sits in the current folder, messages appear. They carry the
// error number, 2 for a missing file and 3 for a missing folder, and the name as given.
TEST_F(ScriptReader, MissingFile)
{
    QStringList messages;
    items.OnMessage = [&](const QString& text) { messages << text; };
    read(QStringLiteral("T=1,1|x\n"));
    EXPECT_FALSE(items.Read(dir_.filePath(QStringLiteral("missing.scr")), {}));
    EXPECT_EQ(items.Count(), 0); // cleared all the same
    EXPECT_TRUE(messages.isEmpty());

    const QString saved = QDir::currentPath();
    QDir::setCurrent(dir_.path());
    write(QStringLiteral("debug.txt"), QString());
    EXPECT_FALSE(items.Read(QStringLiteral("missing.scr"), {}));
    EXPECT_FALSE(items.Read(QStringLiteral("nodir/missing.scr"), {}));
    // The current folder is put back, so later tests resolve relative paths as before.
    QDir::setCurrent(saved);
    EXPECT_EQ(messages, (QStringList{"FileOpen error nr 2:missing.scr", "FileOpen error nr 3:nodir/missing.scr"}));
}

} // namespace
