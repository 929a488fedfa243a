/*
 * Plays table rounds without a screen or real time and keeps what happened for the test to check.
 * ManualScheduler holds work due now and timers in two rows, and runs them when the test advances
 * its clock. RecordingPresenter notes a call, then passes steps that have a continuation to
 * ImmediatePresenter, which hands the continuation on under a work list. ScriptedDialogs posts its
 * answers to the same loop, so cancelling a work list also drops answers still waiting there.
 * TestRound builds its visits from the global settings that setRules() changes, and stackShoe()
 * arranges the cards to be drawn.
 */
#include "round_fakes.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>

#include "app/records.h"
#include "screens/visit_setups.h"
#include "store/casinos.h"
#include "table/chips.h"

namespace bj::testkit {

// ---- ManualScheduler ----

void ManualScheduler::Row::settleLast(long long due) {
    // Slides the item just added towards the head until the row is sorted by due time. The strict
    // comparison keeps timers with equal times in the order they were set: 20 added to 10, 30, 30
    // gives 10, 20, 30, 30, while another 30 stays last. It stops at head, so items already taken
    // are not moved.
    for (Item* i = tail - 1; i > head && (i - 1)->due > i->due; --i) std::swap(*(i - 1), *i);
    latestDue = std::max(latestDue, due);
    // Room is made after an item is added, not before, so the next add() finds a free slot.
    if (full()) grow();
}

// Shifts the waiting items to the front of the same storage: with head at 6 and tail at 8 they end
// up in slots 0 and 1. Copying forwards is right for the overlap because the target lies before
// the source. No item of this row may be running, since its slot can be overwritten.
void ManualScheduler::Row::moveBack() {
    const size_t count = static_cast<size_t>(tail - head);
    std::copy(head, tail, slots.begin());
    head = slots.data();
    tail = head + count;
}

void ManualScheduler::Row::grow() {
    const size_t count = static_cast<size_t>(tail - head);
    // The size doubles when at least half the slots hold waiting items. With 8 slots, 4 waiting
    // items lead to 16 slots, but 3 lead to another storage of 8, as the rest were already taken.
    const size_t size = count * 2 >= slots.size() ? slots.size() * 2 : slots.size();
    std::vector<Item> next;
    // Once an item has been taken from this storage, the running one (if any) lies in it, so
    // the storage given up before is free again; it is used again when it has the size.
    if (head != slots.data() && !retired.empty()) {
        if (retired.back().size() == size) next = std::move(retired.back());
        retired.clear();
    }
    if (next.empty()) next.resize(size);
    std::copy(head, tail, next.begin());
    // The old storage is kept because the item now running may lie in it. Moving the vector leaves
    // its buffer at the same address, so that item stays valid while the waiting ones go on in the
    // new storage.
    retired.push_back(std::move(slots));
    slots = std::move(next);
    // All four pointers still refer to the old storage and must be set again together.
    head = slots.data();
    tail = head + count;
    end = head + slots.size();
    middle = head + slots.size() / 2;
}

// Reads the counters instead of walking the rows, so whatever adds or drops an item has to keep
// its list's counter in step.
size_t ManualScheduler::pending() const {
    size_t live = 0;
    for (size_t l = 0; l < WORK_LISTS; ++l) live += liveIn_[l];
    return live;
}

// A delay of zero or less joins the work due now, behind what already waits there, and is not a
// timer.
void ManualScheduler::after(WorkList list, int ms, const Continuation& fn) {
    if (ms <= 0) return post(list, fn);
    const long long due = now_ + ms;
    ++liveIn(list);
    timers_.add(fn, list).due = due;
    // A timer due no earlier than the latest one is already in order at the tail. At time 100 with
    // the latest due at 120, a delay of 50 is due at 150 and simply stays; a following delay of 20
    // is due at 120 and has to slide back.
    if (due < timers_.latestDue || timers_.full()) return timers_.settleLast(due);
    timers_.latestDue = due;
}

void ManualScheduler::cancel(WorkList list) {
    if (liveIn(list) == 0) return;
    // The items stay queued, dead and empty, and are dropped when they come up.
    auto drop = [&](Item& i) {
        if (i.list != list) return;
        // Emptied at once, so what the continuation holds is not kept until the slot comes up.
        i.fn = Continuation();
        i.list = DROPPED;
        --liveIn(list);
        // The count moves along with the item, so the cancelled list reads as empty while the item
        // is still queued.
        ++liveIn(DROPPED);
    };
    // A running item is already behind head, so a step may cancel its own list without emptying
    // the continuation that is executing.
    for (Item* i = dueNow_.head; i != dueNow_.tail; ++i) drop(*i);
    for (Item* i = timers_.head; i != timers_.tail; ++i) drop(*i);
}

// Runs timers due up to and including until, and the work due now between them. With a driver,
// each time both rows run dry it is called to supply more; without one the loop ends there.
void ManualScheduler::runUntil(long long until, const Driver* whenIdle) {
    // An item runs where it lies in its row: a second run could move the row under it.
    if (running_) throw std::logic_error("a step of the loop advanced the loop");
    running_ = true;
    // Also when a step throws: the loop runs again once the test has caught it.
    struct Over {
        ManualScheduler& loop;
        ~Over() {
            loop.running_ = false;
            // No item runs any more, so storage kept for a running one can be freed.
            if (!loop.dueNow_.retired.empty()) loop.dueNow_.retired.clear();
            if (!loop.timers_.retired.empty()) loop.timers_.retired.clear();
        }
    } over{*this};
    for (;;) {
        // Work due now waits at the clock's time (the clock moves on only once it has run),
        // so only a timer due then comes before it, and it is never due after until.
        if (!timers_.empty() && (dueNow_.empty() || timers_.head->due <= now_)) {
            // A dropped timer leaves the clock where it is.
            if (timers_.head->live()) {
                // The timer stays queued for a later run, and the clock stays at the last timer
                // that ran.
                if (timers_.head->due > until) break;
                // The clock is set before the timer runs, so delays it asks for count from its own
                // due time, not from the end of the advance.
                now_ = timers_.head->due;
            }
            // Nothing of the row runs now.
            if (timers_.mostlyRun()) timers_.moveBack();
            // Head moves past the item before it runs. From then on cancel(), settleLast() and
            // grow() treat it as taken, whatever the item itself calls.
            run(*timers_.head++);
            continue;
        }
        if (dueNow_.empty()) {
            // Both queues are empty: the driver's turn.
            if (whenIdle == nullptr) break;
            (*whenIdle)();
            // A driver that queued nothing has nothing more to give; without this check the loop
            // would call it forever.
            if (dueNow_.empty() && timers_.empty()) break;
            continue;
        }
        // What this work sets is due later, and what it posts comes after it: all of it runs
        // before the next timer.
        do run(*dueNow_.head++);
        while (!dueNow_.empty());
        dueNow_.restart();
    }
}

// The clock is moved to the end separately, because running stops at the last timer: advancing 100
// from 0 with a timer at 40 runs it at 40, then leaves the clock at 100. If a step throws, the
// clock stays at that step's time.
void ManualScheduler::advance(long long ms) {
    const long long until = now_ + ms;
    runUntil(until, nullptr);
    now_ = until;
}

// ---- ImmediatePresenter ----

void ImmediatePresenter::dealCardFlight(int, int, int, bool, bool, const Continuation& onLanded) {
    // Card flights have a work list of their own, so they can be cancelled without touching the
    // other table steps, and the other way round.
    done(WorkList::cardFlights, onLanded);
}
void ImmediatePresenter::flipHoleCard(int, const Continuation& onDone) {
    done(WorkList::tableTransitions, onDone);
}
void ImmediatePresenter::peekHoleCard(const Continuation& onDone) {
    done(WorkList::tableTransitions, onDone);
}
void ImmediatePresenter::moveSplitCard(int, int, const Continuation& onDone) {
    done(WorkList::tableTransitions, onDone);
}
void ImmediatePresenter::slideSplitHandUp(int, const Continuation& onDone) {
    done(WorkList::tableTransitions, onDone);
}
void ImmediatePresenter::collectHandCards(int, const Continuation& onDone) {
    done(WorkList::tableTransitions, onDone);
}
void ImmediatePresenter::collectDealerCards(const Continuation& then) {
    done(WorkList::tableTransitions, then);
}
void ImmediatePresenter::chipToBox(const BetToken&, const Continuation& onLanded) {
    done(WorkList::tableTransitions, onLanded);
}
void ImmediatePresenter::insuranceChip(int, int, const Continuation& onLanded) {
    done(WorkList::tableTransitions, onLanded);
}
void ImmediatePresenter::hideAchievementPopup(const Continuation& onGone) {
    done(WorkList::tableTransitions, onGone);
}
void ImmediatePresenter::slideToScreen(TableScreen, const Continuation& onArrived) {
    done(WorkList::tableTransitions, onArrived);
}
// Each countdown takes a new number, and its timer acts only while that number is current.
// Cancelling the work list instead would drop unrelated table steps too. For example, run 1 is
// started and then cancelled, which makes the number 2; the timer of run 1 still fires but finds
// the mismatch and does nothing.
void ImmediatePresenter::startNextActionCountdown(int seconds, const Continuation& onExpired) {
    countdownRunning = true;
    const unsigned run = ++countdown_;
    countdownExpired_ = onExpired;
    loop_.after(WorkList::tableTransitions, seconds * 1000, [this, run] {
        if (run != countdown_ || !countdownRunning) return;
        // Cleared before the callback, so a countdown started from inside it keeps its running
        // flag.
        countdownRunning = false;
        countdownExpired_();
    });
}
void ImmediatePresenter::cancelNextActionCountdown() {
    countdownRunning = false;
    ++countdown_;
}

// ---- RecordingPresenter ----

namespace {
// Matches at the start of an entry only. The prefix may end inside a number: "collectHandCards 1"
// also counts "collectHandCards 10". An empty prefix counts every entry.
int countPrefix(const std::vector<std::string>& log, const std::string& prefix) {
    return static_cast<int>(std::count_if(
        log.begin(), log.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
}
// Puts a space before each value, so 2 and 14 become " 2 14" and can follow a name directly.
std::string numbers(std::initializer_list<int> values) {
    std::string text;
    for (int v : values) text += " " + std::to_string(v);
    return text;
}
}  // namespace

int RecordingPresenter::count(const std::string& prefix) const { return countPrefix(log, prefix); }
int RecordingPresenter::audioCount(const std::string& prefix) const {
    return countPrefix(audioLog, prefix);
}
// Counts the offers that allow standing, so a call to showActions() with every action off is not
// taken for a decision.
int RecordingPresenter::decisionsOffered() const {
    int n = 0;
    for (const Actions& a : offered) n += a.stand;
    return n;
}

void RecordingPresenter::dealCardFlight(int side, int hand, int cardId, bool sideways, bool faceUp,
                                        const Continuation& onLanded) {
    // Flights are kept with the clock time at which they set off, in their own list; count() on
    // the log does not find them.
    flights.push_back({side, hand, cardId, sideways, faceUp, loop_.nowMs()});
    ImmediatePresenter::dealCardFlight(side, hand, cardId, sideways, faceUp, onLanded);
}
// The entry is written before the step is passed on, so what its continuation logs comes after it.
// The other recorded steps keep this order too.
void RecordingPresenter::flipHoleCard(int cardId, const Continuation& onDone) {
    ++flips;
    log.push_back("flipHoleCard" + numbers({cardId}));
    ImmediatePresenter::flipHoleCard(cardId, onDone);
}
void RecordingPresenter::peekHoleCard(const Continuation& onDone) {
    ++peeks;
    log.push_back("peekHoleCard");
    ImmediatePresenter::peekHoleCard(onDone);
}
void RecordingPresenter::moveSplitCard(int fromHand, int newHand, const Continuation& onDone) {
    log.push_back("moveSplitCard" + numbers({fromHand, newHand}));
    ImmediatePresenter::moveSplitCard(fromHand, newHand, onDone);
}
void RecordingPresenter::slideSplitHandUp(int hand, const Continuation& onDone) {
    log.push_back("slideSplitHandUp" + numbers({hand}));
    ImmediatePresenter::slideSplitHandUp(hand, onDone);
}
void RecordingPresenter::collectHandCards(int hand, const Continuation& onDone) {
    log.push_back("collectHandCards" + numbers({hand}));
    ImmediatePresenter::collectHandCards(hand, onDone);
}
void RecordingPresenter::collectDealerCards(const Continuation& then) {
    log.push_back("collectDealerCards");
    ImmediatePresenter::collectDealerCards(then);
}
void RecordingPresenter::showCardsLeft(int cardsLeft) {
    log.push_back("showCardsLeft" + numbers({cardsLeft}));
}
void RecordingPresenter::showShoeLevel(int cardsLeft, bool animated) {
    // The same call is logged under two names, so a test can tell an animated fill from a plain
    // refresh.
    log.push_back(std::string(animated ? "fillDeck" : "refreshDeck") + numbers({cardsLeft}));
}
void RecordingPresenter::shakeShoe() { log.push_back("shakeShoe"); }
void RecordingPresenter::showCutCard() {
    ++cutCardsShown;
    log.push_back("showCutCard");
}
void RecordingPresenter::removeCutCard() { log.push_back("removeCutCard"); }
void RecordingPresenter::showShuffleLamp(int shuffleResult) { lamps.push_back(shuffleResult); }

// Holds the latest bet only. A side bet of 0 adds neither a plus sign nor a second amount.
void RecordingPresenter::printBet(double bet, double sideBet) {
    betText = amountText(bet) + (sideBet > 0 ? "+" + amountText(sideBet) : "");
}
void RecordingPresenter::printBankroll(double bankroll) { bankrollShown = bankroll; }
void RecordingPresenter::selectBox(int box) { log.push_back("selectBox" + numbers({box})); }
void RecordingPresenter::chipToBox(const BetToken& token, const Continuation& onLanded) {
    // A side bet token of 25 is logged as "chipToBox 25 side".
    log.push_back("chipToBox" + numbers({token.value}) + (token.isSidebet ? " side" : " main"));
    ImmediatePresenter::chipToBox(token, onLanded);
}
void RecordingPresenter::chipToTray(const BetToken& token) {
    log.push_back("chipToTray" + numbers({token.value}));
}
void RecordingPresenter::payoutChip(int, int, int value) { payoutChips.push_back(value); }
void RecordingPresenter::insuranceChip(int offset, int value, const Continuation& onLanded) {
    insuranceChips.push_back(value);
    ImmediatePresenter::insuranceChip(offset, value, onLanded);
}
void RecordingPresenter::collectPayoutChips() { log.push_back("collectPayoutChips"); }
void RecordingPresenter::collectInsuranceChips(int side) {
    log.push_back("collectInsuranceChips" + numbers({side}));
}
void RecordingPresenter::floatAmount(double amount) { floatingAmounts.push_back(amount); }
void RecordingPresenter::showInsurance(const std::string& text) {
    log.push_back("showInsurance " + text);
}
void RecordingPresenter::hideInsuranceText() { log.push_back("hideInsuranceText"); }
void RecordingPresenter::showDoubleAttackMark(bool shown) {
    log.push_back(std::string("doubleAttackMark ") + (shown ? "on" : "off"));
}

void RecordingPresenter::showHandValue(int side, int hand) {
    log.push_back("showHandValue" + numbers({side, hand}));
}
void RecordingPresenter::hideHandValue(int side, int hand) {
    log.push_back("hideHandValue" + numbers({side, hand}));
}
void RecordingPresenter::slideHandValue(int hand) {
    log.push_back("slideHandValue" + numbers({hand}));
}
void RecordingPresenter::valBoxLightenAll() { log.push_back("valBoxLightenAll"); }
void RecordingPresenter::printBust(int side, int hand) {
    log.push_back("printBust" + numbers({side, hand}));
}

// The map holds the text now on each line, while the log keeps all texts in order. The colour is
// not recorded.
void RecordingPresenter::printFall(TextLine line, const std::string& text, LineColour) {
    lines[line] = text;
    log.push_back("printFall" + numbers({static_cast<int>(line)}) + " " + text);
}
// Removing a line that shows nothing changes no text but is still logged.
void RecordingPresenter::removeInfo(TextLine line) {
    if (line == TextLine::all)
        lines.clear();
    else
        lines.erase(line);
    log.push_back("removeInfo" + numbers({static_cast<int>(line)}));
}
void RecordingPresenter::showAchievementPopup(const std::string& title,
                                              const std::vector<std::string>& popupLines) {
    // The lines go here and the title to the log, in the same order, so the first "popup" entry
    // belongs to the first element.
    popups.push_back(popupLines);
    log.push_back("popup " + title);
}
void RecordingPresenter::hideAchievementPopup(const Continuation& onGone) {
    log.push_back("hideAchievementPopup");
    ImmediatePresenter::hideAchievementPopup(onGone);
}

void RecordingPresenter::soundEffect(int, const std::string& sound) {
    audioLog.push_back("effect " + sound);
}
void RecordingPresenter::dealerPhrase(int soundKey, int) {
    audioLog.push_back("phrase" + numbers({soundKey}));
}
void RecordingPresenter::sayHandValue(int side, int hand) {
    audioLog.push_back("sayHandValue" + numbers({side, hand}));
}
void RecordingPresenter::sayCardValue(int cardId) {
    audioLog.push_back("sayCardValue" + numbers({cardId}));
}

void RecordingPresenter::showActions(bool surrender, bool split, bool hit, bool stand,
                                     bool doubleDown) {
    offered.push_back({surrender, split, hit, stand, doubleDown});
}
void RecordingPresenter::showDealButton(const std::string& caption, bool shown) {
    dealCaption = caption;
    dealShown = shown;
}
void RecordingPresenter::slideToScreen(TableScreen target, const Continuation& onArrived) {
    // The new screen counts as shown from the start of the slide, before onArrived is called.
    screen = target;
    log.push_back("slideToScreen" + numbers({static_cast<int>(target)}));
    ImmediatePresenter::slideToScreen(target, onArrived);
}
void RecordingPresenter::startNextActionCountdown(int seconds, const Continuation& onExpired) {
    log.push_back("startNextActionCountdown" + numbers({seconds}));
    ImmediatePresenter::startNextActionCountdown(seconds, onExpired);
}

// ---- ScriptedDialogs ----

void ScriptedDialogs::ask(Answer answer, bool refill) {
    // Scripted answers are used first, then the standing one; 0 leaves the question open for the
    // test to call answer(). With a standing answer of 1 and 2, 0 scripted, the first question
    // gets 2, the second waits and the third gets 1.
    open_ = answer;
    openIsRefill_ = refill;
    int a = every_;
    if (!answers_.empty()) {
        a = answers_.front();
        answers_.pop_front();
    }
    // Posted rather than called, so the code that asked finishes its own step before the answer
    // arrives.
    if (a != 0) loop_.post(WorkList::tableTransitions, [this, a] { this->answer(a); });
}

void ScriptedDialogs::answer(int a) {
    if (!open_) return;
    // The callback is copied and the question closed before the call, so the callback can ask the
    // next question without having it wiped. With no question open, an answer is ignored.
    const Answer callback = open_;
    open_ = nullptr;
    callback(a);
}

void ScriptedDialogs::askYesNo(const std::string& title, const std::string& text,
                               const Answer& answer) {
    // Questions are noted only when there is no standing answer; otherwise the lists stay empty
    // however many are asked.
    if (every_ == 0) asked.push_back({title, text});
    ask(answer, false);
}

void ScriptedDialogs::message(const std::string& title, const std::string& text, BoxSize size) {
    if (every_ != 0) return;
    notes.push_back(text);
    noteSizes.push_back(size);
}

void ScriptedDialogs::refillWindow(const RefillWindow& window, const Answer& answer) {
    // Counted even with a standing answer, unlike the texts and windows below.
    ++refillsOffered;
    if (every_ == 0) {
        asked.push_back({window.title, window.caption});
        windows.push_back(window);
    }
    ask(answer, true);
}

void ScriptedDialogs::closeMessage() { ++closed; }

// ---- RecordingStore ----

void RecordingStore::updateLastEnters() {
    // Does not look at the date: each call counts as one more day in a row.
    ++playDayUpdates;
    info[INFO_CONSECUTIVE_ENTERS] += 1;
}

void TestRound::initVisit(bool challenge) {
    if (!challenge)
        return RoundEngine::initVisit(casinoVisitSetup(Global.chosenCasino, casinoSettings));
    // The visit gets its own copy of the global pile, in the same order, so play does not use up
    // the original.
    std::vector<int> shoe;
    for (int id : ::bj::cardPile) shoe.push_back(id);
    RoundEngine::initVisit(challengeVisitSetup(casinoSettings, std::move(shoe)));
}

// Takes the rules, caption and pace from the settings as they are now, so setRules() also works
// after initVisit(). The rest of the setup is left alone. The base call comes last because it has
// to see the new values.
void TestRound::initTableRules() {
    const VisitSetup now = casinoVisitSetup(Global.chosenCasino, casinoSettings);
    setup_.rules = now.rules;
    setup_.playerPaysCaption = now.playerPaysCaption;
    setup_.pace = now.pace;
    RoundEngine::initTableRules();
}

void RecordingStore::addCasinoHand(int casinoId) { countCasinoHand(casinoId); }

void RecordingStore::addCasinoWinnings(int casinoId, double amount) {
    countCasinoWinnings(casinoId, amount);
}

int RecordingStore::coinsEarned() const {
    int sum = 0;
    for (int c : coins) sum += c;
    return sum;
}

// ---- ScriptedRandom ----

int ScriptedRandom::between(int lo, int hi) {
    // Recorded even when the range holds one value. In that case no scripted value is used up.
    lastRange = {lo, hi};
    if (hi <= lo) return lo;
    if (!values_.empty()) {
        const int v = values_.front();
        values_.pop_front();
        // A scripted value outside the range is moved to its nearest end: 9 asked for between 1
        // and 6 gives 6.
        return std::clamp(v, lo, hi);
    }
    // With the script used up, numbers follow from the state alone, so a run can be repeated. From
    // state 0 the next is 12345; shifted by 8 that is 48, and between 1 and 6 it gives 1.
    state_ = state_ * 1103515245u + 12345u;
    return lo + static_cast<int>((state_ >> 8) % static_cast<unsigned>(hi - lo + 1));
}

// ---- rules and shoe ----

void setRules(std::initializer_list<std::pair<int, double>> values) {
    // Changes the global settings, which outlast the round, and of each setting only the value.
    for (const auto& [id, value] : values) casinoSettings[id].value = value;
}

// Puts the ids at positions from, from + 1 and so on, by swapping, so the shoe keeps the same
// cards. Positions start at 1. With 5 7 5 9 and ids 9, 5 the pile becomes 9 7 5 5, then 9 5 7 5.
void stackShoe(RoundEngine& round, const std::vector<int>& ids, int from) {
    IdList<int>& pile = RoundAccess::cardPile(round);
    int position = from;
    for (int id : ids) {
        for (int i = 1; i <= pile.count(); ++i)
            if (pile[i] == id && (i < from || i >= position)) {
                // Places filled earlier in this call are passed over, so asking for the same id
                // twice finds two different cards.
                std::swap(pile[i], pile[position]);
                break;
            }
        // Moves on even when no card was found; that position then keeps the card it had.
        ++position;
    }
}

}  // namespace bj::testkit
