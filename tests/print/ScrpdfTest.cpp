// The scrpdf program, run as a process: what the printer says goes to standard error,
// a job that cannot print or is stopped by a limit ends with status 1 and leaves the
// PDF file as it was.

#include "ScriptTestSupport.h"

#include "tests/support/TestEnv.h"

namespace quarn::test {

TEST_F(ScriptTest, ScrpdfSaysWhatTheJobSaidAndWritesOnlyAWholePrintout)
{
    QFile wmf(dir_.filePath(QStringLiteral("logo.wmf")));
    ASSERT_TRUE(wmf.open(QIODevice::WriteOnly));
    wmf.write(QByteArray("\xd7\xcd\xc6\x9a", 4));
    wmf.close();
    struct Case {
        const char* what;
        QString script;
        int status;
        const char* said; // on standard error
        bool written;
    };
    const Case cases[] = {
        {"a procedure calling itself",
         QStringLiteral("PAGE\r\nPROCEDURE A\r\nT=10,10|a\r\nCALL A,0,0\r\nENDPROC\r\nCALL A,0,0\r\n"), 1,
         "scrpdf: Zbyt głębokie wywołania procedury A (wiersz 4)", false},
        {"an empty script", QString(), 1, "scrpdf: Plik wydruku jest pusty", false},
        {"a picture that cannot be drawn", QStringLiteral("PAGE\r\nI=1,1|logo.wmf\r\nT=10,10|dalej\r\n"), 0,
         "scrpdf: Pominięto na wydruku obrazy, których nie można narysować: logo.wmf (Nieobsługiwany format obrazu "
         "(.WMF))",
         true},
    };
    for (const Case& c : cases) {
        const QString pdf = dir_.filePath(QStringLiteral("out.pdf"));
        ASSERT_TRUE(writeFile(pdf, "earlier"));
        QString output;
        EXPECT_EQ(runProgram(binDir() + QStringLiteral("scrpdf"), {write(QStringLiteral("s.scr"), c.script), pdf}, &output),
                  c.status)
            << c.what;
        EXPECT_TRUE(output.contains(QString::fromUtf8(c.said))) << c.what << ": " << output.toStdString();
        EXPECT_EQ(readFile(pdf) != "earlier", c.written) << c.what;
    }
}

} // namespace quarn::test
