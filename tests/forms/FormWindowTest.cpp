// The base form window driven offscreen with real key events.

#include "QtPrinters.h"
#include "WindowTestSupport.h"
#include "forms/window/QuarnCalcEdit.h"
#include "forms/window/QuarnEdit.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;
using namespace quarn::dialogs;
using H = FormWindowHarness;

// Each test gets a fresh harness with its window and form; execute runs a lambda while the window
// is shown and returns the window's result.
class FormWindow : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(h.window()); }

    // Box n as an amount, with the call's status ignored; it gives 0 for a box that is not an
    // amount.
    double value(int n)
    {
        double v = 0;
        h.form()->get_Value(n, &v);
        return v;
    }
    // The comment of box n, with "&#&$" between lines as the form stores it.
    QString comment(int n)
    {
        QString c;
        h.form()->get_Comment(n, &c);
        return c;
    }
    // The amount editor of box n, or null when box n has another kind of control.
    QuarnCalcEdit* calc(int n) { return qobject_cast<QuarnCalcEdit*>(h.control(n)); }

    FormWindowHarness h;
};

TEST_F(FormWindow, EnterUpAndDownMoveTheFocus)
{
    // The lambda only records flags, and the checks run after execute returns.
    bool start = false, afterEnter = false, afterDown = false, afterUp = false;
    const int result = h.execute([&] {
        start = h.focusedOn(1);
        H::key(Qt::Key_Return);
        afterEnter = h.focusedOn(2);
        H::key(Qt::Key_Down);
        afterDown = h.focusedOn(3);
        H::key(Qt::Key_Up);
        afterUp = h.focusedOn(2);
    });
    // -1 means the window was still open when the lambda ended and the harness closed it.
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(start);
    EXPECT_TRUE(afterEnter);
    EXPECT_TRUE(afterDown);
    EXPECT_TRUE(afterUp);
}

TEST_F(FormWindow, F2ConfirmsWithTheBoxesRecalculated)
{
    bool onFirstBoxOfPage2 = false;
    const int result = h.execute([&] {
        // Alt+2 shows page 2 and focuses its first box, 44.
        H::key(Qt::Key_2, Qt::AltModifier);
        onFirstBoxOfPage2 = h.focusedOn(44);
        H::type(QStringLiteral("100,5"));
        H::key(Qt::Key_Tab);
        H::type(QStringLiteral("30"));
        // F2 recalculates before it confirms: 46 = 100,50 - 30,00 = 70,50 and 60 = 100,50 + 30,00
        // = 130,50 both reach the saved Values.
        H::key(Qt::Key_F2);
    });
    EXPECT_TRUE(onFirstBoxOfPage2);
    EXPECT_EQ(result, kFormConfirmed);
    QString values;
    h.form()->get_Values(&values);
    EXPECT_TRUE(values.contains(QStringLiteral("44=100,50\r\n45=30,00\r\n46=70,50\r\n47=0,00\r\n"))) << values.toStdString();
    EXPECT_TRUE(values.contains(QStringLiteral("60=130,50\r\n")));
}

// A box left with the mouse is not recalculated; the toolbar's "F8 Drukuj" still prints
// what the rules make of the typed values, as the key F8 does.
TEST_F(FormWindow, ToolbarPrintButtonPrintsRecalculatedValues)
{
    auto printer = makeFake<FakePrintManager>();
    ASSERT_EQ(h.form()->put_PrintManager(printer.get()), S_OK);
    // Clicking into 45 leaves 44 without a recalculation, but the print button recalculates first,
    // so 46 = 100,50 - 0,00 reaches the print manager.
    h.execute([&] {
        H::key(Qt::Key_2, Qt::AltModifier);
        H::type(QStringLiteral("100,5"));
        QTest::mouseClick(h.control(45), Qt::LeftButton);
        QTest::mouseClick(h.window()->toolButton(QStringLiteral("btnPrint")), Qt::LeftButton);
    });
    ASSERT_EQ(printer->executions, 1);
    EXPECT_TRUE(printer->valuesSeen.contains(QStringLiteral("44=100,50\r\n45=0,00\r\n46=100,50\r\n")))
        << printer->valuesSeen.toStdString();
}

