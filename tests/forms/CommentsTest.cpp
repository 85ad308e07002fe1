// Per-box comments and the Comments text.

#include "forms/model/CommentList.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using quarn::forms::CommentList;

// Each comment is written as number=text followed by the ^%1* end mark, in the order the comments
// were set. The &#&$ mark inside a comment is written unchanged.
TEST(Comments, TextOfTwoComments)
{
    CommentList list;
    list.setComment(12, QStringLiteral("uwaga"));
    list.setComment(44, QStringLiteral("first line&#&$second line"));
    EXPECT_EQ(list.text(), QStringLiteral("12=uwaga^%1*44=first line&#&$second line^%1*"));

    // Reading the text into a new list gives back the same comments and the same text.
    CommentList copy;
    copy.setText(list.text());
    EXPECT_EQ(copy.comment(12), QStringLiteral("uwaga"));
    EXPECT_EQ(copy.comment(44), QStringLiteral("first line&#&$second line"));
    EXPECT_EQ(copy.text(), list.text());
}

TEST(Comments, EmptyTextRemovesTheComment)
{
    CommentList list;
    list.setText(QStringLiteral("12=a&#&$b^%1*"));
    EXPECT_EQ(list.comment(12), QStringLiteral("a&#&$b"));
    // An empty comment removes the entry, and a list with no entries writes an empty text.
    list.setComment(12, QString());
    EXPECT_EQ(list.comment(12), QString());
    EXPECT_EQ(list.text(), QString());
    list.setComment(99, QString()); // nothing to remove
    EXPECT_EQ(list.text(), QString());
}

TEST(Comments, SetReplacesInPlaceOrAppends)
{
    CommentList list;
    list.setText(QStringLiteral("12=a^%1*44=b^%1*"));
    // A number that already has a comment keeps its place when replaced; a new number goes last,
    // so 7 follows 44.
    list.setComment(12, QStringLiteral("c"));
    list.setComment(7, QStringLiteral("d"));
    EXPECT_EQ(list.text(), QStringLiteral("12=c^%1*44=b^%1*7=d^%1*"));
    EXPECT_TRUE(list.hasComment(7));
    EXPECT_FALSE(list.hasComment(8));
}

TEST(Comments, LineBreaksInACommentAreWrittenAsMarks)
{
    CommentList list;
    // Each of \r\n, \n and \r becomes one &#&$ mark, so the comment stays on one line;
    // toLineBreaks turns every mark back into \r\n.
    list.setComment(44, QStringLiteral("jeden\r\ndwa\ntrzy\rcztery"));
    EXPECT_EQ(list.comment(44), QStringLiteral("jeden&#&$dwa&#&$trzy&#&$cztery"));
    EXPECT_EQ(list.lines().size(), 1);
    EXPECT_EQ(CommentList::toLineBreaks(list.comment(44)), QStringLiteral("jeden\r\ndwa\r\ntrzy\r\ncztery"));
    EXPECT_EQ(CommentList::fromLineBreaks(QStringLiteral("a\r\nb")), QStringLiteral("a&#&$b"));
}

TEST(Comments, ACommentCannotEndItsLineEarly)
{
    // "^%1*" ends a line of the Comments text; inside a comment it would cut the
    // comment short and could be read back as another box's comment.
    CommentList list;
    // The end mark inside the comment is broken up by a space, so reading back gives box 5 the
    // whole text and box 44 nothing.
    list.setComment(5, QStringLiteral("a^%1*44=b"));
    CommentList copy;
    copy.setText(list.text());
    EXPECT_EQ(copy.comment(5), QStringLiteral("a^%1 *44=b"));
    EXPECT_EQ(copy.comment(44), QString());
}

TEST(Comments, PutReplacesTheWholeList)
{
    CommentList list;
    list.setComment(1, QStringLiteral("x"));
    // setText drops comment 1, which was set before.
    list.setText(QStringLiteral("2=y^%1*"));
    EXPECT_EQ(list.comment(1), QString());
    EXPECT_EQ(list.comment(2), QStringLiteral("y"));
    list.setText(QString());
    EXPECT_TRUE(list.lines().isEmpty());
    // A text without the final mark, and raw line breaks, split the same way.
    list.setText(QStringLiteral("3=z^%1*4=w\r\n5=v"));
    EXPECT_EQ(list.comment(3), QStringLiteral("z"));
    EXPECT_EQ(list.comment(4), QStringLiteral("w"));
    EXPECT_EQ(list.comment(5), QStringLiteral("v"));
}

TEST(Comments, ChangesAreReported)
{
    CommentList list;
    int changes = 0;
    list.setOnChanged([&] { ++changes; });
    list.setComment(1, QStringLiteral("a"));
    // Setting the same text again reports nothing, so only the first set, the removal and setText
    // count: 3.
    list.setComment(1, QStringLiteral("a"));
    list.setComment(1, QString());
    list.setText(QStringLiteral("2=b"));
    EXPECT_EQ(changes, 3);
}

} // namespace
