// The stored casinos: the seed's seven, custom casinos made and deleted, names kept as typed.

#include "store/casinos.h"
#include "tests/store/store_fixture.h"

namespace bj::testkit {
namespace {

// Walks the seed by id, with the names array one place behind because ids start at 1. The list
// gives name, hands and bankroll, while readCasinoSettings loads the rules of one casino into the
// shared casinoSettings, so the name is checked by both paths.
TEST_F(StoreTest, SeedHoldsTheSevenCasinosWithTheirNames) {
    start();
    const char* const names[] = {"Gravon Casino",    "777 Casino",     "Golden casino",
                                 "KPR Grand Casino", "Tovan's Palace", "Lion Casino",
                                 "Custom Casino"};
    // The size is settled before the loop because casinoList is a map: operator[] on a missing id
    // would quietly add an empty entry.
    ASSERT_EQ(casinoList.size(), 7u);
    for (int id = 1; id <= 7; ++id) {
        const char* name = names[id - 1];
        SCOPED_TRACE(name);
        EXPECT_EQ(casinoList[id].id, id);
        EXPECT_EQ(casinoList[id].name, name);
        EXPECT_EQ(casinoList[id].hands, 0);
        EXPECT_EQ(casinoList[id].bankroll, 0);
        readCasinoSettings(id);
        EXPECT_EQ(casinoSettings[CASINO_NAME].text, name);
        EXPECT_EQ(
            query("SELECT count(*) FROM CASINOSETTINGS WHERE CasinoID = " + std::to_string(id)),
            "44");
    }
}

// Every rule of every seed casino; casino 7 is casino 1 but for doubling and the name.
TEST_F(StoreTest, SeedHoldsEveryRuleOfEveryCasino) {
    // One row per rule: the id indexes casinoSettings, casino[id - 1] is the expected value for
    // that casino, and the name serves only the failure message. A row with fewer than seven
    // numbers would still compile, its tail filled with zeros.
    struct Rule {
        const char* name;
        int id;
        double casino[7];
    };
    const Rule rules[] = {
        {"CASINO_HAND_PLAYED", CASINO_HAND_PLAYED, {0, 0, 0, 0, 0, 0, 0}},
        {"CASINO_BANKROLL", CASINO_BANKROLL, {0, 0, 0, 0, 0, 0, 0}},
        {"CASINO_NUMBER_DECKS", CASINO_NUMBER_DECKS, {4, 6, 1, 8, 6, 2, 4}},
        {"CASINO_PENETRATION", CASINO_PENETRATION, {6, 7, 6, 7, 1, 4, 6}},
        {"CASINO_BLACKJACK_PAYS", CASINO_BLACKJACK_PAYS, {4, 4, 4, 4, 4, 4, 4}},
        {"CASINO_BLACKJACK_OPTIONS", CASINO_BLACKJACK_OPTIONS, {1, 0, 0, 0, 0, 0, 1}},
        {"CASINO_DEALER_HITS_ON_SOFT17", CASINO_DEALER_HITS_ON_SOFT17, {0, 0, 1, 1, 0, 0, 0}},
        {"CASINO_NO_HOLE_CARD", CASINO_NO_HOLE_CARD, {1, 2, 1, 1, 1, 1, 1}},
        {"CASINO_DEALER_PEAKS_ON", CASINO_DEALER_PEAKS_ON, {2, 3, 2, 2, 2, 2, 2}},
        {"CASINO_SURRENDER_OPTIONS", CASINO_SURRENDER_OPTIONS, {4, 2, 1, 1, 4, 1, 4}},
        {"CASINO_DOUBLEDOWN_ON", CASINO_DOUBLEDOWN_ON, {5, 5, 5, 2, 2, 5, 2}},
        {"CASINO_DOUBLEDOWN_AFTER_SPLIT", CASINO_DOUBLEDOWN_AFTER_SPLIT, {1, 1, 0, 0, 1, 1, 1}},
        {"CASINO_DOUBLEDOWN_ON_ANY_NUMBER_OF_CARDS",
         CASINO_DOUBLEDOWN_ON_ANY_NUMBER_OF_CARDS,
         {0, 0, 0, 0, 0, 0, 0}},
        {"CASINO_DOUBLEDOWN_RESCUE", CASINO_DOUBLEDOWN_RESCUE, {0, 0, 0, 0, 0, 0, 0}},
        {"CASINO_DOUBLEDOWN_N_TIMES", CASINO_DOUBLEDOWN_N_TIMES, {1, 1, 0, 0, 0, 0, 1}},
        {"CASINO_HIT_SPLIT_ACES", CASINO_HIT_SPLIT_ACES, {0, 0, 0, 1, 0, 1, 0}},
        {"CASINO_SPLIT_HANDS_ALLOWED", CASINO_SPLIT_HANDS_ALLOWED, {3, 3, 3, 3, 3, 3, 3}},
        {"CASINO_DEALER_ASK_INSURANCE", CASINO_DEALER_ASK_INSURANCE, {1, 1, 1, 1, 1, 1, 1}},
        {"CASINO_ACE_1_IN_PREDOUBLE", CASINO_ACE_1_IN_PREDOUBLE, {0, 0, 0, 0, 0, 0, 0}},
        {"CASINO_BURN_CARDS", CASINO_BURN_CARDS, {2, 1, 0, 3, 1, 1, 2}},
        {"CASINO_SPANISH_DECK", CASINO_SPANISH_DECK, {0, 0, 0, 0, 0, 0, 0}},
        {"CASINO_777_678", CASINO_777_678, {0, 1, 0, 0, 0, 0, 0}},
        {"CASINO_SUPER_BONUS", CASINO_SUPER_BONUS, {0, 0, 0, 0, 0, 0, 0}},
        {"CASINO_CHARLIE", CASINO_CHARLIE, {3, 3, 0, 0, 0, 0, 3}},
        {"CASINO_5_CARD_21_PAYS", CASINO_5_CARD_21_PAYS, {1, 0, 0, 0, 0, 0, 1}},
        {"CASINO_6_CARD_21_PAYS", CASINO_6_CARD_21_PAYS, {1, 0, 0, 0, 0, 0, 1}},
        {"CASINO_7_CARD_21_PAYS", CASINO_7_CARD_21_PAYS, {1, 0, 0, 0, 0, 0, 1}},
        {"CASINO_DEALER_WINS_TIES", CASINO_DEALER_WINS_TIES, {0, 0, 0, 0, 0, 0, 0}},
        {"CASINO_SHOW_BURN_CARDS", CASINO_SHOW_BURN_CARDS, {0, 0, 0, 0, 0, 0, 0}},
        {"CASINO_BUST_PUSH_ON", CASINO_BUST_PUSH_ON, {1, 0, 0, 0, 0, 0, 1}},
        {"CASINO_DEALER_FIRST_CARDS_FACE_UP",
         CASINO_DEALER_FIRST_CARDS_FACE_UP,
         {0, 0, 0, 0, 0, 0, 0}},
        {"CASINO_6_CARDS_TOTALING_20_PAYS", CASINO_6_CARDS_TOTALING_20_PAYS, {1, 0, 0, 0, 0, 0, 1}},
        {"CASINO_ACE_ONLY_11", CASINO_ACE_ONLY_11, {0, 0, 0, 0, 0, 0, 0}},
        {"CASINO_2_ACES_BLACKJACK", CASINO_2_ACES_BLACKJACK, {0, 0, 0, 0, 0, 0, 0}},
        {"CASINO_PLAYER_PAYS_ON_DEALER_BLACKJACK",
         CASINO_PLAYER_PAYS_ON_DEALER_BLACKJACK,
         {1, 0, 0, 0, 0, 0, 1}},
        {"CASINO_MIN_BET", CASINO_MIN_BET, {10, 20, 5, 5, 10, 5, 10}},
        {"CASINO_MAX_BET", CASINO_MAX_BET, {100, 500, 200, 300, 2000, 300, 100}},
        {"CASINO_SIDE_BET", CASINO_SIDE_BET, {1, 0, 0, 0, 0, 0, 1}},
        {"CASINO_TABLE_COLOR", CASINO_TABLE_COLOR, {1, 6, 2, 4, 7, 5, 1}},
        {"CASINO_CARD_BACKFACE", CASINO_CARD_BACKFACE, {5, 2, 4, 8, 6, 11, 5}},
        {"CASINO_CUTCARD_COLOR", CASINO_CUTCARD_COLOR, {1, 1, 4, 2, 3, 1, 1}},
        {"CASINO_PLAYERS_21_ALWAYS_WINS", CASINO_PLAYERS_21_ALWAYS_WINS, {0, 0, 0, 0, 0, 0, 0}},
        {"CASINO_CHARLIE_PAYS", CASINO_CHARLIE_PAYS, {4, 4, 1, 1, 1, 1, 4}},
    };
    // A rule added to the enumeration without a row here stops the build. Only the number of rows
    // is compared, so a rule listed twice in place of another would get through. The name is left
    // out because it is text, not a value.
    static_assert(std::size(rules) == CASINO_RULES_COUNT - 1, "all rules but the name");
    start();
    for (int id = 1; id <= 7; ++id) {
        readCasinoSettings(id);
        for (const Rule& r : rules)
            EXPECT_EQ(casinoSettings[r.id].value, r.casino[id - 1])
                << "casino " << id << " " << r.name;
    }
}

// The next id is the highest stored id plus one, so a gap is not refilled. With 7, 8 and 9
// present, deleting 8 still gives 10; deleting 9 as well leaves 7 on top and gives 8.
TEST_F(StoreTest, NextCasinoIdFollowsTheHighestCasinoPresent) {
    start();
    EXPECT_EQ(getNextCasinoID(), 8);
    ASSERT_TRUE(deleteCasinoID(7));
    EXPECT_EQ(getNextCasinoID(), 7);

    // insertNewCustomCasino takes no arguments and stores whatever casinoSettings holds, so a full
    // set of rules has to be loaded first.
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
    // Ids 1 and 6 are the two ends of the protected range; 7 was deleted above. The count below is
    // 6 casinos times 44 rules, 264 rows.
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
    // The id is taken before the insert, since afterwards the same call would answer one higher.
    int id = getNextCasinoID();
    ASSERT_TRUE(insertNewCustomCasino());
    // The distinct count beside the plain one shows that no rule is missing and none is stored
    // twice.
    EXPECT_EQ(query("SELECT count(DISTINCT RuleID) || '/' || count(*) FROM CASINOSETTINGS "
                    "WHERE CasinoID = " +
                    std::to_string(id)),
              "44/44");
    readCasinoList();
    EXPECT_EQ(casinoList[id].name, "My Place");
    EXPECT_EQ(casinoList[id].hands, 0);
    EXPECT_EQ(casinoList[id].bankroll, 0);
    // The state is reset before reading back, so that a match with the copy in made cannot come
    // from values left in memory.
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
    // The trigger refuses a single rule's row and lets the others in. In SQLite, ABORT undoes only
    // the failing statement, so rows written by earlier statements would remain unless the insert
    // as a whole is rolled back.
    exec("CREATE TRIGGER full_disk BEFORE INSERT ON CASINOSETTINGS WHEN NEW.RuleID = " +
         std::to_string(CASINO_MAX_BET) + " BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_FALSE(insertNewCustomCasino());
    // Casino 8 is the id the failed insert would have used, as the seed ends at 7.
    EXPECT_EQ(query("SELECT count(*) FROM CASINOSETTINGS WHERE CasinoID = 8"), "0");
}

TEST_F(StoreTest, CasinoNamesComeBackExactlyAsTyped) {
    start();
    // Most of these look like numbers, and a column with numeric affinity would turn "007" into 7,
    // "1e3" into 1000 and "3.50" into 3.5. The apostrophe would end a quoted literal early if the
    // name were pasted unescaped into the SQL.
    for (const char* name : {"007", " 12 ", "1e3", "3.50", "Tovan's Palace", "-0"}) {
        SCOPED_TRACE(name);
        readCasinoSettings(7);
        casinoSettings[CASINO_NAME].text = name;
        ASSERT_TRUE(updateCasinoID(7));
        // Overwritten in memory so that only the stored row can bring the name back.
        casinoSettings[CASINO_NAME].text = "other";
        readCasinoSettings(7);
        EXPECT_EQ(casinoSettings[CASINO_NAME].text, name);
        readCasinoList();
        EXPECT_EQ(casinoList[7].name, name);

        // casinoSettings still holds casino 7 with the name under test. Each pass adds a casino
        // with the highest id so far, 8 to 13 over the six names, so it is the last entry of the
        // map.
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
    // updateCasinoID writes only the rules whose value differs from the stored one, so a changed
    // bankroll and hand count make two row changes, not 44.
    std::int64_t before = changes();
    ASSERT_TRUE(updateCasinoID(2));
    EXPECT_EQ(changes() - before, 2) << "only the two counters changed";
    // There is no readCasinoList call here: the restart itself has to fill the list from the
    // database. The seed's counters are 0, so the totals equal the amounts added.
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
    // An unknown id leaves casinoSettings as it was, still holding casino 3's rules.
    readCasinoSettings(99);
    EXPECT_EQ(casinoSettings[CASINO_NAME].text, loaded[CASINO_NAME].text);
    EXPECT_EQ(casinoSettings[CASINO_MAX_BET].value, loaded[CASINO_MAX_BET].value);
    std::int64_t before = changes();
    // An update that matches no casino counts as a success but writes nothing, so the return value
    // alone does not tell that the casino exists.
    ASSERT_TRUE(updateCasinoID(99));
    EXPECT_EQ(changes() - before, 0);
}

}  // namespace
}  // namespace bj::testkit