// The close box asks what Esc asks once anything was typed; "Nie" keeps the window.
TEST_F(FormWindow, CloseBoxAsksBeforeDroppingTypedValues)
{
    ScriptedAnswers answers;
    // Dialog requests are answered in order: No to the first question keeps the window, and Yes to
    // the second abandons it.
    answers.thenAnswer(Answer::No).thenAnswer(Answer::Yes);
    bool stayed = false;
    const int result = h.execute([&] {
        H::key(Qt::Key_2, Qt::AltModifier);
        H::type(QStringLiteral("100,5"));
        h.window()->close();
        // Read after the first close, which was answered No.
        stayed = h.window()->isVisible();
        h.window()->close();
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(result, kFormAbandoned);
    ASSERT_EQ(answers.asked().size(), 2);
    EXPECT_EQ(answers.asked().front().caption, QStringLiteral("Czy na pewno porzucić formularz?"));
}

TEST_F(FormWindow, TypedTextReachesTheModelAndMasksShapeIt)
{
    h.execute([&] {
        // Box 1's mask inserts dashes, so "1234567890" is stored as "123-456-78-90"; box 2's mask
        // holds the leading "20", so typing "01" gives "2001".
        H::type(QStringLiteral("1234567890"));
        H::key(Qt::Key_Tab);
        H::type(QStringLiteral("01"));
        H::key(Qt::Key_Tab);
        H::type(QStringLiteral("Nowak"));
    });
    QString s;
    h.form()->get_StringValue(1, &s);
    EXPECT_EQ(s, QStringLiteral("123-456-78-90"));
    h.form()->get_StringValue(2, &s);
    EXPECT_EQ(s, QStringLiteral("2001"));
    h.form()->get_StringValue(3, &s);
    EXPECT_EQ(s, QStringLiteral("Nowak"));
}

TEST_F(FormWindow, ModelChangesShowInTheControls)
{
    // Values put while the window exists show at once: "1234,5" is shown as "1 234,50", and with
    // 206=X box 6 stays unchecked.
    h.form()->put_Values(QStringLiteral("1=526-000-12-34\r\n3=Kowalska\r\n44=1234,5\r\n7=X\r\n206=X"));
    EXPECT_EQ(qobject_cast<QuarnEdit*>(h.control(1))->displayText(), QStringLiteral("526-000-12-34"));
    EXPECT_EQ(qobject_cast<QuarnEdit*>(h.control(3))->text(), QStringLiteral("Kowalska"));
    EXPECT_EQ(calc(44)->text(), QStringLiteral("1 234,50"));
    EXPECT_TRUE(qobject_cast<QCheckBox*>(h.control(7))->isChecked());
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(h.control(206))->isChecked());
    EXPECT_FALSE(qobject_cast<QAbstractButton*>(h.control(6))->isChecked());
    // Computed boxes are disabled; spouse boxes follow the model.
    EXPECT_FALSE(h.control(46)->isEnabled());
    EXPECT_TRUE(h.control(52)->isEnabled());
    // Turning the spouse boxes off in the model disables 52 while the ordinary box 44 stays
    // enabled.
    h.model().boxes().setSpouseEnabled(false);
    EXPECT_FALSE(h.control(52)->isEnabled());
    EXPECT_TRUE(h.control(44)->isEnabled());
}

TEST_F(FormWindow, EscAskedAndAnsweredYesAbandons)
{
    ScriptedAnswers answers;
    answers.thenAnswer(Answer::No).thenAnswer(Answer::Yes);
    bool stayed = false;
    const int result = h.execute([&] {
        H::key(Qt::Key_Escape);
        stayed = h.window()->isVisible();
        H::key(Qt::Key_Escape);
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(result, kFormAbandoned);
    ASSERT_EQ(answers.asked().size(), 2);
    const Request& q = answers.asked().front();
    // The first request is the abandon question, with "\r" as its line break.
    EXPECT_EQ(q.kind, Kind::Question);
    EXPECT_EQ(q.caption, QStringLiteral("Czy na pewno porzucić formularz?"));
    EXPECT_EQ(q.text, QStringLiteral("Jeżeli to zrobisz, wprowadzone\rdane nie zostaną zapisane!\r\r"
                                     "Wciśnij NIE, aby powrócić do formularza.\rWciśnij TAK, aby porzucić formularz.\r"));
}

TEST_F(FormWindow, CloseBoxAbandonsWithoutAQuestion)
{
    ScriptedAnswers answers;
    // Nothing was typed, so the close box abandons with no question, unlike the close-box test
    // above.
    const int result = h.execute([&] { h.window()->close(); });
    EXPECT_EQ(result, kFormAbandoned);
    EXPECT_TRUE(answers.asked().isEmpty());
}

TEST_F(FormWindow, SpaceInACheckBoxRecalculatesBeforeItToggles)
{
    bool checkedAfterSpace = false;
    double seenBySpace = -1, seenByTab = -1;
    h.execute([&] {
        // Space on check box 7 runs the rules before the box toggles, so 53 is still 0 right
        // after; the later Tab recalculates with the box checked and gives 1.
        h.control(7)->setFocus();
        H::key(Qt::Key_Space);
        checkedAfterSpace = qobject_cast<QCheckBox*>(h.control(7))->isChecked();
        seenBySpace = value(53);
        H::key(Qt::Key_Tab);
        seenByTab = value(53);
    });
    EXPECT_TRUE(checkedAfterSpace);
    EXPECT_EQ(seenBySpace, 0.0); // the rules saw the box still unchecked
    EXPECT_EQ(seenByTab, 1.0);
}

TEST_F(FormWindow, LeavingABoxWithTheMouseDoesNotRecalculate)
{
    double afterMouse = -1, afterTab = -1;
    h.execute([&] {
        H::key(Qt::Key_2, Qt::AltModifier);
        H::type(QStringLiteral("80"));
        // A mouse focus change skips the recalculation: 46 stays 0 until Tab makes it 80 - 0 = 80.
        h.control(45)->setFocus(Qt::MouseFocusReason);
        afterMouse = value(46);
        H::key(Qt::Key_Tab);
        afterTab = value(46);
    });
    EXPECT_EQ(afterMouse, 0.0);
    EXPECT_EQ(afterTab, 80.0);
}

TEST_F(FormWindow, EscWithTheCalculatorOpenOnlyClosesIt)
{
    ScriptedAnswers answers;
    answers.thenAnswer(Answer::No);
    bool opened = false, closedByEsc = false, stillOpen = false;
    double computed = 0;
    h.execute([&] {
        H::key(Qt::Key_2, Qt::AltModifier);
        // Insert opens the calculator on 44, and "2+3" with Return stores 5; the first Esc only
        // closes the calculator, and only the second reaches the question, answered No.
        H::key(Qt::Key_Insert);
        opened = calc(44)->calculatorOpen();
        H::type(QStringLiteral("2+3"));
        H::key(Qt::Key_Return);
        computed = value(44);
        H::key(Qt::Key_Escape);
        closedByEsc = !calc(44)->calculatorOpen();
        stillOpen = h.window()->isVisible() && answers.asked().isEmpty();
        H::key(Qt::Key_Escape); // now the question, answered No
    });
    EXPECT_TRUE(opened);
    EXPECT_EQ(computed, 5.0);
    EXPECT_TRUE(closedByEsc);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(answers.asked().size(), 1);
}

TEST_F(FormWindow, AltDigitOfAMissingPageOnlyMovesTheFocus)
{
    int page = 0;
    bool onFirstBox = false;
    h.execute([&] {
        H::key(Qt::Key_2, Qt::AltModifier);
        H::key(Qt::Key_Tab);
        H::key(Qt::Key_Tab);
        // Only three pages exist: Alt+5 keeps page 2 and puts the focus back on its first box, 44.
        H::key(Qt::Key_5, Qt::AltModifier);
        page = h.window()->activePage();
        onFirstBox = h.focusedOn(44);
    });
    EXPECT_EQ(page, 2);
    EXPECT_TRUE(onFirstBox);
}

TEST_F(FormWindow, PageKeysAndEnterOnTheTabs)
{
    int afterPageDown = 0, afterPageUp = 0, afterEnterOnTabs = 0, afterEnterOnLast = 0;
    h.execute([&] {
        H::key(Qt::Key_PageDown);
        afterPageDown = h.window()->activePage();
        H::key(Qt::Key_PageUp);
        afterPageUp = h.window()->activePage();
        h.window()->pageControl()->tabBar()->setFocus();
        // Return on the tab bar moves to the next page, 1 to 2, and on the last page it stays at
        // 3.
        H::key(Qt::Key_Return);
        afterEnterOnTabs = h.window()->activePage();
        h.window()->showPage(3);
        h.window()->pageControl()->tabBar()->setFocus();
        H::key(Qt::Key_Return);
        afterEnterOnLast = h.window()->activePage();
    });
    EXPECT_EQ(afterPageDown, 2);
    EXPECT_EQ(afterPageUp, 1);
    EXPECT_EQ(afterEnterOnTabs, 2);
    EXPECT_EQ(afterEnterOnLast, 3);
}

TEST_F(FormWindow, SOnANumericBoxRunsTheAdder)
{
    ScriptedAnswers answers;
    Reply rows;
    rows.lines = QStringList{QStringLiteral("100 - czynsz"), QStringLiteral("50")};
    // The adder starts from the box's "150,00"; its rows 100 and 50 sum to 150, and they are
    // stored as the comment with their amounts formatted, their text kept and "&#&$" between rows.
    answers.then(rows);
    h.form()->put_Value(44, 150);
    h.execute([&] {
        H::key(Qt::Key_2, Qt::AltModifier);
        H::key(Qt::Key_S);
    });
    ASSERT_EQ(answers.asked().size(), 1);
    EXPECT_EQ(answers.asked().front().type, QStringLiteral("adder"));
    EXPECT_EQ(answers.asked().front().text, QStringLiteral("150,00"));
    EXPECT_EQ(value(44), 150.0);
    EXPECT_EQ(comment(44), QStringLiteral("100,00 - czynsz&#&$50,00"));
    EXPECT_TRUE(calc(44)->commented());
}

// The right-click menu of an amount box names the adder, the calculator and the
// comment with their keys, and its adder entry runs the adder as S does.
TEST_F(FormWindow, TheBoxMenuNamesTheAdderAndRunsIt)
{
    ScriptedAnswers answers;
    Reply rows;
    rows.lines = QStringList{QStringLiteral("20"), QStringLiteral("22,50")};
    answers.then(rows);
    QStringList entries;
    h.execute([&] {
        H::key(Qt::Key_2, Qt::AltModifier);
        // The context menu event is sent directly to the box, and the menu it opens is found as
        // the active popup.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), calc(44)->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(calc(44), &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* adder = nullptr;
        for (QAction* a : menu->actions()) {
            // Only entries with a shortcut are collected, each as "text|shortcut".
            if (a->isSeparator() || a->shortcut().isEmpty())
                continue;
            entries << a->text() + QLatin1Char('|') + a->shortcut().toString();
            if (a->text().startsWith(QStringLiteral("Sumator")))
                adder = a;
        }
        ASSERT_NE(adder, nullptr);
        menu->close();
        // Triggering the adder entry runs the adder as S does: 20 + 22,50 = 42,5 lands in 44.
        adder->trigger();
    });
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Kalkulator...|Ins"), QStringLiteral("Sumator (lista kwot)...|S"),
                                    QStringLiteral("Komentarz do pola...|Ctrl+U")}));
    ASSERT_EQ(answers.asked().size(), 1);
    EXPECT_EQ(answers.asked().front().type, QStringLiteral("adder"));
    EXPECT_EQ(value(44), 42.5);
}

