// The player's turn and the dealer's play on stacked shoes: what the bet box shows while
// the hands are played, and rounds whose dealer cards or pairs of aces take unusual roads.
#include <gtest/gtest.h>

#include <vector>

#include "app/records.h"
#include "app/setting_ids.h"
#include "app/texts.h"
#include "round_fixture.h"

namespace bj {
namespace {

using testkit::ACE;
using testkit::c;
using testkit::KING;
using testkit::QUEEN;
using testkit::setRules;
using testkit::TableRound;

TEST_F(TableRound, WhileSplitHandsArePlayedTheBetBoxShowsTheBaseBet) {
    enter();
    stack({c(8, 1), c(6, 1), c(8, 2), c(10, 1),  // the deal: 8,8 against 6 and a hole 10
           c(3, 1), c(10, 2),                    // hand 1: 8,3 doubles and draws a 10
           c(9, 1),                              // hand 2: 8,9 stands
           c(KING, 1)});                         // the dealer: 16 draws a king and busts
    deal(10);
    EXPECT_EQ(rig->presenter.betText, "10");
    split();
    EXPECT_EQ(rig->presenter.betText, "10");
    EXPECT_DOUBLE_EQ(round().inBet(), 20);
    doubleDown();
    EXPECT_EQ(rig->presenter.betText, "10");
    EXPECT_DOUBLE_EQ(round().inBet(), 30);
    stand();
    // Hand 2 is settled first: the box then shows what is still in play, hand 1's 20.
    ASSERT_TRUE(playerHand(2).isDeclared);
    EXPECT_EQ(rig->presenter.betText, "20");
}

TEST_F(TableRound, OnAFaceUpTableTheDealerPlaysAfterTheLastSplitHandIsSettledInPlay) {
    // Both dealer cards face up (5, 6). Hand 1 stands on 18; hand 2, the hand played last, is
    // settled during play. NEXT must bring the dealer's turn: 11 draws a ten to 21 and beats
    // hand 1, where a comparison with the dealer's first two cards would have paid it.
    struct Case {
        const char* name;
        bool surrenders;
        double bankroll;  // 1000 - 20 in play, the surrender returning half of hand 2's 10
    };
    for (const Case& k : {Case{"bust", false, 980}, Case{"surrender", true, 985}}) {
        SCOPED_TRACE(k.name);
        setRules({{CASINO_DEALER_FIRST_CARDS_FACE_UP, 1}, {CASINO_SURRENDER_OPTIONS, 5}});
        enter();
        stack({c(8, 1), c(5, 1), c(8, 2), c(6, 1), c(10, 1), c(10, 2), c(KING, 1), c(10, 3)});
        deal(10);
        split();
        stand();
        ASSERT_EQ(round().currentHand, 2);
        if (k.surrenders)
            surrender();
        else
            hit();
        ASSERT_TRUE(playerHand(2).isDeclared);
        EXPECT_EQ(round().dealCaption, NEXT);
        next();
        EXPECT_EQ(round().tableHands[SIDE_DEALER][1].cardNumber.size(), 3u);
        EXPECT_EQ(round().currentHand, 1);
        EXPECT_TRUE(playerHand(1).isDeclared);
        EXPECT_DOUBLE_EQ(round().bankroll, k.bankroll);
        EXPECT_EQ(round().dealCaption, DEAL);
    }
}

TEST_F(TableRound, APairOfAcesUnderTheTwoAcesRuleIsPlayedAsABlackjack) {
    // Under CASINO_2_ACES_BLACKJACK a first pair of aces totals 2 or 12 and still is a
    // blackjack: the dealer's never draws on, the player's stands by itself and wins at 3:2.
    struct Case {
        const char* name;
        int noHole;
        std::vector<int> cards;
        int insurance;       // the answer to "Take insurance ?", 0 when not asked
        int decisions;       // decisions offered to the player
        double bankroll;     // after the round, from 1000 with a bet of 10
        size_t dealerCards;  // the dealer's cards when the hand is settled
    };
    const Case cases[] = {
        // No hole card: 10,8 stands; the dealer's A,A is a blackjack and draws no K, Q (bust).
        {"dealer aces",
         2,
         {c(10, 1), c(ACE, 1), c(8, 2), c(ACE, 2), c(KING, 1), c(QUEEN, 1)},
         2,
         1,
         990,
         2},
        // A,A against a ten: the dealer turns 10,7 and stops; the blackjack beats 17.
        {"player aces against a ten", 1, {c(ACE, 1), c(10, 1), c(ACE, 2), c(7, 1)}, 0, 0, 1015, 2},
        // A,A against an ace with insurance taken and lost at the peek: no decision follows.
        {"player aces after insurance",
         1,
         {c(ACE, 1), c(ACE, 2), c(ACE, 3), c(7, 1)},
         1,
         0,
         1010,
         2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        setRules({{CASINO_2_ACES_BLACKJACK, 1}, {CASINO_NO_HOLE_CARD, k.noHole}});
        enter();
        stack(k.cards);
        deal(10);
        if (k.insurance) answer(k.insurance);
        if (!playerHand(1).isDeclared && round().actionState.canStand) stand();
        EXPECT_EQ(rig->presenter.decisionsOffered(), k.decisions);
        ASSERT_TRUE(playerHand(1).isDeclared);
        EXPECT_EQ(round().tableHands[SIDE_DEALER][1].cardNumber.size(), k.dealerCards);
        EXPECT_DOUBLE_EQ(round().bankroll, k.bankroll);
    }
}

}  // namespace
}  // namespace bj
