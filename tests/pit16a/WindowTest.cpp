// The PIT-16A window driven offscreen: caption and toolbar, its own help menu under
// the button beside the common one under the key F1, the import menu, negative
// amounts put into a month, and the focus on box 1.

#include "Pit16ATestSupport.h"

#include "tests/forms/WindowTestSupport.h"
#include "tests/pit37/FakeServices.h"

#include "forms/window/TfrmDruk.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;
using quarn::dialogs::ScriptedAnswers;

class Pit16AWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_ = harness_.window();
        ASSERT_TRUE(window_);
        harness_.model().prepareNew();
    }

    // Execute with the steps run once the window is active; a window the steps leave
    // open is closed with result -1.
    int execute(const std::function<void()>& steps) { return harness_.execute(steps); }

    BoxModel& boxes() { return harness_.model().boxes(); }
    QWidget* control(int n) const { return harness_.control(n); }
    static void key(int k) { FormWindowHarness::key(k); }
    QMenu* menu(const QString& name) const { return window_->findChild<QMenu*>(name); }
    // The texts of a menu's entries, "-" for a separator, of the visible ones.
    static QStringList entries(const QMenu* m)
    {
        QStringList out;
        for (const QAction* a : m->actions())
            if (a->isVisible())
                out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    }
    // Chooses an entry of a menu popped up before, closing the menu.
    static void choose(QMenu* m, const QString& entry)
    {
        m->close();
        if (QAction* a = m->findChild<QAction*>(entry))
            a->trigger();
        else
            ADD_FAILURE() << "no entry " << entry.toStdString();
    }

    FormWindowHarness harness_{pit16aClass()};
    TfrmDruk* window_ = nullptr;
};

TEST_F(Pit16AWindow, CaptionToolbarAndOnePage)
{
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Pit-16A"));
    EXPECT_EQ(window_->objectName(), QStringLiteral("frmPit16A"));
    EXPECT_FALSE(window_->pageControl());
    ASSERT_TRUE(window_->toolButton(QStringLiteral("btnPobierzKPR")));
    EXPECT_EQ(window_->toolButton(QStringLiteral("btnPobierzKPR"))->text(), QStringLiteral("F10 Pobierz z..."));
    for (int n = 1; n <= 45; ++n) {
        const bool box = n == 1 || (n >= 4 && n <= 42) || n == 45;
        EXPECT_EQ(control(n) != nullptr, box) << "box " << n;
        if (control(n)) {
            EXPECT_TRUE(control(n)->isEnabled()) << "box " << n;
        }
    }
}

TEST_F(Pit16AWindow, ButtonAndKeyF1OpenDifferentHelpMenus)
{
    QStringList byButton, byKey;
    bool buttonShownOwn = false, buttonShownCommon = true, keyShownOwn = true, keyShownCommon = false;
    bool buttonVisible = false;
    execute([&] {
        QToolButton* info = window_->toolButton(QStringLiteral("btnInfo"));
        ASSERT_TRUE(info);
        buttonVisible = info->isVisible();
        QTest::mouseClick(info, Qt::LeftButton);
        QMenu* own = menu(QStringLiteral("hELP2PopupMenu"));
        ASSERT_TRUE(own);
        buttonShownOwn = own->isVisible();
        buttonShownCommon = window_->helpMenu()->isVisible();
        byButton = entries(own);
        // Under the button, its right edge at the button's right edge.
        const QPoint corner = info->mapToGlobal(QPoint(info->width(), info->height()));
        EXPECT_EQ(own->geometry().right() + 1, corner.x());
        EXPECT_EQ(own->geometry().top(), corner.y());
        own->close();

        key(Qt::Key_F1);
        keyShownOwn = own->isVisible();
        keyShownCommon = window_->helpMenu()->isVisible();
        byKey = entries(window_->helpMenu());
        window_->helpMenu()->close();
    });
    EXPECT_TRUE(buttonVisible);
    EXPECT_TRUE(buttonShownOwn);
    EXPECT_FALSE(buttonShownCommon);
    EXPECT_EQ(byButton, (QStringList{QString::fromUtf8("Ustawa o podatku dochodowym od osób fizycznych"),
                                     QString::fromUtf8("Ustawa o zryczałtowanym podatku dochodowym"), QStringLiteral("-"),
                                     QString::fromUtf8("Wydrukuj komentarze do pól formularza")}));
    EXPECT_FALSE(keyShownOwn);
    EXPECT_TRUE(keyShownCommon);
    // The key's menu is the common one (its help page entry shows where the page is
    // shipped, beside the form library, not beside this test).
    EXPECT_TRUE(byKey.contains(QStringLiteral("Wydrukuj uwagi do pól formularza")));
    EXPECT_FALSE(byKey.contains(QStringLiteral("Wydrukuj komentarze do pól formularza")));
    EXPECT_TRUE(window_->helpMenu()->findChild<QAction*>(QStringLiteral("miFormHelp")));
    EXPECT_FALSE(menu(QStringLiteral("hELP2PopupMenu"))->findChild<QAction*>(QStringLiteral("miFormHelp")));
}

