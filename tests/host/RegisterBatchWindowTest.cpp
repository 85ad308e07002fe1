// Several register entries chosen at once with Shift and Ctrl clicks on the list, and
// what "Zaznaczone" does with them: each one's printout as a PDF file in a folder the
// user picks (the print date kept in the register), each one's Values into a folder,
// all of them deleted after one question, all of them printed after one print dialog
// (each whole, with its attachments, to a queue of a test CUPS server); "Przerwij" in
// the progress window keeps what was done before it. The real PIT-37 and PIT-40 and
// the real print manager.

#include "MainWindowFixture.h"
#include "host/window/RegisterPage.h"
#include "tests/print/TestCups.h"
#include "tests/support/PdfPages.h"

#include "interfaces/ClassIds.h"
#include "interfaces/IQuarnDruk.h"
#include "interfaces/IQuarnDrukBoxes.h"
#include "interfaces/IQuarnDrukReturn.h"
#include "print/preview/CupsQueues.h"
#include "platform/Dialogs.h"
#include "platform/com/ComCreate.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace quarn;
using namespace quarn::test;
using host::RegisterPage;
using host::TfrmZefo2000;

namespace {

// A Values text as the forms keep it: lines of box number, "=" and value, ended by CRLF. Both
// KOWALSKI entries are built from it.
const QString kPit37 = QStringLiteral("1=5260000123\r\n7=Urząd Skarbowy Kraków-Podgórze\r\n12=KOWALSKI\r\n13=JAN\r\n"
                                      "6=X\r\n44=48 000,00\r\n45=1 146,00\r\n48=6 480,00\r\n");

// A PIT-O of the taxpayer: reliefs and their amounts.
const QString kPitO = QStringLiteral("3=2000\r\n1=5260000123\r\n4=KOWALSKI\r\n5=JAN\r\n10=1210,50\r\n11=830,00\r\n"
                                     "12=2400,00\r\n24=Darowizna na cele kultu religijnego\r\n25=415,00\r\n");

// Each test starts with a register of four entries and an empty temporary folder that the scripted
// answers give as the user's choice. The tests take ids_[i] to be the entry shown in row i of the
// list.
class RegisterBatchWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The print manager is registered with the form libraries because both the PDF and the
        // print paths go through it.
        for (const char* library : {"formsdb.so", "quarn_obliczenia.so", "zefo_2000.so", "quarnprintmanager.so"})
            ASSERT_TRUE(registerLibrary(binDir() + QLatin1String(library))) << library;
        ASSERT_TRUE(out_.isValid());
        formsdb::FormRegister reg;
        ASSERT_TRUE(reg.open(dataDir(), nullptr));
        // A failed add gives id 0, so the check after the adds catches any entry that was not
        // stored.
        const auto add = [&](const char* form, const char* surname, const char* name, const QString& values) {
            const auto id = reg.add(formsdb::FormContent{QString::fromUtf8(form), QString::fromUtf8(surname),
                                                         QString::fromUtf8(name), QString(), values, QString(), QString(),
                                                         QString()});
            return id ? *id : 0;
        };
        // Two returns of one taxpayer, one whose name holds what no file name may, and
        // one left out of the choice.
        ids_ << add("PIT-37", "KOWALSKI", "JAN", kPit37) << add("PIT-37", "KOWALSKI", "JAN", kPit37 + "98=100,00\r\n")
             << add("PIT-37", "ŻÓŁĆ/GĘŚ", "JÓZEF", QStringLiteral("12=ŻÓŁĆ/GĘŚ\r\n13=JÓZEF\r\n"))
             << add("PIT-40", "NOWAK", "ANNA", QStringLiteral("12=NOWAK\r\n"));
        ASSERT_FALSE(ids_.contains(0));
    }

    // The size gives the list room for the rows that the tests click. processEvents lets the tab
    // switch take effect before the first click.
    TfrmZefo2000& startOnRegister()
    {
        start();
        window_->resize(900, 500);
        window_->tabs()->setCurrentIndex(TfrmZefo2000::RegisterTab);
        QCoreApplication::processEvents();
        return *window_;
    }

    // Clicks on the rows as the user does: the first plainly, the next with Shift, the
    // fourth with Ctrl (rows 0, 1 and 3 chosen), then a Ctrl click on row 3 again and on
    // row 2 (rows 0, 1, 2 chosen, row 2 the current one).
    void chooseThree()
    {
        QTreeWidget* grid = window_->gridForms();
        // Clicks go to the viewport at the middle of the row's rectangle, where a user's click on
        // the row lands.
        const auto click = [&](int row, Qt::KeyboardModifiers modifiers) {
            const QRect rect = grid->visualItemRect(grid->topLevelItem(row));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, rect.center());
        };
        click(0, {});
        click(1, Qt::ShiftModifier);
        click(3, Qt::ControlModifier);
        // The second Ctrl click on row 3 clears it again, so the final choice is rows 0 to 2 with
        // row 2 current. The key test depends on row 2 being the current row.
        EXPECT_EQ(chosenRows(), QList<int>({0, 1, 3}));
        click(3, Qt::ControlModifier);
        click(2, Qt::ControlModifier);
        ASSERT_EQ(chosenRows(), QList<int>({0, 1, 2}));
    }
    QList<int> chosenRows() const
    {
        QList<int> rows;
        QTreeWidget* grid = window_->gridForms();
        for (int i = 0; i < grid->topLevelItemCount(); ++i)
            if (grid->topLevelItem(i)->isSelected())
                rows << i;
        return rows;
    }

    // "Zaznaczone" clicked, then the menu's item clicked.
    void runFromMenu(const char* item)
    {
        // The button opens the popup menu. The menu and its items are found by object name, so
        // `item` is an action's object name, not its text.
        auto* button = window_->findChild<QPushButton*>(QStringLiteral("btnZaznaczone"));
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
        auto* menu = window_->findChild<QMenu*>(QStringLiteral("PopupMenuZaznaczone"));
        ASSERT_TRUE(menu && menu->isVisible());
        // Saves a picture of the open menu only when the variable names a file.
        if (const QByteArray png = qgetenv("ZEFO_CHOSEN_MENU_PNG"); !png.isEmpty())
            menu->grab().save(QString::fromLocal8Bit(png));
        QAction* action = menu->findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_TRUE(action) << item;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        QCoreApplication::processEvents();
    }

    // The files are sorted by name. A space sorts before a dot, so "… JAN (2).pdf" comes before "…
    // JAN.pdf" in the expected lists.
    QStringList filesOut() const { return QDir(out_.path()).entryList(QDir::Files, QDir::Name); }
    // Each call opens the register again, so it reads the print date as stored, not as the window
    // shows it.
    QString printedOf(qint64 id) const
    {
        formsdb::FormRegister reg;
        if (!reg.open(dataDir(), nullptr))
            return QStringLiteral("<no register>");
        const auto item = reg.item(id);
        return item ? item->printed : QStringLiteral("<none>");
    }
    static int pages(const QString& pdf) { return pdfPageCount(pdf); }
    // A fresh PIT-37 component gives the page count of a return without attachments. It returns -1
    // when the component cannot be made, which the callers' greater-than-zero checks stop.
    static int pit37Pages()
    {
        ComPtr<IQuarnDruk> form;
        int count = -1;
        if (com::createInstance(CLSID_Pit37_2000, form) != S_OK || FAILED(form->get_PageCount(&count)))
            return -1;
        return count;
    }
    // The last message box's text.
    static QString lastMessage(const dialogs::ScriptedAnswers& answers)
    {
        for (auto it = answers.asked().rbegin(); it != answers.asked().rend(); ++it)
            if (it->type == QLatin1String("message"))
                return it->text;
        return {};
    }

    // The Values of PIT-37 with a PIT-O attached, as the form keeps them, and the
    // pages of the whole return's printout (PIT-37's, then PIT-O's).
    static QString withAttachment(int* wholePages)
    {
        ComPtr<IQuarnDruk> form;
        if (com::createInstance(CLSID_Pit37_2000, form) != S_OK || FAILED(form->put_Values(kPit37)))
            return {};
        const ComPtr<IQuarnDrukBoxes> boxes = form.as<IQuarnDrukBoxes>();
        const ComPtr<IQuarnDrukReturn> whole = form.as<IQuarnDrukReturn>();
        ComPtr<IUnknown> attachment;
        int own = 0, attached = 0;
        QString values;
        if (!boxes || !whole || FAILED(boxes->Attach(QStringLiteral("PIT-O"), 0, kPitO))
            || FAILED(whole->get_Attachment(0, attachment.put())) || FAILED(form->get_PageCount(&own))
            || FAILED(attachment.as<IQuarnDruk>()->get_PageCount(&attached)) || FAILED(form->get_Values(&values)))
            return {};
        *wholePages = own + attached;
        return values;
    }
    // A fifth entry: KOWALSKI's PIT-37 with its PIT-O (row 4).
    qint64 addWholeReturn(int* wholePages)
    {
        // The entry is stored after SetUp, so it gets the fifth row in the list.
        const QString values = withAttachment(wholePages);
        EXPECT_FALSE(values.isEmpty());
        formsdb::FormRegister reg;
        EXPECT_TRUE(reg.open(dataDir(), nullptr));
        const auto id = reg.add(formsdb::FormContent{QStringLiteral("PIT-37"), QStringLiteral("KOWALSKI"),
                                                     QStringLiteral("JAN"), QString(), values, QString(), QString(),
                                                     QString()});
        return id ? *id : 0;
    }
    void clickRow(int row, Qt::KeyboardModifiers modifiers)
    {
        QTreeWidget* grid = window_->gridForms();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, grid->visualItemRect(grid->topLevelItem(row)).center());
    }

    // The folder that each test names as the output folder through the scripted answers. It is
    // removed with the fixture.
    QTemporaryDir out_;
    QList<qint64> ids_;
};

