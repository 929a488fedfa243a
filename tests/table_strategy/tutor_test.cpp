// The tutor at the table: hints before a decision, judgement after it, in every mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/records.h"
#include "app/setting_ids.h"
#include "app/texts.h"
#include "common/deck.h"
#include "support/round_fakes.h"
#include "table/round.h"
#include "table/rules.h"
#include "table/strategy.h"

namespace bj {
namespace {

using namespace action;

constexpr int ACE = 11;
constexpr int KING = 14;
constexpr int MODE_NONE = 1;
constexpr int MODE_BEFORE = 2;
constexpr int MODE_AFTER = 3;

class Tutor : public ::testing::Test {
protected:
    void SetUp() override {
        resetAppState();
        makeDeck(0);
        Global.chosenCasino = 1;
        tutorSettings[TUTOR_BS] = 1;
        tutorSettings[TUTOR_SURRENDING] = 0;
        for (int id = 1; id <= ACHIEVEMENTS_COUNT; ++id) {
            achievements[id].destination = 1000;
            achievements[id].secret = 0;
            achievements[id].value = 0;
        }
        // Six decks, dealer stands on soft 17, doubles on any two cards, no surrender.
        in.surrenderOptions = 1;
        in.dealerPeeksOn = 2;
        in.doubledownOn = 5;
        in.doubledownAfterSplit = 1;
        in.dealerHitsOnSoft17 = 0;
        in.charlie = 0;
    }

    // The visit's rules and chart, and a fresh round with money for every play.
    void open(int mode, int decks = 6) {
        casinoSettings[CASINO_NUMBER_DECKS].value = decks;
        round.initVisit(false);
        tutorSettings[TUTOR_BASIC_STRATEGY] = mode;
        in.basicStrategyTutor = mode;
        round.rules = tableRulesFrom(in, 70, INSURANCE_PAYS);
        round.createBasicStrategy();
        round.initHand();
        round.bankroll = 1000;
        round.baseBet = 10;
        round.didPeek = true;
    }

    // The dealer's up card and a hole card; the player's hand, by card values 2..14.
    void deal(int up, const std::vector<int>& cards, int hand = 1) {
        round.hand(SIDE_DEALER, 1).cardNumber = {cardId(1, 1, up), cardId(1, 2, 5)};
        round.handValue(SIDE_DEALER, 1);
        std::vector<int> ids;
        int deck = 2;
        for (int value : cards) ids.push_back(cardId(deck++, 3, value));
        round.hand(SIDE_PLAYER, hand).cardNumber = ids;
        round.handValue(SIDE_PLAYER, hand);
        round.currentHand = hand;
    }

    double stat(int id) const { return statistics[id].value; }

