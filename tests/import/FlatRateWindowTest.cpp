// The flat-rate dialog and the progress window themselves: initial values, keys, limits,
// the step being read and "Porzuć".

#include "import/model/FlatRate.h"
#include "import/windows/TfrmGetRyczalt.h"
#include "import/windows/TfrmWskaznik.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using namespace quarn::movax;

// Each case opens the dialog on the initial rows and drives it through a zero-delay timer, which
// fires only once run()'s event loop is turning. F2 accepts from any field and Esc gives no
// answer. In the typed case focus starts on the first rate, Enter moves to the column box and then
// to the attribute, the 40 set lands as 17, and the attribute keeps two characters.
TEST(FlatRateDialog, InitialRowsKeysAndLimits)
{
    const struct {
        const char* name;
        std::function<void(TfrmGetRyczalt&)> act;
        std::optional<FlatRateSettings> answer;
    } cases[] = {
        {"F2 at once: the initial rows",
         [](TfrmGetRyczalt& w) { QTest::keyClick(w.focusWidget(), Qt::Key_F2); }, initialFlatRateSettings()},
        {"Esc", [](TfrmGetRyczalt& w) { QTest::keyClick(w.focusWidget(), Qt::Key_Escape); }, std::nullopt},
        {"typed: Enter moves on, limits hold, two attribute characters",
         [](TfrmGetRyczalt& w) {
             QTest::keyClicks(w.focusWidget(), QStringLiteral("150"));
             QTest::keyClick(w.focusWidget(), Qt::Key_Return);
             auto* column = w.findChild<QSpinBox*>(QStringLiteral("Kol1"));
             EXPECT_EQ(w.focusWidget(), column);
             column->setValue(40);
             QTest::keyClick(w.focusWidget(), Qt::Key_Return);
             QTest::keyClicks(w.focusWidget(), QStringLiteral("XYZ"));
             QTest::keyClick(w.focusWidget(), Qt::Key_F2);
         },
         // "150" stops at "15": the third digit would pass 100.
         FlatRateSettings{FlatRateSetting{15, 17, QStringLiteral("XY")}, {5.5, 8, {}}, {3.0, 0, {}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window per case, so one case's typing never reaches the next.
        TfrmGetRyczalt window(initialFlatRateSettings());
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Określ stawki ryczałtu w MOVAX..."));
        QTimer::singleShot(0, &window, [&] { c.act(window); });
        QTimer::singleShot(5000, &window, &QDialog::reject); // a key that did not answer fails, never hangs
        const std::optional<FlatRateSettings> got = window.run();
        ASSERT_EQ(got.has_value(), c.answer.has_value());
        if (got) {
            // Rate, column and attribute are compared row by row.
            for (std::size_t k = 0; k < got->size(); ++k) {
                EXPECT_EQ((*got)[k].rate, (*c.answer)[k].rate) << k;
                EXPECT_EQ((*got)[k].column, (*c.answer)[k].column) << k;
                EXPECT_EQ((*got)[k].attribute, (*c.answer)[k].attribute) << k;
            }
        }
    }
    // Shown outside run(), the second rate displays as "5,50", two decimals with a comma; the grab
    // is saved beside the test binaries.
    TfrmGetRyczalt window(initialFlatRateSettings());
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(window.findChild<QDoubleSpinBox*>(QStringLiteral("Stawka2"))->text(), QStringLiteral("5,50"));
    EXPECT_TRUE(window.grab().save(QStringLiteral(ZEFO_TEST_BIN_DIR "/import-flatrate-dialog.png")));
}

// The window is visible and on top as soon as it is built, with 12 steps in all. Each step shows
// its text in lbKrok and moves the bar on, so two steps read 2; once btnPorzuc is clicked, the
// next step returns false.
TEST(ProgressWindow, ShowsTheMonthAndCanBeCancelled)
{
    TfrmWskaznik window(QStringLiteral("Sumowanie dokumentów..."),
                        QStringLiteral("Trwa obliczanie przychodów za rok 2000. Czekaj cierpliwie..."), 12);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.step(QStringLiteral("Czytam miesiąc 1 (plik 2000kpr.1)")));
    EXPECT_TRUE(window.step(QStringLiteral("Czytam miesiąc 2 (plik 2000kpr.2)")));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lbKrok"))->text(),
              QStringLiteral("Czytam miesiąc 2 (plik 2000kpr.2)"));
    EXPECT_EQ(window.findChild<QProgressBar*>()->value(), 2);
    EXPECT_TRUE(window.grab().save(QStringLiteral(ZEFO_TEST_BIN_DIR "/import-progress.png")));
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("btnPorzuc")), Qt::LeftButton);
    EXPECT_FALSE(window.step(QStringLiteral("Czytam miesiąc 3 (plik 2000kpr.3)")));
}

} // namespace
