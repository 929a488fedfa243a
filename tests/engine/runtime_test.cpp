// The loop's guard: a handler that throws is logged, reported to the error listener, and the
// loop goes on with the next event.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/input.h"
#include "engine/runtime.h"
#include "engine/timer.h"
#include "support/harness.h"

using namespace engine;
using harness::Harness;

// Checks that the loop survives handlers that throw, and that pumps, deferred work, frames and
// after-frame work run at the right moment. The guard tests make a timer, a frame listener and
// touch handlers throw, then look at the log, the error listener and the events that follow. The
// other tests record call order or frame times while h.advance moves the manual clock, which is
// why exact times can be expected.
TEST(Guard, AThrowingHandlerIsLoggedAndTheLoopGoesOn) {
    Harness h;
    std::vector<std::string> reported;
    runtime::setErrorListener([&](const std::string& m) { reported.push_back(m); });
    bool laterTimerFired = false;
    int frames = 0;
    timer::performWithDelay(100, [] { throw std::runtime_error("bad card index"); });
    timer::performWithDelay(200, [&] { laterTimerFired = true; });
    runtime::addEnterFrameListener([&](const FrameEvent&) {
        // The count goes up before the throw, so only the third frame fails and the later ones are
        // still counted.
        if (++frames == 3) throw std::logic_error("frame fault");
    });
    auto button = display::newRect(nullptr, 300, 300, 100, 100);
    int presses = 0;
    button->onTouch = [&](const TouchEvent& e) {
        if (e.phase != TouchPhase::Began) return true;
        // Counting first makes the first press throw and the second return normally.
        if (++presses == 1) throw std::runtime_error("first press fails");
        return true;
    };

    h.advance(500);
    h.tap(300, 300);
    h.tap(300, 300);

    EXPECT_TRUE(laterTimerFired);
    // 500 ms at sixty frames a second is 30 frames, so more than 20 cannot be reached if the loop
    // stops at the third.
    EXPECT_GT(frames, 20) << "frames go on after one failed";
    EXPECT_EQ(presses, 2) << "the button works again after its handler failed once";
    EXPECT_TRUE(h.logContains("bad card index"));
    EXPECT_TRUE(h.logContains("frame fault"));
    EXPECT_TRUE(h.logContains("first press fails"));
    // One report each for the timer, the frame and the press; caughtErrors has to agree.
    EXPECT_EQ(reported.size(), 3u);
    EXPECT_EQ(runtime::caughtErrors(), 3);
}

TEST(Guard, AThrowingTouchHandlerStopsTheTouchThere) {
    // The failed handler counts as having handled the touch: it does not fall through below.
    Harness h;
    int below = 0;
    auto under = display::newRect(nullptr, 300, 300, 100, 100);
    under->onTouch = [&](const TouchEvent&) { return ++below, true; };
    // Made later at the same place, so it lies on top and gets the touch first.
    auto over = display::newRect(nullptr, 300, 300, 100, 100);
    over->onTouch = [](const TouchEvent&) -> bool { throw std::runtime_error("oops"); };
    h.tap(300, 300);
    EXPECT_EQ(below, 0);
}

TEST(Runtime, PumpsRunEveryTurnAndDeferredWorkAfterTheHandler) {
    Harness h;
    int pumped = 0;
    ListenerId pump = runtime::addPump([&] { ++pumped; });
    h.advance(100);
    EXPECT_GT(pumped, 5);
    runtime::removeListener(pump);
    int before = pumped;
    h.advance(100);
    EXPECT_EQ(pumped, before);

    std::vector<int> order;
    timer::performWithDelay(10, [&] {
        // Asked for before the 1 is pushed, yet the work waits until the timer's handler has
        // returned, so the order is 1, 2.
        runtime::defer([&] { order.push_back(2); });
        order.push_back(1);
    });
    h.advance(10);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(Runtime, SixtyFramesASecondOnTheManualClock) {
    Harness h;
    std::vector<TimeMs> times;
    runtime::addEnterFrameListener([&](const FrameEvent& f) { times.push_back(f.time); });
    h.advance(1000);
    ASSERT_EQ(times.size(), 60u);
    // Frame n falls at n * 1000 / 60 ms, rounded down: 16 for the first, 500 for the thirtieth,
    // 1000 for the sixtieth. Working from n keeps rounding errors from adding up.
    EXPECT_EQ(times.front(), 16);
    EXPECT_EQ(times[29], 500);
    EXPECT_EQ(times.back(), 1000);
}

TEST(Runtime, WorkAfterTheNextFrameRunsOnceAfterItsDrawingOrAtExit) {
    Harness h({.renderEveryFrame = true});
    std::vector<std::string> order;
    runtime::addEnterFrameListener([&](const FrameEvent&) { order.push_back("frame"); });
    runtime::afterNextFrame([&] { order.push_back("after"); });
    // Frames fall at 16 and 33 ms, so the two steps, ending at 17 and 34, hold one frame each.
    h.advance(17);  // one frame
    h.advance(17);  // the next
    EXPECT_EQ(order, (std::vector<std::string>{"frame", "after", "frame"}));
    int ran = 0;
    runtime::afterNextFrame([&] { ++ran; });
    runtime::requestExit();
    // Checked without advancing the clock: requestExit itself runs the work that still waits.
    EXPECT_EQ(ran, 1) << "no frame comes after an exit";
}