// The status line names the adder while an amount box of the form has the focus, and
// not in a text box.
TEST_F(FormWindow, TheStatusLineNamesTheAdderOfAnAmountBox)
{
    QString onAmount, onText;
    h.execute([&] {
        H::key(Qt::Key_2, Qt::AltModifier);
        ASSERT_EQ(QApplication::focusWidget(), calc(44));
        onAmount = h.window()->statusLine()->text();
        h.control(3)->setFocus();
        // Lets the focus change reach the status line before its text is read.
        QApplication::processEvents();
        onText = h.window()->statusLine()->text();
    });
    EXPECT_TRUE(onAmount.startsWith(QStringLiteral("S Sumator (lista kwot)"))) << onAmount.toStdString();
    EXPECT_FALSE(onText.contains(QStringLiteral("Sumator"))) << onText.toStdString();
}

TEST_F(FormWindow, AnAcceptedAdderSumCountsAtOnce)
{
    // The test declaration's rules: 46 = income 44 less costs 45. The sum accepted in
    // the adder shows in 46 while the focus is still in 44.
    ScriptedAnswers answers;
    Reply rows;
    // The rows 700 and 500,50 sum to 1200,5; with 45 empty, 46 already shows the same 1200,5
    // before the focus leaves 44.
    rows.lines = QStringList{QStringLiteral("700"), QStringLiteral("500,50")};
    answers.then(rows);
    double whileStillThere = -1;
    h.execute([&] {
        H::key(Qt::Key_2, Qt::AltModifier);
        H::key(Qt::Key_S);
        whileStillThere = value(46);
    });
    EXPECT_EQ(value(44), 1200.5);
    EXPECT_EQ(whileStillThere, 1200.5);
}

