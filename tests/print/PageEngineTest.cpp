// The page engine's recording: commands, units, fonts, paging and the printer's paper.

#include "PageEngineSupport.h"

#include "print/engine/DocumentStop.h"
#include "print/engine/PrintFont.h"
#include "tests/support/TestEnv.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>

#include <functional>

namespace quarn::test {

namespace {
// Inches per millimetre: recorded coordinates are in inches, so a value of v millimetres is
// expected as v * kMm.
constexpr double kMm = 1 / 25.4;
}

TEST_F(PageEngineTest, SmallDocumentRecordsItsCommandsInInches)
{
    ASSERT_TRUE(engine.BeginDocument());
    engine.SetFont(TMWFontSpec{QStringLiteral("Arial"), 10, Qt::black, 0});
    // WriteText takes the y before the x: 20 becomes texts[0].y and 10 becomes texts[0].x.
    engine.WriteText(QStringLiteral("Zażółć"), 20, 10);
    engine.DrawLine(1, 10, 30, 60, 30);
    // FillBox's colour comes second and its corners follow as x1, y1, x2, y2, as the fill
    // expectations below show.
    engine.FillBox(0, Qt::red, 10, 40, 20, 50);
    engine.NewPage();
    engine.WriteText(QStringLiteral("Strona 2"), 20, 10);

    ASSERT_EQ(engine.pageCount(), 2);
    const TMWPageList& first = engine.pages().page(1);
    EXPECT_EQ(kinds(first), (std::vector<int>{6, 18, 19, 0, 30, 37, 30}));
    const auto texts = commandsOf<TMWText>(first);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, QStringLiteral("Zażółć"));
    EXPECT_DOUBLE_EQ(texts[0].x, 10 * kMm);
    EXPECT_DOUBLE_EQ(texts[0].y, 20 * kMm);
    EXPECT_FALSE(texts[0].transparent);
    const auto lines = commandsOf<TMWLine>(first);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].width, 1);
    EXPECT_DOUBLE_EQ(lines[0].x1, 10 * kMm);
    EXPECT_DOUBLE_EQ(lines[0].y1, 30 * kMm);
    EXPECT_DOUBLE_EQ(lines[0].x2, 60 * kMm);
    // Filled rectangles in preview pixels at 96 per inch: x rounded, y truncated.
    const auto fills = commandsOf<TMWFillRect>(first);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].x1, 38);  // 37.80
    EXPECT_EQ(fills[0].y1, 151); // 151.18
    EXPECT_EQ(fills[0].x2, 76);  // 75.59
    EXPECT_EQ(fills[0].y2, 188); // 188.98
    const auto colours = commandsOf<TMWBColor>(first);
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[0].color, QColor(Qt::red));
    EXPECT_EQ(colours[1].color, QColor(Qt::white));

    // The new page starts at its top and gets the font back.
    EXPECT_EQ(kinds(engine.pages().page(2)), (std::vector<int>{17, 6, 18, 19}));
    engine.EndDocument();
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(engine.pageCount(), 0);
    EXPECT_FALSE(engine.active());
}

TEST_F(PageEngineTest, PageEventsRunWithAutomaticPagingOffAndAreRecordedSo)
{
    ASSERT_TRUE(engine.BeginDocument());
    // Paging is switched on only after BeginDocument; the handler checks that it is off while the
    // page event runs, and the check after NewPage shows that it is on again.
    engine.AutomaticPaging = true;
    int footers = 0;
    engine.OnNewPage = [&] {
        EXPECT_FALSE(engine.AutomaticPaging);
        ++footers;
        engine.WriteText(QStringLiteral("stopka"), 280, 10);
    };
    engine.AfterNewPage = [&] { engine.WriteText(QStringLiteral("nagłówek"), 10, 10); };
    engine.NewPage();
    EXPECT_TRUE(engine.AutomaticPaging);
    // On both pages the event's text lies between a 26 and a 25, so the recording marks what the
    // event wrote.
    EXPECT_EQ(kinds(engine.pages().page(1)), (std::vector<int>{26, 18, 19, 25}));
    EXPECT_EQ(kinds(engine.pages().page(2)), (std::vector<int>{17, 26, 18, 19, 25, 6}));
    // An empty preview callback ends the document without printing, and EndDocument still runs
    // OnNewPage for the last page.
    engine.Preview = true;
    engine.showPreview = [](TMWPrintObject&) {};
    engine.EndDocument();
    EXPECT_EQ(footers, 2); // once more for the last page
}

