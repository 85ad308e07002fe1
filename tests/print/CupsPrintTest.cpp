// Printing to real CUPS queues of a server the test starts itself (skipped where CUPS
// cannot be started): `zefo printers` and `zefo print --printer` with PIT-37 — the
// queue's job is the PDF route's pages, a deleted, stopped or refusing queue is an
// error naming it and leaves no job — and, in the process, the system printer target
// choosing the queue and copies in the print dialog, a deleted queue answered with
// another, a stopped one with a PDF file, and the printer settings of F10 going with
// the job of F8.

#include "PageEngineSupport.h"
#include "TestCups.h"
#include "tests/cli/ZefoRun.h"
#include "tests/support/PdfPages.h"
#include "tests/support/TestEnv.h"

#include "interfaces/ClassIds.h"
#include "interfaces/IQuarnDruk.h"
#include "interfaces/IQuarnPrintManager.h"
#include "platform/com/ComCreate.h"
#include "print/preview/CupsQueues.h"
#include "print/preview/PrinterSettings.h"
#include "print/preview/SystemPrinter.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QSet>
#include <QStyle>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <functional>

namespace quarn::test {

namespace {

const QByteArray kReturn = "1=5260000123\r\n7=Urząd Skarbowy Kraków-Podgórze\r\n12=KOWALSKI\r\n13=JAN\r\n6=X\r\n"
                           "44=48 000,00\r\n45=1 146,00\r\n48=6 480,00\r\n98=8 980,80\r\n112=2 926,44\r\n";

// A word of a PDF file's text, with its page and where it starts (points).
struct PlacedWord {
    int page = 0;
    QString text;
    double x = 0;
    double y = 0;
};

QList<PlacedWord> placedWords(const QString& pdf)
{
    QString html;
    if (runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}, &html) != 0)
        return {};
    static const QRegularExpression item(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>([^<]*)</word>"));
    QList<PlacedWord> words;
    int page = 0;
    for (const QRegularExpressionMatch& m : item.globalMatch(html)) {
        if (m.captured(0).startsWith(QStringLiteral("<page")))
            ++page;
        else
            words << PlacedWord{page, m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()};
    }
    return words;
}

class CupsPrint : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server_ = TestCups::start(&whyNot_).release();
        if (!server_)
            return;
        registerLibrary(binDir() + QStringLiteral("zefo_2000.so"));
        registerLibrary(binDir() + QStringLiteral("quarn_obliczenia.so"));
        registerLibrary(binDir() + QStringLiteral("quarnprintmanager.so"));
    }
    static void TearDownTestSuite()
    {
        delete server_;
        server_ = nullptr;
        cups::setServer({});
    }
    void SetUp() override
    {
        if (!server_)
            GTEST_SKIP() << "CUPS cannot be started here: " << whyNot_.toStdString();
        cups::setServer(server_->socket());
    }
    Outcome print(const QStringList& args) const
    {
        return zefo(QStringList{QStringLiteral("print"), QStringLiteral("PIT-37")} + args, kReturn, server_->environment());
    }
    QString path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
    // PIT-37's form object holding the return, recalculated.
    static void filledPit37(ComPtr<IQuarnDruk>& form)
    {
        ASSERT_EQ(com::createInstance(CLSID_Pit37_2000, form), S_OK);
        ASSERT_EQ(form->put_Values(QString::fromUtf8(kReturn)), S_OK);
        ASSERT_EQ(form->Recalc(), S_OK);
    }

    static inline TestCups* server_ = nullptr;
    static inline QString whyNot_;
    QTemporaryDir dir_;
};

} // namespace

TEST_F(CupsPrint, QueuesAreListedWithTheDefault)
{
    ASSERT_TRUE(server_->addQueue(QStringLiteral("biuro")));
    ASSERT_TRUE(server_->addQueue(QStringLiteral("dom")));
    ASSERT_TRUE(server_->setDefault(QStringLiteral("dom")));
    const Outcome r = zefo({QStringLiteral("printers")}, {}, server_->environment());
    ASSERT_EQ(r.status, 0) << r.err.constData();
    const QStringList lines = QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(lines.contains(QStringLiteral("biuro\tgotowa"))) << r.out.constData();
    EXPECT_TRUE(lines.contains(QStringLiteral("dom\tgotowa\tdomyślna"))) << r.out.constData();
    EXPECT_EQ(cups::defaultQueue(), QStringLiteral("dom"));
}

