// zefo print and zefo register as processes over the real components: a computed
// return printed to PDF (its pages, its values, the page choice, a file replaced only
// by a whole printout), and the register's list, export and import round-tripping a
// form byte for byte; every error exits with its status and writes nothing.

#include "ZefoRun.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using quarn::test::binDir;
using quarn::test::readFile;
using quarn::test::registerLibrary;
using quarn::test::runProgram;
using quarn::test::writeFile;

using quarn::test::Outcome;
using quarn::test::zefo;

// A filled PIT-37 as Values text: CRLF lines of box=value, with decimal commas and space-grouped
// thousands. Box 7 (tax office) and boxes 12 and 13 (surname, name) come back in the PDF metadata
// and the register list below; box 44 less box 45 gives the 46 854,00 checked for box 46.
const QByteArray kReturn = "1=5260000123\r\n7=Urząd Skarbowy Kraków-Podgórze\r\n12=KOWALSKI\r\n13=JAN\r\n6=X\r\n"
                           "44=48 000,00\r\n45=1 146,00\r\n"
                           "48=6 480,00\r\n98=8 980,80\r\n112=2 926,44\r\n";

// Returns -1 both when pdfinfo exits non-zero and when its report has no Pages line, so a missing
// or broken PDF can never equal an expected page count.
int pdfPages(const QString& pdf)
{
    QString info;
    if (runProgram(QStringLiteral("pdfinfo"), {pdf}, &info) != 0)
        return -1;
    // pdfinfo pads each field name with spaces, so \s+ bridges the gap between "Pages:" and the
    // number.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// -layout keeps the columns of the form, and "-" sends the text to standard output, which
// runProgram collects. The exit status is not checked; a failed run shows up only through the
// callers' contains checks on the text.
QString pdfText(const QString& pdf)
{
    QString text;
    runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, &text);
    return text;
}

// Each test gets its own QTemporaryDir for its files. The three components are registered once for
// the whole suite, before the first test.
class CliMore : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(registerLibrary(binDir() + QStringLiteral("zefo_2000.so")));
        ASSERT_TRUE(registerLibrary(binDir() + QStringLiteral("quarn_obliczenia.so")));
        ASSERT_TRUE(registerLibrary(binDir() + QStringLiteral("formsdb.so")));
    }
    QString path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
    QTemporaryDir dir_;
};

TEST_F(CliMore, PrintWritesTheComputedReturnToPdf)
{
    const QString pdf = path("pit37.pdf");
    // The return goes to zefo as its second argument rather than as a file named on the command
    // line. A successful print writes nothing to standard output.
    const Outcome r = zefo({QStringLiteral("print"), QStringLiteral("PIT-37"), QStringLiteral("-o"), pdf}, kReturn);
    ASSERT_EQ(r.status, 0) << r.err.constData();
    EXPECT_TRUE(r.out.isEmpty());
    // The whole PIT-37 prints as three pages. That is why the refusal test below treats page 4 as
    // beyond the form.
    EXPECT_EQ(pdfPages(pdf), 3);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("KOWALSKI"))) << text.toStdString();
    // Either form of the amount is accepted, with or without the space between the thousands.
    EXPECT_TRUE(text.contains(QStringLiteral("48 000,00")) || text.contains(QStringLiteral("48000,00"))) << text.toStdString();
    // The file names the declaration, the taxpayer and the tax office.
    QString info;
    ASSERT_EQ(runProgram(QStringLiteral("pdfinfo"), {pdf}, &info), 0);
    // The expected lines include pdfinfo's padding after the field name and the closing newline,
    // so only the whole value matches. The title joins the form, the year and boxes 12 and 13,
    // with an em dash between them.
    EXPECT_TRUE(info.contains(QStringLiteral("Title:           PIT-37 za 2000 r. \u2014 KOWALSKI JAN\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Subject:         Urząd Skarbowy Kraków-Podgórze\n"))) << info.toStdString();

    // One page asked for, one printed; the old file replaced.
    const Outcome one = zefo({QStringLiteral("print"), QStringLiteral("PIT-37"), QStringLiteral("-o"), pdf,
                              QStringLiteral("--pages"), QStringLiteral("1")},
                             kReturn);
    ASSERT_EQ(one.status, 0) << one.err.constData();
    // The same path is printed to again, so a count of 1 also shows that the three-page file was
    // replaced.
    EXPECT_EQ(pdfPages(pdf), 1);
}

