#pragma once
// PIT-D in the tests: its class row, its form over the model, and its window run
// modally with steps driven once it is active.

#include "forms/declarations/pitd/TfrmPitD.h"
#include "forms/FormClasses.h"
#include "forms/model/Form.h"
#include "forms/window/FormComponent.h"
#include "forms/window/TfrmDruk.h"
#include "interfaces/ClassIds.h"
#include "tests/forms/QtPrinters.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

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

// The PIT-D component with its window, as the server creates it.
class PitDWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        component_ = ComPtr<IQuarnDruk>(new FormComponent(pitDClass()));
        object_ = static_cast<FormComponent*>(component_.get());
        window_ = dynamic_cast<TfrmDruk*>(object_->window());
        ASSERT_TRUE(window_);
        object_->form().prepareNew();
    }

    // Execute with the steps run once the window is active; a window the steps leave
    // open is closed with result -1.
    int execute(const std::function<void()>& steps)
    {
        QTimer::singleShot(0, [this, steps] {
            if (!QTest::qWaitForWindowActive(window_))
                ADD_FAILURE() << "the form window did not become active";
            QApplication::processEvents();
            steps();
            if (window_->isVisible())
                window_->done(-1);
        });
        int result = 0;
        EXPECT_EQ(component_->Execute(&result), S_OK);
        return result;
    }

    BoxModel& boxes() { return object_->form().boxes(); }
    QWidget* control(int n) const { return window_->controlOf(n); }
    // Clicks the button's indicator: a short caption leaves the middle of a wide cell
    // outside the button.
    void click(int n)
    {
        auto* button = qobject_cast<QAbstractButton*>(control(n));
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    static void key(int k)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        QTest::keyClick(target, static_cast<Qt::Key>(k));
    }
    bool focusedOn(int n) const { return QApplication::focusWidget() == control(n); }

    ComPtr<IQuarnDruk> component_;
    FormComponent* object_ = nullptr;
    TfrmDruk* window_ = nullptr;
};

} // namespace quarn::forms::test