TEST_F(RegisterBatchWindowTest, ChosenEntriesSavedAsPdfFilesAndMarkedPrinted)
{
    dialogs::ScriptedAnswers answers;
    // The first answer gives the folder to the folder question and the second closes the report.
    answers.thenText(out_.path()).thenAnswer(dialogs::Answer::Ok);
    startOnRegister();
    chooseThree();
    runFromMenu("miZapiszPdf");

    // The two KOWALSKI returns would share a stem, so the second gets "(2)". The slash in the
    // third name becomes an underscore.
    ASSERT_EQ(filesOut(), QStringList({QStringLiteral("PIT-37 KOWALSKI JAN (2).pdf"), QStringLiteral("PIT-37 KOWALSKI JAN.pdf"),
                                       QStringLiteral("PIT-37 ŻÓŁĆ_GĘŚ JÓZEF.pdf")}));
    const int expected = pit37Pages();
    ASSERT_GT(expected, 0);
    for (const QString& file : filesOut())
        EXPECT_EQ(pages(QDir(out_.path()).filePath(file)), expected) << file.toStdString();
    QString text;
    // Reads the text of the numbered file to show that the printout holds the taxpayer's boxes and
    // is not a blank page set.
    runProgram(QStringLiteral("pdftotext"), {QDir(out_.path()).filePath(QStringLiteral("PIT-37 KOWALSKI JAN (2).pdf")),
                                             QStringLiteral("-")},
               &text);
    EXPECT_TRUE(text.contains(QStringLiteral("KOWALSKI"))) << text.toStdString();

    // Only the three chosen entries get a print date. The fourth, left out of the choice, keeps an
    // empty one.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(printedOf(ids_[i]).isEmpty()) << i;
    EXPECT_TRUE(printedOf(ids_[3]).isEmpty());
    // The list shows the dates at once.
    EXPECT_FALSE(window_->gridForms()->topLevelItem(0)->text(RegisterPage::ColPrinted).isEmpty());
    EXPECT_TRUE(window_->gridForms()->topLevelItem(3)->text(RegisterPage::ColPrinted).isEmpty());

    const QString report = lastMessage(answers);
    EXPECT_TRUE(report.startsWith(QStringLiteral("Zapisano 3 z 3 plików PDF w folderze "))) << report.toStdString();
    // Every scripted answer was used, so no question beyond the folder and the report was asked.
    EXPECT_EQ(answers.unanswered(), 0);
}

