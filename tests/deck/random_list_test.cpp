#include <gtest/gtest.h>

#include <numeric>

#include "app/settings.h"
#include "common/random_list.h"
#include "engine/network.h"
#include "engine/runtime.h"
#include "engine/timer.h"
#include "support/servers.h"

namespace bj {
namespace {

using test::Reply;
using test::SequenceService;
using test::waitFor;

std::vector<int> ids(int n) {
    std::vector<int> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), 1);
    return v;
}

std::vector<int> reversed(int n) {
    auto v = ids(n);
    std::reverse(v.begin(), v.end());
    return v;
}

class RandomList : public ::testing::Test {
protected:
    void SetUp() override {
        engine::runtime::resetRuntime(true);
        engine::timer::cancelAll();
        engine::setDefaultRequestTimeout(300);
        service.useForApp();
        resetRandomList();
    }
    void TearDown() override {
        resetRandomList();
        engine::cancelAllRequests();
        engine::timer::cancelAll();
        engine::setDefaultRequestTimeout(0);
        reloadSettings();
    }

    std::size_t requests() const { return service.count(SequenceService::PATH); }
    // Waits for the reply of request number `count` to be handled.
    void replyHandled(std::size_t count) {
        ASSERT_TRUE(waitFor([&] { return requests() >= count && engine::pendingRequests() == 0; }));
    }
    void advance(engine::TimeMs ms) { engine::runtime::advance(ms); }

    SequenceService service;
};

// The request carries exactly the service's query, and a good reply is ready in its order.
TEST_F(RandomList, GoodReplyIsReadyInReplyOrder) {
    service.queue(SequenceService::PATH, {Reply::text(SequenceService::sequence(reversed(52)))});
    getRandomListAsync(52);
    replyHandled(1);

    auto request = service.received(SequenceService::PATH).at(0);
    EXPECT_EQ(request.method, "GET");
    using Fields = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(
        request.fields,
        (Fields{{"min", "1"}, {"max", "52"}, {"col", "1"}, {"format", "plain"}, {"rnd", "new"}}));
    ASSERT_TRUE(strRNG);
    EXPECT_EQ(takeRandomList(52), reversed(52));
    EXPECT_FALSE(takeRandomList(52));  // used once
}

