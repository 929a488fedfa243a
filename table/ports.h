#pragma once
// The round engine's ports: everything the round needs from the world around it.
// The engine never waits; where a step continues "when X has landed / been answered /
// expired", it hands the port a continuation. The table scene implements these with
// the display list; tests and benchmarks implement them with the fakes in
// tests/support/round_fakes.h.

#include <cstddef>
#include <string>
#include <vector>

#include "table/callback.h"

namespace bj {

// What a port is handed to call when its work is done: room for a guarded step of the
// engine that carries one of the engine's own steps (round.h) on.
using Continuation = Callback<void(), 40, true>;
// A message-box answer: 1 = Yes (or the first button), 2 = No (or the second).
using Answer = Callback<void(int answer), 40, true>;

// The table's lists of running work. Every animation and timer belongs to one; a
// cancelled list drops its pending continuations (the engine also guards them). The
// scheduler holds them all: the scene keeps its transitions in the scheduler's lists too.
enum class WorkList {
    tableTransitions,  // slides, fades, collections, boxes, buttons, panels, chips
    cardFlights,       // dealt cards in flight
    hintTransitions,   // the tutor's hint card
    menuTransitions,   // the in-game menu
    roundTimers,       // deal steps and retries, chip drops, delayed phrases, vibrations
    clockTimers,       // the challenge clock's tick
};
inline constexpr std::size_t WORK_LISTS = 6;

// The three screens of the table's strip.
enum class TableScreen { none = 0, bet = 1, table = 2, dealer = 3 };

// Timers. `after` runs fn once, ms from now, unless its list is cancelled first; `cancel`
// ends every timer and animation of a list.
class Scheduler {
public:
    virtual ~Scheduler() = default;
    virtual void after(WorkList list, int ms, const Continuation& fn) = 0;
    virtual void cancel(WorkList list) = 0;
};

// The current time in ms (the decision timer, the engine's own stamps).
class Clock {
public:
    virtual ~Clock() = default;
    virtual long long nowMs() const = 0;
};

// The app's random generator: a whole number drawn uniformly from lo..hi.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual int between(int lo, int hi) = 0;
};

// One chip lying in a bet box; the engine owns the list, the presenter animates it.
struct BetToken {
    int id = 0;            // the engine's handle for this chip
    int value = 0;         // 1, 5, 25, 100, 500 or 1000
    int slot = 0;          // tray slot 1..6 it came from and flies back to
    bool enabled = false;  // false while flying
    bool isSidebet = false;
};

// The refill window's texts and buttons; the dialog answers with the button pressed.
struct RefillWindow {
    std::string title;
    std::string caption;
    std::string firstButton;  // empty: the window has only the second button
    std::string secondButton;
};

// The table's three text lines (the printFall slots); `all` names the three at once.
enum class TextLine { all = 0, outcome = 1, upper = 2, lower = 3 };
// The lines' colours: the font's own, red (255, 0, 0), yellow (255, 255, 0) and a darker
// yellow (220, 220, 0).
enum class LineColour { plain, red, yellow, darkYellow };
// A passing message's yOffset that puts it at the top of the screen instead.
inline constexpr double FALL_AT_TOP = -1e9;

// What the table shows, animates and says, one interface per role; the table scene implements
// them all (its view the Presenter, its voice the Sounds), each method pure, so a scene that
// leaves one out does not compile. A
// continuation handed to a method runs when its animation ends; a presenter that does not
// animate it runs it at once (after the running step). hand is 1 for the dealer's, 1..4 for
// the player's; side is SIDE_DEALER or SIDE_PLAYER.

// The shoe and the cards on the felt.
class ShoeAndCards {
public:
    virtual ~ShoeAndCards() = default;
    // A card leaves the shoe and flies to its hand (cardFlights); onLanded when it has landed.
    virtual void dealCardFlight(int side, int hand, int cardId, bool sideways, bool faceUp,
                                const Continuation& onLanded) = 0;
    // The face-down dealer card turns face up; the dealer's value box fades in.
    virtual void flipHoleCard(int cardId, const Continuation& onDone) = 0;
    // The dealer peeks under the hole card: the eye, the card tipped up and settled.
    virtual void peekHoleCard(const Continuation& onDone) = 0;
    virtual void hideEye() = 0;
    // A split's moved card slides to its new hand's place (300 ms): hand 2's place, or the
    // waiting place of hands 3 and 4.
    virtual void moveSplitCard(int fromHand, int newHand, const Continuation& onDone) = 0;
    // A waiting split hand's card comes to the front and slides into the lower row.
    virtual void slideSplitHandUp(int hand, const Continuation& onDone) = 0;
    // A player hand's cards fly off the table (400 ms) with the collect sound; its value box
    // and bust text go.
    virtual void collectHandCards(int hand, const Continuation& onDone) = 0;
    // The dealer's cards fly off the table (burn cards, the end of a round); then.
    virtual void collectDealerCards(const Continuation& then) = 0;
    // The shoe's number and fill level follow cardsLeft.
    virtual void showCardsLeft(int cardsLeft) = 0;
    // The shoe's dark band: animated over 1000 ms (fillDeck) or at once (refreshDeck).
    virtual void showShoeLevel(int cardsLeft, bool animated) = 0;
    virtual void shakeShoe() = 0;
    virtual void showCutCard() = 0;
    // The cut card flies off upwards and returns hidden behind the shoe.
    virtual void removeCutCard() = 0;
    virtual void showShuffleLamp(int shuffleResult) = 0;
};