    RuleInputs in;
    testkit::RoundRig<> rig;
    testkit::TestRound& round = *rig.round;
    testkit::RecordingPresenter& shown = rig.presenter;
};

// Mode 3, hard 12 against a 4 and the player hits: a red light, the "S" card and the
// error sound; the streak is broken and the wrong decision counted.
TEST_F(Tutor, AWrongHitIsJudgedAloudAfterPlay) {
    open(MODE_AFTER);
    deal(4, {10, 2});
    round.basicStreak = 7;
    round.tutorAfter(H);
    EXPECT_EQ(round.labelHint, S);
    EXPECT_EQ(shown.lights, std::vector<bool>{false});
    EXPECT_EQ(shown.signCards, std::vector<int>{S + 1});
    EXPECT_EQ(rig.presenter.sounds, std::vector<std::string>{Sound.sndError});
    EXPECT_EQ(round.basicStreak, 0);
    EXPECT_EQ(stat(STATISTICS_BASIC_STRATEGY_NOT), 1);
    EXPECT_EQ(stat(STATISTICS_BASIC_STRATEGY), 0);
}

TEST_F(Tutor, ARightPlayIsCountedSilently) {
    open(MODE_AFTER);
    deal(4, {10, 2});
    round.tutorAfter(S);
    EXPECT_EQ(round.labelHint, -1);
    EXPECT_EQ(shown.lights, std::vector<bool>{true});
    EXPECT_TRUE(shown.signCards.empty());
    EXPECT_TRUE(rig.presenter.sounds.empty());
    EXPECT_EQ(round.basicStreak, 1);
    EXPECT_EQ(stat(STATISTICS_BASIC_STRATEGY), 1);
    EXPECT_EQ(stat(STATISTICS_BASIC_STRATEGY_STREAK), 1);
}

// Judging runs in every mode; only mode 3 shows the sign card and sounds.
TEST_F(Tutor, WithoutATutorModeTheDecisionIsStillJudged) {
    open(MODE_NONE);
    deal(4, {10, 2});
    round.tutorAfter(H);
    EXPECT_EQ(round.labelHint, S);
    EXPECT_EQ(shown.lights, std::vector<bool>{false});
    EXPECT_TRUE(shown.signCards.empty());
    EXPECT_TRUE(rig.presenter.sounds.empty());
    EXPECT_EQ(stat(STATISTICS_BASIC_STRATEGY_NOT), 1);
}

TEST_F(Tutor, NoLightsWithoutTheStrip) {
    tutorSettings[TUTOR_BS] = 0;
    open(MODE_AFTER);
    deal(4, {10, 2});
    round.tutorAfter(H);
    EXPECT_TRUE(shown.lights.empty());
}

// A hand of three cards with an ace that can count 11 is played on its soft row.
TEST_F(Tutor, ASoftHandOfThreeCardsIsJudgedOnItsSoftRow) {
    open(MODE_AFTER);
    deal(3, {ACE, ACE, 5});  // soft 17: the A,6 row doubles, with three cards a hit
    round.tutorAfter(S);
    EXPECT_EQ(round.labelHint, H);
    deal(5, {ACE, 2, 3});  // the A,5 row against a 5
    round.tutorAfter(H);
    EXPECT_EQ(round.labelHint, -1);
    EXPECT_EQ(round.currentChartCode(), D);
}

// A pair that can no longer be split is played on its total's row.
TEST_F(Tutor, APairThatCannotBeSplitIsJudgedAsItsTotal) {
    open(MODE_AFTER);
    deal(10, {8, 8});
    round.tutorAfter(H);
    EXPECT_EQ(round.labelHint, P);  // split open: hitting is wrong

    round.splitsDone = round.rules.splitHandsAllowed;  // the split limit
    round.tutorAfter(H);
    EXPECT_EQ(round.labelHint, -1);

    round.splitsDone = 0;
    round.bankroll = 5;  // no money for another bet
    round.tutorAfter(H);
    EXPECT_EQ(round.labelHint, -1);
    round.tutorAfter(S);
    EXPECT_EQ(round.labelHint, H);
}

// Every two-card hand against every up card finds the cell its two cards name, and only a
// pair may be split, whichever way aces count and whether the money allows a split.
TEST_F(Tutor, EveryTwoCardHandFindsTheCellOfItsCards) {
    struct Case {
        int aceMode;
        int decks;
        int surrender;
        bool splitOpen;
    };
    for (const Case& c : {Case{0, 6, 1, true}, Case{0, 1, 4, true}, Case{0, 2, 3, false},
                          Case{1, 6, 4, true}, Case{2, 6, 1, false}}) {
        makeDeck(c.aceMode);
        in.surrenderOptions = c.surrender;
        open(MODE_AFTER, c.decks);
        if (!c.splitOpen) round.bankroll = 5;
        for (int up = 2; up <= ACE; ++up)
            for (int first = 2; first <= ACE; ++first)
                for (int second = 2; second <= ACE; ++second) {
                    deal(up, {first, second});
                    const int upCount = card[round.dealerUpCard()].gameValue1;
                    const auto& cards = round.hand(SIDE_PLAYER, 1).cardNumber;
                    const int card1 = card[cards[0]].gameValue1;
                    const int card2 = card[cards[1]].gameValue1;
                    EXPECT_EQ(round.currentChartCode(),
                              basicPlay(round.b, upCount, card1, card2, c.splitOpen))
                        << "ace mode " << c.aceMode << ", up " << up << ", " << first << ","
                        << second;
                    EXPECT_EQ(round.canSplit(), c.splitOpen && card1 == card2)
                        << "ace mode " << c.aceMode << ", " << first << "," << second;
                }
    }
}

TEST_F(Tutor, ADoubleFallsBackToAHitWhenDoublingIsClosed) {
    in.doubledownOn = 5;
    open(MODE_AFTER);
    deal(6, {4, 3, 4});  // 11 with three cards at a table doubling on two
    round.tutorAfter(H);
    EXPECT_EQ(round.labelHint, -1);
    deal(6, {6, 5});
    round.bankroll = 5;
    round.tutorAfter(H);
    EXPECT_EQ(round.labelHint, -1);
    round.bankroll = 1000;
    round.tutorAfter(H);
    EXPECT_EQ(round.labelHint, D);
}

TEST_F(Tutor, ADoubleOrStandCellDoublesWhenOpen) {
    open(MODE_AFTER);
    deal(4, {ACE, 7});
    round.tutorAfter(D);
    EXPECT_EQ(round.labelHint, -1);
    round.tutorAfter(S);
    EXPECT_EQ(round.labelHint, D);
}

// A six-card Charlie table: hard 14 against a 2 stands with four cards, hits with five.
TEST_F(Tutor, CharlieCellsCountTheCardsStillNeeded) {
    in.charlie = 2;
    open(MODE_AFTER);
    deal(2, {2, 3, 4, 5});
    round.tutorAfter(S);
    EXPECT_EQ(round.labelHint, -1);
    deal(2, {2, 2, 3, 3, 4});
    round.tutorAfter(S);
    EXPECT_EQ(round.labelHint, H);
}

// After a split no hand can win as a Charlie: S3 and S4 stand however many cards it holds.
TEST_F(Tutor, CharlieCellsStandOnceASplitWasMade) {
    in.charlie = 2;
    open(MODE_AFTER);
    deal(2, {2, 3, 2, 3, 4}, 2);  // 14 against a 2 (S4) with five cards
    round.hand(SIDE_PLAYER, 1).cardNumber = {cardId(8, 4, 2), cardId(8, 3, 10)};
    round.splitsDone = 1;
    round.tutorAfter(S);
    EXPECT_EQ(round.labelHint, -1);
    round.tutorAfter(H);
    EXPECT_EQ(round.labelHint, S);
}

struct SurrenderHintCase {
    const char* hand;
    int sideBet;
    int up;
    std::vector<int> cards;
    bool split;  // another hand holds cards: surrender is closed
    int hint;
};

// Before play: SURRENDER is hinted only where surrender is open and right now. A hand
// whose first two cards call for it keeps surrenderAdvised (settlement reads it), but
// once it has hit or been split the hint is the play open to it.
TEST_F(Tutor, BeforePlayHintsSurrenderOnlyWhereItIsOpen) {
    in.surrenderOptions = 4;  // late surrender
    const SurrenderHintCase cases[] = {
        {"10,6 vs 10", 0, 10, {10, 6}, false, SR},
        {"10,6,2 vs 10", 0, 10, {10, 6, 2}, false, S},
        {"10,5 vs 10 after a split", 0, 10, {10, 5}, true, H},
        {"9,7 vs 10 after a split", 0, 10, {9, 7}, true, S},
        // Double Attack surrenders at any time: a 17 against an ace, hit to 19, stands.
        {"K,7 vs A", SIDE_BET_DOUBLE_ATTACK, ACE, {KING, 7}, false, SR},
        {"K,7,2 vs A", SIDE_BET_DOUBLE_ATTACK, ACE, {KING, 7, 2}, false, S},
    };
    for (const SurrenderHintCase& c : cases) {
        SetUp();
        in.surrenderOptions = 4;
        in.sideBet = c.sideBet;
        open(MODE_BEFORE);
        deal(c.up, c.cards);
        if (c.split) round.hand(SIDE_PLAYER, 2).cardNumber = {cardId(8, 4, 10)};
        shown.hintButtons.clear();
        round.tutorBefore();
        EXPECT_TRUE(round.surrenderAdvised) << c.hand;
        EXPECT_EQ(shown.hintButtons, std::vector<int>{c.hint}) << c.hand;
        EXPECT_EQ(round.labelHint, c.hint) << c.hand;
    }
}

TEST_F(Tutor, BeforePlayHintsTheRightPlay) {
    open(MODE_BEFORE);
    deal(6, {6, 5});
    round.tutorBefore();
    EXPECT_FALSE(round.surrenderAdvised);
    EXPECT_EQ(shown.hintButtons, std::vector<int>{D});
    EXPECT_TRUE(rig.presenter.sounds.empty());
}

// A hand that has doubled gets no hint of its own (the next double or stand).
TEST_F(Tutor, BeforePlayGivesNoHintOnADoubledHand) {
    open(MODE_BEFORE);
    deal(6, {6, 5, 2});
    round.isDoubled[1] = true;
    round.tutorBefore();
    EXPECT_TRUE(shown.hintButtons.empty());
}

TEST_F(Tutor, GestureInputDropsTheSignCardInsteadOfLightingAButton) {
    interfaceSettings[INTERFACE_INPUT_METHOD] = 2;
    open(MODE_BEFORE);
    deal(6, {10, 3});
    round.tutorBefore();
    EXPECT_TRUE(shown.hintButtons.empty());
    EXPECT_EQ(shown.signCards, std::vector<int>{S + 1});
}

TEST_F(Tutor, BeforePlayWithTheSurrenderingTutorBehavesAsBeforePlay) {
    tutorSettings[TUTOR_SURRENDING] = 1;
    open(MODE_BEFORE);
    deal(6, {10, 3});
    round.tutorBefore();
    EXPECT_EQ(shown.hintButtons, std::vector<int>{S});
}

// The surrendering tutor hints surrender when it is open and right, and nothing else.
TEST_F(Tutor, TheSurrenderingTutorHintsOnlySurrender) {
    tutorSettings[TUTOR_SURRENDING] = 1;
    in.surrenderOptions = 4;
    open(MODE_NONE);
    deal(10, {10, 6});
    round.tutorBefore();
    EXPECT_EQ(shown.hintButtons, std::vector<int>{SR});
    deal(10, {10, 2});
    round.tutorBefore();
    EXPECT_EQ(shown.hintButtons, std::vector<int>{SR});
}

// In mode 3 the surrendering tutor warns only after a decision: before one, with
// surrender no longer open, nothing drops and nothing sounds.
TEST_F(Tutor, TheSurrenderingTutorNeverWarnsBeforeADecision) {
    tutorSettings[TUTOR_SURRENDING] = 1;
    in.surrenderOptions = 4;
    open(MODE_AFTER);
    deal(10, {10, 6, ACE});  // opened as 16 against a ten; now a hard 17, surrender closed
    round.tutorBefore();
    EXPECT_TRUE(round.surrenderAdvised);
    EXPECT_TRUE(shown.hintButtons.empty());
    EXPECT_TRUE(shown.signCards.empty());
    EXPECT_TRUE(rig.presenter.sounds.empty());
    round.tutorAfter(H);
    EXPECT_EQ(shown.signCards, std::vector<int>{S + 1});
    EXPECT_EQ(rig.presenter.sounds, std::vector<std::string>{Sound.sndError});
}

TEST_F(Tutor, TheErrorSoundCanBeSwitchedOff) {
    open(MODE_AFTER);
    round.wrongPlaySound = false;
    deal(4, {10, 2});
    round.tutorAfter(H);
    EXPECT_EQ(shown.signCards, std::vector<int>{S + 1});
    EXPECT_TRUE(rig.presenter.sounds.empty());
}

TEST_F(Tutor, NothingRunsInAChallenge) {
    open(MODE_BEFORE);
    round.isChallange = true;
    deal(4, {10, 2});
    round.basicStreak = 3;
    round.tutorBefore();
    round.tutorAfter(H);
    EXPECT_TRUE(shown.hintButtons.empty());
    EXPECT_TRUE(shown.lights.empty());
    EXPECT_EQ(round.basicStreak, 3);
    EXPECT_EQ(stat(STATISTICS_BASIC_STRATEGY_NOT), 0);
}

struct StreakCase {
    int streakBefore;
    std::vector<int> progressed;
};

TEST_F(Tutor, ARightDecisionProgressesTheStreakAchievementsReached) {
    const StreakCase cases[] = {{3, {}}, {4, {4}}, {11, {4, 14}}, {99, {4, 14, 24, 34, 44}}};
    for (const StreakCase& c : cases) {
        SetUp();
        open(MODE_NONE);
        deal(4, {10, 2});
        round.basicStreak = c.streakBefore;
        round.tutorAfter(S);
        for (int id : {4, 14, 24, 34, 44}) {
            const bool expected =
                std::find(c.progressed.begin(), c.progressed.end(), id) != c.progressed.end();
            EXPECT_EQ(achievements[id].value, expected ? 1 : 0)
                << "achievement " << id << " at " << c.streakBefore;
        }
    }
}

struct AccuracyCase {
    double right, wrong;  // before this right decision
    std::vector<int> progressed;
};

TEST_F(Tutor, EveryJudgedDecisionProgressesTheAccuracyAchievementsReached) {
    const AccuracyCase cases[] = {
        {78, 21, {}},           // 79 of 100
        {79, 20, {17}},         // exactly 80
        {89, 10, {17, 36}},     // 90
        {94, 5, {17, 36, 50}},  // 95
    };
    for (const AccuracyCase& c : cases) {
        SetUp();
        open(MODE_NONE);
        statistics[STATISTICS_BASIC_STRATEGY].value = c.right;
        statistics[STATISTICS_BASIC_STRATEGY_NOT].value = c.wrong;
        deal(4, {10, 2});
        round.tutorAfter(S);
        for (int id : {17, 36, 50}) {
            const bool expected =
                std::find(c.progressed.begin(), c.progressed.end(), id) != c.progressed.end();
            EXPECT_EQ(achievements[id].value, expected ? 1 : 0)
                << "achievement " << id << " after " << c.right;
        }
    }
}

// Before play is a practice mode: the statistics stay, the streak and its achievements
// go on, and with both strategy statistics at 0 no accuracy is taken.
TEST_F(Tutor, APracticeModeKeepsTheStatisticsButNotTheStreak) {
    open(MODE_BEFORE);
    deal(4, {10, 2});
    round.basicStreak = 5;
    round.tutorAfter(S);
    EXPECT_EQ(stat(STATISTICS_BASIC_STRATEGY), 0);
    EXPECT_EQ(round.basicStreak, 6);
    EXPECT_EQ(achievements[4].value, 1);
    EXPECT_EQ(achievements[17].value, 0);
}

TEST_F(Tutor, HandSumTakesOneAceDownAtATime) {
    open(MODE_NONE);
    deal(10, {ACE, 10, 10, 10});
    EXPECT_EQ(round.handSum(SIDE_PLAYER), 31);
    deal(10, {ACE, ACE, 9});
    EXPECT_EQ(round.handSum(SIDE_PLAYER), 21);
}

// A doubled hand at a Double Attack table is advised to surrender against a strong card.
TEST_F(Tutor, DoubleAttackAdvisesSurrenderOfAWeakDoubledHand) {
    in.sideBet = SIDE_BET_DOUBLE_ATTACK;
    open(MODE_NONE);
    ASSERT_TRUE(round.rules.doubleAttack);
    deal(9, {5, 4, 3});  // 12 after the double
    round.isDoubled[1] = true;
    EXPECT_TRUE(round.shouldSurrender());
    deal(7, {5, 4, 3});
    round.isDoubled[1] = true;
    EXPECT_FALSE(round.shouldSurrender());
    deal(ACE, {5, 4, 8});  // 17 against an ace
    round.isDoubled[1] = true;
    EXPECT_TRUE(round.shouldSurrender());
    round.isDoubled[1] = false;
    EXPECT_FALSE(round.shouldSurrender());
}

// A doubled hand at a Double Attack table is hinted and judged by the same rule: below 17
// against a 9 surrendering is right and standing wrong; a doubled 19 against an ace (the
// first two cards a 17) stands, and no tutor points at SURRENDER.
TEST_F(Tutor, DoubleAttackHintsAndJudgesADoubledHandAlike) {
    in.sideBet = SIDE_BET_DOUBLE_ATTACK;
    tutorSettings[TUTOR_SURRENDING] = 1;
    open(MODE_AFTER);
    deal(9, {5, 4, 3});
    round.isDoubled[1] = true;
    round.tutorBefore();
    EXPECT_EQ(shown.hintButtons, std::vector<int>{SR});
    round.tutorAfter(SR);
    EXPECT_EQ(round.labelHint, -1);
    round.tutorAfter(S);
    EXPECT_EQ(round.labelHint, SR);

    for (int mode : {MODE_BEFORE, MODE_AFTER}) {
        open(mode);
        deal(ACE, {KING, 7, 2});
        round.isDoubled[1] = true;
        shown.hintButtons.clear();
        round.tutorBefore();
        EXPECT_TRUE(round.surrenderAdvised);
        EXPECT_TRUE(shown.hintButtons.empty()) << "mode " << mode;
        round.tutorAfter(S);
        EXPECT_EQ(round.labelHint, -1) << "mode " << mode;
    }
}

// ---- through a whole round: the decisions reach the tutor at the right moments

class TutorAtTheTable : public ::testing::Test {
protected:
    // A six-deck visit with a cut card, a peek under an ace or a ten, and these rules.
    void visit(int mode, std::initializer_list<std::pair<int, double>> rules, double sound = 1) {
        resetAppState();
        Global.chosenCasino = 1;
        testkit::setRules({{CASINO_NUMBER_DECKS, 6},
                           {CASINO_PENETRATION, 6},
                           {CASINO_MIN_BET, 10},
                           {CASINO_MAX_BET, 500},
                           {CASINO_NO_HOLE_CARD, 1},
                           {CASINO_DEALER_PEAKS_ON, 2},
                           {CASINO_SURRENDER_OPTIONS, 1},
                           {CASINO_SIDE_BET, 0},
                           {CASINO_BURN_CARDS, 0},
                           {CASINO_DOUBLEDOWN_ON, 5},
                           {CASINO_DOUBLEDOWN_AFTER_SPLIT, 1},
                           {CASINO_SPLIT_HANDS_ALLOWED, 3},
                           {CASINO_DEALER_ASK_INSURANCE, 0}});
        testkit::setRules(rules);
        tutorSettings[TUTOR_BASIC_STRATEGY] = mode;
        tutorSettings[TUTOR_BS] = 1;
        tutorSettings[TUTOR_SOUND] = sound;
        info[INFO_BANKROLL] = 1000;
        round.initVisit(false);
        round.initTableRules();
        round.fillFirstShoe();
    }
    // The player's two cards, the dealer's up card and hole card, then what follows.
    void play(int p1, int up, int p2, int hole, std::vector<int> more = {}) {
        std::vector<int> ids = {cardId(1, 1, p1), cardId(1, 2, up), cardId(2, 1, p2),
                                cardId(2, 2, hole)};
        int deck = 3;
        for (int value : more) ids.push_back(cardId(deck++, 1, value));
        testkit::stackShoe(round, ids);
        round.doBet(10);
        round.initialDeal1();
        rig.loop.runUntilIdle();
    }
    testkit::RoundRig<> rig;
    testkit::TestRound& round = *rig.round;
    testkit::RecordingPresenter& shown = rig.presenter;
};

TEST_F(TutorAtTheTable, AWrongHitIsJudgedOnTheCardsItWasMadeOn) {
    visit(MODE_AFTER, {});
    play(10, 4, 2, 10, {5});
    ASSERT_TRUE(round.actionState.canHit);
    round.ac_hit();
    rig.loop.runUntilIdle();
    EXPECT_EQ(shown.signCards, std::vector<int>{S + 1});
    EXPECT_EQ(rig.presenter.sounds, std::vector<std::string>{Sound.sndError});
    EXPECT_EQ(shown.lights, std::vector<bool>{false});
    EXPECT_EQ(statistics[STATISTICS_BASIC_STRATEGY_NOT].value, 1);
}

// The tutor sound setting, read at entry, switches the error sound; the sign card drops
// either way.
TEST_F(TutorAtTheTable, TheTutorSoundSettingGovernsTheErrorSound) {
    for (double sound : {0.0, 1.0}) {
        visit(MODE_AFTER, {}, sound);
        rig.presenter.sounds.clear();
        shown.signCards.clear();
        play(10, 4, 2, 10, {5});
        round.ac_hit();
        rig.loop.runUntilIdle();
        EXPECT_EQ(shown.signCards, std::vector<int>{S + 1}) << "sound " << sound;
        EXPECT_EQ(rig.presenter.sounds.size(), sound == 1 ? 1u : 0u) << "sound " << sound;
    }
}

// Before play at a late-surrender table: SURRENDER is hinted once the dealer has peeked.
TEST_F(TutorAtTheTable, BeforePlayHintsSurrenderWhenTheTurnBegins) {
    visit(MODE_BEFORE, {{CASINO_SURRENDER_OPTIONS, 4}});
    play(10, 10, 6, 7);
    ASSERT_TRUE(round.actionState.canSurrender);
    EXPECT_TRUE(round.surrenderAdvised);
    EXPECT_EQ(shown.hintButtons, std::vector<int>{SR});
}

// An automatic stand at 21 is no decision, and a blackjack gets no hint.
TEST_F(TutorAtTheTable, NoJudgementWithoutADecision) {
    visit(MODE_BEFORE, {});
    play(ACE, 9, KING, 7);
    EXPECT_TRUE(shown.hintButtons.empty());
    EXPECT_TRUE(shown.lights.empty());
}

}  // namespace
}  // namespace bj