TEST_F(FormWindow, SInATextBoxIsTyped)
{
    ScriptedAnswers answers;
    h.execute([&] {
        h.control(3)->setFocus();
        // In a text box S is an ordinary letter: it is stored and no adder is asked.
        H::type(QStringLiteral("Sas"));
    });
    EXPECT_TRUE(answers.asked().isEmpty());
    QString s;
    h.form()->get_StringValue(3, &s);
    EXPECT_EQ(s, QStringLiteral("Sas"));
}

TEST_F(FormWindow, CtrlUStoresACommentAndShowsTheMarker)
{
    ScriptedAnswers answers;
    Reply edited;
    // The editor's newline is stored as "&#&$", and only box 3 gets the comment marker.
    edited.text = QStringLiteral("pierwsza\ndruga");
    answers.then(edited);
    h.execute([&] {
        h.control(3)->setFocus();
        H::key(Qt::Key_U, Qt::ControlModifier);
    });
    EXPECT_EQ(comment(3), QStringLiteral("pierwsza&#&$druga"));
    EXPECT_TRUE(qobject_cast<QuarnEdit*>(h.control(3))->commented());
    EXPECT_FALSE(qobject_cast<QuarnEdit*>(h.control(1))->commented());
}

TEST_F(FormWindow, AbandonedCommentEditorChangesNothing)
{
    h.form()->put_Comment(3, QStringLiteral("stara"));
    ScriptedAnswers answers;
    // Cancel in the editor, which was opened with "stara" as its text, leaves that comment
    // unchanged.
    answers.thenAnswer(Answer::Cancel);
    h.execute([&] {
        h.control(3)->setFocus();
        H::key(Qt::Key_U, Qt::ControlModifier);
    });
    ASSERT_EQ(answers.asked().size(), 1);
    EXPECT_EQ(answers.asked().front().text, QStringLiteral("stara"));
    EXPECT_EQ(comment(3), QStringLiteral("stara"));
}

