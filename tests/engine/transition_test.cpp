// Transitions step with the frames on the manual clock and land exactly where they were sent.

#include <gtest/gtest.h>

#include "engine/display.h"
#include "engine/transition.h"
#include "support/harness.h"

using namespace engine;
using harness::Harness;

// Drives property transitions on the harness's manual clock and compares the object's values with
// hand-worked numbers at chosen instants. A test builds the harness first, then a rectangle, then
// the transition, and time moves only through advance, so each reading falls on a known
// millisecond. The parameterised suite sends one easing after another through the same move from 0
// to 1000, while the plain tests cover delays, from, cancelling, pausing, removal and chaining.
struct EasingCase {
    const char* name;
    Easing easing;
    // Fractions of the distance, not held to 0..1: inBack is negative at both points and outBack
    // is past 1 at the half.
    double atQuarter, atHalf;  // progress at t = 0.25 and 0.5
};

class TransitionEasing : public ::testing::TestWithParam<EasingCase> {};

TEST_P(TransitionEasing, PassesThroughItsCurveAndLandsOnTime) {
    // An x move of 0 -> 1000 over 800 ms follows the easing at 200 and 400 ms and ends at 800.
    const auto& c = GetParam();
    Harness h;
    auto r = display::newRect(nullptr, 0, 0, 10, 10);
    // -1 means not finished yet; a completion writes the clock's time over it.
    TimeMs landed = -1;
    transition::to(r,
                   {.x = 1000, .time = 800, .easing = c.easing, .onComplete = [&](DisplayObject&) {
                        landed = nowMs();
                    }});
    // 200 of 800 ms is t = 0.25, so inQuad gives 0.25 * 0.25 = 0.0625 and x should be 62.5.
    h.advance(200);
    EXPECT_NEAR(r->x, 1000 * c.atQuarter, 1e-6);
    h.advance(200);
    EXPECT_NEAR(r->x, 1000 * c.atHalf, 1e-6);
    // The clock is now at 750 ms, 50 short of the end, so onComplete must not have run.
    h.advance(350);
    EXPECT_EQ(landed, -1);
    h.advance(50);
    EXPECT_EQ(landed, 800);
    // The end is compared far more tightly than the curve points, because x must be the target
    // itself and not a value close to it.
    EXPECT_DOUBLE_EQ(r->x, 1000);
}

// The lambda makes the name the suffix of the test's name, so names must be unique and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Easings, TransitionEasing,
    ::testing::Values(EasingCase{"linear", easing::linear, 0.25, 0.5},
                      EasingCase{"inQuad", easing::inQuad, 0.0625, 0.25},
                      EasingCase{"outQuad", easing::outQuad, 0.4375, 0.75},
                      EasingCase{"inOutQuad", easing::inOutQuad, 0.125, 0.5},
                      EasingCase{"inExpo", easing::inExpo, 0.005524271728019903, 0.03125},
                      EasingCase{"outExpo", easing::outExpo, 0.8232233047033631, 0.96875},
                      EasingCase{"inOutExpo", easing::inOutExpo, 0.015625, 0.5},
                      // Back eases dip below the start before they go.
                      EasingCase{"inBack", easing::inBack, -0.06413656250000001, -0.0876975},
                      EasingCase{"outBack", easing::outBack, 0.8174096875, 1.0876975},
                      // Elastic rings about the end: short of it, then past it.
                      EasingCase{"outElastic", easing::outElastic, 0.9116116523516816, 1.015625}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Transition, MovesEveryPropertyAfterItsDelay) {
    Harness h;
    auto r = display::newRect(nullptr, 10, 20, 100, 50);
    transition::to(r, {.x = 110,
                       .y = 220,
                       .xScale = 3,
                       .yScale = 0,
                       .rotation = 90,
                       .alpha = 0,
                       .width = 200,
                       .height = 150,
                       .time = 400,
                       .delay = 100});
    h.advance(100);
    EXPECT_DOUBLE_EQ(r->x, 10) << "nothing moves during the delay";
    // At 300 ms the move has run 200 of its 400 ms, so everything is halfway: xScale from 1 to 3
    // reads 2.
    h.advance(200);
    EXPECT_DOUBLE_EQ(r->x, 60);
    EXPECT_DOUBLE_EQ(r->y, 120);
    EXPECT_DOUBLE_EQ(r->xScale, 2);
    EXPECT_DOUBLE_EQ(r->yScale, 0.5);
    EXPECT_DOUBLE_EQ(r->rotation, 45);
    EXPECT_DOUBLE_EQ(r->alpha, 0.5);
    EXPECT_DOUBLE_EQ(r->width, 150);
    EXPECT_DOUBLE_EQ(r->height, 100);
    // The end comes at delay plus time, 100 + 400 = 500 ms, and the finished transition leaves the
    // active list.
    h.advance(200);
    EXPECT_DOUBLE_EQ(r->rotation, 90);
    EXPECT_DOUBLE_EQ(r->height, 150);
    EXPECT_EQ(transition::activeCount(), 0u);
}

