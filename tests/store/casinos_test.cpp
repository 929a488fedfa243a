// The stored casinos: the seed's seven, custom casinos made and deleted, names kept as typed.

#include "store/casinos.h"
#include "tests/store/store_fixture.h"

namespace bj::testing {
namespace {

TEST_F(StoreTest, SeedHoldsTheSevenCasinosWithTheirLimits) {
    start();
    struct Casino {
        int id;
        const char* name;
        double decks, minBet, maxBet;
    };
    const Casino casinos[] = {
        {1, "Gravon Casino", 4, 10, 100},   {2, "777 Casino", 6, 20, 500},
        {3, "Golden casino", 1, 5, 200},    {4, "KPR Grand Casino", 8, 5, 300},
        {5, "Tovan's Palace", 6, 10, 2000}, {6, "Lion Casino", 2, 5, 300},
        {7, "Custom Casino", 4, 10, 100},
    };
    ASSERT_EQ(casinoList.size(), 7u);
    for (const Casino& c : casinos) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(casinoList[c.id].id, c.id);
        EXPECT_EQ(casinoList[c.id].name, c.name);
        EXPECT_EQ(casinoList[c.id].hands, 0);
        EXPECT_EQ(casinoList[c.id].bankroll, 0);
        readCasinoSettings(c.id);
        EXPECT_EQ(casinoSettings[CASINO_NAME].text, c.name);
        EXPECT_EQ(casinoSettings[CASINO_NUMBER_DECKS].value, c.decks);
        EXPECT_EQ(casinoSettings[CASINO_MIN_BET].value, c.minBet);
        EXPECT_EQ(casinoSettings[CASINO_MAX_BET].value, c.maxBet);
        EXPECT_EQ(query("SELECT count(*) FROM CASINOSETTINGS WHERE CasinoID = " +
                        std::to_string(c.id)),
                  "44");
    }
    // The first custom casino is casino 1 but for doubling and the name.
    readCasinoSettings(1);
    auto first = casinoSettings;
    readCasinoSettings(7);
    for (int rule = 1; rule <= CASINO_RULES_COUNT; ++rule) {
        if (rule == CASINO_NAME) continue;
        if (rule == CASINO_DOUBLEDOWN_ON) {
            EXPECT_EQ(first[rule].value, 5);
            EXPECT_EQ(casinoSettings[rule].value, 2);
        } else {
            EXPECT_EQ(casinoSettings[rule].value, first[rule].value) << "rule " << rule;
        }
    }
}

TEST_F(StoreTest, NextCasinoIdFollowsTheHighestCasinoPresent) {
    start();
    EXPECT_EQ(getNextCasinoID(), 8);
    ASSERT_TRUE(deleteCasinoID(7));
    EXPECT_EQ(getNextCasinoID(), 7);

    readCasinoSettings(1);
    for (int expected : {7, 8, 9}) {
        ASSERT_EQ(getNextCasinoID(), expected);
        ASSERT_TRUE(insertNewCustomCasino());
    }
    ASSERT_TRUE(deleteCasinoID(8));
    EXPECT_EQ(getNextCasinoID(), 10);
    ASSERT_TRUE(deleteCasinoID(9));
    EXPECT_EQ(getNextCasinoID(), 8);

    // The career casinos are never deleted.
    EXPECT_FALSE(deleteCasinoID(1));
    EXPECT_FALSE(deleteCasinoID(6));
    EXPECT_EQ(query("SELECT count(*) FROM CASINOSETTINGS WHERE CasinoID <= 6"), "264");
}

TEST_F(StoreTest, NewCustomCasinoStoresItsFortyFourRules) {
    start();
    readCasinoSettings(1);
    casinoSettings[CASINO_NAME].text = "My Place";
    casinoSettings[CASINO_NUMBER_DECKS].value = 2;
    casinoSettings[CASINO_HAND_PLAYED].value = 0;
    casinoSettings[CASINO_BANKROLL].value = 0;
    auto made = casinoSettings;
    int id = getNextCasinoID();
    ASSERT_TRUE(insertNewCustomCasino());
    EXPECT_EQ(query("SELECT count(DISTINCT RuleID) || '/' || count(*) FROM CASINOSETTINGS "
                    "WHERE CasinoID = " + std::to_string(id)),
              "44/44");
    readCasinoList();
    EXPECT_EQ(casinoList[id].name, "My Place");
    EXPECT_EQ(casinoList[id].hands, 0);
    EXPECT_EQ(casinoList[id].bankroll, 0);
    resetAppState();
    readCasinoSettings(id);
    for (int rule = 1; rule <= CASINO_RULES_COUNT; ++rule) {
        EXPECT_EQ(casinoSettings[rule].value, made[rule].value) << "rule " << rule;
        EXPECT_EQ(casinoSettings[rule].text, made[rule].text) << "rule " << rule;
    }
}

TEST_F(StoreTest, NewCustomCasinoIsStoredWholeOrNotAtAll) {
    start();
    readCasinoSettings(1);
    exec("CREATE TRIGGER full_disk BEFORE INSERT ON CASINOSETTINGS WHEN NEW.RuleID = " +
         std::to_string(CASINO_MAX_BET) + " BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_FALSE(insertNewCustomCasino());
    EXPECT_EQ(query("SELECT count(*) FROM CASINOSETTINGS WHERE CasinoID = 8"), "0");
}

TEST_F(StoreTest, CasinoNamesComeBackExactlyAsTyped) {
    start();
    for (const char* name : {"007", " 12 ", "1e3", "3.50", "Tovan's Palace", "-0"}) {
        SCOPED_TRACE(name);
        readCasinoSettings(7);
        casinoSettings[CASINO_NAME].text = name;
        ASSERT_TRUE(updateCasinoID(7));
        casinoSettings[CASINO_NAME].text = "other";
        readCasinoSettings(7);
        EXPECT_EQ(casinoSettings[CASINO_NAME].text, name);
        readCasinoList();
        EXPECT_EQ(casinoList[7].name, name);

        ASSERT_TRUE(insertNewCustomCasino());
        readCasinoList();
        EXPECT_EQ(casinoList.rbegin()->second.name, name);
    }
}

TEST_F(StoreTest, TableVisitAddsToTheStoredCounters) {
    start();
    readCasinoSettings(2);
    casinoSettings[CASINO_BANKROLL].value += 35;
    casinoSettings[CASINO_HAND_PLAYED].value += 4;
    std::int64_t before = changes();
    ASSERT_TRUE(updateCasinoID(2));
    EXPECT_EQ(changes() - before, 2) << "only the two counters changed";
    restart();
    EXPECT_EQ(casinoList[2].bankroll, 35);
    EXPECT_EQ(casinoList[2].hands, 4);

    ASSERT_TRUE(resetCasinoStatistics());
    readCasinoList();
    for (const auto& [id, entry] : casinoList) {
        EXPECT_EQ(entry.hands, 0) << id;
        EXPECT_EQ(entry.bankroll, 0) << id;
    }
}

TEST_F(StoreTest, UnknownCasinoChangesNothing) {
    start();
    readCasinoSettings(3);
    auto loaded = casinoSettings;
    readCasinoSettings(99);
    EXPECT_EQ(casinoSettings[CASINO_NAME].text, loaded[CASINO_NAME].text);
    EXPECT_EQ(casinoSettings[CASINO_MAX_BET].value, loaded[CASINO_MAX_BET].value);
    std::int64_t before = changes();
    ASSERT_TRUE(updateCasinoID(99));
    EXPECT_EQ(changes() - before, 0);
}

}  // namespace
}  // namespace bj::testing