TEST_F(FormWindow, DoubleClickOpensTheCommentEditor)
{
    ScriptedAnswers answers;
    Reply edited;
    edited.text = QStringLiteral("uwaga");
    answers.then(edited);
    // A double click opens the comment editor as Ctrl+U does.
    h.execute([&] { QTest::mouseDClick(h.control(1), Qt::LeftButton); });
    EXPECT_EQ(comment(1), QStringLiteral("uwaga"));
}

TEST_F(FormWindow, ShowingSetsTooltipsMarkersAndTheHelpEntry)
{
    h.form()->put_Comment(44, QStringLiteral("x"));
    // The help entry shows only if test.html exists in the form's path when the window opens, so
    // the file is removed first and written before the second execute.
    const QString help = Form::path() + QStringLiteral("test.html");
    QFile::remove(help);
    bool helpVisible = true;
    QString tip;
    bool marker = false;
    h.execute([&] {
        helpVisible = h.window()->helpMenu()->findChild<QAction*>(QStringLiteral("miFormHelp")) &&
                      h.window()->helpMenu()->actions().at(0)->isVisible();
        tip = h.control(44)->toolTip();
        marker = calc(44)->commented();
    });
    EXPECT_FALSE(helpVisible);
    // The tooltip is the box number with a space on each side, and the marker comes from the
    // comment put before the window opened.
    EXPECT_EQ(tip, QStringLiteral(" 44 "));
    EXPECT_TRUE(marker);
    ASSERT_TRUE(quarn::test::writeFile(help, "<html></html>"));
    h.execute([&] { helpVisible = h.window()->helpMenu()->actions().at(0)->isVisible(); });
    EXPECT_TRUE(helpVisible);
    QFile::remove(help);
}

TEST_F(FormWindow, ServicesAreDroppedWhenTheWindowCloses)
{
    auto viewer = makeFake<FakeHelpViewer>();
    auto printer = makeFake<FakePrintManager>();
    ASSERT_EQ(h.form()->put_HelpViewer(viewer.get()), S_OK);
    ASSERT_EQ(h.form()->put_PrintManager(printer.get()), S_OK);
    h.execute([] { H::key(Qt::Key_F2); });
    // After F2 closes the window, every service getter returns S_OK with null.
    for (auto getter : {&IQuarnDruk::get_HelpViewer, &IQuarnDruk::get_PrintManager, &IQuarnDruk::get_TaxCalculator,
                        &IQuarnDruk::get_MOVAX}) {
        ComPtr<IUnknown> service;
        EXPECT_EQ((h.form()->*getter)(service.put()), S_OK);
        EXPECT_FALSE(service);
    }
}

TEST_F(FormWindow, PrintWithoutAPrintManagerSaysSo)
{
    ScriptedAnswers answers;
    // F8 in the window and Print from the interface each give the same information message, so two
    // requests.
    h.execute([] { H::key(Qt::Key_F8); });
    EXPECT_EQ(h.form()->Print(VARIANT_TRUE), S_OK);
    ASSERT_EQ(answers.asked().size(), 2);
    for (const Request& q : answers.asked()) {
        EXPECT_EQ(q.kind, Kind::Information);
        EXPECT_EQ(q.caption, QStringLiteral("Informacje"));
        EXPECT_EQ(q.text, QStringLiteral("Brak zarządcy wydruków!"));
    }
}

