// zefo print --register: stored entries printed whole (a PIT-37 stored with its PIT-O
// prints as `zefo print --attach` prints the return and its attachment), into a folder
// one PDF file each named by the form and the taxpayer, or to a queue of a test CUPS
// server one job each with the copies asked for; every entry printed is marked printed,
// an entry that cannot be printed is named by its identifier while the others are
// printed (status 2), and what stops every entry is said before any is printed.

#include "ZefoRun.h"
#include "tests/print/TestCups.h"
#include "tests/support/PdfPages.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using quarn::test::binDir;
using quarn::test::pdfDrawn;
using quarn::test::pdfPageCount;
using quarn::test::Outcome;
using quarn::test::readFile;
using quarn::test::registerLibrary;
using quarn::test::TestCups;
using quarn::test::writeFile;
using quarn::test::zefo;

// Both value files are written to the work folder in SetUp. kOther's surname holds a slash, which
// the file name later shows as "_".
const QByteArray kReturn = "1=5260000123\r\n7=Urząd Skarbowy Kraków-Podgórze\r\n12=KOWALSKI\r\n13=JAN\r\n6=X\r\n"
                           "44=48 000,00\r\n45=1 146,00\r\n48=6 480,00\r\n98=8 980,80\r\n112=2 926,44\r\n";
const QByteArray kOther = "1=5260000123\r\n12=ŻÓŁĆ/GĘŚ\r\n13=JÓZEF\r\n44=12 000,00\r\n";

class CliRegisterPrint : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Each library is registered once for the suite, and one that fails is named in the
        // message.
        for (const char* library : {"zefo_2000.so", "quarn_obliczenia.so", "formsdb.so"})
            ASSERT_TRUE(registerLibrary(binDir() + QLatin1String(library))) << library;
    }

    void SetUp() override
    {
        // Three separate temporary folders: the register, the printed output, and the value files
        // with the reference PDF.
        ASSERT_TRUE(data_.isValid() && out_.isValid() && work_.isValid());
        ASSERT_TRUE(writeFile(work("pit37.txt"), kReturn));
        ASSERT_TRUE(writeFile(work("other.txt"), kOther));
        // The return with its PIT-O, computed and stored as the program keeps it.
        const QStringList attach{QStringLiteral("--attach"),
                                 QStringLiteral("PIT-O=" ZEFO_SOURCE_DIR "/tests/printmanager/pito-filled.values")};
        // compute with --attach writes the computed return with its PIT-O to stdout. Saved as
        // whole.txt and imported, it becomes the entry stored whole.
        const Outcome computed = zefo(QStringList{QStringLiteral("compute"), QStringLiteral("PIT-37"), work("pit37.txt")} + attach);
        ASSERT_EQ(computed.status, 0) << computed.err.constData();
        ASSERT_TRUE(writeFile(work("whole.txt"), computed.out));
        // The same return printed whole by `zefo print`, to compare with.
        const Outcome whole = zefo(QStringList{QStringLiteral("print"), QStringLiteral("PIT-37"), work("pit37.txt")} + attach
                                   + QStringList{QStringLiteral("-o"), work("whole.pdf")});
        ASSERT_EQ(whole.status, 0) << whole.err.constData();
        // The order of import fixes the order of identifiers: the whole return, then the same
        // return alone, then the other taxpayer.
        wholeId_ = import("whole.txt");
        aloneId_ = import("pit37.txt");
        otherId_ = import("other.txt");
        ASSERT_FALSE(wholeId_.isEmpty() || aloneId_.isEmpty() || otherId_.isEmpty());
    }

    QString import(const char* file)
    {
        // register import prints the new identifier on stdout. EXPECT rather than ASSERT lets this
        // function return a value; a failure gives an empty identifier, which SetUp's ASSERT_FALSE
        // catches.
        const Outcome r = zefo({QStringLiteral("register"), QStringLiteral("import"), QStringLiteral("PIT-37"), work(file),
                                QStringLiteral("--data"), data_.path()});
        EXPECT_EQ(r.status, 0) << r.err.constData();
        return QString::fromUtf8(r.out).trimmed();
    }
    Outcome printRegister(const QStringList& ids, const QStringList& options, const QStringList& env = {}) const
    {
        // All identifiers go as one comma-joined argument after --register. env is handed to the
        // zefo process, which the CUPS tests use to point it at their server.
        return zefo(QStringList{QStringLiteral("print"), QStringLiteral("--register"), ids.join(u','),
                                QStringLiteral("--data"), data_.path()}
                        + options,
                    {}, env);
    }
    // The print date of each entry ("" when never printed), from `register list`.
    QMap<QString, QString> printedDates() const
    {
        // Cell 0 is the identifier and cell 9 the print date in the tsv listing; value() gives ""
        // for a missing cell.
        const Outcome r = zefo({QStringLiteral("register"), QStringLiteral("list"), QStringLiteral("--format"),
                                QStringLiteral("tsv"), QStringLiteral("--data"), data_.path()});
        QMap<QString, QString> dates;
        for (const QString& line : QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList cells = line.split(u'\t');
            dates.insert(cells.value(0), cells.value(9));
        }
        return dates;
    }
    QString work(const char* name) const { return work_.filePath(QString::fromUtf8(name)); }
    QString out(const char* name) const { return out_.filePath(QString::fromUtf8(name)); }

    QTemporaryDir data_, out_, work_;
    QString wholeId_, aloneId_, otherId_;
};

} // namespace