// Anything but the ids 1..n each once, one per line with a final line feed, is a failed try:
// nothing is ready and the next try comes ten seconds later.
TEST_F(RandomList, RejectedRepliesAreRetriedTenSecondsLater) {
    auto good = SequenceService::sequence(ids(52));
    auto duplicate = ids(52);
    duplicate[3] = duplicate[4];
    auto tooHigh = ids(52);
    tooHigh[0] = 53;
    auto zero = ids(52);
    zero[0] = 0;
    struct Case {
        const char* what;
        Reply reply;
    };
    const std::vector<Case> cases = {
        {"no final line feed", Reply::text(good.substr(0, good.size() - 1))},
        {"51 numbers", Reply::text(SequenceService::sequence(ids(51)))},
        {"104 numbers", Reply::text(SequenceService::sequence(ids(104)))},
        {"a repeated number", Reply::text(SequenceService::sequence(duplicate))},
        {"53 in a shoe of 52", Reply::text(SequenceService::sequence(tooHigh))},
        {"0", Reply::text(SequenceService::sequence(zero))},
        {"not numbers", Reply::text(std::string(52 * 2, 'x').replace(1, 1, "\n"))},
        {"carriage returns", Reply::text("1\r\n" + SequenceService::sequence(ids(52)).substr(2))},
        {"an error page", Reply::text(good, 503)},
        {"a reply after the timeout", Reply::slow(good, 2000)},
        {"no reply", Reply::nothing()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stopRandomList();
        service.clearReceived();
        service.queue(SequenceService::PATH, {c.reply});
        getRandomListAsync(52);
        replyHandled(1);
        EXPECT_FALSE(strRNG);
        EXPECT_FALSE(takeRandomList(52));
        advance(9999);
        EXPECT_EQ(requests(), 1u);
        advance(1);
        replyHandled(2);  // the retry gets the service's usual good answer
        EXPECT_EQ(requests(), 2u);
        EXPECT_TRUE(takeRandomList(52));
    }
}

// A reply that grows past the length of any sequence of n is a failed try as soon as it does:
// the client hangs up after the first piece of a 100 MB stream instead of reading the 1 MB any
// reply may have, let alone the whole. A good reply of the same length still passes.
TEST_F(RandomList, OversizedReplyEndsAtTheLengthOfASequence) {
    engine::setDefaultRequestTimeout(20000);
    const std::size_t hundredMegabytes = std::size_t(100) << 20;
    service.queue(SequenceService::PATH, {Reply::stream("7\n", hundredMegabytes, 20)});
    getRandomListAsync(52);
    replyHandled(1);
    EXPECT_FALSE(strRNG);
    waitFor([] { return false; }, std::chrono::milliseconds(100));  // the server notices
    EXPECT_LT(service.streamedBytes(), std::size_t(256) << 10);

    // The same stream cut to the length of a sequence of 52 is read, and refused for its lines.
    const std::string good = SequenceService::sequence(ids(52));
    service.queue(SequenceService::PATH, {Reply::stream("7\n", good.size())});
    advance(10000);
    replyHandled(2);
    EXPECT_FALSE(strRNG);
    service.queue(SequenceService::PATH, {Reply::stream(good, good.size())});
    getRandomListAsync(52);
    replyHandled(3);
    EXPECT_EQ(takeRandomList(52), ids(52));
}

// Three failures in a row end the series silently; the next call starts a fresh one.
TEST_F(RandomList, ThreeFailuresEndTheSeries) {
    service.answer(SequenceService::PATH, Reply::text("Error: service down", 503));
    getRandomListAsync(52);
    replyHandled(1);
    for (std::size_t n = 2; n <= 3; ++n) {
        advance(10000);
        replyHandled(n);
    }
    advance(60000);
    waitFor([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(requests(), 3u);
    EXPECT_FALSE(strRNG);

    // The count is back at 0: a new call has its three tries again.
    getRandomListAsync(52);
    replyHandled(4);
    advance(10000);
    replyHandled(5);
    advance(10000);
    replyHandled(6);
    advance(60000);
    EXPECT_EQ(requests(), 6u);
}

// One failure, then a good retry: ready, and the count starts again from 0.
TEST_F(RandomList, SuccessOnRetryResetsTheCount) {
    service.queue(SequenceService::PATH, {Reply::text("oops")});
    getRandomListAsync(52);
    replyHandled(1);
    advance(10000);
    replyHandled(2);
    EXPECT_TRUE(strRNG);

    service.answer(SequenceService::PATH, Reply::text("oops"));
    getRandomListAsync(52);
    replyHandled(3);
    advance(10000);
    replyHandled(4);
    advance(10000);
    replyHandled(5);
    advance(60000);
    EXPECT_EQ(requests(), 5u);  // three tries, not two
}

// A call while a retry is pending sends at once, and the pending retry never fires.
TEST_F(RandomList, NewerCallCancelsThePendingRetry) {
    service.queue(SequenceService::PATH, {Reply::text("oops")});
    getRandomListAsync(52);
    replyHandled(1);
    advance(5000);
    getRandomListAsync(52);
    replyHandled(2);
    EXPECT_TRUE(strRNG);
    advance(60000);
    EXPECT_EQ(requests(), 2u);
}

// A reply fetched for one shoe size arriving last is never dealt as a shoe of another size.
TEST_F(RandomList, LateReplyForAnotherSizeServesOnlyItsOwnSize) {
    service.queue(SequenceService::PATH, {Reply::slow(SequenceService::sequence(reversed(52)), 200),
                                          Reply::text(SequenceService::sequence(reversed(104)))});
    getRandomListAsync(52);
    ASSERT_TRUE(waitFor([&] { return requests() == 1; }));
    getRandomListAsync(104);
    replyHandled(2);
    EXPECT_FALSE(takeRandomList(104));
    EXPECT_EQ(takeRandomList(52), reversed(52));
}

// Leaving the table ends the retries, not the series: the next call gets only the tries that
// are left of the three, and the count is back at 0 after them.
TEST_F(RandomList, LeavingTheTableKeepsTheFailureCount) {
    service.answer(SequenceService::PATH, Reply::text("Error: service down", 503));
    getRandomListAsync(52);
    replyHandled(1);
    stopRandomList();

    getRandomListAsync(52);
    replyHandled(2);
    advance(10000);
    replyHandled(3);
    advance(60000);
    EXPECT_EQ(requests(), 3u);

    getRandomListAsync(52);
    replyHandled(4);
    for (std::size_t n = 5; n <= 6; ++n) {
        advance(10000);
        replyHandled(n);
    }
    advance(60000);
    EXPECT_EQ(requests(), 6u);
}

// Two requests in flight that both fail leave one retry, not two: the series ends after the
// third try, and leaving the table stops it.
TEST_F(RandomList, TwoFailuresInFlightLeaveOneRetry) {
    service.answer(SequenceService::PATH, Reply::text("Error: service down", 503));
    for (bool leave : {false, true}) {
        SCOPED_TRACE(leave ? "table left" : "table kept");
        resetRandomList();
        service.clearReceived();
        getRandomListAsync(52);  // the menu's prefetch
        getRandomListAsync(52);  // the table's own, before the first reply
        replyHandled(2);
        if (leave) stopRandomList();
        advance(10000);
        waitFor([] { return engine::pendingRequests() == 0; });
        advance(60000);
        waitFor([] { return engine::pendingRequests() == 0; });
        EXPECT_EQ(requests(), leave ? 2u : 3u);
    }
}

// Leaving the table cancels the retry and drops a ready order.
TEST_F(RandomList, StopCancelsRetryAndDropsTheOrder) {
    service.queue(SequenceService::PATH, {Reply::text("oops")});
    getRandomListAsync(52);
    replyHandled(1);
    stopRandomList();
    advance(60000);
    EXPECT_EQ(requests(), 1u);

    getRandomListAsync(52);
    replyHandled(2);
    stopRandomList();
    EXPECT_FALSE(takeRandomList(52));
}

TEST(Split, KeepsEmptyPieces) {
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(split("12\n7\n", "\n"), (Pieces{"12", "7", ""}));
    EXPECT_EQ(split("12", "\n"), (Pieces{"12"}));
    EXPECT_EQ(split("", "\n"), (Pieces{""}));
    EXPECT_EQ(split("a\n\nb", "\n"), (Pieces{"a", "", "b"}));
}

}  // namespace
}  // namespace bj
