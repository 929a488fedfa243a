#pragma once
// Test doubles of the round engine's ports: a manual scheduler that tests advance, an
// immediate presenter whose animations end at once, a scripted dialog queue, and the
// rest recording what they were asked. RoundRig wires them to one RoundEngine.

#include <array>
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
// once (an ended animation) and timers wait in two queues, each in that order: work due now
// always comes last in its queue, and a timer set later mostly falls due later, so it is
// placed from the back and seldom moves past another. Of a timer and work due at the same
// time the timer came first (it was set before the clock got there). Both queues keep their
// storage, so a long run allocates nothing once it is warm. A cancelled list's work is
// dropped at once. An item runs where it waits: what it schedules or cancels meanwhile
// leaves it alone. A step never advances the loop itself.
class ManualScheduler : public Scheduler, public Clock {
public:
    ManualScheduler() = default;
    // The queue of work due now points into its own storage.
    ManualScheduler(const ManualScheduler&) = delete;
    ManualScheduler& operator=(const ManualScheduler&) = delete;
    void after(WorkList list, int ms, const Continuation& fn) override;
    void cancel(WorkList list) override;
    long long nowMs() const override { return now_; }

    // Work that is due now (a finished animation), after the running step.
    void post(WorkList list, const Continuation& fn) {
        ++liveIn(list);
        dueNow_.add(fn, list);
        if (dueNow_.full()) dueNow_.grow();
    }
    // Runs everything due within the next ms, moving the clock to each item's time.
    void advance(long long ms);
    // Runs everything due now, without moving the clock.
    void runDue() { advance(0); }
    // Runs until nothing is pending or maxMs have passed; true when nothing is pending. The run
    // stops at a live timer due later, or when both queues are empty.
    bool runUntilIdle(long long maxMs = 600000) {
        runUntil(now_ + maxMs, nullptr);
        return timers_.empty();
    }
    // What drives the loop from outside, as a player does once nothing moves: given the
    // loop's run, it is called each time both queues are empty, and what it schedules runs on
    // in the same run. A driver that schedules nothing ends the run.
    using Driver = Callback<void(), sizeof(void*)>;
    bool runUntilIdle(long long maxMs, const Driver& whenIdle) {
        runUntil(now_ + maxMs, &whenIdle);
        return timers_.empty();
    }
    size_t pending() const;
    size_t pending(WorkList list) const { return liveIn_[static_cast<size_t>(list)]; }

private:
    struct Item {
        long long due = 0;  // a timer's; work due now runs at the clock's time
        Continuation fn;
        WorkList list = WorkList::tableTransitions;  // DROPPED once its list was cancelled
        bool live() const { return list != DROPPED; }
    };
    // The list of no work: a cancelled item's, which waits on with an empty callback, so that
    // running it does nothing and work due now runs without a question.
    static constexpr WorkList DROPPED = static_cast<WorkList>(WORK_LISTS);
    // A queue: items in order of time and arrival in a row of its storage, head..tail-1. An item
    // runs where it lies, after head has passed it, and what it schedules meanwhile goes after
    // the last item, so it is never overwritten. The row moves back to its first slot only
    // while none of its items runs: work due now once it has all run (the loop runs all of it
    // each time it comes to it), the timers when the next one is taken with more than half the
    // row behind head. A full row moves to other storage, twice its size when half of it or
    // more is live; the old storage is kept while the running item may still be in it, and
    // used again once it is free, so a row that never runs dry allocates nothing either once it
    // is warm.
    struct Row {
        // Room for the timers of many rounds: a row of a few timers a round moves back seldom.
        std::vector<Item> slots = std::vector<Item>(64);
        Item* head = slots.data();
        Item* tail = head;
        Item* end = head + slots.size();
        Item* middle = head + slots.size() / 2;
        // No earlier than the time of any timer added so far: a timer due no earlier than this
        // goes last without a look at the one before it.
        long long latestDue = 0;
        std::vector<std::vector<Item>> retired;  // storage given up since the last run
        bool empty() const { return head == tail; }
        bool full() const { return tail == end; }
        // More than half the row lies behind head, so fewer than half its slots are live.
        bool mostlyRun() const { return head > middle; }
        // Appends to a row that is not full; a timer sets its time on the item returned.
        Item& add(const Continuation& fn, WorkList list) {
            Item& item = *tail++;
            item.fn = fn;
            item.list = list;
            return item;
        }
        // The last item, due at due, moved back past those due after it; then a full row grows.
        void settleLast(long long due);
        // The items to the first slots, while none of them runs.
        void moveBack();
        // Work due now once it has all run.
        void restart() { head = tail = slots.data(); }
        // The items to other storage; the old one goes to retired.
        void grow();
    };
    // Runs every item due by until, in order, cancelled ones dropped on the way; whenIdle, when
    // given, each time the queues are empty.
    void runUntil(long long until, const Driver* whenIdle);
    // An item that has left its queue; a dropped one does nothing.
    void run(Item& item) {
        --liveIn(item.list);
        item.fn();
    }

