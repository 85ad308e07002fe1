// The PIT-37 window driven offscreen: the spouse's controls, the copy of the address,
// the attachments and import menus, and the pages. Attachments are the stand-ins
// registered in the test's registry; their Execute is answered by the test's script.

#include "FakeServices.h"
#include "Pit37TestSupport.h"
#include "tests/forms/PageChecks.h"
#include "tests/forms/WindowTestSupport.h"

#include "forms/window/TfrmDruk.h"
#include "platform/BoxNumbers.h"
#include "platform/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;
using quarn::dialogs::Answer;
using quarn::dialogs::Reply;
using quarn::dialogs::ScriptedAnswers;

// The library path is fixed when the test is built, from the TEST_COMPONENT_DIR macro; it is
// registered once for the whole suite in SetUpTestSuite, not once per test.
const QString kAttachments = QStringLiteral(TEST_COMPONENT_DIR "/pit37_test_attachments.so");

// Each test gets a fresh harness built from pit37Class() and a fresh window from it. Box values a
// test sets before calling execute are what the window finds when it opens.
class Pit37Window : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(quarn::test::registerLibrary(kAttachments)); }

    void SetUp() override
    {
        // window_ only points into the harness's window and does not own it. It is checked here,
        // so test bodies may dereference it without checking again.
        window_ = harness_.window();
        ASSERT_TRUE(window_);
        // prepareNew runs before the test body, so every value a test sets afterwards overrides
        // the defaults of a new return.
        harness_.model().prepareNew();
    }

    // Execute with the steps run once the window is active; a window the steps leave
    // open is closed with result -1.
    int execute(const std::function<void()>& steps) { return harness_.execute(steps); }

    // Writes made through boxes() before execute are what the window shows; reads after execute
    // see whatever the window and its recalculations left behind.
    BoxModel& boxes() { return harness_.model().boxes(); }
    QWidget* control(int n) const { return harness_.control(n); }
    // The control is cast to QAbstractButton, so click is only meant for box numbers whose control
    // is a button, such as the taxation choices 6, 206 and 306.
    void click(int n) { QTest::mouseClick(qobject_cast<QAbstractButton*>(control(n)), Qt::LeftButton); }
    // The button is looked up by its object name on every call and is null if the window has none;
    // CaptionAndToolbar asserts on it before reading its text.
    QPushButton* copyButton() const { return window_->findChild<QPushButton*>(QStringLiteral("btnKopiujAdresMeza")); }
    static void key(int k) { FormWindowHarness::key(k); }
    // Pops the menu of a toolbar command up with its key, then chooses an entry.
    bool chooseFromMenu(int menuKey, const QString& menuName, const QString& entry)
    {
        // Visibility is read right after the key, before the menu is closed. The returned value
        // therefore tells whether the key opened the menu at all, whether or not the entry was
        // found.
        key(menuKey);
        auto* menu = window_->findChild<QMenu*>(menuName);
        const bool shown = menu && menu->isVisible();
        if (menu) {
            // The popup is closed before the entry is triggered, so the action's handler runs
            // without the menu still open. If no menu is found, nothing is triggered and the
            // result is false.
            menu->close();
            if (QAction* a = menu->findChild<QAction*>(entry))
                a->trigger();
        }
        return shown;
    }
    // The answer comes from the application's focus widget, so it only means something while the
    // window is active, that is inside the steps given to execute.
    bool focusedOn(int n) const { return QApplication::focusWidget() == control(n); }

    FormWindowHarness harness_{pit37Class()};
    TfrmDruk* window_ = nullptr;
};

// The spouse's boxes one types into; 101 is the spouse's but computed, so never open.
const int kSpouseBoxes[] = {24, 26, 30, 34, 35, 71, 72, 75, 76, 78, 79, 80, 83, 84, 85, 88, 89, 90, 93,
                            99, 103, 113, 115};

