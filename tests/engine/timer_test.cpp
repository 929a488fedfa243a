// Timers on the manual clock: they fire at their due time, in order, and a cancelled one never.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/timer.h"
#include "support/harness.h"

using namespace engine;
using harness::Harness;

// Checks when timers fire by making them on a Harness's manual clock and moving it with h.advance.
// Callbacks write to locals captured by reference, some with nowMs(), which during a callback
// reads the timer's due time and not the end of the advance. One long advance can therefore still
// prove exact times. The handles from performWithDelay serve to cancel, pause and resume.
TEST(Timer, FiresAtItsDueTimeInDueOrder) {
    // Three timers made out of order fire by due time; ties keep the order they were made in.
    Harness h;
    std::vector<std::string> fired;
    timer::performWithDelay(300, [&] { fired.push_back("c@" + std::to_string(nowMs())); });
    timer::performWithDelay(100, [&] { fired.push_back("a@" + std::to_string(nowMs())); });
    timer::performWithDelay(100, [&] { fired.push_back("b@" + std::to_string(nowMs())); });
    h.advance(99);
    EXPECT_TRUE(fired.empty());
    h.advance(250);
    EXPECT_EQ(fired, (std::vector<std::string>{"a@100", "b@100", "c@300"}));
    EXPECT_EQ(timer::pendingCount(), 0u);
}

TEST(Timer, ZeroDelayRunsAfterTheCurrentHandlerNotInsideIt) {
    Harness h;
    std::vector<int> order;
    timer::performWithDelay(10, [&] {
        // Due at once, at 10 ms, so it still fires within the same advance, but only after the
        // outer handler has pushed its 1.
        timer::performWithDelay(0, [&] { order.push_back(2); });
        order.push_back(1);
    });
    h.advance(10);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(Timer, RepeatsWithoutDriftAndStopsAfterItsIterations) {
    Harness h;
    std::vector<std::pair<int, TimeMs>> fires;
    timer::performWithDelay(
        250,
        [&](const TimerEvent& e) {
            fires.push_back({e.count, nowMs()});
        },
        3);
    // Long enough for eight fires, so the stop after three comes from the iteration limit.
    h.advance(2000);
    EXPECT_EQ(fires, (std::vector<std::pair<int, TimeMs>>{{1, 250}, {2, 500}, {3, 750}}));
}

TEST(Timer, ForeverUntilCancelled) {
    Harness h;
    // Both 0 and -1 mean no limit.
    for (int iterations : {0, -1}) {
        int count = 0;
        Timer t = timer::performWithDelay(
            100, [&] { ++count; }, iterations);
        h.advance(1000);
        // Fires at 100, 200 and so on up to 1000; a timer due exactly at the end of the advance is
        // included.
        EXPECT_EQ(count, 10) << "iterations " << iterations;
        EXPECT_TRUE(timer::cancel(t));
        h.advance(1000);
        EXPECT_EQ(count, 10);
    }
}

TEST(Timer, CancelledTimerNeverFiresEvenWhenCancelledByATimerDueAtTheSameInstant) {
    Harness h;
    bool victimFired = false;
    Timer victim;
    // Captures victim by reference because it gets its value only on the next line. Made first,
    // this timer also runs first at the shared 500 ms, and so cancels the other in time.
    timer::performWithDelay(500, [&] { timer::cancel(victim); });
    victim = timer::performWithDelay(500, [&] { victimFired = true; });
    Timer plain = timer::performWithDelay(200, [&] { victimFired = true; });
    timer::cancel(plain);
    h.advance(1000);
    EXPECT_FALSE(victimFired);
    EXPECT_FALSE(timer::cancel(victim)) << "already gone";
}

TEST(Timer, PauseKeepsTheTimeLeft) {
    Harness h;
    TimeMs firedAt = -1;
    Timer t = timer::performWithDelay(1000, [&] { firedAt = nowMs(); });
    // Leaves 600 ms. The pause lasts until 5400, so the timer is due at 6000: 599 ms after the
    // resume is 1 ms too early.
    h.advance(400);
    ASSERT_TRUE(timer::pause(t));
    h.advance(5000);
    EXPECT_EQ(firedAt, -1);
    ASSERT_TRUE(timer::resume(t));
    h.advance(599);
    EXPECT_EQ(firedAt, -1);
    h.advance(1);
    EXPECT_EQ(firedAt, 6000);
}

TEST(Timer, TimerOfARemovedTargetDoesNothing) {
    Harness h;
    auto rect = display::newRect(nullptr, 0, 0, 10, 10);
    int fired = 0;
    timer::performWithDelay(
        100, rect, [&] { ++fired; }, 0);
    h.advance(250);
    EXPECT_EQ(fired, 2);
    rect->removeSelf();
    h.advance(1000);
    EXPECT_EQ(fired, 2);
    // The timer is dropped from the queue and does not just stay silent, although it had no
    // iteration limit.
    EXPECT_EQ(timer::pendingCount(), 0u);
}