TEST_F(RegisterBatchWindowTest, ValuesExportedOneFilePerEntryNamesNumberedAndCleaned)
{
    dialogs::ScriptedAnswers answers;
    answers.thenText(out_.path()).thenAnswer(dialogs::Answer::Ok);
    // A file already there is not written over.
    ASSERT_TRUE(writeFile(QDir(out_.path()).filePath(QStringLiteral("PIT-37 KOWALSKI JAN.txt")), "mine"));
    startOnRegister();
    chooseThree();
    runFromMenu("miEksportujWartosci");

    EXPECT_EQ(readFile(QDir(out_.path()).filePath(QStringLiteral("PIT-37 KOWALSKI JAN.txt"))), QByteArray("mine"));
    struct Case {
        const char* file;
        int entry;
    };
    const Case cases[] = {{"PIT-37 KOWALSKI JAN (2).txt", 0}, {"PIT-37 KOWALSKI JAN (3).txt", 1}, {"PIT-37 ŻÓŁĆ_GĘŚ JÓZEF.txt", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Each file holds exactly the stored Values of its entry.
        EXPECT_EQ(QString::fromUtf8(readFile(QDir(out_.path()).filePath(QString::fromUtf8(c.file)))),
                  storedValues(QString::number(ids_[c.entry])));
    }
    // Four files in all: the file that was there first and the three new ones.
    EXPECT_EQ(filesOut().size(), 4);
    EXPECT_TRUE(lastMessage(answers).startsWith(QStringLiteral("Zapisano 3 z 3 plików wartości w folderze ")))
        << lastMessage(answers).toStdString();
}

TEST_F(RegisterBatchWindowTest, ChosenEntriesDeletedAfterOneQuestion)
{
    dialogs::ScriptedAnswers answers;
    // The answers follow one another: No to the first question, then Yes to the repeated question,
    // then OK to the report.
    answers.thenAnswer(dialogs::Answer::No).thenAnswer(dialogs::Answer::Yes).thenAnswer(dialogs::Answer::Ok);
    startOnRegister();
    chooseThree();
    runFromMenu("miUsunZaznaczone");
    // After No, the list still shows all four entries and the choice of three stays for the second
    // run.
    EXPECT_EQ(window_->gridForms()->topLevelItemCount(), 4) << "No deletes nothing";
    ASSERT_EQ(chosenRows(), QList<int>({0, 1, 2}));
    runFromMenu("miUsunZaznaczone");
    // The three requests are the first question, the second question and the report. Index 1 is
    // therefore the question that was answered Yes.
    ASSERT_EQ(answers.asked().size(), 3);
    EXPECT_EQ(answers.asked()[1].kind, dialogs::Kind::WarningQuestion);
    EXPECT_TRUE(answers.asked()[1].text.startsWith(QStringLiteral("Czy na pewno usunąć zaznaczone formularze (3)?")));
    EXPECT_TRUE(answers.asked()[2].text.startsWith(QStringLiteral("Usunięto 3 z 3 formularzy.")))
        << answers.asked()[2].text.toStdString();
    // processEvents lets the list reload before the remaining row is checked.
    QCoreApplication::processEvents();
    ASSERT_EQ(window_->gridForms()->topLevelItemCount(), 1);
    EXPECT_EQ(window_->gridForms()->topLevelItem(0)->text(RegisterPage::ColTaxpayer), QStringLiteral("NOWAK ANNA"));
    formsdb::FormRegister reg;
    ASSERT_TRUE(reg.open(dataDir(), nullptr));
    ASSERT_EQ(reg.items().size(), 1);
    EXPECT_EQ(reg.items().front().id, ids_[3]);
}

TEST_F(RegisterBatchWindowTest, KeysOfTheListActOnTheCurrentEntryAlone)
{
    dialogs::ScriptedAnswers answers;
    // The scripted text answers the remark question that Insert raises.
    answers.thenText(QStringLiteral("sprawdzone"));
    startOnRegister();
    chooseThree();
    if (const QByteArray png = qgetenv("ZEFO_BATCH_LIST_PNG"); !png.isEmpty())
        window_->grab().save(QString::fromLocal8Bit(png));
    // With three rows chosen, Insert asks once and sets the remark on row 2 alone, the current
    // row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    ASSERT_EQ(answers.asked().size(), 1);
    QTreeWidget* grid = window_->gridForms();
    EXPECT_EQ(grid->topLevelItem(2)->text(RegisterPage::ColRemark), QStringLiteral("sprawdzone"));
    EXPECT_TRUE(grid->topLevelItem(0)->text(RegisterPage::ColRemark).isEmpty());
    EXPECT_TRUE(grid->topLevelItem(1)->text(RegisterPage::ColRemark).isEmpty());
}

TEST_F(RegisterBatchWindowTest, PrzerwijKeepsWhatWasDoneAndSaysSo)
{
    dialogs::ScriptedAnswers answers;
    answers.thenText(out_.path()).thenAnswer(dialogs::Answer::Ok);
    startOnRegister();
    chooseThree();
    // "Przerwij" clicked as soon as the first file stands in the folder.
    bool clicked = false;
    // The timer still fires while the batch runs, because its progress window keeps events
    // flowing. It checks every millisecond until the first PDF appears in the folder.
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (clicked || filesOut().isEmpty())
            return;
        // The progress window is found among the top-level widgets by object name. Only its
        // visible instance is clicked.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("frmPostep") && top->isVisible())
                if (auto* button = top->findChild<QPushButton*>(QStringLiteral("btnPrzerwij"))) {
                    if (const QByteArray png = qgetenv("ZEFO_BATCH_PNG"); !png.isEmpty())
                        top->grab().save(QString::fromLocal8Bit(png));
                    QTest::mouseClick(button, Qt::LeftButton);
                    clicked = true;
                }
    });
    watch.start();
    runFromMenu("miZapiszPdf");
    watch.stop();
    ASSERT_TRUE(clicked);
    // Stopping after the first file keeps that file and its print date. The two entries not yet
    // handled get neither.
    EXPECT_EQ(filesOut(), QStringList({QStringLiteral("PIT-37 KOWALSKI JAN.pdf")}));
    EXPECT_FALSE(printedOf(ids_[0]).isEmpty());
    EXPECT_TRUE(printedOf(ids_[1]).isEmpty());
    EXPECT_TRUE(printedOf(ids_[2]).isEmpty());
    EXPECT_TRUE(lastMessage(answers).startsWith(QStringLiteral("Przerwano.\nZapisano 1 z 3 plików PDF w folderze ")))
        << lastMessage(answers).toStdString();
}