TEST_F(CliMore, PrintRefusesWhatItCannotDoAndLeavesTheOldFile)
{
    const QString pdf = path("stary.pdf");
    ASSERT_TRUE(writeFile(pdf, "stary plik"));
    struct Case {
        const char* name;
        QStringList args;
        int status;
        const char* message;
    };
    const QString print = QStringLiteral("print"), form = QStringLiteral("PIT-37"), o = QStringLiteral("-o");
    // In these cases a bad or missing argument exits 1, and a failure met while working (an
    // unknown form, a folder that is absent) exits 2. "1-3" is refused because a range is not
    // taken as a page list.
    const Case cases[] = {
        {"no output file", {print, form}, 1, "-o"},
        {"standard output", {print, form, o, QStringLiteral("-")}, 1, "-o"},
        {"page beyond the form", {print, form, o, pdf, QStringLiteral("--pages"), QStringLiteral("4")}, 1, "--pages"},
        {"not a page list", {print, form, o, pdf, QStringLiteral("--pages"), QStringLiteral("1-3")}, 1, "--pages"},
        {"unknown form", {print, QStringLiteral("PIT-99"), o, pdf}, 2, "PIT-99"},
        {"folder that does not exist", {print, form, o, path("brak/x.pdf")}, 2, "x.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = zefo(c.args, kReturn);
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.constData();
        // Checked after every case, so no refused print may truncate or replace the old file, not
        // even part of the way.
        EXPECT_EQ(readFile(pdf), QByteArray("stary plik"));
    }
    // The failed print into brak/x.pdf must not have made the missing folder.
    EXPECT_FALSE(QFileInfo::exists(path("brak")));
}

TEST_F(CliMore, RegisterImportListAndExportRoundTrip)
{
    const QString data = path("dane");
    ASSERT_TRUE(QDir().mkpath(data));
    // The computed output, not kReturn, is imported, so the later export can be compared with
    // compute's output byte for byte.
    const Outcome computed = zefo({QStringLiteral("compute"), QStringLiteral("PIT-37")}, kReturn);
    ASSERT_EQ(computed.status, 0) << computed.err.constData();
    ASSERT_TRUE(writeFile(path("pit37.txt"), computed.out));
    // The comment text carries characters such as ^ and %, which must come back unchanged through
    // import and export.
    ASSERT_TRUE(writeFile(path("uwagi.txt"), "44=premia roczna^%1*"));

    const Outcome imported = zefo({QStringLiteral("register"), QStringLiteral("import"), QStringLiteral("PIT-37"),
                                   path("pit37.txt"), QStringLiteral("--comments"), path("uwagi.txt"),
                                   QStringLiteral("--data"), data});
    ASSERT_EQ(imported.status, 0) << imported.err.constData();
    // Import prints the new entry's identifier; trimmed drops the line end.
    const QByteArray id = imported.out.trimmed();
    ASSERT_FALSE(id.isEmpty());

    const Outcome list = zefo({QStringLiteral("register"), QStringLiteral("list"), QStringLiteral("--data"), data});
    ASSERT_EQ(list.status, 0) << list.err.constData();
    // Each list line starts with the identifier, a tab, the form and the taxpayer as surname then
    // name.
    EXPECT_TRUE(list.out.startsWith(id + "\tPIT-37\tKOWALSKI JAN")) << list.out.constData();
    // The NIP and the tax office as the form shows them.
    const Outcome all = zefo({QStringLiteral("register"), QStringLiteral("list"), QStringLiteral("--format"),
                              QStringLiteral("tsv"), QStringLiteral("--data"), data});
    ASSERT_EQ(all.status, 0) << all.err.constData();
    // The register holds one entry, so the trimmed output is one line. Cells 5 and 6 are its sixth
    // and seventh columns: 5260000123 is shown in 3-3-2-2 groups as 526-000-01-23.
    const QList<QByteArray> cells = all.out.trimmed().split('\t');
    EXPECT_EQ(cells.value(5), QByteArray("526-000-01-23")) << all.out.constData();
    EXPECT_EQ(cells.value(6), QString::fromUtf8("Urząd Skarbowy Kraków-Podgórze").toUtf8()) << all.out.constData();

    const Outcome exported = zefo({QStringLiteral("register"), QStringLiteral("export"), QString::fromUtf8(id),
                                   QStringLiteral("--comments"), path("uwagi-out.txt"), QStringLiteral("--data"), data});
    ASSERT_EQ(exported.status, 0) << exported.err.constData();
    EXPECT_EQ(exported.out, computed.out);
    EXPECT_EQ(readFile(path("uwagi-out.txt")), readFile(path("uwagi.txt")));

    // The export imported again is a second entry with the same form.
    ASSERT_TRUE(writeFile(path("again.txt"), exported.out));
    const Outcome second = zefo({QStringLiteral("register"), QStringLiteral("import"), QStringLiteral("PIT-37"),
                                 path("again.txt"), QStringLiteral("--data"), data});
    ASSERT_EQ(second.status, 0) << second.err.constData();
    // A second import of the same form gets a new identifier; it does not reuse or overwrite the
    // first entry.
    EXPECT_NE(second.out.trimmed(), id);
    const Outcome again = zefo({QStringLiteral("register"), QStringLiteral("export"),
                                QString::fromUtf8(second.out.trimmed()), QStringLiteral("--data"), data});
    // Exported without --comments, the second entry still gives the computed form exactly.
    EXPECT_EQ(again.out, computed.out);
}

TEST_F(CliMore, RegisterErrorsSayWhyAndWriteNothing)
{
    const QString data = path("dane");
    ASSERT_TRUE(QDir().mkpath(data));
    ASSERT_TRUE(writeFile(path("pit37.txt"), kReturn));
    // Usage errors exit 1 and failures of the work exit 2, as in the print cases. In every case
    // standard output must stay empty.
    const QString reg = QStringLiteral("register"), d = QStringLiteral("--data");
    struct Case {
        const char* name;
        QStringList args;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"no subcommand", {reg}, 1, "list"},
        {"unknown subcommand", {reg, QStringLiteral("usun")}, 1, "usun"},
        {"export without an identifier", {reg, QStringLiteral("export"), d, data}, 1, "export"},
        {"entry that does not exist", {reg, QStringLiteral("export"), QStringLiteral("999"), d, data}, 2, "999"},
        {"import of an unknown form", {reg, QStringLiteral("import"), QStringLiteral("PIT-99"), path("pit37.txt"), d, data},
         2, "PIT-99"},
        {"import of a missing file", {reg, QStringLiteral("import"), QStringLiteral("PIT-37"), path("brak.txt"), d, data},
         2, "brak.txt"},
        {"data folder that does not exist", {reg, QStringLiteral("list"), d, path("brak")}, 2, "brak"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = zefo(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.out.isEmpty()) << r.out.constData();
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.constData();
    }
    // After all the failed commands the register still lists no entry: neither failed import
    // stored anything.
    const Outcome list = zefo({reg, QStringLiteral("list"), d, data});
    EXPECT_EQ(list.status, 0) << list.err.constData();
    EXPECT_TRUE(list.out.isEmpty()) << list.out.constData();
    // Listing with a missing data folder must not create that folder.
    EXPECT_FALSE(QFileInfo::exists(path("brak")));
}

} // namespace