// Two queues: the job goes to the one named, with its copies, and holds the same pages
// as the PDF route.
TEST_F(CupsPrint, PitThirtySevenGoesToTheNamedQueueAsThePdfRouteDrawsIt)
{
    ASSERT_TRUE(server_->addQueue(QStringLiteral("lewa")));
    ASSERT_TRUE(server_->addQueue(QStringLiteral("prawa")));
    const Outcome sent = print({QStringLiteral("--printer"), QStringLiteral("prawa"), QStringLiteral("--copies"), QStringLiteral("2")});
    ASSERT_EQ(sent.status, 0) << sent.err.constData();
    const QStringList jobs = server_->waitForJobFiles(QStringLiteral("prawa"), 1);
    ASSERT_EQ(jobs.size(), 1) << server_->log().toStdString();
    EXPECT_TRUE(server_->jobFiles(QStringLiteral("lewa")).isEmpty());
    EXPECT_EQ(readFile(jobs.front() + QStringLiteral(".copies")).trimmed(), QByteArray("2"));

    const Outcome pdf = print({QStringLiteral("-o"), path("pit37.pdf")});
    ASSERT_EQ(pdf.status, 0) << pdf.err.constData();
    const QByteArray fromQueue = pdfDrawn(jobs.front());
    ASSERT_FALSE(fromQueue.isEmpty());
    EXPECT_EQ(fromQueue, pdfDrawn(path("pit37.pdf")));
}

TEST_F(CupsPrint, DeletedStoppedOrRefusingQueueIsNamedAndGetsNoJob)
{
    struct Case {
        const char* queue;
        bool (TestCups::*spoil)(const QString&);
        const char* said;
    };
    const Case cases[] = {{"usunieta", &TestCups::deleteQueue, "Drukarki „usunieta” nie ma"},
                          {"zatrzymana", &TestCups::stopQueue, "Drukarka „zatrzymana” jest zatrzymana"},
                          {"odmawia", &TestCups::rejectJobs, "Drukarka „odmawia” nie przyjmuje zadań"}};
    for (const Case& c : cases) {
        const QString queue = QString::fromUtf8(c.queue);
        ASSERT_TRUE(server_->addQueue(queue));
        ASSERT_TRUE((server_->*c.spoil)(queue));
        const Outcome r = print({QStringLiteral("--printer"), queue});
        EXPECT_NE(r.status, 0) << c.queue;
        EXPECT_TRUE(QString::fromUtf8(r.err).contains(QString::fromUtf8(c.said))) << r.err.constData();
        EXPECT_TRUE(server_->waitForJobFiles(queue, 1).isEmpty()) << c.queue;
    }
}

