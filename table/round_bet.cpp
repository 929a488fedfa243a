// Betting with chips, the bet and bankroll amounts, the limits, DEAL/NEXT, the automatic
// rebet, the floating amount and its payout chips, and the bankroll refill window.
#include <algorithm>

#include "app/records.h"
#include "app/strings.h"
#include "table/chips.h"
#include "table/round.h"

namespace bj {

namespace {

bool hasSideBetBox() { return casinoSettings[CASINO_SIDE_BET].value > 1; }
}  // namespace

// ---- amounts ----

double RoundEngine::inBet() const {
  double sum = 0;
  for (int h = 1; h <= PLAYER_HANDS; ++h) sum += handBets[h] + doubleBets[h];
  return sum;
}

void RoundEngine::printBet(const std::string& text) {
  std::string shown;
  if (text.empty())
    shown = amountText(baseBet) + (bet2 > 0 ? "+" + amountText(bet2) : "");
  else
    shown = text + (inBet() > 0 && bet2 > 0 ? "+" + amountText(bet2) : "");
  ports_.presenter.printBet(shown);
}

void RoundEngine::printBankroll() { ports_.presenter.printBankroll(bankroll); }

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
  ports_.presenter.selectBox(selectedBox);
}

void RoundEngine::setBet(int slot, bool takeMoney) {
  const int value = chipValue(slot);
  if (value == 0) return;
  if (takeMoney && bankroll - value < 0) {
    ports_.presenter.printFall2("NOT ENOUGH MONEY!");
    return;
  }
  BetToken token{nextTokenId_++, value, slot, false, selectedBox == 2};
  betTokens.push_back(token);
  if (takeMoney) doBet(value);
  const int id = token.id;
  ports_.presenter.chipToBox(token, guard(WorkList::tableTransitions, [this, id] {
    for (BetToken& t : betTokens)
      if (t.id == id) t.enabled = true;
  }));
}

void RoundEngine::initBet(double amount) {
  lastBet = amount;
  for (int value : chipsFor(ChipLaying::rebet, amount)) setBet(chipSlot(value), false);
}

int RoundEngine::numBetTokens() const { return static_cast<int>(betTokens.size()); }

void RoundEngine::onTrayChipTouch(int slot) {
  ports_.audio.soundEffect(GE_TOKENS, Sound.sndToken);
  setBet(slot, true);
}

void RoundEngine::onBetChipTouch(int tokenId) {
  auto it = std::find_if(betTokens.begin(), betTokens.end(),
                         [tokenId](const BetToken& t) { return t.id == tokenId; });
  if (it == betTokens.end() || !it->enabled) return;
  ports_.audio.soundEffect(GE_TOKENS, Sound.sndToken);
  // A touch on the other box's chip only selects that box.
  if (it->isSidebet != (selectedBox == 2)) {
    selectBet(it->isSidebet ? 2 : 1);
    return;
  }
  const BetToken token = *it;
  betTokens.erase(it);
  ports_.presenter.chipToTray(token);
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
    ports_.presenter.chipToTray(*it);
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
    if (numBetTokens() == 0) initBet(lastBet);
  } else {
    // Chips whose stake was settled never stand in a box uncharged.
    removeAllBetTokens(1, true);
    baseBet = 0;
  }
  if (bet2 > 0) {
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
  ports_.presenter.floatAmount(amount);
  if (amount > 0) scoreToken(amount);
}

void RoundEngine::scoreToken(double amount) {
  const int stack = std::max(1, payoutStackIndex);
  for (int value : chipsFor(ChipLaying::payout, amount)) {
    ports_.presenter.payoutChip(stack, payoutChipOffset++, value);
    hasPayoutStacks = true;
  }
}

void RoundEngine::insuranceToken(double amount, Continuation then) {
  const std::vector<int> chips = chipsFor(ChipLaying::insurance, amount);
  if (chips.empty()) {
    // An insurance of 0 (a bet of 1) lays no chip: the round goes on at once.
    if (then) then();
    return;
  }
  hasInsuranceTokens = true;
  for (size_t i = 0; i < chips.size(); ++i) {
    const bool last = i + 1 == chips.size();
    ports_.presenter.insuranceChip(payoutChipOffset++, chips[i],
                                   last ? guard(WorkList::tableTransitions, then) : nullptr);
  }
}

void RoundEngine::animateRemoveTokens() {
  if (!hasPayoutStacks) return;
  ports_.presenter.collectPayoutChips();
  hasPayoutStacks = false;
}

void RoundEngine::animateRemoveInsuranceTokens(int side) {
  doAnimateInsuranceWon = false;
  ports_.presenter.collectInsuranceChips(side);
  hasInsuranceTokens = false;
}

// ---- the limits and DEAL ----

bool RoundEngine::isMinMaxBetOK() {
  const std::string message = betLimitMessage(handBets[1], baseBet, bet2, minBet, maxBet);
  if (message.empty()) return true;
  ports_.presenter.printFall2(message);
  return false;
}

}  // namespace bj
