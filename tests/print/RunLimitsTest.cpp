// The work budget of a print job, without any job: each limit lets the work up to it
// through and stops the next bit with the message for the user.

#include "print/printer/RunLimits.h"

#include <gtest/gtest.h>

#include <functional>

namespace quarn::test {

namespace {

// The message a step stopped with, or empty when it went through.
QString stopOf(const std::function<void()>& step)
{
    // The step runs inside the try, but only TMWDocumentStop is caught, so any other exception
    // leaves this helper and fails the test through gtest.
    try {
        step();
    } catch (const TMWDocumentStop& stop) {
        // Every stop that a limit raises must be one the user did not make; a user stop ends a job
        // without a message.
        EXPECT_FALSE(stop.byUser());
        return stop.text();
    }
    // An empty QString means the step went through without being stopped.
    return {};
}

} // namespace

// Pins each default: 64 nested calls, 10,000 pages, a million items, 256 << 20 = 268,435,456 store
// bytes (the "256 MB" in the store message) and ten million evaluations.
TEST(RunLimits, DefaultsAreFarAboveAFormAndFarBelowTheMachine)
{
    const TRunLimits limits;
    EXPECT_EQ(limits.CallDepth, 64);
    EXPECT_EQ(limits.Pages, 10000);
    EXPECT_EQ(limits.Items, 1000000);
    EXPECT_EQ(limits.StoreBytes, std::size_t{256} << 20);
    EXPECT_EQ(limits.Evaluations, 10000000);
}

TEST(RunLimits, EachLimitLetsItsWorkThroughAndStopsTheNext)
{
    // In each case, `within` brings the budget exactly up to its limit and must pass. `beyond`
    // then adds one more unit to that same budget and must stop with `message`.
    struct Case {
        const char* what;
        TRunLimits limits;
        std::function<void(TRunBudget&)> within; // up to the limit
        std::function<void(TRunBudget&)> beyond; // one step more
        const char* message;
    };
    const Case cases[] = {
        {"calls",
         {3, 10, 10, 1 << 20},
         [](TRunBudget& b) {
             // Three nested entries reach depth 3 and never leave. The call to B in `beyond` is
             // the fourth, so the message names B and its line, 12.
             for (int i = 0; i < 3; ++i)
                 b.EnterCall(QStringLiteral("A"), 5);
         },
         [](TRunBudget& b) { b.EnterCall(QStringLiteral("B"), 12); },
         "Zbyt głębokie wywołania procedury B (wiersz 12)"},
        {"calls of the footer block",
         {1, 10, 10, 1 << 20},
         [](TRunBudget& b) { b.EnterCall(QStringLiteral("#FOOTER"), 2); },
         [](TRunBudget& b) { b.EnterCall(QStringLiteral("#FOOTER"), 2); },
         "Zbyt głębokie wywołania procedury FOOTER (wiersz 2)"},
        {"calls that return leave room",
         {2, 10, 10, 1 << 20},
         [](TRunBudget& b) {
             // Each round enters two calls and leaves both, so the depth goes back to 0 a hundred
             // times. This shows that only the depth at the moment is counted, not the total
             // number of calls.
             for (int i = 0; i < 100; ++i) {
                 b.EnterCall(QStringLiteral("A"), 1);
                 b.EnterCall(QStringLiteral("B"), 1);
                 b.LeaveCall();
                 b.LeaveCall();
             }
             // Leaves the depth at 1 of the limit of 2.
             b.EnterCall(QStringLiteral("A"), 1);
         },
         [](TRunBudget& b) {
             b.EnterCall(QStringLiteral("B"), 1);
             b.EnterCall(QStringLiteral("C"), 7);
         },
         "Zbyt głębokie wywołania procedury C (wiersz 7)"},
        {"pages",
         {64, 10000, 10, 1 << 20},
         [](TRunBudget& b) {
             // Pages are counted by their number, so 10,000 passes and page 10,001 goes over the
             // limit.
             for (int page = 1; page <= 10000; ++page)
                 b.CountPage(page, 3);
         },
         [](TRunBudget& b) { b.CountPage(10001, 3); },
         "Zbyt wiele stron wydruku: ponad 10 000 (wiersz 3)"},
        {"items",
         {64, 10, 1000000, 1 << 20},
         [](TRunBudget& b) {
             for (int i = 0; i < 1000000; ++i)
                 b.CountItem(4);
         },
         [](TRunBudget& b) { b.CountItem(5); },
         "Zbyt wiele poleceń skryptu do wykonania: ponad 1 000 000 (wiersz 5)"},
        {"memory of the pages",
         {64, 10, 10, std::size_t{256} << 20},
         [](TRunBudget& b) { b.CheckStore(std::size_t{256} << 20, 9); },
         [](TRunBudget& b) { b.CheckStore((std::size_t{256} << 20) + 1, 9); },
         "Strony wydruku zajmują zbyt dużo pamięci: ponad 256 MB (wiersz 9)"},
        {"evaluations",
         {64, 10, 10, 1 << 20, 10000000},
         [](TRunBudget& b) { b.CheckEvaluations(10000000, 8); },
         [](TRunBudget& b) { b.CheckEvaluations(10000001, 8); },
         "Zbyt wiele obliczeń wartości w skrypcie: ponad 10 000 000 (wiersz 8)"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh budget, so the counts from one case never reach the next.
        TRunBudget budget;
        // Start installs the limits of this case before any counting.
        budget.Start(c.limits);
        // Both steps share `budget`, so `beyond` begins from exactly the count that `within` left.
        EXPECT_EQ(stopOf([&] { c.within(budget); }), QString()) << c.what;
        EXPECT_EQ(stopOf([&] { c.beyond(budget); }), QString::fromUtf8(c.message)) << c.what;
    }
}

TEST(RunLimits, StartingAgainForgetsTheLastJob)
{
    TRunBudget budget;
    // Depth limit 2 and item limit 3; both are then filled completely.
    budget.Start({2, 10, 3, 1 << 20});
    budget.EnterCall(QStringLiteral("A"), 1);
    budget.EnterCall(QStringLiteral("A"), 1);
    for (int i = 0; i < 3; ++i)
        budget.CountItem(1);
    // The fourth item goes over the limit of 3.
    EXPECT_FALSE(stopOf([&] { budget.CountItem(1); }).isEmpty());

    // Starting again resets the depth and the item count to 0, even though the two calls above
    // were never left.
    budget.Start({2, 10, 3, 1 << 20});
    EXPECT_EQ(budget.Depth(), 0);
    EXPECT_EQ(budget.Items(), 0);
    // After the restart, one call and one item both fit again.
    EXPECT_TRUE(stopOf([&] {
                    budget.EnterCall(QStringLiteral("A"), 1);
                    budget.CountItem(1);
                }).isEmpty());
}

} // namespace quarn::test
