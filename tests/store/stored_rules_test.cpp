// What the store hands the table is always playable: a casino rule outside what its editor row
// allows reads as the seed's value (on every read and in the repair), a deleted row reads as the
// seed's value of that row, and a store that takes no writes is told once.

#include <functional>
#include <vector>

#include "engine/log.h"
#include "store/casinos.h"
#include "support/read_only.h"
#include "tests/store/store_fixture.h"

namespace bj::testkit {
namespace {

namespace fs = std::filesystem;

bool logged(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

constexpr int PLAYERS_CASINO = 8;

class StoredRules : public StoreTest {
protected:
    // The player's own casino 8, made in the editor from casino 7's rules.
    void addPlayersCasino() {
        readCasinoSettings(7);
        casinoSettings[CASINO_NAME].text = "Back Room";
        ASSERT_TRUE(insertNewCustomCasino());
    }
    void storeRule(int casino, int rule, const std::string& sqlValue) {
        exec("UPDATE CASINOSETTINGS SET Value = " + sqlValue + " WHERE CasinoID = " +
             std::to_string(casino) + " AND RuleID = " + std::to_string(rule));
    }
};

TEST_F(StoredRules, EverySeedCasinoHoldsOnlyValuesItsRulesAllow) {
    start();
    for (int casino = 1; casino <= 7; ++casino) {
        std::vector<std::string> lines = logDuring([&] { readCasinoSettings(casino); });
        EXPECT_FALSE(logged(lines, "takes its place")) << joined(lines);
        for (int rule = 1; rule <= CASINO_RULES_COUNT; ++rule) {
            if (rule != CASINO_NAME) {
                EXPECT_TRUE(casinoSettings[rule].allows(casinoSettings[rule].value))
                    << "casino " << casino << " rule " << rule;
            }
        }
    }
}

// Numbers that hang the deal (burn cards by the hundred million, more burn cards than the shoe
// holds), overflow the table's arithmetic (burn times, the Charlie) or lie outside int, and
// values off the editor row's steps or options.
TEST_F(StoredRules, RuleTheEditorWouldNotAllowReadsAsTheSeedsValue) {
    struct Case {
        const char* what;
        int casino;
        int rule;
        std::string stored;  // an SQL literal
        double expected;
        std::string logged;
    };
    const std::string burn = std::to_string(CASINO_BURN_CARDS);
    const Case cases[] = {
        {"burn cards that never end", 1, CASINO_BURN_CARDS, "100000000", 2,
         "casino 1 rule " + burn + " (Burn cards) holds 100000000, outside 0 to 5"},
        {"more burn cards than one deck", 3, CASINO_BURN_CARDS, "118", 0,
         "casino 3 rule " + burn + " (Burn cards) holds 118"},
        {"burn time past int", 2, CASINO_BURN_CARDS, "4294968", 1, "holds 4294968"},
        {"the largest Charlie", 1, CASINO_CHARLIE, "2147483647", 3,
         "rule " + std::to_string(CASINO_CHARLIE) + " (Charlie) holds 2147483647, outside 0 to 3"},
        {"no decks", 2, CASINO_NUMBER_DECKS, "0", 6, "(Number of decks) holds 0"},
        {"a bet of 1e300", 2, CASINO_MIN_BET, "1e300", 20, "holds 1e+300"},
        {"an infinite bet", 2, CASINO_MAX_BET, "9e999", 500, "holds inf"},
        {"minus infinity", 4, CASINO_SPLIT_HANDS_ALLOWED, "-9e999", 3, "holds -inf"},
        {"outside int64", 1, CASINO_DOUBLEDOWN_N_TIMES, "9223372036854775807", 1,
         "(Doubles per hand) holds 9223372036854775808"},
        {"off the slider's steps", 1, CASINO_MIN_BET, "12", 10, "outside 5 to 100 in steps of 5"},
        {"half a split", 1, CASINO_SPLIT_HANDS_ALLOWED, "2.5", 3, "holds 2.5"},
        {"a switch at 2", 1, CASINO_DEALER_HITS_ON_SOFT17, "2", 0, "outside 0 or 1"},
        {"an option past the list", 1, CASINO_PENETRATION, "12", 6, "outside 0 to 11"},
        {"a negative option", 1, CASINO_SIDE_BET, "-1", 1, "(Side bet) holds -1"},
        {"the seed's custom casino keeps its own", 7, CASINO_DOUBLEDOWN_ON, "99", 2,
         "casino 7 rule " + std::to_string(CASINO_DOUBLEDOWN_ON)},
        {"the player's casino takes casino 1's", PLAYERS_CASINO, CASINO_DOUBLEDOWN_ON, "99", 5,
         "casino 8 rule " + std::to_string(CASINO_DOUBLEDOWN_ON) + " (Double down on) holds 99"},
        {"text in the player's casino", PLAYERS_CASINO, CASINO_DOUBLEDOWN_ON, "'any'", 5,
         "CasinoID 8 RuleID " + std::to_string(CASINO_DOUBLEDOWN_ON) + ": Value holds text"},
        {"hands below 0", 2, CASINO_HAND_PLAYED, "-3", 0, "(Hands played) holds -3"},
        {"half a hand", 2, CASINO_HAND_PLAYED, "1.5", 0, "(Hands played) holds 1.5"},
        {"infinite winnings", 2, CASINO_BANKROLL, "9e999", 0, "(Winnings) holds inf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        if (c.casino == PLAYERS_CASINO) addPlayersCasino();
        storeRule(c.casino, c.rule, c.stored);
        restart();
        std::vector<std::string> lines = logDuring([&] { readCasinoSettings(c.casino); });
        EXPECT_EQ(casinoSettings[c.rule].value, c.expected);
        EXPECT_TRUE(logged(lines, c.logged)) << joined(lines);
        if (c.rule == CASINO_HAND_PLAYED || c.rule == CASINO_BANKROLL) {
            lines = logDuring(readCasinoList);
            EXPECT_EQ(c.rule == CASINO_HAND_PLAYED ? casinoList[c.casino].hands
                                                   : casinoList[c.casino].bankroll,
                      0);
            EXPECT_TRUE(logged(lines, "readCasinoList: casino " + std::to_string(c.casino)))
                << joined(lines);
        }
        closeDB();
        fs::remove(working());
    }
}

// A store found damaged is copied into a fresh one; a rule the editor would not allow is copied as
// the seed's value, for a career casino and for the player's own.
TEST_F(StoredRules, RepairCopiesARuleOutsideItsRangeAsTheSeedsValue) {
    start();
    addPlayersCasino();
    storeRule(2, CASINO_BURN_CARDS, "100000000");
    storeRule(PLAYERS_CASINO, CASINO_CHARLIE, "2147483647");
    storeRule(PLAYERS_CASINO, CASINO_MIN_BET, "25");
    exec("DROP TABLE UPDATES");  // no longer the seed's tables: repaired at the next start
    std::vector<std::string> lines = logDuring([this] { restart(); });
    EXPECT_TRUE(logged(lines, "repair: casino 2 rule " + std::to_string(CASINO_BURN_CARDS)))
        << joined(lines);
    EXPECT_TRUE(logged(lines, "repair: casino 8 rule " + std::to_string(CASINO_CHARLIE)))
        << joined(lines);
    auto stored = [this](int casino, int rule) {
        return query("SELECT Value FROM CASINOSETTINGS WHERE CasinoID = " + std::to_string(casino) +
                     " AND RuleID = " + std::to_string(rule));
    };
    EXPECT_EQ(stored(2, CASINO_BURN_CARDS), "1");
    EXPECT_EQ(stored(PLAYERS_CASINO, CASINO_CHARLIE), "3");
    EXPECT_EQ(stored(PLAYERS_CASINO, CASINO_MIN_BET), "25") << "an allowed value is kept";
}

// A deleted row reads as the seed's value of that row, as one holding no number does, and the
// next save puts it back.
TEST_F(StoredRules, DeletedRowReadsAsTheSeedsValue) {
    start();
    info[INFO_BANKROLL] = 2500;
    statistics[STATISTICS_HIGHEST_BANKROLL].value = 2500;
    ASSERT_TRUE(updateInfo());
    ASSERT_TRUE(updateStatistics());
    exec("DELETE FROM INFO WHERE ID = " + std::to_string(INFO_BANKROLL));
    exec("DELETE FROM SETTINGS WHERE GroupID = " + std::to_string(DB_TABLE_SETTINGS_GROUP_DEALER) +
         " AND ID = " + std::to_string(DEALER_DEAL_SPEED));
    exec("DELETE FROM STATISTICS");
    std::vector<std::string> lines = logDuring([this] { restart(); });
    EXPECT_EQ(info[INFO_BANKROLL], 1000);
    EXPECT_EQ(dealerSettings[DEALER_DEAL_SPEED], 900);
    EXPECT_EQ(statistics[STATISTICS_HIGHEST_BANKROLL].value, 1000);
    EXPECT_TRUE(logged(lines, "readInfo: INFO ID " + std::to_string(INFO_BANKROLL) +
                                  " is missing; it reads as the seed's 1000"))
        << joined(lines);
    EXPECT_TRUE(logged(lines, "readStatistics: STATISTICS has no row")) << joined(lines);

    ASSERT_TRUE(updateInfo());
    ASSERT_TRUE(updateDealerSettings());
    ASSERT_TRUE(updateStatistics());
    EXPECT_EQ(query("SELECT Value FROM INFO WHERE ID = " + std::to_string(INFO_BANKROLL)), "1000");
    EXPECT_EQ(query("SELECT count(*) FROM SETTINGS"), "37");
    lines = logDuring([this] { restart(); });
    EXPECT_FALSE(logged(lines, "missing")) << joined(lines);
}

// A store that takes no writes: the listener hears of it once however many saves fail, and the
// game reads the seed's values where there is no working file at all. A save that fails for
// another reason is no news for the player.
TEST_F(StoredRules, StoreThatTakesNoWritesIsToldOnce) {
    int told = 0;
    setUnwritableStoreListener([&told] { ++told; });
    struct Case {
        const char* what;
        std::function<bool()> damage;  // false: this machine cannot make it
    };
    test::ReadOnly readOnly;
    const Case cases[] = {
        {"a folder in the store's place",
         [this] {
             fs::create_directories(working());
             return true;
         }},
        {"a read-only store",
         [this, &readOnly] {
             start();
             closeDB();
             return readOnly.make(working());
         }},
        {"a read-only folder",
         [this, &readOnly] {
             start();
             closeDB();
             return readOnly.make(documents);
         }},
        {"a read-only folder and no store yet",
         [this, &readOnly] { return readOnly.make(documents); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        told = 0;
        if (!c.damage()) {
            std::cout << "skipped here, nothing makes a file refuse root's writes: " << c.what
                      << "\n";
            continue;
        }
        resetAppState();
        openDB(documents.string(), BJ_RESOURCE_DIR);
        readStoredTables();
        EXPECT_EQ(info[INFO_BANKROLL], 1000);
        EXPECT_EQ(casinoSettings[CASINO_NUMBER_DECKS].value, 4);
        EXPECT_EQ(casinoList.size(), 7u);
        info[INFO_BANKROLL] = 1500;
        EXPECT_FALSE(updateInfo());
        EXPECT_EQ(told, 1);
        statistics[STATISTICS_WINS].value = 3;
        EXPECT_FALSE(updateStatistics());
        EXPECT_FALSE(updateInfo());
        EXPECT_EQ(told, 1) << "told once";
        closeDB();
        readOnly.release();
        fs::remove_all(working());
        fs::remove(working().string() + "-journal");
    }

    // A statement that fails in a store that takes writes.
    told = 0;
    start();
    exec("CREATE TRIGGER refuse BEFORE UPDATE ON INFO BEGIN SELECT RAISE(ABORT, 'no'); END");
    info[INFO_BANKROLL] = 1234;
    EXPECT_FALSE(updateInfo());
    EXPECT_EQ(told, 0);
    setUnwritableStoreListener(nullptr);
}

}  // namespace
}  // namespace bj::testkit