namespace {

// Opening the unnamed namespace again in one file reopens the same namespace, so CliMore is still
// visible here.
TEST_F(CliMore, ArchiveThenRestoreIntoAnEmptyDataFolderGivesTheSameRegister)
{
    const QString data = path("dane"), other = path("inne"), out = path("archiwum");
    for (const QString& d : {data, other, out})
        ASSERT_TRUE(QDir().mkpath(d));
    ASSERT_TRUE(writeFile(path("pit37.txt"), kReturn));
    // The same file is imported twice, which gives two entries and so two lines in the list.
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(zefo({QStringLiteral("register"), QStringLiteral("import"), QStringLiteral("PIT-37"), path("pit37.txt"),
                        QStringLiteral("--data"), data})
                      .status,
                  0);
    const Outcome listed = zefo({QStringLiteral("register"), QStringLiteral("list"), QStringLiteral("--data"), data});
    ASSERT_EQ(listed.out.count('\n'), 2) << listed.out.constData();

    const Outcome archived = zefo({QStringLiteral("archive"), out, QStringLiteral("--data"), data});
    ASSERT_EQ(archived.status, 0) << archived.err.constData();
    // The cabinet has a fixed name inside the output folder, and archive prints its path.
    const QString cabinet = dir_.filePath(QStringLiteral("archiwum/zefo2000_dane.cab"));
    EXPECT_EQ(archived.out.trimmed(), cabinet.toUtf8());
    ASSERT_TRUE(QFileInfo(cabinet).isFile());

    // Without --yes nothing happens.
    const Outcome unconfirmed = zefo({QStringLiteral("restore"), cabinet, QStringLiteral("--data"), other});
    // A missing --yes is a usage error (status 1), and nothing is written into the target folder.
    EXPECT_EQ(unconfirmed.status, 1);
    EXPECT_TRUE(unconfirmed.err.contains("--yes")) << unconfirmed.err.constData();
    EXPECT_TRUE(QDir(other).isEmpty());

    const Outcome restored =
        zefo({QStringLiteral("restore"), cabinet, QStringLiteral("--yes"), QStringLiteral("--data"), other});
    ASSERT_EQ(restored.status, 0) << restored.err.constData();
    const Outcome relisted = zefo({QStringLiteral("register"), QStringLiteral("list"), QStringLiteral("--data"), other});
    // An identical listing, identifiers included, shows that the register came back whole.
    EXPECT_EQ(relisted.out, listed.out);
}

TEST_F(CliMore, ArchiveAndRestoreErrorsLeaveTheDataAsTheyWere)
{
    const QString data = path("dane"), empty = path("pusty");
    ASSERT_TRUE(QDir().mkpath(data));
    ASSERT_TRUE(QDir().mkpath(empty));
    ASSERT_TRUE(writeFile(path("dane/plik.txt"), "dane"));
    ASSERT_TRUE(writeFile(path("nie-cab.cab"), "to nie jest archiwum"));
    const QString yes = QStringLiteral("--yes"), d = QStringLiteral("--data");
    struct Case {
        const char* name;
        QStringList args;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"archive into a folder that does not exist", {QStringLiteral("archive"), path("brak"), d, data}, 2, "brak"},
        {"archive of an empty data folder", {QStringLiteral("archive"), path("dane"), d, empty}, 2, "pusty"},
        {"restore of a file that is no cabinet", {QStringLiteral("restore"), path("nie-cab.cab"), yes, d, data}, 2,
         "nie-cab.cab"},
        {"restore of a missing file", {QStringLiteral("restore"), path("brak.cab"), yes, d, data}, 2, "brak.cab"},
        {"archive without a folder", {QStringLiteral("archive"), d, data}, 1, "archive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = zefo(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.constData();
        // Only plik.txt, with its contents unchanged, may be in the data folder after any case; an
        // empty folder must stay empty.
        EXPECT_EQ(QDir(data).entryList(QDir::Files), QStringList{QStringLiteral("plik.txt")});
        EXPECT_EQ(readFile(path("dane/plik.txt")), QByteArray("dane"));
        EXPECT_TRUE(QDir(empty).isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(path("brak")));
}

} // namespace

namespace {

TEST_F(CliMore, OnlyComputedKeepsTheBoxesTheRulesWorkOut)
{
    const Outcome all = zefo({QStringLiteral("compute"), QStringLiteral("PIT-37")}, kReturn);
    const Outcome only = zefo({QStringLiteral("compute"), QStringLiteral("PIT-37"), QStringLiteral("--only-computed")}, kReturn);
    ASSERT_EQ(only.status, 0) << only.err.constData();
    // Every line kept is a line of the whole output; typed boxes are left out.
    const QList<QByteArray> kept = only.out.split('\n');
    for (const QByteArray& l : kept)
        EXPECT_TRUE(all.out.contains(l)) << l.constData();
    // Box 46 is box 44 less box 45: 48 000,00 - 1 146,00 = 46 854,00. The check accepts it on the
    // first line or after a newline.
    EXPECT_TRUE(only.out.contains("\n46=46 854,00") || only.out.startsWith("46=46 854,00")) << only.out.constData();
    // A box may sit on the first line, which has no newline before it, so both forms are checked.
    // The '=' keeps "1=" from matching "12=".
    for (const char* typed : {"1=", "12=", "44=", "45="})
        EXPECT_FALSE(only.out.startsWith(typed) || only.out.contains(QByteArray("\n") + typed)) << typed;
    EXPECT_LT(only.out.size(), all.out.size());
}

} // namespace

namespace {

QByteArray boxLine(const QByteArray& values, int box)
{
    const QByteArray prefix = QByteArray::number(box) + '=';
    for (const QByteArray& l : values.split('\n'))
        if (l.startsWith(prefix))
            return l.mid(prefix.size()).trimmed();
    return "<none>";
}

TEST_F(CliMore, AttachedPitOIsTakenOverAsItsWindowWouldOnConfirmation)
{
    // ZEFO_SOURCE_DIR must expand to a string literal, which the compiler joins with the path that
    // follows.
    const QString pito = QStringLiteral(ZEFO_SOURCE_DIR "/tests/printmanager/pito-filled.values");
    // PIT-O computed on its own gives the reference values that the attached run is compared with.
    const Outcome alone = zefo({QStringLiteral("compute"), QStringLiteral("PIT-O"), pito});
    ASSERT_EQ(alone.status, 0) << alone.err.constData();
    ASSERT_TRUE(writeFile(path("pit37.txt"), kReturn));
    const Outcome r = zefo({QStringLiteral("compute"), QStringLiteral("PIT-37"), path("pit37.txt"), QStringLiteral("--attach"),
                            QStringLiteral("PIT-O=") + pito});
    ASSERT_EQ(r.status, 0) << r.err.constData();
    // With a PIT-O attached, box 37 of the return is marked "1". Box 102 takes box 27 of the
    // PIT-O, and the check below makes sure that value is not zero.
    EXPECT_EQ(boxLine(r.out, 37), "1");
    EXPECT_EQ(boxLine(r.out, 102), boxLine(alone.out, 27));
    EXPECT_NE(boxLine(r.out, 102), "0,00");
    // The attachment is kept inside the return, with the return's identification and
    // its own deduction from tax, which the return takes only up to its tax less the
    // health insurance: 5 475,34 - 2 926,44.
    const QByteArray kept = boxLine(r.out, 1000);
    // Box 1000 keeps the attachment's boxes between %% marks. Its box 4 carries the return's
    // surname.
    EXPECT_TRUE(kept.contains("%%4=KOWALSKI%%")) << kept.constData();
    EXPECT_TRUE(kept.contains("%%46=" + boxLine(alone.out, 46) + "%%")) << kept.constData();
    EXPECT_EQ(boxLine(r.out, 114), "2 548,90");

    struct Case {
        const char* name;
        QStringList attach;
        int status;
        const char* message;
    };
    // Only the attachment given without "=file" is a usage error (status 1). The others fail at
    // work with status 2, and none of them prints a result.
    const Case cases[] = {
        {"no such attachment", {QStringLiteral("PIT-X=") + pito}, 2, "PIT-X"},
        {"a second PIT-O", {QStringLiteral("PIT-O=") + pito, QStringLiteral("PIT-O=") + pito}, 2, "PIT-O"},
        {"a missing file", {QStringLiteral("PIT-O=") + path("brak.txt")}, 2, "brak.txt"},
        {"no file named", {QStringLiteral("PIT-O")}, 1, "--attach"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList args{QStringLiteral("compute"), QStringLiteral("PIT-37"), path("pit37.txt")};
        for (const QString& a : c.attach)
            args << QStringLiteral("--attach") << a;
        const Outcome failed = zefo(args);
        EXPECT_EQ(failed.status, c.status);
        EXPECT_TRUE(failed.out.isEmpty());
        EXPECT_TRUE(failed.err.contains(c.message)) << failed.err.constData();
    }
}

// PIT-28's revenue from its attachments is totalled over all of them while a wait
// message is shown in a window program; on the command line there is no window to show
// it in, and the totals come all the same.
TEST_F(CliMore, AttachedPit28AAreTotalledIntoPit28)
{
    // The PIT-28 itself holds only the surname and name (boxes 6 and 7); all its revenue comes
    // from the attachments.
    ASSERT_TRUE(writeFile(path("pit28.txt"), "6=KOWALSKI\r\n7=JAN\r\n"));
    ASSERT_TRUE(writeFile(path("a1.txt"), "9=1 000,00\r\n11=250,50\r\n"));
    ASSERT_TRUE(writeFile(path("a2.txt"), "9=500,00\r\n13=4,05\r\n"));
    const Outcome r = zefo({QStringLiteral("compute"), QStringLiteral("PIT-28"), path("pit28.txt"), QStringLiteral("--attach"),
                            QStringLiteral("PIT-28A=") + path("a1.txt"), QStringLiteral("--attach"),
                            QStringLiteral("PIT-28A=") + path("a2.txt")});
    ASSERT_EQ(r.status, 0) << r.err.constData();
    // An empty error stream shows that no wait message is written on the command line.
    EXPECT_TRUE(r.err.isEmpty()) << r.err.constData();
    // Box 9 of both attachments is totalled into box 19: 1 000,00 + 500,00 = 1 500,00. Box 11
    // appears only in a1 and box 13 only in a2, so boxes 21 and 23 carry their single values.
    EXPECT_EQ(boxLine(r.out, 19), "1 500,00");
    EXPECT_EQ(boxLine(r.out, 21), "250,50");
    EXPECT_EQ(boxLine(r.out, 23), "4,05");

    // A text ending in "%" before a box: the box after it still counts.
    ASSERT_TRUE(writeFile(path("a3.txt"), "8=Sklep 100%\r\n9=1 000,00\r\n"));
    const Outcome percent = zefo({QStringLiteral("compute"), QStringLiteral("PIT-28"), path("pit28.txt"),
                                  QStringLiteral("--attach"), QStringLiteral("PIT-28A=") + path("a3.txt")});
    ASSERT_EQ(percent.status, 0) << percent.err.constData();
    // The "%" that ends box 8's text must not swallow the next line, so box 9's 1 000,00 still
    // reaches box 19.
    EXPECT_EQ(boxLine(percent.out, 19), "1 000,00");
}

} // namespace