// In the program: the print dialog chooses the queue, the copies and the pages; a
// queue deleted since then is named, and the pages go to the printer chosen instead.
TEST_F(CupsPrint, DialogChoosesTheQueueAndADeletedOneIsAnsweredWithAnother)
{
    ASSERT_TRUE(server_->addQueue(QStringLiteral("pierwsza")));
    ASSERT_TRUE(server_->addQueue(QStringLiteral("druga")));
    TMWPrintObject engine;
    TSystemPrinterTarget printer;
    engine.setTarget(&printer);
    engine.Measurement = mtMM;
    engine.PaperSize = PAPER_A4;
    engine.ShowPrintDialog = true;
    const auto printThreePages = [&] {
        EXPECT_TRUE(engine.BeginDocument());
        for (int page = 1; page <= 3; ++page) {
            if (page > 1)
                engine.NewPage();
            engine.WriteText(QStringLiteral("Strona %1").arg(page), 20, 20);
        }
        return engine.EndDocument();
    };

    {
        dialogs::ScriptedAnswers answers;
        dialogs::Reply choice;
        QStringList names;
        for (const cups::Queue& q : cups::queues())
            names << q.name;
        choice.index = static_cast<int>(names.indexOf(QStringLiteral("druga")));
        choice.lines = QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("3")};
        answers.then(choice);
        EXPECT_TRUE(printThreePages());
        ASSERT_EQ(answers.asked().size(), 1);
        EXPECT_EQ(answers.asked().front().type, QStringLiteral("print"));
        EXPECT_TRUE(answers.asked().front().items.contains(QStringLiteral("pierwsza")));
        const QStringList jobs = server_->waitForJobFiles(QStringLiteral("druga"), 1);
        ASSERT_EQ(jobs.size(), 1);
        EXPECT_EQ(readFile(jobs.front() + QStringLiteral(".copies")).trimmed(), QByteArray("3"));
        QString info;
        runProgram(QStringLiteral("pdfinfo"), {jobs.front()}, &info);
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
    }

    ASSERT_TRUE(server_->deleteQueue(QStringLiteral("druga")));
    {
        dialogs::ScriptedAnswers answers;
        answers.then(dialogs::Reply{}); // the dialog as it stands: the queue chosen before
        dialogs::Reply instead;
        instead.text = QStringLiteral("pierwsza");
        answers.then(instead);
        EXPECT_TRUE(printThreePages());
        ASSERT_EQ(answers.asked().size(), 2);
        EXPECT_EQ(answers.asked().at(1).type, QStringLiteral("printerproblem"));
        EXPECT_TRUE(answers.asked().at(1).text.contains(QStringLiteral("„druga”"))) << answers.asked().at(1).text.toStdString();
        EXPECT_EQ(server_->waitForJobFiles(QStringLiteral("pierwsza"), 1).size(), 1);
        EXPECT_EQ(printer.deliveredTo(), QStringLiteral("pierwsza"));
    }
}

// In the program, a stopped queue: the question names it, and the printout saved as a
// PDF file instead is the whole printout; the queue, started again, gets no job.
TEST_F(CupsPrint, StoppedQueueIsNamedAndThePrintoutSavedAsPdfInstead)
{
    ASSERT_TRUE(server_->addQueue(QStringLiteral("wstrzymana")));
    ASSERT_TRUE(server_->stopQueue(QStringLiteral("wstrzymana")));
    TMWPrintObject engine;
    TSystemPrinterTarget printer;
    printer.setPrinterName(QStringLiteral("wstrzymana"));
    engine.setTarget(&printer);
    engine.Measurement = mtMM;
    engine.PaperSize = PAPER_A4;
    engine.ShowPrintDialog = false;
    const QString pdf = dir_.filePath(QStringLiteral("zamiast.pdf"));
    dialogs::ScriptedAnswers answers;
    dialogs::Reply instead;
    instead.text = QStringLiteral("Zapisz wydruk do pliku PDF…");
    answers.then(instead).thenText(pdf);
    ASSERT_TRUE(engine.BeginDocument());
    engine.WriteText(QStringLiteral("Strona 1"), 20, 20);
    engine.NewPage();
    engine.WriteText(QStringLiteral("Strona 2"), 20, 20);
    EXPECT_TRUE(engine.EndDocument());
    ASSERT_GE(answers.asked().size(), 1);
    EXPECT_EQ(answers.asked().front().type, QStringLiteral("printerproblem"));
    EXPECT_TRUE(answers.asked().front().text.contains(QStringLiteral("Drukarka „wstrzymana” jest zatrzymana")))
        << answers.asked().front().text.toStdString();
    EXPECT_EQ(printer.deliveredTo(), pdf);
    QString info;
    runProgram(QStringLiteral("pdfinfo"), {pdf}, &info);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
    ASSERT_TRUE(server_->startQueue(QStringLiteral("wstrzymana")));
    EXPECT_TRUE(server_->waitForJobFiles(QStringLiteral("wstrzymana"), 1).isEmpty());
}

// The print manager's window of a form, run as the form's print operation runs it; in
// it `user` acts once the window has the focus, then Esc closes it. Keys go to the
// focused widget, clicks to the real controls.
void inPrintManager(IQuarnDruk* form, const std::function<void(QWidget&)>& user)
{
    ComPtr<IQuarnPrintManager> manager;
    ASSERT_EQ(com::createInstance(CLSID_QuarnPrintManager, manager), S_OK);
    ASSERT_EQ(manager->put_FormObject(form), S_OK);
    bool ran = false;
    QTimer::singleShot(0, [&] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        user(*window);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ran = true;
    });
    int result = 0;
    ASSERT_EQ(manager->Execute(&result), S_OK);
    ASSERT_EQ(manager->put_FormObject(nullptr), S_OK);
    EXPECT_TRUE(ran);
}