// The bet boxes, the chips, the bankroll and the insurance.
class ChipsAndBets {
public:
    virtual ~ChipsAndBets() = default;
    // The bet box's amount and, when above 0, the side bet after a "+" (as amountText).
    virtual void printBet(double bet, double sideBet) = 0;
    virtual void printBankroll(double bankroll) = 0;
    virtual void selectBox(int box) = 0;  // 1 the bet box, 2 the side-bet box
    // A chip flies from its tray slot into its box (400 ms); onLanded when it lies there.
    virtual void chipToBox(const BetToken& token, const Continuation& onLanded) = 0;
    // A chip flies back to its tray slot and is removed on landing.
    virtual void chipToTray(const BetToken& token) = 0;
    // Payout chips of one value laid on the current stack (200 ms each).
    virtual void payoutChip(int stackIndex, int offset, int value) = 0;
    // Insurance chips; onLanded after the chip's 200 ms drop.
    virtual void insuranceChip(int offset, int value, const Continuation& onLanded) = 0;
    virtual void collectPayoutChips() = 0;
    virtual void collectInsuranceChips(int side) = 0;
    // The floating amount of a settled hand.
    virtual void floatAmount(double amount) = 0;
    // The insurance marker slides in (500 ms) and its text fades in.
    virtual void showInsurance(const std::string& text) = 0;
    virtual void hideInsuranceText() = 0;
    // The insurance marker turns while the won insurance lies on the table.
    virtual void spinInsuranceMarker(bool on) = 0;
    // The bet icon shows the split-bet marker or the single-bet marker.
    virtual void showSplitBet(bool split) = 0;
    virtual void showDoubleAttackMark(bool shown) = 0;
    // The best-bankroll star grows and shrinks away.
    virtual void animateBestBankroll() = 0;
};

// The hands' value badges and marks.
class HandsAndBadges {
public:
    virtual ~HandsAndBadges() = default;
    // The hand's value badges: shown with the hand's current totals, or hidden.
    virtual void showHandValue(int side, int hand) = 0;
    virtual void hideHandValue(int side, int hand) = 0;
    // Hands 3 and 4 lie in the lower row; their badge slides along as they grow (300 ms).
    virtual void slideHandValue(int hand) = 0;
    // The four player hands' value badges back to their normal tint (every round's start).
    virtual void valBoxLightenAll() = 0;
    // The hand in play is lit; a finished hand waiting for settlement is greyed.
    virtual void lightHand(int hand, bool lit) = 0;
    // "BUST" on that side's hand.
    virtual void printBust(int side, int hand) = 0;
};

// The table's texts and the achievement popup.
class Texts {
public:
    virtual ~Texts() = default;
    // A passing message ("BURNING CARDS...", SHUFFLING, the bet messages), yOffset units above
    // the middle of the screen (FALL_AT_TOP: at its top), shown showMs between falling in and
    // out.
    virtual void printFall2(const std::string& text, double yOffset = 100, int showMs = 1000) = 0;
    virtual void printFall(TextLine line, const std::string& text, LineColour colour) = 0;
    virtual void removeInfo(TextLine line) = 0;
    // The challenge's hands counter after a settled hand.
    virtual void printHand2(int handsPlayed) = 0;
    // The achievement popup slides down to show its lines (600 ms) under its title.
    virtual void showAchievementPopup(const std::string& title,
                                      const std::vector<std::string>& lines) = 0;
    // It slides back up; onGone when it has left.
    virtual void hideAchievementPopup(const Continuation& onGone) = 0;
};

