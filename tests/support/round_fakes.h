#pragma once
// Test doubles of the round engine's ports: a manual scheduler that tests advance, an
// immediate presenter whose animations end at once, a scripted dialog queue, and the
// rest recording what they were asked. RoundRig wires them to one RoundEngine.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/deck.h"
#include "table/ports.h"
#include "table/round.h"

namespace bj::testkit {

// The event loop of a test: timers and finished animations run one at a time, in order
// of their time, then of their arrival, only when the test advances the clock. Work due at
// once (an ended animation) waits in a queue of its own and only timers go through a heap;
// both keep their storage, so a long run allocates nothing once it is warm. A cancelled
// list's work is dropped at once.
class ManualScheduler : public Scheduler, public Clock {
public:
    void after(WorkList list, int ms, Continuation fn) override;
    void cancel(WorkList list) override;
    long long nowMs() const override { return now_; }

    // Work that is due now (a finished animation), after the running step.
    void post(WorkList list, Continuation fn) {
        ++live_;
        dueNow_.emplace_back(now_, seq_++, fn, list);
    }
    // Runs everything due within the next ms, moving the clock to each item's time.
    void advance(long long ms);
    // Runs everything due now, without moving the clock.
    void runDue() { advance(0); }
    // Runs until nothing is pending or maxMs have passed; true when nothing is pending.
    bool runUntilIdle(long long maxMs = 600000);
    size_t pending() const { return live_; }
    size_t pending(WorkList list) const;

private:
    struct Item {
        long long due = 0;
        long long seq = 0;
        Continuation fn;
        WorkList list = WorkList::tableTransitions;
        bool live = true;  // false once its list was cancelled
    };
    static bool later(const Item& a, const Item& b) {
        return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
    // Runs every item due by until, in order, cancelled ones dropped on the way.
    void runUntil(long long until);

    std::vector<Item> dueNow_;  // in order of time and arrival from dueNext_ on
    size_t dueNext_ = 0;
    std::vector<Item> timers_;  // a heap, the earliest on top
    size_t live_ = 0;
    long long now_ = 0;
    long long seq_ = 0;
};

// The presenter with every animation finished at once: continuations are posted to the
// scheduler at the current time. It records what it was asked to show.
class ImmediatePresenter : public Presenter {
public:
    explicit ImmediatePresenter(ManualScheduler& loop) : loop_(loop) {}

    struct Flight {
        int side, hand, cardId;
        bool sideways, faceUp;
        long long atMs;
    };
    std::vector<Flight> flights;
    std::vector<std::string> messages;  // printFall2, in order
    std::vector<std::string> log;       // every other call, "name args"
    std::map<int, std::string> lines;   // printFall slots
    std::string betText;
    double bankrollShown = 0;
    std::string dealCaption;
    bool dealShown = false;
    bool betShown = false;
    TableScreen screen = TableScreen::dealer;
    int cutCardsShown = 0;
    std::vector<int> lamps;
    std::vector<int> payoutChips;
    std::vector<int> insuranceChips;
    std::vector<double> floatingAmounts;

    // How many log entries start with prefix.
    int count(const std::string& prefix) const;

    void dealCardFlight(int side, int hand, int cardId, bool sideways, bool faceUp,
                        Continuation onLanded) override;
    void showHandValue(int side, int hand) override;
    void hideHandValue(int side, int hand) override;
    void slideHandValue(int hand) override;
    void showCardsLeft(int cardsLeft) override;
    void showShoeLevel(int cardsLeft, bool animated) override;
    void shakeShoe() override;
    void showCutCard() override;
    void removeCutCard() override;
    void valBoxLightenAll() override;
    void showShuffleLamp(int shuffleResult) override;
    void printFall2(const std::string& text) override;
    void printFall(int slot, const std::string& text, int colour) override;
    void removeInfo(int slot) override;
    void collectDealerCards(Continuation then) override;
    void showDoubleAttackMark(bool shown) override;
    void printBet(double bet, double sideBet) override;
    void printBankroll(double bankroll) override;
    void selectBox(int box) override;
    void chipToBox(const BetToken& token, Continuation onLanded) override;
    void chipToTray(const BetToken& token) override;
    void payoutChip(int stackIndex, int offset, int value) override;
    void insuranceChip(int offset, int value, Continuation onLanded) override;
    void collectPayoutChips() override;
    void collectInsuranceChips(int side) override;
    void floatAmount(double amount) override;

