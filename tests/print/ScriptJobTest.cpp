// The print job: small scripts run into recorded pages.

#include "ScriptJobSupport.h"

#include "print/script/ScriptNumbers.h"

#include <QFile>

#include <cmath>

namespace quarn::test {

namespace {

// A 10 mm header and a 10 mm footer around two pages. Each body item prints [PAGE], and the footer
// prints "Strona " followed by the page number.
const QString kHeaderFooter = QStringLiteral(
    "HEADER 10\r\n"
    "T=10,5|Nagłówek\r\n"
    "ENDHEADER\r\n"
    "FOOTER 10\r\n"
    "T=10,2|STR 'Strona '+PAGE\r\n"
    "ENDFOOTER\r\n"
    "PAGE\r\n"
    "T=20,30|[PAGE]\r\n"
    "PAGE\r\n"
    "T=20,30|[PAGE]\r\n");

} // namespace

TEST_F(ScriptJobTest, HeaderAndFooterOncePerPageAndThePageCounter)
{
    ASSERT_TRUE(run(kHeaderFooter));
    ASSERT_EQ(pages.size(), 2u);
    for (int page = 1; page <= 2; ++page) {
        const auto placed = texts(page);
        // Texts come in the order header, body, footer, exactly once each per page.
        ASSERT_EQ(placed.size(), 3u) << words(page).join(u'|').toStdString();
        EXPECT_EQ(placed[0].text, QStringLiteral("Nagłówek"));
        EXPECT_NEAR(placed[0].y, 5, 1e-9); // header items get no header height
        EXPECT_EQ(placed[1].text, QString::number(page));
        EXPECT_NEAR(placed[1].y, 40, 1e-9); // body items are below the header
        EXPECT_EQ(placed[2].text, QStringLiteral("Strona ") + QString::number(page));
        // The footer's origin is the printable height less the footer's height.
        EXPECT_GT(placed[2].y, 280);
        EXPECT_LT(placed[2].y, 297);
    }
    // A run that succeeds asks nothing.
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ScriptJobTest, PageFilterKeepsTheChosenPagesAndAnEmptyChoiceIsAnError)
{
    // The filter "2," keeps only the second page, and on that kept page the body prints "1".
    ASSERT_TRUE(run(kHeaderFooter, {}, QStringLiteral("2,")));
    ASSERT_EQ(pages.size(), 1u);
    // The header and footer blocks lie before the first page and are dropped with it.
    EXPECT_EQ(words(1), QStringList{QStringLiteral("1")});

    // A filter that names page 7 of a two-page script leaves nothing, and the run fails with the
    // error dialog and its caption.
    EXPECT_FALSE(run(kHeaderFooter, {}, QStringLiteral("7,")));
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Błąd analizy formularza wydruku!")});
    ASSERT_FALSE(answers.asked().isEmpty());
    EXPECT_EQ(answers.asked().last().caption, QStringLiteral("Błąd!"));
}

TEST_F(ScriptJobTest, ZeroBlankParameters)
{
    struct Case {
        const char* value;
        const char* printed;
    };
    // "0", "0,00", "0.00" and " 0 " count as zero and are blanked by the E item. "0,50" is not
    // zero, "abc" is not a number, and the empty value stays empty.
    const Case cases[] = {{"0", ""}, {"0,00", ""}, {"0.00", ""}, {" 0 ", ""}, {"0,50", "0,50"}, {"abc", "abc"}, {"", ""}};
    for (const Case& c : cases) {
        // The first item carries E. The second does not and prints the value unchanged, including
        // the spaces around " 0 ".
        ASSERT_TRUE(run(QStringLiteral("P1=10,10,E|\r\nP1=10,20|\r\n"), {QStringLiteral("1=") + QString::fromUtf8(c.value)}));
        const QStringList printed = words(1);
        ASSERT_EQ(printed.size(), 2) << c.value;
        EXPECT_EQ(printed[0], QString::fromUtf8(c.printed)) << c.value;
        EXPECT_EQ(printed[1], QString::fromUtf8(c.value)) << c.value;
    }
}

TEST_F(ScriptJobTest, ClippedAlignedAndWrappedTexts)
{
    const QString longText = QStringLiteral("Bardzo długi tekst, który nie mieści się w trzydziestu milimetrach");
    // 30X clips the text to 30 mm, R aligns it right at x 100, C centres it at x 100, and the
    // width of 40 wraps the last text between x 10 and 50.
    ASSERT_TRUE(run(QStringLiteral("T NAME CLIP=10,10,30X|") + longText + QStringLiteral("\r\n"
                                   "T NAME RIGHT=100,20,R|Prawo\r\n"
                                   "T NAME MID=100,30,C|Środek\r\n"
                                   "T=10,40,40|") + longText + QStringLiteral("\r\n")));
    const auto placed = texts(1);
    ASSERT_GE(placed.size(), 4u);
    // Clipped: a shorter beginning of the text that fits.
    EXPECT_TRUE(longText.startsWith(placed[0].text));
    EXPECT_LT(placed[0].text.size(), longText.size());
    // Reads the width in mm that the named item recorded in WProperty, parsed with readTolerant.
    const auto width = [&](const char* name) {
        const int i = job.Items.FindName(QString::fromLatin1(name));
        EXPECT_GE(i, 0);
        return static_cast<double>(script::readTolerant(job.Items.Item(i).WProperty));
    };
    EXPECT_LE(width("CLIP"), 30);
    EXPECT_GT(width("CLIP"), 25);
    // A right-aligned text ends at x 100, and a centred one has its middle at x 100, both to
    // within 0.3 mm.
    EXPECT_NEAR(placed[1].x + width("RIGHT"), 100, 0.3);
    EXPECT_NEAR(placed[2].x + width("MID") / 2, 100, 0.3);
    // Wrapped between 10 and 50: several lines, each starting at 10.
    ASSERT_GT(placed.size(), 4u);
    for (std::size_t i = 3; i < placed.size(); ++i)
        EXPECT_NEAR(placed[i].x, 10, 1e-9);
}

// A text clipped to its width is first written smaller, point by point down to 6
// points, and only then cut; a box cut is named in a warning before the pages go out;
// the texts after it keep their size.
TEST_F(ScriptJobTest, ClippedTextShrinksToFitBeforeItIsCut)
{
    struct Case {
        const char* value;
        int width; // millimetres
        bool whole;
        int smallest, largest; // the points it is written at
    };
    const QString tooLong = QStringLiteral("Brzęczyszczykiewicz-Śliwińska-Żółkiewska Grzegorz Konstanty Maria Józefa "
                                           "Brzęczyszczykiewicz-Śliwińska-Żółkiewska");
    // Kowalski fits at 9 points. The long surname fits whole at 60 mm once shrunk to between 6 and
    // 8 points. The longest value still does not fit at 6 points in 30 mm, so it is cut.
    for (const Case& c : {Case{"Kowalski", 40, true, 9, 9},
                          Case{"Brzęczyszczykiewicz-Śliwińska-Żółkiewska", 60, true, 6, 8},
                          Case{"", 30, false, 6, 6}}) {
        // An empty `value` in a case selects the longest text.
        const QString value = *c.value ? QString::fromUtf8(c.value) : tooLong;
        SCOPED_TRACE(value.toStdString());
        // Only the messages asked during this run are compared below.
        const qsizetype asked = messages().size();
        ASSERT_TRUE(run(QStringLiteral("FONT=Arial,9\r\n"
                                       "P1=10,10,%1X\r\n"
                                       "T=10,30|Dalej\r\n").arg(c.width),
                        {QStringLiteral("1=") + value}));
        // Each text with the size of the font it was written in.
        std::vector<std::pair<QString, int>> written;
        // Follows the commands in order, pairing each text with the font size last set before it.
        int size = 0;
        for (const TMWPrintCommand& command : pages.at(0).commands) {
            if (const auto* font = std::get_if<TMWFont>(&command))
                size = font->font.size;
            else if (const auto* text = std::get_if<TMWText>(&command))
                written.emplace_back(text->text, size);
        }
        ASSERT_EQ(written.size(), 2u);
        EXPECT_EQ(written[0].first == value, c.whole) << written[0].first.toStdString();
        EXPECT_TRUE(value.startsWith(written[0].first));
        EXPECT_GE(written[0].second, c.smallest);
        EXPECT_LE(written[0].second, c.largest);
        // The text after the cut one returns to 9 points, so the shrinking ends with its own item.
        EXPECT_EQ(written[1], std::make_pair(QStringLiteral("Dalej"), 9));
        // A smaller text is written lower, on the line of the full-sized ones.
        const double top = texts(1).at(0).y;
        if (written[0].second == 9)
            EXPECT_NEAR(top, 10, 1e-6);
        else
            EXPECT_NEAR(top, 10 + (9 - written[0].second) * 25.4 / 72 * 0.9, 0.35);
        // CutBoxes names item 1, the P1 item that the warning calls "poz. 1".
        EXPECT_EQ(job.CutBoxes, c.whole ? std::vector<int>{} : std::vector<int>{1});
        EXPECT_EQ(messages().mid(asked), c.whole ? QStringList{}
                                                 : QStringList{QStringLiteral("poz. 1: tekst nie mieści się w polu wydruku")});
    }
}

TEST_F(ScriptJobTest, RepeatAddsShiftedCopiesOfTheLabelledItems)
{
    struct Case {
        const char* count;
        std::vector<double> ys;
    };
    // With count 2, copies at y 10 and 20 come before the original at 0. With count 0, one copy at
    // 10 still comes first. With -1, only the original is placed.
    const Case cases[] = {{"2", {10, 20, 0}}, {"0", {10, 0}}, {"-1", {0}}};
    for (const Case& c : cases) {
        ASSERT_TRUE(run(QStringLiteral("REPEAT A,B,0,10,%1\r\nLABEL A\r\nT=50,0|x\r\nLABEL B\r\n").arg(QLatin1String(c.count))));
        const auto placed = texts(1);
        ASSERT_EQ(placed.size(), c.ys.size()) << c.count;
        for (std::size_t i = 0; i < placed.size(); ++i)
            EXPECT_NEAR(placed[i].y, c.ys[i], 1e-9) << c.count;
    }
}

TEST_F(ScriptJobTest, ProceduresWithOffsetsRepeatedCallsAndExit)
{
    // REPEATCALL runs P three times, its x offset stepping by 5 (x 10, 15, 20). CALL P,0,100
    // shifts y by 100. Because parameter 1 is "go", EXIT is never taken.
    ASSERT_TRUE(run(QStringLiteral("PROCEDURE P\r\nT=10,10|p\r\nIF {[1]='stop'} EXIT\r\nT=10,20|q\r\nENDPROC\r\n"
                                   "REPEATCALL P,5,0,3\r\n"
                                   "CALL P,0,100\r\n"
                                   "T=1,1|koniec\r\n"),
                    {QStringLiteral("1=go")}));
    const auto placed = texts(1);
    ASSERT_EQ(placed.size(), 9u);
    const double xs[] = {10, 10, 15, 15, 20, 20, 10, 10, 1};
    for (std::size_t i = 0; i < placed.size(); ++i)
        EXPECT_NEAR(placed[i].x, xs[i], 1e-9) << i;
    // The p of the CALL is at y 10 + 100.
    EXPECT_NEAR(placed[6].y, 110, 1e-9);
    EXPECT_NEAR(placed[8].y, 1, 1e-9); // the offsets are undone after the call

    // With "stop", EXIT leaves P before q, and the text after the call still prints.
    ASSERT_TRUE(run(QStringLiteral("PROCEDURE P\r\nT=10,10|p\r\nIF {[1]='stop'} EXIT\r\nT=10,20|q\r\nENDPROC\r\n"
                                   "CALL P,0,0\r\nT=1,1|koniec\r\n"),
                    {QStringLiteral("1=stop")}));
    EXPECT_EQ(words(1), (QStringList{QStringLiteral("p"), QStringLiteral("koniec")}));
}

TEST_F(ScriptJobTest, RepeatPageNeedsAConditionAndStopsWhenItTurnsFalse)
{
    // Without an IF, REPEATPAGE adds no page.
    ASSERT_TRUE(run(QStringLiteral("PAGE\r\nT=10,10|[PAGE]\r\nREPEATPAGE 1\r\n")));
    EXPECT_EQ(pages.size(), 1u);

    // N becomes 1, 2 and 3 on the three pages, and the repeat ends once N < 3 turns false.
    ASSERT_TRUE(run(QStringLiteral("SET N=0\r\nPAGE\r\nT=10,10|[PAGE]\r\nEVAL INC N,1\r\n"
                                   "IF {EVAL N < 3} REPEATPAGE 1\r\n")));
    ASSERT_EQ(pages.size(), 3u);
    for (int page = 1; page <= 3; ++page)
        EXPECT_EQ(words(page), QStringList{QString::number(page)});
}

TEST_F(ScriptJobTest, TextBlockStartsAtItsPlaceWithThePageOriginOnce)
{
    // PAGE 5,0 moves x by 5, so both lines start at 15 rather than 10 or 20. [1] becomes the
    // parameter's value, and [[x]] prints as [x].
    ASSERT_TRUE(run(QStringLiteral("PAGE 5,0\r\nTEXT 10,20\r\nPierwsza [1]\r\n\r\nDruga [[x]]\r\nENDTEXT\r\n"),
                    {QStringLiteral("1=linia")}));
    const auto placed = texts(1);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].text, QStringLiteral("Pierwsza linia"));
    EXPECT_EQ(placed[1].text, QStringLiteral("Druga [x]"));
    EXPECT_NEAR(placed[0].x, 15, 1e-9);
    EXPECT_NEAR(placed[1].x, 15, 1e-9);
    EXPECT_GT(placed[1].y, placed[0].y); // the empty line moved it down
}

