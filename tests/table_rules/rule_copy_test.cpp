// The rule copy read from the current casino's rules and the player's settings at entry.
#include <gtest/gtest.h>

#include "app/records.h"
#include "app/setting_ids.h"
#include "app/texts.h"
#include "common/deck.h"
#include "screens/visit_setups.h"
#include "support/round_fakes.h"

namespace bj {
namespace {

using testkit::RoundRig;
using testkit::setRules;

// Each of the 26 rows gets its own number, 100 to 125, and the four player settings get 7 to 10. A
// rule read from a neighbouring id, or a setting read in place of a rule, therefore never matches
// by chance.
TEST(RuleCopy, EveryRuleIsReadFromItsOwnId) {
    // Each rule gets a distinct value, so a rule read from a wrong id shows.
    struct Case {
        int id;
        // A pointer to member lets one loop reach a different field of the copy on each row.
        int RuleInputs::*field;
    };
    // Row order sets the expected number: the first row is 100, the third 102. Both loops walk
    // this table, so a row may be moved or added without other edits.
    const Case cases[] = {
        {CASINO_DEALER_FIRST_CARDS_FACE_UP, &RuleInputs::dealerFirstCardsFaceUp},
        {CASINO_DEALER_ASK_INSURANCE, &RuleInputs::dealerAskInsurance},
        {CASINO_BLACKJACK_PAYS, &RuleInputs::blackjackPays},
        {CASINO_SURRENDER_OPTIONS, &RuleInputs::surrenderOptions},
        {CASINO_DEALER_PEAKS_ON, &RuleInputs::dealerPeeksOn},
        {CASINO_NO_HOLE_CARD, &RuleInputs::noHoleCard},
        {CASINO_DOUBLEDOWN_ON, &RuleInputs::doubledownOn},
        {CASINO_DOUBLEDOWN_AFTER_SPLIT, &RuleInputs::doubledownAfterSplit},
        {CASINO_DOUBLEDOWN_ON_ANY_NUMBER_OF_CARDS, &RuleInputs::doubledownOnAnyNumberOfCards},
        {CASINO_DOUBLEDOWN_N_TIMES, &RuleInputs::doubledownNTimes},
        {CASINO_DOUBLEDOWN_RESCUE, &RuleInputs::doubledownRescue},
        {CASINO_2_ACES_BLACKJACK, &RuleInputs::twoAcesBlackjack},
        {CASINO_DEALER_HITS_ON_SOFT17, &RuleInputs::dealerHitsOnSoft17},
        {CASINO_HIT_SPLIT_ACES, &RuleInputs::hitSplitAces},
        {CASINO_SPLIT_HANDS_ALLOWED, &RuleInputs::splitHandsAllowed},
        {CASINO_BLACKJACK_OPTIONS, &RuleInputs::blackjackOptions},
        {CASINO_BURN_CARDS, &RuleInputs::burnCards},
        {CASINO_PLAYERS_21_ALWAYS_WINS, &RuleInputs::players21AlwaysWins},
        {CASINO_CHARLIE, &RuleInputs::charlie},
        {CASINO_777_678, &RuleInputs::bonus777_678},
        {CASINO_SUPER_BONUS, &RuleInputs::superBonus},
        {CASINO_5_CARD_21_PAYS, &RuleInputs::card5_21Pays},
        {CASINO_6_CARD_21_PAYS, &RuleInputs::card6_21Pays},
        {CASINO_7_CARD_21_PAYS, &RuleInputs::card7_21Pays},
        {CASINO_6_CARDS_TOTALING_20_PAYS, &RuleInputs::cards6Totaling20Pays},
        {CASINO_SIDE_BET, &RuleInputs::sideBet},
    };
    // The settings are shared by all the tests, so each test clears what an earlier one left.
    resetAppState();
    int value = 100;
    for (const auto& c : cases) casinoSettings[c.id].value = value++;
    // The casino's insurance rule and the player's insurance setting are two separate inputs: the
    // first holds 101 here, this one 7.
    dealerSettings[DEALER_ASK_INSURANCE] = 7;
    tutorSettings[TUTOR_BASIC_STRATEGY] = 8;
    interfaceSettings[INTERFACE_AUTOMATIC_BET] = 9;
    interfaceSettings[INTERFACE_SHAKE_SENSITIVITY] = 10;
    const RuleInputs in = ruleInputsFromSettings();
    // The counter restarts so that the second pass expects the same numbers the first one wrote.
    value = 100;
    for (const auto& c : cases) EXPECT_EQ(in.*c.field, value++) << "rule " << c.id;
    EXPECT_EQ(in.askInsuranceSetting, 7);
    EXPECT_EQ(in.basicStrategyTutor, 8);
    EXPECT_EQ(in.automaticBet, 9);
    EXPECT_EQ(in.shakeSensitivity, 10);
}

// Follows the settings into the round's own fields. Two decks make 104 cards, and penetration
// option 4 deals 60 per cent of them. The 40 per cent left is 41.6 cards, expected as a border of
// 41.
TEST(RuleCopy, EntryStartsWithNoBetAndTheMinimumAsLastBet) {
    resetAppState();
    setRules({{CASINO_NUMBER_DECKS, 2},
              {CASINO_PENETRATION, 4},
              {CASINO_MIN_BET, 25},
              {CASINO_MAX_BET, 1000},
              {CASINO_DEALER_ASK_INSURANCE, 1},
              {CASINO_BURN_CARDS, 2}});
    dealerSettings[DEALER_ASK_INSURANCE] = 0;
    // A half unit shows that the bankroll is taken over with its fraction.
    info[INFO_BANKROLL] = 730.5;
    RoundRig<> rig;
    // The visit comes first, then the table rules. Limits and shoe size are already set after the
    // first call; later tests read them without the second.
    rig.round->initVisit(false);
    rig.round->initTableRules();
    const testkit::TestRound& r = *rig.round;
    EXPECT_EQ(r.minBet, 25);
    EXPECT_EQ(r.maxBet, 1000);
    EXPECT_EQ(r.shoeSize, 104);
    EXPECT_EQ(r.penetrationPct, 60);
    EXPECT_EQ(r.penetrationBorder, 41);
    // No chips are laid yet, but the last bet starts at the casino's minimum, so a rebet has an
    // amount to repeat.
    EXPECT_EQ(r.baseBet, 0);
    EXPECT_EQ(r.lastBet, 25);
    EXPECT_EQ(r.bankroll, 730.5);
    EXPECT_EQ(r.rules.numBurnCards, 2);
    EXPECT_FALSE(r.rules.offerInsurance);  // the player's setting wins over the casino
    EXPECT_EQ(r.activeSide, SIDE_PLAYER);
    EXPECT_EQ(r.currentHand, 1);
}

// The casino's 25 to 1000 gives way to the challenge's limits, and the pseudo-random shuffle is
// used although DEALER_TRG is on.
TEST(RuleCopy, AChallengePlaysTenToTwenty) {
    resetAppState();
    setRules({{CASINO_NUMBER_DECKS, 4},
              {CASINO_PENETRATION, 6},
              {CASINO_MIN_BET, 25},
              {CASINO_MAX_BET, 1000}});
    dealerSettings[DEALER_TRG] = 1;
    // One card marks the pile: a count of 1 afterwards shows that starting the visit neither
    // emptied nor refilled it.
    cardPile.add(7);
    RoundRig<> rig;
    rig.round->initVisit(true);
    EXPECT_EQ(rig.round->minBet, 10);
    EXPECT_EQ(rig.round->maxBet, 20);
    EXPECT_EQ(rig.round->shuffleMode, SHUFFLE_INIT_PRNG);
    EXPECT_EQ(cardPile.count(), 1);  // the lobby's shoe stays
}

// An id of 0 in the pile ends the usable cards, so of 5, 9, 0, 12 just two are dealt in the given
// order.
TEST(RuleCopy, AChallengeShoeIsDealtOnlyAsFarAsItHoldsRealCards) {
    resetAppState();
    setRules({{CASINO_NUMBER_DECKS, 4}, {CASINO_PENETRATION, 6}});
    makeDeck(0);
    for (int id : {5, 9, 0, 12}) cardPile.add(id);
    RoundRig<> rig;
    rig.round->initVisit(true);
    rig.round->initTableRules();
    rig.round->fillFirstShoe();
    rig.round->dealCard(SIDE_PLAYER);
    rig.round->dealCard(SIDE_PLAYER);
    EXPECT_EQ(rig.round->hand(SIDE_PLAYER, 1).cardNumber, (std::vector<int>{5, 9}));
    // The third slot is no card: the shoe is spent and shuffled before the next card.
    rig.round->dealCard(SIDE_PLAYER);
    // The call returns without a card: the deal waits for the shuffle, and the card arrives once
    // the loop's clock has moved on.
    EXPECT_EQ(rig.round->hand(SIDE_PLAYER, 1).cardNumber.size(), 2u);
    EXPECT_EQ(rig.presenter.messages.back(), SHUFFLING);
    rig.loop.advance(2000);
    EXPECT_EQ(rig.round->hand(SIDE_PLAYER, 1).cardNumber.size(), 3u);
}

// A challenge's setup: casino 1's limits whatever the chosen casino's, never a true-random order,
// and its shoe dealt in its own order while the app's card pile is left as it is.
TEST(RuleCopy, AChallengeDealsTheShoeItIsHandedAndLeavesTheCardPileAlone) {
    resetAppState();
    setRules({{CASINO_NUMBER_DECKS, 4}, {CASINO_PENETRATION, 6}, {CASINO_MIN_BET, 25}});
    dealerSettings[DEALER_TRG] = 1;
    makeDeck(0);
    std::vector<int> shoe(208);
    // Ids run down from 208 to 1, four decks of 52. A shoe dealt in ascending order would begin
    // with 1, so the expected 208, 207, 206 can come only from the order handed over.
    for (int i = 0; i < 208; ++i) shoe[static_cast<size_t>(i)] = 208 - i;
    const VisitSetup setup = challengeVisitSetup(casinoSettings, shoe);
    EXPECT_EQ(setup.casinoId, 1);
    EXPECT_EQ(setup.minBet, 10);
    EXPECT_EQ(setup.maxBet, 20);
    EXPECT_FALSE(setup.shoe.trueRandom);
    RoundRig<> rig;
    // This overload takes the finished setup, shoe included, in place of the challenge flag.
    rig.round->initVisit(setup);
    rig.round->initTableRules();
    rig.round->fillFirstShoe();
    for (int i = 0; i < 3; ++i) rig.round->dealCard(SIDE_PLAYER);
    EXPECT_EQ(rig.round->hand(SIDE_PLAYER, 1).cardNumber, (std::vector<int>{208, 207, 206}));
    // The pile is still empty after the deal, so the three cards came from the setup's shoe.
    EXPECT_EQ(cardPile.count(), 0);
    EXPECT_TRUE(rig.store.fetches.empty());
}

// Twelve decks would need 624 cards. The shoe stops at 416, which is eight decks of 52.
TEST(RuleCopy, ADeckCountOutsideTheCardListIsClamped) {
    resetAppState();
    setRules({{CASINO_NUMBER_DECKS, 12}, {CASINO_PENETRATION, 6}});
    RoundRig<> rig;
    rig.round->initVisit(false);
    EXPECT_EQ(rig.round->shoeSize, 416);
}

}  // namespace
}  // namespace bj
