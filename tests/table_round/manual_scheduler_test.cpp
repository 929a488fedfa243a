// The tests' event loop: what every round test relies on when it advances the clock.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace bj::testkit
