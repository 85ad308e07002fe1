// The print manager component through its interface, created by class identifier
// from the test's registry, with a form object of the test's own.

#include "tests/formsdb/FakeForm.h"

#include "interfaces/ClassIds.h"
#include "interfaces/IQuarnPrintManager.h"
#include "platform/CodePage.h"
#include "platform/Dialogs.h"
#include "platform/com/ComCreate.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace quarn::test {

namespace {

// The print manager window as a test reaches it: by the names of its controls (the
// window's class lives in the component library).
struct Window {
    // The reference is to the live modal window; a Window is only good inside the whenShown
    // callback.
    QWidget& w;
    QString windowTitle() const { return w.windowTitle(); }
    // findChild returns null when no QLineEdit has that name, so the name must exist or the call
    // crashes.
    QString text(const char* name) const { return w.findChild<QLineEdit*>(QLatin1String(name))->text(); }
    QCheckBox* page(int n) const { return w.findChild<QCheckBox*>(QStringLiteral("page%1").arg(n)); }
    QList<QCheckBox*> pages() const
    {
        QList<QCheckBox*> boxes;
        // Page boxes are named page1, page2 and so on; counting stops at the first missing number.
        for (int n = 1; page(n); ++n)
            boxes << page(n);
        return boxes;
    }
    QCheckBox* bigLetters() const { return w.findChild<QCheckBox*>(QStringLiteral("cbPrintBigLetters")); }
    void click(const char* name) const { w.findChild<QToolButton*>(QLatin1String(name))->click(); }
    void close() const { w.close(); }
};

// Runs f on the print manager window once it is shown modally.
void whenShown(std::function<void(Window&)> f)
{
    // A zero-delay single shot fires once an event loop runs, which here is the modal loop that
    // Execute starts, so whenShown must be called before Execute. An ASSERT in the lambda returns
    // only from the lambda.
    QTimer::singleShot(0, [f] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->objectName(), QStringLiteral("frmPrintManager"));
        Window access{*window};
        f(access);
    });
}

void press(Window& window, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&window.w, &event);
}

class PrintManager : public ::testing::Test {
protected:
    // The component library is registered once for the whole suite, before any SetUp creates the
    // manager.
    static void SetUpTestSuite() { ASSERT_TRUE(registerLibrary(binDir() + QStringLiteral("quarnprintmanager.so"))); }

    void SetUp() override
    {
        ASSERT_EQ(com::createInstance(CLSID_QuarnPrintManager, manager), S_OK);
        form = ComPtr<FakeForm>(new FakeForm);
        // The script has three pages. Page 1 prints box 16 at 10,10, and pages 2 and 3 print the
        // fixed words "druga" and "trzecia", so the PDF text shows which pages were printed.
        form->scriptFile = script(QStringLiteral("PAGE\r\nP16=10,10|\r\nPAGE\r\nT=10,10|druga\r\nPAGE\r\nT=10,10|trzecia\r\n"));
        // Box 16 holds Polish letters, so the capitals option and the encoding show up in the PDF
        // text.
        form->values = QStringLiteral("16=łódź\r\n");
        form->shortName = QStringLiteral("PIT-99");
        form->description1 = QStringLiteral("Kowalski");
        form->description2 = QStringLiteral("Jan");
        // Clearing it means a PDF target from the environment exists only in tests that set one;
        // TearDown clears it again for the next test.
        qunsetenv("ZEFO_PRINT_PDF");
    }
    void TearDown() override { qunsetenv("ZEFO_PRINT_PDF"); }

    QString script(const QString& text)
    {
        const QString path = dir.filePath(QStringLiteral("form.scr"));
        // The script is stored encoded as CP1250, not UTF-8.
        EXPECT_TRUE(writeFile(path, encode(text, CodePage::Cp1250)));
        return path;
    }
    QString pdf() const { return dir.filePath(QStringLiteral("out.pdf")); }
    QString pdfText()
    {
        QString text;
        EXPECT_EQ(runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf(), QStringLiteral("-")}, &text), 0);
        return text;
    }

    // The temporary folder holds the script and the PDF and is removed with the fixture.
    QTemporaryDir dir;
    // Records each dialog the component raises and supplies queued answers, such as the file name
    // from thenText.
    dialogs::ScriptedAnswers answers;
    ComPtr<IQuarnPrintManager> manager;
    ComPtr<FakeForm> form;
};

} // namespace

