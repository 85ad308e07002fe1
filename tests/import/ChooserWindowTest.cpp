// The importer's windows themselves: the chooser takes the first row when confirmed at
// once, the keys answer as they should, the list question sizes itself to its items.

#include "import/windows/TfrmAskChoice.h"
#include "import/windows/TfrmWybierz.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using namespace quarn::movax;

// The three rows let two Down presses from the first row reach the last one, at index 2.
ChooserRequest firms()
{
    return ChooserRequest{QStringLiteral("TfrmWybierzFirmeKPR"),
                          QStringLiteral("Wybierz firmę MOVAX..."),
                          {QStringLiteral("Firma"), QStringLiteral("Katalog")},
                          {{QStringLiteral("Łąka sp. j."), QStringLiteral("LAKA")},
                           {QStringLiteral("Żuraw"), QStringLiteral("ZURAW")},
                           {QStringLiteral("Ćma"), QStringLiteral("CMA")}},
                          QStringLiteral("getfirmakpr"),
                          true};
}

// Runs act on the window once its loop runs.
template <class Window>
int runWith(Window& window, std::function<void(Window&)> act)
{
    // A zero-delay timer fires only once run() has started the window's event loop, so the keys
    // reach a live window; run() then returns the answer.
    QTimer::singleShot(0, &window, [&] { act(window); });
    return window.run();
}

TEST(ChooserWindow, KeysAndButtonsAnswer)
{
    const struct {
        const char* name;
        std::function<void(TfrmWybierz&)> act;
        int answer;
    } cases[] = {
        {"Enter at once: the first row",
         [](TfrmWybierz& w) { QTest::keyClick(w.findChild<QTableWidget*>(), Qt::Key_Return); }, 0},
        {"F2 on the third row",
         [](TfrmWybierz& w) {
             auto* grid = w.findChild<QTableWidget*>();
             QTest::keyClick(grid, Qt::Key_Down);
             QTest::keyClick(grid, Qt::Key_Down);
             // F2 confirms the current row just as Return does: two Downs from row 0 give 2.
             QTest::keyClick(grid, Qt::Key_F2);
         },
         2},
        {"Esc", [](TfrmWybierz& w) { QTest::keyClick(w.findChild<QTableWidget*>(), Qt::Key_Escape); }, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TfrmWybierz window(firms());
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Wybierz firmę MOVAX..."));
        EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(runWith(window, c.act), c.answer);
    }
}

TEST(ChooserWindow, RendersItsGrid)
{
    TfrmWybierz window(firms());
    // Showing the window and running events lays out the grid, so its header, cells and screenshot
    // are final.
    window.show();
    QApplication::processEvents();
    auto* grid = window.findChild<QTableWidget*>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Firma"));
    EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("Żuraw"));
    // The screenshot goes to the test binary directory, and the test fails if it cannot be saved.
    const QString png = QStringLiteral(ZEFO_TEST_BIN_DIR "/import-chooser.png");
    EXPECT_TRUE(window.grab().save(png));
}

TEST(AskChoiceWindow, DefaultItemKeysAndHeight)
{
    const QStringList items = {QStringLiteral("Kartoteki podatników PIT-5"), QStringLiteral("Kartoteki właścicieli"),
                               QStringLiteral("Kartoteki pracowników")};
    {
        // The third argument makes row 1 current when the window opens.
        TfrmAskChoice window(QStringLiteral("Pobierz dane podatnika z:"), items, 1);
        auto* list = window.findChild<QListWidget*>();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->currentRow(), 1);
        EXPECT_EQ(list->font().pixelSize(), 16);
        EXPECT_TRUE(window.windowFlags().testFlag(Qt::Tool));
        // The window must be tall enough for all three items at 16 pixels each plus 10: at least
        // 58 pixels.
        EXPECT_GE(window.height(), 3 * 16 + 10);
        window.show();
        QApplication::processEvents();
        EXPECT_TRUE(window.grab().save(QStringLiteral(ZEFO_TEST_BIN_DIR "/import-askchoice.png")));
        // The window is hidden after the screenshot, so that run() shows it again and runs its own
        // loop.
        window.hide();
        // The list starts at row 1, so one Down and Return answer 2.
        EXPECT_EQ(runWith<TfrmAskChoice>(window, [](TfrmAskChoice& w) {
                      QTest::keyClick(w.findChild<QListWidget*>(), Qt::Key_Down);
                      QTest::keyClick(w.findChild<QListWidget*>(), Qt::Key_Return);
                  }),
                  2);
    }
    // With a single item, Escape still answers -1 and does not pick the only row.
    TfrmAskChoice window(QStringLiteral("Wstaw pobrane dane do:"), {QStringLiteral("podatnika")}, 0);
    EXPECT_EQ(runWith<TfrmAskChoice>(window,
                                     [](TfrmAskChoice& w) {
                                         QTest::keyClick(w.findChild<QListWidget*>(), Qt::Key_Escape);
                                     }),
              -1);
}

} // namespace
