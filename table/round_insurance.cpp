// From the initial deal's last card to the player's first decision: the player's
// blackjack, the side-bet checks, early surrender, insurance and the dealer's peek.
#include "app/records.h"
#include "app/setting_ids.h"
#include "table/achievements_table.h"
#include "table/dealer_rules.h"
#include "table/round.h"
#include "table/settlement.h"

namespace bj {

namespace {
constexpr int PEEK_AFTER_CHIPS_MS = 300;
constexpr int DEALER_MOVE_AFTER_INSURANCE_MS = 1000;
}  // namespace

double RoundEngine::insuranceAmount() const { return insuranceStake(baseBet); }

void RoundEngine::initDealEnd() {
    noInitDeal = false;
    isInitDeal = false;
    if (thinkStart == 0) thinkStart = ports_.clock.nowMs();
    ports_.badges.showHandValue(SIDE_PLAYER, 1);
    if (rules.dealerCardsUp == 1) ports_.badges.showHandValue(SIDE_DEALER, 1);
    checkPlayerBlackjack();
    if (bet2 > 0) {
        if (rules.sbLuckyL) checkLuckyLadies();
        if (rules.sbSuper7) checkSuper7();
    }
    if (!blackjackFlags.player) ports_.sounds.sayHandValue(SIDE_PLAYER, 1);
    insuranceOrPeek();
}

void RoundEngine::checkPlayerBlackjack() {
    const bool blackjack = splitsDone == 0 && hand(SIDE_PLAYER, 2).cardNumber.empty() &&
                           isBlackjackHand(hand(SIDE_PLAYER, 1));
    if (!blackjack) {
        blackjackFlags.player = false;
        lastHandBJ = false;
        return;
    }
    playerBlackjack();
}

// Out of line: a deal without a blackjack is checked without saving registers for what one
// announces and counts.
[[gnu::noinline]] void RoundEngine::playerBlackjack() {
    const HandRecord& h1 = hand(SIDE_PLAYER, 1);
    blackjackFlags.player = true;
    if (rules.sbBlackjack && bet2 > 0)
        ports_.texts.printFall(TextLine::lower, "BLACKJACK BONUS X 19!", LineColour::yellow);
    else
        announcePlayerBlackjack();
    addStatistic(STATISTICS_PLAYER_BJ, 1);
    if (lastHandBJ) achievementProcess(ACH_BLACKJACKS_IN_A_ROW, 1);
    if (card[h1.cardNumber[0]].suit == 1 && card[h1.cardNumber[1]].suit == 1)
        achievementProcess(ACH_BLACKJACK_OF_SPADES, 1);
    lastHandBJ = true;
    ports_.sounds.vibrate(VIBR_BJ);
}

void RoundEngine::insuranceOrPeek() {
    if (!blackjackFlags.player) {
        // Surrender is offered early against a ten up (rules 2 and 3) or an ace up (rule 3).
        if (rules.surrenderRule == 2 || rules.surrenderRule == 3) {
            const int up = dealerUpCard();
            const bool tenUp = up > 0 && card[up].gameValue1 == 10;
            if (tenUp || (rules.surrenderRule == 3 && isAce(up))) {
                askSurrender();
                return;
            }
        }
    } else if (!rules.offerInsurance || !isAce(dealerUpCard())) {
        playerBlackjackShortcut();
        return;
    }
    insuranceOrPeek2();
}

// Out of line: a deal without the offer goes on without the frame the dialog's answer needs.
[[gnu::noinline]] void RoundEngine::askSurrender() {
    ports_.dialogs.askYesNo(
        "Surrender", "Surrender ?",
        guardAnswer(WorkList::roundTimers, [this](int a) { afterSurrender(a); }));
}

void RoundEngine::afterSurrender(int answer) {
    if (answer == 1) {
        surrenderDo(true);
        surrenderDo2();
    } else {
        insuranceOrPeek2();
    }
}

void RoundEngine::insuranceOrPeek2() {
    // No up card is no ace.
    if (!rules.offerInsurance || !isAce(dealerUpCard()) || bankroll - insuranceAmount() < 0) {
        if (willPeek())
            dealerPeek();
        else
            fncEnableHit();
        return;
    }
    askInsurance();
}

// Out of line: a deal without the offer goes on without the frame the dialog's answer needs.
[[gnu::noinline]] void RoundEngine::askInsurance() {
    ports_.dialogs.askYesNoAside(
        "Insurance", "Take insurance ?",
        guardAnswer(WorkList::roundTimers, [this](int a) { afterInsurance(a); }));
}

void RoundEngine::afterInsurance(int answer) {
    if (answer == 1) {
        insuranceTaken = true;
        insuranceDecided = false;
        const double stake = insuranceAmount();
        bankroll -= stake;
        printBankroll();
        if (countsCasino()) addCasinoWinnings(-stake);
        addStatistic(STATISTICS_PROFIT, -stake);
        animateInsurance();
        return;
    }
    if (blackjackFlags.player)
        playerBlackjackShortcut();
    else if (willPeek())
        dealerPeek();
    else
        fncEnableHit();
}

void RoundEngine::animateInsurance() {
    ports_.chips.showInsurance(rules.insuranceText);
    insuranceToken(insuranceAmount(), [this] { afterInsuranceChips(); });
}

void RoundEngine::afterInsuranceChips() {
    if (willPeek())
        after(WorkList::roundTimers, PEEK_AFTER_CHIPS_MS, [this] { dealerPeek(); });
    else
        fncEnableHit();
}

// Out of line: a deal the dealer does not peek at goes on to the player without the frame the
// peek's continuation needs.
[[gnu::noinline]] void RoundEngine::dealerPeek() {
    ports_.cards.peekHoleCard(guard(WorkList::tableTransitions, [this] {
        didPeek = true;
        payInsuranceAndContinue();
    }));
}

bool RoundEngine::decideInsurance() {
    if (checkBlackJackDealer()) {
        // A hole card nobody peeked at has paid it inside the blackjack test already.
        if (!insurancePaid) insuranceDo();
        return true;
    }
    ports_.chips.hideInsuranceText();
    score(-insuranceAmount());
    animateRemoveInsuranceTokens(SIDE_DEALER);
    return false;
}

void RoundEngine::payInsuranceAndContinue() {
    if (insuranceTaken) {
        if (decideInsurance()) return;
        if (activeSide == SIDE_DEALER)
            after(WorkList::roundTimers, DEALER_MOVE_AFTER_INSURANCE_MS, [this] { dealerMove(); });
        else
            fncEnableHit();
        return;
    }
    if (checkBlackJackDealer()) return;
    if (activeSide == SIDE_DEALER)
        dealerMove();
    else
        fncEnableHit();
}

void RoundEngine::payInsuranceAndStop() {
    // A won insurance stays on show until the next DEAL clears the table.
    if (decideInsurance())
        newDealButtons();
    else
        clearTable();
}

bool RoundEngine::insuranceOpen() const { return insuranceTaken && !insuranceDecided; }

bool RoundEngine::settleOpenInsurance(bool thenGoBet) {
    if (!insuranceOpen()) return false;
    const Step decide = thenGoBet ? Step([this] {
        decideInsurance();
        goBet();
    })
                                  : Step([this] { payInsuranceAndStop(); });
    if (hand(SIDE_DEALER, 1).cardNumber.size() == 1)
        dealCard(SIDE_DEALER, false, decide);
    else if (showFacedown)
        dealerShowFacedown(decide);
    else
        decide();
    return true;
}

void RoundEngine::insuranceDo() {
    payoutStackIndex = 1;
    payInsurance();
    doAnimateInsuranceWon = true;
    ports_.chips.spinInsuranceMarker(true);
    achievementProcess(ACH_INSURANCE_WON, 1);
    scoreToken(insuranceAmount() * rules.insurancePays);
}

void RoundEngine::payInsurance() {
    const double amount = insuranceReturn(baseBet, rules.insurancePays);
    bankroll += amount;
    printBankroll();
    if (countsCasino()) addCasinoWinnings(amount);
    addStatistic(STATISTICS_PROFIT, amount);
    insurancePaid = true;
}

void RoundEngine::playerBlackjackShortcut() {
    const int up = dealerUpCard();
    const CardRecord& c = card[up];
    const int upValue = c.gameValues > 1 ? c.gameValue2 : c.gameValue1;
    if (upValue < 10) {
        declareWinner(SIDE_PLAYER);
        dealerShowFacedown();
    } else {
        endPlayerMove();
    }
}

}  // namespace bj
