// The challenge outbox through a challenge's life, and the play-day counter across days and years.

#include "store/pending.h"
#include "tests/store/store_fixture.h"

namespace bj::testkit {
namespace {

TEST_F(StoreTest, PendingResultThroughStartEndAndConfirmation) {
    start();
    ASSERT_EQ(offlineGameExists(), 0);
    EXPECT_FALSE(getOfflineGame());

    // The table opens the challenge.
    ASSERT_TRUE(insertOfflineGame("5120", "77", 0, 0, 1, CHALLENGE_IN_PROGRESS));
    ASSERT_EQ(offlineGameExists(), 1);
    ASSERT_TRUE(pendingChallenge);
    EXPECT_EQ(pendingChallenge->status, CHALLENGE_IN_PROGRESS);

    // The clock runs out: the report becomes the finished result.
    ASSERT_TRUE(finishOfflineGame("5120", "77", 1180, 12, 1));
    restart();
    ASSERT_EQ(offlineGameExists(), 1);
    auto report = getOfflineGame();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->gameID, "5120");
    EXPECT_EQ(report->playerID, "77");
    EXPECT_EQ(report->score, 1180);
    EXPECT_EQ(report->hands, 12);
    EXPECT_EQ(report->isHost, 1);
    EXPECT_EQ(report->status, CHALLENGE_FINISHED);

    // The server's "OK".
    ASSERT_TRUE(deleteOfflineGame("5120"));
    EXPECT_EQ(offlineGameExists(), 0);
    EXPECT_FALSE(getOfflineGame());
    EXPECT_FALSE(pendingChallenge);
}

// An unconfirmed result of game 41 is still stored when challenge 42 starts.
TEST_F(StoreTest, EachReportIsConfirmedAndReplacedOnItsOwn) {
    start();
    ASSERT_TRUE(finishOfflineGame("41", "77", 900, 8, 0));
    ASSERT_TRUE(insertOfflineGame("42", "77", 0, 0, 1, CHALLENGE_IN_PROGRESS));
    EXPECT_EQ(offlineGameExists(), 2);
    EXPECT_EQ(getOfflineGame()->gameID, "42");

    // A late "OK" for game 41 must not take challenge 42's report with it.
    ASSERT_TRUE(deleteOfflineGame("41"));
    ASSERT_EQ(offlineGameExists(), 1);
    EXPECT_EQ(getOfflineGame()->gameID, "42");

    ASSERT_TRUE(insertOfflineGame("41", "77", 900, 8, 0, CHALLENGE_FINISHED));
    // Challenge 42 ends: only its own report is replaced.
    ASSERT_TRUE(finishOfflineGame("42", "77", 1010, 10, 1));
    EXPECT_EQ(offlineGameExists(), 2);
    EXPECT_EQ(getOfflineGame()->status, CHALLENGE_FINISHED);
    EXPECT_EQ(query("SELECT count(*) FROM ONLINEGAME WHERE gameID = 41 AND score = 900"), "1");
}

TEST_F(StoreTest, GameIdsAndPlayerIdsAreBoundAsValues) {
    start();
    const std::string hostile = "1; DROP TABLE ONLINEGAME; --";
    ASSERT_TRUE(insertOfflineGame(hostile, "x' OR '1'='1", 0, 0, 0, CHALLENGE_IN_PROGRESS));
    EXPECT_EQ(getOfflineGame()->gameID, hostile);
    EXPECT_EQ(getOfflineGame()->playerID, "x' OR '1'='1");
    ASSERT_TRUE(deleteOfflineGame("x' OR '1'='1"));
    EXPECT_EQ(offlineGameExists(), 1);
}

// Local noon of a calendar date.
std::time_t localNoon(int year, int month, int day) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

TEST(PlayDays, DayNumbersAreWholeLocalDates) {
    EXPECT_EQ(localDayNumber(localNoon(1970, 1, 1)), 0);
    EXPECT_EQ(localDayNumber(localNoon(2024, 12, 31)) + 1, localDayNumber(localNoon(2025, 1, 1)));
    EXPECT_EQ(localDayNumber(localNoon(2025, 3, 1)) - localDayNumber(localNoon(2024, 3, 1)), 365);
}

TEST_F(StoreTest, PlayDayCounterComparesWholeDates) {
    struct Case {
        const char* what;
        double last;  // a day number, or a day of the year from an older store
        std::time_t today;
        double counterBefore;
        double counterAfter;
    };
    auto day = [](int y, int m, int d) { return double(localDayNumber(localNoon(y, m, d))); };
    const Case cases[] = {
        {"the next day", day(2025, 4, 10), localNoon(2025, 4, 11), 3, 4},
        {"across the year's end", day(2024, 12, 31), localNoon(2025, 1, 1), 6, 7},
        {"a day missed at the year's end", day(2024, 12, 30), localNoon(2025, 1, 1), 6, 1},
        // 2024-04-11 and 2025-04-12 are both day 102 of their year.
        {"a year later, same day of the year", day(2024, 4, 11), localNoon(2025, 4, 12), 6, 1},
        {"a year later, the next day of the year", day(2024, 2, 19), localNoon(2025, 2, 21), 2, 1},
        {"clock set back", day(2025, 4, 12), localNoon(2025, 4, 11), 5, 1},
        {"old store: day 100, today day 101", 100, localNoon(2025, 4, 11), 2, 3},
        {"old store: day 100, today day 105", 100, localNoon(2025, 4, 15), 2, 1},
        {"old store: Dec 31 (day 365), today Jan 1", 365, localNoon(2024, 1, 1), 9, 10},
        {"old store: day 365, today Jan 2", 365, localNoon(2024, 1, 2), 9, 1},
        // Day 366 exists only in leap years: the last was Dec 31, 2024 at the latest.
        {"old store: day 366, today Jan 1 after a leap year", 366, localNoon(2025, 1, 1), 9, 10},
        {"old store: day 366, today Jan 1 after a common year", 366, localNoon(2026, 1, 1), 9, 1},
        {"old store: day 366, today Dec 31 of a common year", 366, localNoon(2025, 12, 31), 9, 1},
        {"no day stored", 0, localNoon(2025, 4, 11), 4, 1},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        info[INFO_LAST_ENTER_DATE] = c.last;
        info[INFO_CONSECUTIVE_ENTERS] = c.counterBefore;
        ASSERT_TRUE(updateInfo());
        updateLastEnters(c.today);
        EXPECT_EQ(info[INFO_CONSECUTIVE_ENTERS], c.counterAfter);
        EXPECT_EQ(info[INFO_LAST_ENTER_DATE], localDayNumber(c.today));
        readInfo();
        EXPECT_EQ(info[INFO_CONSECUTIVE_ENTERS], c.counterAfter) << "not stored";
    }
}

TEST_F(StoreTest, PlayDayCounterWritesNothingTwiceADay) {
    start();
    std::time_t today = localNoon(2025, 6, 1);
    updateLastEnters(today);
    double counter = info[INFO_CONSECUTIVE_ENTERS];
    std::int64_t before = changes();
    updateLastEnters(today + 3600);
    EXPECT_EQ(changes() - before, 0);
    EXPECT_EQ(info[INFO_CONSECUTIVE_ENTERS], counter);
    updateLastEnters(localNoon(2025, 6, 2));
    EXPECT_EQ(info[INFO_CONSECUTIVE_ENTERS], counter + 1);
}

}  // namespace
}  // namespace bj::testkit
