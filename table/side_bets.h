#pragma once
// The side bets' evaluators and the side-bet share of a hand's settlement: pure functions.

#include <array>

namespace bj {

// The two fields of a card the side bets look at: value 2..14 (11 the ace, 13 the queen) and
// suit 1..4 (2 hearts).
struct CardFace {
    int value = 0;
    int suit = 0;
};

// Which side bet the table offers (CASINO_SIDE_BET 2..5).
enum class SideBetKind { None, BustIt, LuckyLadies, Super7, Blackjack };

constexpr int LUCKY_LADIES_TOP = 125;
constexpr int LUCKY_LADIES_TOP_RAISED = 1000;
constexpr int SUPER_SEVEN_PAYS = 3;
constexpr int BLACKJACK_SIDE_BET_PAYS = 19;

// Lucky Ladies on the player's first two cards; totals20 when either total is 20. 0 when lost.
int luckyLadiesMultiplier(bool totals20, CardFace first, CardFace second);
// A won top prize of two queens of hearts rises when the dealer has blackjack.
int luckyLadiesAgainstDealerBlackjack(int multiplier);
// Super 7: the player's first card alone decides it.
int super7Multiplier(CardFace first);
// Bust-It on the dealer's bust: pays only for a bust with exactly three cards.
int bustItMultiplier(const CardFace* cards, int count);

// How the side bet enters the settlement of a hand. won is the multiplier k the bet pays
// (0 lost); it pays (k + 1) x bet2 into the bankroll and counts k x bet2, a lost bet counts
// -bet2 and moves no money (its stake left the bankroll when it was placed).
struct SideBetShare {
    double credit = 0;  // back into the bankroll
    double result = 0;  // what it adds to the hand's net result, or takes off its loss
};

// Outcome of the main hand for the side-bet step.
enum class HandOutcome { Won, BonusWon, Lost, LostAtBust, Pushed };

// The side-bet step of a settlement; multiplier is intLL, 19 or 0 for the blackjack side bet,
// or bustItMultiplier.
SideBetShare sideBetShare(SideBetKind kind, HandOutcome outcome, double bet2, int multiplier);

// Surrender: a Lucky Ladies, Super 7 or blackjack side bet is lost whole; a Bust-It stake
// moves no money and is not counted.
double sideBetSurrenderLoss(SideBetKind kind, double bet2);

}  // namespace bj
