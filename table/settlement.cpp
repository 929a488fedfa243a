/*
 * Works out the amounts a settlement is built from: bonus prices, insurance, surrender and the
 * stakes returned on a dealer blackjack. Nothing here keeps state. settleHand in the header asks
 * for the refund itself and combines it with the side bet's share, while bonus winnings reach it
 * already computed.
 */
#include "table/settlement.h"

#include <cmath>

#include "table/rules.h"

namespace bj {

double superBonusAmount(double baseBet) { return baseBet < 25 ? 1000 : 5000; }

double sevensMultiplier(int is777_678) {
    switch (is777_678) {
        case 1:
            return 1.5;
        case 2:
            return 2;
        case 3:
            return 3;
        default:
            return 0;
    }
}

double bonusWinnings(BonusMarkers m, const BonusPrices& prices, double baseBet) {
    // The fixed amount wins over any multiplier marker set with it; below, the first match pays
    // alone and nothing is added up.
    if (m.superBonus) return superBonusAmount(baseBet);
    double multiplier = 0;
    if (m.sixCard20) {
        multiplier = prices.sixCard20;
    } else if (m.nCard21 >= 5 && m.nCard21 <= 7) {
        multiplier = prices.nCard21[static_cast<size_t>(m.nCard21 - 5)];
    } else if (m.charlie) {
        multiplier = prices.charlie;
    } else if (m.blackjack) {
        multiplier = prices.blackjack;
    } else {
        multiplier = sevensMultiplier(m.sevens);
    }
    return baseBet * multiplier;
}

// Reads exactly three cards, so the caller must have that many.
SevensHand evaluateSevens(const CardFace* c) {
    SevensHand h;
    int sixes = 0, sevens = 0, eights = 0;
    for (int i = 0; i < 3; ++i) {
        sixes += c[i].value == 6;
        sevens += c[i].value == 7;
        eights += c[i].value == 8;
    }
    h.threeSevens = sevens == 3;
    h.sixSevenEight = sixes == 1 && sevens == 1 && eights == 1;
    const bool oneSuit = c[0].suit == c[1].suit && c[1].suit == c[2].suit;
    h.suitClass = !oneSuit ? 1 : (c[0].suit == 1 ? 3 : 2);
    return h;
}

double noHoleRefund(int noHole, int handIndex, bool split, double handBet, double doubleBet,
                    bool blackjackLossTaken) {
    // Only the hand's own stakes come back, never what its side bet did.
    switch (noHole) {
        case 5:
            // Under option 5 the first hand lost to the blackjack gets nothing; settleHand then
            // sets the flag, and later hands are refunded as under option 3.
            if (!blackjackLossTaken) return 0;
            [[fallthrough]];
        case 3:
            // With 10 bet and 10 doubled on each split hand, the second gets 20 back and the first
            // only its double, 10.
            if (split && handIndex > 1) return handBet + doubleBet;
            return handIndex == 1 ? doubleBet : 0;
        case 4:
            return doubleBet;
        default:
            return 0;
    }
}

double insuranceStake(double baseBet) { return std::floor(baseBet / 2); }

double insuranceReturn(double baseBet, double insurancePays) {
    const double stake = insuranceStake(baseBet);
    // A bet of 25 insures for 12; at 2 to 1 that returns 24 + 12 = 36.
    return stake * insurancePays + stake;
}

SurrenderResult surrenderMoney(double handBet, double doubleBet, SideBetKind sideBet,
                               bool sideBetDue, double bet2) {
    SurrenderResult r;
    r.credit = (handBet + doubleBet) / 2;
    r.loss = r.credit + (sideBetDue ? sideBetSurrenderLoss(sideBet, bet2) : 0);
    return r;
}

}  // namespace bj