TEST_F(PageEngineTest, NextLinesBreakThePageBelowTheBodyWhenPagingIsOn)
{
    ASSERT_TRUE(engine.BeginDocument());
    const double line = engine.LineHeight();
    // SetBodyArea gets 20 + 3.5 lines and 20, and each text passes -1 as y to go on the next line,
    // starting at 20.
    engine.SetBodyArea(20 + 3.5 * line, 20);
    engine.AutomaticPaging = true;
    for (int i = 0; i < 5; ++i)
        engine.WriteText(QStringLiteral("wiersz %1").arg(i), -1, 10);
    ASSERT_EQ(engine.pageCount(), 2);
    const auto firstTexts = commandsOf<TMWText>(engine.pages().page(1));
    const auto secondTexts = commandsOf<TMWText>(engine.pages().page(2));
    // Lines at 20, 20 + 1, 2 and 3 lines fit; the next would end below the body.
    ASSERT_EQ(firstTexts.size(), 4u);
    ASSERT_EQ(secondTexts.size(), 1u);
    EXPECT_NEAR(firstTexts[3].y * 25.4, 20 + 3 * line, 1e-9);
    // The first line of the new page is one line below the body top.
    EXPECT_NEAR(secondTexts[0].y * 25.4, 20 + line, 1e-9);
    EXPECT_EQ(secondTexts[0].text, QStringLiteral("wiersz 4"));
}

TEST_F(PageEngineTest, WrappedTextBreaksAtBlanksAndLeavesTheLineBelowItsLastLine)
{
    ASSERT_TRUE(engine.BeginDocument());
    // The extra 0.1 mm over the width of "one two" lets those two words fit, while adding "three"
    // would not, so the text breaks at the blank before it.
    const double room = engine.TextWidth(QStringLiteral("one two")) + 0.1;
    const double line = engine.LineHeight();
    engine.WriteWrapped(QStringLiteral("one two three"), 50, 10, 10 + room);
    const auto texts = commandsOf<TMWText>(engine.pages().page(1));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, QStringLiteral("one two"));
    EXPECT_EQ(texts[1].text, QStringLiteral("three"));
    EXPECT_NEAR(texts[1].y * 25.4, 50 + line, 1e-9);
    // CurrentY ends one line below the last line: the lines sit at 50 and 50 + line, so 50 + 2
    // lines.
    EXPECT_NEAR(engine.CurrentY(), 50 + 2 * line, 1e-9);
}

TEST_F(PageEngineTest, RightAndCentredTextsKeepTheirLeftEdgeFromThePreviewWidths)
{
    ASSERT_TRUE(engine.BeginDocument());
    engine.Measurement = mtPixels;
    const QString text = QStringLiteral("Kwota 123,45");
    const double width = engine.TextWidth(text);
    // In pixels the expected left edges come straight from TextWidth: a right-aligned text ends at
    // 400, and a centred one starts at 400 minus half its width truncated, e.g. 400 - 42 = 358 for
    // a width of 85.6.
    engine.WriteTextRight(text, 100, 400);
    engine.WriteTextCentred(text, 120, 400);
    const auto texts = commandsOf<TMWText>(engine.pages().page(1));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NEAR(texts[0].x * 96, 400 - width, 1e-6);
    EXPECT_NEAR(texts[1].x * 96, 400 - std::trunc(width / 2), 1e-6);
}