TEST_F(ScriptJobTest, LongTextBlockOverflowsOntoNewPages)
{
    // 120 lines under TEXT overflow the first page. Every page gets the footer exactly once, and
    // no body line goes below y 287.
    QString script = QStringLiteral("FOOTER 10\r\nT=10,0|stopka\r\nENDFOOTER\r\nPAGE\r\nTEXT 10,10\r\n");
    for (int i = 0; i < 120; ++i)
        script += QStringLiteral("wiersz %1\r\n").arg(i);
    ASSERT_TRUE(run(script + QStringLiteral("ENDTEXT\r\n")));
    ASSERT_GE(pages.size(), 2u);
    for (std::size_t p = 1; p <= pages.size(); ++p) {
        EXPECT_EQ(words(static_cast<int>(p)).count(QStringLiteral("stopka")), 1) << p;
        for (const PlacedText& t : texts(static_cast<int>(p))) {
            if (t.text != u"stopka") {
                EXPECT_LT(t.y, 287) << t.text.toStdString();
            }
        }
    }
}

TEST_F(ScriptJobTest, GraphicsItemsGoToTheEngine)
{
    // A red frame of width 2; a box of frame width 0 with SHADE fill; then, after NOFILL, a box of
    // width 1; a line; and a picture that does not exist.
    ASSERT_TRUE(run(QStringLiteral("R=10,10,50,20|2|RED\r\nB=10,40,50,20|0|SHADE 200\r\nNOFILL\r\n"
                                   "B=10,70,50,20|1|\r\nL=10,100,50,0\r\nI=10,110|nie-ma.jpg\r\nT=1,1|dalej\r\n")));
    const TMWPageList& page = pages.at(0);
    const auto lines = commandsOf<TMWLine>(page);
    // Two frames of four lines and the line itself.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0].width, 2);
    // Only the shaded box is filled, and its frame width 0 adds no lines.
    EXPECT_EQ(commandsOf<TMWFillRect>(page).size(), 1u);
    const auto pens = commandsOf<TMWPColor>(page);
    ASSERT_FALSE(pens.empty());
    EXPECT_EQ(pens[0].color, QColor(Qt::red));
    EXPECT_TRUE(commandsOf<TMWGraphic>(page).empty()); // a missing picture is left out
    EXPECT_EQ(words(1), QStringList{QStringLiteral("dalej")});
}