// The tutor's marks and the counter panel.
class TutorMarks {
public:
    virtual ~TutorMarks() = default;
    // The hint on an action button (code H, S, P, D or SR): its face turns green, it
    // carries the tutor mark and pulses until a table button is touched.
    virtual void tutorHintButton(int code) = 0;
    // The sign card of a play (strActionSign and RGBAction index 1..5) drops from the
    // top, waits and rises again (hintTransitions).
    virtual void printFall4(int signIndex) = 0;
    // A new light at the left end of the strategy strip: green when right, red when wrong.
    virtual void addStrategyLight(bool right) = 0;
    // The counter panel's two texts; nothing when the table has no count display.
    virtual void printCountTrue(const std::string& text) = 0;
    virtual void printCountRun(int value) = 0;
};

// Sounds, the dealer's voice and vibration, each behind its player switch.
class Sounds {
public:
    virtual ~Sounds() = default;
    // An effect sound of a game-effect group (GE_ id) by name.
    virtual void soundEffect(int effectGroup, const std::string& sound) = 0;
    // A dealer phrase (DEALER_SOUNDS_ key) under its phrase switch (DS_ id).
    virtual void dealerPhrase(int soundKey, int phraseSwitch) = 0;
    virtual void sayHandValue(int side, int hand) = 0;
    virtual void sayCardValue(int cardId) = 0;
    // One of the shuffle sounds at random.
    virtual void shuffleSound() = 0;
    // One short vibration for a VIBR_ event.
    virtual void vibrate(int event) = 0;
    // A sound under the mute switch only, outside the game-effect groups (playSound).
    virtual void playSound(const std::string& sound) = 0;
};

// The table's buttons and its strip of screens.
class ButtonsAndScreens {
public:
    virtual ~ButtonsAndScreens() = default;
    // The five action buttons fade in (120 ms) for what the player may do now, in the
    // order SURRENDER, SPLIT, HIT, STAND, Double Down; all false hides them.
    virtual void showActions(bool surrender, bool split, bool hit, bool stand, bool doubleDown) = 0;
    // DEAL (with its caption) and BET.
    virtual void showDealButton(const std::string& caption, bool shown) = 0;
    virtual void showBetButton(bool shown) = 0;
    // The strip slides to a screen; onArrived at the end of the slide.
    virtual void slideToScreen(TableScreen target, const Continuation& onArrived) = 0;
    // The small countdown "next action in: " of seconds; onExpired presses DEAL/NEXT.
    virtual void startNextActionCountdown(int seconds, const Continuation& onExpired) = 0;
    virtual void cancelNextActionCountdown() = 0;
};

// What the table draws: every role but the sounds, which the table's voice and crowd play.
class Presenter : public ShoeAndCards,
                  public ChipsAndBets,
                  public HandsAndBadges,
                  public Texts,
                  public TutorMarks,
                  public ButtonsAndScreens {};

// A message box's size as shares of the screen; 0 keeps the box's own.
struct BoxSize {
    double height = 0, width = 0;
};

// Yes/No questions and the refill window. Only one is open at a time.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void askYesNo(const std::string& title, const std::string& text,
                          const Answer& answer) = 0;
    // A question about the hands on the felt (insurance): asked beside them, not over them.
    virtual void askYesNoAside(const std::string& title, const std::string& text,
                               const Answer& answer) {
        askYesNo(title, text, answer);
    }
    virtual void message(const std::string& title, const std::string& text, BoxSize size = {}) = 0;
    virtual void refillWindow(const RefillWindow& window, const Answer& answer) = 0;
    // Any open message box closes first (the refill window opens over nothing).
    virtual void closeMessage() = 0;
};

// The store as the table uses it during play.
class TableStore {
public:
    virtual ~TableStore() = default;
    virtual void saveInfo() = 0;  // the info counters, at once (coins)
    // Starts fetching the true-random order for the next shuffle of n cards.
    virtual void fetchRandomList(int n) = 0;

    // Shop coins earned at the table: credited to the info counters and saved at once,
    // with a coin flying in; nothing at all on desktops.
    virtual void shopCoinEarn(int coins) = 0;
    // Today counts as a play day (the consecutive-days counter of info, saved at once).
    virtual void updateLastEnters() = 0;
    // The casino's counters: one more hand played, and what a settlement won (negative: lost).
    virtual void addCasinoHand(int casinoId) = 0;
    virtual void addCasinoWinnings(int casinoId, double amount) = 0;
};

// The table's platform: what the refill window offers depends on it.
struct TablePlatform {
    bool isDesktop = false;
    bool isAndroid = false;
};

// Everything the round engine talks to: each presenter role on its own.
struct Ports {
    ShoeAndCards& cards;
    ChipsAndBets& chips;
    HandsAndBadges& badges;
    Texts& texts;
    TutorMarks& tutorMarks;
    ButtonsAndScreens& buttons;
    Dialogs& dialogs;
    Scheduler& scheduler;
    Clock& clock;
    RandomSource& random;
    Sounds& sounds;
    TableStore& store;
    TablePlatform platform;
};

}  // namespace bj