TEST_F(PageEngineTest, UnitsTurnIntoDevicePixelsByTheirRules)
{
    ASSERT_TRUE(engine.BeginDocument());
    struct Case {
        TMWMeasurement unit;
        double value;
        int x, y;
    };
    // Millimetres are first rounded to whole ones with halves going to the even neighbour, and are
    // then turned into pixels, rounded across and truncated down. So 10.5 mm becomes 10 mm =
    // 37.80, giving 38 and 37, while 11.5 becomes 12 mm = 45.35, giving 45 on both axes. Inches
    // take the same whole-unit step (1.4 to 1, 2.5 to 2, so 96 and 192), and pixels are truncated
    // on both axes.
    const Case cases[] = {
        {mtMM, 10, 38, 37},    // 37.80: rounded across, truncated down
        {mtMM, 10.4, 38, 37},  // whole millimetres first
        {mtMM, 10.5, 38, 37},  // halves to the even neighbour
        {mtMM, 11.5, 45, 45},  // 12 mm = 45.35
        {mtInches, 1.4, 96, 96},
        {mtInches, 2.5, 192, 192},
        {mtPixels, 37.9, 37, 37},
    };
    for (const Case& c : cases) {
        engine.Measurement = c.unit;
        EXPECT_EQ(engine.UnitsToPixelsX(c.value), c.x) << c.value;
        EXPECT_EQ(engine.UnitsToPixelsY(c.value), c.y) << c.value;
    }
    engine.Measurement = mtMM;
    EXPECT_DOUBLE_EQ(engine.PixelsToUnitsX(96), 25.4);
    EXPECT_DOUBLE_EQ(engine.PixelsToUnitsY(48), 12.7);
    engine.Measurement = mtInches;
    EXPECT_DOUBLE_EQ(engine.PixelsToUnitsX(48), 0.5);
    engine.Measurement = mtPixels;
    EXPECT_DOUBLE_EQ(engine.PixelsToUnitsX(5), 5);

    // The preview page is the whole A4 sheet of the paper table at 96 per inch.
    EXPECT_EQ(engine.PrintableSize(), QSize(797, 1123)); // 8.3 × 11.7 inches
    engine.Measurement = mtInches;
    EXPECT_NEAR(engine.PageWidth(), 797 / 96.0, 1e-12);
    EXPECT_DOUBLE_EQ(engine.RightMargin(), 0);
    const int line = static_cast<int>(std::lround(engine.LineHeight() * 96));
    // LinesPerPage counts whole lines: the page height in pixels divided, as integers, by the line
    // height rounded to pixels.
    EXPECT_EQ(engine.LinesPerPage(), 1123 / line);
}

TEST_F(PageEngineTest, FontStackKeepsTheTenLatestFonts)
{
    ASSERT_TRUE(engine.BeginDocument());
    engine.PopFont(); // nothing saved: nothing happens
    EXPECT_TRUE(engine.pages().page(1).commands.empty());
    // Eleven pushes of sizes 1 to 11 leave only sizes 2 to 11 saved; size 30 is current when
    // popping starts, and each pop restores the newest one left.
    for (int size = 1; size <= 11; ++size) {
        engine.SetFontSize(size);
        engine.PushFont();
    }
    engine.SetFontSize(30);
    for (int size = 11; size >= 2; --size) {
        engine.PopFont();
        EXPECT_EQ(engine.font().size, size);
    }
    engine.PopFont(); // the oldest was forgotten
    EXPECT_EQ(engine.font().size, 2);
    engine.EndDocument();
}

TEST_F(PageEngineTest, FontChangesAreRecordedAsWholeFontsAndColours)
{
    ASSERT_TRUE(engine.BeginDocument());
    engine.SetFontName(QStringLiteral("Times New Roman"));
    engine.SetFontStyle(fsBold | fsItalic);
    engine.SetFontColor(Qt::blue);
    engine.SetFontAngle(90);
    engine.SetPenColor(Qt::green);
    const TMWPageList& page = engine.pages().page(1);
    // Each of the five setters records one command, and the second font command already holds both
    // the name and the style, so every font change is recorded as the whole font.
    EXPECT_EQ(kinds(page), (std::vector<int>{6, 6, 29, 46, 31}));
    const auto fonts = commandsOf<TMWFont>(page);
    EXPECT_EQ(fonts[1].font.name, QStringLiteral("Times New Roman"));
    EXPECT_EQ(fonts[1].font.style, fsBold | fsItalic);
    // An angled text leaves the current X where it was.
    engine.WriteText(QStringLiteral("pion"), 50, 30);
    engine.SetFontAngle(0);
    engine.WriteText(QStringLiteral("dalej"), 50, -1);
    const auto texts = commandsOf<TMWText>(page);
    EXPECT_DOUBLE_EQ(texts[1].x, -1);
    engine.EndDocument();
}

