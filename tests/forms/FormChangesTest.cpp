// The form window telling its change sink of what the user changed, a moment after
// the last change, and asking before it drops a form put in from an unsaved copy.

#include "WindowTestSupport.h"
#include "interfaces/IQuarnDrukChanges.h"
#include "platform/Dialogs.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <QTest>

#include <functional>

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;
using namespace quarn::dialogs;
using quarn::test::ScopedEnv;
using quarn::test::waitFor;
using H = FormWindowHarness;

// Long beside the pauses of the steps, so a slow machine does not split one change in two.
constexpr int kDelayMs = 500;

// Records the form's Values and Comments each time it is told.
class RecordingSink final : public quarn::com::ComObject<IQuarnDrukChangeSink> {
public:
    HRESULT FormChanged(IUnknown* form) override
    {
        ComPtr<IQuarnDruk> druk;
        if (!form || FAILED(form->QueryInterface(IQuarnDruk::iid, druk.putVoid())))
            return E_POINTER;
        QString values, comments;
        druk->get_Values(&values);
        druk->get_Comments(&comments);
        told << values + QStringLiteral("|") + comments;
        return S_OK;
    }
    QStringList told;
};

class FormChanges : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(h.window());
        ASSERT_EQ(h.form()->QueryInterface(IQuarnDrukChanges::iid, changes.putVoid()), S_OK);
    }

    // Runs the form with the sink handed over, the steps, then a wait longer than the
    // delay so that a pending change is told before the window closes.
    int run(const std::function<void()>& steps)
    {
        EXPECT_EQ(changes->put_ChangeSink(sink.get()), S_OK);
        return h.execute([&] {
            steps();
            QTest::qWait(3 * kDelayMs);
        });
    }

    ScopedEnv delay{"ZEFO_RECOVERY_MS", QByteArray::number(kDelayMs)};
    H h;
    ComPtr<IQuarnDrukChanges> changes;
    ComPtr<RecordingSink> sink = makeFake<RecordingSink>();
};

// What the user does, and what the sink is told afterwards (the Values and Comments
// texts must contain `told`; empty: told nothing).
struct ChangeCase {
    const char* name;
    std::function<void()> steps;
    const char* told;
};

TEST_F(FormChanges, ToldOnceAfterTheLastChangeAndOnlyOfRealChanges)
{
    const ChangeCase cases[] = {
        {"text typed", [] { H::type(QStringLiteral("Nowak")); }, "3=Nowak\r\n"},
        {"amount typed",
         [] {
             H::key(Qt::Key_2, Qt::AltModifier);
             H::type(QStringLiteral("100,5"));
         },
         "44=100,50\r\n"},
        {"comment written",
         [] {
             Reply edited;
             edited.text = QStringLiteral("uwaga");
             ScriptedAnswers editor;
             editor.then(edited);
             H::key(Qt::Key_U, Qt::ControlModifier);
         },
         "|3=uwaga^%1*"},
        {"typed and taken back", [] {
             H::type(QStringLiteral("ab"));
             H::key(Qt::Key_Backspace);
             H::key(Qt::Key_Backspace);
         },
         ""},
        {"only walked through", [] {
             H::key(Qt::Key_Tab);
             H::key(Qt::Key_Tab);
         },
         ""},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        sink->told.clear();
        h.form()->put_Values(QString());
        h.form()->put_Comments(QString());
        run([&] {
            h.control(3)->setFocus();
            c.steps();
        });
        if (*c.told == '\0') {
            EXPECT_TRUE(sink->told.isEmpty()) << sink->told.join(QStringLiteral(" / ")).toStdString();
        } else {
            ASSERT_EQ(sink->told.size(), 1) << sink->told.join(QStringLiteral(" / ")).toStdString();
            EXPECT_TRUE(sink->told.front().contains(QString::fromUtf8(c.told))) << sink->told.front().toStdString();
        }
    }
}

// A pause shorter than the delay is no stop: the sink hears of the whole word once.
TEST_F(FormChanges, APauseShorterThanTheDelayIsNoStop)
{
    run([&] {
        h.control(3)->setFocus();
        H::type(QStringLiteral("No"));
        QTest::qWait(kDelayMs / 10);
        H::type(QStringLiteral("wak"));
    });
    ASSERT_EQ(sink->told.size(), 1);
    EXPECT_TRUE(sink->told.front().contains(QStringLiteral("3=Nowak\r\n")));
}

// F2 at once after typing: the window closes without telling; whoever runs it stores
// the form or keeps its copy.
TEST_F(FormChanges, NothingIsToldOnceTheWindowCloses)
{
    ASSERT_EQ(changes->put_ChangeSink(sink.get()), S_OK);
    const int result = h.execute([&] {
        h.control(3)->setFocus();
        H::type(QStringLiteral("Nowak"));
        H::key(Qt::Key_F2);
    });
    EXPECT_EQ(result, kFormConfirmed);
    QTest::qWait(3 * kDelayMs);
    EXPECT_TRUE(sink->told.isEmpty());
    ComPtr<IUnknown> held;
    EXPECT_EQ(changes->get_ChangeSink(held.put()), S_OK);
    EXPECT_FALSE(held);
}

// A form put in from a copy stored nowhere is not dropped by the close box without the
// question, though nothing was typed; the mark lasts for that one run.
TEST_F(FormChanges, CloseBoxAsksBeforeDroppingAnUnsavedForm)
{
    h.form()->put_Values(QStringLiteral("3=Nowak\r\n"));
    ASSERT_EQ(changes->put_Unsaved(VARIANT_TRUE), S_OK);
    ScriptedAnswers answers;
    answers.thenAnswer(Answer::No).thenAnswer(Answer::Yes);
    bool stayed = false;
    const int result = h.execute([&] {
        h.window()->close();
        stayed = h.window()->isVisible();
        h.window()->close();
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(result, kFormAbandoned);
    ASSERT_EQ(answers.asked().size(), 2);
    EXPECT_EQ(answers.asked().front().caption, QStringLiteral("Czy na pewno porzucić formularz?"));
    VARIANT_BOOL unsaved = VARIANT_TRUE;
    EXPECT_EQ(changes->get_Unsaved(&unsaved), S_OK);
    EXPECT_EQ(unsaved, VARIANT_FALSE);

    // The next run closes unchanged without a word.
    ScriptedAnswers none;
    EXPECT_EQ(h.execute([&] { h.window()->close(); }), kFormAbandoned);
    EXPECT_TRUE(none.asked().isEmpty());
}

} // namespace
