/*
 * Exercises the message and input dialog helpers in both of their modes. While a ScriptedAnswers
 * object lives, each call takes the next queued reply and records the request's type and caption.
 * With no script, a real QMessageBox opens. The first tests drive the scripted mode, one checks
 * that the script goes away with its owner, and the last presses the real box's default button
 * from the event loop.
 */
#include "platform/Dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

using namespace quarn::dialogs;

TEST(Dialogs, ScriptAnswersInOrderAndRecordsTheQuestions)
{
    ScriptedAnswers answers;
    // The then calls chain and queue replies that are used up one per dialog, in call order. The
    // third is a bare Cancel reply, which the second input box below receives.
    answers.thenAnswer(Answer::Yes).thenText(QStringLiteral("abcd")).then(Reply{Answer::Cancel, {}, -1, {}});
    EXPECT_EQ(message(Kind::Question, QStringLiteral("Czy na pewno usunąć ten formularz?")), Answer::Yes);
    bool accepted = false;
    EXPECT_EQ(input(QStringLiteral("Blokada dostępu!"), QStringLiteral("Podaj hasło dostępu do formularza:"), QString(),
                    &accepted),
              QStringLiteral("abcd"));
    EXPECT_TRUE(accepted);
    // A cancelled input box gives back its preset.
    EXPECT_EQ(input(QStringLiteral("Uwagi do formularza podatkowego"), QStringLiteral("Uwagi"), QStringLiteral("stara"),
                    &accepted),
              QStringLiteral("stara"));
    EXPECT_FALSE(accepted);
    // Beyond the prepared answers: No to questions, OK to information.
    EXPECT_EQ(message(Kind::QuestionCancel, QStringLiteral("?")), Answer::No);
    EXPECT_EQ(message(Kind::Error, QStringLiteral("Błąd zapisu formularza!")), Answer::Ok);
    // Five dialogs ran against three queued replies, and unanswered() counts the two that got the
    // fallback.
    EXPECT_EQ(answers.unanswered(), 2);

    ASSERT_EQ(answers.asked().size(), 5);
    // A Question given no caption of its own is recorded under "Uwaga!". The Error at index 4 gets
    // its own default caption.
    EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Uwaga!"));
    EXPECT_EQ(answers.asked()[1].type, QStringLiteral("input"));
    EXPECT_EQ(answers.asked()[1].caption, QStringLiteral("Blokada dostępu!"));
    EXPECT_EQ(answers.asked()[4].caption, QStringLiteral("Błąd!!!"));
}

TEST(Dialogs, OwnCaptionReplacesTheKinds)
{
    ScriptedAnswers answers;
    message(Kind::Error, QStringLiteral("Błąd inicjacji bazy danych!"), QStringLiteral("Błąd krytyczny!"));
    message(Kind::Information, QStringLiteral("x"));
    message(Kind::Warning, QStringLiteral("x"));
    ASSERT_EQ(answers.asked().size(), 3);
    EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Błąd krytyczny!"));
    EXPECT_EQ(answers.asked()[1].caption, QStringLiteral("Informacje"));
    EXPECT_EQ(answers.asked()[2].caption, QStringLiteral("Uwaga!"));
}

TEST(Dialogs, ScriptIsRemovedWithItsOwner)
{
    {
        ScriptedAnswers answers;
        // scripted() reports whether a script is installed, and the scope's end destroys its
        // owner.
        EXPECT_TRUE(scripted());
    }
    EXPECT_FALSE(scripted());
    // With no script, ask() on an empty Request yields nothing instead of a reply.
    EXPECT_FALSE(ask(Request{}));
}

// Before what cannot be undone: a warning whose default button is "Nie", so Enter
// answers No.
TEST(Dialogs, WarningQuestionDefaultsToNo)
{
    // The real dialog path is taken only if no script was left behind by an earlier test.
    ASSERT_FALSE(scripted());
    QString defaultButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Runs from the event loop of the modal box. Until the box is the active modal widget, the
    // lambda reschedules itself, so the click lands on the box and not before it opens.
    std::function<void()> pressDefault = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            // pressDefault captures itself by reference. The rescheduled call therefore refers to
            // the same function object, which stays alive because message() blocks until the box
            // closes.
            QTimer::singleShot(0, pressDefault);
            return;
        }
        icon = box->icon();
        defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        box->defaultButton()->click();
    };
    // Queued before message() so that it runs inside the box's own event loop. Without it, the
    // call would wait for a user.
    QTimer::singleShot(0, pressDefault);
    EXPECT_EQ(message(Kind::WarningQuestion, QStringLiteral("Czy na pewno?")), Answer::No);
    EXPECT_EQ(icon, QMessageBox::Warning);
    // Qt keeps the ampersand that marks the mnemonic in the button text.
    EXPECT_EQ(defaultButton, QStringLiteral("&Nie"));
}

} // namespace