TEST_F(PageEngineTest, FrameOfWidthZeroRecordsNothing)
{
    ASSERT_TRUE(engine.BeginDocument());
    // A zero width records nothing, while a width of 2 records four commands of DrawLine's kind.
    engine.DrawFrame(0, 10, 10, 50, 50);
    EXPECT_TRUE(engine.pages().page(1).commands.empty());
    engine.DrawFrame(2, 10, 10, 50, 50);
    EXPECT_EQ(kinds(engine.pages().page(1)), (std::vector<int>{0, 0, 0, 0}));
    engine.FillRoundBox(0, Qt::yellow, 10, 60, 50, 80, 5);
    EXPECT_EQ(kinds(engine.pages().page(1)), (std::vector<int>{0, 0, 0, 0, 30, 31, 49, 30, 31}));
    engine.EndDocument();
}

TEST_F(PageEngineTest, PrinterGetsTheJobsPaperAndItsOwnBack)
{
    struct Case {
        int paperSize;
        TMWOrientation orientation;
        int code;
    };
    const Case cases[] = {{PAPER_ENV_C5, poPortrait, 28}, {PAPER_A4, poLandscape, 9}, {PAPER_LEGAL, poPortrait, 5}};
    for (const Case& c : cases) {
        // Each case resets the printer to code 1 portrait, so after EndDocument the paper can be
        // seen to return to it, while during the document the printer holds the code for the job's
        // paper and its orientation.
        target.setPaper({1, poPortrait});
        engine.PaperSize = c.paperSize;
        engine.Orientation = c.orientation;
        ASSERT_TRUE(engine.BeginDocument());
        EXPECT_EQ(target.paper(), (TMWPaperSetting{c.code, c.orientation}));
        engine.WriteText(QStringLiteral("x"), 10, 10);
        engine.EndDocument();
        EXPECT_EQ(target.paper(), (TMWPaperSetting{1, poPortrait}));
    }
}

TEST_F(PageEngineTest, WithoutPrinterOrFileTheDocumentDoesNotStart)
{
    // An empty file path gives the PDF target nowhere to write, so BeginDocument fails and shows
    // the no-printer message; the later drawing, paging and ending calls record nothing and show
    // nothing more.
    TMWPdfTarget nowhere{QString()};
    engine.setTarget(&nowhere);
    EXPECT_FALSE(engine.BeginDocument());
    EXPECT_EQ(messages(), QStringList{noPrinterMessage()});
    engine.WriteText(QStringLiteral("x"), 10, 10);
    engine.NewPage();
    engine.EndDocument();
    EXPECT_EQ(engine.pageCount(), 0);
    EXPECT_EQ(messages().size(), 1);

    // A null target fails as well and adds a second message.
    engine.setTarget(nullptr);
    EXPECT_FALSE(engine.BeginDocument());
    EXPECT_EQ(messages().size(), 2);
}

