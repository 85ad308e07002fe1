// The help window's history: newest first, back and forward like a browser, at most
// 50 documents, started afresh from the document on screen.

#include "forms/help/HelpHistory.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using quarn::forms::HelpHistory;

// doc(n) gives each number its own path, e.g. doc(3) is "/help/page3.html", so expected lists can
// be written as doc() sequences.
QString doc(int n)
{
    return QStringLiteral("/help/page%1.html").arg(n);
}

TEST(HelpHistory, StartsEmptyWithNothingToGoTo)
{
    HelpHistory history;
    EXPECT_TRUE(history.entries().isEmpty());
    // Position -1 means there is no current entry.
    EXPECT_EQ(history.position(), -1);
    EXPECT_EQ(history.back(), std::nullopt);
    EXPECT_EQ(history.forward(), std::nullopt);
    // Read again after the failed back() and forward(), so a failed move on an empty history must
    // not invent a current entry.
    EXPECT_EQ(history.position(), -1);
}

TEST(HelpHistory, BackAndForwardWalkTheVisitedDocumentsInOrder)
{
    HelpHistory history;
    for (int n : {1, 2, 3})
        history.visit(doc(n));
    // Entries are newest first, so the last visit, doc(3), sits at index 0 and becomes the current
    // position.
    EXPECT_EQ(history.entries(), QStringList({doc(3), doc(2), doc(1)}));
    EXPECT_EQ(history.position(), 0);

    EXPECT_EQ(history.forward(), std::nullopt); // nothing newer
    EXPECT_EQ(history.back(), doc(2));
    EXPECT_EQ(history.back(), doc(1));
    EXPECT_EQ(history.back(), std::nullopt); // nothing older: the position stays
    // The position counts from the newest entry: two successful backs from 0 reach 2, the index of
    // doc(1), and the failed third back keeps it there.
    EXPECT_EQ(history.position(), 2);
    EXPECT_EQ(history.forward(), doc(2));
    EXPECT_EQ(history.forward(), doc(3));
    EXPECT_EQ(history.forward(), std::nullopt);
    EXPECT_EQ(history.position(), 0);
    EXPECT_EQ(history.entries().size(), 3); // moving never adds entries
}

TEST(HelpHistory, VisitingAfterGoingBackDropsTheDocumentsAhead)
{
    HelpHistory history;
    for (int n : {1, 2, 3})
        history.visit(doc(n));
    history.back(); // on 2
    history.visit(doc(4));
    // Back from doc(3) to doc(2), then visiting doc(4), discards doc(3), which was ahead at index
    // 0; doc(4) takes index 0.
    EXPECT_EQ(history.entries(), QStringList({doc(4), doc(2), doc(1)}));
    EXPECT_EQ(history.forward(), std::nullopt);
    EXPECT_EQ(history.back(), doc(2));
}

TEST(HelpHistory, VisitingTheCurrentDocumentAgainAddsNothing)
{
    HelpHistory history;
    history.visit(doc(1));
    history.visit(doc(2));
    history.visit(doc(2));
    EXPECT_EQ(history.entries(), QStringList({doc(2), doc(1)}));
    // A document seen earlier but not on screen is a new visit.
    history.visit(doc(1));
    // Only a repeat of the entry at the current position is dropped; doc(1) at index 1 is not
    // current, so it is added again and appears twice.
    EXPECT_EQ(history.entries(), QStringList({doc(1), doc(2), doc(1)}));
}

TEST(HelpHistory, KeepsTheFiftyNewestDocuments)
{
    HelpHistory history;
    for (int n = 1; n <= 60; ++n)
        history.visit(doc(n));
    // ASSERT rather than EXPECT, because first() and last() below rely on the list having the
    // expected size.
    ASSERT_EQ(history.entries().size(), HelpHistory::kMaxEntries);
    EXPECT_EQ(history.entries().first(), doc(60));
    // 60 visits against a limit of 50 drop the ten oldest, doc(1) to doc(10), so the oldest kept
    // is doc(11).
    EXPECT_EQ(history.entries().last(), doc(11));
    int steps = 0;
    std::optional<QString> last;
    while (const auto older = history.back()) {
        last = older;
        ++steps;
    }
    // From position 0 with 50 entries, 49 backs succeed before back() returns nullopt and ends the
    // loop.
    EXPECT_EQ(steps, 49);
    EXPECT_EQ(last, doc(11));
}

TEST(HelpHistory, RestartKeepsOnlyTheDocumentOnScreen)
{
    HelpHistory history;
    for (int n : {1, 2, 3})
        history.visit(doc(n));
    history.restart(doc(3));
    EXPECT_EQ(history.entries(), QStringList({doc(3)}));
    EXPECT_EQ(history.position(), 0);
    EXPECT_EQ(history.back(), std::nullopt);

    // Without a document there is no entry and position returns to -1; the next visit starts a
    // list from nothing.
    history.restart(); // an empty view
    EXPECT_TRUE(history.entries().isEmpty());
    EXPECT_EQ(history.position(), -1);
    history.visit(doc(5));
    EXPECT_EQ(history.entries(), QStringList({doc(5)}));
}

} // namespace