// A return stored with its attachment is saved whole: PIT-37's pages and PIT-O's in
// its one file.
TEST_F(RegisterBatchWindowTest, PdfOfAReturnHoldsItsAttachments)
{
    int wholePages = 0;
    const qint64 id = addWholeReturn(&wholePages);
    ASSERT_NE(id, 0);
    // The whole return must have more pages than PIT-37 alone, or the page count below could not
    // show that the attachment was included.
    ASSERT_GT(wholePages, pit37Pages());
    dialogs::ScriptedAnswers answers;
    answers.thenText(out_.path()).thenAnswer(dialogs::Answer::Ok);
    startOnRegister();
    // Row 4 is the whole return and row 3 is NOWAK's PIT-40. Choosing only these two leaves no
    // name clash, so the whole return gets the plain name.
    clickRow(4, {});
    clickRow(3, Qt::ControlModifier);
    runFromMenu("miZapiszPdf");
    ASSERT_EQ(filesOut(), QStringList({QStringLiteral("PIT-37 KOWALSKI JAN.pdf"), QStringLiteral("PIT-40 NOWAK ANNA.pdf")}));
    const QString pdf = QDir(out_.path()).filePath(QStringLiteral("PIT-37 KOWALSKI JAN.pdf"));
    EXPECT_EQ(pages(pdf), wholePages);
    QString text;
    runProgram(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}, &text);
    EXPECT_TRUE(text.contains(QStringLiteral("PIT-O"))) << text.toStdString();
    // The amount of box 25 of kPitO shows that the PIT-O pages carry its own boxes.
    EXPECT_TRUE(text.contains(QStringLiteral("415,00"))) << text.toStdString();
    EXPECT_FALSE(printedOf(id).isEmpty());
    EXPECT_EQ(answers.unanswered(), 0);
}

