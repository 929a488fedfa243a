#pragma once
// The money of one settlement: bonus prices, the win, loss and push of a hand with its side
// bet and the dealer-blackjack refunds, the surrender. Pure functions; the round engine applies
// their results to the bankroll, the counters and the statistics.

#include <array>

#include "table/rules.h"
#include "table/side_bets.h"

namespace bj {

// The bonus markers of the hand being settled, as the bonus tests leave them.
struct BonusMarkers {
    bool sixCard20 = false;   // isBonus20_6_cards
    int nCard21 = 0;          // isBonus21_n_cards: 0, 5, 6 or 7
    bool charlie = false;     // isCharlie
    bool blackjack = false;   // the player flag of blackjackFlags
    int sevens = 0;           // is777_678: 0; 1 mixed suits; 2 one suit of 2..4; 3 all of suit 1
    bool superBonus = false;  // isSuperBonus
};

inline bool isBonusWin(const BonusMarkers& m) {
    return m.sixCard20 || m.nCard21 > 0 || m.charlie || m.blackjack || m.sevens > 0 || m.superBonus;
}

// The multipliers of the casino's bonus options (payoutMultipliers already applied).
struct BonusPrices {
    double sixCard20 = 0;
    std::array<double, 3> nCard21{};  // five, six, seven cards
    double charlie = 0;
    double blackjack = 1;
};

// What a bonus win pays on top of the returned stake: baseBet times the multiplier of the
// first marker set (six-card 20, n-card 21, Charlie, blackjack, 7-7-7 / 6-7-8), or the fixed
// Super Bonus amount. The markers are taken by value: a settlement builds them in memory only
// for the rare hand that won a bonus.
double bonusWinnings(BonusMarkers m, const BonusPrices& prices, double baseBet);
double superBonusAmount(double baseBet);
double sevensMultiplier(int is777_678);

// 7-7-7 and 6-7-8 on a hand's first three cards.
struct SevensHand {
    bool threeSevens = false;
    bool sixSevenEight = false;
    int suitClass = 0;  // 3 all of suit 1; 2 all of suit 2, 3 or 4; 1 mixed
};
SevensHand evaluateSevens(const CardFace* firstThree);

// One hand's settlement, everything it depends on.
struct SettlementInput {
    int outcome = 0;  // SIDE_DEALER, SIDE_PLAYER or WINNER_PUSH, ties rule applied
    int handIndex = 1;
    double handBet = 0;
    double doubleBet = 0;
    double baseBet = 0;
    bool split = false;
    bool settledAtBust = false;  // lost the moment it bust, before the dealer played
    BonusMarkers bonus;
    double bonusWinnings = 0;  // bonusWinnings() of the markers; read for a won bonus only
    // The side bet, settled with the first settlement of the deal only; its kind and multiplier
    // are read only while it is due.
    SideBetKind sideBet = SideBetKind::None;
    bool sideBetDue = false;
    double bet2 = 0;
    int sideMultiplier = 0;  // intLL, 19 for a won blackjack side bet, bustItMultiplier
    // A dealer blackjack's refunds (CASINO_NO_HOLE_CARD) and the insurance shown with it.
    bool dealerBlackjack = false;
    int noHole = 1;
    bool blackjackLossTaken = false;  // bb1: a hand of this deal already lost to it (option 5)
    bool insuranceWon = false;
    double insuranceWinnings = 0;
};

struct SettlementResult {
    double credit = 0;         // paid back into the bankroll
    double net = 0;            // N of a won or pushed hand
    double loss = 0;           // L of a lost hand
    double counted = 0;        // what reaches the casino's winnings and PROFIT
    double floating = 0;       // the floating amount shown
    double savings = 0;        // the change of SURRENDERING_SAVINGS while surrender was advised
    bool sideBetPaid = false;  // a won Bust-It multiplier was paid
    bool blackjackLossTaken = false;  // bb1 after this hand
};

// Inline (below): every settlement runs it, and the engine's fields go in and come out without
// a record of either built in memory.
SettlementResult settleHand(const SettlementInput& in);

// A dealer blackjack gives stakes back on some tables without a hole card.
double noHoleRefund(int noHole, int handIndex, bool split, double handBet, double doubleBet,
                    bool blackjackLossTaken);

// Insurance costs half the main bet, rounded down; a dealer blackjack returns it with
// insurancePays times it (2, or 2.5 at Double Attack).
double insuranceStake(double baseBet);
double insuranceReturn(double baseBet, double insurancePays);

struct SurrenderResult {
    double credit = 0;  // half the hand's stake
    double loss = 0;    // that half, plus a side bet lost with it
};
SurrenderResult surrenderMoney(double handBet, double doubleBet, SideBetKind sideBet,
                               bool sideBetDue, double bet2);

inline SettlementResult settleHand(const SettlementInput& in) {
    SettlementResult r;
    r.blackjackLossTaken = in.blackjackLossTaken;
    const double stake = in.handBet + in.doubleBet;
    const double half = in.handBet / 2 + in.doubleBet / 2;
    auto side = [&](HandOutcome outcome) {
        return in.sideBetDue ? sideBetShare(in.sideBet, outcome, in.bet2, in.sideMultiplier)
                             : SideBetShare{};
    };

    if (in.outcome == SIDE_PLAYER) {
        const bool bonus = isBonusWin(in.bonus);
        const SideBetShare s = side(bonus ? HandOutcome::BonusWon : HandOutcome::Won);
        r.credit = (bonus ? stake + in.bonusWinnings : 2 * stake) + s.credit;
        r.net = (bonus ? in.bonusWinnings : stake) + s.result;
        r.sideBetPaid = in.sideBetDue && in.sideBet == SideBetKind::BustIt && !bonus &&
                        in.bet2 > 0 && in.sideMultiplier > 0;
        r.counted = r.net;
        r.floating = r.net;
        r.savings = r.net + half;
    } else if (in.outcome == SIDE_DEALER) {
        const SideBetShare s = side(in.settledAtBust ? HandOutcome::LostAtBust : HandOutcome::Lost);
        r.credit = s.credit;
        r.loss = stake - s.result;
        if (in.dealerBlackjack) {
            const double refund = noHoleRefund(in.noHole, in.handIndex, in.split, in.handBet,
                                               in.doubleBet, in.blackjackLossTaken);
            r.credit += refund;
            r.loss -= refund;
            if (in.noHole == 5) r.blackjackLossTaken = true;
        }
        r.savings = -(r.loss - half);
        r.counted = -r.loss;
        r.floating = -(r.loss - (in.insuranceWon ? in.insuranceWinnings : 0));
    } else {
        const SideBetShare s = side(HandOutcome::Pushed);
        r.credit = stake + s.credit;
        r.net = s.result;
        r.floating = r.net;
        r.savings = half;
    }
    return r;
}

}  // namespace bj
