// Every page of the PIT-37 window rendered offscreen on a 1024 x 768 screen and
// checked the way a reader would look at it: no control on top of another, every
// label with room for its text, nothing to scroll sideways, computed results as dark
// as typed amounts. With ZEFO_RENDER_DIR set, the pages are saved there as PNG files
// to be looked at.

#include "Pit37TestSupport.h"
#include "tests/forms/PageChecks.h"

#include "forms/window/FormComponent.h"
#include "forms/window/QuarnCalcEdit.h"
#include "forms/window/TfrmDruk.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;

class Pit37Render : public ::testing::Test {
protected:
    void SetUp() override
    {
        component_ = ComPtr<IQuarnDruk>(new FormComponent(pit37Class()));
        object_ = static_cast<FormComponent*>(component_.get());
        window_ = dynamic_cast<TfrmDruk*>(object_->window());
        ASSERT_TRUE(window_);
        object_->form().prepareNew();
    }

    void execute(const std::function<void()>& steps)
    {
        QTimer::singleShot(0, [this, steps] {
            if (!QTest::qWaitForWindowActive(window_))
                ADD_FAILURE() << "the form window did not become active";
            QApplication::processEvents();
            steps();
            window_->done(-1);
        });
        int result = 0;
        EXPECT_EQ(component_->Execute(&result), S_OK);
    }

    ComPtr<IQuarnDruk> component_;
    FormComponent* object_ = nullptr;
    TfrmDruk* window_ = nullptr;
};

TEST_F(Pit37Render, EveryPageReadsLikeAPaperForm)
{
    // A filled return for spouses, so the tinted results carry amounts.
    object_->form().boxes().setValues(QStringLiteral(
        "206=X\r\n44=48 000,00\r\n45=1 146,00\r\n48=6 480,00\r\n71=24 000,00\r\n72=1 146,00\r\n98=8 980,80\r\n"
        "112=2 926,44\r\n12=Kowalski\r\n13=Jan\r\n"));
    execute([this] {
        expectEveryPageReadsWell(window_, QStringLiteral("pit37"));
        // Computed results read as dark as typed amounts.
        auto* typed = qobject_cast<QLineEdit*>(window_->controlOf(44));
        auto* computed = qobject_cast<QLineEdit*>(window_->controlOf(120));
        ASSERT_TRUE(typed && computed);
        EXPECT_FALSE(computed->isEnabled());
        EXPECT_EQ(computed->palette().color(QPalette::Disabled, QPalette::Text),
                  typed->palette().color(QPalette::Active, QPalette::Text));
    });
}

} // namespace