TEST_F(FormWindow, PrintHandsTheFormToThePrintManagerForOneRun)
{
    auto printer = makeFake<FakePrintManager>();
    ASSERT_EQ(h.form()->put_PrintManager(printer.get()), S_OK);
    h.form()->put_Values(QStringLiteral("44=12"));
    // Print recalculates and hands over Values ("12" becomes "12,00") and the form name, and the
    // form object is cleared again after the run.
    EXPECT_EQ(h.form()->Print(VARIANT_FALSE), S_OK);
    EXPECT_EQ(printer->executions, 1);
    EXPECT_TRUE(printer->valuesSeen.contains(QStringLiteral("44=12,00")));
    EXPECT_EQ(printer->formNameSeen, QStringLiteral("TEST Formularz do prób"));
    EXPECT_FALSE(printer->formObject);
    // A failing print manager is not the form's failure.
    printer->failExecute = true;
    // Execute failing in the print manager still gives S_OK, and the form object is cleared all
    // the same.
    EXPECT_EQ(h.form()->Print(VARIANT_FALSE), S_OK);
    EXPECT_FALSE(printer->formObject);
}

TEST_F(FormWindow, NewExecuteStartsFromEmptyBoxesAndDefaults)
{
    h.form()->put_Values(QStringLiteral("44=5\r\n3=Nowak"));
    QString surname;
    double v = -1;
    const int result = h.execute(
        [&] {
            h.form()->get_StringValue(3, &surname);
            h.form()->get_Value(44, &v);
            H::key(Qt::Key_F2);
        },
        true);
    EXPECT_EQ(result, kFormConfirmed);
    EXPECT_EQ(surname, QStringLiteral("Kowalski"));
    EXPECT_EQ(v, 0.0);
}

TEST_F(FormWindow, CalculatorButtonsFollowTheSwitch)
{
    // With the calculator buttons hidden their width is 1, and shown it is 20.
    EXPECT_EQ(calc(44)->buttonWidth(), 1);
    EXPECT_EQ(h.form()->put_CalcButtonsVisible(VARIANT_TRUE), S_OK);
    EXPECT_EQ(calc(44)->buttonWidth(), 20);
    EXPECT_EQ(h.form()->put_AutoSelect(VARIANT_TRUE), S_OK);
    // After put_AutoSelect(VARIANT_TRUE) both controls still report autoSelect false.
    EXPECT_FALSE(calc(44)->autoSelect());
    EXPECT_FALSE(qobject_cast<QuarnEdit*>(h.control(3))->autoSelect());
}

TEST_F(FormWindow, PlacementIsKeptUnderTheWindowName)
{
    h.execute([&] { h.window()->move(37, 41); });
    // Moving the window stores its placement in quarndruki.ini under the window's name, frmTest.
    const quarn::IniFile ini(quarn::configDir() + QStringLiteral("quarndruki.ini"));
    EXPECT_TRUE(ini.valueExists(QStringLiteral("frmTest"), QStringLiteral("Width")));
}

TEST_F(FormWindow, CommentsListingWithoutCommentsHasOnlyTheHeader)
{
    auto printer = makeFake<FakePrintManager>();
    ASSERT_EQ(h.form()->put_PrintManager(printer.get()), S_OK);
    h.form()->put_StringValue(3, QStringLiteral("Nowak"));
    ScriptedAnswers answers;
    // Writes comments.txt in the program directory and opens it in the text viewer; the header
    // holds a title, the form name, box 3 with the year and date masks, 60 dashes and a blank
    // line.
    h.window()->showFieldComments();
    const QString file = quarn::programDir() + QStringLiteral("comments.txt");
    const QString expectedHeader = QStringLiteral("Uwagi do formularza podatkowego\nTEST Formularz do prób\n"
                                                  "Nowak 20__ __.__.____\n") +
                                   QString(60, QLatin1Char('-')) + QStringLiteral("\n\n");
    EXPECT_EQ(QString::fromUtf8(quarn::test::readFile(file)), expectedHeader);
    ASSERT_EQ(answers.asked().size(), 1);
    EXPECT_EQ(answers.asked().front().type, QStringLiteral("textviewer"));
    EXPECT_EQ(answers.asked().front().caption, QStringLiteral("Uwagi do formularza podatkowego"));

    // Entries are listed by box number, 3 before 44 although 44 was put first; each is "Poz.n",
    // its lines split at "&#&$", then a blank line.
    h.form()->put_Comments(QStringLiteral("44=a&#&$b^%1*3=c^%1*"));
    h.window()->showFieldComments();
    EXPECT_EQ(QString::fromUtf8(quarn::test::readFile(file)),
              expectedHeader + QStringLiteral("Poz.3\nc\n\nPoz.44\na\nb\n\n"));
    QFile::remove(file);
}