TEST_F(Pit37Window, CaptionAndToolbar)
{
    // Checks the caption, the object name, both toolbar commands (whose texts start with their
    // keys F9 and F10), the address-copy button and the three pages of the page control.
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("PIT-37"));
    EXPECT_EQ(window_->objectName(), QStringLiteral("frmPit37"));
    ASSERT_TRUE(window_->toolButton(QStringLiteral("btnZalaczniki")));
    EXPECT_EQ(window_->toolButton(QStringLiteral("btnZalaczniki"))->text(), QString::fromUtf8("F9 Załączniki"));
    ASSERT_TRUE(window_->toolButton(QStringLiteral("btnPobierzKPR")));
    EXPECT_EQ(window_->toolButton(QStringLiteral("btnPobierzKPR"))->text(), QStringLiteral("F10 Pobierz z..."));
    ASSERT_TRUE(copyButton());
    EXPECT_EQ(copyButton()->text(), QStringLiteral("kopiuj adres..."));
    ASSERT_TRUE(window_->pageControl());
    EXPECT_EQ(window_->pageControl()->count(), 3);
}

TEST_F(Pit37Window, SpouseControlsFollowTheTaxationChoice)
{
    // 80001 is odd so that halving shows: half is 40000.5, and the expected base of 40001 in box
    // 108 shows the half is rounded to a whole number.
    boxes().setValue(44, 80001);
    // A snapshot of one moment: whether the copy button shows, how many of the spouse's 23 typed
    // boxes are enabled, and the base read from box 108.
    struct State {
        bool button = false;
        int enabledSpouse = 0;
        double base = 0;
    };
    // The snapshots are taken in click order: alone at first, joint after 206, single parent after
    // 306, and alone again after 6.
    State alone, joint, parent, aloneAgain;
    // The flags start at the value each check rejects, so if the steps never ran, the EXPECTs
    // below fail instead of passing by default.
    bool nipOpen = false, computedOpen = true, spouseComputedOpen = true;
    const auto state = [&] {
        State s;
        s.button = copyButton()->isVisible();
        for (int n : kSpouseBoxes)
            s.enabledSpouse += control(n)->isEnabled() ? 1 : 0;
        s.base = boxes().value(108);
        return s;
    };
    // The steps only record values into locals. Every comparison is made after execute returns and
    // the window is closed.
    execute([&] {
        alone = state();
        nipOpen = control(2)->isEnabled();
        computedOpen = control(73)->isEnabled() || control(100)->isEnabled() || control(108)->isEnabled();
        click(206);
        joint = state();
        // This is read right after the click on 206, while joint taxation has opened the spouse's
        // typed boxes.
        spouseComputedOpen = control(101)->isEnabled() || control(73)->isEnabled();
        click(306);
        parent = state();
        click(6);
        aloneAgain = state();
    });
    // The count of listed spouse boxes, 23, which is what joint.enabledSpouse must reach.
    const int all = static_cast<int>(std::size(kSpouseBoxes));
    EXPECT_FALSE(alone.button);
    EXPECT_EQ(alone.enabledSpouse, 0);
    EXPECT_EQ(alone.base, 80001);
    EXPECT_TRUE(nipOpen);
    // Computed boxes never take typing, the spouse's not even in joint taxation.
    EXPECT_FALSE(computedOpen);
    EXPECT_FALSE(spouseComputedOpen);
    // Each click recalculated: the base is halved for spouses and single parents.
    EXPECT_TRUE(joint.button);
    EXPECT_EQ(joint.enabledSpouse, all);
    EXPECT_EQ(joint.base, 40001);
    EXPECT_FALSE(parent.button);
    EXPECT_EQ(parent.enabledSpouse, 0);
    EXPECT_EQ(parent.base, 40001);
    EXPECT_FALSE(aloneAgain.button);
    EXPECT_EQ(aloneAgain.base, 80001);
}

TEST_F(Pit37Window, SpouseControlsOpenWhenShownWithJointTaxation)
{
    // Joint taxation is set in the model before the window opens. The spouse's controls and the
    // copy button must therefore be open at show time, not only after a click.
    boxes().setBoolValue(206, true);
    bool button = false, open = false;
    execute([&] {
        button = copyButton()->isVisible();
        open = control(71)->isEnabled() && control(115)->isEnabled();
    });
    EXPECT_TRUE(button);
    EXPECT_TRUE(open);
}

