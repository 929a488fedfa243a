#pragma once
// The dealer's drawing rule and the comparison of a player hand with the dealer's: pure
// functions of the two hands' totals (value[1] hard, value[2] soft) and the house rules.

#include "table/hand.h"

namespace bj {

// Either total is exactly 21.
inline bool totalsAre21(const HandTotals& value) { return value[1] == 21 || value[2] == 21; }

// What the dealer's stop rule looks at besides the totals.
struct DealerStopInput {
    HandTotals dealer{};
    bool dealerHasAce = false;  // a card that may count 1 or 11
    int dealerCards = 0;
    bool hitSoft17 = false;  // h17
    bool playerBlackjack = false;
    bool dealerBlackjack = false;  // the dealer's two cards are a blackjack (a pair of aces too)
};

// True when the dealer stands (checkDealerStop). Inline: asked before every dealer card.
inline bool checkDealerStop(const DealerStopInput& in) {
    const int hard = in.dealer[1];
    const int soft = in.dealer[2];
    if (in.playerBlackjack && in.dealerCards > 1) return true;
    // A blackjack is never drawn to, also a pair of aces under the two-aces rule (soft 12).
    if (in.dealerBlackjack) return true;
    if (hard < 17 && soft < 17) return false;
    if (hard > 17) return true;
    if (in.hitSoft17 && in.dealerHasAce && soft == 17) return false;
    return hard >= 17 || (soft >= 17 && soft <= 21);
}

// The comparison after the dealer has played, the dealer-blackjack case aside (calcWinner):
// SIDE_DEALER, SIDE_PLAYER or WINNER_PUSH. bustPushOption is CASINO_BUST_PUSH_ON.
int compareHands(const HandTotals& player, const HandTotals& dealer, int bustPushOption,
                 bool player21AlwaysWins);

// The outcome of a hand against a dealer blackjack; bjWin is CASINO_BLACKJACK_OPTIONS, a rule
// of the casino: 3, the dealer's blackjack beats every hand; 2, a player blackjack beats it and
// any other player 21 pushes it; any other value, every player 21 pushes it. A 21 under
// player21AlwaysWins wins except under 3. A hand that is not 21 loses.
int dealerBlackjackOutcome(int bjWin, bool handIs21, bool playerBlackjack, bool player21AlwaysWins);

// Either side's blackjack: a two-card 21, or, under the two-aces rule, a first pair of aces.
inline bool isBlackjack(int cards, const HandTotals& value, bool aceAceBlackjack,
                        bool firstTwoAreAces) {
    return (cards == 2 && totalsAre21(value)) || (aceAceBlackjack && firstTwoAreAces);
}

}  // namespace bj