TEST_F(FormWindow, CommentsListingNeedsAPrintManager)
{
    const QString file = quarn::programDir() + QStringLiteral("comments.txt");
    QFile::remove(file);
    ScriptedAnswers answers;
    // With no print manager, no file is written and nothing is asked.
    h.window()->showFieldComments();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(answers.asked().isEmpty());
}

TEST_F(FormWindow, FailingRulesOnAKeyAreShownOnceAndTheKeyStillWorks)
{
    // Tab leaves the box whose value the rules refuse, with one message; the next keys
    // that recalculate do not repeat it; F2 is refused with the message and the window
    // stays open.
    ScriptedAnswers answers;
    bool open = false;
    bool movedOn = false;
    qsizetype afterWalking = 0;
    // 666 in 44 makes the rules fail: Tab still moves to 45 with one error, the next Tab and Up do
    // not repeat it, and F2 shows it again and leaves the window open, two requests in all.
    h.execute([&] {
        H::key(Qt::Key_2, Qt::AltModifier);
        H::type(QStringLiteral("666"));
        H::key(Qt::Key_Tab);
        movedOn = h.focusedOn(45);
        H::key(Qt::Key_Tab);
        H::key(Qt::Key_Up);
        afterWalking = answers.asked().size();
        H::key(Qt::Key_F2);
        open = h.window()->isVisible();
    });
    EXPECT_TRUE(open);
    EXPECT_TRUE(movedOn);
    EXPECT_EQ(afterWalking, 1);
    ASSERT_EQ(answers.asked().size(), 2);
    for (const Request& q : answers.asked()) {
        EXPECT_EQ(q.kind, Kind::Error);
        EXPECT_EQ(q.text, QStringLiteral("test failure"));
    }
}

TEST_F(FormWindow, OverflowingStoredAmountsLeaveTheKeysWorking)
{
    // A stored form whose amounts overflow every recalculation: the message, in
    // Polish, comes once as the window opens; Tab moves on, F2 is refused with the
    // message, Esc reaches the abandon question and Yes closes the window.
    ASSERT_EQ(h.form()->put_Value(44, 1e308), S_OK);
    ASSERT_EQ(h.form()->put_Value(45, 1e308), S_OK);
    ScriptedAnswers answers;
    answers.thenAnswer(Answer::Ok).thenAnswer(Answer::Ok).thenAnswer(Answer::Yes);
    bool movedOn = false;
    bool openAfterF2 = false;
    const int result = h.execute([&] {
        H::key(Qt::Key_2, Qt::AltModifier);
        H::key(Qt::Key_Tab);
        movedOn = h.focusedOn(45);
        H::key(Qt::Key_F2);
        openAfterF2 = h.window()->isVisible();
        H::key(Qt::Key_Escape);
    });
    EXPECT_TRUE(movedOn);
    EXPECT_TRUE(openAfterF2);
    EXPECT_EQ(result, kFormAbandoned);
    const QString overflow = QStringLiteral("Przekroczony zakres liczby w poz. 60"); // their sum
    ASSERT_EQ(answers.asked().size(), 3);
    EXPECT_EQ(answers.asked()[0].kind, Kind::Error);
    EXPECT_EQ(answers.asked()[0].text, overflow);
    EXPECT_EQ(answers.asked()[1].kind, Kind::Error);
    EXPECT_EQ(answers.asked()[1].text, overflow);
    EXPECT_EQ(answers.asked()[2].kind, Kind::Question);
    EXPECT_EQ(answers.asked()[2].caption, QStringLiteral("Czy na pewno porzucić formularz?"));
}

