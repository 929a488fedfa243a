#include "round_fakes.h"

#include <algorithm>

#include "app/records.h"
#include "table/chips.h"

namespace bj::testkit {

// ---- ManualScheduler ----

void ManualScheduler::after(WorkList list, int ms, Continuation fn) {
    if (ms <= 0) {
        post(list, fn);
        return;
    }
    ++live_;
    timers_.emplace_back(now_ + ms, seq_++, fn, list);
    std::push_heap(timers_.begin(), timers_.end(), later);
}

void ManualScheduler::cancel(WorkList list) {
    // The items stay queued, dead, and are dropped when they come up.
    auto drop = [&](Item& i) {
        if (!i.live || i.list != list) return;
        i.live = false;
        i.fn = nullptr;
        --live_;
    };
    for (size_t i = dueNext_; i < dueNow_.size(); ++i) drop(dueNow_[i]);
    for (Item& i : timers_) drop(i);
}

size_t ManualScheduler::pending(WorkList list) const {
    auto in = [list](const Item& i) { return i.live && i.list == list; };
    return std::count_if(dueNow_.begin() + static_cast<std::ptrdiff_t>(dueNext_), dueNow_.end(),
                         in) +
           std::count_if(timers_.begin(), timers_.end(), in);
}

void ManualScheduler::runUntil(long long until) {
    for (;;) {
        Item* first;
        bool fromTimers = !timers_.empty();
        if (dueNext_ < dueNow_.size()) {
            first = &dueNow_[dueNext_];
            fromTimers = fromTimers && later(*first, timers_.front());
            if (fromTimers) first = &timers_.front();
        } else if (fromTimers) {
            first = &timers_.front();
        } else {
            return;
        }
        const bool live = first->live;
        if (live && first->due > until) return;
        const long long due = first->due;
        // Out of its queue before it runs: what it schedules may move the queues.
        const Continuation fn = first->fn;
        if (fromTimers) {
            std::pop_heap(timers_.begin(), timers_.end(), later);
            timers_.pop_back();
        } else if (++dueNext_ == dueNow_.size()) {
            dueNow_.clear();
            dueNext_ = 0;
        }
        if (!live) continue;
        --live_;
        now_ = due;
        fn();
    }
}

void ManualScheduler::advance(long long ms) {
    const long long until = now_ + ms;
    runUntil(until);
    now_ = until;
}

bool ManualScheduler::runUntilIdle(long long maxMs) {
    runUntil(now_ + maxMs);
    return live_ == 0;
}

// ---- ImmediatePresenter ----

int ImmediatePresenter::count(const std::string& prefix) const {
    return static_cast<int>(std::count_if(
        log.begin(), log.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
}

void ImmediatePresenter::done(WorkList list, Continuation fn) {
    if (fn) loop_.post(list, fn);
}

void ImmediatePresenter::dealCardFlight(int side, int hand, int cardId, bool sideways, bool faceUp,
                                        Continuation onLanded) {
    flights.push_back({side, hand, cardId, sideways, faceUp, loop_.nowMs()});
    done(WorkList::cardFlights, std::move(onLanded));
}

void ImmediatePresenter::showHandValue(int side, int hand) {
    log.push_back("showHandValue " + std::to_string(side) + " " + std::to_string(hand));
}
void ImmediatePresenter::hideHandValue(int side, int hand) {
    log.push_back("hideHandValue " + std::to_string(side) + " " + std::to_string(hand));
}
void ImmediatePresenter::slideHandValue(int hand) {
    log.push_back("slideHandValue " + std::to_string(hand));
}
void ImmediatePresenter::showCardsLeft(int cardsLeft) {
    log.push_back("showCardsLeft " + std::to_string(cardsLeft));
}
void ImmediatePresenter::showShoeLevel(int cardsLeft, bool animated) {
    log.push_back(std::string(animated ? "fillDeck " : "refreshDeck ") + std::to_string(cardsLeft));
}
void ImmediatePresenter::shakeShoe() { log.push_back("shakeShoe"); }
void ImmediatePresenter::showCutCard() {
    ++cutCardsShown;
    log.push_back("showCutCard");
}
void ImmediatePresenter::removeCutCard() { log.push_back("removeCutCard"); }
void ImmediatePresenter::valBoxLightenAll() { log.push_back("valBoxLightenAll"); }
void ImmediatePresenter::showShuffleLamp(int shuffleResult) { lamps.push_back(shuffleResult); }
void ImmediatePresenter::printFall2(const std::string& text) { messages.push_back(text); }
void ImmediatePresenter::printFall(int slot, const std::string& text, int colour) {
    lines[slot] = text;
    log.push_back("printFall " + std::to_string(slot) + " " + text);
}
void ImmediatePresenter::removeInfo(int slot) {
    if (slot == 0)
        lines.clear();
    else
        lines.erase(slot);
    log.push_back("removeInfo " + std::to_string(slot));
}
void ImmediatePresenter::collectDealerCards(Continuation then) {
    log.push_back("collectDealerCards");
    done(WorkList::tableTransitions, std::move(then));
}
void ImmediatePresenter::showDoubleAttackMark(bool shown) {
    log.push_back(std::string("doubleAttackMark ") + (shown ? "on" : "off"));
}
void ImmediatePresenter::printBet(double bet, double sideBet) {
    betText = amountText(bet) + (sideBet > 0 ? "+" + amountText(sideBet) : "");
}
void ImmediatePresenter::printBankroll(double bankroll) { bankrollShown = bankroll; }
void ImmediatePresenter::selectBox(int box) { log.push_back("selectBox " + std::to_string(box)); }
void ImmediatePresenter::chipToBox(const BetToken& token, Continuation onLanded) {
    log.push_back("chipToBox " + std::to_string(token.value) +
                  (token.isSidebet ? " side" : " main"));
    done(WorkList::tableTransitions, std::move(onLanded));
}
void ImmediatePresenter::chipToTray(const BetToken& token) {
    log.push_back("chipToTray " + std::to_string(token.value));
}
void ImmediatePresenter::payoutChip(int stackIndex, int offset, int value) {
    payoutChips.push_back(value);
}
void ImmediatePresenter::insuranceChip(int offset, int value, Continuation onLanded) {
    insuranceChips.push_back(value);
    done(WorkList::tableTransitions, std::move(onLanded));
}
void ImmediatePresenter::collectPayoutChips() { log.push_back("collectPayoutChips"); }
void ImmediatePresenter::collectInsuranceChips(int side) {
    log.push_back("collectInsuranceChips " + std::to_string(side));
}
void ImmediatePresenter::floatAmount(double amount) { floatingAmounts.push_back(amount); }
void ImmediatePresenter::showDealButton(const std::string& caption, bool shown) {
    dealCaption = caption;
    dealShown = shown;
}
void ImmediatePresenter::showBetButton(bool shown) { betShown = shown; }
void ImmediatePresenter::slideToScreen(TableScreen target, Continuation onArrived) {
    screen = target;
    log.push_back("slideToScreen " + std::to_string(static_cast<int>(target)));
    done(WorkList::tableTransitions, std::move(onArrived));
}
void ImmediatePresenter::cancel(WorkList list) { loop_.cancel(list); }
void ImmediatePresenter::peekHoleCard(Continuation onDone) {
    log.push_back("peekHoleCard");
    done(WorkList::tableTransitions, std::move(onDone));
}
void ImmediatePresenter::flipHoleCard(int cardId, Continuation onDone) {
    log.push_back("flipHoleCard " + std::to_string(cardId));
    done(WorkList::tableTransitions, std::move(onDone));
}
void ImmediatePresenter::moveSplitCard(int fromHand, int newHand, Continuation onDone) {
    log.push_back("moveSplitCard " + std::to_string(fromHand) + " " + std::to_string(newHand));
    done(WorkList::tableTransitions, std::move(onDone));
}
void ImmediatePresenter::slideSplitHandUp(int hand, Continuation onDone) {
    log.push_back("slideSplitHandUp " + std::to_string(hand));
    done(WorkList::tableTransitions, std::move(onDone));
}
void ImmediatePresenter::collectHandCards(int hand, Continuation onDone) {
    log.push_back("collectHandCards " + std::to_string(hand));
    done(WorkList::tableTransitions, std::move(onDone));
}
void ImmediatePresenter::hideAchievementPopup(Continuation onGone) {
    log.push_back("hideAchievementPopup");
    done(WorkList::tableTransitions, std::move(onGone));
}
void ImmediatePresenter::startNextActionCountdown(int seconds, Continuation onExpired) {
    log.push_back("startNextActionCountdown " + std::to_string(seconds));
    countdownRunning = true;
    const unsigned run = ++countdown_;
    countdownExpired_ = onExpired;
    loop_.after(WorkList::tableTransitions, seconds * 1000, [this, run] {
        if (run != countdown_ || !countdownRunning) return;
        countdownRunning = false;
        countdownExpired_();
    });
}
void ImmediatePresenter::cancelNextActionCountdown() {
    countdownRunning = false;
    ++countdown_;
}

// ---- ScriptedDialogs ----

void ScriptedDialogs::ask(Answer answer) {
    open_ = std::move(answer);
    if (!answers_.empty()) {
        const int a = answers_.front();
        answers_.pop_front();
        loop_.post(WorkList::tableTransitions, [this, a] { this->answer(a); });
    }
}

void ScriptedDialogs::answer(int a) {
    if (!open_) return;
    Answer callback = std::move(open_);
    open_ = nullptr;
    callback(a);
}

void ScriptedDialogs::askYesNo(const std::string& title, const std::string& text, Answer answer) {
    asked.push_back({title, text});
    ask(std::move(answer));
}

void ScriptedDialogs::message(const std::string& title, const std::string& text) {
    notes.push_back(text);
}

void ScriptedDialogs::refillWindow(const RefillWindow& window, Answer answer) {
    asked.push_back({window.title, window.caption});
    windows.push_back(window);
    ask(std::move(answer));
}

void ScriptedDialogs::closeMessage() { ++closed; }

// ---- RecordingAudio ----

int RecordingAudio::count(const std::string& prefix) const {
    return static_cast<int>(std::count_if(
        log.begin(), log.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
}
void RecordingAudio::soundEffect(int effectGroup, const std::string& sound) {
    log.push_back("effect " + sound);
}
void RecordingAudio::dealerPhrase(int soundKey, int phraseSwitch) {
    log.push_back("phrase " + std::to_string(soundKey));
}
void RecordingAudio::sayHandValue(int side, int hand) {
    log.push_back("sayHandValue " + std::to_string(side) + " " + std::to_string(hand));
}
void RecordingAudio::sayCardValue(int cardId) {
    log.push_back("sayCardValue " + std::to_string(cardId));
}
void RecordingAudio::vibrate(int event) { vibrations.push_back(event); }

// ---- ScriptedRandom ----

int ScriptedRandom::between(int lo, int hi) {
    ranges.emplace_back(lo, hi);
    if (hi <= lo) return lo;
    if (!values_.empty()) {
        const int v = values_.front();
        values_.pop_front();
        return std::clamp(v, lo, hi);
    }
    state_ = state_ * 1103515245u + 12345u;
    return lo + static_cast<int>((state_ >> 8) % static_cast<unsigned>(hi - lo + 1));
}

// ---- rules and shoe ----

void setRules(std::initializer_list<std::pair<int, double>> values) {
    for (const auto& [id, value] : values) casinoSettings[id].value = value;
}

void stackShoe(const std::vector<int>& ids, int from) {
    int position = from;
    for (int id : ids) {
        for (int i = 1; i <= cardPile.count(); ++i)
            if (cardPile[i] == id && (i < from || i >= position)) {
                std::swap(cardPile[i], cardPile[position]);
                break;
            }
        ++position;
    }
}

// ---- RoundRig ----

RoundRig::RoundRig(TablePlatform p) : platform(p) {
    round = std::make_unique<RoundEngine>(ports());
}

Ports RoundRig::ports() {
    return Ports{presenter, dialogs, loop, loop, random, audio, store, platform};
}

}  // namespace bj::testkit
