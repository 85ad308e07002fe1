// The progress of a long print job: the window with "Przerwij" on its own, and the
// script printer showing it for a job that takes long and ending the job cleanly when
// the button is pressed.

#include "ScriptTestSupport.h"

#include "platform/Dialogs.h"
#include "print/preview/PreviewForm.h"
#include "print/preview/PrintProgress.h"
#include "print/printer/ScriptPrinter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace quarn::test {

namespace {

// Looks at the top-level windows every few milliseconds while a job runs (its progress
// window lets the events through) and does what the test asks with them.
class Watcher {
public:
    // Each 5 ms tick passes every visible top-level widget to the callback. Ticks arrive only
    // while events are processed, which during a job happens through the progress window. The
    // timer dies with the Watcher.
    explicit Watcher(std::function<void(QWidget&)> look)
        : look_(std::move(look))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    look_(*w);
        });
        timer_.start(5);
    }

private:
    std::function<void(QWidget&)> look_;
    QTimer timer_;
};

// A one-page script whose REPEAT line makes the job long enough for the progress window to show
// and be stopped.
const QString kLongJob = QStringLiteral("PAGE\r\n"
                                        "REPEAT A,B,0,0.001,100000000\r\n"
                                        "LABEL A\r\n"
                                        "T=10,10|x\r\n"
                                        "LABEL B\r\n");

} // namespace

// For each of the three ways of stopping, a zero-delay window shows modally at its first step with
// that step's text. Stopping marks it stopped and hides it, and any later step returns false.
TEST(PrintProgressWindow, ShowsAfterItsDelayAndPrzerwijEscOrTheCloseBoxStopTheJob)
{
    struct Case {
        const char* what;
        std::function<void(TPrintProgress&)> stop;
    };
    const Case cases[] = {
        {"Przerwij", [](TPrintProgress& w) { w.btnPrzerwij->click(); }},
        {"Esc",
         [](TPrintProgress& w) {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&w, &esc);
         }},
        {"close box", [](TPrintProgress& w) { w.close(); }},
    };
    for (const Case& c : cases) {
        // The last argument is the delay before showing; 0 shows the window at the first step.
        TPrintProgress window(QStringLiteral("Drukowanie"), nullptr, 0);
        EXPECT_TRUE(window.step(QStringLiteral("strona 1"))) << c.what;
        EXPECT_TRUE(window.isVisible()) << c.what;
        EXPECT_TRUE(window.isModal()) << c.what;
        EXPECT_EQ(window.lbText->text(), QStringLiteral("strona 1")) << c.what;
        EXPECT_EQ(window.btnPrzerwij->text(), QStringLiteral("Przerwij")) << c.what;
        c.stop(window);
        EXPECT_TRUE(window.stopped()) << c.what;
        EXPECT_FALSE(window.isVisible()) << c.what;
        EXPECT_FALSE(window.step(QStringLiteral("strona 2"))) << c.what;
    }
}

TEST(PrintProgressWindow, ShortJobsAndPausesShowNothing)
{
    // With a 60 s delay, a thousand quick steps never reach it, so the window never appears.
    TPrintProgress window(QStringLiteral("Drukowanie"), nullptr, 60000);
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(window.step(QStringLiteral("strona")));
    EXPECT_FALSE(window.isVisible());

    TPrintProgress shown(QStringLiteral("Drukowanie"), nullptr, 0);
    ASSERT_TRUE(shown.step(QStringLiteral("strona")));
    ASSERT_TRUE(shown.isVisible());
    // pause hides the window without counting as a stop.
    shown.pause();
    EXPECT_FALSE(shown.isVisible());
    EXPECT_FALSE(shown.stopped());
}

class ScriptPrinterProgress : public ScriptTest {
protected:
    QString pdf() const { return dir_.filePath(QStringLiteral("out.pdf")); }

    // Output goes to a PDF in the test's folder, and a zero delay shows the progress window at the
    // first step.
    void SetUp() override
    {
        ScriptTest::SetUp();
        printer.PdfFile = pdf();
        printer.ShowProgress = true;
        printer.ProgressDelay = 0;
    }

    // Answers any dialog from a script; the checks require that nothing was asked.
    dialogs::ScriptedAnswers answers;
    TScriptPrinter printer;
};

TEST_F(ScriptPrinterProgress, PrzerwijEndsALongPrintOrPreviewCleanly)
{
    printer.ScriptFile = write(QStringLiteral("long.scr"), kLongJob);
    for (const bool preview : {false, true}) {
        SCOPED_TRACE(preview ? "preview" : "print");
        int progressSeen = 0, previewsSeen = 0;
        QString shownText;
        // Stops the job on the first sight of its progress window and closes any preview that
        // opens. Once clicked, the window is hidden, so it is seen only once. The job returns
        // false, shows the first preparation step, and leaves no preview, no file and no question.
        const Watcher watcher([&](QWidget& w) {
            if (auto* progress = qobject_cast<TPrintProgress*>(&w)) {
                ++progressSeen;
                shownText = progress->lbText->text();
                progress->btnPrzerwij->click();
            } else if (qobject_cast<TPreviewForm*>(&w)) {
                ++previewsSeen;
                w.close();
            }
        });
        EXPECT_FALSE(preview ? printer.Preview() : printer.Print());
        EXPECT_EQ(progressSeen, 1);
        EXPECT_EQ(shownText, QStringLiteral("Przygotowanie wydruku: strona 1"));
        EXPECT_EQ(previewsSeen, 0);
        EXPECT_FALSE(QFile::exists(pdf()));
        EXPECT_TRUE(answers.asked().isEmpty());
    }
    // The window went with the job.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<TPrintProgress*>(w) && w->isVisible());

    // A short job prints as ever: the progress waits its delay and never shows.
    printer.ProgressDelay = TPrintProgress::kDelayMs;
    printer.ScriptFile = write(QStringLiteral("short.scr"), QStringLiteral("PAGE\r\nT=10,10|krótki\r\n"));
    int progressSeen = 0;
    const Watcher watcher([&](QWidget& w) { progressSeen += qobject_cast<TPrintProgress*>(&w) != nullptr; });
    EXPECT_TRUE(printer.Print());
    EXPECT_TRUE(QFile::exists(pdf()));
    EXPECT_EQ(progressSeen, 0);
}

TEST_F(ScriptPrinterProgress, PagesGoingOutShowTheirCountAndStopWithoutAFile)
{
    // Four hundred pages. The watcher waits until the label changes from preparing pages to
    // "Drukowanie", when pages are going out, and stops only then. No PDF is left behind.
    QString script;
    for (int i = 1; i <= 400; ++i)
        script += QStringLiteral("PAGE\r\nT=10,10|strona %1\r\n").arg(i);
    printer.ScriptFile = write(QStringLiteral("many.scr"), script);
    QString shownText;
    const Watcher watcher([&](QWidget& w) {
        if (auto* progress = qobject_cast<TPrintProgress*>(&w)) {
            shownText = progress->lbText->text();
            if (shownText.startsWith(QStringLiteral("Drukowanie")))
                progress->btnPrzerwij->click();
        }
    });
    EXPECT_FALSE(printer.Print());
    EXPECT_TRUE(shownText.startsWith(QStringLiteral("Drukowanie: strona "))) << shownText.toStdString();
    EXPECT_TRUE(shownText.endsWith(QStringLiteral(" z 400"))) << shownText.toStdString();
    EXPECT_FALSE(QFile::exists(pdf()));
    EXPECT_TRUE(answers.asked().isEmpty());
}

} // namespace quarn::test
