// Whole rounds through the round engine on a stacked shoe: the deal, insurance and the
// peek, the player's decisions with splits and doubles, the dealer's play, the settlement
// order, and what settlement leaves in the bankroll, statistics, counters and achievements.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/records.h"
#include "app/setting_ids.h"
#include "app/texts.h"
#include "round_fixture.h"
#include "table/achievements_table.h"

namespace bj {
namespace {

using testkit::ACE;
using testkit::c;
using testkit::JACK;
using testkit::KING;
using testkit::QUEEN;
using testkit::setRules;
using testkit::TableRound;

TEST_F(TableRound, InsuranceThenFourSplitHandsWithDoublesSettleInTheOrder4231) {
    // 8,8 against an ace; insurance taken and lost at the peek; hand 1 splits twice and hand 2
    // once; hands 1 and 3 double; the dealer draws to a soft 17; every hand wins.
    enter();
    stack({c(8, 1), c(ACE, 2), c(8, 2), c(5, 3),  // the deal: player, up card, player, hole
           c(8, 3),                               // hand 1 draws a third 8 and splits again
           c(3, 1), c(10, 1),                     // hand 1: 8,3 doubles and draws a 10: 21
           c(2, 2), c(9, 2),                      // hand 3: 8,2 doubles and draws a 9: 19
           c(8, 4),                               // hand 2: 8,8 splits into hand 4
           c(10, 2),                              // hand 2: 18, stands
           c(KING, 1),                            // hand 4: 18, stands
           c(ACE, 3)});                           // the dealer: A,5,A soft 17 stands
    deal(10);
    ASSERT_EQ(rig->dialogs.asked.back().text, "Take insurance ?");
    answer(1);
    EXPECT_EQ(rig->presenter.peeks, 1);
    EXPECT_DOUBLE_EQ(round().bankroll, 1000 - 10 - 5);
    ASSERT_TRUE(round().actionState.canSplit);

    split();
    ASSERT_TRUE(round().actionState.canSplit);  // 8,8 again on hand 1
    split();
    EXPECT_EQ(playerHand(1).cardNumber.size(), 2u);
    doubleDown();
    EXPECT_EQ(round().currentHand, 3);
    doubleDown();
    EXPECT_EQ(round().currentHand, 2);
    split();
    stand();
    EXPECT_EQ(round().currentHand, 4);
    stand();

    // The dealer has played; the hand played last is settled first, then one per NEXT.
    std::vector<int> order{round().currentHand};
    EXPECT_EQ(round().tableHands[SIDE_DEALER][1].cardNumber.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(round().dealCaption, NEXT);
        next();
        order.push_back(round().currentHand);
    }
    EXPECT_EQ(order, (std::vector<int>{4, 2, 3, 1}));
    for (int h = 1; h <= 4; ++h)
        EXPECT_TRUE(playerHand(h).isDeclared || playerHand(h).cardNumber.empty());

    // 1000 - 10 bet - 5 insurance - 30 splits - 20 doubles + 20 + 20 + 40 + 40.
    EXPECT_DOUBLE_EQ(round().bankroll, 1055);
    EXPECT_EQ(stat(STATISTICS_WINS), 4);
    EXPECT_EQ(stat(STATISTICS_SPLIT_WINS), 4);
    EXPECT_EQ(stat(STATISTICS_DD_WINS), 2);
    EXPECT_EQ(stat(STATISTICS_WIN_STREAK), 4);
    EXPECT_EQ(stat(STATISTICS_PROFIT), 55);
    EXPECT_EQ(stat(STATISTICS_HIGHEST_BANKROLL), 1055);
    // One insurance, decided once at the peek, however many hands are compared afterwards.
    EXPECT_EQ(stat(STATISTICS_INSURANCES_LOST), 1);
    EXPECT_EQ(stat(STATISTICS_INSURANCES_WON), 0);
    EXPECT_EQ(casinoSettings[CASINO_HAND_PLAYED].value, 4);
    EXPECT_EQ(casinoSettings[CASINO_BANKROLL].value, 55);
    EXPECT_EQ(casinoList[1].hands, 4);
    EXPECT_EQ(casinoList[1].bankroll, 55);
    EXPECT_TRUE(unlocked(1));   // three wins in a row
    EXPECT_TRUE(unlocked(16));  // two doubled hands won in one deal
    EXPECT_TRUE(unlocked(33));  // four hands
    EXPECT_EQ(progress(2), 4);  // the deal and three splits
    EXPECT_EQ(progress(5), 2);
    EXPECT_EQ(progress(6), 4);

    // The last settlement offers DEAL, which clears the table and deals the next round.
    EXPECT_EQ(round().dealCaption, DEAL);
}

TEST_F(TableRound, ADealerBlackjackAtThePeekPaysTheInsuranceAndTakesTheHand) {
    enter();
    stack({c(10, 1), c(ACE, 2), c(QUEEN, 1), c(KING, 3)});
    deal(10);
    answer(1);
    // 1000 - 10 - 5, then the insurance returns 5 + 10.
    EXPECT_DOUBLE_EQ(round().bankroll, 1000);
    EXPECT_TRUE(playerHand(1).isDeclared);
    EXPECT_EQ(stat(STATISTICS_INSURANCES_WON), 1);
    EXPECT_EQ(stat(STATISTICS_DEALER_BJ), 1);
    EXPECT_EQ(stat(STATISTICS_LOSES), 1);
    EXPECT_EQ(stat(STATISTICS_PROFIT), 0);
    EXPECT_EQ(progress(ACH_INSURANCE_WON), 1);
    EXPECT_EQ(rig->presenter.decisionsOffered(), 0);  // no decision was offered
}

TEST_F(TableRound, ATenUpUnderPeekRule2IsSettledBeforeAnyButton) {
    setRules({{CASINO_DEALER_PEAKS_ON, 2}});
    enter();
    stack({c(10, 1), c(KING, 2), c(QUEEN, 1), c(ACE, 3)});
    deal(10);
    EXPECT_TRUE(playerHand(1).isDeclared);
    EXPECT_EQ(rig->presenter.decisionsOffered(), 0);
    EXPECT_DOUBLE_EQ(round().bankroll, 990);
}

TEST_F(TableRound, APlayerBlackjackAgainstASmallCardIsPaidAtOnce) {
    enter();
    stack({c(ACE, 2), c(6, 2), c(KING, 1), c(10, 3)});
    deal(10);
    EXPECT_TRUE(playerHand(1).isDeclared);
    EXPECT_DOUBLE_EQ(round().bankroll, 1015);
    EXPECT_EQ(rig->presenter.flips, 1);  // the hole card turns
    EXPECT_EQ(stat(STATISTICS_PLAYER_BJ), 1);
    EXPECT_EQ(rig->store.coins, std::vector<int>{2});  // a bonus win
    EXPECT_EQ(progress(ACH_BLACKJACK_OF_SPADES), 0);
}

TEST_F(TableRound, APlayerBlackjackAgainstATenMakesTheDealerStopAtTwoCards) {
    enter();
    stack({c(ACE, 1), c(10, 2), c(KING, 2), c(2, 3), c(9, 1)});
    deal(10);
    EXPECT_EQ(round().tableHands[SIDE_DEALER][1].cardNumber.size(), 2u);
    EXPECT_DOUBLE_EQ(round().bankroll, 1015);
}

TEST_F(TableRound, BustPushWaitsForTheDealer) {
    setRules({{CASINO_BUST_PUSH_ON, 2}});
    enter();
    // Player 10,6 hits a 6: 22; dealer 10,6 draws a 7: 23.
    stack({c(10, 1), c(10, 2), c(6, 1), c(6, 3), c(6, 2), c(7, 1)});
    deal(10);
    hit();
    EXPECT_TRUE(playerHand(1).isDeclared);
    EXPECT_EQ(stat(STATISTICS_TIES), 1);
    EXPECT_EQ(stat(STATISTICS_PLAYER_BUSTS), 1);
    EXPECT_EQ(stat(STATISTICS_DEALER_BUSTS), 1);
    EXPECT_DOUBLE_EQ(round().bankroll, 1000);
}

TEST_F(TableRound, WithoutBustPushABustLosesAtOnceAndTheHoleCardTurns) {
    enter();
    stack({c(10, 1), c(10, 2), c(6, 1), c(6, 3), c(6, 2)});
    deal(10);
    hit();
    EXPECT_TRUE(playerHand(1).isDeclared);
    EXPECT_EQ(stat(STATISTICS_LOSES), 1);
    EXPECT_EQ(rig->presenter.flips, 1);
    EXPECT_EQ(round().tableHands[SIDE_DEALER][1].cardNumber.size(), 2u);
}

TEST_F(TableRound, DealerWinsTiesTurnsAPushIntoALoss) {
    setRules({{CASINO_DEALER_WINS_TIES, 1}});
    enter();
    stack({c(10, 1), c(10, 2), c(8, 1), c(8, 3)});
    deal(10);
    stand();
    EXPECT_EQ(stat(STATISTICS_LOSES), 1);
    EXPECT_DOUBLE_EQ(round().bankroll, 990);
}

TEST_F(TableRound, ASplitDealSettlesItsSideBetOnce) {
    // Lucky Ladies of 5 won at 4 on K,Q (20); the deal splits into two hands.
    setRules({{CASINO_SIDE_BET, 3}});
    enter();
    stack({c(KING, 1), c(9, 2), c(QUEEN, 2), c(8, 3), c(9, 1), c(9, 3)});
    deal(10, 5);
    ASSERT_EQ(round().intLL, 4);
    split();
    stand();  // hand 1: K,9
    stand();  // hand 2: Q,9; the dealer stands on 17
    next();   // NEXT: hand 1
    // 1000 - 10 - 5 - 10, two wins of 20, and the side bet's 25 once.
    EXPECT_DOUBLE_EQ(round().bankroll, 1000 - 25 + 40 + 25);
    EXPECT_EQ(stat(STATISTICS_PROFIT), 40);
}

TEST_F(TableRound, ASurrenderedSplitHandLeavesTheTurnWithThePlayer) {
    setRules({{CASINO_SURRENDER_OPTIONS, 5}});
    enter();
    stack({c(8, 1), c(10, 2), c(8, 2), c(7, 3), c(8, 3), c(9, 1)});
    deal(10);
    split();
    ASSERT_TRUE(round().actionState.canSurrender);
    surrender();
    EXPECT_EQ(round().activeSide, SIDE_PLAYER);
    EXPECT_TRUE(playerHand(1).isDeclared);
    next();  // collects hand 1 and plays hand 2
    EXPECT_EQ(round().currentHand, 2);
    EXPECT_TRUE(round().actionState.canStand);
}

TEST_F(TableRound, ABustHandOnANoHoleTableIsNotSettledAgainByTheInsurance) {
    setRules({{CASINO_NO_HOLE_CARD, 2}});
    enter();
    // Player 10,6 against an ace; insurance; the hit busts; DEAL brings the dealer's ten.
    stack({c(10, 1), c(ACE, 2), c(6, 1), c(KING, 1), c(KING, 3)});
    deal(10);
    answer(1);
    hit();
    EXPECT_EQ(stat(STATISTICS_LOSES), 1);
    next();
    EXPECT_TRUE(round().insurancePaid);
    EXPECT_EQ(stat(STATISTICS_LOSES), 1);
    EXPECT_EQ(stat(STATISTICS_INSURANCES_WON), 1);
    // 1000 - 10 - 5 + 15.
    EXPECT_DOUBLE_EQ(round().bankroll, 1000);
}

// Insurance taken against an ace on a table where nothing looks at the dealer's second card
// before the hand is settled (a hole card never peeked at, or no hole card): the hand busts
// or wins a six-card 20 at once. The insurance is decided, paid or lost and counted once,
// before the round is collected, by DEAL or by BET.
TEST_F(TableRound, AnInsuranceLeftOpenIsDecidedBeforeTheRoundIsCollected) {
    struct Case {
        const char* what;
        int noHole;
        bool sixCard20;  // else the hand busts
        bool byBet;      // else DEAL
        bool dealerBlackjack;
        double money;  // bankroll and the next round's bet once the insurance is decided
    };
    const Case cases[] = {
        {"hole card, bust, DEAL, blackjack", 1, false, false, true, 1000},
        {"hole card, bust, DEAL, no blackjack", 1, false, false, false, 985},
        {"hole card, bust, BET, blackjack", 1, false, true, true, 1000},
        {"hole card, six-card 20 face down, DEAL, blackjack", 1, true, false, true, 1030},
        {"hole card, six-card 20 face down, BET, no blackjack", 1, true, true, false, 1015},
        {"no hole card, six-card 20, DEAL, blackjack", 2, true, false, true, 1030},
        {"no hole card, six-card 20, BET, no blackjack", 2, true, true, false, 1015},
        {"no hole card, bust, BET, blackjack", 2, false, true, true, 1000},
    };
    for (const Case& k : cases) {
        SetUp();
        setRules({{CASINO_DEALER_PEAKS_ON, 3},
                  {CASINO_NO_HOLE_CARD, k.noHole},
                  {CASINO_6_CARDS_TOTALING_20_PAYS, 5}});
        enter();
        const int second = k.dealerBlackjack ? c(KING, 3) : c(7, 3);
        std::vector<int> player =
            k.sixCard20 ? std::vector<int>{c(2, 1), c(2, 2)} : std::vector<int>{c(10, 1), c(6, 1)};
        const std::vector<int> hits = k.sixCard20
                                          ? std::vector<int>{c(2, 3), c(3, 1), c(4, 1), c(7, 1)}
                                          : std::vector<int>{c(KING, 1)};
        std::vector<int> shoe{player[0], c(ACE, 2), player[1]};
        if (k.noHole == 1) shoe.push_back(second);
        shoe.insert(shoe.end(), hits.begin(), hits.end());
        if (k.noHole > 1) shoe.push_back(second);
        // The next round: 10 and 8 against a 9 waits for a decision.
        shoe.insert(shoe.end(), {c(10, 3), c(9, 4), c(8, 3), c(7, 4)});
        stack(shoe);
        deal(10);
        ASSERT_EQ(rig->dialogs.asked.back().text, "Take insurance ?") << k.what;
        answer(1);
        for (size_t i = 0; i < hits.size(); ++i) hit();
        ASSERT_TRUE(playerHand(1).isDeclared) << k.what;
        if (k.byBet)
            round().goBet(), idle();
        else
            next();
        EXPECT_EQ(stat(STATISTICS_INSURANCES_WON), k.dealerBlackjack ? 1 : 0) << k.what;
        EXPECT_EQ(stat(STATISTICS_INSURANCES_LOST), k.dealerBlackjack ? 0 : 1) << k.what;
        EXPECT_EQ(progress(ACH_INSURANCE_WON), k.dealerBlackjack ? 1 : 0) << k.what;
        EXPECT_DOUBLE_EQ(round().bankroll + round().inBet(), k.money) << k.what;
        const auto& shown = rig->presenter.floatingAmounts;
        EXPECT_EQ(std::count(shown.begin(), shown.end(), -5.0), k.dealerBlackjack ? 0 : 1)
            << k.what;
    }
}

TEST_F(TableRound, AnInsuranceDecidedByTheDealersPlayIsNotDecidedAgainAtDeal) {
    // No hole card and bust against bust: the bust hand waits, the dealer's second card loses
    // the insurance and the dealer plays on; DEAL then clears the table with no further card.
    setRules({{CASINO_NO_HOLE_CARD, 2}, {CASINO_BUST_PUSH_ON, 2}});
    enter();
    stack({c(10, 1), c(ACE, 2), c(6, 1), c(KING, 1), c(9, 3),  // 26 against A,9
           c(10, 3), c(9, 4), c(8, 3)});                       // the next round
    deal(10);
    answer(1);
    hit();
    ASSERT_TRUE(playerHand(1).isDeclared);
    EXPECT_EQ(stat(STATISTICS_INSURANCES_LOST), 1);
    const auto dealerCards = [this] {
        const auto& f = rig->presenter.flights;
        return std::count_if(f.begin(), f.end(),
                             [](const auto& x) { return x.side == SIDE_DEALER; });
    };
    const auto before = dealerCards();
    next();
    // The next round's up card is the dealer's only new card.
    EXPECT_EQ(dealerCards(), before + 1);
    EXPECT_EQ(round().tableHands[SIDE_DEALER][1].cardNumber.front(), c(9, 4));
    const auto& shown = rig->presenter.floatingAmounts;
    EXPECT_EQ(std::count(shown.begin(), shown.end(), -5.0), 1);
    EXPECT_EQ(stat(STATISTICS_INSURANCES_LOST), 1);
}

TEST_F(TableRound, NoHoleOption3GivesASplitHandItsStakeBack) {
    setRules({{CASINO_NO_HOLE_CARD, 3}});
    enter();
    // 9,9 against a ten: hand 1 doubles 9,2 into 20, hand 2 stands on 19; the dealer's second
    // card, an ace, makes a blackjack.
    stack({c(9, 1), c(10, 2), c(9, 2), c(2, 1), c(9, 3), c(10, 3), c(ACE, 1)});
    deal(10);
    split();
    doubleDown();
    stand();
    ASSERT_TRUE(round().blackjackFlags.dealer);
    // 1000 - 10 - 10 split - 10 double; hand 2, settled first, gets its 10 back.
    EXPECT_DOUBLE_EQ(round().bankroll, 980);
    next();
    // Hand 1 gets its double back and loses its 10.
    EXPECT_DOUBLE_EQ(round().bankroll, 990);
    EXPECT_EQ(stat(STATISTICS_PROFIT), -10);
}

TEST_F(TableRound, LeavingAfterTheFirstSettlementCountsOnlyWhatIsStillInPlay) {
    setRules({{CASINO_SIDE_BET, 3}});
    enter();
    stack({c(8, 1), c(10, 2), c(8, 2), c(9, 3), c(10, 1), c(10, 3)});
    deal(10, 5);
    split();
    stand();  // hand 1: 18
    stand();  // hand 2: 18 against 19: lost, side bet lost with it
    const double profit = stat(STATISTICS_PROFIT);
    EXPECT_EQ(profit, -15);
    round().leavingTable = true;
    round().processUndeclaredHands();
    // Hand 1's 10 is lost; the side bet was already settled.
    EXPECT_EQ(stat(STATISTICS_PROFIT), profit - 10);
    EXPECT_EQ(stat(STATISTICS_LOSES), 2);
}

// Chips no card was dealt for are given back when the table is left, and nothing is counted
// lost; once the deal's first card is out (a Double Attack deals the dealer's first) the stake
// is lost with the hand.
TEST_F(TableRound, LeavingGivesBackOnlyAStakeNoCardWasDealtFor) {
    setRules({{CASINO_SIDE_BET, 3}});
    enter();
    round().doBet(20);
    round().selectBet(2);
    round().doBet(5);
    EXPECT_EQ(round().undealtStake(), 25);
    EXPECT_EQ(round().stakeInPlay(), 0);
    round().processUndeclaredHands();
    EXPECT_EQ(round().bankroll, 1000);
    EXPECT_EQ(stat(STATISTICS_PROFIT), 0);
    EXPECT_EQ(casinoSettings[CASINO_BANKROLL].value, 0);
    EXPECT_EQ(stat(STATISTICS_LOSES), 0);

    setRules({{CASINO_SIDE_BET, SIDE_BET_DOUBLE_ATTACK}, {CASINO_BURN_CARDS, 0}});
    enter();
    stack({c(10, 2), c(9, 1), c(8, 3), c(7, 4)});
    deal(10);
    ASSERT_EQ(round().tableHands[SIDE_DEALER][1].cardNumber.size(), 1u);
    ASSERT_TRUE(rig->dialogs.isOpen()) << "the Double Attack question, before the player's cards";
    EXPECT_EQ(round().undealtStake(), 0);
    EXPECT_EQ(round().stakeInPlay(), 10);
    round().leavingTable = true;
    round().processUndeclaredHands();
    EXPECT_EQ(round().bankroll, 990);
    EXPECT_EQ(stat(STATISTICS_PROFIT), -10);
}

TEST_F(TableRound, ADoubleOnHard9To11LooksAtTheCurrentTotal) {
    setRules({{CASINO_DOUBLEDOWN_ON, 2}, {CASINO_DOUBLEDOWN_ON_ANY_NUMBER_OF_CARDS, 1}});
    enter();
    // 2,3 is no double; after a 5 the hand is a hard 10 of three cards.
    stack({c(2, 1), c(10, 2), c(3, 1), c(7, 3), c(5, 1)});
    deal(10);
    EXPECT_FALSE(round().actionState.canDD);
    hit();
    EXPECT_TRUE(round().actionState.canDD);
}

TEST_F(TableRound, TheDoubleRulesOfferADoubleByTheHardTotalAndTheHardRulesNeverOnAnAce) {
    struct Case {
        int rule;  // CASINO_DOUBLEDOWN_ON
        int card1, card2;
        bool offered;
    };
    const Case cases[] = {
        {1, 5, 6, false},    {2, 4, 5, true},      {2, 5, 6, true},   {2, 6, 6, false},
        {2, ACE, 8, false},  {3, 4, 6, true},      {3, 4, 5, false},  {3, ACE, 9, false},
        {DD_11, 5, 6, true}, {DD_11, 4, 6, false}, {5, ACE, 7, true}, {5, 10, 9, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "rule " << k.rule << ": " << k.card1 << "," << k.card2);
        setRules({{CASINO_DOUBLEDOWN_ON, k.rule}});
        enter();
        stack({c(k.card1, 1), c(7, 2), c(k.card2, 3), c(10, 4)});
        deal(10);
        EXPECT_EQ(round().actionState.canDD, k.offered);
        EXPECT_EQ(round().canDoubledown(true), k.offered);
    }
}

TEST_F(TableRound, AChallengeChangesNoStatisticAndNoAchievementButEarnsCoins) {
    enter(true);
    for (int i = 0; i < 5; ++i) {
        // The challenge shoe holds four decks.
        const int suit = 1 + i % 4, deck = 1 + i / 4;
        stack({c(10, suit, deck), c(9, suit, deck), c(QUEEN, suit, deck), c(8, suit, deck)});
        deal(10);
        stand();
        round().initHand();
    }
    EXPECT_EQ(stat(STATISTICS_WINS), 0);
    EXPECT_EQ(progress(1), 0);
    EXPECT_EQ(casinoSettings[CASINO_HAND_PLAYED].value, 0);
    EXPECT_EQ(round().hands2, 5);
    EXPECT_EQ(rig->store.coins, std::vector<int>{1});  // the fifth win
}

TEST_F(TableRound, ACustomCasinoKeepsItsCountersButNoStatistics) {
    Global.chosenCasino = 7;
    enter();
    stack({c(10, 1), c(9, 2), c(QUEEN, 1), c(8, 3)});
    deal(10);
    stand();
    EXPECT_EQ(stat(STATISTICS_WINS), 0);
    EXPECT_EQ(progress(2), 0);
    EXPECT_EQ(casinoSettings[CASINO_HAND_PLAYED].value, 1);
    EXPECT_EQ(casinoList[7].bankroll, 10);
    // A bankroll above the best never kept there is not celebrated.
    EXPECT_EQ(rig->presenter.bestBankrolls, 0);
}

// The casino achievements count the career casinos 1 to 6, the chosen one as it stands after
// the hand; a custom casino never counts.
TEST_F(TableRound, TheCasinoAchievementsCountEveryCareerCasino) {
    for (int id = 2; id <= 6; ++id) casinoList[id] = CasinoListEntry{"casino", id, 25, 2500};
    casinoList[4].bankroll = 150;
    casinoList[7] = CasinoListEntry{"custom", 7, 99, 99999};
    casinoList[1] = CasinoListEntry{"casino", 1, 19, 1990};
    enter();
    stack({c(10, 1), c(9, 2), c(QUEEN, 1), c(8, 3)});
    deal(10);
    stand();  // casino 1: 20 hands, 2000 won
    EXPECT_TRUE(unlocked(11));
    EXPECT_TRUE(unlocked(29));   // 120 or more everywhere, casino 4's 150 too
    EXPECT_EQ(progress(8), 5);   // 200 or more: all but casino 4
    EXPECT_EQ(progress(31), 5);  // 2000 or more: the same five
}

TEST_F(TableRound, APracticeVisitKeepsStatisticsAndCountersButAdvancesAchievements) {
    tutorSettings[TUTOR_BASIC_STRATEGY] = 2;
    enter();
    stack({c(10, 1), c(9, 2), c(QUEEN, 1), c(8, 3)});
    deal(10);
    stand();
    EXPECT_EQ(stat(STATISTICS_WINS), 0);
    EXPECT_EQ(stat(STATISTICS_HIDDEN_THINK_NUM), 0);
    EXPECT_EQ(casinoSettings[CASINO_HAND_PLAYED].value, 0);
    EXPECT_EQ(progress(2), 1);
    // With no timed decision on record the think-time achievements make no progress.
    EXPECT_EQ(progress(9), 0);
}

TEST_F(TableRound, TheFirstDecisionIsTimedAndCappedAt30Seconds) {
    enter();
    stack({c(10, 1), c(9, 2), c(2, 1), c(8, 3), c(3, 1)});
    deal(10);
    rig->loop.advance(45000);
    hit();
    EXPECT_EQ(stat(STATISTICS_OVERALL_THINK_TIME), 30000);
    EXPECT_EQ(stat(STATISTICS_HIDDEN_THINK_NUM), 1);
    stand();
    EXPECT_EQ(stat(STATISTICS_HIDDEN_THINK_NUM), 1);
}

TEST_F(TableRound, ATimedDecisionAdvancesTheThinkTimeAchievementsItsAverageIsBelow) {
    // The averages below 6, 4 and 2 seconds; once all three are unlocked a decision moves none,
    // and no popup opens.
    struct Case {
        long long thinkMs;
        bool alreadyUnlocked;
        double six, four, two;  // the progress of each
    };
    const Case cases[] = {
        {1000, false, 1, 1, 1}, {3000, false, 1, 1, 0}, {5000, false, 1, 0, 0},
        {7000, false, 0, 0, 0}, {1000, true, 0, 0, 0},
    };
    for (const Case& t : cases) {
        SetUp();
        const int ids[] = {9, 37, 48};
        if (t.alreadyUnlocked)
            for (int id : ids) achievements[id].value = achievements[id].destination;
        enter();
        stack({c(10, 1), c(9, 2), c(2, 1), c(8, 3), c(3, 1)});
        deal(10);
        rig->loop.advance(t.thinkMs);
        hit();
        const double expected[] = {t.six, t.four, t.two};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(progress(ids[i]),
                      t.alreadyUnlocked ? achievements[ids[i]].destination : expected[i])
                << t.thinkMs << " ms, achievement " << ids[i];
        if (t.alreadyUnlocked) EXPECT_TRUE(round().popupTexts.empty());
    }
}

TEST_F(TableRound, AHandWonWithoutABustAdvancesTheRunsItsStreakIsAbove) {
    // Runs of more than 11 and more than 19 hands without a bust; the won hand adds one.
    struct Case {
        int before;
        bool eleven, nineteen;
    };
    for (const Case& t : {Case{10, false, false}, Case{11, true, false}, Case{18, true, false},
                          Case{19, true, true}}) {
        SetUp();
        enter();
        round().noBustStreak = t.before;
        stack({c(10, 1), c(9, 2), c(QUEEN, 1), c(8, 3)});
        deal(10);
        stand();
        EXPECT_EQ(round().noBustStreak, t.before + 1);
        EXPECT_EQ(progress(15) > 0, t.eleven) << t.before;
        EXPECT_EQ(progress(45) > 0, t.nineteen) << t.before;
    }
}

TEST_F(TableRound, AWinThatBringsTheStreakToThreeOrSixAdvancesItsAchievement) {
    // "Hat trick" (1) and "On fire" (18): the won hand adds one to the streak.
    struct Case {
        int before;
        bool three, six;
    };
    for (const Case& t : {Case{1, false, false}, Case{2, true, false}, Case{3, false, false},
                          Case{5, false, true}, Case{6, false, false}}) {
        SetUp();
        enter();
        round().winStreak = t.before;
        stack({c(10, 1), c(9, 2), c(QUEEN, 1), c(8, 3)});
        deal(10);
        stand();
        EXPECT_EQ(round().winStreak, t.before + 1);
        EXPECT_EQ(progress(1) > 0, t.three) << t.before;
        EXPECT_EQ(progress(18) > 0, t.six) << t.before;
    }
}

TEST_F(TableRound, TheThirtiethSettledHandOfAVisitCountsAPlayDay) {
    enter();
    round().handsThisVisit = 29;
    stack({c(10, 1), c(9, 2), c(QUEEN, 1), c(8, 3)});
    deal(10);
    stand();
    EXPECT_EQ(rig->store.playDayUpdates, 1);
    EXPECT_EQ(progress(ACH_PLAY_DAYS), info[INFO_CONSECUTIVE_ENTERS]);
}

}  // namespace
}  // namespace bj