TEST_F(PageEngineTest, EndDocumentReportsEachFailingStageAndStillGivesThePaperBack)
{
    struct Case {
        const char* what;
        bool failLastPage;
        bool preview;
        bool previewWindow;
        QStringList expected;
        bool written;
    };
    // In the first case the last-page event throws; its message is shown, but the PDF is still
    // written. In the second, a preview with no window reports the final step and writes nothing.
    // In the third, a preview with a window sees one page, with no message and no file.
    const Case cases[] = {
        {"last page", true, false, false, {QStringLiteral("Error in completing last page.")}, true},
        {"no preview window", false, true, false, {QStringLiteral("Error showing/printing final report.")}, false},
        {"preview", false, true, true, {}, false},
    };
    for (const Case& c : cases) {
        QFile::remove(pdfPath());
        // A fresh ScriptedAnswers is made for each case, and its asked texts are the ones compared
        // with the expected list.
        dialogs::ScriptedAnswers seen;
        target.setPaper({1, poPortrait});
        engine.Preview = c.preview;
        engine.showPreview = nullptr;
        if (c.previewWindow)
            engine.showPreview = [](TMWPrintObject& e) { EXPECT_EQ(e.pageCount(), 1); };
        ASSERT_TRUE(engine.BeginDocument());
        // Set after BeginDocument, the event runs when EndDocument completes the last page, and it
        // throws only in the first case.
        engine.OnNewPage = [&] {
            if (c.failLastPage)
                throw std::runtime_error("footer");
        };
        engine.WriteText(QStringLiteral("x"), 10, 10);
        engine.EndDocument();
        QStringList shown;
        for (const dialogs::Request& request : seen.asked())
            shown << request.text;
        EXPECT_EQ(shown, c.expected) << c.what;
        EXPECT_EQ(QFile::exists(pdfPath()), c.written) << c.what;
        EXPECT_EQ(target.paper().code, 1) << c.what;
        EXPECT_FALSE(engine.active());
    }
}

TEST_F(PageEngineTest, StoppedDocumentSendsNothingOutAndSaysWhyWhenThereIsAReason)
{
    struct Case {
        const char* what;
        std::function<void()> lastPage;       // the last page's own event
        std::function<bool(int, int)> pageOut; // each page sent
        bool preview;
        QStringList said;
    };
    // stopFor builds a last-page event that stops the document with the given reason; the third
    // case throws a stop with no reason, which shows no message.
    const auto stopFor = [](const char* reason) {
        return [reason] { throw TMWDocumentStop(QString::fromUtf8(reason)); };
    };
    const Case cases[] = {
        {"last page stopped by a limit", stopFor("Zbyt wiele stron"), {}, false, {QStringLiteral("Zbyt wiele stron")}},
        {"last page stopped in a preview", stopFor("Zbyt wiele stron"), {}, true, {QStringLiteral("Zbyt wiele stron")}},
        {"last page stopped by the user", [] { throw TMWDocumentStop(); }, {}, false, {}},
        {"second of three pages stopped going out", {}, [](int done, int) { return done < 2; }, false, {}},
    };
    for (const Case& c : cases) {
        // answers keeps every message of the test, so only those after the first "before" entries
        // belong to this case.
        const auto before = answers.asked().size();
        // The file holds "earlier" before each case and still holds it afterwards, which shows
        // that a stopped document leaves an existing file as it was.
        ASSERT_TRUE(writeFile(pdfPath(), "earlier"));
        target.setPaper({1, poPortrait});
        bool shown = false;
        engine.Preview = c.preview;
        engine.showPreview = [&](TMWPrintObject&) { shown = true; };
        engine.OnPageOut = c.pageOut;
        // No event runs while the three pages are made; the case's last-page event is set only
        // after them, so it runs when EndDocument finishes the last page.
        engine.OnNewPage = nullptr;
        ASSERT_TRUE(engine.BeginDocument());
        for (int page = 1; page <= 3; ++page) {
            if (page > 1)
                engine.NewPage();
            engine.WriteText(QStringLiteral("x"), 10, 10);
        }
        engine.OnNewPage = c.lastPage;
        // EndDocument returns false for each kind of stop, and no preview is shown even when
        // Preview is on.
        EXPECT_FALSE(engine.EndDocument()) << c.what;
        EXPECT_FALSE(shown) << c.what;
        EXPECT_EQ(readFile(pdfPath()), QByteArray("earlier")) << c.what;
        EXPECT_EQ(messages().mid(before), c.said) << c.what;
        EXPECT_EQ(target.paper().code, 1) << c.what;
        EXPECT_FALSE(engine.active()) << c.what;
    }
    engine.OnNewPage = nullptr;
    engine.OnPageOut = nullptr;
}