TEST_F(Pit37Window, CopyAddressGivesTheSpouseTheTaxpayersAddress)
{
    // Nine address texts are placed in boxes 15 to 23. Box 24, the spouse's surname, lies just
    // before the target range and must survive the copy.
    const QStringList address = {QString::fromUtf8("mazowieckie"), QStringLiteral("warszawski"), QStringLiteral("Ursus"),
                                 QString::fromUtf8("Świerkowa"), QStringLiteral("12"), QStringLiteral("3"),
                                 QStringLiteral("Warszawa"), QStringLiteral("02-495"), QStringLiteral("Warszawa")};
    for (int i = 0; i < address.size(); ++i)
        boxes().setStringValue(15 + i, address[i]);
    boxes().setStringValue(24, QStringLiteral("Nowak"));
    execute([&] {
        // Joint taxation is chosen first, because the copy button is hidden when the taxpayer
        // files alone.
        click(206);
        QTest::mouseClick(copyButton(), Qt::LeftButton);
    });
    // The copy moves each box up by 12. For example, address[6] "Warszawa" sits in box 21 and is
    // expected in box 33.
    for (int i = 0; i < address.size(); ++i)
        EXPECT_EQ(boxes().stringValue(27 + i), address[i]) << 27 + i;
    EXPECT_EQ(boxes().stringValue(24), QStringLiteral("Nowak"));
}

TEST_F(Pit37Window, EscInAnAttachmentChangesNothing)
{
    // values() gives the text of every box, so one comparison covers the whole return.
    const QString before = boxes().values();
    ScriptedAnswers script;
    // Cancel answers the first request, which is the attachment's own window opened for the PIT-O
    // entry.
    script.thenAnswer(Answer::Cancel);
    bool shown = false;
    // F9 opens the attachments menu, and miPitO is the entry that is chosen.
    execute([&] { shown = chooseFromMenu(Qt::Key_F9, QStringLiteral("btnZalacznikiMenu"), QStringLiteral("miPitO")); });
    EXPECT_TRUE(shown);
    ASSERT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.asked()[0].type, QStringLiteral("attachment"));
    EXPECT_EQ(script.asked()[0].caption, QStringLiteral("PIT-O"));
    // Closing the window recalculates; an untouched new return stays as it was.
    EXPECT_EQ(boxes().values(), before);
}