void pressInWindow(QWidget& window, Qt::Key key)
{
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(focused && (focused == &window || window.isAncestorOf(focused)));
    QTest::keyClick(focused, key);
}

// F8 in the print manager's window: the print dialog (through the dialog seam) chooses
// the queue, the pages and the copies, and the queue's job is the PDF route's printout
// of those pages. The queue chosen is remembered for the form in the settings: the next
// F8, in a print manager of its own, offers it first; another form still gets the
// default queue.
TEST_F(CupsPrint, F8InThePrintManagerPrintsWhatTheDialogChoseAndRemembersTheQueue)
{
    ASSERT_TRUE(server_->addQueue(QStringLiteral("biurowa")));
    ASSERT_TRUE(server_->addQueue(QStringLiteral("domowa")));
    ASSERT_TRUE(server_->setDefault(QStringLiteral("biurowa")));
    ComPtr<IQuarnDruk> form;
    ASSERT_NO_FATAL_FAILURE(filledPit37(form));
    QStringList names;
    for (const cups::Queue& q : cups::queues())
        names << q.name;

    {
        dialogs::ScriptedAnswers answers;
        dialogs::Reply choice;
        choice.index = static_cast<int>(names.indexOf(QStringLiteral("domowa")));
        choice.lines = QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2")};
        answers.then(choice);
        inPrintManager(form.get(), [](QWidget& window) { pressInWindow(window, Qt::Key_F8); });
        ASSERT_EQ(answers.asked().size(), 1) << answers.asked().front().text.toStdString();
        EXPECT_EQ(answers.asked().front().type, QStringLiteral("print"));
        EXPECT_EQ(answers.asked().front().text, QStringLiteral("3")); // the pages offered
    }
    const QStringList jobs = server_->waitForJobFiles(QStringLiteral("domowa"), 1);
    ASSERT_EQ(jobs.size(), 1) << server_->log().toStdString();
    EXPECT_TRUE(server_->jobFiles(QStringLiteral("biurowa")).isEmpty());
    EXPECT_EQ(readFile(jobs.front() + QStringLiteral(".copies")).trimmed(), QByteArray("2"));

    // The PDF route of the same pages: page 3 unticked, "Drukuj do pliku PDF…".
    const QString pdf = QDir(dir_.path()).filePath(QStringLiteral("strony.pdf"));
    {
        dialogs::ScriptedAnswers answers;
        answers.thenText(pdf);
        inPrintManager(form.get(), [](QWidget& window) {
            QTest::mouseClick(window.findChild<QCheckBox*>(QStringLiteral("page3")), Qt::LeftButton);
            QTest::mouseClick(window.findChild<QToolButton*>(QStringLiteral("btnPdf")), Qt::LeftButton);
        });
    }
    const QByteArray fromQueue = pdfDrawn(jobs.front());
    ASSERT_FALSE(fromQueue.isEmpty());
    EXPECT_EQ(fromQueue, pdfDrawn(pdf));

    // The dialog left as it stands: the queue chosen last for PIT-37.
    {
        dialogs::ScriptedAnswers answers;
        answers.then(dialogs::Reply{});
        inPrintManager(form.get(), [](QWidget& window) { pressInWindow(window, Qt::Key_F8); });
        EXPECT_EQ(server_->waitForJobFiles(QStringLiteral("domowa"), 2).size(), 2);
        EXPECT_TRUE(server_->jobFiles(QStringLiteral("biurowa")).isEmpty());
    }
    // PIT-O has no queue of its own yet: the default.
    ComPtr<IQuarnDruk> other;
    ASSERT_EQ(com::createInstance(CLSID_PitO_2000, other), S_OK);
    ASSERT_EQ(other->SetDefaultValues(), S_OK);
    {
        dialogs::ScriptedAnswers answers;
        answers.then(dialogs::Reply{});
        inPrintManager(other.get(), [](QWidget& window) { pressInWindow(window, Qt::Key_F8); });
        EXPECT_EQ(server_->waitForJobFiles(QStringLiteral("biurowa"), 1).size(), 1);
    }
}

