/*
 * Rates side bets from the cards as a multiplier, with 0 for a loss, and turns a multiplier into
 * money for the hand's settlement. The evaluators look only at cards and totals; how the main hand
 * ended matters only when the share is worked out, and there only for Bust-It.
 */
#include "table/side_bets.h"

namespace bj {

namespace {

constexpr int QUEEN = 13;
constexpr int HEARTS = 2;

// Bust-It's colour pairs: suits 1 and 4 form one, 2 and 3 the other.
int colourPair(int suit) { return (suit == 1 || suit == 4) ? 1 : 2; }

// Tens and faces count 10; an ace is no third card that pays.
int countOf(int value) {
    if (value == 11) return 0;
    return value > 10 ? 10 : value;
}

}  // namespace

int luckyLadiesMultiplier(bool totals20, CardFace first, CardFace second) {
    if (!totals20) return 0;
    const bool queensOfHearts = first.value == QUEEN && first.suit == HEARTS &&
                                second.value == QUEEN && second.suit == HEARTS;
    // Tested before the general pair, which would pay these two cards only 19.
    if (queensOfHearts) return LUCKY_LADIES_TOP;
    if (first.suit == second.suit) return first.value == second.value ? 19 : 9;
    return 4;
}

int luckyLadiesAgainstDealerBlackjack(int multiplier) {
    return multiplier == LUCKY_LADIES_TOP ? LUCKY_LADIES_TOP_RAISED : multiplier;
}

int super7Multiplier(CardFace first) { return first.value == 7 ? SUPER_SEVEN_PAYS : 0; }

int bustItMultiplier(const CardFace* cards, int count) {
    if (count != 3) return 0;
    // Three eights are tested first, because the third card alone would pay 8 for them whatever
    // their suits.
    if (cards[0].value == 8 && cards[1].value == 8 && cards[2].value == 8) {
        if (cards[0].suit == cards[1].suit && cards[1].suit == cards[2].suit) return 200;
        const int pair = colourPair(cards[0].suit);
        if (colourPair(cards[1].suit) == pair && colourPair(cards[2].suit) == pair) return 50;
        return 8;
    }
    // Other three-card busts are priced by the third card alone: the lower it is, the more it
    // pays, down to a 6.
    switch (countOf(cards[2].value)) {
        case 10:
            return 3;
        case 9:
            return 6;
        case 8:
            return 8;
        case 7:
            return 10;
        case 6:
            return 15;
        default:
            return 0;
    }
}

SideBetShare sideBetShare(SideBetKind kind, HandOutcome outcome, double bet2, int multiplier) {
    if (kind == SideBetKind::None || bet2 <= 0) return {};
    // With a multiplier of 3 and a bet of 10, 40 goes to the bankroll and 30 is counted as won.
    const SideBetShare paid{(multiplier + 1) * bet2, multiplier * bet2};
    const SideBetShare lost{0, -bet2};
    const SideBetShare returned{bet2, 0};
    if (kind != SideBetKind::BustIt) return multiplier > 0 ? paid : lost;
    switch (outcome) {
        case HandOutcome::BonusWon:
        case HandOutcome::LostAtBust:
            // Bust-It's stake comes back, neither won nor lost, when the main hand ended by a
            // bonus or by its own bust.
            return returned;
        case HandOutcome::Won:
            return multiplier > 0 ? paid : lost;
        case HandOutcome::Lost:
        case HandOutcome::Pushed:
            return lost;
    }
    return lost;
}

double sideBetSurrenderLoss(SideBetKind kind, double bet2) {
    if (kind == SideBetKind::None || kind == SideBetKind::BustIt || bet2 <= 0) return 0;
    return bet2;
}

}  // namespace bj
