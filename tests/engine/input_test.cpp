// Touches, taps, keys, the wheel, shake and system events, as they arrive through SDL's queue.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/input.h"
#include "engine/runtime.h"
#include "support/harness.h"

using namespace engine;
using harness::Harness;

// Plays touches, taps, keys, wheel turns and window events through a Harness and checks which
// listener hears them, in what order and with what values. Listeners append to locals that they
// capture by reference. An input listener's bool result routes the event: true stops it, false
// lets it go on. Touches, taps and mouse events go to the object under the pointer first and to
// the runtime-wide listeners only if no object handles them.
TEST(Touch, FocusKeepsTheRestOfTheTouchOnTheObject) {
    // A slider knob takes the focus on began and hears the moves and the end far outside itself.
    Harness h;
    std::vector<std::string> knob, other, runtimeWide;
    auto r = display::newRect(nullptr, 100, 100, 40, 40);
    r->onTouch = [&](const TouchEvent& e) {
        knob.push_back(phaseName(e.phase));
        // Asking on began is enough: the later phases then come here although the pointer leaves
        // the knob, which spans only 80 to 120 in x.
        if (e.phase == TouchPhase::Began) input::setFocus(e.target->ptr());
        return true;
    };
    // Spans 400 to 600 in x, so the drag ends at its centre and would reach it if the focus did
    // not hold.
    auto o = display::newRect(nullptr, 500, 100, 200, 200);
    // push_back returns nothing, so the comma operator supplies the true that marks the event as
    // handled.
    o->onTouch = [&](const TouchEvent& e) { return other.push_back(phaseName(e.phase)), true; };
    input::addTouchListener(
        [&](const TouchEvent& e) { return runtimeWide.push_back(phaseName(e.phase)), true; });

    h.drag(100, 100, 500, 100, 4);
    EXPECT_EQ(knob,
              (std::vector<std::string>{"began", "moved", "moved", "moved", "moved", "ended"}));
    EXPECT_TRUE(other.empty());
    EXPECT_TRUE(runtimeWide.empty());
    EXPECT_EQ(input::focus(), nullptr) << "the focus ends with the touch";

    // Starts outside both rects, so only a focus left over from the first drag could bring it to
    // the knob.
    h.drag(700, 500, 650, 450, 2);
    EXPECT_EQ(runtimeWide, (std::vector<std::string>{"began", "moved", "moved", "ended"}))
        << "a touch that no object handles goes to the runtime-wide listeners";
}

TEST(Touch, EventsCarryContentCoordinates) {
    Harness h({.width = 1920, .height = 1080});
    TouchEvent last{};
    input::addTouchListener([&](const TouchEvent& e) { return last = e, true; });
    h.touchDown(1000, 600);
    h.touchMove(900, 500);
    // The checks come before touchUp, so last still holds the moved event: x and y follow the
    // finger while xStart and yStart stay where it went down.
    EXPECT_NEAR(last.x, 900, 0.5);
    EXPECT_NEAR(last.y, 500, 0.5);
    EXPECT_NEAR(last.xStart, 1000, 0.5);
    EXPECT_NEAR(last.yStart, 600, 0.5);
    h.touchUp(900, 500);
}

TEST(Tap, CountsQuickTapsAtAboutTheSamePlace) {
    Harness h;
    std::vector<int> counts;
    input::addTapListener([&](const TapEvent& e) { return counts.push_back(e.numTaps), true; });
    h.tap(300, 300);
    // A pause of 200 ms continues the series and the 400 ms one below ends it, so the limit lies
    // somewhere between.
    h.advance(200);
    h.tap(305, 302);
    h.advance(200);
    h.tap(303, 300);
    h.advance(400);
    h.tap(300, 300);  // too late: a new series
    h.advance(100);
    h.tap(500, 300);             // too far: a new series
    h.drag(100, 100, 200, 100);  // a drag is no tap
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 1, 1}));
}

TEST(Tap, ObjectsWithATapListenerHearItFirst) {
    Harness h;
    std::vector<std::string> heard;
    auto button = display::newRect(nullptr, 300, 300, 100, 100);
    button->onTap = [&](const TapEvent&) { return heard.push_back("button"), true; };
    input::addTapListener([&](const TapEvent&) { return heard.push_back("runtime"), true; });
    h.tap(300, 300);
    h.advance(1000);
    // The button spans 250 to 350, so this tap misses it and falls to the runtime-wide listener.
    h.tap(600, 300);
    EXPECT_EQ(heard, (std::vector<std::string>{"button", "runtime"}));
}