    Row dueNow_;
    Row timers_;
    bool running_ = false;
    size_t& liveIn(WorkList list) { return liveIn_[static_cast<size_t>(list)]; }
    // Live items of each list, then the dropped ones still queued.
    std::array<size_t, WORK_LISTS + 1> liveIn_{};
    long long now_ = 0;
};

// The presenter whose animations have all ended at once: each continuation is posted to the
// loop at the current time, in its animation's list, and runs after the running step. It
// records nothing, so long runs (the benchmarks) stay flat; the countdown of the next deal
// runs on the loop and presses DEAL/NEXT when it expires.
class ImmediatePresenter : public Presenter, public Sounds {
public:
    explicit ImmediatePresenter(ManualScheduler& loop) : loop_(loop) {}

    void dealCardFlight(int side, int hand, int cardId, bool sideways, bool faceUp,
                        const Continuation& onLanded) override;
    void flipHoleCard(int cardId, const Continuation& onDone) override;
    void peekHoleCard(const Continuation& onDone) override;
    void hideEye() override {}
    void moveSplitCard(int fromHand, int newHand, const Continuation& onDone) override;
    void slideSplitHandUp(int hand, const Continuation& onDone) override;
    void collectHandCards(int hand, const Continuation& onDone) override;
    void collectDealerCards(const Continuation& then) override;
    void showCardsLeft(int cardsLeft) override {}
    void showShoeLevel(int cardsLeft, bool animated) override {}
    void shakeShoe() override {}
    void showCutCard() override {}
    void removeCutCard() override {}
    void showShuffleLamp(int shuffleResult) override {}

    void printBet(double bet, double sideBet) override {}
    void printBankroll(double bankroll) override {}
    void selectBox(int box) override {}
    void chipToBox(const BetToken& token, const Continuation& onLanded) override;
    void chipToTray(const BetToken& token) override {}
    void payoutChip(int stackIndex, int offset, int value) override {}
    void insuranceChip(int offset, int value, const Continuation& onLanded) override;
    void collectPayoutChips() override {}
    void collectInsuranceChips(int side) override {}
    void floatAmount(double amount) override {}
    void showInsurance(const std::string& text) override {}
    void hideInsuranceText() override {}
    void spinInsuranceMarker(bool on) override {}
    void showSplitBet(bool split) override {}
    void showDoubleAttackMark(bool shown) override {}
    void animateBestBankroll() override {}

    void showHandValue(int side, int hand) override {}
    void hideHandValue(int side, int hand) override {}
    void slideHandValue(int hand) override {}
    void valBoxLightenAll() override {}
    void lightHand(int hand, bool lit) override {}
    void printBust(int side, int hand) override {}

    void printFall2(const std::string&, double, int) override {}
    void printFall(TextLine line, const std::string& text, LineColour colour) override {}
    void removeInfo(TextLine line) override {}
    void printHand2(int handsPlayed) override {}
    void showAchievementPopup(const std::string& title,
                              const std::vector<std::string>& lines) override {}
    void hideAchievementPopup(const Continuation& onGone) override;

