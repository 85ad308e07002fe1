#pragma once
// PIT-D in the tests: its class row, its form over the model, and its window run
// modally with steps driven once it is active.

#include "forms/declarations/pitd/TfrmPitD.h"
#include "forms/FormClasses.h"
#include "forms/model/Form.h"
#include "forms/core/FormComponent.h"
#include "forms/window/TfrmDruk.h"
#include "interfaces/ClassIds.h"
#include "tests/forms/QtPrinters.h"
#include "tests/forms/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

#include <functional>
#include <memory>

namespace quarn::forms::test {

inline const FormClass& pitDClass()
{
    for (const FormClass& c : formClasses())
        if (c.clsid == CLSID_PitD_2000)
            return c;
    throw std::logic_error("no PIT-D row");
}

inline std::unique_ptr<Form> makePitDForm()
{
    return std::make_unique<Form>(pitDClass(), std::make_unique<TfrmPitD>());
}

// The PIT-D component with its window, as the server creates it, new.
class PitDWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_ = harness_.window();
        ASSERT_TRUE(window_);
        harness_.model().prepareNew();
    }

    // Execute with the steps run once the window is active.
    int execute(const std::function<void()>& steps) { return harness_.execute(steps); }
    BoxModel& boxes() { return harness_.model().boxes(); }
    QWidget* control(int n) const { return harness_.control(n); }
    // Clicks the button's indicator: a short caption leaves the middle of a wide cell
    // outside the button.
    void click(int n)
    {
        auto* button = qobject_cast<QAbstractButton*>(control(n));
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    static void key(int k) { FormWindowHarness::key(k); }
    bool focusedOn(int n) const { return harness_.focusedOn(n); }

    FormWindowHarness harness_{pitDClass()};
    TfrmDruk* window_ = nullptr;
};

} // namespace quarn::forms::test
