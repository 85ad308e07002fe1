// The windows of PIT-28, PIT-28A and PIT-28B driven offscreen: captions, pages and
// their first boxes, the attachments menu with its two sub-menus, the import menu,
// "F1 Objaśnienia", the import of the attachments without a menu, and a share above
// the whole refused as it is typed.

#include "Pit28TestSupport.h"

#include "platform/Dialogs.h"
#include "tests/forms/WindowTestSupport.h"
#include "tests/pit37/FakeServices.h"

#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;

// Gathers the text of each of the menu's actions in their order; an action that opens a sub-menu
// carries that sub-menu's title, so a parent menu's list names its sub-menus too.
QStringList entriesOf(const QMenu* menu)
{
    QStringList out;
    for (QAction* a : menu->actions())
        out << a->text();
    return out;
}

// Each test gets its own harness over PIT-28's class and its own scripted answers, both living as
// long as the test.
class Pit28Window : public ::testing::Test {
protected:
    // Every test starts from a new declaration, so no box value carries over from an earlier test.
    void SetUp() override { h_.model().prepareNew(); }

    FormWindowHarness h_{pit28Class()};
    quarn::dialogs::ScriptedAnswers script_;
};

TEST_F(Pit28Window, CaptionPagesAndF1Shown)
{
    EXPECT_EQ(h_.window()->windowTitle(), QStringLiteral("Pit-28"));
    EXPECT_EQ(h_.window()->objectName(), QStringLiteral("frmPit28"));
    ASSERT_TRUE(h_.window()->pageControl());
    // Pages are counted from 1 here: PIT-28 has four, and the window opens on page 1.
    EXPECT_EQ(h_.window()->pageControl()->count(), 4);
    bool infoShown = false;
    int firstPage = 0;
    // Checks that need the window on screen run inside execute; the lambda only records into
    // locals captured by reference, and the expectations are made after it returns. A tool button
    // counts as visible only while the shown window holds it.
    h_.execute([&] {
        QToolButton* info = h_.window()->toolButton(QStringLiteral("btnInfo"));
        infoShown = info && info->isVisible();
        firstPage = h_.window()->activePage();
    });
    EXPECT_TRUE(infoShown);
    EXPECT_EQ(firstPage, 1);
}

TEST_F(Pit28Window, EachPageOpensOnItsFirstBox)
{
    std::vector<std::pair<int, bool>> seen;
    bool enterOnLast = false;
    h_.execute([&] {
        // Page 1 opens with the focus on box 1.
        seen.push_back({h_.window()->activePage(), h_.focusedOn(1)});
        for (int n : {2, 3, 4}) {
            // PageDown moves to the next page, and the focus is checked on that page's first box.
            h_.key(Qt::Key_PageDown);
            const int first[] = {0, 1, 42, 65, 84};
            seen.push_back({h_.window()->activePage(), h_.focusedOn(first[n])});
        }
        // Return pressed while the tab bar has the focus must leave the window on the last page,
        // page 4.
        h_.window()->pageControl()->tabBar()->setFocus();
        h_.key(Qt::Key_Return);
        enterOnLast = h_.window()->activePage() == 4;
        h_.key(Qt::Key_1, Qt::AltModifier);
    });
    EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{1, true}, {2, true}, {3, true}, {4, true}}));
    EXPECT_TRUE(enterOnLast);
}

