// PIT-36 opening the real PIT-M component of zefo_2000 for the spouse: the attachment's
// window comes up with the spouse's identification and "obojgu rodzicom" chosen, the
// children's pension is typed in, the attachment is confirmed, and PIT-36 takes the
// children's income and advance into the spouse's column only ("tylko jednemu
// rodzicowi") or into both parents' columns, halved ("obojgu rodzicom").

#include "Pit36TestSupport.h"

#include "forms/core/FormComponent.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;

QWidget* boxOf(QWidget* window, int number)
{
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->property("boxNumber").toInt() == number &&
            (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w)))
            return w;
    return nullptr;
}

struct Seen {
    QString nip;     // box 1
    QString surname; // box 3
    bool bothParents = false;
};

// Runs `steps` on the PIT-M window once it is the active modal window.
void onPitMWindow(std::function<void(QWidget*)> steps)
{
    QTimer::singleShot(0, [steps] {
        QWidget* w = nullptr;
        for (int i = 0; i < 200 && !w; ++i) {
            QTest::qWait(20);
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->windowTitle() == QStringLiteral("PIT-M"))
                w = modal;
        }
        if (!w) {
            ADD_FAILURE() << "the PIT-M window did not come up";
            return;
        }
        steps(w);
    });
}

void typeInto(QWidget* window, int number, const QString& text)
{
    QWidget* box = boxOf(window, number);
    ASSERT_TRUE(box) << number;
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

class Pit36WithPitM : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(quarn::test::registerLibrary(quarn::test::binDir() + QStringLiteral("zefo_2000.so")));
    }

    void SetUp() override
    {
        form_ = makePit36Form(dir_.path());
        form_->prepareNew();
        BoxModel& b = form_->boxes();
        b.setStringValue(1, QStringLiteral("1112223344"));
        b.setStringValue(2, QStringLiteral("5556667788"));
        b.setStringValue(12, QStringLiteral("Kowalski"));
        b.setStringValue(24, QStringLiteral("Kowalska"));
        b.setBoolValue(306, true);
    }

    // Opens the spouse's PIT-M, types a pension of 6 000,00 with 600,00 advance, chooses
    // one parent or both, and confirms it.
    Seen openSpousePitM(bool bothParents)
    {
        Seen seen;
        onPitMWindow([&](QWidget* w) {
            seen.nip = qobject_cast<QLineEdit*>(boxOf(w, 1))->text();
            seen.surname = qobject_cast<QLineEdit*>(boxOf(w, 3))->text();
            seen.bothParents = qobject_cast<QAbstractButton*>(boxOf(w, 28))->isChecked();
            qobject_cast<QAbstractButton*>(boxOf(w, bothParents ? 28 : 128))->click();
            typeInto(w, 6, QStringLiteral("6000"));
            typeInto(w, 8, QStringLiteral("600"));
            static_cast<QDialog*>(w)->done(1);
        });
        EXPECT_TRUE(Pit36::openAttachment(*form_, Pit36::SpousePitM, {}));
        return seen;
    }

    QTemporaryDir dir_;
    std::unique_ptr<Form> form_;
};

TEST_F(Pit36WithPitM, OnlyOneParentFillsTheSpousesColumn)
{
    const Seen seen = openSpousePitM(false);
    EXPECT_EQ(seen.nip, QStringLiteral("555-666-77-88"));
    EXPECT_EQ(seen.surname, QStringLiteral("Kowalska"));
    EXPECT_TRUE(seen.bothParents); // the default of a new attachment
    const BoxModel& b = form_->boxes();
    EXPECT_EQ(b.value(38), 1);
    EXPECT_EQ(b.value(134), 0);
    EXPECT_EQ(b.value(136), 0);
    EXPECT_EQ(b.value(135), 6000);
    EXPECT_EQ(b.value(137), 600);
    EXPECT_NE(b.stringValue(1006), QString());
}

TEST_F(Pit36WithPitM, BothParentsFillBothColumnsWithHalves)
{
    openSpousePitM(true);
    const BoxModel& b = form_->boxes();
    EXPECT_EQ(b.value(134), 3000);
    EXPECT_EQ(b.value(136), 300);
    EXPECT_EQ(b.value(135), 3000);
    EXPECT_EQ(b.value(137), 300);
    form_->recalc();
    EXPECT_EQ(b.value(144), 3000);
    EXPECT_EQ(b.value(145), 3000);
    EXPECT_EQ(b.value(199), 600);
}

} // namespace