// "Drukuj..." asks for the printer and copies once, then each chosen return goes to that
// queue as a job of its own, whole, and is marked printed.
TEST_F(RegisterBatchWindowTest, ChosenEntriesPrintedAfterOnePrintDialog)
{
    QString whyNot;
    // Without a CUPS server the test is skipped rather than failed.
    const std::unique_ptr<TestCups> server = TestCups::start(&whyNot);
    if (!server)
        GTEST_SKIP() << "CUPS cannot be started here: " << whyNot.toStdString();
    cups::setServer(server->socket());
    // Sends the client back to the default server on every way out of the test, including a failed
    // ASSERT.
    const auto noServer = qScopeGuard([] { cups::setServer({}); });
    ASSERT_TRUE(server->addQueue(QStringLiteral("lewa")));
    ASSERT_TRUE(server->addQueue(QStringLiteral("biuro")));
    // "lewa" is the default, so a job that reaches "biuro" shows that the dialog's choice was used
    // and not the default.
    ASSERT_TRUE(server->setDefault(QStringLiteral("lewa")));
    int wholePages = 0;
    const qint64 id = addWholeReturn(&wholePages);
    ASSERT_NE(id, 0);

    // The queue is chosen by its place in the dialog's list.
    const QList<cups::Queue> queues = cups::queues();
    int biuro = -1;
    for (int i = 0; i < queues.size(); ++i)
        if (queues[i].name == QLatin1String("biuro"))
            biuro = i;
    ASSERT_GE(biuro, 0);
    dialogs::ScriptedAnswers answers;
    dialogs::Reply print;
    print.index = biuro;
    // The third of the dialog's lines gives 2 copies, which each job's ".copies" file checks.
    print.lines = QStringList({QString(), QString(), QStringLiteral("2")});
    answers.then(print).thenAnswer(dialogs::Answer::Ok);

    startOnRegister();
    chooseThree();
    // A Ctrl click adds the whole return to the three rows, so four are chosen, as the dialog's
    // caption shows.
    clickRow(4, Qt::ControlModifier);
    runFromMenu("miDrukujZaznaczone");

    ASSERT_GE(answers.asked().size(), 1);
    EXPECT_EQ(answers.asked().front().type, QStringLiteral("print"));
    EXPECT_EQ(answers.asked().front().caption, QStringLiteral("Drukuj zaznaczone formularze (4)"));
    int prints = 0;
    for (const dialogs::Request& asked : answers.asked())
        prints += asked.type == QLatin1String("print") ? 1 : 0;
    EXPECT_EQ(prints, 1);
    const QString report = lastMessage(answers);
    EXPECT_TRUE(report.startsWith(QStringLiteral("Wydrukowano 4 z 4 formularzy."))) << report.toStdString();

    // Waits until "biuro" holds four job files. Each chosen return is one job.
    const QStringList jobs = server->waitForJobFiles(QStringLiteral("biuro"), 4);
    ASSERT_EQ(jobs.size(), 4) << server->log().toStdString();
    EXPECT_TRUE(server->jobFiles(QStringLiteral("lewa")).isEmpty());
    QList<int> jobPages;
    for (const QString& job : jobs) {
        EXPECT_EQ(readFile(job + QStringLiteral(".copies")).trimmed(), QByteArray("2")) << job.toStdString();
        jobPages << pages(job);
    }
    const int alone = pit37Pages();
    // The jobs come in row order: three returns of PIT-37's pages alone, then the whole return
    // with its PIT-O pages.
    EXPECT_EQ(jobPages, QList<int>({alone, alone, alone, wholePages}));
    for (const qint64 printed : {ids_[0], ids_[1], ids_[2], id})
        EXPECT_FALSE(printedOf(printed).isEmpty()) << printed;
    EXPECT_TRUE(printedOf(ids_[3]).isEmpty());
}

// Cancelling the print dialog prints nothing and marks nothing.
TEST_F(RegisterBatchWindowTest, CancelledPrintDialogPrintsNothing)
{
    dialogs::ScriptedAnswers answers;
    // Cancel answers the print dialog, which is the only request made.
    answers.thenAnswer(dialogs::Answer::Cancel);
    startOnRegister();
    chooseThree();
    runFromMenu("miDrukujZaznaczone");
    ASSERT_EQ(answers.asked().size(), 1);
    EXPECT_EQ(answers.asked().front().type, QStringLiteral("print"));
    // Nothing was printed, so no chosen entry gets a print date.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(printedOf(ids_[i]).isEmpty()) << i;
}

} // namespace
