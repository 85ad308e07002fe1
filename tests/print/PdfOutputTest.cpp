// Recorded pages written to a real PDF file, read back with poppler's tools.

#include "PageEngineSupport.h"

#include "print/preview/PrintOutput.h"
#include "print/preview/SystemPrinter.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace quarn::test {

namespace {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Failures are only recorded, and whatever output was read is still returned, so later checks
    // fail with a message instead of crashing; stderr is printed when the exit code is not zero.
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A word's box is in points from the page's top-left corner; page counts from 1.
struct Word {
    int page;
    QString text;
    double xMin, yMin, xMax, yMax;
};

struct PdfLayout {
    QList<QSizeF> pages; // points
    QList<Word> words;
    // Returns the first word with exactly this text, or nullptr when there is none; the pointer
    // stays valid only while the layout lives.
    const Word* find(const QString& text) const
    {
        for (const Word& word : words)
            if (word.text == text)
                return &word;
        return nullptr;
    }
};

// The page sizes and word boxes of `pdftotext -bbox`, in points from the top-left corner.
PdfLayout readLayout(const QString& pdf)
{
    // The "-" argument sends the HTML to standard output, which run returns.
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    PdfLayout layout;
    static const QRegularExpression page(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    // Matching is done per line, so a page or word tag is found only when it sits whole on one
    // line.
    for (const QString& line : html.split(QLatin1Char('\n'))) {
        if (const auto m = page.match(line); m.hasMatch())
            layout.pages << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
        // A word takes the number of pages seen so far, which is the 1-based number of the page it
        // is on.
        if (const auto m = word.match(line); m.hasMatch())
            layout.words << Word{static_cast<int>(layout.pages.size()), m.captured(5), m.captured(1).toDouble(),
                                 m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble()};
    }
    return layout;
}

// 72 points per inch divided by 25.4 mm per inch, about 2.835 points per millimetre.
constexpr double kPointsPerMm = 72 / 25.4;

} // namespace

TEST_F(PageEngineTest, PdfHasRealTextAtItsPlaceOnePagePerRecordedPage)
{
    ASSERT_TRUE(engine.BeginDocument());
    engine.SetFont(TMWFontSpec{QStringLiteral("Arial"), 12, Qt::black, 0});
    // With no Measurement set, positions are in millimetres: row 20, column 10, which Expected
    // lists as x 10, y 20.
    engine.WriteText(QStringLiteral("Zażółć gęślą"), 20, 10);
    engine.NewPage();
    engine.SetFontName(QStringLiteral("Times New Roman"));
    engine.WriteText(QStringLiteral("Druga"), 100, 50);
    engine.NewPage();
    engine.SetFontName(QStringLiteral("Courier New"));
    engine.WriteText(QStringLiteral("Trzecia"), 250, 150.5);
    engine.EndDocument();
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();

    const PdfLayout layout = readLayout(pdfPath());
    ASSERT_EQ(layout.pages.size(), 3);
    for (const QSizeF& size : layout.pages) { // A4 (in whole points), not the table's 8.3 × 11.7 inches
        EXPECT_NEAR(size.width(), 595.28, 0.5);
        EXPECT_NEAR(size.height(), 841.89, 0.5);
    }
    struct Expected {
        const char* text;
        int page;
        double xMm, yMm;
    };
    // pdftotext splits words at spaces, so only the first word of "Zażółć gęślą" is looked up.
    const Expected expected[] = {
        {"Zażółć", 1, 10, 20}, {"Druga", 2, 50, 100}, {"Trzecia", 3, 150.5, 250}};
    for (const Expected& e : expected) {
        const Word* word = layout.find(QString::fromUtf8(e.text));
        ASSERT_NE(word, nullptr) << e.text;
        EXPECT_EQ(word->page, e.page) << e.text;
        EXPECT_NEAR(word->xMin / kPointsPerMm, e.xMm, 0.3) << e.text;
        EXPECT_NEAR(word->yMin / kPointsPerMm, e.yMm, 0.5) << e.text;
    }
    // Every font is embedded.
    const QString fonts = run(QStringLiteral("pdffonts"), {pdfPath()});
    // pdffonts prints two header lines before its table; mid(2) skips them, which leaves one row
    // per font used.
    const QStringList rows = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(rows.size(), 3) << fonts.toStdString();
    for (const QString& row : rows)
        EXPECT_TRUE(row.contains(QStringLiteral(" yes "))) << row.toStdString();
    // The requested Arial, Times New Roman and Courier New end up in the file as the Liberation
    // Sans, Serif and Mono fonts.
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans")));
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSerif")));
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationMono")));
}

namespace {
// A PDF file standing for a printer that cannot print the outer 100 pixels (at 600 per
// inch) on the left and 50 at the top: the device's origin is its printable corner.
class OffsetPrinter : public TMWPdfTarget {
public:
    using TMWPdfTarget::TMWPdfTarget;
    TMWDeviceMeasures measures() const override
    {
        TMWDeviceMeasures m = TMWPdfTarget::measures();
        // 100 pixels at 600 per inch is 1/6 inch, about 4.23 mm; the 50 at the top is about 2.12
        // mm.
        m.offsetLeft = 100;
        m.offsetTop = 50;
        m.marginRight = 100;
        m.marginBottom = 50;
        return m;
    }
};
} // namespace

// x −1 goes on where the text before ended, as wide as that text is in its own font,
// whatever font was chosen between the two.
TEST_F(PageEngineTest, TextAfterTheLastOneStartsWhereThatOneEndedInItsOwnFont)
{
    ASSERT_TRUE(engine.BeginDocument());
    engine.SetFont(TMWFontSpec{QStringLiteral("Arial"), 24, Qt::black, 0});
    engine.WriteText(QStringLiteral("WWWW"), 20, 10);
    engine.SetFont(TMWFontSpec{QStringLiteral("Courier New"), 8, Qt::black, 0});
    // A column of −1 continues after "WWWW", measured in its 24-point Arial, although 8-point
    // Courier New is current now.
    engine.WriteText(QStringLiteral("dalej"), 40, -1);
    engine.SetFontSize(30);
    engine.WriteText(QStringLiteral("potem"), 60, -1);
    engine.EndDocument();
    const PdfLayout layout = readLayout(pdfPath());
    const Word* first = layout.find(QStringLiteral("WWWW"));
    const Word* second = layout.find(QStringLiteral("dalej"));
    const Word* third = layout.find(QStringLiteral("potem"));
    ASSERT_TRUE(first && second && third);
    // The texts sit on different rows, so only the horizontal continuation is compared, within
    // half a point.
    EXPECT_NEAR(second->xMin, first->xMax, 0.5);
    EXPECT_NEAR(third->xMin, second->xMax, 0.5);
}

TEST_F(PageEngineTest, PrinterOffsetsAreSubtractedAndTheUnprintableMarginIsAvoided)
{
    // OffsetPrinter writes to the same path as the fixture's target and takes its place for this
    // test.
    OffsetPrinter printer(pdfPath());
    engine.setTarget(&printer);
    engine.Title = QStringLiteral("ZEFO 2000 : PIT-37");
    ASSERT_TRUE(engine.BeginDocument());
    engine.WriteText(QStringLiteral("Dziesięć"), 20, 10);
    // Column 2 mm lies inside the unprintable 4.23 mm on the left.
    engine.WriteText(QStringLiteral("Margines"), 40, 2);
    engine.EndDocument();
    const PdfLayout layout = readLayout(pdfPath());
    // About 4.233 mm, so the word at column 10 mm lands near 5.77 mm from the device's origin.
    const double offsetMm = 100 / 600.0 * 25.4;
    // On this device's own origin a point is offset less; on its paper it lands at 10 mm.
    const Word* ten = layout.find(QStringLiteral("Dziesięć"));
    ASSERT_NE(ten, nullptr);
    EXPECT_NEAR(ten->xMin / kPointsPerMm, 10 - offsetMm, 0.3);
    // Row 20 minus the top offset of 50 / 600 inch, about 2.12 mm, gives roughly 17.88 mm.
    EXPECT_NEAR(ten->yMin / kPointsPerMm, 20 - 50 / 600.0 * 25.4, 0.5);
    // A text inside the unprintable margin starts at the printable edge.
    const Word* margin = layout.find(QStringLiteral("Margines"));
    ASSERT_NE(margin, nullptr);
    // The text is moved to the printable edge, which is 0 on the device's own origin.
    EXPECT_NEAR(margin->xMin / kPointsPerMm, 0, 0.3);
    // The engine's Title reaches the PDF's document information, where pdfinfo prints it.
    EXPECT_TRUE(run(QStringLiteral("pdfinfo"), {pdfPath()}).contains(QStringLiteral("ZEFO 2000 : PIT-37")));
}

TEST_F(PageEngineTest, LandscapePdfTurnsTheSheet)
{
    engine.Orientation = poLandscape;
    engine.PaperSize = PAPER_A5;
    ASSERT_TRUE(engine.BeginDocument());
    // Column 180 mm only fits when the sheet is turned, because A5 standing upright is 148 mm
    // wide.
    engine.WriteText(QStringLiteral("Poziomo"), 30, 180);
    engine.EndDocument();
    const PdfLayout layout = readLayout(pdfPath());
    ASSERT_EQ(layout.pages.size(), 1);
    // A5 turned is 210 × 148 mm, which gives 595.28 × 419.53 points.
    EXPECT_NEAR(layout.pages[0].width(), 595.28, 0.5); // 210 × 148 mm
    EXPECT_NEAR(layout.pages[0].height(), 419.53, 0.5);
    const Word* word = layout.find(QStringLiteral("Poziomo"));
    ASSERT_NE(word, nullptr);
    EXPECT_NEAR(word->xMin / kPointsPerMm, 180, 0.3);
}

TEST_F(PageEngineTest, FailedPrintLeavesTheEarlierFileWhole)
{
    {
        QFile old(pdfPath());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("earlier");
    }
    ASSERT_TRUE(engine.BeginDocument());
    engine.WriteText(QStringLiteral("x"), 10, 10);
    // The exception thrown from OnLastPage ends up in the engine's generic message; EndDocument
    // does not pass it on.
    engine.OnLastPage = [] { throw std::runtime_error("stopped"); };
    engine.EndDocument();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Error showing/printing final report.")});
    QFile old(pdfPath());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The earlier file's bytes are still there after the failure.
    EXPECT_EQ(old.readAll(), QByteArray("earlier"));
}

TEST_F(PageEngineTest, PdfInAMissingFolderIsReportedAndNotWritten)
{
    const QString path = dir.filePath(QStringLiteral("no/such/folder/out.pdf"));
    // The folder does not exist; the test expects the engine's message and no file at that path.
    target.setFileName(path);
    ASSERT_TRUE(engine.BeginDocument());
    engine.WriteText(QStringLiteral("x"), 10, 10);
    engine.EndDocument();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Error showing/printing final report.")});
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(PageEngineTest, EnvironmentNamesThePdfFileAndNoDialogIsAsked)
{
    const QString path = dir.filePath(QStringLiteral("env.pdf"));
    // The variable is read when makePrintTarget runs; unsetting it right after shows that the file
    // is chosen when the target is created.
    qputenv("ZEFO_PRINT_PDF", QFile::encodeName(path));
    const std::unique_ptr<TMWPrintTarget> output = makePrintTarget();
    qunsetenv("ZEFO_PRINT_PDF");
    engine.setTarget(output.get());
    // A dialog is asked for, but this target writes the file without asking: the messages stay
    // empty and no answers are scripted.
    engine.ShowPrintDialog = true;
    ASSERT_TRUE(engine.BeginDocument());
    engine.WriteText(QStringLiteral("Środowisko"), 15, 15);
    engine.NewPage();
    engine.WriteText(QStringLiteral("Dwa"), 15, 15);
    engine.EndDocument();
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
    const PdfLayout layout = readLayout(path);
    EXPECT_EQ(layout.pages.size(), 2);
    EXPECT_NE(layout.find(QStringLiteral("Środowisko")), nullptr);
}

TEST_F(PageEngineTest, PrintDialogChoosesTheRangeAndAFileOrCancels)
{
    TSystemPrinterTarget printer;
    engine.setTarget(&printer);
    struct Case {
        dialogs::Answer answer;
        QStringList range;
        int pages; // -1: no file written
    };
    // Reply.lines holds the page range and Reply.text the print-to-file path; an empty range
    // prints every page.
    const Case cases[] = {{dialogs::Answer::Ok, {}, 3},
                          {dialogs::Answer::Ok, {QStringLiteral("2"), QStringLiteral("3")}, 2},
                          {dialogs::Answer::Cancel, {}, -1}};
    for (const Case& c : cases) {
        // Removing the file first lets the Cancel case prove that nothing was written.
        QFile::remove(pdfPath());
        dialogs::ScriptedAnswers dialog;
        dialogs::Reply reply;
        reply.answer = c.answer;
        reply.lines = c.range;
        reply.text = pdfPath(); // "Print to File"
        dialog.then(reply);
        engine.ShowPrintDialog = true;
        ASSERT_TRUE(engine.BeginDocument());
        for (int page = 1; page <= 3; ++page) {
            if (page > 1)
                engine.NewPage();
            engine.WriteText(QStringLiteral("Strona%1").arg(page), 15, 15);
        }
        engine.EndDocument();
        if (c.pages < 0) {
            EXPECT_FALSE(QFile::exists(pdfPath()));
            continue;
        }
        const PdfLayout layout = readLayout(pdfPath());
        EXPECT_EQ(layout.pages.size(), c.pages);
        // "Strona1" is present only when no range is given; the range 2–3 leaves page 1 out.
        EXPECT_EQ(layout.find(QStringLiteral("Strona1")) != nullptr, c.range.isEmpty());
    }
}

} // namespace quarn::test

namespace quarn::test {

// The document information the target is given: its title in place of the engine's,
// the author and the subject added to the file's information, which every poppler tool
// still reads whole (each object where the cross-reference table says it is).
TEST_F(PageEngineTest, DocumentInformationNamesTitleAuthorAndSubject)
{
    struct Case {
        TMWDocumentInfo info;
        QStringList expected; // pdfinfo's lines
        QStringList absent;
    };
    // The first case sets all three fields; the second leaves title and subject empty, so the
    // engine's Title is used and no Subject line appears.
    const QList<Case> cases{
        {{QStringLiteral("PIT-37 za 2000 r. — Brzęczyszczykiewicz Grzegorz"), QStringLiteral("ZEFO 2000"),
          QStringLiteral("Urząd Skarbowy Łódź-Bałuty (Ł)")},
         {QStringLiteral("Title:           PIT-37 za 2000 r. — Brzęczyszczykiewicz Grzegorz"),
          QStringLiteral("Author:          ZEFO 2000"), QStringLiteral("Subject:         Urząd Skarbowy Łódź-Bałuty (Ł)")},
         {}},
        {{QString(), QStringLiteral("ZEFO 2000"), QString()},
         {QStringLiteral("Title:           ZEFO 2000 : PIT-D"), QStringLiteral("Author:          ZEFO 2000")},
         {QStringLiteral("Subject:")}},
    };
    for (const Case& c : cases) {
        // Each case's failures are labelled with its first expected pdfinfo line.
        SCOPED_TRACE(c.expected.first().toStdString());
        target.setDocumentInfo(c.info);
        engine.Title = QStringLiteral("ZEFO 2000 : PIT-D");
        ASSERT_TRUE(engine.BeginDocument());
        engine.SetFont(TMWFontSpec{QStringLiteral("Arial"), 12, Qt::black, 0});
        engine.WriteText(QStringLiteral("Pierwsza"), 20, 10);
        engine.NewPage();
        engine.WriteText(QStringLiteral("Druga"), 20, 10);
        engine.EndDocument();

        const QString info = run(QStringLiteral("pdfinfo"), {pdfPath()});
        for (const QString& line : c.expected)
            EXPECT_TRUE(info.contains(line)) << info.toStdString();
        for (const QString& line : c.absent)
            EXPECT_FALSE(info.contains(line)) << info.toStdString();
        // One word per page shows that the added information does not disturb the pages' text.
        EXPECT_EQ(readLayout(pdfPath()).words.size(), 2);
        // Every object the table names starts where its offset points.
        QFile file(pdfPath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        // The last "xref" section is the one readers use; +1 skips the newline, so xref + 1 is
        // where the keyword itself starts.
        const qsizetype xref = pdf.lastIndexOf("\nxref\n");
        ASSERT_GT(xref, 0);
        const QList<QByteArray> lines = pdf.mid(xref + 1).split('\n');
        int object = 0, checked = 0;
        // mid(2) skips the "xref" line and the subsection header line, so the entries follow in
        // object-number order from 0.
        for (const QByteArray& line : lines.mid(2)) {
            if (line.startsWith("trailer"))
                break;
            // Only in-use entries, ending in " n", are checked; free ones still advance the object
            // number.
            if (line.trimmed().endsWith(" n")) {
                // An entry's first 10 characters are the byte offset, and the object there must
                // open as "N 0 obj", with generation 0.
                EXPECT_TRUE(pdf.mid(line.left(10).toLongLong()).startsWith(QByteArray::number(object) + " 0 obj"))
                    << "object " << object;
                ++checked;
            }
            ++object;
        }
        EXPECT_GT(checked, 5);
        // "startxref\n" is 10 characters long; the number on the next line must point at the
        // "xref" keyword.
        const qsizetype start = pdf.lastIndexOf("startxref\n");
        EXPECT_EQ(pdf.mid(start + 10).split('\n').first().trimmed().toLongLong(), xref + 1);
    }
}

} // namespace quarn::test

namespace quarn::test {

// Without any printer installed (the tests' CUPS server does not exist): the preview
// starts and shows every recorded page, measured on the script's sheet; pages meant
// for the printer are refused with the message in Polish, before and after the
// preview, and nothing is lost silently.
TEST_F(PageEngineTest, PreviewNeedsNoPrinterAndPrintingSaysThereIsNone)
{
    TSystemPrinterTarget printer;
    // The test relies on no printer being installed; it stops here when one is.
    ASSERT_FALSE(systemPrinterInstalled());
    engine.setTarget(&printer);
    engine.PaperSize = PAPER_A5;
    engine.ShowPrintDialog = false;

    int shownPages = 0;
    QStringList printedFromPreview;
    engine.showPreview = [&](TMWPrintObject& document) {
        shownPages = document.pageCount();
        // A5 is 5.9 × 8.3 inches; PrintableSize is that sheet at the screen's resolution, even
        // with no printer to measure.
        EXPECT_EQ(document.PrintableSize(),
                  QSize(qRound(5.9 * document.screenResolution()), qRound(8.3 * document.screenResolution())));
        // The preview's "Drukuj".
        try {
            // Printing from the preview throws TMWOutputFailure when there is no printer, and the
            // callback catches it here.
            document.PrintPages();
        } catch (const TMWOutputFailure& failure) {
            printedFromPreview << failure.text();
        }
    };
    engine.Preview = true;
    ASSERT_TRUE(engine.BeginDocument());
    engine.WriteText(QStringLiteral("Jeden"), 15, 15);
    engine.NewPage();
    engine.WriteText(QStringLiteral("Dwa"), 15, 15);
    EXPECT_TRUE(engine.EndDocument());
    EXPECT_EQ(shownPages, 2);
    EXPECT_EQ(printedFromPreview, QStringList{noPrinterMessage()});
    // The preview's failure is thrown to the caller and does not add to the engine's messages.
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'|').toStdString();

    engine.Preview = false;
    // Without a preview, BeginDocument fails at once and reports the same message once.
    EXPECT_FALSE(engine.BeginDocument());
    EXPECT_EQ(messages(), QStringList{noPrinterMessage()});
    EXPECT_TRUE(noPrinterMessage().startsWith(QStringLiteral("Nie zainstalowano żadnej drukarki")));
}

} // namespace quarn::test