TEST_F(Pit37Window, ConfirmedPitOFillsItsBoxes)
{
    // Joint taxation together with the taxpayer's income in 44 and the spouse's in 71 gives the
    // two incomes that box 107 adds up.
    boxes().setBoolValue(206, true);
    boxes().setValue(44, 50000);
    boxes().setValue(71, 20000);
    boxes().setValue(110, 5000);
    ScriptedAnswers script;
    Reply confirm;
    // Each reply line is a number in the attachment and its amount. From the assertions below, 27,
    // 28, 46 and 47 land in boxes 102, 103, 114 and 115, and box 37 marks the attachment as taken.
    confirm.lines = {QStringLiteral("27=1000"), QStringLiteral("28=400"), QStringLiteral("46=150"),
                     QStringLiteral("47=50")};
    script.then(confirm);
    QString shown102;
    const int result = execute([&] {
        chooseFromMenu(Qt::Key_F9, QStringLiteral("btnZalacznikiMenu"), QStringLiteral("miPitO"));
        // The cast is checked so that a control that is not a line edit leaves shown102 empty and
        // the comparison fails, rather than the test crashing.
        shown102 = qobject_cast<QLineEdit*>(control(102)) ? qobject_cast<QLineEdit*>(control(102))->text() : QString();
        // F2 confirms the window, which makes execute return 1.
        key(Qt::Key_F2);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(boxes().value(37), 1);
    EXPECT_EQ(boxes().value(102), 1000);
    EXPECT_EQ(boxes().value(103), 400);
    EXPECT_EQ(boxes().value(114), 150);
    EXPECT_EQ(boxes().value(115), 50);
    EXPECT_EQ(boxes().value(107), 68600); // 50 000 + 20 000 - 1 000 - 400
    EXPECT_EQ(shown102, QStringLiteral("1 000,00")); // the window shows what was taken over
    // Box 1000 keeps the attachment's lines as text, with each value written between %% markers
    // and formatted the way the window shows it.
    EXPECT_TRUE(boxes().stringValue(1000).contains(QStringLiteral("%%27=1 000,00%%")));
}

TEST_F(Pit37Window, ConfirmedPitDAsksWhichDeductionsToTake)
{
    ScriptedAnswers script;
    Reply confirm;
    // Only the amounts from 59 and 101 are expected to arrive, in boxes 104 and 117, after the
    // taxpayer's part is chosen; 56 and 98 are not checked.
    confirm.lines = {QStringLiteral("56=900"), QStringLiteral("59=500"), QStringLiteral("98=90"),
                     QStringLiteral("101=50")};
    Reply taxpayersPart;
    // The second reply answers the choice of deductions by index; that choice offers three items.
    taxpayersPart.index = 1;
    script.then(confirm).then(taxpayersPart);
    execute([&] { chooseFromMenu(Qt::Key_F9, QStringLiteral("btnZalacznikiMenu"), QStringLiteral("miPitD")); });
    ASSERT_EQ(script.asked().size(), 2);
    EXPECT_EQ(script.asked()[1].type, QStringLiteral("choice"));
    EXPECT_EQ(script.asked()[1].caption, QString::fromUtf8("PIT-D: Które odliczenia pobrać?"));
    EXPECT_EQ(script.asked()[1].items.size(), 3);
    // Box 36 is set to 1 when the PIT-D is taken.
    EXPECT_EQ(boxes().value(36), 1);
    EXPECT_EQ(boxes().value(104), 500);
    EXPECT_EQ(boxes().value(117), 50);
}

TEST_F(Pit37Window, FailingAttachmentSaysSoAndTheWindowStaysOpen)
{
    ScriptedAnswers script;
    Reply fail;
    // A reply whose text is "fail" makes the attachment fail. The window's error message then
    // becomes the script's second request.
    fail.text = QStringLiteral("fail");
    script.then(fail);
    bool open = false;
    execute([&] {
        chooseFromMenu(Qt::Key_F9, QStringLiteral("btnZalacznikiMenu"), QStringLiteral("miPitD"));
        // Visibility is read inside the steps, because once execute returns, a window left open
        // has been closed.
        open = window_->isVisible();
    });
    EXPECT_TRUE(open);
    ASSERT_EQ(script.asked().size(), 2);
    EXPECT_EQ(script.asked()[1].text, QString::fromUtf8("Błąd otwierania załącznika!"));
    EXPECT_EQ(script.asked()[1].kind, quarn::dialogs::Kind::Error);
}

TEST_F(Pit37Window, ImportMenuHandsTheFormToTheImporter)
{
    // The importer hands back 2500 as its amount; put_MOVAX gives it to the form with a COM-style
    // S_OK.
    const auto importer = make<FakeImporter>();
    importer->amount = 2500;
    ASSERT_EQ(harness_.form()->put_MOVAX(importer.get()), S_OK);
    bool shown = false;
    double income = -1;
    execute([&] {
        // The first entry is miPobierz_Zefo99. Box 46 is read straight after it, before the second
        // entry, miPobierz_MOVAX, is chosen.
        shown = chooseFromMenu(Qt::Key_F10, QStringLiteral("btnPobierzKPRMenu"), QStringLiteral("miPobierz_Zefo99"));
        income = boxes().value(46);
        chooseFromMenu(Qt::Key_F10, QStringLiteral("btnPobierzKPRMenu"), QStringLiteral("miPobierz_MOVAX"));
    });
    EXPECT_TRUE(shown);
    // The helper checks that the importer was called for the earlier import and then for the
    // ledger import, in that order, with the PIT-37 class id and the form itself.
    expectPreviousThenLedgerImport(*importer.get(), CLSID_Pit37_2000, static_cast<IUnknown*>(harness_.form()));
    EXPECT_EQ(income, 2500); // recalculated after the import
}

TEST_F(Pit37Window, ImportWithoutImporterDoesNothing)
{
    // No importer is set here. The empty script records any dialog that might appear, and the
    // values snapshot catches any change to the boxes.
    const QString before = boxes().values();
    ScriptedAnswers script;
    execute([&] { chooseFromMenu(Qt::Key_F10, QStringLiteral("btnPobierzKPRMenu"), QStringLiteral("miPobierz_MOVAX")); });
    EXPECT_TRUE(script.asked().isEmpty());
    EXPECT_EQ(boxes().values(), before);
}

TEST_F(Pit37Window, IncomeTableBoxesSitUnderTheirColumnHeadings)
{
    // Pensions have no costs or loss, the totals no loss: those cells are left empty.
    const QString przychod = QString::fromUtf8("Przychód"), koszty = QStringLiteral("Koszty"),
                  dochod = QString::fromUtf8("Dochód"), strata = QStringLiteral("Strata"),
                  zaliczka = QStringLiteral("Zaliczka");
    // Each row pairs a box number with the heading expected above it. Rows 49–51 and 67–70 are
    // shorter because of the empty cells.
    const struct {
        int box;
        QString heading;
    } cells[] = {
        {44, przychod}, {45, koszty}, {46, dochod}, {47, strata}, {48, zaliczka},
        {49, przychod}, {50, dochod}, {51, zaliczka},
        {52, przychod}, {53, koszty}, {54, dochod}, {55, strata}, {56, zaliczka},
        {57, przychod}, {58, koszty}, {59, dochod}, {60, strata}, {61, zaliczka},
        {62, przychod}, {63, koszty}, {64, dochod}, {65, strata}, {66, zaliczka},
        {67, przychod}, {68, koszty}, {69, dochod}, {70, zaliczka},
    };
    // The spouse's table is the taxpayer's table shifted by 27. For example, box 45 and box 72
    // both sit under "Koszty".
    for (int spouse : {0, 27})
        for (const auto& c : cells)
            EXPECT_EQ(headingOver(control(c.box + spouse)), c.heading) << "box " << c.box + spouse;
}

TEST_F(Pit37Window, EveryPageShowsItsRowsWholeWithoutScrollingSideways)
{
    // Joint taxation shows every section of the spouse as well.
    boxes().setBoolValue(206, true);
    // The window is shown directly, without execute, because only the layout is checked; it is
    // hidden again at the end.
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
    // The test's offscreen screen is 1024 x 768.
    EXPECT_LE(window_->frameGeometry().width(), window_->screen()->availableGeometry().width());
    EXPECT_LE(window_->frameGeometry().height(), window_->screen()->availableGeometry().height());
    QTabWidget* pages = window_->pageControl();
    ASSERT_TRUE(pages);
    for (int i = 0; i < pages->count(); ++i) {
        // Events are processed after each page switch so the page's layout is settled before
        // widths are read.
        pages->setCurrentIndex(i);
        QApplication::processEvents();
        // Every page must be a scroll area with a content widget; the content may not be wider
        // than the viewport, nor show a horizontal scroll bar.
        auto* scroll = qobject_cast<QScrollArea*>(pages->widget(i));
        ASSERT_TRUE(scroll && scroll->widget());
        EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width()) << "page " << i + 1;
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible()) << "page " << i + 1;
    }
    window_->hide();
}