    void showDealButton(const std::string& caption, bool shown) override;
    void showBetButton(bool shown) override;
    void slideToScreen(TableScreen target, Continuation onArrived) override;
    void cancel(WorkList list) override;
    // The animations of the later steps end at once too, after the running step.
    void peekHoleCard(Continuation onDone) override;
    void flipHoleCard(int cardId, Continuation onDone) override;
    void moveSplitCard(int fromHand, int newHand, Continuation onDone) override;
    void slideSplitHandUp(int hand, Continuation onDone) override;
    void collectHandCards(int hand, Continuation onDone) override;
    void hideAchievementPopup(Continuation onGone) override;
    // The "next action in: " countdown runs on the loop and presses DEAL when it expires.
    void startNextActionCountdown(int seconds, Continuation onExpired) override;
    void cancelNextActionCountdown() override;
    bool countdownRunning = false;

protected:
    void done(WorkList list, Continuation fn);
    ManualScheduler& loop_;
    unsigned countdown_ = 0;
    Continuation countdownExpired_;
};

// Message boxes answered from a script. A question without a scripted answer stays
// open until the test answers it.
class ScriptedDialogs : public Dialogs {
public:
    explicit ScriptedDialogs(ManualScheduler& loop) : loop_(loop) {}

    struct Question {
        std::string title, text;
    };
    std::vector<Question> asked;        // every question and window, in order
    std::vector<std::string> notes;     // message() texts
    std::vector<RefillWindow> windows;  // refill windows opened
    int closed = 0;

    void script(int answer) { answers_.push_back(answer); }
    bool isOpen() const { return static_cast<bool>(open_); }
    // Answers the open question or window.
    void answer(int answer);

    void askYesNo(const std::string& title, const std::string& text, Answer answer) override;
    void message(const std::string& title, const std::string& text) override;
    void refillWindow(const RefillWindow& window, Answer answer) override;
    void closeMessage() override;

private:
    void ask(Answer answer);
    ManualScheduler& loop_;
    std::deque<int> answers_;
    Answer open_;
};

class RecordingAudio : public Audio {
public:
    std::vector<std::string> log;
    std::vector<int> vibrations;
    int count(const std::string& prefix) const;
    void soundEffect(int effectGroup, const std::string& sound) override;
    void dealerPhrase(int soundKey, int phraseSwitch) override;
    void sayHandValue(int side, int hand) override;
    void sayCardValue(int cardId) override;
    void shuffleSound() override { log.push_back("shuffleSound"); }
    void vibrate(int event) override;
};

class RecordingStore : public TableStore {
public:
    int infoSaves = 0;
    std::vector<int> fetches;
    void saveInfo() override { ++infoSaves; }
    void fetchRandomList(int n) override { fetches.push_back(n); }
};

// Draws from a script while it lasts, then from a fixed linear congruential sequence.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(unsigned seed = 12345) : state_(seed) {}
    void script(std::vector<int> values) {
        values_.insert(values_.end(), values.begin(), values.end());
    }
    int between(int lo, int hi) override;
    std::vector<std::pair<int, int>> ranges;  // every range asked for

private:
    std::deque<int> values_;
    unsigned state_;
};

// A card by value 2..14 (11 the ace), suit 1..4 and deck 1..8, as tests name cards.
inline int cardIdOf(int value, int suit = 1, int deck = 1) { return cardId(deck, suit, value); }

// Sets values of the current casino's rules (casinoSettings) by CASINO_ id.
void setRules(std::initializer_list<std::pair<int, double>> values);

// Stacks the shoe: the given card ids move to positions from, from + 1, ... of cardPile,
// in this order, by swapping, so cardPile stays a permutation of the shoe.
void stackShoe(const std::vector<int>& ids, int from = 1);

// Every port faked, and one round engine on them.
struct RoundRig {
    ManualScheduler loop;
    ImmediatePresenter presenter{loop};
    ScriptedDialogs dialogs{loop};
    RecordingAudio audio;
    RecordingStore store;
    ScriptedRandom random;
    TablePlatform platform;
    std::unique_ptr<RoundEngine> round;

    explicit RoundRig(TablePlatform p = {});
    Ports ports();
};

}  // namespace bj::testkit
