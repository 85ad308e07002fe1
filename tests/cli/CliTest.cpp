// zefo run as a process over the real form and calculator components: the list of
// declarations, a computed PIT-37 against figures worked out by hand, the defaults and
// the encodings, the batch, and every error path with its status and nothing written.

#include "ZefoRun.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using quarn::test::binDir;
using quarn::test::readFile;
using quarn::test::registerLibrary;
using quarn::test::writeFile;

using quarn::test::Outcome;
using quarn::test::zefo;

QString line(const QByteArray& values, int box)
{
    const QByteArray prefix = QByteArray::number(box) + '=';
    for (const QByteArray& l : values.split('\n'))
        if (l.startsWith(prefix))
            return QString::fromUtf8(l.mid(prefix.size())).trimmed();
    return QStringLiteral("<none>");
}

// Wages 48 000.00 with costs 1 146.00 and advances 6 480.00, a contract 5 000.00 with
// costs 1 000.00 and advance 760.00, social insurance 8 980.80, health 2 926.44.
const QByteArray kTaxpayerAlone = "6=X\r\n44=48 000,00\r\n45=1 146,00\r\n48=6 480,00\r\n52=5 000,00\r\n"
                                  "53=1 000,00\r\n56=760,00\r\n98=8 980,80\r\n112=2 926,44\r\n";

// Registers both component libraries once for the whole suite, before any test starts zefo. Each
// test gets its own temporary folder in dir_, which is removed when the test ends.
class Cli : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(registerLibrary(binDir() + QStringLiteral("zefo_2000.so")));
        ASSERT_TRUE(registerLibrary(binDir() + QStringLiteral("quarn_obliczenia.so")));
    }
    QTemporaryDir dir_;
};

TEST_F(Cli, FormsListsTheRegisteredDeclarations)
{
    // The forms command lists one declaration per line: short name, dotted name and title,
    // separated by tabs.
    const Outcome r = zefo({QStringLiteral("forms")});
    EXPECT_EQ(r.status, 0) << r.err.constData();
    EXPECT_TRUE(r.out.contains("PIT-37\tzefo_2000.Pit37_2000\tFormularz Podatkowy PIT-37\n")) << r.out.constData();
}

TEST_F(Cli, ComputeGivesTheReturnWorkedOutByHand)
{
    // The form may be named by its short name in any letter case, by its dotted name or by its
    // class identifier in braces, and each must give the same return.
    for (const QString& name : {QStringLiteral("PIT-37"), QStringLiteral("pit-37"), QStringLiteral("zefo_2000.Pit37_2000"),
                                QStringLiteral("{DB1FCCA0-328A-40A2-8DD9-20AF9672F641}")}) {
        SCOPED_TRACE(name.toStdString());
        // Input comes on standard input with comma decimals, blank-separated thousands and CRLF
        // line ends.
        const Outcome r = zefo({QStringLiteral("compute"), name}, kTaxpayerAlone);
        ASSERT_EQ(r.status, 0) << r.err.constData();
        // Box 108 traced: 48 000.00 − 1 146.00 + 5 000.00 − 1 000.00 − 8 980.80 = 41 873.20, shown
        // with the grosze dropped as 41 873,00.
        EXPECT_EQ(line(r.out, 108), QStringLiteral("41 873,00"));
        EXPECT_EQ(line(r.out, 109), QStringLiteral("8 467,62"));
        EXPECT_EQ(line(r.out, 120), QStringLiteral("5 541,20"));
        // Box 123 is what the advances overpaid: 6 480.00 + 760.00 = 7 240.00, less the 5 541.20
        // of box 120, gives 1 698.80.
        EXPECT_EQ(line(r.out, 123), QStringLiteral("1 698,80"));
        EXPECT_EQ(line(r.out, 5), QStringLiteral("2000")); // a default the input does not name
        // Standard error must stay empty, because a clean input gives no warnings.
        EXPECT_TRUE(r.err.isEmpty()) << r.err.constData();
    }
}

// A computation is what scripts run by the thousand: it loads the form and calculator
// components without any widget or drawing library (their windows are in modules of
// their own), which is most of a short run's start-up.
TEST_F(Cli, ComputeLoadsNoWindowLibraries)
{
    // With LD_DEBUG=files, glibc's loader logs each shared object it opens into the
    // LD_DEBUG_OUTPUT file with the process id appended, hence the loader.* pattern below.
    const QString log = dir_.filePath(QStringLiteral("loader"));
    const Outcome r = zefo({QStringLiteral("compute"), QStringLiteral("PIT-37")}, kTaxpayerAlone,
                           {QStringLiteral("LD_DEBUG=files"), QStringLiteral("LD_DEBUG_OUTPUT=") + log});
    ASSERT_EQ(r.status, 0) << r.err.constData();
    QByteArray loaded;
    for (const QString& f : QDir(dir_.path()).entryList({QStringLiteral("loader.*")}, QDir::Files))
        loaded += readFile(dir_.filePath(f));
    // Finding the form library in the log proves the log was written, so the missing window
    // libraries below are not a vacuous pass.
    ASSERT_TRUE(loaded.contains("zefo_2000.so")) << "no loader log";
    EXPECT_TRUE(loaded.contains("quarn_obliczenia.so"));
    for (const char* library : {"libQt6Widgets", "libQt6Gui", "zefo_2000_okna", "quarn_obliczenia_okna", "libQt6PrintSupport"})
        EXPECT_FALSE(loaded.contains(library)) << library;
}

