// The fifteen counts: tags, start values, true counts and what the table shows of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/records.h"
#include "app/setting_ids.h"
#include "common/deck.h"
#include "support/round_fakes.h"
#include "table/counting.h"
#include "table/round.h"

namespace bj {
namespace {

constexpr int ACE = 11;
constexpr int KING = 14;

// Every system's tag for each rank (2 to 9, the ten-valued cards, the ace), under the caption
// the settings show for it.
TEST(CountTags, EachSystemTagsEachRankUnderItsName) {
    resetAppState();
    const struct {
        const char* name;
        int tags[10];
    } systems[COUNT_SYSTEMS] = {
        {"Ace-Five", {0, 0, 0, 1, 0, 0, 0, 0, 0, -1}},
        {"KO (Knock-Out)", {1, 1, 1, 1, 1, 1, 0, 0, -1, -1}},
        {"Uston Advanced Plus/Minus", {0, 1, 1, 1, 1, 1, 0, 0, -1, -1}},
        {"Hi-Lo", {1, 1, 1, 1, 1, 0, 0, 0, -1, -1}},
        {"Hi-Opt I", {0, 1, 1, 1, 1, 0, 0, 0, -1, 0}},
        {"Hi-Opt II", {1, 1, 2, 2, 1, 1, 0, 0, -2, 0}},
        {"Mentor", {1, 2, 2, 2, 2, 1, 0, -1, -2, -1}},
        {"Zen Count", {1, 1, 2, 2, 2, 1, 0, 0, -2, -1}},
        {"Unbalanced Zen II", {1, 2, 2, 2, 2, 1, 0, 0, -2, -1}},
        {"Omega II", {1, 1, 2, 2, 2, 1, 0, -1, -2, 0}},
        {"Revere Point Count", {1, 2, 2, 2, 2, 1, 0, 0, -2, -2}},
        {"Uston APC", {1, 2, 2, 3, 2, 2, 1, -1, -3, 0}},
        {"Uston SS", {2, 2, 2, 3, 2, 1, 0, -1, -2, -2}},
        {"Wong Halves", {1, 2, 2, 3, 2, 1, 0, -1, -2, -2}},
        {"Revere Advanced Point Count", {2, 3, 3, 4, 3, 2, 0, -1, -3, -4}},
    };
    for (int s = 1; s <= COUNT_SYSTEMS; ++s) {
        const auto& system = systems[s - 1];
        EXPECT_EQ(settingsList[COUNTING_SYSTEM][s].caption, system.name) << "system " << s;
        for (int value = 2; value <= 10; ++value)
            EXPECT_EQ(countS[s][value - 1], system.tags[value - 2])
                << system.name << ", card " << value;
        EXPECT_EQ(countS[s][ACE - 1], system.tags[9]) << system.name << ", ace";
    }
}

TEST(CountTags, FaceCardsCarryTheTensTagInEverySystem) {
    for (int s = 1; s <= COUNT_SYSTEMS; ++s)
        for (int face : {12, 13, KING}) EXPECT_EQ(countS[s][face - 1], countS[s][10 - 1]) << s;
}

// Over a full deck the balanced systems sum to 0 and the three unbalanced ones to +4.
TEST(CountTags, ADeckSumsToZeroExceptInTheUnbalancedSystems) {
    for (int s = 1; s <= COUNT_SYSTEMS; ++s) {
        int sum = 0;
        for (int value = 2; value <= 14; ++value) sum += 4 * countS[s][value - 1];
        EXPECT_EQ(sum, isBalanced(s) ? 0 : 4) << "system " << s;
    }
}

struct CardCase {
    int value;
    std::vector<std::pair<int, int>> changes;  // system, change; every other system unchanged
    std::vector<int> unchanged;
};

TEST(CountTags, CardsMoveTheRunningCounts) {
    const CardCase cases[] = {
        {5, {{1, 1}, {12, 3}, {13, 3}, {14, 3}, {15, 4}}, {}},
        {ACE, {{15, -4}}, {5, 6, 10, 12}},
        {KING, {{1, 0}, {2, -1}, {12, -3}, {15, -3}}, {}},
    };
    for (const CardCase& c : cases) {
        CountTable run, tru;
        resetCounts(run, tru, 6);
        const CountTable before = run;
        addCardToCounts(run, tru, c.value, 6, 1);
        for (const auto& [system, change] : c.changes)
            EXPECT_EQ(run[system] - before[system], change)
                << "value " << c.value << " system " << system;
        for (int system : c.unchanged)
            EXPECT_EQ(run[system], before[system]) << "system " << system;
    }
}

TEST(CountTags, ValuesOutsideTheDeckCountNothing) {
    CountTable run, tru;
    resetCounts(run, tru, 6);
    const CountTable before = run;
    for (int value : {0, 1, 15, -3}) addCardToCounts(run, tru, value, 6, 1);
    EXPECT_EQ(run, before);
}

TEST(StartValues, SixDecksStartTheUnbalancedSystemsBelowZero) {
    CountTable run, tru;
    tru.fill(7);
    resetCounts(run, tru, 6);
    for (int s = 1; s <= COUNT_SYSTEMS; ++s) {
        const int expected = s == 2 || s == 9 ? -20 : s == 13 ? -12 : 0;
        EXPECT_EQ(run[s], expected) << "system " << s;
        EXPECT_EQ(tru[s], 0) << "system " << s;
    }
}

TEST(StartValues, OneDeckStartsSystemsTwoAndNineAtZero) {
    EXPECT_EQ(countStart(2, 1), 0);
    EXPECT_EQ(countStart(9, 1), 0);
    EXPECT_EQ(countStart(13, 1), -2);
    EXPECT_EQ(countStart(13, 8), -16);
}

TEST(TrueCount, RoundsHalvesUpwards) {
    struct Case {
        int running, decks, used, expected;
    };
    const Case cases[] = {
        {6, 6, 104, 2},                                                   // 1.5
        {-6, 6, 104, -1},                                                 // -1.5
        {-7, 6, 104, -2},                                                 // -1.75
        {5, 6, 104, 1},                                                   // 1.25
        {0, 6, 0, 0},     {12, 6, 0, 2}, {-3, 1, 26, -6}, {7, 8, 52, 1},  // 1.0
        {1, 1, 51, 52},                                                   // one card left
    };
    for (const Case& c : cases)
        EXPECT_EQ(trueCount(c.running, c.decks, c.used), c.expected)
            << c.running << " with " << c.used << " of " << c.decks << " decks used";
}

// The last card of a full shoe leaves no deck to divide by.
TEST(TrueCount, NoCardLeftGivesNone) {
    EXPECT_EQ(trueCount(5, 6, 312), std::nullopt);
    EXPECT_EQ(trueCount(5, 0, 0), std::nullopt);
    CountTable run, tru;
    resetCounts(run, tru, 1);
    addCardToCounts(run, tru, 5, 1, 26);
    const CountTable trueBefore = tru;
    addCardToCounts(run, tru, 5, 1, 52);
    EXPECT_EQ(tru, trueBefore);
    EXPECT_EQ(run[15], 8);
}

// The table's counts give the tables' numbers card by card: before the first card, past the
// last full card of the shoe (the true counts stay), after a fresh shoe and for values outside
// the deck.
TEST(TrueCount, TheTablesCountsAgreeWithTheTablesCardByCard) {
    CountTable run, tru;
    Counts counts;
    auto expectSame = [&](const char* when) {
        for (int s = 1; s <= COUNT_SYSTEMS; ++s) {
            EXPECT_EQ(counts.running(s), run[s]) << when << ", system " << s;
            EXPECT_EQ(counts.trueCount(s), tru[s]) << when << ", system " << s;
        }
    };
    for (int decks : {1, 2}) {
        resetCounts(run, tru, decks);
        counts.reset(decks);
        expectSame("fresh shoe");
        for (int used = 1; used <= decks * 52 + 4; ++used) {
            const int value = used % 3 == 0 ? 1 + used % 15 : 2 + used % 13;
            addCardToCounts(run, tru, value, decks, used);
            counts.add(value, used);
            expectSame("dealt");
        }
        // Cards counted again after the last full card, then the next shoe's start.
        addCardToCounts(run, tru, 5, decks, 10);
        counts.add(5, 10);
        expectSame("a card after the empty shoe");
    }
}

// ---- the table's counts and their display

class TableCounts : public ::testing::Test {
protected:
    void SetUp() override {
        resetAppState();
        makeDeck(0);
        casinoSettings[CASINO_NUMBER_DECKS].value = 6;
        round.initVisit(false);
        tutorSettings[TUTOR_TRUE_COUNT] = 1;
        tutorSettings[TUTOR_RUNNING_COUNT] = 1;
        tutorSettings[TUTOR_COUNTING_SYSTEM] = 1;
    }
    testkit::RoundRig<> rig;
    testkit::TestRound& round = *rig.round;
    testkit::RecordingPresenter& shown = rig.presenter;
};

// A shuffle between rounds shows the start values at once, not the old shoe's counts.
TEST_F(TableCounts, AShuffleShowsTheStartValuesAtOnce) {
    tutorSettings[TUTOR_COUNTING_SYSTEM] = 13;
    round.initCount();
    round.cardsUsed = 1;
    round.countCard(5);
    ASSERT_EQ(shown.runs.back(), -9);
    round.cardsUsed = 0;
    round.initCount();
    EXPECT_EQ(shown.runs.back(), -12);
    EXPECT_EQ(shown.trueTexts.back(), "x");
}

TEST_F(TableCounts, TheChosenSystemIsShown) {
    tutorSettings[TUTOR_COUNTING_SYSTEM] = 15;
    round.initCount();
    round.cardsUsed = 104;
    for (int value : {5, 6}) round.countCard(value);  // +4, +3
    EXPECT_EQ(shown.runs.back(), 7);
    EXPECT_EQ(shown.trueTexts.back(), "2");  // 7 / 4 = 1.75
    EXPECT_EQ(round.countRun(1), 1);
    EXPECT_EQ(round.countTrue(1), 0);  // 0.25
}

// Switching the system (the counting-state overlay) needs no recount: all fifteen run.
TEST_F(TableCounts, ASwitchedSystemShowsItsOwnCounts) {
    round.initCount();
    round.cardsUsed = 2;
    round.countCard(5);
    round.countCard(ACE);
    tutorSettings[TUTOR_COUNTING_SYSTEM] = 9;
    round.printCounts();
    EXPECT_EQ(shown.runs.back(), -20 + 2 - 1);
    EXPECT_EQ(shown.trueTexts.back(), "x");
    tutorSettings[TUTOR_COUNTING_SYSTEM] = 15;
    round.printCounts();
    EXPECT_EQ(shown.runs.back(), 0);
    EXPECT_EQ(shown.trueTexts.back(), "0");
}

TEST_F(TableCounts, DisplayFollowsTheTutorSwitches) {
    tutorSettings[TUTOR_TRUE_COUNT] = 0;
    round.initCount();
    round.countCard(5);
    EXPECT_TRUE(shown.trueTexts.empty());
    EXPECT_EQ(shown.runs.size(), 2u);
    tutorSettings[TUTOR_RUNNING_COUNT] = 0;
    tutorSettings[TUTOR_TRUE_COUNT] = 1;
    round.countCard(5);
    EXPECT_EQ(shown.runs.size(), 2u);
    EXPECT_EQ(shown.trueTexts.size(), 1u);
}

// In a challenge the counts go on and nothing is shown.
TEST_F(TableCounts, AChallengeCountsWithoutShowing) {
    round.isChallange = true;
    round.initCount();
    round.countCard(5);
    EXPECT_EQ(round.countRun(1), 1);
    EXPECT_TRUE(shown.runs.empty());
    EXPECT_TRUE(shown.trueTexts.empty());
}

// A counting system outside the fifteen (a damaged store) falls back to the first.
TEST_F(TableCounts, AStoredSystemOutsideTheListCountsAsTheFirst) {
    for (double stored : {0.0, 16.0, -1.0}) {
        tutorSettings[TUTOR_COUNTING_SYSTEM] = stored;
        EXPECT_EQ(round.countingSystem(), 1);
    }
    round.initCount();
    round.countCard(5);
    EXPECT_EQ(shown.runs.back(), 1);
}

// A reshuffle during a round counts the face-up cards on the table again; a hole card
// still face down waits for its turn.
TEST_F(TableCounts, AReshuffleDuringARoundCountsTheFaceUpCardsOnTheTable) {
    tutorSettings[TUTOR_COUNTING_SYSTEM] = 15;
    round.initCount();
    round.hand(SIDE_DEALER, 1).cardNumber = {cardId(1, 1, 5), cardId(1, 2, ACE)};
    round.showFacedown = true;
    round.hand(SIDE_PLAYER, 1).cardNumber = {cardId(2, 1, 2), cardId(2, 2, 3)};
    round.hand(SIDE_PLAYER, 2).cardNumber = {cardId(3, 1, KING)};
    round.cardsUsed = 5;
    round.initCountOnTable();
    EXPECT_EQ(round.countRun(15), 4 + 2 + 3 - 3);
    round.showFacedown = false;
    round.initCount();
    round.initCountOnTable();
    EXPECT_EQ(round.countRun(15), 4 - 4 + 2 + 3 - 3);
}

// ---- counting as the round deals: every card that becomes visible, once

class CountingAtTheTable : public ::testing::Test {
protected:
    void visit(std::initializer_list<std::pair<int, double>> rules) {
        resetAppState();
        testkit::setRules({{CASINO_NUMBER_DECKS, 6},
                           {CASINO_PENETRATION, 6},
                           {CASINO_MIN_BET, 10},
                           {CASINO_MAX_BET, 500},
                           {CASINO_NO_HOLE_CARD, 1},
                           {CASINO_DEALER_PEAKS_ON, 2},
                           {CASINO_SURRENDER_OPTIONS, 1},
                           {CASINO_SIDE_BET, 0},
                           {CASINO_BURN_CARDS, 0},
                           {CASINO_SHOW_BURN_CARDS, 0},
                           {CASINO_DEALER_ASK_INSURANCE, 0}});
        testkit::setRules(rules);
        info[INFO_BANKROLL] = 1000;
        rig.round->initVisit(false);
        rig.round->initTableRules();
        rig.round->fillFirstShoe();
    }
    void start(const std::vector<int>& values) {
        std::vector<int> ids;
        int deck = 1;
        for (int value : values) ids.push_back(cardId(deck++, 1, value));
        testkit::stackShoe(*rig.round, ids);
        rig.round->doBet(10);
        rig.round->initialDeal1();
        rig.loop.runUntilIdle();
    }
    // System 15 tags a 5 with +4, a 6 with +3 and a 2 with +2.
    int run() { return rig.round->countRun(15); }
    testkit::RoundRig<> rig;
};

TEST_F(CountingAtTheTable, TheHoleCardIsCountedWhenItIsTurned) {
    visit({});
    start({5, 6, 2, 5, 10});  // player 5, up card 6, player 2, hole card 5, then a 10
    EXPECT_EQ(run(), 4 + 3 + 2);
    rig.round->ac_stand();
    rig.loop.runUntilIdle();
    EXPECT_EQ(run(), 4 + 3 + 2 + 4 - 3);  // the hole card, then the dealer draws the 10
}

TEST_F(CountingAtTheTable, BurnCardsCountOnlyFaceUp) {
    visit({{CASINO_BURN_CARDS, 2}});
    start({5, 5, 2, 6, 2, 2});
    EXPECT_EQ(run(), 2 + 3 + 2);  // the two burnt 5s lay face down
    visit({{CASINO_BURN_CARDS, 2}, {CASINO_SHOW_BURN_CARDS, 1}});
    start({5, 5, 2, 6, 2, 2});
    EXPECT_EQ(run(), 4 + 4 + 2 + 3 + 2);
}

}  // namespace
}  // namespace bj
