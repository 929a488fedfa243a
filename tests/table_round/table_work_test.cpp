// The table's work lists on the engine's own timers and transitions, on the manual clock:
// work runs at its time, and a cancelled list ends its timers and animations and nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/transition.h"
#include "support/harness.h"
#include "table/table_work.h"

namespace bj {
namespace {

using harness::Harness;

TEST(TableWork, RunsEachTimerAtItsTimeAndWorkDueNowAfterTheRunningStep) {
    Harness h;
    TableWork work;
    std::vector<std::string> ran;
    // Queued first but due later: the order of running follows the due time, not the order of the
    // calls.
    work.after(WorkList::roundTimers, 100, [&ran] { ran.push_back("timer"); });
    work.after(WorkList::tableTransitions, 0, [&ran] { ran.push_back("now"); });
    // Even a delay of 0 is deferred, so a caller can finish its own step before the work runs.
    EXPECT_TRUE(ran.empty());  // not inside the call
    h.settle();
    EXPECT_EQ(ran, std::vector<std::string>{"now"});
    // 99 ms must not fire the timer and the next 1 ms must, which pins it to exactly 100.
    h.advance(99);
    EXPECT_EQ(ran.size(), 1u);
    h.advance(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "timer"}));
    EXPECT_EQ(work.nowMs(), h.now());
    // A timer that has fired leaves its list, so live counts pending work only.
    EXPECT_EQ(work.live(WorkList::roundTimers), 0u);
}

TEST(TableWork, ACancelledListEndsItsTimersAndAnimationsAndNoOtherList) {
    Harness h;
    TableWork work;
    std::vector<std::string> ran;
    auto card = engine::display::newRect(nullptr, 0, 0, 10, 10);
    auto chip = engine::display::newRect(nullptr, 0, 0, 10, 10);
    work.to(WorkList::cardFlights, card,
            {.x = 300, .time = 400, .onComplete = [&ran](engine::DisplayObject&) {
                 ran.push_back("card landed");
             }});
    work.to(WorkList::tableTransitions, chip,
            {.x = 50, .time = 200, .onComplete = [&ran](engine::DisplayObject&) {
                 ran.push_back("chip landed");
             }});
    work.after(WorkList::cardFlights, 300, [&ran] { ran.push_back("card timer"); });
    work.after(WorkList::roundTimers, 300, [&ran] { ran.push_back("round timer"); });
    // The card's animation and its timer both count as live work of the one list.
    EXPECT_EQ(work.live(WorkList::cardFlights), 2u);

    // At 100 ms nothing has finished: the card is 100 ms into its 400, the chip halfway through
    // its 200, and both timers have 200 ms left.
    h.advance(100);
    work.cancel(WorkList::cardFlights);
    EXPECT_EQ(work.live(WorkList::cardFlights), 0u);
    EXPECT_EQ(work.live(WorkList::tableTransitions), 1u);
    // The clock reaches 1100 ms, past the 300 and 400 ms at which the cancelled work was due, so
    // its absence from ran comes from the cancel. The chip ends at 200, before the round timer at
    // 300.
    h.advance(1000);
    EXPECT_EQ(ran, (std::vector<std::string>{"chip landed", "round timer"}));
    // Cancelling neither jumps the card to its target nor calls onComplete.
    EXPECT_LT(card->x, 300);  // stopped where it was
    EXPECT_DOUBLE_EQ(chip->x, 50);
}

TEST(TableWork, LeavesNothingRunningBehindIt) {
    Harness h;
    int ran = 0;
    auto card = engine::display::newRect(nullptr, 0, 0, 10, 10);
    {
        // The inner scope destroys the TableWork before the clock moves, so its destructor has to
        // end timers on three lists and an animation on a fourth.
        TableWork work;
        for (WorkList list :
             {WorkList::roundTimers, WorkList::clockTimers, WorkList::menuTransitions})
            work.after(list, 50, [&ran] { ++ran; });
        work.to(WorkList::hintTransitions, card, {.x = 10, .time = 50});
    }
    // Well past the 50 ms at which all the work was due; the card stays at exactly 0 because no
    // time passed while its animation lived.
    h.advance(500);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(card->x, 0);
    // The engine's own count shows that the timers were removed there, not just kept from calling
    // back.
    EXPECT_EQ(engine::timer::pendingCount(), 0u);
}

}  // namespace
}  // namespace bj
