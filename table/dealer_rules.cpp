/*
 * Decides who wins a player hand, with one function for an ordinary dealer hand and another for a
 * dealer blackjack.
 */
#include "table/dealer_rules.h"

#include "table/rules.h"

namespace bj {

int compareHands(const HandTotals& player, const HandTotals& dealer, int bustPushOption,
                 bool player21AlwaysWins) {
    const bool dealerBust = isBustTotals(dealer);
    if (isBustTotals(player)) {
        if (bustPushOption == 2 && dealerBust) return WINNER_PUSH;
        // Two busts compare by hard total: under option 3 a player's 24 pushes a dealer's 26 but
        // loses to a dealer's 23.
        if (bustPushOption == 3 && dealerBust && bestTotal(dealer) > bestTotal(player))
            return WINNER_PUSH;
        return SIDE_DEALER;
    }
    if (dealerBust) return SIDE_PLAYER;
    const int p = bestTotal(player);
    const int d = bestTotal(dealer);
    if (p != d) return p > d ? SIDE_PLAYER : SIDE_DEALER;
    return player21AlwaysWins && totalsAre21(player) ? SIDE_PLAYER : WINNER_PUSH;
}

int dealerBlackjackOutcome(int bjWin, bool handIs21, bool playerBlackjack,
                           bool player21AlwaysWins) {
    // Option 3 is tested first, so player21AlwaysWins cannot override it.
    if (bjWin == 3 || !handIs21) return SIDE_DEALER;
    return (playerBlackjack && bjWin == 2) || player21AlwaysWins ? SIDE_PLAYER : WINNER_PUSH;
}

}  // namespace bj