// A window as it is drawn: saved as a picture beside the test (to be looked at), not
// blank, every text of its labels, buttons and lists whole (as wide and high as it
// needs), every control inside the window, and no two controls on one another.
void expectDrawnWhole(QWidget& window, const QString& name)
{
    const QImage picture = window.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QStringLiteral(ZEFO_TEST_BIN_DIR "/%1.png").arg(name)));
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2)
            colours.insert(picture.pixel(x, y));
    EXPECT_GT(colours.size(), 3) << name.toStdString() << ": blank";

    QList<QWidget*> controls;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window) || !(qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w)))
            continue;
        // Parts of a control (a combo box's own button) are the control's business.
        if (qobject_cast<QComboBox*>(w->parentWidget()))
            continue;
        controls << w;
        const QString what = name + QStringLiteral(": ") + w->objectName() + u' ' + w->metaObject()->className();
        // The text's own width, and a check box's square beside it.
        QString text;
        int beside = 0;
        if (auto* l = qobject_cast<QLabel*>(w))
            text = l->wordWrap() ? QString() : l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        else if (auto* c = qobject_cast<QComboBox*>(w))
            text = c->currentText(), beside = w->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        if (qobject_cast<QCheckBox*>(w))
            beside = w->style()->pixelMetric(QStyle::PM_IndicatorWidth)
                     + w->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
        text.remove(u'&');
        for (const QString& line : text.split(u'\n'))
            EXPECT_GE(w->width(), w->fontMetrics().horizontalAdvance(line) + beside) << what.toStdString();
        EXPECT_GE(w->height(), w->fontMetrics().height()) << what.toStdString();
        const QRect inWindow(w->mapTo(&window, QPoint()), w->size());
        EXPECT_TRUE(window.rect().contains(inWindow)) << what.toStdString();
    }
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j) {
            if (controls[i]->isAncestorOf(controls[j]) || controls[j]->isAncestorOf(controls[i]))
                continue;
            const QRect a(controls[i]->mapTo(&window, QPoint()), controls[i]->size());
            const QRect b(controls[j]->mapTo(&window, QPoint()), controls[j]->size());
            EXPECT_FALSE(a.intersects(b)) << name.toStdString() << ": " << controls[i]->objectName().toStdString() << " "
                                          << controls[i]->metaObject()->className() << " on "
                                          << controls[j]->objectName().toStdString() << " "
                                          << controls[j]->metaObject()->className();
        }
}

// Runs `look` on the first modal window of kind W (named `name` when one is given) to
// open, then closes it if it is still open.
template <class W>
void whenOpened(const std::function<void(QWidget&)>& look, bool* seen, const QString& name = {})
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, look, seen, name] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || !qobject_cast<W*>(window) || !window->isVisible() || (!name.isEmpty() && window->objectName() != name))
            return;
        poll->stop();
        poll->deleteLater();
        look(*window);
        *seen = true;
        // Closed, unless `look` closed it.
        if (window->isVisible())
            static_cast<QDialog*>(window)->reject();
    });
    poll->start(20);
}

// The window made the active one, itself and not only through a window it belongs to
// (a dialog counts as active while its parent is), so that the focus is in it.
bool makeActive(QWidget& window)
{
    return QTest::qWaitFor(
        [&] {
            window.activateWindow();
            return QApplication::activeWindow() == &window;
        },
        5000);
}

