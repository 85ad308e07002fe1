// PIT-37 opening the real PIT-D component of zefo_2000: the attachment's window comes
// up with the identification copied, is typed into and confirmed with F2, the choice of
// deductions is answered through the dialog seam, and PIT-37 takes the amounts. Then
// PIT-37's texts, as the register keeps them, go into a fresh PIT-37, whose PIT-D
// opens with the same values and comments.

#include "PitDTestSupport.h"

#include "forms/declarations/pit37/TfrmPit37.h"
#include "forms/window/SmallDialogs.h"
#include "platform/Dialogs.h"
#include "tests/forms/ModalWindowDriver.h"
#include "tests/support/TestEnv.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;
using quarn::dialogs::Reply;
using quarn::dialogs::ScriptedAnswers;

const FormClass& pit37Class()
{
    for (const FormClass& c : formClasses())
        if (c.clsid == CLSID_Pit37_2000)
            return c;
    throw std::logic_error("no PIT-37 row");
}

// What the test saw in the attachment's window.
struct Seen {
    QString caption;
    QString surname;  // box 3
    QString spouse;   // box 15
    bool noInvestment = false; // radio 27
    QString own;      // box 37 as shown
    QString savings;  // box 72 as shown
};

// Runs `steps` on the attachment's window once it is the active modal window.
void onAttachmentWindow(std::function<void(QWidget*)> steps)
{
    onModalWindow(QStringLiteral("PIT-D"), std::move(steps));
}

QString shown(QWidget* window, int number)
{
    return shownText(window, number);
}

QWidget* boxOf(QWidget* window, int number)
{
    return boxWidget(window, number);
}

Seen look(QWidget* w)
{
    Seen s;
    s.caption = w->windowTitle();
    s.surname = shown(w, 3);
    s.spouse = shown(w, 15);
    auto* brak = qobject_cast<QAbstractButton*>(boxOf(w, 27));
    s.noInvestment = brak && brak->isChecked();
    s.own = shown(w, 37);
    s.savings = shown(w, 72);
    return s;
}

class Pit37WithPitD : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(quarn::test::registerLibrary(quarn::test::binDir() + QStringLiteral("zefo_2000.so")));
    }

    static ComPtr<IQuarnDruk> newPit37()
    {
        return ComPtr<IQuarnDruk>(new FormComponent(pit37Class()));
    }
    static Form& modelOf(const ComPtr<IQuarnDruk>& c) { return static_cast<FormComponent*>(c.get())->form(); }
};

TEST_F(Pit37WithPitD, AttachmentFilledConfirmedTakenOverAndReopenedFromTheRegister)
{
    ComPtr<IQuarnDruk> pit37 = newPit37();
    Form& form = modelOf(pit37);
    form.prepareNew();
    BoxModel& b = form.boxes();
    b.setStringValue(1, QStringLiteral("1112223344"));
    b.setStringValue(12, QStringLiteral("Kowalski"));
    b.setStringValue(13, QStringLiteral("Jan"));
    b.setBoolValue(206, true);
    b.setStringValue(24, QStringLiteral("Kowalska"));
    b.setValue(44, 60000);
    b.setValue(110, 9000);

    // First opening: typed into, a comment on box 72, confirmed; the whole taken over.
    ScriptedAnswers script;
    Reply comment;
    comment.text = QStringLiteral("z umowy kasy");
    Reply whole;
    whole.index = 0;
    script.then(comment).then(whole);
    Seen first, typed;
    onAttachmentWindow([&](QWidget* w) {
        first = look(w);
        typeInto(w, 2, 37, QStringLiteral("10000"));
        typeInto(w, 3, 72, QStringLiteral("10000"));
        typed = look(w);
        QTest::keyClick(focusBox(w, 3, 72), Qt::Key_U, Qt::ControlModifier);
        QTest::keyClick(boxOf(w, 72), Qt::Key_F2);
    });
    EXPECT_TRUE(TfrmPit37::openAttachment(form, TfrmPit37::PitD, &askChoice));

    EXPECT_EQ(first.caption, QStringLiteral("PIT-D"));
    EXPECT_EQ(first.surname, QStringLiteral("Kowalski"));
    EXPECT_EQ(first.spouse, QStringLiteral("Kowalska"));
    EXPECT_TRUE(first.noInvestment);
    ASSERT_EQ(script.asked().size(), 2);
    EXPECT_EQ(script.asked()[0].type, QStringLiteral("comment"));
    EXPECT_EQ(script.asked()[1].type, QStringLiteral("choice"));
    EXPECT_EQ(script.asked()[1].caption, QString::fromUtf8("PIT-D: Które odliczenia pobrać?"));
    EXPECT_EQ(script.unanswered(), 0);
    // Own housing 10 000 from income; 30 % of the savings, 3 000, from the tax.
    EXPECT_EQ(b.value(36), 1);
    EXPECT_EQ(b.value(104), 10000);
    EXPECT_EQ(b.value(117), 3000);

    // The register keeps PIT-37's texts; reopening loads them into a fresh component.
    QString values, comments;
    ASSERT_EQ(pit37->get_Values(&values), S_OK);
    ASSERT_EQ(pit37->get_Comments(&comments), S_OK);
    ComPtr<IQuarnDruk> reopened = newPit37();
    ASSERT_EQ(reopened->put_Values(values), S_OK);
    ASSERT_EQ(reopened->put_Comments(comments), S_OK);

    ScriptedAnswers again;
    Reply leave; // the comment editor left as it was
    leave.answer = quarn::dialogs::Answer::Cancel;
    again.then(leave);
    Seen second;
    onAttachmentWindow([&](QWidget* w) {
        second = look(w);
        // The comment of box 72 is there: the editor shows it.
        QTest::keyClick(focusBox(w, 3, 72), Qt::Key_U, Qt::ControlModifier);
        static_cast<QDialog*>(w)->reject();
    });
    EXPECT_FALSE(TfrmPit37::openAttachment(modelOf(reopened), TfrmPit37::PitD, &askChoice));
    EXPECT_EQ(second.surname, QStringLiteral("Kowalski"));
    EXPECT_FALSE(typed.own.isEmpty());
    EXPECT_EQ(second.own, typed.own);
    EXPECT_EQ(second.savings, typed.savings);
    ASSERT_EQ(again.asked().size(), 1);
    EXPECT_EQ(again.asked()[0].type, QStringLiteral("comment"));
    EXPECT_EQ(again.asked()[0].text, QStringLiteral("z umowy kasy"));
    // Abandoned: the reopened PIT-37 kept its amounts.
    EXPECT_EQ(modelOf(reopened).boxes().value(104), 10000);
    EXPECT_EQ(modelOf(reopened).boxes().value(117), 3000);
}

} // namespace