    void tutorHintButton(int code) override {}
    void printFall4(int signIndex) override {}
    void addStrategyLight(bool right) override {}
    void printCountTrue(const std::string& text) override {}
    void printCountRun(int value) override {}

    void soundEffect(int effectGroup, const std::string& sound) override {}
    void dealerPhrase(int soundKey, int phraseSwitch) override {}
    void sayHandValue(int side, int hand) override {}
    void sayCardValue(int cardId) override {}
    void shuffleSound() override {}
    void vibrate(int event) override {}
    void playSound(const std::string& sound) override {}

    void showActions(bool surrender, bool split, bool hit, bool stand, bool doubleDown) override {}
    void showDealButton(const std::string& caption, bool shown) override {}
    void showBetButton(bool shown) override {}
    void slideToScreen(TableScreen target, const Continuation& onArrived) override;
    void startNextActionCountdown(int seconds, const Continuation& onExpired) override;
    void cancelNextActionCountdown() override;
    bool countdownRunning = false;

protected:
    // By reference: a continuation just built is copied once, into the loop.
    void done(WorkList list, const Continuation& fn) {
        if (fn) loop_.post(list, fn);
    }
    ManualScheduler& loop_;

private:
    unsigned countdown_ = 0;
    Continuation countdownExpired_;
};

// The presenter of the tests: every animation ends at once, and it records what it was asked
// to show, say and animate.
class RecordingPresenter : public ImmediatePresenter {
public:
    using ImmediatePresenter::ImmediatePresenter;

    struct Flight {
        int side, hand, cardId;
        bool sideways, faceUp;
        long long atMs;
    };
    std::vector<Flight> flights;
    std::vector<std::string> messages;      // printFall2, in order
    std::vector<std::string> log;           // most other calls, "name args"
    std::map<TextLine, std::string> lines;  // printFall's lines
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
    struct Actions {
        bool surrender, split, hit, stand, doubleDown;
    };
    std::vector<Actions> offered;  // every showActions, hiding them included
    std::vector<std::vector<std::string>> popups;
    int bestBankrolls = 0;
    int peeks = 0;
    int flips = 0;
    // The tutor and the counter panel.
    std::vector<int> hintButtons;  // codes
    std::vector<int> signCards;    // sign indexes
    std::vector<bool> lights;
    std::vector<std::string> trueTexts;
    std::vector<int> runs;
    // Sounds: "effect NAME", "phrase KEY", "sayHandValue SIDE HAND", "sayCardValue ID",
    // "shuffleSound"; the vibrations and playSound's sounds apart.
    std::vector<std::string> audioLog;
    std::vector<int> vibrations;
    std::vector<std::string> sounds;

    // How many log (audioLog) entries start with prefix.
    int count(const std::string& prefix) const;
    int audioCount(const std::string& prefix) const;
    // The times a decision was offered (STAND is part of every one).
    int decisionsOffered() const;

    void dealCardFlight(int side, int hand, int cardId, bool sideways, bool faceUp,
                        const Continuation& onLanded) override;
    void flipHoleCard(int cardId, const Continuation& onDone) override;
    void peekHoleCard(const Continuation& onDone) override;
    void moveSplitCard(int fromHand, int newHand, const Continuation& onDone) override;
    void slideSplitHandUp(int hand, const Continuation& onDone) override;
    void collectHandCards(int hand, const Continuation& onDone) override;
    void collectDealerCards(const Continuation& then) override;
    void showCardsLeft(int cardsLeft) override;
    void showShoeLevel(int cardsLeft, bool animated) override;
    void shakeShoe() override;
    void showCutCard() override;
    void removeCutCard() override;
    void showShuffleLamp(int shuffleResult) override;