// Chooses the entry of the focused list that holds `value`, with the arrow keys.
void chooseWithKeys(QWidget& dialog, const char* list, const QString& value)
{
    auto* box = dialog.findChild<QComboBox*>(QString::fromLatin1(list));
    ASSERT_NE(box, nullptr) << list;
    ASSERT_EQ(QApplication::focusWidget(), box)
        << list << ": " << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
    const int wanted = box->findData(value);
    ASSERT_GE(wanted, 0) << list << ": " << value.toStdString();
    while (box->currentIndex() != wanted) {
        const int before = box->currentIndex();
        QTest::keyClick(box, box->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_NE(box->currentIndex(), before) << list;
    }
}

// "Ustawienia drukarki" (F10) chooses the printer, its tray, both sides and a resolution
// with the keys; F8 then prints with the print dialog left as it stands. The queue's job
// carries the choices (as the server keeps them and as the printer's driver gets them)
// and the script's sheet (A4, where the queue would take Letter); its pages are the
// PDF route's.
TEST_F(CupsPrint, F10SettingsGoWithTheF8JobAndTheScriptKeepsItsSheet)
{
    ASSERT_TRUE(server_->addQueue(QStringLiteral("zwykla")));
    ASSERT_TRUE(server_->addQueueWithChoices(QStringLiteral("z-podajnikami")));
    ASSERT_TRUE(server_->setDefault(QStringLiteral("zwykla")));
    ComPtr<IQuarnDruk> form;
    ASSERT_NO_FATAL_FAILURE(filledPit37(form));

    bool setUp = false;
    bool opened = false;
    int printAsked = 0;
    inPrintManager(form.get(), [&](QWidget& window) {
        whenOpened<QDialog>(
            [&](QWidget& dialog) {
                ASSERT_TRUE(makeActive(dialog));
                chooseWithKeys(dialog, "cbPrinter", QStringLiteral("z-podajnikami"));
                const struct {
                    const char* list;
                    const char* value;
                } choices[] = {{"cbTray", "tray-2"}, {"cbSides", "two-sided-long-edge"}, {"cbResolution", "300dpi"}};
                for (const auto& c : choices) {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    chooseWithKeys(dialog, c.list, QString::fromLatin1(c.value));
                }
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                setUp = !dialog.isVisible();
            },
            &opened, QStringLiteral("frmPrinterSettings"));
        pressInWindow(window, Qt::Key_F10);
        ASSERT_TRUE(makeActive(window)); // back in the print manager
        dialogs::ScriptedAnswers answers;
        answers.then(dialogs::Reply{});
        pressInWindow(window, Qt::Key_F8);
        printAsked = static_cast<int>(answers.asked().size());
        if (printAsked == 1) {
            EXPECT_EQ(answers.asked().front().type, QStringLiteral("print"));
        }
    });
    ASSERT_TRUE(opened);
    ASSERT_TRUE(setUp);
    EXPECT_EQ(printAsked, 1);
    const QStringList jobs = server_->waitForJobFiles(QStringLiteral("z-podajnikami"), 1);
    ASSERT_EQ(jobs.size(), 1) << server_->log().toStdString();
    EXPECT_TRUE(server_->jobFiles(QStringLiteral("zwykla")).isEmpty());

    const QMap<QString, QString> job = server_->jobAttributes(jobs.front());
    EXPECT_EQ(job.value(QStringLiteral("sides")), QStringLiteral("two-sided-long-edge"));
    EXPECT_EQ(job.value(QStringLiteral("printer-resolution")), QStringLiteral("300dpi"));
    const QString media = job.value(QStringLiteral("media-col"));
    EXPECT_TRUE(media.contains(QStringLiteral("media-source=tray-2"))) << media.toStdString();
    EXPECT_TRUE(media.contains(QStringLiteral("media-size={x-dimension=21000 y-dimension=29700}"))) << media.toStdString();
    const QStringList driver = QString::fromUtf8(readFile(jobs.front() + QStringLiteral(".options"))).simplified().split(u' ');
    for (const char* option : {"InputSlot=Tray2", "Duplex=DuplexNoTumble", "PageSize=A4"})
        EXPECT_TRUE(driver.contains(QString::fromLatin1(option))) << option << ": " << driver.join(u' ').toStdString();

    const QString pdf = QDir(dir_.path()).filePath(QStringLiteral("pit37.pdf"));
    {
        dialogs::ScriptedAnswers answers;
        answers.thenText(pdf);
        inPrintManager(form.get(), [](QWidget& window) {
            QTest::mouseClick(window.findChild<QToolButton*>(QStringLiteral("btnPdf")), Qt::LeftButton);
        });
    }
    QString queued, route;
    runProgram(QStringLiteral("pdfinfo"), {jobs.front()}, &queued);
    runProgram(QStringLiteral("pdfinfo"), {pdf}, &route);
    const QRegularExpression sheet(QStringLiteral("Pages:\\s+\\d+|Page size:[^\\n]*"));
    QStringList queuedSheet, routeSheet;
    for (const auto& m : sheet.globalMatch(queued))
        queuedSheet << m.captured();
    for (const auto& m : sheet.globalMatch(route))
        routeSheet << m.captured();
    ASSERT_EQ(routeSheet.size(), 2) << route.toStdString();
    EXPECT_EQ(queuedSheet, routeSheet);
    // Drawn at 300 dpi rather than the PDF route's 600, every line stands where the PDF
    // route puts it and starts there, to within a pixel of the coarser grid (0.24 pt)
    // and the rounding of both. (Further along a line the words may drift by a point or
    // so: type is sized in whole pixels of the surface, 9 pt being 37.5 pixels at 300 dpi
    // and drawn at 38.)
    const QList<PlacedWord> queuedWords = placedWords(jobs.front());
    const QList<PlacedWord> routeWords = placedWords(pdf);
    ASSERT_GT(routeWords.size(), 50);
    ASSERT_EQ(queuedWords.size(), routeWords.size());
    double furthest = 0;
    int lines = 0;
    for (qsizetype i = 0; i < routeWords.size(); ++i) {
        const PlacedWord& q = queuedWords[i];
        const PlacedWord& r = routeWords[i];
        EXPECT_EQ(q.text, r.text) << i;
        EXPECT_EQ(q.page, r.page) << i;
        furthest = std::max(furthest, std::abs(q.y - r.y));
        if (i == 0 || r.page != routeWords[i - 1].page || std::abs(r.y - routeWords[i - 1].y) > 0.01) {
            ++lines;
            furthest = std::max(furthest, std::abs(q.x - r.x));
        }
    }
    EXPECT_GT(lines, 20);
    EXPECT_LE(furthest, 0.5) << "points";
}

// The printer's dialogs of the program drawn offscreen: "Ustawienia drukarki" (F10),
// the question after a printer problem, and the print manager's own window.
TEST_F(CupsPrint, PrinterDialogsAreDrawnWithEveryTextWhole)
{
    ASSERT_TRUE(server_->addQueue(QStringLiteral("biuro")));
    ASSERT_TRUE(server_->addQueueWithChoices(QStringLiteral("pracownia-na-pietrze")));
    TSystemPrinterTarget printer;
    printer.setPrinterName(QStringLiteral("pracownia-na-pietrze"));
    printer.setOption(QStringLiteral("sides"), QStringLiteral("two-sided-long-edge"));
    printer.setOption(QStringLiteral("media-source"), QStringLiteral("manual"));
    bool seen = false;
    whenOpened<QDialog>([](QWidget& w) { expectDrawnWhole(w, QStringLiteral("ustawienia-drukarki")); }, &seen);
    EXPECT_FALSE(setUpPrinter(printer));
    EXPECT_TRUE(seen);

    // A queue gone since it was chosen: the question names it and offers the others.
    ASSERT_TRUE(server_->addQueue(QStringLiteral("usunieta")));
    ASSERT_TRUE(server_->deleteQueue(QStringLiteral("usunieta")));
    TMWPrintObject engine;
    engine.setTarget(&printer);
    engine.Measurement = mtMM;
    engine.PaperSize = PAPER_A4;
    engine.ShowPrintDialog = false;
    printer.setPrinterName(QStringLiteral("usunieta"));
    seen = false;
    whenOpened<QInputDialog>(
        [](QWidget& w) {
            expectDrawnWhole(w, QStringLiteral("problem-z-drukarka"));
            QStringList buttons;
            for (const QAbstractButton* b : w.findChildren<QAbstractButton*>())
                buttons << b->text();
            EXPECT_TRUE(buttons.contains(QStringLiteral("Anuluj"))) << buttons.join(u' ').toStdString();
        },
        &seen);
    ASSERT_TRUE(engine.BeginDocument());
    engine.WriteText(QStringLiteral("Strona 1"), 20, 20);
    EXPECT_FALSE(engine.EndDocument());
    EXPECT_TRUE(seen);

    ComPtr<IQuarnDruk> form;
    ASSERT_EQ(com::createInstance(CLSID_Pit37_2000, form), S_OK);
    inPrintManager(form.get(), [](QWidget& window) { expectDrawnWhole(window, QStringLiteral("wydruk")); });
}

} // namespace quarn::test