TEST_F(ScriptJobTest, MessageShowsItsNumberTextAndValue)
{
    ASSERT_TRUE(run(QStringLiteral("SET A=5\r\nMESSAGE EVAL A*2\r\n")));
    // The message gives the command's number (2), the expression, an empty line and the value 5 ×
    // 2.
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Command nr: 2\nExpression: EVAL A*2\n\n10")});
}

TEST_F(ScriptJobTest, FailingItemEndsTheRunButThePagesSoFarAreKept)
{
    EXPECT_FALSE(run(QStringLiteral("PAGE\r\nT=10,10|przed\r\nSET X=5\r\nEVAL ROUND X,0\r\nT=10,20|po\r\n")));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(words(1), QStringList{QStringLiteral("przed")});
}

TEST_F(ScriptJobTest, ScriptThatGivesNothingToPrintSaysWhyAndNothingIsPrinted)
{
    // A folder named like a script, so that reading it fails.
    QDir(dir_.path()).mkdir(QStringLiteral("folder.scr"));
    struct Case {
        const char* what;
        QString file;
        QString filter;
        QString message;
    };
    const QString missing = dir_.filePath(QStringLiteral("brak.scr"));
    const QString folder = dir_.filePath(QStringLiteral("folder.scr"));
    // The last case sets LINEWIDTH on page 2 while looking for page 3. The check after the loop
    // requires that this setting did not stay in the shared state.
    const Case cases[] = {
        {"no such file", missing, {}, QStringLiteral("Brak pliku wydruku ") + missing},
        {"no file named", QString(), {}, QStringLiteral("Brak pliku wydruku")},
        {"a folder", folder, {}, QStringLiteral("Nie można odczytać pliku wydruku ") + folder},
        {"an empty file", write(QStringLiteral("zero.scr"), QString()), {}, QStringLiteral("Plik wydruku jest pusty")},
        {"comments only", write(QStringLiteral("nic.scr"), QStringLiteral("; nic\r\n\r\n")), {},
         QStringLiteral("Plik wydruku jest pusty")},
        {"comments only, one page chosen", write(QStringLiteral("nic2.scr"), QStringLiteral("; nic\r\n")),
         QStringLiteral("1,"), QStringLiteral("Plik wydruku jest pusty")},
        {"lines, but none on the chosen page",
         write(QStringLiteral("jedna.scr"), QStringLiteral("PAGE\r\nT=1,1|x\r\nPAGE\r\nLINEWIDTH=5\r\n")),
         QStringLiteral("3,"), QStringLiteral("Błąd analizy formularza wydruku!")},
    };
    for (const Case& c : cases) {
        const auto before = answers.asked().size();
        job.ScriptFile = c.file;
        job.PageFilter = c.filter;
        // In every case the job fails with one error dialog, caption "Błąd!", and writes no PDF.
        EXPECT_FALSE(job.Execute(false)) << c.what;
        ASSERT_EQ(answers.asked().size(), before + 1) << c.what;
        EXPECT_EQ(answers.asked().last().text, c.message) << c.what;
        EXPECT_EQ(answers.asked().last().caption, QStringLiteral("Błąd!")) << c.what;
        EXPECT_FALSE(QFile::exists(pdfPath())) << c.what;
    }
    // Looking for lines on other pages changed nothing the next reading would see.
    EXPECT_EQ(TProcessScriptState::current().DefaultLineWidth, 1);
}

TEST_F(ScriptJobTest, PrintWritesThePdfWithTheJobsCopiesAndPutsTheCopiesBack)
{
    target.setCopies(1);
    int copiesWhilePrinting = 0;
    // PrintDone records the target's copies while the job prints: the job's 3. Afterwards the
    // target is back at 1.
    job.Report.PrintDone = [&] { copiesWhilePrinting = target.copies(); };
    job.Copies = 3;
    job.ScriptFile = write(QStringLiteral("a.scr"), QStringLiteral("PAGE\r\nT=10,10|tekst\r\n"));
    ASSERT_TRUE(job.Execute(false));
    EXPECT_TRUE(QFile::exists(pdfPath()));
    EXPECT_EQ(copiesWhilePrinting, 3);
    EXPECT_EQ(target.copies(), 1);
}

} // namespace quarn::test
