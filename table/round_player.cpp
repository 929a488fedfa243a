// The player's turn: the actions the rules allow after every card, HIT, STAND, Double
// Down, SPLIT and SURRENDER, busts, and the play order of split hands.
#include <algorithm>

#include "app/records.h"
#include "app/setting_ids.h"
#include "app/texts.h"
#include "table/achievements_table.h"
#include "table/round.h"
#include "table/settlement.h"

namespace bj {

namespace {
// The pause after a doubled hand is surrendered with other hands still to play: the surrender text
// stays up this long before it is removed and the cards are collected.
constexpr int DD_RESCUE_COLLECT_MS = 1500;
constexpr int NEW_DEAL_BUTTONS_MS = 500;
}  // namespace

// ---- queries ----

bool RoundEngine::isPlayerBust() const {
    return isBustTotals(tableHands[SIDE_PLAYER][currentHand].value);
}

// Either total counts: two aces total 2 and 12, so the test holds for both numbers. The dealer has
// one hand, at index 1; on the player's side the current hand is read.
bool RoundEngine::isHandValue(int side, int n) const {
    const HandTotals& v = tableHands[side][side == SIDE_DEALER ? 1 : currentHand].value;
    return v[1] == n || v[2] == n;
}

// Slots without cards are skipped, so hands that were not dealt or are already collected do not
// count.
int RoundEngine::handsUndeclared() const {
    int n = 0;
    for (const HandRecord& h : tableHands[SIDE_PLAYER])
        if (!h.cardNumber.empty() && !h.isDeclared) ++n;
    return n;
}

// The current hand is left out of the test, so the answer is the same before and after its own
// isDone is set: ac_stand asks after setting it, surrenderDo before.
bool RoundEngine::isLastHand() const {
    for (int i = 1; i <= PLAYER_HANDS; ++i) {
        const HandRecord& h = tableHands[SIDE_PLAYER][i];
        if (i != currentHand && !h.cardNumber.empty() && !h.isDone) return false;
    }
    return true;
}

// ---- what the player may do ----

[[gnu::always_inline]] inline bool RoundEngine::doubleOpen(bool checkMoney) const {
    if (rules.dDown == 1) return false;
    // A double costs one more base bet; a bankroll of exactly that amount is enough.
    if (checkMoney && bankroll < baseBet) return false;
    // This rule skips the tests of card count, split and total below, but not the two above.
    if (rules.doubleAttack) return true;
    const HandRecord& h = tableHands[SIDE_PLAYER][currentHand];
    if (h.cardNumber.size() != 2 && !rules.dDownAnyNumCards) return false;
    if (h.isSplit && !rules.dDownSplit) return false;
    // Outside the hard-total rules (2, 3 and DD_11) any such hand may double: most tables.
    if (rules.dDown < 2 || rules.dDown > DD_11) return true;
    // The hard total the hand holds now, also when it has more than two cards. The hard-total
    // rules double no hand holding an ace; its cards are read last, for a total they allow.
    const int hard = h.value[1];
    switch (rules.dDown) {
        case 2:
            // Example: 6 and 4 make a hard 10 and may double. An ace and an 8 make a hard 9, which
            // passes the range, but the ace refuses it.
            return hard >= 9 && hard <= 11 && !playerHasAce(SIDE_PLAYER, currentHand);
        case 3:
            return (hard == 10 || hard == 11) && !playerHasAce(SIDE_PLAYER, currentHand);
        default:  // DD_11
            return hard == 11;
    }
}

// Cheap tests come first; the cards themselves are read last.
[[gnu::always_inline]] inline bool RoundEngine::splitOpen() const {
    const HandRecord& h = tableHands[SIDE_PLAYER][currentHand];
    // Only an even hard total can be a pair: the cards of any other hand need not be read.
    if (h.cardNumber.size() != 2 || h.value[1] % 2 != 0) return false;
    if (splitsDone >= rules.splitHandsAllowed) return false;
    if (bankroll < baseBet) return false;
    // Hand 1 may split twice, into hands 2 and 3, and hand 2 once, into hand 4. Hands 3 and 4
    // cannot split, so there are at most four hands, whatever splitHandsAllowed says. ac_split
    // relies on this when it numbers the new hand.
    if ((currentHand == 1 && h.splits >= 2) || (currentHand == 2 && h.splits >= 1) ||
        currentHand > 2)
        return false;
    // Game values are compared, not ranks: two cards that both count 10 are a pair whatever their
    // faces.
    return card[h.cardNumber[0]].gameValue1 == card[h.cardNumber[1]].gameValue1;
}

[[gnu::always_inline]] inline bool RoundEngine::surrenderOpen() const {
    // Rule 5 skips the limits on cards and splits, so it leaves surrender open after a hit or a
    // split; the peek condition at the end still applies to it.
    if (rules.surrenderRule != 5) {
        if (rules.surrenderRule == 1) return false;
        // The first hand's cards first: after a hit or a split they close it.
        const HandRecord& first = tableHands[SIDE_PLAYER][1];
        if (first.cardNumber.empty() || first.cardNumber.size() > 2 ||
            !tableHands[SIDE_PLAYER][2].cardNumber.empty() ||
            tableHands[SIDE_DEALER][1].cardNumber.empty())
            return false;
        if (rules.surrenderRule == 2) return !isAce(dealerUpCard());
    }
    // Where the dealer is going to peek, surrender waits until the peek is over.
    return didPeek || !willPeek();
}

bool RoundEngine::canDoubledown(bool checkMoney) const { return doubleOpen(checkMoney); }
bool RoundEngine::canSplit() const { return splitOpen(); }
bool RoundEngine::canSurrender() const { return surrenderOpen(); }

// The point the player's turn returns to after a card: it settles or stands a hand that is
// finished, and otherwise works out the allowed actions and shows their buttons. dealCard gets it
// as its continuation, so it must run once per card, because checkBust counts and announces a bust
// on every call.
void RoundEngine::fncEnableHit() {
    if (!checkBust(SIDE_PLAYER)) {
        // When this returns true the hand is not offered a decision here, and the buttons stay
        // off.
        if (checkBonusHands()) return;
        // A blackjack stands by itself like any 21, a pair of aces under the two-aces rule too.
        if (isHandValue(SIDE_PLAYER, 21) || blackjackFlags.player) {
            // The action flags have not been set for this card yet, so the stand must be automatic
            // to get past the canStand test; silent drops the dealer's phrase.
            ac_stand(true, true);
            return;
        }
        if (!blackjackFlags.player) tutorBefore();
        // Once a hand has doubled it may not hit: where the rules allow several doubles, it can
        // still double again or stand.
        actionState.canHit = ddTimes == 0;
        actionState.canStand = true;
        actionState.canDD = doubleOpen(true);
        actionState.canSplit = splitOpen();
        actionState.canSurrender = surrenderOpen();
        ports_.buttons.showActions(actionState.canSurrender, actionState.canSplit,
                                   actionState.canHit, actionState.canStand, actionState.canDD);
        return;
    }
    // With bustPushOn above 1 a bust is not lost at once: the hand stands, the dealer plays, and
    // the comparison decides. Otherwise the bust is settled right away.
    if (rules.bustPushOn > 1)
        ac_stand(true);
    else
        playerBustDeclareWinnerOrContinue();
}

// The flags are the gate each action tests first, so clearing them makes a second tap during a
// card's flight do nothing until fncEnableHit sets them again.
void RoundEngine::fncDisableHit() {
    actionState.canHit = actionState.canStand = actionState.canDD = false;
    actionState.canSplit = actionState.canSurrender = false;
    ports_.buttons.showActions(false, false, false, false, false);
}

// ---- the actions ----

void RoundEngine::ac_hit() {
    if (!actionState.canHit) return;
    ports_.sounds.dealerPhrase(DEALER_SOUNDS_HIT, DS_HIT);
    thinkEnd();
    fncDisableHit();
    tutorAfter(action::H);
    dealCard(SIDE_PLAYER, false, [this] { fncEnableHit(); });
    ports_.badges.showHandValue(SIDE_PLAYER, currentHand);
    ports_.sounds.vibrate(VIBR_HIT);
}

// An automatic stand skips the canStand test and is not reported to the tutor, since the player
// decided nothing.
void RoundEngine::ac_stand(bool autoStand, bool silent) {
    if (!autoStand && !actionState.canStand) return;
    if (!silent) ports_.sounds.dealerPhrase(DEALER_SOUNDS_STAND, DS_STAND);
    thinkEnd();
    fncDisableHit();
    if (!autoStand) tutorAfter(action::S);
    // Set before calcNextHand moves currentHand: isLastHand reads this flag once another hand is
    // the current one.
    hand(SIDE_PLAYER, currentHand).isDone = true;
    if (isLastHand()) {
        // When calcNextHand returns false, the card for the next hand is dealt by animateSplitUp,
        // so nothing is dealt here.
        endPlayerMove();
    } else if (calcNextHand()) {
        dealCard(SIDE_PLAYER, false, [this] { fncEnableHit(); });
        ports_.badges.showHandValue(SIDE_PLAYER, currentHand);
    }
    ports_.sounds.vibrate(VIBR_STAND);
}

void RoundEngine::ac_doubledown() {
    if (!actionState.canDD) return;
    ports_.sounds.dealerPhrase(DEALER_SOUNDS_DOUBLEDOWN, DS_DOUBLEDOWN);
    fncDisableHit();
    tutorAfter(action::D);
    // The rules and the bankroll are tested again at the moment of the action, before any money
    // moves.
    if (canDoubledown(true)) {
        thinkEnd();
        HandRecord& h = hand(SIDE_PLAYER, currentHand);
        if (rules.acePreDouble) {
            // The aces held now stop counting 11: the totals the next card adds to change too.
            h.preDouble = static_cast<int>(h.cardNumber.size());
            handValue(SIDE_PLAYER, currentHand);
        }
        // Each double moves one base bet from the bankroll to the hand. With a base bet of 10, two
        // doubles leave 20 in doubleBets beside the hand's own 10.
        bankroll -= baseBet;
        doubleBets[currentHand] += baseBet;
        printBankroll();
        printBet();
        isDoubled[currentHand] = true;
        h.isDone = true;
        if (rules.ddRescue) doubleDownRescue = true;
        ddTimes += 1;
        Step next;
        // At least one double ends the hand, also when dDownNTimes is 0. With dDownNTimes at 3,
        // the first and second doubles return to fncEnableHit, and the third goes on to the next
        // hand or, after the last hand, to the dealer.
        if (ddTimes >= std::max(1, rules.dDownNTimes))
            next = isLastHand() ? Step([this] { endPlayerMoveIfNoBust(); })
                                : Step([this] { dealNextHand(); });
        else
            next = [this] { fncEnableHit(); };
        dealCard(SIDE_PLAYER, true, next);
    } else {
        // The double is no longer open: the decision is offered again rather than left hanging.
        fncEnableHit();
        return;
    }
    ports_.badges.showHandValue(SIDE_PLAYER, currentHand);
    ports_.sounds.vibrate(VIBR_DD);
}

// Moves the second card of the pair to a new hand, stakes one more base bet on it and leaves the
// dealing of the second cards to animateSplit. The original hand is played first and remains the
// current one.
void RoundEngine::ac_split() {
    if (!actionState.canSplit) return;
    ports_.sounds.dealerPhrase(DEALER_SOUNDS_SPLIT, DS_SPLIT);
    thinkEnd();
    fncDisableHit();
    ports_.chips.showSplitBet(true);
    ports_.badges.hideHandValue(SIDE_PLAYER, currentHand);
    tutorAfter(action::P);
    achPlayHands();

    HandRecord& cur = hand(SIDE_PLAYER, currentHand);
    int newHand;
    if (currentHand == 1 && cur.splits == 0) {
        cur.splits = 1;
        cur.isSplit = true;
        newHand = 2;
    } else if (currentHand == 1) {
        cur.splits = 2;
        newHand = 3;
    } else {
        // splitOpen lets no hand but 1 and 2 split, so this is hand 2.
        cur.splits = 1;
        newHand = 4;
    }
    HandRecord& made = hand(SIDE_PLAYER, newHand);
    made.isSplit = true;
    lastHand = newHand;
    // Must be read before the second card leaves the hand.
    if (isAce(cur.cardNumber[0]) && isAce(cur.cardNumber[1])) cur.aceSplit = made.aceSplit = true;
    made.cardNumber.push_back(cur.cardNumber[1]);
    cur.cardNumber.pop_back();
    // Both hands now hold one card, so both totals have to be worked out again.
    handValue(SIDE_PLAYER, currentHand);
    handValue(SIDE_PLAYER, newHand);

    bankroll -= baseBet;
    handBets[newHand] = baseBet;
    printBankroll();
    // The bet box keeps the base bet, now under the split marker: each hand stakes it.
    printBet();
    // Besides limiting further splits, a count above 0 keeps checkPlayerBlackjack from taking a
    // split hand's 21 for a blackjack.
    splitsDone += 1;
    if (splitsDone == 3) achievementProcess(ACH_FOUR_HANDS, 1);
    animateSplit(newHand);
    ports_.sounds.vibrate(VIBR_SPLIT);
}

void RoundEngine::animateSplit(int newHand) {
    ports_.cards.moveSplitCard(currentHand, newHand, guard(WorkList::tableTransitions, [this] {
                                   HandRecord& cur = hand(SIDE_PLAYER, currentHand);
                                   // Where split aces may not be hit, the first ace gets its card
                                   // and is done, and deal1Card then serves the second ace. In all
                                   // other cases the player decides on the hand as usual.
                                   if (!rules.hsa && cur.aceSplit) {
                                       // Split aces take one card each; no decision is offered
                                       // on them.
                                       cur.aceSplit = false;
                                       cur.isDone = true;
                                       dealCard(SIDE_PLAYER, false, [this] { deal1Card(); });
                                   } else {
                                       dealCard(SIDE_PLAYER, false, [this] { fncEnableHit(); });
                                   }
                                   ports_.badges.showHandValue(SIDE_PLAYER, currentHand);
                               }));
}

// Reached after the first split only: equal game values mean an ace hand comes from a pair of
// aces, and without hsa it gets no chance to split again. So calcNextHand goes from hand 1 to hand
// 2 and leaves the dealing to this method, and its result needs no test.
void RoundEngine::deal1Card() {
    calcNextHand();
    hand(SIDE_PLAYER, currentHand).isDone = true;
    dealCard(SIDE_PLAYER, false, [this] { endPlayerMove(); });
    ports_.badges.showHandValue(SIDE_PLAYER, currentHand);
}

void RoundEngine::ac_surrender() {
    // canSurrender is asked again because the flag dates from when the buttons were shown.
    if (!actionState.canSurrender || !canSurrender()) return;
    ports_.sounds.dealerPhrase(DEALER_SOUNDS_SURRENDER, DS_SURRENDER);
    tutorAfter(action::SR);
    surrenderDo(true);
    surrenderDo2();
    ports_.sounds.vibrate(VIBR_SURRENDER);
}

void RoundEngine::afterSurrenderMsgBox(int answer) {
    if (answer == 1) ac_surrender();
}

// Settles the current hand as surrendered: money, statistics and achievements. Collecting cards
// and moving on are left to the caller. Forced skips the test, which the rescue after a double
// needs: that hand holds more than two cards, and canSurrender refuses it under every rule but 5.
void RoundEngine::surrenderDo(bool forced) {
    if (!forced && !canSurrender()) return;
    const int h = currentHand;
    HandRecord& hr = hand(SIDE_PLAYER, h);
    didSurrender = true;
    thinkEnd();
    addStatistic(STATISTICS_SURRENDERS, 1);
    // A split hand surrendered while others wait to be played leaves the turn with the player.
    if (isLastHand()) activeSide = SIDE_DEALER;
    ports_.texts.printFall(TextLine::outcome, SURRENDER, LineColour::plain);
    // Read before sideBetOpen is cleared below, so the side bet is settled with one hand and not
    // again with a later one.
    const bool sideDue = sideBetOpen && bet2 > 0;
    const SurrenderResult money =
        surrenderMoney(handBets[h], doubleBets[h], sideBetKind(), sideDue, bet2);
    bankroll += money.credit;
    printBankroll();
    if (isChallange) {
        hands2 += 1;
        ports_.texts.printHand2(hands2);
    }
    hr.isDeclared = true;
    hr.isDone = true;
    if (sideDue) sideBetOpen = false;
    if (countsCasino()) {
        addCasinoWinnings(-money.loss);
        addCasinoHand();
    }
    addStatistic(STATISTICS_PROFIT, -money.loss);
    achCasinoProfits();
    achCasinoHands();
    achHandsConsecutiveDays();
    score(-money.loss);
    // Cleared after surrenderMoney has used them, and before the bet in play is printed, so the
    // display no longer includes this hand.
    handBets[h] = 0;
    doubleBets[h] = 0;
    printBetInPlay();
    achSurrender();
    if (bankroll < minBet) showRefillBankrollWindow();
}

void RoundEngine::surrenderDo2() {
    if (handsLeft() == 1) {
        // In this case the dealer has no hole card to turn. A second card is dealt only if an
        // insurance still has to be decided.
        if (rules.noHole > 1) {
            // DEAL may already have decided it while this card was on its way.
            if (hand(SIDE_DEALER, 1).cardNumber.size() == 1 && insuranceOpen())
                dealCard(SIDE_DEALER, false, [this] {
                    if (insuranceOpen()) decideInsurance();
                });
        } else {
            // Does nothing if no card is face down.
            dealerShowFacedown();
        }
    }
    fncDisableHit();
    after(WorkList::roundTimers, NEW_DEAL_BUTTONS_MS, [this] { newDealButtons(); });
}

// More than a query: a bust is counted, announced and shown, so a second call for the same cards
// would count it twice. The totals must be up to date before the call.
bool RoundEngine::checkBust(int side) {
    const int index = side == SIDE_DEALER ? 1 : currentHand;
    HandRecord& h = hand(side, index);
    if (!isBustTotals(h.value)) {
        isBust = false;
        if (side == SIDE_PLAYER) achCharlie();
        return false;
    }
    if (side == SIDE_PLAYER) {
        isBust = true;
        // isBust is overwritten by the next check, while this flag stays with the hand for the
        // steps that run later.
        h.isBust = true;
        h.isDone = true;
        addStatistic(STATISTICS_PLAYER_BUSTS, 1);
        noBustStreak = 0;
        ports_.sounds.vibrate(VIBR_BUST);
    } else {
        // The shared flag speaks of the player's hand, so a dealer bust leaves it false.
        isBust = false;
        calcBustIt();
        addStatistic(STATISTICS_DEALER_BUSTS, 1);
    }
    ports_.sounds.dealerPhrase(DEALER_SOUNDS_BUST, DS_BUST);
    ports_.badges.printBust(side, index);
    return true;
}

// ---- split sequencing ----

bool RoundEngine::calcNextHand() {
    // Each hand counts its doubles from 0; a count left over would also take HIT away from the
    // next hand.
    ddTimes = 0;
    const int from = currentHand;
    const int splits = tableHands[SIDE_PLAYER][from].splits;
    bool dealItHere = true;
    // Hands are played in the order 1, 3, 2, 4, leaving out those that do not exist. A move to
    // hand 3 or 4 slides the hand up first and returns false, because animateSplitUp deals its
    // card; true leaves the dealing to the caller.
    if (from == 2 && splits == 1) {
        currentHand = 4;
        dealItHere = false;
    } else if (from == 1 && splits == 1) {
        currentHand = 2;
    } else if (from == 1 && splits == 2) {
        currentHand = 3;
        dealItHere = false;
    } else if (from == 3) {
        currentHand = 2;
    }
    if (currentHand != from) {
        ports_.badges.lightHand(from, false);
        ports_.badges.lightHand(currentHand, true);
    }
    // Runs after currentHand has changed, since the slide and its card are for the new hand.
    if (!dealItHere) animateSplitUp();
    return dealItHere;
}

// Finds the next hand to settle, or 0 when none is left. With four hands, starting at 4, the order
// is 4, 2, 3, 1. Collected hands hold no cards and are passed over, so after hand 1 an emptied
// hand 2 gives 0.
int RoundEngine::calcNextCh() const {
    auto holds = [this](int i) { return !tableHands[SIDE_PLAYER][i].cardNumber.empty(); };
    auto first = [&](std::initializer_list<int> order) {
        for (int i : order)
            if (holds(i)) return i;
        return 0;
    };
    switch (currentHand) {
        case 4:
            return first({2, 3, 1});
        case 2:
            return first({3, 1});
        case 3:
            return first({1});
        case 1:
            return first({2});
        default:
            return 0;
    }
}

void RoundEngine::animateSplitUp() {
    ports_.cards.slideSplitHandUp(currentHand, guard(WorkList::tableTransitions, [this] {
                                      dealCard(SIDE_PLAYER, false, [this] { fncEnableHit(); });
                                      ports_.badges.showHandValue(SIDE_PLAYER, currentHand);
                                  }));
}

// Follows the last double of a hand while others wait to be played. The bust check comes first
// because the rescue question and dealNextHand2 both read its result; a bust hand or a 21 is not
// asked.
void RoundEngine::dealNextHand() {
    checkBust(SIDE_PLAYER);
    didSurrender = false;
    const HandRecord& h = tableHands[SIDE_PLAYER][currentHand];
    if (doubleDownRescue && !h.isBust && !isHandValue(SIDE_PLAYER, 21))
        ports_.dialogs.askYesNo(
            "Surrender", "Surrender ?",
            guardAnswer(WorkList::roundTimers, [this](int a) { afterDDSurrender2(a); }));
    else
        dealNextHand2();
}

void RoundEngine::afterDDSurrender2(int answer) {
    if (answer != 1) {
        dealNextHand2();
        return;
    }
    surrenderDo(true);
    after(WorkList::roundTimers, DD_RESCUE_COLLECT_MS, [this] {
        ports_.texts.removeInfo(TextLine::all);
        // currentHand is still the surrendered hand here. Its cards go first, and the continuation
        // then moves to the next hand; with a continuation given, the mode 0 is not looked at.
        animateRemoveCards(currentHand, 0, [this] { dealNextHand2(); });
    });
}

void RoundEngine::dealNextHand2() {
    // The same split as in fncEnableHit: a bust is settled now, or kept for the comparison when
    // bustPushOn is above 1.
    if (rules.bustPushOn <= 1 && tableHands[SIDE_PLAYER][currentHand].isBust)
        playerBustDeclareWinnerOrContinue();
    else
        dealNextHand3();
}

void RoundEngine::dealNextHand3() {
    if (calcNextHand()) {
        dealCard(SIDE_PLAYER, false, [this] { fncEnableHit(); });
        ports_.badges.showHandValue(SIDE_PLAYER, currentHand);
    }
}

// The counterpart of dealNextHand for the last hand: the same check and question, but the way on
// leads to the dealer's turn.
void RoundEngine::endPlayerMoveIfNoBust() {
    checkBust(SIDE_PLAYER);
    activeSide = SIDE_DEALER;
    const HandRecord& h = tableHands[SIDE_PLAYER][currentHand];
    if (doubleDownRescue && !h.isBust && !isHandValue(SIDE_PLAYER, 21))
        ports_.dialogs.askYesNo(
            "Surrender", "Surrender ?",
            guardAnswer(WorkList::roundTimers, [this](int a) { afterDDSurrender(a); }));
    else
        endPlayerMoveIfNoBust2();
}

void RoundEngine::afterDDSurrender(int answer) {
    if (answer == 1) {
        surrenderDo(true);
        surrenderDo2();
    } else {
        endPlayerMoveIfNoBust2();
    }
}

void RoundEngine::endPlayerMoveIfNoBust2() {
    if (tableHands[SIDE_PLAYER][currentHand].isBust && rules.bustPushOn <= 1)
        playerBustDeclareWinnerOrContinue();
    else
        endPlayerMove();
}

void RoundEngine::playerBustDeclareWinnerOrContinue() {
    // Raised just for the call to declareWinner, so the settlement can tell a bust during play
    // from a hand lost in the comparison.
    bustSettlement = true;
    declareWinner(SIDE_DEALER);
    bustSettlement = false;
    if (showFacedown && handsLeft() == 1) dealerShowFacedown();
}

}  // namespace bj