TEST_F(CliRegisterPrint, EachEntryWholeIntoItsOwnFileAndAMissingOneNamed)
{
    // 999 is not in the register, yet the other three are still printed and the run ends with
    // status 2.
    const Outcome r = printRegister({wholeId_, QStringLiteral("999"), aloneId_, otherId_}, {QStringLiteral("-o"), out_.path()});
    EXPECT_EQ(r.status, 2) << r.err.constData();
    EXPECT_TRUE(QString::fromUtf8(r.err).contains(QStringLiteral("wpis 999: nie ma go w rejestrze"))) << r.err.constData();
    const QStringList files = QDir(out_.path()).entryList(QDir::Files, QDir::Name);
    // Sorted by name, " (2)" comes before ".pdf" because a space sorts before a dot. The whole
    // entry, printed first, got the plain name, and the later entry of the same taxpayer got "
    // (2)".
    ASSERT_EQ(files, QStringList({QStringLiteral("PIT-37 KOWALSKI JAN (2).pdf"), QStringLiteral("PIT-37 KOWALSKI JAN.pdf"),
                                  QStringLiteral("PIT-37 ŻÓŁĆ_GĘŚ JÓZEF.pdf")}));
    // The paths written, in the order printed.
    EXPECT_EQ(QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts),
              QStringList({out("PIT-37 KOWALSKI JAN.pdf"), out("PIT-37 KOWALSKI JAN (2).pdf"), out("PIT-37 ŻÓŁĆ_GĘŚ JÓZEF.pdf")}));

    // The entry stored with its PIT-O is the whole return, page for page.
    const int wholePages = pdfPageCount(work("whole.pdf"));
    // The entry stored without its PIT-O has fewer pages than the whole return.
    const int alonePages = pdfPageCount(out("PIT-37 KOWALSKI JAN (2).pdf"));
    ASSERT_GT(alonePages, 0);
    EXPECT_GT(wholePages, alonePages);
    EXPECT_EQ(pdfPageCount(out("PIT-37 KOWALSKI JAN.pdf")), wholePages);
    const QByteArray expected = pdfDrawn(work("whole.pdf"));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(pdfDrawn(out("PIT-37 KOWALSKI JAN.pdf")), expected);

    const QMap<QString, QString> printed = printedDates();
    for (const QString& id : {wholeId_, aloneId_, otherId_})
        EXPECT_FALSE(printed.value(id).isEmpty()) << id.toStdString();

    // Printed again: nothing written over, the new files numbered.
    const Outcome again = printRegister({aloneId_}, {QStringLiteral("-o"), out_.path()});
    ASSERT_EQ(again.status, 0) << again.err.constData();
    EXPECT_EQ(QString::fromUtf8(again.out).trimmed(), out("PIT-37 KOWALSKI JAN (3).pdf"));
}