TEST(Transition, FromJumpsToTheGivenValuesAndReturns) {
    Harness h;
    auto r = display::newRect(nullptr, 300, 0, 10, 10);
    // The values held before the call, x 300 and alpha 1, become the targets.
    transition::from(r, {.x = -100, .alpha = 0, .time = 500});
    EXPECT_DOUBLE_EQ(r->x, -100);
    // Halfway from -100 to 300 is -100 + 0.5 * 400 = 100.
    h.advance(250);
    EXPECT_DOUBLE_EQ(r->x, 100);
    EXPECT_DOUBLE_EQ(r->alpha, 0.5);
    h.advance(250);
    EXPECT_DOUBLE_EQ(r->x, 300);
    EXPECT_DOUBLE_EQ(r->alpha, 1);
}

TEST(Transition, CancelledOrPausedTransitionsStop) {
    Harness h;
    auto a = display::newRect(nullptr, 0, 0, 10, 10);
    auto b = display::newRect(nullptr, 0, 0, 10, 10);
    bool completed = false;
    Transition ta = transition::to(
        a, {.x = 100, .time = 400, .onComplete = [&](DisplayObject&) { completed = true; }});
    Transition tb = transition::to(b, {.x = 100, .time = 400});
    h.advance(100);
    ASSERT_TRUE(transition::cancel(ta));
    ASSERT_TRUE(transition::pause(tb));
    // Far longer than the 300 ms both had left, so either one would have finished if it still ran.
    h.advance(1000);
    EXPECT_DOUBLE_EQ(a->x, 25) << "a cancelled transition leaves the value where it was";
    EXPECT_FALSE(completed);
    EXPECT_DOUBLE_EQ(b->x, 25);
    ASSERT_TRUE(transition::resume(tb));
    // Paused time does not count: 100 + 150 = 250 of 400 ms have run, which gives 62.5.
    h.advance(150);
    EXPECT_DOUBLE_EQ(b->x, 62.5);
    h.advance(150);
    EXPECT_DOUBLE_EQ(b->x, 100);
}

TEST(Transition, OnARemovedObjectDoesNothing) {
    // The card is removed mid-flight: nothing more moves and onComplete never runs.
    Harness h;
    auto group = display::newGroup();
    auto card = display::newRect(group, 0, 0, 10, 10);
    int completions = 0;
    transition::to(card,
                   {.x = 500, .time = 300, .onComplete = [&](DisplayObject&) { ++completions; }});
    // Still waiting out its delay when the card goes at 150 ms, whereas the first is halfway
    // through.
    transition::to(card, {.y = 500, .time = 300, .delay = 400, .onComplete = [&](DisplayObject&) {
                              ++completions;
                          }});
    h.advance(150);
    group->removeSelf();  // the parent goes, and the card with it
    double xThen = card->x;
    h.advance(1000);
    EXPECT_DOUBLE_EQ(card->x, xThen);
    EXPECT_DOUBLE_EQ(card->y, 0);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(transition::activeCount(), 0u);
}

TEST(Transition, OnCompleteMayStartTheNextLeg) {
    Harness h;
    auto r = display::newRect(nullptr, 0, 0, 10, 10);
    transition::to(r, {.x = 100, .time = 200, .onComplete = [&](DisplayObject& o) {
                           transition::to(o.ptr(), {.y = 100, .time = 200});
                       }});
    // The first leg ends at 200 ms and the second starts there, so it has run 100 of its 200 ms.
    h.advance(300);
    EXPECT_DOUBLE_EQ(r->x, 100);
    EXPECT_DOUBLE_EQ(r->y, 50);
    h.advance(100);
    EXPECT_DOUBLE_EQ(r->y, 100);
}