    void printBet(double bet, double sideBet) override;
    void printBankroll(double bankroll) override;
    void selectBox(int box) override;
    void chipToBox(const BetToken& token, const Continuation& onLanded) override;
    void chipToTray(const BetToken& token) override;
    void payoutChip(int stackIndex, int offset, int value) override;
    void insuranceChip(int offset, int value, const Continuation& onLanded) override;
    void collectPayoutChips() override;
    void collectInsuranceChips(int side) override;
    void floatAmount(double amount) override;
    void showInsurance(const std::string& text) override;
    void hideInsuranceText() override;
    void showDoubleAttackMark(bool shown) override;
    void animateBestBankroll() override { ++bestBankrolls; }

    void showHandValue(int side, int hand) override;
    void hideHandValue(int side, int hand) override;
    void slideHandValue(int hand) override;
    void valBoxLightenAll() override;
    void printBust(int side, int hand) override;

    void printFall2(const std::string& text, double, int) override { messages.push_back(text); }
    void printFall(TextLine line, const std::string& text, LineColour colour) override;
    void removeInfo(TextLine line) override;
    void showAchievementPopup(const std::string& title,
                              const std::vector<std::string>& lines) override;
    void hideAchievementPopup(const Continuation& onGone) override;

    void tutorHintButton(int code) override { hintButtons.push_back(code); }
    void printFall4(int signIndex) override { signCards.push_back(signIndex); }
    void addStrategyLight(bool right) override { lights.push_back(right); }
    void printCountTrue(const std::string& text) override { trueTexts.push_back(text); }
    void printCountRun(int value) override { runs.push_back(value); }

    void soundEffect(int effectGroup, const std::string& sound) override;
    void dealerPhrase(int soundKey, int phraseSwitch) override;
    void sayHandValue(int side, int hand) override;
    void sayCardValue(int cardId) override;
    void shuffleSound() override { audioLog.push_back("shuffleSound"); }
    void vibrate(int event) override { vibrations.push_back(event); }
    void playSound(const std::string& sound) override { sounds.push_back(sound); }

    void showActions(bool surrender, bool split, bool hit, bool stand, bool doubleDown) override;
    void showDealButton(const std::string& caption, bool shown) override;
    void showBetButton(bool shown) override { betShown = shown; }
    void slideToScreen(TableScreen target, const Continuation& onArrived) override;
    void startNextActionCountdown(int seconds, const Continuation& onExpired) override;
};

// Message boxes answered from a script. A question without a scripted answer stays open until
// the test answers it, unless every question is to be answered alike.
class ScriptedDialogs : public Dialogs {
public:
    explicit ScriptedDialogs(ManualScheduler& loop) : loop_(loop) {}

    struct Question {
        std::string title, text;
    };
    std::vector<Question> asked;        // every question and window, in order
    std::vector<std::string> notes;     // message() texts
    std::vector<BoxSize> noteSizes;     // and their sizes
    std::vector<RefillWindow> windows;  // refill windows opened
    int refillsOffered = 0;             // refill windows, also when not recorded
    int closed = 0;

    void script(int answer) { answers_.push_back(answer); }
    // From now on every question and window is answered so, after the running step, and none
    // is recorded: for long runs.
    void answerEvery(int answer) { every_ = answer; }
    bool isOpen() const { return static_cast<bool>(open_); }
    // The open one is the refill window.
    bool refillOpen() const { return isOpen() && openIsRefill_; }
    // Answers the open question or window.
    void answer(int answer);

    void askYesNo(const std::string& title, const std::string& text, const Answer& answer) override;
    void message(const std::string& title, const std::string& text, BoxSize size) override;
    void refillWindow(const RefillWindow& window, const Answer& answer) override;
    void closeMessage() override;

private:
    void ask(Answer answer, bool refill);
    ManualScheduler& loop_;
    std::deque<int> answers_;
    int every_ = 0;
    Answer open_;
    bool openIsRefill_ = false;
};