TEST_F(CliRegisterPrint, WrongCallsAreUsageErrorsAndPrintNothing)
{
    struct Case {
        const char* name;
        QStringList args;
        int status;
        const char* said;
    };
    const QString reg = QStringLiteral("--register"), o = QStringLiteral("-o"), printer = QStringLiteral("--printer");
    // Wrong arguments give status 1; a folder that does not exist is found only when run and gives
    // status 2.
    const Case cases[] = {
        {"no identifiers", {reg, QStringLiteral(","), o, out_.path()}, 1, "--register wymaga identyfikatorów"},
        {"not an identifier", {reg, QStringLiteral("1,x"), o, out_.path()}, 1, "nie „x”"},
        {"neither folder nor printer", {reg, wholeId_}, 1, "wymaga katalogu -o KATALOG/ albo drukarki"},
        {"both folder and printer", {reg, wholeId_, o, out_.path(), printer, QStringLiteral("biuro")}, 1,
         "wymaga katalogu -o KATALOG/ albo drukarki"},
        {"copies into files", {reg, wholeId_, o, out_.path(), QStringLiteral("--copies"), QStringLiteral("2")}, 1,
         "--copies dotyczy tylko drukarki"},
        {"a form as well", {reg, wholeId_, QStringLiteral("PIT-37"), o, out_.path()}, 1, "nie przyjmuje formularza"},
        {"no such folder", {reg, wholeId_, o, out_.filePath(QStringLiteral("brak"))}, 2, "nie ma takiego katalogu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // --data goes before each case's own arguments.
        const Outcome r = zefo(QStringList{QStringLiteral("print"), QStringLiteral("--data"), data_.path()} + c.args);
        EXPECT_EQ(r.status, c.status) << r.err.constData();
        EXPECT_TRUE(QString::fromUtf8(r.err).contains(QString::fromUtf8(c.said))) << r.err.constData();
    }
    // No case wrote a file or marked any entry printed.
    EXPECT_TRUE(QDir(out_.path()).entryList(QDir::Files).isEmpty());
    for (const QString& date : printedDates())
        EXPECT_TRUE(date.isEmpty());
}

class CliRegisterPrintCups : public CliRegisterPrint {
protected:
    static void SetUpTestSuite()
    {
        CliRegisterPrint::SetUpTestSuite();
        // start returns an owning pointer, released into the static and deleted in
        // TearDownTestSuite. On failure it is null and whyNot_ holds the reason.
        server_ = TestCups::start(&whyNot_).release();
    }
    static void TearDownTestSuite()
    {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override
    {
        // The skip comes before the base SetUp, so no imports or printing run when CUPS is not
        // available.
        if (!server_)
            GTEST_SKIP() << "CUPS cannot be started here: " << whyNot_.toStdString();
        CliRegisterPrint::SetUp();
    }
    static inline TestCups* server_ = nullptr;
    static inline QString whyNot_;
};

TEST_F(CliRegisterPrintCups, EachEntryAJobOfItsOwnWithTheCopiesAsked)
{
    ASSERT_TRUE(server_->addQueue(QStringLiteral("biuro")));
    // Printing order is the whole entry, then the entry alone, then 999, which fails. Only two
    // jobs should reach the queue.
    const Outcome r = printRegister({wholeId_, aloneId_, QStringLiteral("999")},
                                    {QStringLiteral("--printer"), QStringLiteral("biuro"), QStringLiteral("--copies"),
                                     QStringLiteral("2")},
                                    server_->environment());
    EXPECT_EQ(r.status, 2) << r.err.constData();
    EXPECT_TRUE(QString::fromUtf8(r.err).contains(QStringLiteral("wpis 999:"))) << r.err.constData();
    const QStringList jobs = server_->waitForJobFiles(QStringLiteral("biuro"), 2);
    ASSERT_EQ(jobs.size(), 2) << server_->log().toStdString();
    // Each job file has a ".copies" file beside it holding the count asked for.
    for (const QString& job : jobs)
        EXPECT_EQ(readFile(job + QStringLiteral(".copies")).trimmed(), QByteArray("2"));
    // The first job matches the reference whole printout, and the second has fewer pages, so jobs
    // are taken in the order printed.
    EXPECT_EQ(pdfPageCount(jobs.at(0)), pdfPageCount(work("whole.pdf")));
    EXPECT_EQ(pdfDrawn(jobs.at(0)), pdfDrawn(work("whole.pdf")));
    EXPECT_LT(pdfPageCount(jobs.at(1)), pdfPageCount(work("whole.pdf")));
    const QMap<QString, QString> printed = printedDates();
    EXPECT_FALSE(printed.value(wholeId_).isEmpty());
    EXPECT_FALSE(printed.value(aloneId_).isEmpty());
    // The other entry was not asked for and stays unprinted.
    EXPECT_TRUE(printed.value(otherId_).isEmpty());
}

// A stopped queue stops every entry before any is printed: said, nothing marked.
TEST_F(CliRegisterPrintCups, StoppedQueueIsSaidAndNothingIsMarked)
{
    ASSERT_TRUE(server_->addQueue(QStringLiteral("stoj")));
    ASSERT_TRUE(server_->stopQueue(QStringLiteral("stoj")));
    const Outcome r = printRegister({wholeId_, aloneId_}, {QStringLiteral("--printer"), QStringLiteral("stoj")},
                                    server_->environment());
    EXPECT_EQ(r.status, 2) << r.err.constData();
    EXPECT_TRUE(QString::fromUtf8(r.err).contains(QStringLiteral("stoj"))) << r.err.constData();
    // The stopped queue is found before any entry is sent: no job files and no print dates.
    EXPECT_TRUE(server_->jobFiles(QStringLiteral("stoj")).isEmpty());
    for (const QString& date : printedDates())
        EXPECT_TRUE(date.isEmpty());
}
