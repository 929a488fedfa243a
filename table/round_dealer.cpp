// The dealer's turn, the comparison of each hand, and the collection of the cards at the
// end of a hand and of a round.
#include "app/records.h"
#include "app/setting_ids.h"
#include "table/dealer_rules.h"
#include "table/round.h"
#include "table/rules.h"
#include "table/shoe.h"

namespace bj {

namespace {
constexpr int NEXT_ROUND_MS = 400;

// Out of line, and the last thing a collection does: a table without the machine collects its
// cards without saving registers for these calls. The cards leave the hand and the count of
// cards out of the machine.
[[gnu::noinline]] void putInMachine(Csm& csm, std::vector<int>& cards, int& cardsUsed) {
    for (int id : cards) csm.putCardInCompartment(id);
    cardsUsed -= static_cast<int>(cards.size());
    cards.clear();
}
}  // namespace

bool RoundEngine::playerHasAce(int side, int index) const {
    for (int id : tableHands[side][index].cardNumber)
        if (card[id].gameValues > 1) return true;
    return false;
}

void RoundEngine::endPlayerMove() {
    activeSide = SIDE_DEALER;
    dealerTurnBegun = true;
    ports_.badges.showHandValue(SIDE_DEALER, 1);
    // Without a card face down (no hole card, cards dealt face up, or the hole card already
    // turned) the dealer draws at once.
    if (rules.noHole > 1 || rules.dealerCardsUp == 1 || !showFacedown)
        dealerMove();
    else
        dealerShowFacedown([this] { dealerMove(); });
}

// Out of line: a hand that ends with no card face down goes on to the collection without
// saving registers for the turn.
[[gnu::noinline]] void RoundEngine::dealerShowFacedown(Step onDone) {
    if (!showFacedown) return;
    showFacedown = false;
    const HandRecord& d = tableHands[SIDE_DEALER][1];
    if (d.cardNumber.size() < 2) return;
    const int hole = d.cardNumber[1];
    ports_.sounds.soundEffect(GE_CARDS, Sound.sndDealCard);
    countCard(card[hole].value);
    ports_.cards.flipHoleCard(hole, guard(WorkList::tableTransitions, [this, onDone] {
                                  ports_.sounds.sayHandValue(SIDE_DEALER, 1);
                                  if (onDone) onDone();
                              }));
}

void RoundEngine::dealerMove() {
    const HandRecord& d = tableHands[SIDE_DEALER][1];
    if (rules.noHole > 1 && insuranceTaken && d.cardNumber.size() == 1) {
        dealCard(SIDE_DEALER, false, [this] { payInsuranceAndContinue(); });
        ports_.badges.showHandValue(SIDE_DEALER, 1);
        return;
    }
    if (checkBust(SIDE_DEALER)) {
        if (rules.bustPushOn > 1)
            calcWinner();
        else
            declareWinner(SIDE_PLAYER);
        return;
    }
    if (checkDealerStop()) {
        calcWinner();
        return;
    }
    dealCard(SIDE_DEALER, false, [this] { dealerMove(); });
    ports_.badges.showHandValue(SIDE_DEALER, 1);
}

bool RoundEngine::checkDealerStop() const {
    const HandRecord& d = tableHands[SIDE_DEALER][1];
    DealerStopInput in;
    in.dealer = d.value;
    in.dealerCards = static_cast<int>(d.cardNumber.size());
    in.hitSoft17 = rules.h17;
    // The stop rule reads the ace only when the dealer hits a soft 17 and the soft total is 17.
    in.dealerHasAce = in.hitSoft17 && d.value[2] == 17 && playerHasAce(SIDE_DEALER, 1);
    in.playerBlackjack = blackjackFlags.player;
    in.dealerBlackjack = in.dealerCards == 2 && isBlackjackHand(d);
    return bj::checkDealerStop(in);
}

void RoundEngine::calcWinner() {
    if (checkBlackJackDealer()) return;
    // A player blackjack beats every dealer hand but a blackjack, also when it is a pair of
    // aces under the two-aces rule, whose totals are only 2 and 12.
    if (blackjackFlags.player) {
        declareWinner(SIDE_PLAYER);
        return;
    }
    declareWinner(compareHands(tableHands[SIDE_PLAYER][currentHand].value,
                               tableHands[SIDE_DEALER][1].value, rules.bustPushOn,
                               rules.player21alwaysWin));
}

void RoundEngine::endHand() {
    if (showFacedown)
        dealerShowFacedown([this] { clearTable(); });
    else
        clearTable();
}

void RoundEngine::clearTable() {
    ports_.badges.hideHandValue(SIDE_DEALER, 1);
    animateRemoveCardsDealer();
    animateRemoveCards(currentHand, 1);
    animateRemoveTokens();
}

// The cards leave the table's state at once: back to the shoe's, or into the shuffling
// machine; only the continuation waits for their flight.
void RoundEngine::returnCards(HandRecord& h) {
    for (int id : h.cardNumber) card[id].player = 0;
    h.value = HandTotals{};
    if (usesCsm())
        putInMachine(csm, h.cardNumber, cardsUsed);
    else
        h.cardNumber.clear();
}

void RoundEngine::animateRemoveCardsDealer(Step then) {
    returnCards(hand(SIDE_DEALER, 1));
    if (then) {
        ports_.cards.collectDealerCards(guard(WorkList::tableTransitions, [then] { then(); }));
        return;
    }
    // With nothing to carry on, the flight is handed no continuation rather than one that does
    // nothing; an empty one holds no callable, so its bytes need no clearing.
    Continuation none;
    ports_.cards.collectDealerCards(none);
}

void RoundEngine::animateRemoveCards(int index, int mode, Step then) {
    returnCards(hand(SIDE_PLAYER, index));
    ports_.cards.collectHandCards(
        index, guard(WorkList::tableTransitions, [this, mode, then] {
            if (then) {
                then();
                return;
            }
            switch (mode) {
                case 1:  // the end of every round: the likely path
                    [[likely]] if (rules.reBet) rebet();
                    if (cutCardOut || penetrationOption() == PENETRATION_NO_CUT_CARD)
                        reShuffle();
                    else
                        after(WorkList::roundTimers, NEXT_ROUND_MS, [this] { initialDeal1(); });
                    break;
                case 2:
                    if (calcNextHand()) {
                        dealCard(SIDE_PLAYER, false, [this] { fncEnableHit(); });
                        ports_.badges.showHandValue(SIDE_PLAYER, currentHand);
                    }
                    break;
                case 3:
                    if (dealerTurnBegun) {
                        if (const int next = calcNextCh()) {
                            currentHand = next;
                            calcWinner();
                            ports_.badges.showHandValue(SIDE_PLAYER, currentHand);
                            ports_.badges.lightHand(currentHand, true);
                        } else {
                            endHand();
                        }
                        break;
                    }
                    // Dealer cards dealt face up look the same before the dealer's turn as after
                    // it: when the hand played last was settled during play, the dealer's turn
                    // comes next.
                    [[fallthrough]];
                case 4:
                    if (const int next = calcNextCh()) {
                        currentHand = next;
                        ports_.badges.lightHand(currentHand, true);
                        endPlayerMove();
                    } else {
                        endHand();
                    }
                    break;
                default:
                    break;
            }
        }));
}

}  // namespace bj
