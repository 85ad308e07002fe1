// The PIT-40 window driven offscreen: caption, toolbar and pages, the page shown first
// and the box focused on each page, the import menu, the kinds of costs as one choice,
// computed boxes closed to typing and amounts that refuse a sign.

#include "Pit40TestSupport.h"

#include "tests/forms/WindowTestSupport.h"

#include "platform/Dialogs.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;
using quarn::dialogs::ScriptedAnswers;

// Each test gets its own harness over the PIT-40 class, built as a member before SetUp runs. SetUp
// stops the test if no window was made, then starts a new declaration, so every test begins from
// an empty, freshly prepared form.
class Pit40Window : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(h_.window());
        h_.model().prepareNew();
    }

    BoxModel& boxes() { return h_.model().boxes(); }
    TfrmDruk* window() { return h_.window(); }
    // Pops the import menu up with F10 and chooses an entry; whether the menu showed.
    bool chooseImport(const QString& entry)
    {
        // The menu is looked up only after F10, and its visibility is read before it is closed, so
        // the result says whether F10 opened it. If no menu is found, nothing is triggered and the
        // result is false.
        FormWindowHarness::key(Qt::Key_F10);
        auto* menu = window()->findChild<QMenu*>(QStringLiteral("btnPobierzKPRMenu"));
        const bool shown = menu && menu->isVisible();
        if (menu) {
            menu->close();
            // Entries are found by object name, not by text. A missing entry is recorded as a
            // failure, but the test goes on.
            if (QAction* a = menu->findChild<QAction*>(entry))
                a->trigger();
            else
                ADD_FAILURE() << "no entry " << entry.toStdString();
        }
        return shown;
    }

    FormWindowHarness h_{pit40Class()};
};

TEST_F(Pit40Window, CaptionToolbarAndThreePages)
{
    EXPECT_EQ(window()->windowTitle(), QStringLiteral("PIT-40"));
    EXPECT_EQ(window()->objectName(), QStringLiteral("frmPit40"));
    QToolButton* import = window()->toolButton(QStringLiteral("btnPobierzKPR"));
    ASSERT_TRUE(import);
    EXPECT_EQ(import->text(), QStringLiteral("F10 Pobierz z..."));
    // PIT-40 has no attachments button on its toolbar.
    EXPECT_FALSE(window()->toolButton(QStringLiteral("btnZalaczniki")));
    QTabWidget* pages = window()->pageControl();
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pages->tabText(i), QStringLiteral("Strona %1").arg(i + 1));
    auto* menu = window()->findChild<QMenu*>(QStringLiteral("btnPobierzKPRMenu"));
    ASSERT_TRUE(menu);
    QStringList entries;
    for (const QAction* a : menu->actions())
        entries << a->text();
    // The texts are compared in menu order. The import test picks the same entries by their object
    // names.
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Pobierz z MOVAX..."), QStringLiteral("Pobierz z ZEFO'99...")}));
}

TEST_F(Pit40Window, ComputedBoxesAreClosedToTypingTheRestOpen)
{
    // These 21 boxes must be disabled and every other box from 36 to 84 enabled. The count of 49
    // (84 - 36 + 1) shows that each number in the range has a control; the ASSERT stops at the
    // first one missing.
    const std::set<int> computed = {38, 43, 46, 49, 52, 56, 60, 64, 66, 67, 68, 69, 71, 74, 75, 77, 78, 79, 80, 82, 84};
    int numeric = 0;
    for (int n = 36; n <= 84; ++n) {
        QWidget* c = h_.control(n);
        ASSERT_TRUE(c) << "box " << n;
        ++numeric;
        EXPECT_EQ(c->isEnabled(), !computed.count(n)) << "box " << n;
    }
    EXPECT_EQ(numeric, 49);
    // A sample of text and date boxes outside the amount range must all be open.
    for (int n : {1, 4, 5, 7, 8, 9, 20, 23, 33, 85, 89, 90})
        EXPECT_TRUE(h_.control(n) && h_.control(n)->isEnabled()) << "box " << n;
}

TEST_F(Pit40Window, ShownOnPageOneThenPagesAndTheirFirstBoxes)
{
    // The page is asked for before the window is shown, yet `first` expects page 1 once it is up.
    window()->showPage(3);
    bool first = false, second = false, third = false, stayed = false, back = false, shown = false;
    // Inside execute the results only go into flags; they are asserted after execute returns.
    h_.execute([&] {
        first = window()->activePage() == 1 && h_.focusedOn(1);
        FormWindowHarness::key(Qt::Key_PageDown);
        second = window()->activePage() == 2 && h_.focusedOn(35);
        FormWindowHarness::key(Qt::Key_PageDown);
        third = window()->activePage() == 3 && h_.focusedOn(76);
        // PageDown on the last page leaves both the page and the focus where they were.
        FormWindowHarness::key(Qt::Key_PageDown);
        stayed = window()->activePage() == 3 && h_.focusedOn(76);
        window()->showPage(2);
        back = window()->activePage() == 2 && h_.focusedOn(35);
        window()->showPage(4); // no such page: nothing changes
        shown = window()->activePage() == 2;
    });
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    EXPECT_TRUE(third);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(back);
    EXPECT_TRUE(shown);
}

