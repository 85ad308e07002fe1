#pragma once
// Running a form window in a test: the form object of a declaration (the test
// declaration unless told otherwise) with its window, and a script of steps that drive the window with real key events while it
// runs modally.

#include "FakeServices.h"
#include "TestDeclaration.h"
#include "forms/core/FormComponent.h"
#include "forms/window/TfrmDruk.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>

namespace quarn::forms::test {

class FormWindowHarness {
public:
    // The test declaration's form, or the given declaration's.
    explicit FormWindowHarness(const FormClass& formClass = testFormClass())
    {
        component_ = ComPtr<IQuarnDruk>(new FormComponent(formClass));
        object_ = static_cast<FormComponent*>(component_.get());
        window_ = dynamic_cast<TfrmDruk*>(object_->window());
    }

    IQuarnDruk* form() const { return component_.get(); }
    Form& model() const { return object_->form(); }
    TfrmDruk* window() const { return window_; }

    // Runs Execute (or NewExecute) with the steps run once the window is active. A
    // window the steps leave open is closed with result -1.
    int execute(const std::function<void()>& steps, bool fresh = false)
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
        const HRESULT hr = fresh ? component_->NewExecute(&result) : component_->Execute(&result);
        EXPECT_EQ(hr, S_OK);
        return result;
    }

    static QWidget* focused() { return QApplication::focusWidget(); }
    static void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        QTest::keyClick(target, static_cast<Qt::Key>(k), mods);
    }
    static void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }

    QWidget* control(int number) const { return window_->controlOf(number); }
    bool focusedOn(int number) const { return focused() && focused() == control(number); }

private:
    ComPtr<IQuarnDruk> component_;
    FormComponent* object_ = nullptr;
    TfrmDruk* window_ = nullptr;
};

} // namespace quarn::forms::test
