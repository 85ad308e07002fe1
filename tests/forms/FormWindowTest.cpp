// The base form window driven offscreen with real key events.

#include "QtPrinters.h"
#include "WindowTestSupport.h"
#include "forms/core/QuarnCalcEdit.h"
#include "forms/core/QuarnEdit.h"
#include "platform/Dialogs.h"

#include <gtest/gtest.h>

#include <QTabWidget>

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;
using namespace quarn::dialogs;

class FormWindow : public ::testing::Test {
protected:
    FormWindowHarness h;
    double value(int n)
    {
        double v = 0;
        h.form()->get_Value(n, &v);
        return v;
    }
};

TEST_F(FormWindow, EnterUpAndDownMoveTheFocus)
{
    ASSERT_TRUE(h.window());
    bool start = false, afterEnter = false, afterDown = false, afterUp = false;
    const int result = h.execute([&] {
        start = h.focusedOn(1);
        FormWindowHarness::key(Qt::Key_Return);
        afterEnter = h.focusedOn(2);
        FormWindowHarness::key(Qt::Key_Down);
        afterDown = h.focusedOn(3);
        FormWindowHarness::key(Qt::Key_Up);
        afterUp = h.focusedOn(2);
    });
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(start);
    EXPECT_TRUE(afterEnter);
    EXPECT_TRUE(afterDown);
    EXPECT_TRUE(afterUp);
}

} // namespace
