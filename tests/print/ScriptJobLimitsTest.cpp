// Scripts that would bring the program down: each ends its job with a message naming
// the script line, and nothing is printed, shown or written. A job the user stops ends
// the same way without a message. And the smaller ways a run could end badly: pictures
// that cannot be drawn, "P" items without a parameter, parameter-file lines without "=".

#include "ScriptJobSupport.h"

#include "print/printer/ScriptPrinter.h"

#include <QFile>

namespace quarn::test {

namespace {

// Starts from the defaults and overrides only items, store bytes and evaluations. Call depth stays
// at 64 and pages at 10,000, and the recursion and REPEATPAGE cases depend on those values.
TRunLimits limits(long long items = TRunLimits().Items, std::size_t storeBytes = TRunLimits().StoreBytes,
                  long long evaluations = TRunLimits().Evaluations)
{
    TRunLimits l;
    l.Items = items;
    l.StoreBytes = storeBytes;
    l.Evaluations = evaluations;
    return l;
}

// Eleven names, each twice the next (as deep as one evaluation may go): one look-up of
// the first takes thousands; a line naming it a thousand times, a thousand times that.
QString namesCostingThousandsOfLookUps()
{
    // Builds N0 to N10, where each N(i) is N(i+1).X + N(i+1).X and N10 is 1+1. One look-up of N0.X
    // fans out into 2^10 = 1,024 look-ups of N10, and each of those evaluates 1+1.
    QString script = QStringLiteral("PAGE\r\n");
    for (int i = 0; i < 11; ++i) {
        const QString next = i < 10 ? QStringLiteral("N%1.X").arg(i + 1) : QStringLiteral("1");
        script += QStringLiteral("T NAME N%1=%2+%2,1|x\r\n").arg(i).arg(next);
    }
    QStringList names;
    // A thousand look-ups of N0.X at roughly 2,000 evaluations each comes to about two million.
    // That is far above the 200,000 evaluation limit that the hostile-scripts case sets.
    for (int i = 0; i < 1000; ++i)
        names << QStringLiteral("N0.X");
    return script + QStringLiteral("T=10,10|STR ") + names.join(u'+') + QStringLiteral("\r\n");
}

const QString kSelfCalling = QStringLiteral("PAGE\r\n"
                                            "PROCEDURE A\r\n"
                                            "T=10,10|a\r\n"
                                            "CALL A,0,0\r\n"
                                            "ENDPROC\r\n"
                                            "CALL A,0,0\r\n");

const QString kEndlessRepeat = QStringLiteral("PAGE\r\n"
                                              "REPEAT A,B,0,0.001,100000000\r\n"
                                              "LABEL A\r\n"
                                              "T=10,10|x\r\n"
                                              "LABEL B\r\n");

} // namespace

TEST_F(ScriptJobTest, HostileScriptsEndWithAMessageNamingTheLineAndNothingIsPrinted)
{
    struct Case {
        const char* what;
        QString script;
        TRunLimits limits;
        const char* message;
    };
    const Case cases[] = {
        {"a procedure calling itself", kSelfCalling, limits(), "Zbyt głębokie wywołania procedury A (wiersz 4)"},
        {"two procedures calling each other",
         QStringLiteral("PAGE\r\n"
                        "PROCEDURE A\r\nT=10,10|a\r\nCALL B,0,1\r\nENDPROC\r\n"
                        "PROCEDURE B\r\nT=10,20|b\r\nCALL A,1,0\r\nENDPROC\r\n"
                        "CALL A,0,0\r\n"),
         limits(), "Zbyt głębokie wywołania procedury A (wiersz 8)"},
        {"a footer that turns its own page",
         QStringLiteral("FOOTER 10\r\nT=10,0|stopka\r\nPAGE\r\nENDFOOTER\r\nPAGE\r\nT=10,10|x\r\n"),
         limits(), "Zbyt głębokie wywołania procedury FOOTER (wiersz 3)"},
        {"the last page's footer calling a procedure that calls itself",
         QStringLiteral("FOOTER 10\r\nT=1,1|stopka\r\nIF {[PAGE]='2'} CALL A,0,0\r\nENDFOOTER\r\n"
                        "PROCEDURE A\r\nT=1,1|a\r\nCALL A,0,0\r\nENDPROC\r\n"
                        "PAGE\r\nT=10,10|1\r\nPAGE\r\nT=10,10|2\r\n"),
         limits(), "Zbyt głębokie wywołania procedury A (wiersz 7)"},
        {"a page that repeats itself", QStringLiteral("PAGE\r\nT=10,10|x\r\nIF {1=1} REPEATPAGE 1\r\n"), limits(),
         "Zbyt wiele stron wydruku: ponad 10 000 (wiersz 3)"},
        {"a hundred million copies", kEndlessRepeat, limits(30000),
         "Zbyt wiele poleceń skryptu do wykonania: ponad 30 000 (wiersz 4)"},
        {"two thousand million calls of nothing", QStringLiteral("REPEATCALL X,0,0,2000000000\r\n"), limits(30000),
         "Zbyt wiele poleceń skryptu do wykonania: ponad 30 000 (wiersz 1)"},
        {"a line of names costing thousands of look-ups each", namesCostingThousandsOfLookUps(),
         limits(TRunLimits().Items, TRunLimits().StoreBytes, 200000),
         "Zbyt wiele obliczeń wartości w skrypcie: ponad 200 000 (wiersz 13)"},
        {"a text doubling itself",
         QStringLiteral("PAGE\r\nSET A=x\r\nREPEAT L1,L2,0,0,1000000\r\nLABEL L1\r\nSET A=STR A+A\r\n"
                        "T=10,10|STR A\r\nLABEL L2\r\n"),
         limits(TRunLimits().Items, std::size_t{4} << 20),
         "Strony wydruku zajmują zbyt dużo pamięci: ponad 4 MB (wiersz 6)"},
    };
    for (const Case& c : cases) {
        // Each script is run twice, once printing and once as a preview, and both runs must end
        // the same way.
        for (const bool preview : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (preview ? " (preview)" : " (print)"));
            // Counts the questions asked before this run, so that exactly one new question can be
            // required of this run.
            const auto before = answers.asked().size();
            // The target has 1 copy and the job asks for 2, so after a run that failed, the target
            // must be back at 1.
            target.setCopies(1);
            job.Copies = 2;
            job.Limits = c.limits;
            job.ScriptFile = write(QStringLiteral("job.scr"), c.script);
            // Clearing the pages keeps an earlier preview from making the empty check pass.
            pages.clear();
            EXPECT_FALSE(job.Execute(preview));
            EXPECT_TRUE(pages.empty()); // no preview shown
            EXPECT_FALSE(QFile::exists(pdfPath()));
            // The report must not be left active after the stop, because the next run relies on it
            // being free.
            EXPECT_FALSE(job.Report.active());
            EXPECT_EQ(target.copies(), 1);
            ASSERT_EQ(answers.asked().size(), before + 1);
            EXPECT_EQ(answers.asked().last().text, QString::fromUtf8(c.message));
            EXPECT_EQ(answers.asked().last().kind, dialogs::Kind::Error);
        }
    }
    // A text a script builds stops growing at its longest.
    EXPECT_EQ(job.Items.Item(job.Items.FindName(QStringLiteral("A"))).Value.size(), TScriptValues::kMaxTextLength);