TEST_F(FormWindow, FailingRulesWhileClosing)
{
    // Rules that fail as the window closes: a confirmation is refused (the window stays
    // open with its services, so no form is reported confirmed with boxes its rules did
    // not compute); abandoning still closes.
    struct Case {
        const char* how;
        std::function<void(FormWindowHarness&)> close;
        bool staysOpen;
        // -1 also means the window stayed open until the harness closed it.
        int result; // -1: left open and closed by the harness
    };
    const Case cases[] = {
        {"F2 Zapisz button",
         [](FormWindowHarness& w) { QTest::mouseClick(w.window()->toolButton(QStringLiteral("btnOK")), Qt::LeftButton); },
         true, -1},
        {"Confirm member", [](FormWindowHarness& w) { EXPECT_EQ(w.form()->Confirm(), S_OK); }, true, -1},
        {"close box", [](FormWindowHarness& w) { w.window()->close(); }, false, kFormAbandoned},
    };
    // A refused confirmation says why; abandoning closes without a word.
    for (const Case& c : cases) {
        // Each case needs a fresh print manager and 44=666, since a confirmed or abandoned window
        // drops its services.
        auto printer = makeFake<FakePrintManager>();
        ASSERT_EQ(h.form()->put_PrintManager(printer.get()), S_OK);
        h.form()->put_Values(QStringLiteral("44=666"));
        ScriptedAnswers answers;
        bool open = false;
        bool servicesKept = false;
        qsizetype errors = 0;
        const int result = h.execute([&] {
            // Counted inside the lambda, so requests raised as the window opened do not count as
            // closing errors.
            const qsizetype before = answers.asked().size();
            c.close(h);
            open = h.window()->isVisible();
            ComPtr<IUnknown> service;
            h.form()->get_PrintManager(service.put());
            servicesKept = static_cast<bool>(service);
            errors = answers.asked().size() - before;
        });
        EXPECT_EQ(open, c.staysOpen) << c.how;
        EXPECT_EQ(servicesKept, c.staysOpen) << c.how;
        EXPECT_EQ(result, c.result) << c.how;
        EXPECT_EQ(errors, c.staysOpen ? 1 : 0) << c.how;
        for (const Request& q : answers.asked())
            EXPECT_EQ(q.text, QStringLiteral("test failure")) << c.how;
    }
}

TEST_F(FormWindow, DeclarationCommandsButtonsAndKeys)
{
    // lastCommand is static, so it is cleared to keep a value from an earlier test from matching.
    TestDeclaration::lastCommand.clear();
    QToolButton* f9 = h.window()->toolButton(QStringLiteral("zalaczniki"));
    ASSERT_TRUE(f9);
    EXPECT_EQ(f9->text(), QStringLiteral("F9 Załączniki"));
    bool menuShown = false, buttonAtStart = true, buttonJoint = false, spouseJoint = false, spouseAlone = true;
    QString afterF10;
    h.execute([&] {
        auto* menu = h.window()->findChild<QMenu*>(QStringLiteral("zalacznikiMenu"));
        // F9 pops the declaration's menu, whose "dodaj" entry sets 48 to 1; the "kopiuj" button
        // and box 52 follow box 206, and the button copies box 3 into 70.
        H::key(Qt::Key_F9);
        menuShown = menu && menu->isVisible();
        if (menu) {
            menu->close();
            menu->findChild<QAction*>(QStringLiteral("dodaj"))->trigger();
        }
        auto* copy = h.window()->findChild<QPushButton*>(QStringLiteral("kopiuj"));
        buttonAtStart = copy->isVisible();
        spouseAlone = h.control(52)->isEnabled();
        QTest::mouseClick(qobject_cast<QAbstractButton*>(h.control(206)), Qt::LeftButton);
        buttonJoint = copy->isVisible();
        spouseJoint = h.control(52)->isEnabled();
        h.form()->put_StringValue(3, QStringLiteral("Nowak"));
        QTest::mouseClick(copy, Qt::LeftButton);
        // F10 reaches the declaration, which records it in lastCommand.
        H::key(Qt::Key_F10);
        afterF10 = TestDeclaration::lastCommand;
    });
    EXPECT_TRUE(menuShown);
    EXPECT_EQ(value(48), 1.0);
    EXPECT_FALSE(buttonAtStart);
    EXPECT_FALSE(spouseAlone);
    EXPECT_TRUE(buttonJoint);
    EXPECT_TRUE(spouseJoint);
    QString copied;
    h.form()->get_StringValue(70, &copied);
    EXPECT_EQ(copied, QStringLiteral("Nowak"));
    EXPECT_EQ(afterF10, QStringLiteral("F10"));
}

TEST_F(FormWindow, HelpMenuShowsAndClosesTheViewer)
{
    auto viewer = makeFake<FakeHelpViewer>();
    ASSERT_EQ(h.form()->put_HelpViewer(viewer.get()), S_OK);
    bool first = false, second = true, popped = false;
    h.execute([&] {
        // F1 pops the help menu, and each trigger of the law entry toggles the viewer: the first
        // shows updf.html from the form's path, and the second closes it.
        H::key(Qt::Key_F1);
        popped = h.window()->helpMenu()->isVisible();
        h.window()->helpMenu()->close();
        QAction* law = h.window()->helpMenu()->findChild<QAction*>(QStringLiteral("miUstawaPDF"));
        law->trigger();
        first = viewer->visible;
        law->trigger();
        second = viewer->visible;
    });
    EXPECT_TRUE(popped);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(viewer->fileName, Form::path() + QStringLiteral("updf.html"));
}

} // namespace