TEST_F(Pit37Window, PagesAndTheirFirstBoxes)
{
    bool first = false, second = false, third = false, stayed = false, back = false;
    execute([&] {
        // The first boxes of the pages are 1, 42 and 110. PageDown on the last page stays on page
        // 3, and PageUp goes back one page.
        first = focusedOn(1);
        key(Qt::Key_PageDown);
        second = window_->activePage() == 2 && focusedOn(42);
        key(Qt::Key_PageDown);
        third = window_->activePage() == 3 && focusedOn(110);
        key(Qt::Key_PageDown);
        stayed = window_->activePage() == 3 && focusedOn(110);
        key(Qt::Key_PageUp);
        back = window_->activePage() == 2 && focusedOn(42);
    });
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    EXPECT_TRUE(third);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(back);
}

} // namespace

namespace {

// The checks before F2 and F8: an empty return is not confirmed until the user goes on
// anyway; a line of the check window leads back to its box; going on changes nothing.
TEST_F(Pit37Window, ChecksBeforeConfirmingLetTheUserFixOrGoOn)
{
    // The setting is global, so it is switched off again at 374, before any ASSERT below could
    // return early and leave it on for later tests.
    ASSERT_TRUE(quarn::setFormChecksShown(true));
    boxes().setStringValue(1, QStringLiteral("1234563219")); // a wrong check digit
    // Box 7 is filled so that no finding for "poz. 7" may appear, which the last check confirms.
    boxes().setStringValue(7, QString::fromUtf8("Urząd Skarbowy Warszawa-Mokotów"));
    ScriptedAnswers script;
    Reply fix;
    // No with index 0 means fixing the first line of the check window. The window stays open with
    // the focus on box 1. The second reply, Yes, goes on and confirms.
    fix.answer = Answer::No;
    fix.index = 0; // the first line: the NIP
    Reply goOn;
    goOn.answer = Answer::Yes;
    script.then(fix).then(goOn);
    bool openAfterFix = false;
    int focusedAfterFix = 0;
    QString before;
    const int result = execute([&] {
        key(Qt::Key_F2);
        openAfterFix = window_->isVisible();
        // The focused control carries its box number in the "boxNumber" property; 0 means nothing
        // had the focus.
        focusedAfterFix = QApplication::focusWidget() ? QApplication::focusWidget()->property("boxNumber").toInt() : 0;
        // The snapshot is taken after the fix and before going on, so the final comparison shows
        // that going on changed no box.
        before = boxes().values();
        key(Qt::Key_F2);
    });
    quarn::setFormChecksShown(false);
    EXPECT_TRUE(openAfterFix);
    EXPECT_EQ(focusedAfterFix, 1);
    EXPECT_EQ(result, kFormConfirmed);
    EXPECT_EQ(boxes().values(), before);
    ASSERT_EQ(script.asked().size(), 2);
    // front() is the first check window, the one that offered the fix.
    const quarn::dialogs::Request& asked = script.asked().front();
    EXPECT_EQ(asked.type, QStringLiteral("formcheck"));
    EXPECT_EQ(asked.caption, QStringLiteral("Sprawdzenie formularza"));
    EXPECT_EQ(asked.text, QStringLiteral("Zapisz mimo to"));
    EXPECT_EQ(asked.items.value(0), QString::fromUtf8("poz. 1: NIP podatnika ma błędną cyfrę kontrolną"));
    EXPECT_TRUE(asked.items.contains(QString::fromUtf8("poz. 12: Nazwisko podatnika - pole wymagane nie jest wypełnione")));
    EXPECT_FALSE(asked.items.join(QLatin1Char('\n')).contains(QStringLiteral("poz. 7:")));
}

} // namespace

