#include "table/dealer_rules.h"

#include "table/rules.h"

namespace bj {

bool checkDealerStop(const DealerStopInput& in) {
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

int compareHands(const HandTotals& player, const HandTotals& dealer, int bustPushOption,
                 bool player21AlwaysWins) {
    const bool dealerBust = isBustTotals(dealer);
    if (isBustTotals(player)) {
        if (bustPushOption == 2 && dealerBust) return WINNER_PUSH;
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
    if (bjWin == 3 || !handIs21) return SIDE_DEALER;
    return (playerBlackjack && bjWin == 2) || player21AlwaysWins ? SIDE_PLAYER : WINNER_PUSH;
}

}  // namespace bj
