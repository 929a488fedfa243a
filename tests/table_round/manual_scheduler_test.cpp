// The tests' event loop: what every round test relies on when it advances the clock.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/round_fakes.h"

namespace bj::testkit {
namespace {

struct Ran {
    std::vector<std::string>* log;
    const char* name;
    void operator()() const { log->push_back(name); }
};

TEST(ManualScheduler, RunsByTimeThenArrivalAndATimerBeforeWorkPostedWhenItFalls) {
    ManualScheduler loop;
    std::vector<std::string> log;
    loop.after(WorkList::roundTimers, 200, Ran{&log, "t200a"});
    loop.after(WorkList::roundTimers, 100, Ran{&log, "t100"});
    loop.after(WorkList::roundTimers, 200, Ran{&log, "t200b"});
    loop.post(WorkList::cardFlights, Ran{&log, "now"});
    // A timer that posts work at its time: the other timer due then still comes first.
    loop.after(WorkList::roundTimers, 100, [&loop, &log] {
        log.push_back("t100b");
        loop.post(WorkList::cardFlights, Ran{&log, "posted at 100"});
        loop.after(WorkList::roundTimers, 0, Ran{&log, "zero at 100"});
    });
    loop.after(WorkList::roundTimers, 100, Ran{&log, "t100c"});
    EXPECT_EQ(loop.pending(), 6u);
    loop.advance(99);
    EXPECT_EQ(log, (std::vector<std::string>{"now"}));
    EXPECT_EQ(loop.nowMs(), 99);
    EXPECT_TRUE(loop.runUntilIdle());
    EXPECT_EQ(log, (std::vector<std::string>{"now", "t100", "t100b", "t100c", "posted at 100",
                                             "zero at 100", "t200a", "t200b"}));
    EXPECT_EQ(loop.nowMs(), 200);
}

TEST(ManualScheduler, ACancelledListDropsItsWorkAndTheRestRuns) {
    ManualScheduler loop;
    std::vector<std::string> log;
    loop.after(WorkList::roundTimers, 50, Ran{&log, "timer"});
    loop.post(WorkList::cardFlights, Ran{&log, "flight"});
    loop.after(WorkList::tableTransitions, 30, Ran{&log, "slide"});
    loop.post(WorkList::roundTimers, Ran{&log, "step"});
    loop.cancel(WorkList::roundTimers);
    EXPECT_EQ(loop.pending(), 2u);
    EXPECT_EQ(loop.pending(WorkList::roundTimers), 0u);
    EXPECT_TRUE(loop.runUntilIdle());
    EXPECT_EQ(log, (std::vector<std::string>{"flight", "slide"}));

    // The cancelled list takes new work at once; cancelling a list with nothing waiting drops
    // nothing.
    loop.post(WorkList::roundTimers, Ran{&log, "step again"});
    loop.after(WorkList::roundTimers, 10, Ran{&log, "timer again"});
    loop.cancel(WorkList::cardFlights);
    EXPECT_EQ(loop.pending(), 2u);
    EXPECT_TRUE(loop.runUntilIdle());
    EXPECT_EQ(log, (std::vector<std::string>{"flight", "slide", "step again", "timer again"}));
    EXPECT_EQ(loop.pending(), 0u);
}

TEST(ManualScheduler, TimersSetAfterALaterOneWasCancelledStillRunInOrder) {
    ManualScheduler loop;
    std::vector<std::string> log;
    // The cancelled timer is dropped without the clock moving to its time; those set later
    // fall due before it did.
    loop.after(WorkList::roundTimers, 500, Ran{&log, "cancelled"});
    loop.cancel(WorkList::roundTimers);
    EXPECT_TRUE(loop.runUntilIdle());
    EXPECT_EQ(loop.nowMs(), 0);
    loop.after(WorkList::roundTimers, 100, Ran{&log, "t100"});
    loop.after(WorkList::roundTimers, 50, Ran{&log, "t50"});
    loop.after(WorkList::roundTimers, 300, Ran{&log, "t300"});
    loop.after(WorkList::roundTimers, 200, Ran{&log, "t200"});
    EXPECT_TRUE(loop.runUntilIdle());
    EXPECT_EQ(log, (std::vector<std::string>{"t50", "t100", "t200", "t300"}));
    EXPECT_EQ(loop.nowMs(), 300);
}

TEST(ManualScheduler, ChainsThatNeverLetTheQueuesEmptyKeepTheirOrder) {
    ManualScheduler loop;
    std::vector<int> ran;
    // Each step posts its chain's next one (two chains, so work is always waiting) or, as a
    // timer, sets the next a millisecond on while a later timer stays pending throughout.
    struct Step {
        ManualScheduler* loop;
        std::vector<int>* ran;
        int n;
        bool timer;
        void operator()() const {
            ran->push_back(n);
            if (n + 2 > 2000) return;
            if (timer)
                loop->after(WorkList::roundTimers, 1, Step{loop, ran, n + 2, true});
            else
                loop->post(WorkList::cardFlights, Step{loop, ran, n + 2, false});
        }
    };
    loop.after(WorkList::roundTimers, 5000, [] {});
    loop.post(WorkList::cardFlights, Step{&loop, &ran, 1, false});
    loop.post(WorkList::cardFlights, Step{&loop, &ran, 2, false});
    loop.runDue();
    ASSERT_EQ(ran.size(), 2000u);
    for (int i = 0; i < 2000; ++i) EXPECT_EQ(ran[static_cast<size_t>(i)], i + 1);

    ran.clear();
    loop.after(WorkList::roundTimers, 1, Step{&loop, &ran, 1, true});
    loop.after(WorkList::roundTimers, 1, Step{&loop, &ran, 2, true});
    loop.advance(1000);
    ASSERT_EQ(ran.size(), 2000u);
    for (int i = 0; i < 2000; ++i) EXPECT_EQ(ran[static_cast<size_t>(i)], i + 1);
    EXPECT_EQ(loop.pending(), 1u);
    EXPECT_TRUE(loop.runUntilIdle());
    EXPECT_EQ(loop.nowMs(), 5000);
}

TEST(ManualScheduler, TimersSetInAnyOrderWhileOthersRunFallDueByTimeThenArrival) {
    ManualScheduler loop;
    // Each timer, when it runs, sets another a few milliseconds on (some due together), so
    // that timers come and go while a long one waits throughout.
    struct Timer {
        ManualScheduler* loop;
        std::vector<std::pair<long long, int>>* ran;  // the time and the arrival of each
        int* arrivals;
        int arrival;
        void operator()() const {
            ran->push_back({loop->nowMs(), arrival});
            if (*arrivals >= 600) return;
            const int n = ++*arrivals;
            loop->after(WorkList::roundTimers, n * 7 % 5 + 1, Timer{loop, ran, arrivals, n});
        }
    };
    std::vector<std::pair<long long, int>> ran;
    int arrivals = 0;
    loop.after(WorkList::clockTimers, 100000, [] {});
    for (int i = 0; i < 40; ++i) {
        const int n = ++arrivals;
        loop.after(WorkList::roundTimers, i * 37 % 23 + 1, Timer{&loop, &ran, &arrivals, n});
    }
    loop.advance(50000);
    ASSERT_EQ(ran.size(), 600u);
    for (size_t i = 1; i < ran.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "timer " << i);
        EXPECT_LE(ran[i - 1].first, ran[i].first);
        if (ran[i - 1].first == ran[i].first) {
            EXPECT_LT(ran[i - 1].second, ran[i].second);
        }
    }
    EXPECT_EQ(loop.pending(), 1u);
}

// A step that reads its own captures after what it did meanwhile: it runs where it waits, so
// neither the storage growing under it nor its own list being cancelled may touch it.
struct ReadsItselfAfter {
    ManualScheduler* loop;
    std::vector<std::string>* log;
    int posts;
    bool cancelOwnList;
    const char* name;
    void operator()() const {
        for (int i = 0; i < posts; ++i) loop->post(WorkList::cardFlights, Ran{log, "flight"});
        for (int i = 0; i < posts; ++i)
            loop->after(WorkList::roundTimers, 10 + i, Ran{log, "timer"});
        if (cancelOwnList) loop->cancel(WorkList::tableTransitions);
        log->push_back(name);
    }
};

TEST(ManualScheduler, AStepThatGrowsTheQueuesOrCancelsItsOwnListRunsOnIntact) {
    struct Case {
        int posts;
        bool cancelOwnList;
        bool timer;  // the step and the transition after it are timers due at 1, not work due now
    };
    for (const Case c : {Case{200, false, false}, Case{0, true, false}, Case{100, true, false},
                         Case{200, false, true}, Case{100, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.posts << " posts, cancelling: " << c.cancelOwnList
                                        << ", timer: " << c.timer);
        ManualScheduler loop;
        std::vector<std::string> log;
        // Timers waiting from before, due before and after those the step sets.
        loop.after(WorkList::clockTimers, 5, Ran{&log, "early"});
        loop.after(WorkList::clockTimers, 500, Ran{&log, "late"});
        const int at = c.timer ? 1 : 0;
        loop.after(WorkList::tableTransitions, at,
                   ReadsItselfAfter{&loop, &log, c.posts, c.cancelOwnList, "step"});
        loop.after(WorkList::tableTransitions, at, Ran{&log, "next transition"});
        loop.post(WorkList::cardFlights, Ran{&log, "flight before"});
        EXPECT_TRUE(loop.runUntilIdle());

        // A timer due with the step comes before the work the step posted.
        std::vector<std::string> expected;
        if (c.timer) expected.push_back("flight before");
        expected.push_back("step");
        if (!c.cancelOwnList) expected.push_back("next transition");
        if (!c.timer) expected.push_back("flight before");
        expected.insert(expected.end(), static_cast<size_t>(c.posts), "flight");
        expected.push_back("early");
        expected.insert(expected.end(), static_cast<size_t>(c.posts), "timer");
        expected.push_back("late");
        EXPECT_EQ(log, expected);
        EXPECT_EQ(loop.pending(), 0u);
    }
}

TEST(ManualScheduler, ADriverActsOnlyWhenBothQueuesAreEmptyAndWhatItSchedulesRunsOn) {
    ManualScheduler loop;
    std::vector<std::string> log;
    int turns = 0;
    // Three turns: a timer with work it posts, work due now, then nothing, which ends the run.
    struct Driver {
        ManualScheduler* loop;
        std::vector<std::string>* log;
        int* turns;
        void operator()() const {
            log->push_back("turn " + std::to_string(++*turns) + " at " +
                           std::to_string(loop->nowMs()) +
                           (loop->pending() == 0 ? "" : ", work pending"));
            if (*turns == 1) {
                loop->after(WorkList::roundTimers, 100, [l = loop, g = log] {
                    g->push_back("timer");
                    l->post(WorkList::cardFlights, Ran{g, "posted by the timer"});
                });
            } else if (*turns == 2) {
                loop->post(WorkList::cardFlights, Ran{log, "work"});
                loop->post(WorkList::tableTransitions, Ran{log, "more work"});
            }
        }
    };
    struct Ref {
        Driver* driver;
        void operator()() const { (*driver)(); }
    };
    Driver driver{&loop, &log, &turns};
    loop.after(WorkList::roundTimers, 50, Ran{&log, "waiting"});
    EXPECT_TRUE(loop.runUntilIdle(600000, Ref{&driver}));
    EXPECT_EQ(log,
              (std::vector<std::string>{"waiting", "turn 1 at 50", "timer", "posted by the timer",
                                        "turn 2 at 150", "work", "more work", "turn 3 at 150"}));
    // A live timer beyond the run's end stops it without the driver's turn.
    loop.after(WorkList::roundTimers, 1000, Ran{&log, "late"});
    EXPECT_FALSE(loop.runUntilIdle(500, Ref{&driver}));
    EXPECT_EQ(turns, 3);
    EXPECT_EQ(loop.pending(), 1u);
}

TEST(ManualScheduler, AStepThatAdvancesTheLoopItselfIsRefusedAndTheLoopRunsOn) {
    ManualScheduler loop;
    std::vector<std::string> log;
    bool refused = false;
    loop.post(WorkList::tableTransitions, [&loop, &refused] {
        try {
            loop.runDue();
        } catch (const std::logic_error&) {
            refused = true;
        }
    });
    loop.runDue();
    EXPECT_TRUE(refused);

    // A refusal the step lets through ends the run; the rest waits for the next one.
    loop.post(WorkList::tableTransitions, [&loop] { loop.runDue(); });
    loop.post(WorkList::cardFlights, Ran{&log, "after it"});
    EXPECT_THROW(loop.runDue(), std::logic_error);
    EXPECT_EQ(loop.pending(), 1u);
    EXPECT_TRUE(loop.runUntilIdle());
    EXPECT_EQ(log, (std::vector<std::string>{"after it"}));
}

}  // namespace
}  // namespace bj::testkit