TEST_F(Cli, DefaultsOnlyWhenWanted)
{
    const Outcome plain = zefo({QStringLiteral("compute"), QStringLiteral("PIT-37"), QStringLiteral("--no-defaults")},
                           "44=100,00\n");
    ASSERT_EQ(plain.status, 0) << plain.err.constData();
    EXPECT_EQ(line(plain.out, 5), QStringLiteral("20")); // the mask's own digits, no year
    EXPECT_EQ(line(plain.out, 6), QString());
    // Box 46 shows the 100,00 given for box 44, so the computation still runs without defaults.
    EXPECT_EQ(line(plain.out, 46), QStringLiteral("100,00"));
    // A line of the input wins over the default of its box.
    const Outcome over = zefo({QStringLiteral("compute"), QStringLiteral("PIT-37")}, "125=30.04.2001\n");
    // Without --no-defaults the year default of box 5 is back, while box 125 keeps the date the
    // input gave.
    EXPECT_EQ(line(over.out, 125), QStringLiteral("30.04.2001"));
    EXPECT_EQ(line(over.out, 5), QStringLiteral("2000"));
}

TEST_F(Cli, EncodingsInAndOut)
{
    // "Żółć" in code page 1250, and the same read from UTF-8 with a byte-order mark.
    const QByteArray cp1250 = "12=\xAF\xF3\xB3\xE6\r\n";
    // --input-encoding cp1250 decodes the bytes of box 12. The output of this run is checked as
    // UTF-8 text.
    const Outcome a = zefo({QStringLiteral("compute"), QStringLiteral("PIT-37"), QStringLiteral("--input-encoding"),
                        QStringLiteral("cp1250")},
                       cp1250);
    ASSERT_EQ(a.status, 0) << a.err.constData();
    EXPECT_EQ(line(a.out, 12), QString::fromUtf8("Żółć"));
    // With --encoding cp1250, the input marked by a UTF-8 byte-order mark is still read as UTF-8,
    // and the output is written in code page 1250.
    const Outcome b = zefo({QStringLiteral("compute"), QStringLiteral("PIT-37"), QStringLiteral("--encoding"),
                        QStringLiteral("cp1250")},
                       "\xEF\xBB\xBF" + QString::fromUtf8("12=Żółć\n").toUtf8());
    ASSERT_EQ(b.status, 0) << b.err.constData();
    // The leading CRLF makes this a whole line for box 12 rather than the tail of another box's
    // line, and it also checks the CRLF line ends of the output.
    EXPECT_TRUE(b.out.contains("\r\n12=\xAF\xF3\xB3\xE6\r\n"));
}

TEST_F(Cli, BatchGoesOnPastAFileThatFails)
{
    // --batch reads the files of the in folder and writes each result under the same name into the
    // out folder, which the test creates first.
    const QString in = dir_.filePath(QStringLiteral("in")), out = dir_.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    ASSERT_TRUE(writeFile(in + QStringLiteral("/a.txt"), kTaxpayerAlone));
    // b.txt has a line for box 777, which --strict turns into a failure of that file alone.
    ASSERT_TRUE(writeFile(in + QStringLiteral("/b.txt"), "44=1,00\n777=5\n"));
    ASSERT_TRUE(writeFile(in + QStringLiteral("/c.txt"), "206=X\n44=80 001,00\n"));
    const Outcome r = zefo({QStringLiteral("compute"), QStringLiteral("PIT-37"), QStringLiteral("--strict"),
                        QStringLiteral("--batch"), in, out});
    // Status 2 reports that a file failed, yet a.txt and c.txt are still computed, and b.txt gets
    // no output file.
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains("b.txt")) << r.err.constData();
    EXPECT_EQ(line(readFile(out + QStringLiteral("/a.txt")), 120), QStringLiteral("5 541,20"));
    EXPECT_EQ(line(readFile(out + QStringLiteral("/c.txt")), 108), QStringLiteral("40 001,00"));
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/b.txt")));
}