TEST_F(Pit16AWindow, OwnHelpMenuShowsTheLawTextsAndListsTheComments)
{
    const auto viewer = make<QuietHelpViewer>();
    ASSERT_EQ(harness_.form()->put_HelpViewer(viewer.get()), S_OK);
    QStringList shown;
    execute([&] {
        QToolButton* info = window_->toolButton(QStringLiteral("btnInfo"));
        for (const char* entry : {"miUstawaPDF2", "miUstawaRyczalt2"}) {
            QTest::mouseClick(info, Qt::LeftButton);
            choose(menu(QStringLiteral("hELP2PopupMenu")), QString::fromLatin1(entry));
            shown << viewer->fileName;
        }
        // Without a print manager the listing of comments does nothing.
        QTest::mouseClick(info, Qt::LeftButton);
        choose(menu(QStringLiteral("hELP2PopupMenu")), QStringLiteral("miShowFieldComments2"));
    });
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].endsWith(QStringLiteral("updf.html"))) << shown[0].toStdString();
    EXPECT_TRUE(shown[1].endsWith(QStringLiteral("ur.html"))) << shown[1].toStdString();
}

TEST_F(Pit16AWindow, ShownAgainTheButtonStillOpensOnlyItsOwnMenu)
{
    int ownMenus = 0;
    bool common = true;
    for (int round = 0; round < 2; ++round)
        execute([&] {
            QTest::mouseClick(window_->toolButton(QStringLiteral("btnInfo")), Qt::LeftButton);
            common = common && window_->helpMenu()->isVisible();
            ownMenus = static_cast<int>(window_->findChildren<QMenu*>(QStringLiteral("hELP2PopupMenu")).size());
            menu(QStringLiteral("hELP2PopupMenu"))->close();
        });
    EXPECT_FALSE(common);
    EXPECT_EQ(ownMenus, 1);
}

TEST_F(Pit16AWindow, ImportMenuHandsTheFormToTheImporterThenRecalculates)
{
    // A negative month the importer leaves is zero once the import is over; an
    // importer's failure shows nothing.
    const auto importer = make<FakeImporter>();
    ASSERT_EQ(harness_.form()->put_MOVAX(importer.get()), S_OK);
    ScriptedAnswers script;
    bool shown = false;
    double afterImport = -1;
    execute([&] {
        boxes().setValue(24, -12.5);
        key(Qt::Key_F10);
        QMenu* m = menu(QStringLiteral("btnPobierzKPRMenu"));
        ASSERT_TRUE(m);
        shown = m->isVisible();
        choose(m, QStringLiteral("miPobierz_Zefo99"));
        afterImport = boxes().value(24);
        importer->status = E_FAIL;
        QTest::mouseClick(window_->toolButton(QStringLiteral("btnPobierzKPR")), Qt::LeftButton);
        choose(m, QStringLiteral("miPobierz_MOVAX"));
    });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(script.asked().isEmpty());
    expectPreviousThenLedgerImport(*importer.get(), CLSID_Pit16A_2000, static_cast<IUnknown*>(harness_.form()));
    EXPECT_EQ(afterImport, 0);
}

TEST_F(Pit16AWindow, ImportWithoutImporterDoesNothing)
{
    const QString before = boxes().values();
    ScriptedAnswers script;
    execute([&] {
        key(Qt::Key_F10);
        choose(menu(QStringLiteral("btnPobierzKPRMenu")), QStringLiteral("miPobierz_MOVAX"));
    });
    EXPECT_TRUE(script.asked().isEmpty());
    EXPECT_EQ(boxes().values(), before);
}

TEST_F(Pit16AWindow, NegativeMonthBecomesZeroAtTabAndTheMinusIsNotTaken)
{
    // A negative amount from outside (an importer) is refused with a status, and the
    // typed minus is not taken, as in every box whose amount cannot be negative.
    double march = -1, typed = -1, bigDeduction = -1;
    bool focusedOnNip = false;
    execute([&] {
        focusedOnNip = QApplication::focusWidget() == control(1);
        ASSERT_EQ(harness_.form()->put_Value(24, -12.5), E_INVALIDARG);
        control(24)->setFocus();
        key(Qt::Key_Tab);
        march = boxes().value(24);

        control(26)->setFocus();
        QTest::keyClicks(control(26), QStringLiteral("-7,25"));
        key(Qt::Key_Tab);
        typed = boxes().value(26);

        // A deduction above the payment stays as typed.
        control(27)->setFocus();
        QTest::keyClicks(control(27), QStringLiteral("10"));
        key(Qt::Key_Tab);
        QTest::keyClicks(control(28), QStringLiteral("25"));
        key(Qt::Key_Tab);
        bigDeduction = boxes().value(28);
    });
    EXPECT_TRUE(focusedOnNip);
    EXPECT_EQ(march, 0);
    EXPECT_EQ(typed, 7.25);
    EXPECT_EQ(bigDeduction, 25);
}

TEST_F(Pit16AWindow, TheWholePageFitsWithoutScrollingSideways)
{
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
    EXPECT_LE(window_->frameGeometry().width(), window_->screen()->availableGeometry().width());
    auto* scroll = window_->findChild<QScrollArea*>();
    ASSERT_TRUE(scroll && scroll->widget());
    EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width());
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    window_->hide();
}

} // namespace