// The store, counting what it was asked.
class RecordingStore : public TableStore {
public:
    int infoSaves = 0;
    std::vector<int> fetches;
    std::vector<int> coins;  // every shopCoinEarn
    int playDayUpdates = 0;
    void saveInfo() override { ++infoSaves; }
    void fetchRandomList(int n) override { fetches.push_back(n); }
    void shopCoinEarn(int n) override { coins.push_back(n); }
    // Also counts the play day in info, as the store does.
    void updateLastEnters() override;
    // The casino's counters, as the store keeps them.
    void addCasinoHand(int casinoId) override;
    void addCasinoWinnings(int casinoId, double amount) override;
    int coinsEarned() const;
};

// Draws from a script while it lasts, then from a fixed linear congruential sequence.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(unsigned seed = 12345) : state_(seed) {}
    void script(std::vector<int> values) {
        values_.insert(values_.end(), values.begin(), values.end());
    }
    int between(int lo, int hi) override;
    std::pair<int, int> lastRange{0, 0};  // the range asked for last

private:
    std::deque<int> values_;
    unsigned state_;
};

// A card by value 2..14 (11 the ace), suit 1..4 and deck 1..8, as tests name cards.
inline int cardIdOf(int value, int suit = 1, int deck = 1) { return cardId(deck, suit, value); }

// Sets values of the current casino's rules (casinoSettings) by CASINO_ id.
void setRules(std::initializer_list<std::pair<int, double>> values);

// The tests' reach into an engine that is no TestRound (the table scene's).
struct RoundAccess {
    static IdList<int>& cardPile(RoundEngine& round) { return round.cardPile; }
    static RoundState& state(RoundEngine& round) { return round; }
};

// Stacks the shoe: the given card ids move to positions from, from + 1, ... of cardPile,
// in this order, by swapping, so cardPile stays a permutation of the shoe.
void stackShoe(RoundEngine& round, const std::vector<int>& ids, int from = 1);