    // The next job of the same printer runs as if nothing had happened.
    job.Limits = TRunLimits();
    // With the default limits restored, the same job object prints normally, so nothing from the
    // stopped runs carries over.
    ASSERT_TRUE(run(QStringLiteral("PAGE\r\nT=10,10,40|dalej\r\n")));
    EXPECT_EQ(words(1), QStringList{QStringLiteral("dalej")});
}

TEST_F(ScriptJobTest, UserStopsTheJobWhileItRunsOrWhileItsPagesGoOut)
{
    int progressCalls = 0;
    // OnProgress answers true twice and false on its third call, and that false stops the job.
    job.OnProgress = [&](int) { return ++progressCalls < 3; };
    job.ScriptFile = write(QStringLiteral("job.scr"), kEndlessRepeat);
    target.setCopies(1);
    job.Copies = 2;
    // The print run stops at the third progress call, writes no PDF, puts the copies back and asks
    // nothing, because the user stopped it.
    EXPECT_FALSE(job.Execute(false));
    EXPECT_EQ(progressCalls, 3);
    EXPECT_FALSE(QFile::exists(pdfPath()));
    EXPECT_EQ(target.copies(), 1);
    EXPECT_TRUE(messages().isEmpty());

    // The count is reset so that the preview run is also stopped on its third progress call.
    progressCalls = 0;
    pages.clear();
    EXPECT_FALSE(job.Execute(true));
    EXPECT_TRUE(pages.empty()); // no preview shown
    // Cleared so the runs below are not stopped by progress.
    job.OnProgress = nullptr;

    // Three pages recorded; the output is stopped after the second went to the file.
    std::vector<std::pair<int, int>> sent;
    // OnPageOut receives the pages done and the total. Returning false once page 2 is out stops
    // the output before page 3.
    job.Report.OnPageOut = [&](int done, int total) {
        sent.emplace_back(done, total);
        return done < 2;
    };
    job.ScriptFile = write(QStringLiteral("job.scr"), QStringLiteral("PAGE\r\nT=1,1|a\r\nPAGE\r\nT=1,1|b\r\nPAGE\r\nT=1,1|c\r\n"));
    EXPECT_FALSE(job.Execute(false));
    EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}}));
    EXPECT_FALSE(QFile::exists(pdfPath()));
    EXPECT_TRUE(messages().isEmpty());

    // With every page allowed, the same script writes the PDF. This shows that the earlier false
    // results came only from the stops.
    job.Report.OnPageOut = [](int, int) { return true; };
    EXPECT_TRUE(job.Execute(false));
    EXPECT_TRUE(QFile::exists(pdfPath()));
}