TEST_F(Pit28Window, AttachmentsMenuWithTwoSubMenus)
{
    QStringList top, ownName, partnerships;
    bool poppedByF9 = false;
    h_.execute([&] {
        // Menus are found by object name; when one is missing the lists stay empty, and the
        // expectations below fail instead of the lambda crashing.
        auto* menu = h_.window()->findChild<QMenu*>(QStringLiteral("btnZalacznikiMenu"));
        if (!menu)
            return;
        top = entriesOf(menu);
        if (auto* a = menu->findChild<QMenu*>(QStringLiteral("miPit28AMenu")))
            ownName = entriesOf(a);
        if (auto* b = menu->findChild<QMenu*>(QStringLiteral("miPit28BMenu")))
            partnerships = entriesOf(b);
        // F9 pops up the attachments menu; it is closed again before execute returns, so no popup
        // stays open after the test.
        h_.key(Qt::Key_F9);
        poppedByF9 = menu->isVisible();
        menu->close();
    });
    EXPECT_EQ(top, (QStringList{QString::fromUtf8("PIT-28/A Przychody z działalności na własne nazwisko"),
                                QString::fromUtf8("PIT-28/B Przychody z działalności w formie spółek"),
                                QString::fromUtf8("PIT-O Odliczenia od dochodu i podatku"),
                                QString::fromUtf8("PIT-D Odliczenia wydatków mieszkaniowych")}));
    // Both sub-menus list the same four attachment slots.
    const QStringList four = {QString::fromUtf8("Załącznik 1"), QString::fromUtf8("Załącznik 2"),
                              QString::fromUtf8("Załącznik 3"), QString::fromUtf8("Załącznik 4")};
    EXPECT_EQ(ownName, four);
    EXPECT_EQ(partnerships, four);
    EXPECT_TRUE(poppedByF9);
}

TEST_F(Pit28Window, ImportMenuAndTheImporterCalledWithPit28sClass)
{
    // The fake importer writes `amount` into `box` when it is called: here 1000 into box 19. The
    // test then expects box 24's edit control to show "1 000,00".
    auto importer = make<FakeImporter>();
    importer->box = 19;
    importer->amount = 1000;
    h_.model().setImporter(importer.get());
    QStringList entries;
    QString total;
    h_.execute([&] {
        auto* menu = h_.window()->findChild<QMenu*>(QStringLiteral("btnPobierzKPRMenu"));
        if (!menu)
            return;
        entries = entriesOf(menu);
        // Only the ZEFO'99 entry is triggered, so exactly one call is expected, to member
        // Pobierz_99 with PIT-28's own class id.
        for (QAction* a : menu->actions())
            if (a->objectName() == QStringLiteral("miPobierz_Zefo99"))
                a->trigger();
        if (auto* edit = qobject_cast<QLineEdit*>(h_.control(24)))
            total = edit->text();
    });
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Pobierz z MOVAX..."), QStringLiteral("Pobierz z ZEFO'99...")}));
    ASSERT_EQ(importer->calls.size(), 1u);
    EXPECT_EQ(importer->calls[0].member, QStringLiteral("Pobierz_99"));
    EXPECT_EQ(importer->calls[0].classId, CLSID_Pit28_2000);
    EXPECT_EQ(total, QStringLiteral("1 000,00"));
    // The model was handed the importer as a raw pointer, so it is told to let go of its services
    // before the local importer is destroyed.
    h_.model().releaseServices();
}

// PIT-28A is a single page without a page control, and its F10 button has no menu behind it.
TEST(Pit28AWindow, OnePageAndF10WithoutAMenu)
{
    FormWindowHarness h(formClassOf(CLSID_Pit28A_2000));
    h.model().prepareNew();
    quarn::dialogs::ScriptedAnswers script;
    EXPECT_EQ(h.window()->windowTitle(), QStringLiteral("PIT-28A"));
    EXPECT_FALSE(h.window()->pageControl());
    QString caption;
    bool onFirst = false, menuless = false;
    double totalAfterF10 = -1;
    h.execute([&] {
        onFirst = h.focusedOn(1);
        QToolButton* f10 = h.window()->toolButton(QStringLiteral("btnPobierzKPR"));
        caption = f10 ? f10->text() : QString();
        menuless = !h.window()->findChild<QMenu*>(QStringLiteral("btnPobierzKPRMenu"));
        // Without an importer F10 does nothing, not even a recalculation.
        h.model().boxes().setValue(9, 50);
        h.key(Qt::Key_F10);
        // Box 14 is the total that the import test below checks; it stays 0 here even though box 9
        // holds 50.
        totalAfterF10 = h.model().boxes().value(14);
    });
    EXPECT_TRUE(onFirst);
    EXPECT_EQ(caption, QStringLiteral("F10 Pobierz z KPR..."));
    EXPECT_TRUE(menuless);
    EXPECT_EQ(totalAfterF10, 0);
}

