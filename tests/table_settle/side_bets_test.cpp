// Lucky Ladies, Super 7 and Bust-It, and how a side bet enters a hand's settlement.
#include <gtest/gtest.h>

#include "table/side_bets.h"

namespace bj {
namespace {

// Checks the side bets in two stages: first the cards give a multiplier, then the multiplier, the
// stake and the hand's outcome give the money. A multiplier of 0 means that the bet is lost, and a
// winning one does not include the stake. The ranks used here give the ace 11 and start the
// picture cards at 12, so a rank is not always a card's value: a king is 14 but counts ten.
constexpr int JACK = 12, QUEEN = 13, KING = 14, ACE = 11;

struct LadiesCase {
    const char* what;
    // The caller says whether the two cards total 20; the multiplier function receives this next
    // to the card faces.
    bool totals20;
    CardFace first, second;
    int pays;
};

TEST(LuckyLadies, PaysByTheFirstTwoCardsTotalling20) {
    // The best match sets the price. Two queens of hearts are also an identical pair, yet they pay
    // 125 and not 19. Two cards of one suit that are not identical pay 9, and other hands of 20
    // pay 4.
    const LadiesCase cases[] = {
        {"K and K of one suit", true, {KING, 3}, {KING, 3}, 19},
        {"A and 9 of one suit", true, {ACE, 4}, {9, 4}, 9},
        {"10 and J of two suits", true, {10, 1}, {JACK, 2}, 4},
        {"K and Q of two suits", true, {KING, 1}, {QUEEN, 2}, 4},
        {"queens of hearts", true, {QUEEN, 2}, {QUEEN, 2}, 125},
        {"queens of spades", true, {QUEEN, 1}, {QUEEN, 1}, 19},
        {"10 and 9", false, {10, 1}, {9, 1}, 0},
    };
    for (const LadiesCase& c : cases)
        EXPECT_EQ(luckyLadiesMultiplier(c.totals20, c.first, c.second), c.pays) << c.what;
}

TEST(LuckyLadies, OnlyTheTopPrizeRisesAgainstADealerBlackjack) {
    EXPECT_EQ(luckyLadiesAgainstDealerBlackjack(125), 1000);
    // Smaller prizes and a lost bet pass through unchanged, so the function can be applied to
    // whatever multiplier the deal gave.
    EXPECT_EQ(luckyLadiesAgainstDealerBlackjack(19), 19);
    EXPECT_EQ(luckyLadiesAgainstDealerBlackjack(0), 0);
}

TEST(Super7, OnlyTheFirstCardCounts) {
    EXPECT_EQ(super7Multiplier({7, 1}), 3);
    EXPECT_EQ(super7Multiplier({8, 1}), 0);
}

struct BustItCase {
    const char* what;
    // The cards stand in the order they were dealt, since the third one sets the price.
    std::vector<CardFace> dealer;
    int pays;
};

TEST(BustIt, PaysByTheThirdCardOfAThreeCardBust) {
    // A bust with four cards, such as 10, 2, 4, 9, pays nothing. Three eights pay more by their
    // suits: 200 for one suit, and 50 when suits 1 and 4 or suits 2 and 3 are mixed. Suits 1, 2
    // and 4 cross those pairs, so they get the plain price of 8 for a third card of 8.
    const BustItCase cases[] = {
        {"10, 6, 8", {{10, 1}, {6, 2}, {8, 3}}, 8},
        {"6, 6, king", {{6, 1}, {6, 2}, {KING, 3}}, 3},
        {"5, 8, 9", {{5, 1}, {8, 2}, {9, 3}}, 6},
        {"king, 5, 7", {{KING, 1}, {5, 2}, {7, 3}}, 10},
        {"queen, 6, 6", {{QUEEN, 1}, {6, 2}, {6, 3}}, 15},
        {"10, 7, 5", {{10, 1}, {7, 2}, {5, 3}}, 0},
        {"8, 8, 8 of one suit", {{8, 3}, {8, 3}, {8, 3}}, 200},
        {"8, 8, 8 of suits 1, 4, 4", {{8, 1}, {8, 4}, {8, 4}}, 50},
        {"8, 8, 8 of suits 2, 3, 3", {{8, 2}, {8, 3}, {8, 3}}, 50},
        {"8, 8, 8 of suits 1, 2, 4", {{8, 1}, {8, 2}, {8, 4}}, 8},
        {"10, 2, 4, 9", {{10, 1}, {2, 1}, {4, 1}, {9, 1}}, 0},
    };
    for (const BustItCase& c : cases) {
        EXPECT_EQ(bustItMultiplier(c.dealer.data(), static_cast<int>(c.dealer.size())), c.pays)
            << c.what;
    }
}

struct ShareCase {
    const char* what;
    SideBetKind kind;
    HandOutcome outcome;
    double bet2;
    int multiplier;
    // The money given back, stake included. A bet of 5 at 4 to 1 credits 5 times 5, or 25.
    double credit;
    // The gain or loss after the stake is taken off: 25 credited on a bet of 5 is 20. Without a
    // side bet it is 0, whatever amount is passed.
    double result;
};

TEST(SideBetShare, WonPaysKPlusOneLostCountsItsStake) {
    // The outcome of the hand matters for Bust-It, while the other bets are paid even on a lost
    // hand. On a bonus win Bust-It ignores its multiplier of 8 and returns the 10 staked. At the
    // player's own bust it is returned too, but on a push or a later loss the stake is gone.
    const ShareCase cases[] = {
        {"Lucky Ladies 4 on a lost hand", SideBetKind::LuckyLadies, HandOutcome::Lost, 5, 4, 25,
         20},
        {"Lucky Ladies lost", SideBetKind::LuckyLadies, HandOutcome::Won, 5, 0, 0, -5},
        {"Super 7 on a push", SideBetKind::Super7, HandOutcome::Pushed, 10, 3, 40, 30},
        {"blackjack side bet", SideBetKind::Blackjack, HandOutcome::Lost, 10, 19, 200, 190},
        {"Bust-It on a plain win", SideBetKind::BustIt, HandOutcome::Won, 10, 8, 90, 80},
        {"Bust-It lost on a plain win", SideBetKind::BustIt, HandOutcome::Won, 10, 0, 0, -10},
        {"Bust-It on a bonus win comes back", SideBetKind::BustIt, HandOutcome::BonusWon, 10, 8, 10,
         0},
        {"Bust-It at the player's bust comes back", SideBetKind::BustIt, HandOutcome::LostAtBust,
         10, 0, 10, 0},
        {"Bust-It on a hand lost later", SideBetKind::BustIt, HandOutcome::Lost, 10, 0, 0, -10},
        {"Bust-It on a push", SideBetKind::BustIt, HandOutcome::Pushed, 10, 0, 0, -10},
        {"no side bet", SideBetKind::None, HandOutcome::Won, 10, 3, 0, 0},
        {"a side bet of 0", SideBetKind::LuckyLadies, HandOutcome::Won, 0, 19, 0, 0},
    };
    for (const ShareCase& c : cases) {
        const SideBetShare s = sideBetShare(c.kind, c.outcome, c.bet2, c.multiplier);
        EXPECT_DOUBLE_EQ(s.credit, c.credit) << c.what;
        EXPECT_DOUBLE_EQ(s.result, c.result) << c.what;
    }
}

TEST(SideBetShare, ASurrenderLosesTheSideBetButNotBustIt) {
    EXPECT_DOUBLE_EQ(sideBetSurrenderLoss(SideBetKind::LuckyLadies, 5), 5);
    EXPECT_DOUBLE_EQ(sideBetSurrenderLoss(SideBetKind::Blackjack, 5), 5);
    // Zero here means that a surrender adds nothing to the loss for Bust-It, while the other two
    // bets lose their full 5.
    EXPECT_DOUBLE_EQ(sideBetSurrenderLoss(SideBetKind::BustIt, 5), 0);
}

}  // namespace
}  // namespace bj
