// The next-action countdown on the manual clock: its numbers, its one action, and its one slot.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/display.h"
#include "start/entry.h"
#include "support/harness.h"
#include "table/countdown.h"

using namespace bj;
using namespace engine;

namespace {

// Runs the small countdown inside the started app and checks its text, its action and that only
// one exists at a time. The fixture starts the app, makes an empty strip and hands it to each
// countdown, whose action adds one to a counter of the test. Tests then advance the clock and read
// the strip's children and the shared countdownText.
struct Countdown : ::testing::Test {
    Countdown() {
        h = std::make_unique<harness::Harness>(harness::HarnessOptions{.start = startApp});
        h->advance(20);
        strip = display::newGroup(nullptr);
    }
    // The body runs before the members are destroyed, so a pending countdown is dropped while the
    // harness and the strip still exist.
    ~Countdown() override { countDownSmallCancel(); }

    // Counts the strip's children by name, so a leftover text shows up even when countdownText
    // points to a newer one.
    int texts() const {
        int n = 0;
        for (std::size_t i = 0; i < strip->numChildren(); ++i)
            if (strip->child(i)->name == "countdownSmall") ++n;
        return n;
    }
    std::string shown() const { return countdownText ? countdownText->text() : ""; }
    void start(int n, int& runs) {
        // The action refers to the test's local counter, so it must not run after the test body
        // ends; the destructor's cancel sees to that.
        countDownSmall({.strip = strip, .centreY = 320}, "next action in: ", n,
                       [&runs] { ++runs; });
    }

    std::unique_ptr<harness::Harness> h;
    GroupPtr strip;
};

TEST_F(Countdown, ShowsEachSecondThenActsOnce) {
    int runs = 0;
    start(3, runs);
    ASSERT_EQ(texts(), 1);
    EXPECT_EQ(shown(), "NEXT ACTION IN: 3 SEC");
    struct Step {
        TimeMs at;
        const char* text;  // "" once gone
        int runs;
    };
    // Times count from the start. The first number stands for 1500 ms and the later ones for 1000,
    // so 3 seconds act at 3500.
    const Step steps[] = {{499, "NEXT ACTION IN: 3 SEC", 0},
                          {501, "NEXT ACTION IN: 3 SEC", 0},
                          {1499, "NEXT ACTION IN: 3 SEC", 0},
                          {1501, "NEXT ACTION IN: 2 SEC", 0},
                          {2501, "NEXT ACTION IN: 1 SEC", 0},
                          {3499, "NEXT ACTION IN: 1 SEC", 0},
                          {3501, "", 1},
                          {8000, "", 1}};
    TimeMs t = 0;
    for (const Step& s : steps) {
        // advance takes a span, so the time already passed is taken off.
        h->advance(s.at - t);
        t = s.at;
        EXPECT_EQ(shown(), s.text) << "at " << s.at;
        EXPECT_EQ(runs, s.runs) << "at " << s.at;
    }
    EXPECT_EQ(texts(), 0);
    EXPECT_FALSE(countdownTick);
}

// A second start while one runs replaces it: one text, one tick a second, one action.
TEST_F(Countdown, StartedTwiceKeepsOneSlot) {
    int first = 0, second = 0;
    start(3, first);
    h->advance(700);
    start(2, second);
    EXPECT_EQ(texts(), 1);
    std::string last = shown();
    int changes = 0;
    for (TimeMs t = 0; t < 6000; t += 100) {
        h->advance(100);
        EXPECT_LE(texts(), 1);
        if (shown() != last) ++changes, last = shown();
    }
    // "2" from the start, then "1" at 1500 ms, then gone at 2500 ms.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(texts(), 0);
}

TEST_F(Countdown, CancelStopsItAndIsHarmlessWithoutOne) {
    countDownSmallCancel();
    int runs = 0;
    start(1, runs);
    // A count of 1 would act at 1500 ms, so this cancel comes while it is still pending.
    h->advance(1000);
    countDownSmallCancel();
    h->advance(5000);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(texts(), 0);
    countDownSmallCancel();
}

TEST_F(Countdown, ReadsUpwardAtTheLeftEdge) {
    int runs = 0;
    start(5, runs);
    h->advance(600);
    ASSERT_TRUE(countdownText);
    EXPECT_EQ(countdownText->rotation, -90);
    EXPECT_DOUBLE_EQ(countdownText->x, 30 - Global.visakX);
    EXPECT_DOUBLE_EQ(countdownText->y, 320);
    ASSERT_FALSE(h->capture("countdown_small.png").empty());
}

}  // namespace