TEST(Keys, EscapeIsTheBackKeyAndF5Shakes) {
    Harness h;
    std::vector<std::string> keys;
    std::vector<bool> shakes;
    // Returning false leaves the keys unhandled, so this listener records them without stopping
    // them.
    input::addKeyListener(
        [&](const KeyEvent& e) { return keys.push_back(e.keyName + " " + e.phase()), false; });
    input::addAccelerometerListener([&](const AccelerometerEvent& e) {
        shakes.push_back(e.isShake);
        // This runs only if an event arrives; the check of shakes below proves that exactly one
        // did.
        EXPECT_GT(
            std::sqrt(e.xInstant * e.xInstant + e.yInstant * e.yInstant + e.zInstant * e.zInstant),
            3.3);
    });
    h.pressKey("Escape");
    h.pressKey("A");
    h.pressKey("F5");
    EXPECT_EQ(keys, (std::vector<std::string>{"back down", "back up", "a down", "a up", "f5 down",
                                              "f5 up"}));
    EXPECT_EQ(shakes, std::vector<bool>{true});
}

TEST(Keys, TheFirstListenerThatHandlesAKeyStopsIt) {
    Harness h;
    std::vector<int> heard;
    // On key up the && stops at e.down and yields false, so only key downs are logged and stopped.
    ListenerId first = input::addKeyListener(
        [&](const KeyEvent& e) { return e.down && (heard.push_back(1), true); });
    input::addKeyListener([&](const KeyEvent& e) { return e.down && (heard.push_back(2), true); });
    h.pressBack();
    // With the first listener gone, the second press gets through to the other one, which adds the
    // 2.
    runtime::removeListener(first);
    h.pressBack();
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
}

TEST(Mouse, TheWheelReachesTheObjectUnderThePointerFirst) {
    Harness h;
    std::vector<std::string> heard;
    auto list = display::newRect(nullptr, 200, 300, 300, 400);
    list->onMouse = [&](const MouseEvent& e) {
        return heard.push_back("list " + std::to_string(int(e.scrollY))), true;
    };
    input::addMouseListener([&](const MouseEvent& e) {
        return heard.push_back("runtime " + std::to_string(int(e.scrollY))), true;
    });
    // Gives two events, the pointer's move and then the wheel. The list spans 50 to 350 in x and
    // 100 to 500 in y, so it takes both.
    h.wheel(200, 300, -3);
    h.wheel(900, 300, 2);
    // Each pointer move on the way is a mouse event with no wheel distance.
    EXPECT_EQ(heard, (std::vector<std::string>{"list 0", "list -3", "runtime 0", "runtime 2"}));
}

TEST(Mouse, APlainMoveIsAMouseEventWithNoWheelDistance) {
    Harness h;
    std::vector<MouseEvent> heard;
    input::addMouseListener([&](const MouseEvent& e) { return heard.push_back(e), true; });
    h.hover(400, 250);
    // Must be an ASSERT: the lines below index heard[0], which an empty vector does not have.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NEAR(heard[0].x, 400, 1);
    EXPECT_NEAR(heard[0].y, 250, 1);
    EXPECT_EQ(heard[0].scrollX, 0);
    EXPECT_EQ(heard[0].scrollY, 0);
    EXPECT_FALSE(heard[0].isPrimaryButtonDown);
}

TEST(SystemEvents, StartOnceThenMinimiseSuspendsRestoreResumesCloseExits) {
    // Declared before the harness so that it is destroyed after it, as the listener holds a
    // reference to it.
    std::vector<std::string> events;
    // The listener is added in the start callback, in time to hear applicationStart.
    Harness h({.start = [&] {
        runtime::addSystemListener([&](const SystemEvent& e) { events.push_back(e.name()); });
    }});
    h.suspend();
    h.suspend();  // already suspended: nothing more
    h.resume();
    h.closeWindow();
    EXPECT_EQ(events, (std::vector<std::string>{"applicationStart", "applicationSuspend",
                                                "applicationResume", "applicationExit"}));
    EXPECT_TRUE(runtime::exitRequested());
}

TEST(Vibration, CountsEveryCallWithOrWithoutADevice) {
    Harness h;
    input::vibrate();
    input::vibrate();
    // Exactly 2 also means that the count stood at zero when the test began.
    EXPECT_EQ(input::vibrationCount(), 2);
}