TEST(Pit28AWindow, F10ImportsAtOnceWithTheAttachmentsClass)
{
    FormWindowHarness h(formClassOf(CLSID_Pit28A_2000));
    h.model().prepareNew();
    quarn::dialogs::ScriptedAnswers script;
    auto importer = make<FakeImporter>();
    // An F10 import that puts 250 into box 10 is expected to show up as 250 in box 14. The
    // importer is called with member Pobierz and PIT-28A's class id, not PIT-28's.
    importer->box = 10;
    importer->amount = 250;
    h.model().setImporter(importer.get());
    h.execute([&] { h.key(Qt::Key_F10); });
    ASSERT_EQ(importer->calls.size(), 1u);
    EXPECT_EQ(importer->calls[0].member, QStringLiteral("Pobierz"));
    EXPECT_EQ(importer->calls[0].classId, CLSID_Pit28A_2000);
    EXPECT_EQ(h.model().boxes().value(14), 250);
    h.model().releaseServices();
}

TEST(Pit28BWindow, TwoPagesShareAboveTheWholeRefusedAsTyped)
{
    FormWindowHarness h(formClassOf(CLSID_Pit28B_2000));
    h.model().prepareNew();
    quarn::dialogs::ScriptedAnswers script;
    EXPECT_EQ(h.window()->windowTitle(), QStringLiteral("Pit-28B"));
    ASSERT_TRUE(h.window()->pageControl());
    EXPECT_EQ(h.window()->pageControl()->count(), 2);
    bool first = false, second = false;
    double share = 0, secondShare = 0, revenue = 0;
    h.execute([&] {
        first = h.window()->activePage() == 1 && h.focusedOn(1);
        // Keys are typed into one control at a time, and Tab moves the focus off the last one
        // before the model is read. Box 20 ends up holding 15 and box 22 holding 100.
        h.control(20)->setFocus();
        QTest::keyClicks(h.control(20), QStringLiteral("150"));
        h.control(22)->setFocus();
        QTest::keyClicks(h.control(22), QStringLiteral("-100"));
        h.key(Qt::Key_Tab);
        share = h.model().boxes().value(20);
        revenue = h.model().boxes().value(22);
        // Alt+2 switches to page 2, whose first box is 33; box 46 there takes 100 as typed.
        h.key(Qt::Key_2, Qt::AltModifier);
        second = h.window()->activePage() == 2 && h.focusedOn(33);
        h.control(46)->setFocus();
        QTest::keyClicks(h.control(46), QStringLiteral("100"));
        h.key(Qt::Key_Tab);
        secondShare = h.model().boxes().value(46);
    });
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    // "0" of 150 and the sign of -100 are refused as typed; 100 % itself is taken.
    EXPECT_EQ(share, 15);
    EXPECT_EQ(revenue, 100);
    EXPECT_EQ(secondShare, 100);
}

TEST(Pit28BWindow, OpensOnTheFirstPageAgain)
{
    FormWindowHarness h(formClassOf(CLSID_Pit28B_2000));
    h.model().prepareNew();
    quarn::dialogs::ScriptedAnswers script;
    // Page 2 is shown during one run of the window. The next run must find page 1 active, so the
    // window opens on its first page again.
    h.execute([&] { h.window()->showPage(2); });
    int page = 0;
    h.execute([&] { page = h.window()->activePage(); });
    EXPECT_EQ(page, 1);
}

} // namespace
