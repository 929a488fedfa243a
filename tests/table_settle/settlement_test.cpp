// The money of one settlement: payouts, bonuses, side bets inside a hand's result, the
// refunds of a dealer blackjack on tables without a hole card, insurance and surrender.
#include <gtest/gtest.h>

#include "table/rules.h"
#include "table/settlement.h"

namespace bj {
namespace {

// Follows the money of one hand from its stakes to the amounts that a settlement reports. This
// helper fills in the outcome and the bets and leaves side bet, insurance, split and dealer
// blackjack at their defaults, so each test sets just the fields it is about and passes the input
// to settleHand. The stakes count as already taken from the bankroll: credit is what goes back,
// stake included, while net and loss describe the gain or loss. Several tests change one input
// step by step, so the order of their lines matters.
SettlementInput hand(int outcome, double handBet, double doubleBet = 0) {
    SettlementInput in;
    in.outcome = outcome;
    in.handBet = handBet;
    in.doubleBet = doubleBet;
    in.baseBet = handBet;
    return in;
}

TEST(Settlement, PlainWinsPayTwiceTheStake) {
    // A plain win of 10: bankroll + 20, N = 10; a doubled win of 10 + 10: + 40, N = 20.
    SettlementResult r = settleHand(hand(SIDE_PLAYER, 10));
    EXPECT_DOUBLE_EQ(r.credit, 20);
    EXPECT_DOUBLE_EQ(r.net, 10);
    EXPECT_DOUBLE_EQ(r.counted, 10);
    r = settleHand(hand(SIDE_PLAYER, 10, 10));
    EXPECT_DOUBLE_EQ(r.credit, 40);
    EXPECT_DOUBLE_EQ(r.net, 20);
}

TEST(Settlement, APushReturnsTheStakeAndCountsNothing) {
    const SettlementResult r = settleHand(hand(WINNER_PUSH, 10, 10));
    EXPECT_DOUBLE_EQ(r.credit, 20);
    EXPECT_DOUBLE_EQ(r.counted, 0);
    EXPECT_DOUBLE_EQ(r.floating, 0);
    // Savings move on a push although nothing is counted: a stake of 20 gives 10, the opposite of
    // the -10 for the same hand when it is lost.
    EXPECT_DOUBLE_EQ(r.savings, 10);
}

TEST(Settlement, ALossPaysNothingBack) {
    const SettlementResult r = settleHand(hand(SIDE_DEALER, 10, 10));
    EXPECT_DOUBLE_EQ(r.credit, 0);
    // The loss is a positive number and counted carries the sign, so the same 20 appears as -20
    // below.
    EXPECT_DOUBLE_EQ(r.loss, 20);
    EXPECT_DOUBLE_EQ(r.counted, -20);
    EXPECT_DOUBLE_EQ(r.floating, -20);
    EXPECT_DOUBLE_EQ(r.savings, -10);  // minus (loss - half stake)
}

struct BonusCase {
    const char* what;
    // Each row names the markers it needs, and the others keep their defaults.
    BonusMarkers markers;
    double baseBet;
    // The bonus without the stake: 15 for a blackjack at 3:2 on 10. The settlement adds the stake
    // of 10 and credits 25.
    double winnings;
};

TEST(Bonus, EachBonusPaysItsMultiplierOfTheBaseBet) {
    BonusPrices prices;
    prices.sixCard20 = payoutMultipliers(5);  // 2
    // The three slots stand for 21 with five, six and seven cards, in that order. On a base bet of
    // 10 they give 10, 15 and 30.
    prices.nCard21 = {payoutMultipliers(2), payoutMultipliers(4),
                      payoutMultipliers(6)};  // 1, 1.5, 3
    prices.charlie = payoutMultipliers(3);    // 1.2
    prices.blackjack = payoutMultipliers(4);  // 3:2
    // Bonuses do not add up. A six-card 20 that is also a Charlie pays 2 times 10, not 20 plus 12.
    // The Super Bonus is a fixed sum in place of a multiplier: 1000 on a bet of 24 and 5000 on 25.
    const BonusCase cases[] = {
        {"blackjack at 3:2", {.blackjack = true}, 10, 15},
        {"six-card 20", {.sixCard20 = true}, 10, 20},
        {"five-card 21", {.nCard21 = 5}, 10, 10},
        {"six-card 21", {.nCard21 = 6}, 10, 15},
        {"seven-card 21", {.nCard21 = 7}, 10, 30},
        {"Charlie", {.charlie = true}, 10, 12},
        {"6-7-8 mixed suits", {.sevens = 1}, 10, 15},
        {"6-7-8 of suit 2", {.sevens = 2}, 10, 20},
        {"7-7-7 of suit 1", {.sevens = 3}, 10, 30},
        {"six-card 20 before a Charlie", {.sixCard20 = true, .charlie = true}, 10, 20},
        {"Super Bonus on 24", {.superBonus = true}, 24, 1000},
        {"Super Bonus on 25", {.superBonus = true}, 25, 5000},
        {"Super Bonus replaces a multiplier", {.blackjack = true, .superBonus = true}, 10, 1000},
    };
    for (const BonusCase& c : cases) {
        EXPECT_DOUBLE_EQ(bonusWinnings(c.markers, prices, c.baseBet), c.winnings) << c.what;
    }
}

TEST(Bonus, ABlackjackOnTenAtThreeToTwoPays25) {
    SettlementInput in = hand(SIDE_PLAYER, 10);
    in.bonus.blackjack = true;
    // The marker tells settleHand that this is a bonus win, and the amount comes from the caller.
    // Both must be set together.
    in.bonusWinnings = 10 * payoutMultipliers(4);
    const SettlementResult r = settleHand(in);
    EXPECT_DOUBLE_EQ(r.credit, 25);
    EXPECT_DOUBLE_EQ(r.net, 15);
    // Even money (options 1 and 2): + 20, N = 10.
    in.bonusWinnings = 10 * payoutMultipliers(2);
    EXPECT_DOUBLE_EQ(settleHand(in).credit, 20);
}

TEST(Bonus, SevensRecognisesTheHandAndItsSuits) {
    // A card is written as its rank and then its suit.
    const CardFace sevensOfSpades[] = {{7, 1}, {7, 1}, {7, 1}};
    const CardFace mixed678[] = {{6, 1}, {7, 2}, {8, 3}};
    // The cards are out of order on purpose: 8, 6, 7 must be recognised just like 6, 7, 8.
    const CardFace hearts678[] = {{8, 2}, {6, 2}, {7, 2}};
    const CardFace other[] = {{7, 1}, {7, 1}, {6, 1}};
    SevensHand h = evaluateSevens(sevensOfSpades);
    EXPECT_TRUE(h.threeSevens);
    EXPECT_EQ(h.suitClass, 3);
    h = evaluateSevens(mixed678);
    EXPECT_TRUE(h.sixSevenEight);
    EXPECT_EQ(h.suitClass, 1);
    h = evaluateSevens(hearts678);
    EXPECT_TRUE(h.sixSevenEight);
    // The suit class sets the price: 1 for mixed suits, 2 for three cards of suit 2 and 3 for
    // three of suit 1. These are the values that the sevens marker takes in the bonus table above.
    EXPECT_EQ(h.suitClass, 2);
    h = evaluateSevens(other);
    EXPECT_FALSE(h.threeSevens || h.sixSevenEight);
}

TEST(SideBetInSettlement, AWonLuckyLadiesOnALostHandTurnsTheLossIntoAGain) {
    // Lucky Ladies of 5 that won 4, on a hand that loses 10: 25 back, L = 10 - 20 = -10.
    SettlementInput in = hand(SIDE_DEALER, 10);
    in.sideBet = SideBetKind::LuckyLadies;
    // Naming the kind of side bet and its stake is not enough; this flag makes the bet part of
    // this hand's settlement.
    in.sideBetDue = true;
    in.bet2 = 5;
    in.sideMultiplier = 4;
    const SettlementResult r = settleHand(in);
    EXPECT_DOUBLE_EQ(r.credit, 25);
    EXPECT_DOUBLE_EQ(r.loss, -10);
    EXPECT_DOUBLE_EQ(r.counted, 10);
}

TEST(SideBetInSettlement, TheTopLadiesPrizeAgainstADealerBlackjack) {
    SettlementInput in = hand(SIDE_DEALER, 10);
    in.sideBet = SideBetKind::LuckyLadies;
    in.sideBetDue = true;
    in.bet2 = 5;
    // The multiplier is already the raised one, and settleHand pays what it is given: 5 times 1000
    // plus the stake of 5. The 10 on the hand itself is lost.
    in.sideMultiplier = 1000;
    in.dealerBlackjack = true;
    EXPECT_DOUBLE_EQ(settleHand(in).credit, 5 + 5000);
}

TEST(SideBetInSettlement, ASideBetNotDueWithThisHandMovesNothing) {
    SettlementInput in = hand(SIDE_PLAYER, 10);
    in.sideBet = SideBetKind::LuckyLadies;
    // The side bet has a stake and a winning multiplier but is not marked as due. If it were, 5
    // times 10 would be credited on top of the 20.
    in.bet2 = 5;
    in.sideMultiplier = 9;
    const SettlementResult r = settleHand(in);
    EXPECT_DOUBLE_EQ(r.credit, 20);
    EXPECT_DOUBLE_EQ(r.net, 10);
}

TEST(SideBetInSettlement, BustItOnAPlainWinABonusWinAndAPush) {
    SettlementInput in = hand(SIDE_PLAYER, 10);
    in.sideBet = SideBetKind::BustIt;
    in.sideBetDue = true;
    in.bet2 = 10;
    in.sideMultiplier = 8;
    SettlementResult r = settleHand(in);
    // The hand returns 20 and the side bet returns its stake of 10 plus 8 times 10.
    EXPECT_DOUBLE_EQ(r.credit, 20 + 90);
    EXPECT_DOUBLE_EQ(r.net, 10 + 80);
    EXPECT_TRUE(r.sideBetPaid);
    // A win by total without a dealer bust loses it.
    in.sideMultiplier = 0;
    r = settleHand(in);
    EXPECT_DOUBLE_EQ(r.credit, 20);
    // The 10 won on the hand and the 10 lost on the side bet cancel out.
    EXPECT_DOUBLE_EQ(r.net, 0);
    // A bonus win gives its stake back and leaves N alone.
    in.bonus.blackjack = true;
    in.bonusWinnings = 10;
    r = settleHand(in);
    EXPECT_DOUBLE_EQ(r.credit, 20 + 10);
    EXPECT_DOUBLE_EQ(r.net, 10);
    // A push moves nothing; the floating amount shows the side bet lost.
    in = hand(WINNER_PUSH, 10);
    in.sideBet = SideBetKind::BustIt;
    in.sideBetDue = true;
    in.bet2 = 10;
    r = settleHand(in);
    EXPECT_DOUBLE_EQ(r.credit, 10);
    EXPECT_DOUBLE_EQ(r.floating, -10);
    EXPECT_DOUBLE_EQ(r.counted, 0);
}

TEST(SideBetInSettlement, BustItComesBackWhenThePlayerBusts) {
    SettlementInput in = hand(SIDE_DEALER, 10);
    in.sideBet = SideBetKind::BustIt;
    in.sideBetDue = true;
    in.bet2 = 10;
    // Separates a hand that ended with the player's own bust from one lost after the dealer
    // played. In the first case the side bet's 10 comes back and the loss is the hand's 10; in the
    // second both stakes are lost, 20 in all.
    in.settledAtBust = true;
    SettlementResult r = settleHand(in);
    EXPECT_DOUBLE_EQ(r.credit, 10);
    EXPECT_DOUBLE_EQ(r.loss, 10);
    in.settledAtBust = false;
    r = settleHand(in);
    EXPECT_DOUBLE_EQ(r.credit, 0);
    EXPECT_DOUBLE_EQ(r.loss, 20);
}

struct RefundCase {
    const char* what;
    int noHole;
    int handIndex;
    bool split;
    double handBet, doubleBet;
    // Tells whether an earlier hand of the same round has already lost to this blackjack. The rows
    // for option 5 depend on it.
    bool lossTaken;
    double refund;
};

TEST(NoHoleRefunds, ADealerBlackjackGivesStakesBackByTheOption) {
    // Under option 3 a later split hand gets its whole stake back, 20 when doubled, while hand 1
    // gets back just the 10 of its double. Option 4 returns the double and leaves a split bet
    // lost. Under option 5 the first loss stands, and after it a split hand gets its 10 back.
    const RefundCase cases[] = {
        {"hole-card table", 1, 2, true, 10, 0, false, 0},
        {"option 2", 2, 2, true, 10, 0, false, 0},
        {"option 3, split hand 2", 3, 2, true, 10, 0, false, 10},
        {"option 3, split hand 4 doubled", 3, 4, true, 10, 10, false, 20},
        {"option 3, hand 1 split and doubled", 3, 1, true, 10, 10, false, 10},
        {"option 3, hand 1 not doubled", 3, 1, false, 10, 0, false, 0},
        {"option 4, doubled", 4, 1, false, 10, 10, false, 10},
        {"option 4, split not doubled", 4, 2, true, 10, 0, false, 0},
        {"option 5, the first loss", 5, 2, true, 10, 0, false, 0},
        {"option 5, a later split hand", 5, 2, true, 10, 0, true, 10},
        {"option 5, a later hand 1 doubled", 5, 1, true, 10, 10, true, 10},
    };
    for (const RefundCase& c : cases) {
        EXPECT_DOUBLE_EQ(
            noHoleRefund(c.noHole, c.handIndex, c.split, c.handBet, c.doubleBet, c.lossTaken),
            c.refund)
            << c.what;
    }
}

TEST(NoHoleRefunds, SplitHandsAgainstABlackjackUnderOptions3And5) {
    // Hand 2 (split, 10) and hand 1 (split and doubled, 10 + 10), hand 2 settled first.
    SettlementInput hand2 = hand(SIDE_DEALER, 10);
    hand2.handIndex = 2;
    hand2.split = true;
    hand2.dealerBlackjack = true;
    // This hand keeps the default hand index and is treated as hand 1, so a refund covers its
    // double and not its first bet.
    SettlementInput hand1 = hand(SIDE_DEALER, 10, 10);
    hand1.split = true;
    hand1.dealerBlackjack = true;

    hand2.noHole = hand1.noHole = 3;
    SettlementResult r2 = settleHand(hand2);
    SettlementResult r1 = settleHand(hand1);
    EXPECT_DOUBLE_EQ(r2.credit, 10);
    EXPECT_DOUBLE_EQ(r2.loss, 0);
    EXPECT_DOUBLE_EQ(r1.credit, 10);
    EXPECT_DOUBLE_EQ(r1.loss, 10);

    hand2.noHole = hand1.noHole = 5;
    r2 = settleHand(hand2);
    EXPECT_DOUBLE_EQ(r2.credit, 0);
    EXPECT_DOUBLE_EQ(r2.loss, 10);
    // The check stops the test on failure, because the settlement of hand 1 below depends on this
    // flag.
    ASSERT_TRUE(r2.blackjackLossTaken);
    // The caller carries the flag from one hand to the next. It tells hand 1 that the one loss of
    // option 5 has been taken, so the hands must be settled in sequence.
    hand1.blackjackLossTaken = r2.blackjackLossTaken;
    r1 = settleHand(hand1);
    EXPECT_DOUBLE_EQ(r1.credit, 10);
    EXPECT_DOUBLE_EQ(r1.loss, 10);
}

TEST(NoHoleRefunds, TheRefundIsTheHandsOwnStakeNeverTheSideBetsResult) {
    // A split hand 2 of 10 whose deal won Lucky Ladies 4 on 5: the side bet pays 25 and the
    // refund is the 10 of the hand, so the hand gains 20 in all.
    SettlementInput in = hand(SIDE_DEALER, 10);
    in.handIndex = 2;
    in.split = true;
    in.dealerBlackjack = true;
    in.noHole = 3;
    in.sideBet = SideBetKind::LuckyLadies;
    in.sideBetDue = true;
    in.bet2 = 5;
    in.sideMultiplier = 4;
    const SettlementResult r = settleHand(in);
    EXPECT_DOUBLE_EQ(r.credit, 35);
    // A negative loss is a gain. The 10 lost on the hand is cancelled by its refund, and the side
    // bet's gain of 20 remains.
    EXPECT_DOUBLE_EQ(r.loss, -20);
}

TEST(Settlement, InsuranceWinningsComeOffTheShownLossOnly) {
    SettlementInput in = hand(SIDE_DEALER, 10);
    in.dealerBlackjack = true;
    in.insuranceWon = true;
    in.insuranceWinnings = 10;
    const SettlementResult r = settleHand(in);
    EXPECT_DOUBLE_EQ(r.loss, 10);
    EXPECT_DOUBLE_EQ(r.counted, -10);
    // The floating amount sets the 10 won on insurance against the 10 lost, while loss and counted
    // still show the hand alone.
    EXPECT_DOUBLE_EQ(r.floating, 0);
}

TEST(Insurance, CostsHalfTheBetRoundedDown) {
    // Half of 15 is 7.5, which becomes 7. A win at 2 to 1 then returns 7 times 3, or 21, and at
    // 2.5 it returns 7 times 3.5. A bet of 1 rounds down to no insurance at all.
    EXPECT_DOUBLE_EQ(insuranceStake(15), 7);
    EXPECT_DOUBLE_EQ(insuranceReturn(15, 2), 21);
    EXPECT_DOUBLE_EQ(insuranceReturn(15, 2.5), 24.5);
    EXPECT_DOUBLE_EQ(insuranceStake(1), 0);
}

TEST(Surrender, ReturnsHalfTheStakeAndLosesASideBetWhole) {
    // The double belongs to the stake, so half of 10 plus 10 is returned.
    SurrenderResult r = surrenderMoney(10, 10, SideBetKind::None, false, 0);
    EXPECT_DOUBLE_EQ(r.credit, 10);
    EXPECT_DOUBLE_EQ(r.loss, 10);
    r = surrenderMoney(10, 0, SideBetKind::LuckyLadies, true, 5);
    EXPECT_DOUBLE_EQ(r.credit, 5);
    // Half the hand's bet and the whole side bet make up this 10. With the side bet flag off, as
    // in the next call, the loss is the 5 from the hand.
    EXPECT_DOUBLE_EQ(r.loss, 10);
    r = surrenderMoney(10, 0, SideBetKind::LuckyLadies, false, 5);
    EXPECT_DOUBLE_EQ(r.loss, 5);
    // Bust-It is the exception: even with the flag on, its 5 is not part of the loss.
    r = surrenderMoney(10, 0, SideBetKind::BustIt, true, 5);
    EXPECT_DOUBLE_EQ(r.loss, 5);
}

}  // namespace
}  // namespace bj