TEST_F(Pit40Window, ImportMenuHandsTheFormToTheImporterThenRecalculates)
{
    // The stand-in importer writes 2 500,00 into box 44 (the advance of row 2); the
    // total of the advances follows once the import is over, also after a failure.
    const auto importer = make<FakeImporter>();
    importer->amount = 2500;
    // The fake importer is handed over through put_MOVAX before any menu entry is chosen.
    ASSERT_EQ(h_.form()->put_MOVAX(importer.get()), S_OK);
    // No replies are queued, so an empty asked() proves that no dialog came up during either
    // import.
    ScriptedAnswers script;
    bool shown = false;
    double advances = -1, afterFailure = -1;
    h_.execute([&] {
        shown = chooseImport(QStringLiteral("miPobierz_Zefo99"));
        advances = boxes().value(69);
        // The failing import still writes 3 000 into box 44, so box 69 reading 3 000 shows the
        // total was recalculated after E_FAIL.
        importer->amount = 3000;
        importer->status = E_FAIL;
        chooseImport(QStringLiteral("miPobierz_MOVAX"));
        afterFailure = boxes().value(69);
    });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(script.asked().isEmpty());
    // Checks the calls the fake recorded against the PIT-40 class id and this form's IUnknown.
    expectPreviousThenLedgerImport(*importer.get(), CLSID_Pit40_2000, static_cast<IUnknown*>(h_.form()));
    EXPECT_EQ(advances, 2500);
    EXPECT_EQ(afterFailure, 3000);
}

TEST_F(Pit40Window, ImportWithoutImporterDoesNothing)
{
    // With no importer set, the whole values text must be unchanged and no dialog asked.
    const QString before = boxes().values();
    ScriptedAnswers script;
    h_.execute([&] { chooseImport(QStringLiteral("miPobierz_MOVAX")); });
    EXPECT_TRUE(script.asked().isEmpty());
    EXPECT_EQ(boxes().values(), before);
}

TEST_F(Pit40Window, KindsOfCostsAreOneChoice)
{
    bool afterClick = false, othersOff = true, recalculated = false;
    h_.execute([&] {
        window()->showPage(2);
        // Boxes 35, 235, 335, 435, 535 and 635 form the kinds-of-costs group. After the click,
        // only 435 is set, both in the model and in the buttons' checked state.
        QTest::mouseClick(qobject_cast<QAbstractButton*>(h_.control(435)), Qt::LeftButton);
        afterClick = boxes().boolValue(435);
        for (int n : {35, 235, 335, 535, 635})
            othersOff = othersOff && !boxes().boolValue(n)
                && !qobject_cast<QAbstractButton*>(h_.control(n))->isChecked();
        // A second click moves the choice to 635 and clears 435.
        QTest::mouseClick(qobject_cast<QAbstractButton*>(h_.control(635)), Qt::LeftButton);
        recalculated = boxes().boolValue(635) && !boxes().boolValue(435);
    });
    EXPECT_TRUE(afterClick);
    EXPECT_TRUE(othersOff);
    EXPECT_TRUE(recalculated);
    // Choices of other groups are left as they were.
    EXPECT_TRUE(boxes().boolValue(6));
    EXPECT_TRUE(boxes().boolValue(34));
    EXPECT_TRUE(boxes().boolValue(286));
}

TEST_F(Pit40Window, AmountsRefuseASignAndTheFormRecalculatesAsTheUserTypes)
{
    double wages = -1, advance = -1, income = -1, march = -1;
    h_.execute([&] {
        window()->showPage(2);
        h_.control(36)->setFocus();
        // The minus sign is refused, so box 36 keeps 30000. Tab alone recalculates: box 38 = 30
        // 000 - 1 200 = 28 800.
        FormWindowHarness::type(QStringLiteral("-30000"));
        FormWindowHarness::key(Qt::Key_Tab);
        h_.control(37)->setFocus();
        FormWindowHarness::type(QStringLiteral("1200"));
        FormWindowHarness::key(Qt::Key_Tab);
        h_.control(39)->setFocus();
        FormWindowHarness::type(QStringLiteral("-500"));
        FormWindowHarness::key(Qt::Key_Tab);
        wages = boxes().value(36);
        advance = boxes().value(39);
        income = boxes().value(38);
        // Without a calculator the advance is overpaid; more typed into March is cut.
        window()->showPage(3);
        // With no calculator the tax is 0, so the whole 500 advance is overpaid (box 80). March
        // (83) is cut to that amount: 800 typed, 500 kept.
        h_.control(83)->setFocus();
        FormWindowHarness::type(QStringLiteral("800"));
        FormWindowHarness::key(Qt::Key_Tab);
        march = boxes().value(83);
    });
    EXPECT_EQ(wages, 30000);
    EXPECT_EQ(advance, 500);
    EXPECT_EQ(income, 28800);
    EXPECT_EQ(march, 500);
}

} // namespace