TEST_F(PageEngineTest, AbandonedDocumentGoesNowhereAndGivesThePaperBack)
{
    // Abandoning drops the recorded pages and their memory, gives the paper back, and neither
    // previews nor writes the file; the next document then writes normally.
    ASSERT_TRUE(writeFile(pdfPath(), "earlier"));
    target.setPaper({1, poPortrait});
    bool shown = false;
    engine.showPreview = [&](TMWPrintObject&) { shown = true; };
    ASSERT_TRUE(engine.BeginDocument());
    engine.WriteText(QStringLiteral("x"), 10, 10);
    engine.NewPage();
    engine.AbandonDocument();
    EXPECT_FALSE(engine.active());
    EXPECT_EQ(engine.pageCount(), 0);
    EXPECT_EQ(engine.pages().bytes(), 0u);
    EXPECT_EQ(target.paper().code, 1);
    EXPECT_FALSE(shown);
    EXPECT_EQ(readFile(pdfPath()), QByteArray("earlier"));
    EXPECT_TRUE(messages().isEmpty());
    // A new document starts as ever.
    ASSERT_TRUE(engine.BeginDocument());
    engine.WriteText(QStringLiteral("y"), 10, 10);
    EXPECT_TRUE(engine.EndDocument());
    EXPECT_NE(readFile(pdfPath()), QByteArray("earlier"));
}

TEST_F(PageEngineTest, RecordedPagesKnowTheMemoryTheyHold)
{
    ASSERT_TRUE(engine.BeginDocument());
    const std::size_t empty = engine.pages().bytes();
    EXPECT_GT(empty, 0u);
    engine.WriteText(QString(10000, u'x'), 10, 10);
    const std::size_t withText = engine.pages().bytes();
    // A text of 10000 characters counts its characters at sizeof(QChar) each, plus less than 1000
    // bytes more.
    EXPECT_GE(withText - empty, 10000 * sizeof(QChar));
    EXPECT_LT(withText - empty, 10000 * sizeof(QChar) + 1000);
    const auto picture = std::make_shared<const TMWPicture>(QImage(100, 100, QImage::Format_RGB32));
    engine.DrawPicture(picture, 10, 10, 20, 20);
    engine.DrawPicture(picture, 40, 10, 20, 20);
    // The one shared picture is counted for each of its two uses: at least 2 × 100 × 100 × 4 =
    // 80000 bytes for an RGB32 image.
    EXPECT_GE(engine.pages().bytes() - withText, 2u * 100 * 100 * 4);
    const std::size_t beforePage = engine.pages().bytes();
    engine.NewPage();
    EXPECT_GT(engine.pages().bytes(), beforePage);
    engine.AbandonDocument();
}

TEST(PrintFontTest, WindowsNamesResolveToLiberationWithPolishLetters)
{
    struct Case {
        const char* name;
        const char* family;
    };
    // The Windows names match regardless of case, as "MS SANS SERIF" and "courier new" show, and a
    // family outside them, such as DejaVu Sans, comes back unchanged.
    const Case cases[] = {
        {"Arial", "Liberation Sans"},
        {"MS SANS SERIF", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"courier new", "Liberation Mono"},
    };
    const QString polish = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
    for (const Case& c : cases) {
        EXPECT_EQ(resolveFontFamily(QString::fromUtf8(c.name)), QString::fromUtf8(c.family));
        // The surface font is built at 96 per inch, so 10 points is 10 × 96 / 72 = 13.33 pixels,
        // expected as 13.
        const QFont font = makeSurfaceFont(TMWFontSpec{QString::fromUtf8(c.name), 10, Qt::black, 0}, 96);
        EXPECT_EQ(QFontInfo(font).family(), QString::fromUtf8(c.family)) << c.name;
        EXPECT_EQ(font.pixelSize(), 13); // 10 points at 96 per inch
        const QFontMetrics metrics(font);
        // Every Polish letter, small and capital, must be drawable in the resolved family.
        for (const QChar letter : polish)
            EXPECT_TRUE(metrics.inFont(letter)) << c.name << " " << QString(letter).toStdString();
    }
    EXPECT_EQ(resolveFontFamily(QStringLiteral("DejaVu Sans")), QStringLiteral("DejaVu Sans"));
}

} // namespace quarn::test