TEST_F(PrintManager, ExecuteShowsTheFormAndAPageBoxPerPageAndDetachesAfterwards)
{
    ASSERT_EQ(manager->put_FormObject(form.get()), S_OK);
    QStringList captions;
    whenShown([&](Window& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Wydruk"));
        EXPECT_EQ(w.text("EditCaption"), form->formName);
        // The script's name, not the folder the program keeps it in.
        EXPECT_EQ(w.text("EditFormName"), QFileInfo(form->scriptFile).fileName());
        EXPECT_FALSE(w.text("EditFormName").contains(u'/'));
        for (QCheckBox* box : w.pages()) {
            captions << box->text();
            EXPECT_TRUE(box->isChecked());
        }
        // Page 2 is unchecked before Escape; the result is still 1.
        w.page(2)->setChecked(false);
        press(w, Qt::Key_Escape);
    });
    int result = 0;
    ASSERT_EQ(manager->Execute(&result), S_OK);
    EXPECT_EQ(result, 1);
    // Each caption carries "&" before the page number, as a keyboard accelerator.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("strona &1"), QStringLiteral("strona &2"), QStringLiteral("strona &3")}));
    // The pointer starts non-null, so the null read back proves get_FormObject wrote it and that
    // Execute detached the form.
    IUnknown* attached = reinterpret_cast<IUnknown*>(1);
    ASSERT_EQ(manager->get_FormObject(&attached), S_OK);
    EXPECT_EQ(attached, nullptr);
}

TEST_F(PrintManager, ExecuteWithoutAFormShowsNothingAndLeavesTheResult)
{
    // 42 is a sentinel: with no form attached, Execute returns S_OK without writing the result.
    int result = 42;
    ASSERT_EQ(manager->Execute(&result), S_OK);
    EXPECT_EQ(result, 42);
}

TEST_F(PrintManager, F8PrintsTheChosenPagesToThePdfOfTheEnvironmentInCapitalsWhenAsked)
{
    qputenv("ZEFO_PRINT_PDF", QFile::encodeName(pdf()));
    ASSERT_EQ(manager->put_FormObject(form.get()), S_OK);
    whenShown([&](Window& w) {
        w.bigLetters()->setChecked(true);
        w.page(2)->setChecked(false);
        press(w, Qt::Key_F8);
        // The window stays open after F8 has printed.
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Wydruk"));
        w.close(); // the close box
    });
    int result = 0;
    ASSERT_EQ(manager->Execute(&result), S_OK);
    // Ending with the close box after a print gives 2, while Escape without printing gave 1.
    EXPECT_EQ(result, 2);
    const QString text = pdfText();
    // Capitals turn "łódź" into "ŁÓDŹ". "druga" missing and "trzecia" present show that page 2 was
    // skipped.
    EXPECT_TRUE(text.contains(QStringLiteral("ŁÓDŹ"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("druga")));
    EXPECT_TRUE(text.contains(QStringLiteral("trzecia")));
    EXPECT_TRUE(answers.asked().isEmpty());

    // The check box state comes back at the next run, from the settings file.
    bool checked = false;
    // Execute detached the form, so it is attached again for the second run.
    ASSERT_EQ(manager->put_FormObject(form.get()), S_OK);
    whenShown([&](Window& w) {
        checked = w.bigLetters()->isChecked();
        w.bigLetters()->setChecked(false);
        w.click("btnKoniec");
    });
    ASSERT_EQ(manager->Execute(&result), S_OK);
    EXPECT_TRUE(checked);
}

TEST_F(PrintManager, PdfTargetChosenInTheWindowOffersTheFormsName)
{
    answers.thenText(pdf());
    ASSERT_EQ(manager->put_FormObject(form.get()), S_OK);
    whenShown([&](Window& w) {
        w.click("btnPdf");
        w.click("btnKoniec");
    });
    int result = 0;
    ASSERT_EQ(manager->Execute(&result), S_OK);
    ASSERT_EQ(answers.asked().size(), 1);
    // The offered name ends as defaultPdfFileName builds it from "PIT-99", "Kowalski" and "Jan".
    EXPECT_TRUE(answers.asked().at(0).text.endsWith(QStringLiteral("PIT-99 Kowalski Jan.pdf")))
        << answers.asked().at(0).text.toStdString();
    // Lower case stays, because capitals were not chosen in this run.
    EXPECT_TRUE(pdfText().contains(QStringLiteral("łódź")));
}

TEST_F(PrintManager, ScriptsThatCannotPrintAreReportedAndLeaveNoFile)
{
    qputenv("ZEFO_PRINT_PDF", QFile::encodeName(pdf()));
    const QString missing = dir.filePath(QStringLiteral("brak.scr"));
    // A missing script; a script of one page while only page 3 is chosen.
    ASSERT_EQ(manager->put_FormObject(form.get()), S_OK);
    // The script path is changed after attaching, and the first message still names this path.
    form->scriptFile = missing;
    whenShown([&](Window& w) {
        press(w, Qt::Key_F8);
        w.click("btnKoniec");
    });
    int result = 0;
    ASSERT_EQ(manager->Execute(&result), S_OK);

    form->scriptFile = script(QStringLiteral("PAGE\r\nT=10,10|jedyna\r\n"));
    ASSERT_EQ(manager->put_FormObject(form.get()), S_OK);
    whenShown([&](Window& w) {
        // Only page 3 stays chosen, beyond the single page of the new script; this run gives the
        // analysis error.
        w.page(1)->setChecked(false);
        w.page(2)->setChecked(false);
        press(w, Qt::Key_F8);
        w.click("btnKoniec");
    });
    ASSERT_EQ(manager->Execute(&result), S_OK);

    // Neither failed run leaves a PDF behind.
    EXPECT_FALSE(QFile::exists(pdf()));
    QStringList texts;
    for (const auto& request : answers.asked())
        texts << request.text;
    // The two messages come in run order: the missing file with its path, then the analysis error.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Brak pliku wydruku ") + missing,
                                  QStringLiteral("Błąd analizy formularza wydruku!")}));
}