namespace {

// The check window itself, used with the keys and the mouse: the last finding chosen
// with End in its list, "Popraw" clicked: the form shows the page of that box, scrolled
// to it, with the focus in it.
TEST_F(Pit37Window, PoprawGoesToTheChosenFindingAndScrollsItIntoView)
{
    ASSERT_TRUE(quarn::setFormChecksShown(true));
    boxes().setStringValue(1, QStringLiteral("1234563219")); // a wrong check digit
    boxes().setValue(62, 100);
    // 500 as the advance in 66 against 100 of income in 62 makes a finding for box 66, the last
    // one in the list.
    boxes().setValue(66, 500); // an advance above its income: a finding far down page 2
    QString lastFinding;
    int focused = 0;
    bool inView = false;
    execute([&] {
        // A low window: box 66 lies below what page 2 shows at first.
        window_->resize(window_->width(), 320);
        QApplication::processEvents();
        // The timer is queued before F2 and fires inside the check window's modal loop once F2 has
        // opened it. A failed ASSERT here only leaves the lambda.
        QTimer::singleShot(0, [&] {
            QWidget* checks = QApplication::activeModalWidget();
            ASSERT_TRUE(checks && checks->objectName() == QLatin1String("frmSprawdzenie"));
            // The key goes to what has the focus in the check window.
            ASSERT_TRUE(QTest::qWaitForWindowActive(checks));
            ASSERT_NE(checks->focusWidget(), nullptr);
            // End goes to the check window's focus widget and selects the last finding, whose text
            // is kept for the check below.
            QTest::keyClick(checks->focusWidget(), Qt::Key_End);
            auto* list = checks->findChild<QListWidget*>(QStringLiteral("lbUwagi"));
            lastFinding = list->currentItem()->text();
            QTest::mouseClick(checks->findChild<QPushButton*>(QStringLiteral("btnPopraw")), Qt::LeftButton);
        });
        // F2 blocks in the modal check window until the timer's lambda has clicked btnPopraw.
        key(Qt::Key_F2);
        // The form window may not be the active one again yet: its own focus widget.
        QWidget* f = window_->focusWidget();
        focused = f ? f->property("boxNumber").toInt() : 0;
        // A non-empty visible region means the focused box was scrolled into view within the low
        // window.
        inView = f && !f->visibleRegion().isEmpty();
    });
    // Switched off before the EXPECTs, mirroring the earlier check test.
    quarn::setFormChecksShown(false);
    EXPECT_TRUE(lastFinding.startsWith(QStringLiteral("poz. 66:"))) << lastFinding.toStdString();
    EXPECT_EQ(focused, 66);
    EXPECT_TRUE(inView);
}

} // namespace