TEST_F(ScriptJobTest, PicturesThatCannotBeDrawnAreLeftOutWithANote)
{
    // Writes the raw bytes into the test folder. A failed ASSERT inside the lambda returns only
    // from the lambda.
    const auto file = [&](const char* name, const QByteArray& bytes) {
        QFile f(dir_.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    file("logo.wmf", QByteArray("\xd7\xcd\xc6\x9a\x00\x00", 6));
    file("znak.gif", QByteArray::fromHex("4749463839610100010080000000ffffff00000021f90401000000002c000000000100010000020244"
                                         "01003b"));
    file("zdjecie.jpg", QByteArray("\xff\xd8\xff\x00 garbage", 13));
    // brak.jpg is never written, so it stands for a picture that is missing rather than one that
    // cannot be drawn.
    job.PictureDir = dir_.path();
    // logo.wmf is placed twice, yet the note below lists it once.
    ASSERT_TRUE(run(QStringLiteral("PAGE\r\nI=10,10|logo.wmf\r\nI=10,10,5,5|znak.gif\r\nI=10,10|zdjecie.jpg\r\n"
                                   "I=10,10|brak.jpg\r\nI=30,30|logo.wmf\r\nT=1,1|dalej\r\n")));
    EXPECT_EQ(words(1), QStringList{QStringLiteral("dalej")});
    EXPECT_TRUE(commandsOf<TMWGraphic>(pages.at(0)).empty());
    // One note for the job; the missing picture is left out silently, as ever.
    ASSERT_EQ(answers.asked().size(), 1);
    EXPECT_EQ(answers.asked().at(0).kind, dialogs::Kind::Warning);
    const QStringList lines = answers.asked().at(0).text.split(u'\n');
    ASSERT_EQ(lines.size(), 4) << answers.asked().at(0).text.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Pominięto na wydruku obrazy, których nie można narysować:"));
    EXPECT_EQ(lines[1], QStringLiteral("logo.wmf (Nieobsługiwany format obrazu (.WMF))"));
    EXPECT_EQ(lines[2], QStringLiteral("znak.gif (Nieobsługiwany format obrazu (.GIF))"));
    // Only the start is checked for the JPEG, because the reason given after the name is not
    // pinned.
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("zdjecie.jpg ("))) << lines[3].toStdString();
}

TEST_F(ScriptJobTest, ParameterItemWithoutAParameterPrintsNothing)
{
    // P0, P, PX and P-1 all print empty, even though parameters 0 and -1 are supplied; only P1
    // prints its value. The plain T item prints its literal text.
    ASSERT_TRUE(run(QStringLiteral("P0=10,10|tekst\r\nP=10,20|tekst\r\nPX=10,30|tekst\r\nP-1=10,35|tekst\r\n"
                                   "P1=10,40|tekst\r\nT=10,50|tekst\r\n"),
                    {QStringLiteral("0=zero"), QStringLiteral("-1=minus"), QStringLiteral("1=jeden")}));
    EXPECT_EQ(words(1), (QStringList{QString(), QString(), QString(), QString(), QStringLiteral("jeden"),
                                     QStringLiteral("tekst")}));
}

TEST_F(ScriptJobTest, ParameterFileLinesWithoutAnEqualsSignAreRefused)
{
    TScriptPrinter printer;
    printer.ScriptFile = write(QStringLiteral("p.scr"), QStringLiteral("PAGE\r\nP12=10,10|\r\n"));
    printer.PdfFile = pdfPath();
    // Only "5=abc", " 7 = x " (trimmed to "7=x") and "9=a=b" are kept, whole. "12" without '=' is
    // refused, as are "0", "-1", "=5", "abc=1" and the blank line.
    printer.ParamsFile = write(QStringLiteral("p.txt"), QStringLiteral("5=abc\r\n12\r\n 7 = x \r\n0=zero\r\n-1=minus\r\n"
                                                                       "=5\r\nabc=1\r\n9=a=b\r\n\r\n"));
    ASSERT_TRUE(printer.Print());
    EXPECT_EQ(printer.Job().Params,
              (QStringList{QStringLiteral("5=abc"), QStringLiteral("7=x"), QStringLiteral("9=a=b")}));
}

} // namespace quarn::test