// The round engine with its steps open: a test plays one step, or sets the state a step reads.
class TestRound : public RoundEngine {
public:
    // The visit at the rules casinoSettings holds; a challenge deals the shoe cardPile holds.
    void initVisit(bool challenge);
    // The rule copy again, from the rules and the player's settings as they stand now.
    void initTableRules() override;
    // The visit's setup, for a test that changes the dealer's pace during a visit.
    VisitSetup& setup() { return setup_; }
    using RoundEngine::achievementProcess;
    using RoundEngine::animateRemoveCards;
    using RoundEngine::animateRemoveCardsDealer;
    using RoundEngine::cardPile;
    using RoundEngine::countCard;
    using RoundEngine::createBasicStrategy;
    using RoundEngine::dealCard;
    using RoundEngine::doBet;
    using RoundEngine::hand;
    using RoundEngine::handValue;
    using RoundEngine::initCount;
    using RoundEngine::initCountOnTable;
    using RoundEngine::initHand;
    using RoundEngine::initialDeal1;
    using RoundEngine::initVisit;
    using RoundEngine::insuranceToken;
    using RoundEngine::isMinMaxBetOK;
    using RoundEngine::rebet;
    using RoundEngine::resetBet;
    using RoundEngine::reShuffle;
    using RoundEngine::reShuffleBeforeEnd;
    using RoundEngine::RoundEngine;
    using RoundEngine::score;
    using RoundEngine::shouldSurrender;
    using RoundEngine::tutorAfter;
    using RoundEngine::tutorBefore;
    // The round's state, read and set as the tests need it.
    using RoundEngine::actionState;
    using RoundEngine::activeSide;
    using RoundEngine::b;
    using RoundEngine::bankroll;
    using RoundEngine::baseBet;
    using RoundEngine::basic0;
    using RoundEngine::basicStreak;
    using RoundEngine::bb1;
    using RoundEngine::bet2;
    using RoundEngine::betTokens;
    using RoundEngine::blackjackFlags;
    using RoundEngine::bustItMultiplier;
    using RoundEngine::bustSettlement;
    using RoundEngine::cardsDealt;
    using RoundEngine::cardsLeft;
    using RoundEngine::cardsUsed;
    using RoundEngine::csm;
    using RoundEngine::currentHand;
    using RoundEngine::currentScreen;
    using RoundEngine::cutCardOut;
    using RoundEngine::ddTimes;
    using RoundEngine::ddWin;
    using RoundEngine::dealCaption;
    using RoundEngine::dealerTurnBegun;
    using RoundEngine::didPeek;
    using RoundEngine::didSurrender;
    using RoundEngine::doAnimateInsuranceWon;
    using RoundEngine::doubleBets;
    using RoundEngine::doubleDownRescue;
    using RoundEngine::handBets;
    using RoundEngine::hands2;
    using RoundEngine::hands21;
    using RoundEngine::handsThisVisit;
    using RoundEngine::hasInsuranceTokens;
    using RoundEngine::hasPayoutStacks;
    using RoundEngine::insuranceDecided;
    using RoundEngine::insurancePaid;
    using RoundEngine::insuranceTaken;
    using RoundEngine::intLL;
    using RoundEngine::is777_678;
    using RoundEngine::isBonus20_6_cards;
    using RoundEngine::isBonus21_n_cards;
    using RoundEngine::isBust;
    using RoundEngine::isChallange;
    using RoundEngine::isCharlie;
    using RoundEngine::isDoubled;
    using RoundEngine::isInitDeal;
    using RoundEngine::isSuperBonus;
    using RoundEngine::labelHint;
    using RoundEngine::lastBet;
    using RoundEngine::lastHand;
    using RoundEngine::lastHandBJ;
    using RoundEngine::leavingTable;
    using RoundEngine::lossStreak;
    using RoundEngine::maxBet;
    using RoundEngine::minBet;
    using RoundEngine::noBustStreak;
    using RoundEngine::noInitDeal;
    using RoundEngine::noTimeForAnotherHand;
    using RoundEngine::payoutChipOffset;
    using RoundEngine::payoutStackIndex;
    using RoundEngine::penetrationBorder;
    using RoundEngine::penetrationPct;
    using RoundEngine::popupLines;
    using RoundEngine::popupTexts;
    using RoundEngine::previousScreen;
    using RoundEngine::rules;
    using RoundEngine::selectedBox;
    using RoundEngine::shoeSize;
    using RoundEngine::showFacedown;
    using RoundEngine::shuffleMode;
    using RoundEngine::sideBetOpen;
    using RoundEngine::skipNextHandValue;
    using RoundEngine::splitsDone;
    using RoundEngine::surrenderAdvised;
    using RoundEngine::tableHands;
    using RoundEngine::thinkStart;
    using RoundEngine::tieStreak;
    using RoundEngine::topPileCardIndex;
    using RoundEngine::winsThisVisit;
    using RoundEngine::winStreak;
    using RoundEngine::wrongPlaySound;
};

// Every port faked, and one round engine on them: the tests' rig, and with the immediate
// presenter and a generator of its own the benchmarks'.
template <class P = RecordingPresenter, class R = ScriptedRandom>
struct RoundRig {
    explicit RoundRig(TablePlatform p = {})
        : platform(p),
          round(std::make_unique<TestRound>(Ports{.cards = presenter,
                                                  .chips = presenter,
                                                  .badges = presenter,
                                                  .texts = presenter,
                                                  .tutorMarks = presenter,
                                                  .buttons = presenter,
                                                  .dialogs = dialogs,
                                                  .scheduler = loop,
                                                  .clock = loop,
                                                  .random = random,
                                                  .sounds = presenter,
                                                  .store = store,
                                                  .platform = platform})) {}
    RoundRig(const RoundRig&) = delete;
    RoundRig& operator=(const RoundRig&) = delete;

    ManualScheduler loop;
    P presenter{loop};
    ScriptedDialogs dialogs{loop};
    RecordingStore store;
    R random;
    TablePlatform platform;
    std::unique_ptr<TestRound> round;
};

}  // namespace bj::testkit