TEST_F(Cli, ErrorsSayWhyAndWriteNothing)
{
    // Each case gives the arguments, the standard input, the expected exit status, a text that
    // standard error must contain, and extra environment entries.
    struct Case {
        const char* name;
        QStringList args;
        QByteArray input;
        int status;
        const char* message;
        QStringList env;
    };
    const QString missing = dir_.filePath(QStringLiteral("nie-ma.txt"));
    // Status 1 marks a bad command line (usage, unknown option or command), status 2 a form, file
    // or input that cannot be used. The not-registered case points QUARN_REGISTRY at a file that
    // is never created, and the usage case sets LANG=C so the English word Usage appears.
    const Case cases[] = {
        {"unknown form", {QStringLiteral("compute"), QStringLiteral("PIT-99")}, "", 2, "PIT-99", {}},
        {"unreadable file", {QStringLiteral("compute"), QStringLiteral("PIT-37"), missing}, "", 2, "nie-ma.txt", {}},
        {"malformed line, strict", {QStringLiteral("compute"), QStringLiteral("PIT-37"), QStringLiteral("--strict")},
         "44=1\nbez znaku\n", 2, "wiersz 2", {}},
        {"unknown box, strict", {QStringLiteral("compute"), QStringLiteral("PIT-37"), QStringLiteral("--strict")},
         "4444=1\n", 2, "4444", {}},
        {"not registered", {QStringLiteral("compute"), QStringLiteral("PIT-37")}, "44=1\n", 2, "zarejestrowany",
         {QStringLiteral("QUARN_REGISTRY=") + dir_.filePath(QStringLiteral("empty-registry.ini"))}},
        {"no form named", {QStringLiteral("compute")}, "", 1, "Usage", {QStringLiteral("LANG=C")}},
        {"unknown option", {QStringLiteral("compute"), QStringLiteral("PIT-37"), QStringLiteral("--bogus")}, "", 1,
         "--bogus", {}},
        {"unknown command", {QStringLiteral("policz")}, "", 1, "policz", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = zefo(c.args, c.input, c.env);
        EXPECT_EQ(r.status, c.status);
        // No case may write anything to standard output, not even partial results.
        EXPECT_TRUE(r.out.isEmpty()) << r.out.constData();
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.constData();
    }
    // Lines left out are warnings, not errors, without --strict.
    const Outcome warned = zefo({QStringLiteral("compute"), QStringLiteral("PIT-37")}, "44=1,00\n4444=1\n");
    // Without --strict the unknown box 4444 is only warned about on standard error, the status
    // stays 0, and box 44's value still reaches box 46.
    EXPECT_EQ(warned.status, 0);
    EXPECT_TRUE(warned.err.contains("4444"));
    EXPECT_EQ(line(warned.out, 46), QStringLiteral("1,00"));
}

TEST_F(Cli, HelpInPolishUnderAPolishLocale)
{
    // LC_ALL is set empty because it overrides LANG. With it cleared, LANG picks the language of
    // the help.
    const Outcome pl = zefo({QStringLiteral("--help")}, {}, {QStringLiteral("LANG=pl_PL.UTF-8"), QStringLiteral("LC_ALL=")});
    EXPECT_EQ(pl.status, 0);
    EXPECT_TRUE(pl.out.startsWith("Użycie: zefo"));
    // --help after a command works as well and also ends with status 0.
    const Outcome en = zefo({QStringLiteral("compute"), QStringLiteral("--help")}, {},
                        {QStringLiteral("LANG=en_GB.UTF-8"), QStringLiteral("LC_ALL=")});
    EXPECT_EQ(en.status, 0);
    EXPECT_TRUE(en.out.startsWith("Usage: zefo"));
}

TEST_F(Cli, CheckListsWhatTheFormsChecksFind)
{
    // check prints one line per finding, "poz." with the box number and a message, and ends with
    // status 3 when anything is found.
    const Outcome wrong = zefo({QStringLiteral("check"), QStringLiteral("PIT-37")},
                               "1=123-456-32-19\n7=US Mokotow\n12=Kowalski\n13=Jan\n");
    EXPECT_EQ(wrong.status, 3) << wrong.err.constData();
    EXPECT_EQ(QString::fromUtf8(wrong.out), QString::fromUtf8("poz. 1: NIP podatnika ma błędną cyfrę kontrolną\n"));
    // This input differs only in the last digit of box 1, which makes its check digit right, so
    // nothing is printed and the status is 0.
    const Outcome right = zefo({QStringLiteral("check"), QStringLiteral("PIT-37")},
                               "1=123-456-32-18\n7=US Mokotow\n12=Kowalski\n13=Jan\n");
    EXPECT_EQ(right.status, 0) << right.err.constData();
    EXPECT_TRUE(right.out.isEmpty());
    // Empty input fails the required-box checks, so the status is 3 here as well.
    const Outcome empty = zefo({QStringLiteral("check"), QStringLiteral("PIT-37")}, "");
    EXPECT_EQ(empty.status, 3);
    EXPECT_TRUE(empty.out.contains("poz. 7: ")); // the tax office is required
}

} // namespace