TEST_F(PrintManager, LongJobsShowTheirProgressAndPrzerwijEndsThemWithNothingPrintedOrShown)
{
    qputenv("ZEFO_PRINT_PDF", QFile::encodeName(pdf()));
    // Takes its time: a hundred million copies of one text, stopped by its limit only
    // after many seconds.
    form->scriptFile = script(QStringLiteral("PAGE\r\nREPEAT A,B,0,0.001,100000000\r\nLABEL A\r\nT=10,10|x\r\n"
                                             "LABEL B\r\n"));
    ASSERT_EQ(manager->put_FormObject(form.get()), S_OK);
    int progressSeen = 0, previewsSeen = 0;
    QString caption;
    // The job lets events through its progress window: the test presses "Przerwij" as
    // soon as the window is there, and would close a preview that should not come.
    QTimer watcher;
    // Every 10 ms, visible top-level windows are checked while the job runs and lets events
    // through.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            if (w->objectName() == u"frmPrintProgress") {
                ++progressSeen;
                caption = w->windowTitle();
                // Each progress window seen is interrupted at once, so no job reaches its end.
                w->findChild<QPushButton*>(QStringLiteral("btnPrzerwij"))->click();
            } else if (w->inherits("quarn::TPreviewForm")) {
                ++previewsSeen;
                w->close();
            }
        }
    });
    watcher.start(10);
    // Both start true, so a callback that never ran would fail the checks below.
    bool printed = true, previewed = true;
    whenShown([&](Window& w) {
        press(w, Qt::Key_F8);
        // F8 has finished by now, interrupted, so the file's absence is checked after the job.
        printed = QFile::exists(pdf());
        press(w, Qt::Key_F9);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Wydruk"));
        // A preview seen here would already have been closed and counted by the watcher.
        previewed = previewsSeen > 0;
        w.click("btnKoniec");
    });
    int result = 0;
    ASSERT_EQ(manager->Execute(&result), S_OK);
    // Two progress windows were seen: one for the F8 job and one for the F9 job, each stopped on
    // first sight.
    EXPECT_EQ(progressSeen, 2);
    EXPECT_EQ(caption, QStringLiteral("Drukowanie"));
    EXPECT_FALSE(printed);
    EXPECT_FALSE(previewed);
    EXPECT_FALSE(QFile::exists(pdf()));
    EXPECT_TRUE(answers.asked().isEmpty());
}

TEST_F(PrintManager, DescriptionAndScriptCanBeSetAndPrintBeforeAnyRunReportsTheEmptyScript)
{
    // The description and the script name can be set and read back without a form or a run.
    ASSERT_EQ(manager->put_FormDescription(QStringLiteral("Opis")), S_OK);
    ASSERT_EQ(manager->put_FormFileName(QStringLiteral("x.scr")), S_OK);
    QString text;
    ASSERT_EQ(manager->get_FormDescription(&text), S_OK);
    EXPECT_EQ(text, QStringLiteral("Opis"));
    ASSERT_EQ(manager->get_FormFileName(&text), S_OK);
    EXPECT_EQ(text, QStringLiteral("x.scr"));
    qputenv("ZEFO_PRINT_PDF", QFile::encodeName(pdf()));
    // Print fails, writes no file and reports "Brak pliku wydruku" with no path after it.
    EXPECT_NE(manager->Print(), S_OK);
    EXPECT_FALSE(QFile::exists(pdf()));
    ASSERT_EQ(answers.asked().size(), 1);
    EXPECT_EQ(answers.asked().at(0).text, QStringLiteral("Brak pliku wydruku"));
}

} // namespace quarn::test
