// Betting with chips, the bet and bankroll amounts, the limits, DEAL/NEXT and the buttons
// after a settlement, the automatic rebet, the floating amount and its payout chips, the
// slides between the screens, the return to the bet screen and the bankroll refill window.
#include <algorithm>

#include "app/records.h"
#include "app/setting_ids.h"
#include "app/texts.h"
#include "common/utils.h"
#include "table/chips.h"
#include "table/round.h"

namespace bj {

namespace {
constexpr int COIN_REFILL_PRICE = 150;
constexpr double COIN_REFILL = 10000;
constexpr double FREE_REFILL = 1000;
constexpr double DESKTOP_REFILL = 500;
constexpr int SLIDE_RESHUFFLE_DELAY_MS = 800;  // the deal waits for the slide to the table
// A challenge's last seconds: the refusal of a new deal stands below the middle, long enough to
// be read while the clock runs out.
constexpr double NO_TIME_Y_OFFSET = -115;
constexpr int NO_TIME_SHOW_MS = 4000;
constexpr double REFUSAL_HEIGHT = 0.65;  // the refill refused in a challenge
constexpr double REFILLED_WIDTH = 0.65;  // the coin refill's confirmation

}  // namespace

// ---- amounts ----

double RoundEngine::inBet() const {
    double sum = 0;
    for (int h = 1; h <= PLAYER_HANDS; ++h) sum += handBets[h] + doubleBets[h];
    return sum;
}

double RoundEngine::openStake() const { return inBet() + (sideBetOpen ? bet2 : 0); }

double RoundEngine::undealtStake() const {
    const bool cardsOut = handsLeft() > 0 || !tableHands[SIDE_DEALER][1].cardNumber.empty();
    return cardsOut ? 0 : openStake();
}

double RoundEngine::stakeInPlay() const { return openStake() - undealtStake(); }

void RoundEngine::printBet() { ports_.chips.printBet(baseBet, bet2 > 0 ? bet2 : 0); }

void RoundEngine::printBetInPlay() {
    const double amount = inBet();
    ports_.chips.printBet(amount, amount > 0 && bet2 > 0 ? bet2 : 0);
}

void RoundEngine::printBankroll() { ports_.chips.printBankroll(bankroll); }

void RoundEngine::doBet(double amount) {
    if (selectedBox == 1) {
        baseBet += amount;
        handBets[1] = baseBet;
    } else {
        bet2 += amount;
        sideBetOpen = true;
    }
    bankroll -= amount;
    printBet();
    printBankroll();
}

void RoundEngine::resetBet(bool keepBase) {
    if (!keepBase) baseBet = 0;
    handBets.fill(0);
    doubleBets.fill(0);
    isDoubled.fill(false);
}

// ---- chips in the boxes ----

void RoundEngine::selectBet(int box) {
    // A casino without a side bet has no side box to select.
    selectedBox = box == 1 || !hasSideBetBox() ? 1 : 2;
    ports_.chips.selectBox(selectedBox);
}

void RoundEngine::setBet(int slot, bool takeMoney) {
    const int value = chipValue(slot);
    if (value == 0) return;
    if (takeMoney && bankroll - value < 0) {
        ports_.texts.printFall2("NOT ENOUGH MONEY!", FALL_AT_TOP);
        return;
    }
    BetToken token{nextTokenId_++, value, slot, false, selectedBox == 2};
    betTokens.push_back(token);
    if (takeMoney) doBet(value);
    const int id = token.id;
    ports_.chips.chipToBox(token, guard(WorkList::tableTransitions, [this, id] {
                               for (BetToken& t : betTokens)
                                   if (t.id == id) t.enabled = true;
                           }));
}

// Out of line: a rebet whose chips stand in the box already lays none, and needs no frame for it.
[[gnu::noinline]] void RoundEngine::initBet(double amount) {
    lastBet = amount;
    forEachChip(ChipLaying::rebet, amount, [this](int value) { setBet(chipSlot(value), false); });
}

int RoundEngine::numBetTokens() const { return static_cast<int>(betTokens.size()); }

void RoundEngine::onTrayChipTouch(int slot) {
    ports_.sounds.soundEffect(GE_TOKENS, Sound.sndToken);
    setBet(slot, true);
}

void RoundEngine::onBetChipTouch(int tokenId) {
    auto it = std::find_if(betTokens.begin(), betTokens.end(),
                           [tokenId](const BetToken& t) { return t.id == tokenId; });
    if (it == betTokens.end() || !it->enabled) return;
    ports_.sounds.soundEffect(GE_TOKENS, Sound.sndToken);
    // A touch on the other box's chip only selects that box.
    if (it->isSidebet != (selectedBox == 2)) {
        selectBet(it->isSidebet ? 2 : 1);
        return;
    }
    const BetToken token = *it;
    betTokens.erase(it);
    ports_.chips.chipToTray(token);
    if (token.isSidebet) {
        bet2 -= token.value;
        sideBetOpen = bet2 > 0;
    } else {
        baseBet -= token.value;
        handBets[1] = baseBet;
    }
    bankroll += token.value;
    printBet();
    printBankroll();
}

void RoundEngine::removeAllBetTokens(int box, bool keepMoney) {
    const bool side = box != 1;
    for (auto it = betTokens.begin(); it != betTokens.end();) {
        if (!it->enabled || it->isSidebet != side) {
            ++it;
            continue;
        }
        ports_.chips.chipToTray(*it);
        if (side)
            bet2 -= it->value;
        else
            baseBet -= it->value;
        if (!keepMoney) bankroll += it->value;
        it = betTokens.erase(it);
    }
    if (!side) handBets[1] = baseBet;
    // Refunded chips take their stake back; chips kept back had theirs settled already.
    if (side && !keepMoney) sideBetOpen = bet2 > 0;
    printBet();
    printBankroll();
}

// ---- the automatic rebet ----

void RoundEngine::rebet() {
    resetBet();
    // The last bet is the main bet, whichever box was selected.
    selectBet(1);
    if (lastBet > 0 && bankroll >= lastBet) {
        doBet(lastBet);
        // The main bet shows in its own chips, also when side chips stand in the other box.
        if (std::none_of(betTokens.begin(), betTokens.end(),
                         [](const BetToken& t) { return !t.isSidebet; }))
            initBet(lastBet);
    } else {
        // Chips whose stake was settled never stand in a box uncharged.
        removeAllBetTokens(1, true);
        baseBet = 0;
    }
    // A side bet placed or charged since its last settlement has left the bankroll already.
    if (bet2 > 0 && !sideBetOpen) {
        if (baseBet > 0 && bankroll >= bet2) {
            bankroll -= bet2;
            sideBetOpen = true;
        } else {
            removeAllBetTokens(2, true);
            bet2 = 0;
        }
    }
    printBet();
    printBankroll();
}

// ---- payout and insurance chips ----

void RoundEngine::score(double amount) {
    if (amount == 0) return;
    ports_.chips.floatAmount(amount);
    if (amount > 0) scoreToken(amount);
}

void RoundEngine::scoreToken(double amount) {
    const int stack = std::max(1, payoutStackIndex);
    forEachChip(ChipLaying::payout, amount, [&](int value) {
        ports_.chips.payoutChip(stack, payoutChipOffset++, value);
        hasPayoutStacks = true;
    });
}

void RoundEngine::insuranceToken(double amount, Step then) {
    const std::vector<int> chips = chipsFor(ChipLaying::insurance, amount);
    if (chips.empty()) {
        // An insurance of 0 (a bet of 1) lays no chip: the round goes on at once.
        if (then) then();
        return;
    }
    hasInsuranceTokens = true;
    for (size_t i = 0; i < chips.size(); ++i) {
        const bool last = i + 1 == chips.size();
        ports_.chips.insuranceChip(payoutChipOffset++, chips[i],
                                   last ? guard(WorkList::tableTransitions, then) : nullptr);
    }
}

void RoundEngine::animateRemoveTokens() {
    if (!hasPayoutStacks) return;
    ports_.chips.collectPayoutChips();
    hasPayoutStacks = false;
}

void RoundEngine::animateRemoveInsuranceTokens(int side) {
    doAnimateInsuranceWon = false;
    ports_.chips.collectInsuranceChips(side);
    hasInsuranceTokens = false;
}

// ---- the limits and DEAL ----

bool RoundEngine::isMinMaxBetOK() {
    const std::string message = betLimitMessage(handBets[1], baseBet, bet2, minBet, maxBet);
    if (message.empty()) return true;
    ports_.texts.printFall2(message, FALL_AT_TOP);
    return false;
}

void RoundEngine::deal() {
    if (noTimeForAnotherHand) {
        ports_.texts.printFall2(NO_TIME_FOR_ANOTHER_HAND, NO_TIME_Y_OFFSET, NO_TIME_SHOW_MS);
        return;
    }
    ports_.buttons.cancelNextActionCountdown();
    const bool onTable = currentScreen == TableScreen::table;
    if (onTable && lastBet + bet2 > bankroll && handsUndeclared() == 0) {
        lowerTheBet();
        return;
    }
    // The flags are asked before the hands are walked for the last one.
    if (onTable && !rules.reBet && !nextCaption_ && isLastHand()) {
        goBet();
        return;
    }
    actionState.canDeal = false;
    if (!onTable && !isMinMaxBetOK()) return;
    ports_.buttons.showDealButton(dealCaption, false);
    ports_.buttons.showBetButton(false);
    ports_.texts.removeInfo(TextLine::all);

    if (onTable && nextCaption_) {
        const HandRecord& dealer = hand(SIDE_DEALER, 1);
        const bool dealerToPlay =
            dealer.cardNumber.size() == 1 || (dealer.cardNumber.size() == 2 && showFacedown);
        animateRemoveCards(currentHand, dealerToPlay ? 4 : 3);
        return;
    }
    if (!onTable) {
        slideToScreen(TableScreen::table);
        selectBet(1);
        // A reshuffle that is due starts the round itself; the arrival must not deal too.
        if (cutCardOut) {
            noInitDeal = true;
            reShuffle();
        } else if (penetrationOption() == PENETRATION_NO_CUT_CARD && cardsUsed > 0) {
            noInitDeal = true;
            reShuffle(SLIDE_RESHUFFLE_DELAY_MS);
        }
        return;
    }
    if (cardsDealt == 0) {
        // Nothing dealt yet: the round starts (with the burn cards when they are due).
        initialDeal1();
        return;
    }
    if (handsLeft() == 1) {
        // An insurance that no card has decided yet is decided before the round goes.
        if (settleOpenInsurance(false)) return;
        ports_.chips.hideInsuranceText();
        animateRemoveInsuranceTokens(SIDE_PLAYER);
        endHand();
        return;
    }
    animateRemoveCards(currentHand, 2);
}

// Out of line: a deal the bankroll covers needs no frame for the refusal's text.
[[gnu::noinline]] void RoundEngine::lowerTheBet() {
    ports_.texts.printFall2("NOT ENOUGH MONEY - LOWER YOUR BET!", FALL_AT_TOP);
    goBet();
}

// The caption is copied only when it changes; the steps ask the flag, not the text.
void RoundEngine::setDealCaption(bool next) {
    if (next == nextCaption_ && !dealCaption.empty()) return;
    changeDealCaption(next);
}

// Out of line: the steps that find the caption as it should be need no frame for the copy.
[[gnu::noinline]] void RoundEngine::changeDealCaption(bool next) {
    nextCaption_ = next;
    dealCaption = next ? NEXT : DEAL;
}

void RoundEngine::newDealButtons() {
    actionState.canDeal = true;
    const int holding = handsLeft();
    if (holding == 1) {
        setDealCaption(false);
        ports_.buttons.showBetButton(true);
    } else if (isLastHand()) {
        setDealCaption(true);
    }
    const bool buttons = interfaceSettings[INTERFACE_INPUT_METHOD] == 1;
    const bool offered = holding > 1 || rules.reBet || nextCaption_;
    ports_.buttons.showDealButton(dealCaption, buttons && offered);
}

// ---- screens ----

void RoundEngine::slideToScreen(TableScreen target) {
    previousScreen = currentScreen == TableScreen::table || currentScreen == TableScreen::bet
                         ? currentScreen
                         : TableScreen::dealer;
    ports_.buttons.cancelNextActionCountdown();
    const int nextDeal = setup_.pace.nextDeal;
    if (nextDeal > 1 && target == TableScreen::table && currentScreen == TableScreen::dealer &&
        actionState.canDeal)
        ports_.buttons.startNextActionCountdown(nextDeal - 1, [this] { deal(); });
    const TableScreen from = currentScreen;
    currentScreen = target;
    ports_.buttons.slideToScreen(
        target, guard(WorkList::tableTransitions, [this, target, from] {
            if (target == TableScreen::table && from == TableScreen::bet && !noInitDeal)
                initialDeal1();
            if (target == TableScreen::bet) arriveOnBetScreen();
        }));
}

void RoundEngine::arriveOnBetScreen() {
    ports_.sounds.dealerPhrase(DEALER_SOUNDS_PLACE_YOUR_BET, DS_BET);
    if (rules.reBet && inBet() == 0) rebet();
    setDealCaption(false);
    ports_.buttons.showDealButton(DEAL, true);
}

void RoundEngine::goBet() {
    if (settleOpenInsurance(true)) return;
    const bool clear = lastBet + bet2 > bankroll;
    if (clear) {
        resetBet(true);
        baseBet = lastBet;
        lastBet = 0;
    }
    ports_.buttons.cancelNextActionCountdown();
    ports_.texts.removeInfo(TextLine::all);
    if (!rules.reBet || clear) {
        removeAllBetTokens(1, true);
        removeAllBetTokens(2, true);
        baseBet = 0;
        bet2 = 0;
        printBet();
    }
    animateRemoveCardsDealer();
    animateRemoveCards(currentHand, 0);
    animateRemoveTokens();
    animateRemoveInsuranceTokens(SIDE_PLAYER);
    ports_.chips.hideInsuranceText();
    ports_.badges.hideHandValue(SIDE_PLAYER, currentHand);
    ports_.badges.hideHandValue(SIDE_DEALER, 1);
    slideToScreen(TableScreen::bet);
    ports_.buttons.showBetButton(false);
    if (setup_.pace.sayAction) ports_.sounds.dealerPhrase(DEALER_SOUNDS_BET, DS_BET);
}

// ---- the refill window ----

void RoundEngine::showRefillBankrollWindow(int caller) {
    if (caller != 0 && isChallange) {
        ports_.dialogs.message(INFOS,
                               "You can't refill the bankroll while playing a challenge game!",
                               {.height = REFUSAL_HEIGHT});
        return;
    }
    if (caller != 0 && isPracticeMode()) {
        ports_.dialogs.message(
            INFOS,
            "You can't refill the bankroll because the tutor is set to 'before play' (or the "
            "surrendering tutor is on) and the bankroll will not be saved at the end of this play "
            "session.\nPlease remove that option(s) in settings then return.");
        return;
    }
    // A challenge plays from its own bankroll of 1000: nothing to refill.
    if (isChallange) return;
    ports_.dialogs.closeMessage();

    const TablePlatform& platform = ports_.platform;
    RefillWindow window;
    if (caller == 0) {
        window.title = "Out of money!";
        window.caption = "Choose how to continue...";
        window.secondButton = "Get 1000 for Free";
    } else {
        window.title = "Bankroll";
        window.caption = "Refill your bankroll ?\ncurrent bankroll: " + amountText(bankroll);
        if (platform.isAndroid) window.caption += "\nshop coins: " + amountText(info[INFO_COINS]);
        window.secondButton = "Not now...";
    }
    if (platform.isDesktop)
        window.firstButton = "Get 500 for Free";
    else
        window.firstButton =
            std::string("Buy 10000") + (platform.isAndroid ? " for 150 shop coins" : "");
    // A practice visit keeps nothing: only the free refill is offered.
    if (isPracticeMode()) window.firstButton.clear();

    ports_.dialogs.refillWindow(window, [this, caller](int button) {
        if (leavingTable) return;
        const bool desktop = ports_.platform.isDesktop;
        if (caller == 0) {
            if (button == 2) {
                bankroll += FREE_REFILL;
            } else if (desktop) {
                bankroll += DESKTOP_REFILL;
            } else {
                bankroll += FREE_REFILL;
                printBankroll();
                coinRefill();
            }
        } else if (button == 1) {
            if (desktop)
                bankroll += DESKTOP_REFILL;
            else
                coinRefill();
        }
        printBankroll();
    });
}

void RoundEngine::coinRefill() {
    if (info[INFO_COINS] < COIN_REFILL_PRICE) {
        ports_.dialogs.message("Bankroll refill", "You don't have enough shop coins!");
        return;
    }
    info[INFO_COINS] -= COIN_REFILL_PRICE;
    bankroll += COIN_REFILL;
    // Paid with coins that are saved at once: the bankroll they bought is saved with them.
    info[INFO_BANKROLL] = round(bankroll, 1);
    ports_.store.saveInfo();
    printBankroll();
    ports_.dialogs.message("Bankroll refill", "You have now 10000 more on your bankroll.",
                           {.width = REFILLED_WIDTH});
}

}  // namespace bj
