// PIT-37 with its real PIT-O: "F9 Załączniki" opens the PIT-O component of the tax
// form server over the return's window; the test works in the PIT-O window as a user
// would (typing, F2, Esc answered through the dialog seam) and looks at what PIT-37
// took over, stored and gives back when the return is reopened.

#include "Pit37TestSupport.h"

#include "forms/core/FormComponent.h"
#include "forms/window/TfrmDruk.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;
using quarn::dialogs::Answer;
using quarn::dialogs::ScriptedAnswers;

// The window opened over `owner`, once it is the active modal one. It comes from the
// server's own library, so it is reached through Qt only: a dialog whose boxes carry
// their numbers.
QDialog* windowOver(QWidget* owner)
{
    for (int i = 0; i < 200; ++i) {
        if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget()); w && w != owner)
            return w;
        QTest::qWait(10);
    }
    return nullptr;
}

// Where a key goes: the focused control, else the window.
QWidget* focusOr(QWidget* window)
{
    return QApplication::focusWidget() ? QApplication::focusWidget() : window;
}

QLineEdit* boxOf(QWidget* window, int box)
{
    for (auto* e : window->findChildren<QLineEdit*>())
        if (e->property("boxNumber").toInt() == box)
            return e;
    return nullptr;
}

void showPage(QWidget* window, int page)
{
    QTest::keyClick(focusOr(window), static_cast<Qt::Key>(Qt::Key_0 + page), Qt::AltModifier);
}

// Types into a box of the active page and leaves it with Enter.
void typeInto(QWidget* window, int box, const QString& text)
{
    QWidget* control = boxOf(window, box);
    if (!control) {
        ADD_FAILURE() << "no box " << box;
        return;
    }
    control->setFocus();
    QTest::keyClicks(control, text);
    QTest::keyClick(control, Qt::Key_Return);
}

class Pit37WithPitO : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(quarn::test::registerLibrary(quarn::test::binDir() + QStringLiteral("zefo_2000.so")));
    }

    void SetUp() override { open(); }

    void open(const QString& values = {})
    {
        component_ = ComPtr<IQuarnDruk>(new FormComponent(pit37Class()));
        object_ = static_cast<FormComponent*>(component_.get());
        window_ = dynamic_cast<TfrmDruk*>(object_->window());
        ASSERT_TRUE(window_);
        object_->form().prepareNew();
        if (!values.isEmpty()) {
            ASSERT_EQ(component_->put_Values(values), S_OK);
        }
    }

    // Runs the return; inside it F9 opens PIT-O, where `inPitO` works; then F2 (or
    // whatever inPitO did) closes PIT-O, and the return is confirmed with F2.
    int runWithPitO(const std::function<void(QDialog*)>& inPitO)
    {
        QTimer::singleShot(0, [this, inPitO] {
            if (!QTest::qWaitForWindowActive(window_))
                ADD_FAILURE() << "the return's window did not become active";
            QTest::keyClick(focusOr(window_), Qt::Key_F9);
            auto* menu = window_->findChild<QMenu*>(QStringLiteral("btnZalacznikiMenu"));
            if (!menu) {
                ADD_FAILURE() << "no attachments menu";
            } else {
                menu->close();
                // PIT-O runs modally inside the trigger; the steps run in its loop.
                QTimer::singleShot(0, [this, inPitO] {
                    QDialog* pitO = windowOver(window_);
                    if (!pitO) {
                        ADD_FAILURE() << "PIT-O did not open";
                        return;
                    }
                    pitO->activateWindow();
                    QApplication::processEvents();
                    inPitO(pitO);
                    if (pitO->isVisible())
                        pitO->done(-1);
                });
                if (QAction* a = menu->findChild<QAction*>(QStringLiteral("miPitO")))
                    a->trigger();
            }
            QApplication::processEvents();
            QTest::keyClick(focusOr(window_), Qt::Key_F2);
            if (window_->isVisible())
                window_->done(-1);
        });
        int result = 0;
        EXPECT_EQ(component_->Execute(&result), S_OK);
        return result;
    }

    BoxModel& boxes() { return object_->form().boxes(); }

    ComPtr<IQuarnDruk> component_;
    FormComponent* object_ = nullptr;
    TfrmDruk* window_ = nullptr;
};

TEST_F(Pit37WithPitO, ConfirmedPitOGivesItsTotalsAndReopensIntact)
{
    boxes().setValues(QStringLiteral("206=X\r\n12=Kowalski\r\n13=Jan\r\n24=Kowalska\r\n25=Anna\r\n"
                                     "44=50 000,00\r\n71=20 000,00\r\n110=5 000,00\r\n") +
                      boxes().values());
    QString seenSurname, seenYear;
    const int result = runWithPitO([&](QDialog* pitO) {
        if (auto* e = boxOf(pitO, 4))
            seenSurname = e->text();
        if (auto* e = boxOf(pitO, 3))
            seenYear = e->text();
        typeInto(pitO, 10, QStringLiteral("1000"));
        typeInto(pitO, 11, QStringLiteral("400"));
        showPage(pitO, 2);
        typeInto(pitO, 29, QStringLiteral("150"));
        typeInto(pitO, 544, QStringLiteral("10000"));
        typeInto(pitO, 30, QStringLiteral("50"));
        QTest::keyClick(focusOr(pitO), Qt::Key_F2);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(seenSurname, QStringLiteral("Kowalski"));
    EXPECT_EQ(seenYear, QStringLiteral("2000"));
    EXPECT_EQ(boxes().value(37), 1);
    EXPECT_EQ(boxes().value(102), 1000);
    EXPECT_EQ(boxes().value(103), 400);
    EXPECT_EQ(boxes().value(114), 820); // 150 + 670 (19 % of 10 000 within its limit)
    EXPECT_EQ(boxes().value(115), 50);
    EXPECT_EQ(boxes().value(107), 68600); // 50 000 + 20 000 - 1 000 - 400

    // Stored and reopened: the return and its PIT-O come back as they were.
    QString stored;
    ASSERT_EQ(component_->get_Values(&stored), S_OK);
    open(stored);
    QString again;
    ASSERT_EQ(component_->get_Values(&again), S_OK);
    EXPECT_EQ(again, stored);
    QString reopened10, reopened544;
    runWithPitO([&](QDialog* pitO) {
        if (auto* e = boxOf(pitO, 10))
            reopened10 = e->text();
        if (auto* e = boxOf(pitO, 544))
            reopened544 = e->text();
        QTest::keyClick(focusOr(pitO), Qt::Key_F2);
    });
    EXPECT_EQ(reopened10, QStringLiteral("1 000,00"));
    EXPECT_EQ(reopened544, QStringLiteral("10 000,00"));
    EXPECT_EQ(boxes().value(114), 820);
}

// Deductions above the income and the tax: PIT-37 takes what its income and tax allow.
TEST_F(Pit37WithPitO, DeductionsAboveTheIncomeAndTheTaxAreCut)
{
    boxes().setValues(QStringLiteral("6=X\r\n12=Kowalski\r\n44=2 000,00\r\n110=100,00\r\n") + boxes().values());
    runWithPitO([&](QDialog* pitO) {
        typeInto(pitO, 25, QStringLiteral("5000"));
        showPage(pitO, 2);
        typeInto(pitO, 29, QStringLiteral("300"));
        QTest::keyClick(focusOr(pitO), Qt::Key_F2);
    });
    EXPECT_EQ(boxes().value(102), 2000); // at most the income
    EXPECT_EQ(boxes().value(107), 0);
    EXPECT_EQ(boxes().value(114), 100); // at most the tax
    EXPECT_EQ(boxes().value(116), 0);
    EXPECT_TRUE(boxes().stringValue(1000).contains(QStringLiteral("%%27=5 000,00%%")));
}

// Esc in PIT-O, the question answered Yes: nothing of the return changes.
TEST_F(Pit37WithPitO, AbandonedPitOChangesNothing)
{
    const QString before = boxes().values();
    ScriptedAnswers script;
    script.thenAnswer(Answer::Yes);
    runWithPitO([&](QDialog* pitO) {
        typeInto(pitO, 10, QStringLiteral("1000"));
        QTest::keyClick(focusOr(pitO), Qt::Key_Escape);
    });
    ASSERT_GE(script.asked().size(), 1);
    EXPECT_EQ(script.asked()[0].caption, QStringLiteral("Czy na pewno porzucić formularz?"));
    EXPECT_EQ(boxes().values(), before);
}

} // namespace
