#pragma once
// The table's round engine: one object holding the round state and the rule copy as
// plain members, with the round's steps as methods. It never waits: a step that goes
// on "when X has landed / been answered / expired" hands a port a continuation, and
// every continuation is guarded by its work list, so one whose list was cancelled
// (every settlement cancels the round's lists) never runs.
//
// One engine serves one visit to the table: the hands and wins of the visit and the
// achievement popup start at their member defaults, and neither initVisit nor
// initTableRules resets them (the streaks they do reset), so each visit constructs a new
// engine.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ids.h"
#include "app/records.h"
#include "app/strings.h"
#include "table/achievements_table.h"
#include "table/counting.h"
#include "table/csm.h"
#include "table/hand.h"
#include "table/ports.h"
#include "table/rules.h"
#include "table/side_bets.h"
#include "table/strategy.h"

namespace bj {

// One of the engine's own steps handed on to a later one (a card's landing, a turned card):
// the engine and nothing more, so that a port's Continuation can carry it on.
using Step = Callback<void(), sizeof(void*)>;

// The player's hands 1..4.
inline constexpr int PLAYER_HANDS = 4;
using PerHand = IdTable<double, PLAYER_HANDS>;

class RoundEngine {
public:
    explicit RoundEngine(const Ports& ports);
    RoundEngine(const RoundEngine&) = delete;
    RoundEngine& operator=(const RoundEngine&) = delete;

    // ==== work lists ====
    // fn wrapped so that it does nothing once `list` has been cancelled after this call.
    // Templates, so that the wrapper holds fn itself and stays small enough to be kept
    // without an allocation.
    // The round's continuations are its hot path: each one must move as bytes.
    template <class F>
    Continuation guard(WorkList list, F fn) {
        const unsigned* generation = &workGeneration_[static_cast<size_t>(list)];
        auto guarded = [generation, issued = *generation, fn] {
            if (*generation == issued) fn();
        };
        static_assert(Continuation::FITS<decltype(guarded)>, "a continuation of a few words");
        return guarded;
    }
    template <class F>
    Answer guardAnswer(WorkList list, F fn) {
        const unsigned* generation = &workGeneration_[static_cast<size_t>(list)];
        auto guarded = [generation, issued = *generation, fn](int answer) {
            if (*generation == issued) fn(answer);
        };
        static_assert(Answer::FITS<decltype(guarded)>, "an answer of a few words");
        return guarded;
    }
    // A timer of `list`, guarded.
    template <class F>
    void after(WorkList list, int ms, F fn) {
        ports_.scheduler.after(list, ms, guard(list, std::move(fn)));
    }
    void cancelWork(WorkList list);
    void cancelTableTransitions() { cancelWork(WorkList::tableTransitions); }
    void cancelCardFlights() { cancelWork(WorkList::cardFlights); }
    void cancelHintTransitions() { cancelWork(WorkList::hintTransitions); }
    void cancelMenuTransitions() { cancelWork(WorkList::menuTransitions); }
    void cancelRoundTimers() { cancelWork(WorkList::roundTimers); }
    void removeClockTimer() { cancelWork(WorkList::clockTimers); }

    // ==== the visit ====
    // The visit's parameters from the current casino's rules (the scene's creation).
    void initVisit(bool challenge);
    // The visit's first shoe (the scene's entry, after initTableRules): the card records,
    // the shuffle, the lamp, the shuffling machine; nothing in a challenge.
    void fillFirstShoe();

    bool isChallange = false;
    bool leavingTable = false;
    bool noTimeForAnotherHand = false;  // the challenge's last seconds
    int minBet = 0;
    int maxBet = 0;
    int shoeSize = 0;
    int shuffleMode = 0;
    int penetrationPct = 0;
    int penetrationBorder = 0;
    TableScreen currentScreen = TableScreen::dealer;
    TableScreen previousScreen = TableScreen::none;

    // ==== table rules and round state ====
    void initTableRules();
    void initHand();
    void handValue(int side, int hand);
    int handsLeft() const;
    HandRecord& hand(int side, int index) { return tableHands[side][index]; }
    // The dealer's up card (the first card dealt to the dealer); -1 when none.
    int dealerUpCard() const;
    // The card is an ace: counts 1 or 11, or (aces counting only 11) its count is 11.
    bool isAce(int cardId) const;

    TableRules rules;
    // What the player may do now; the round actions act only while their field is true.
    struct ActionState {
        bool canHit = false;
        bool canStand = false;
        bool canDD = false;
        bool canSplit = false;
        bool canSurrender = false;
        bool canDeal = false;
    } actionState;
    // [SIDE_DEALER][1] the dealer's hand, [SIDE_PLAYER][1..4] the player's.
    IdTable<IdTable<HandRecord, PLAYER_HANDS>, 2> tableHands;
    int currentHand = 1;
    int activeSide = SIDE_DEALER;
    int cardsDealt = 0;
    int cardsUsed = 0;
    int cardsLeft = 0;
    int topPileCardIndex = 1;
    int splitsDone = 0;
    int lastHand = 1;
    struct {
        bool dealer = false;
        bool player = false;
    } blackjackFlags;
    bool insuranceTaken = false;
    bool insurancePaid = false;
    bool showFacedown = false;
    bool didPeek = false;
    bool didSurrender = false;
    bool isInitDeal = false;
    bool noInitDeal = false;
    // The dealer's turn has begun this round (endPlayerMove); face-up dealer cards do not
    // show it, so the collection asks this before settling against the dealer's hand.
    bool dealerTurnBegun = false;
    int ddTimes = 0;
    bool doubleDownRescue = false;
    bool isBust = false;
    long long thinkStart = 0;
    bool cutCardOut = false;
    int hands2 = 0;  // the challenge's hand counter
    // Settlement markers, cleared by every initHand.
    bool isCharlie = false;
    int is777_678 = 0;
    bool isSuperBonus = false;
    bool isBonus20_6_cards = false;
    int isBonus21_n_cards = 0;
    int bb1 = 0;
    int ddWin = 0;
    int hands21 = 0;
    int intLL = 0;
    int bustItMultiplier = 0;
    int payoutStackIndex = 0;
    int payoutChipOffset = 0;
    // Streaks of the visit.
    int winStreak = 0;
    int lossStreak = 0;
    int tieStreak = 0;
    int noBustStreak = 0;
    int basicStreak = 0;
    bool lastHandBJ = false;

    // ==== shoe, dealing and reshuffle ====
    // The one road of every card. faceMode FACE_DOWN, FACE_UP or FACE_BY_RULES.
    void dealCard(int side, bool sideways = false, Step onLanded = nullptr, int faceMode = -1);
    void initialDeal1();
    void initialDeal1X();
    void initialDeal1Y();
    void afterDoubleAttack(int answer);
    void burnCards();
    void animateRemoveBurnCards();
    void reShuffle(int delayMs = 0);
    void reShuffleBeforeEnd();
    // The visit's shoe, from the casino's rules at initVisit.
    // The shoe has no tens: a Spanish shoe, or any Double Attack table.
    bool noTens() const { return noTens_; }
    int decks() const { return decks_; }
    int penetrationOption() const { return penetrationOption_; }
    // Undealt cards of a fresh shoe: shoeSize less the tens discount.
    int freshShoeCards() const { return freshShoeCards_; }

    double lastBet = 0;

    // ==== continuous shuffling machine ====
    // Outside a challenge at penetration option 11.
    bool usesCsm() const { return usesCsm_; }
    Csm csm;

    // ==== insurance and the peek ====
    // The initial deal's last card has landed: blackjack, side bets, early surrender,
    // insurance and the peek, then the player's turn.
    void initDealEnd();
    void checkPlayerBlackjack();
    void insuranceOrPeek();
    void insuranceOrPeek2();
    void afterInsurance(int answer);
    void afterSurrender(int answer);
    // The dealer peeks now: an ace up (peek rule 1), an ace or a ten (rule 2); never
    // without a hole card.
    bool willPeek() const;
    void dealerPeek();
    // The insurance chips have landed (or none was laid): the peek or the player's turn.
    void afterInsuranceChips();
    // A taken insurance decided by the dealer's hand as it lies: paid on a blackjack (true),
    // else shown lost.
    bool decideInsurance();
    void payInsuranceAndContinue();
    void payInsuranceAndStop();
    void insuranceDo();
    void payInsurance();
    void animateInsurance();
    void playerBlackjackShortcut();
    // The insurance's stake and what a dealer blackjack returns for it.
    double insuranceAmount() const;
    // Insurance counted in the statistics once, when the dealer's blackjack decides it.
    bool insuranceDecided = false;
    // A taken insurance that nothing has decided yet.
    bool insuranceOpen() const;
    // Before the round is collected: an insurance still open is decided by the dealer's
    // second card (dealt now without a hole card, else the hole card turned); then goBet,
    // or DEAL's ending (payInsuranceAndStop). False when none was open.
    bool settleOpenInsurance(bool thenGoBet);

    // ==== player decisions and split sequencing ====
    // After every card to the current hand: bonuses, 21, the hint and the actions allowed.
    void fncEnableHit();
    void fncDisableHit();
    bool canDoubledown(bool checkMoney) const;
    bool canSplit() const;
    bool canSurrender() const;
    void ac_hit();
    void ac_stand(bool autoStand = false, bool silent = false);
    void ac_doubledown();
    void ac_split();
    void ac_surrender();
    void afterSurrenderMsgBox(int answer);
    void surrenderDo(bool forced = false);
    void surrenderDo2();
    bool checkBust(int side);
    // Moves play to the next hand of the play order 1, 3, 2, 4; true when the caller deals
    // the new hand its card itself.
    bool calcNextHand();
    // The next hand to settle after the dealer's play, in the order 4, 2, 3, 1.
    int calcNextCh() const;
    void animateSplit(int newHand);
    void animateSplitUp();
    void deal1Card();
    void dealNextHand();
    void dealNextHand2();
    void dealNextHand3();
    void afterDDSurrender2(int answer);
    void endPlayerMoveIfNoBust();
    void endPlayerMoveIfNoBust2();
    void afterDDSurrender(int answer);
    void playerBustDeclareWinnerOrContinue();
    bool isPlayerBust() const;
    bool isHandValue(int side, int n) const;
    // Player hands holding cards and not yet settled.
    int handsUndeclared() const;
    // No other player hand holds cards without being done.
    bool isLastHand() const;

    // ==== dealer play and the end of a round ====
    void endPlayerMove();
    // Turns the face-down dealer card, then onDone; nothing at all when none lies face down.
    void dealerShowFacedown(Step onDone = nullptr);
    void dealerMove();
    bool checkDealerStop() const;
    void calcWinner();
    void endHand();
    void clearTable();
    // Collects a player hand's cards; then, or the mode's continuation: 1 the next round,
    // 2 the next split hand in play, 3 the next hand to settle, 4 the dealer's turn.
    void animateRemoveCards(int hand, int mode, Step then = nullptr);
    void animateRemoveCardsDealer(Step then = nullptr);
    bool playerHasAce(int side, int hand) const;
    // The hand's cards leave the table: back to the shoe's state or into the machine.
    void returnCards(HandRecord& h);

    // ==== settlement and bonus payouts ====
    void declareWinner(int outcome);
    // True when the dealer has blackjack; the current hand has then been settled.
    bool checkBlackJackDealer();
    bool check20_6_cards();
    bool check21_n_cards(int n);
    bool checkCharlie();
    bool check777_678();
    bool isCharlieF() const;
    void announcePlayerBlackjack();
    // Leaving the table: every open hand is lost, with the money in play.
    void processUndeclaredHands();
    int numUndeclaredHands() const { return handsUndeclared(); }
    void animateBestBankroll();
    // Practice visits (the tutor's "before play" mode or the surrendering tutor) and
    // challenges leave the casino's counters alone.
    bool isPracticeMode() const;
    bool countsCasino() const;
    void addCasinoHand();
    void addCasinoWinnings(double amount);

    // The table's text lines (printFall slots) and their colours.
    static constexpr int TEXT_OUTCOME = 1;
    static constexpr int TEXT_UPPER = 2;
    static constexpr int TEXT_LOWER = 3;
    static constexpr int TEXT_PLAIN = 0;
    static constexpr int TEXT_YELLOW = 2;

    int winsThisVisit = 0;
    int handsThisVisit = 0;
    // The hand being settled lost the moment it bust, before the dealer played.
    bool bustSettlement = false;
    // The dealer voice skips its next total after a dealer blackjack.
    bool skipNextHandValue = false;

    // ==== side bets ====
    void checkLuckyLadies();
    void checkSuper7();
    void calcBustIt();
    SideBetKind sideBetKind() const;
    // bet2's stake has left the bankroll and is not settled yet: every charge of the side
    // bet sets it, and the deal's first settlement clears it, so the side bet is settled
    // once per deal. Leaving the table loses it only while it is set.
    bool sideBetOpen = false;

    // ==== betting, chips and bankroll ====
    void doBet(double amount);
    void setBet(int slot, bool takeMoney);
    void initBet(double amount);
    void resetBet(bool keepBase = false);
    int numBetTokens() const;
    void removeAllBetTokens(int box, bool keepMoney);
    void selectBet(int box);
    // A touch on a tray chip (slot 1..6) and on a placed chip (by its token id).
    void onTrayChipTouch(int slot);
    void onBetChipTouch(int tokenId);
    // The bet box: the base bet, or the money on the player's hands; the side bet follows
    // after a "+" (with the money on the hands only while there is any).
    void printBet();
    void printBetInPlay();
    void printBankroll();
    double inBet() const;
    void score(double amount);
    void scoreToken(double amount);
    // Insurance chips for amount; then runs when the last has landed, at once when the
    // amount lays no chip (a bet of 1).
    void insuranceToken(double amount, Step then);
    void animateRemoveTokens();
    void animateRemoveInsuranceTokens(int side);
    bool isMinMaxBetOK();
    void deal();
    void newDealButtons();
    // Without a caller (0) the automatic out-of-money window; 1 the rack or the paper.
    void showRefillBankrollWindow(int caller = 0);
    // The automatic rebet: the last bet into the main box, and a standing side bet again
    // only when the bankroll covers both (else the side bet is taken off).
    void rebet();
    void goBet();
    // The strip slides to a screen; the arrival actions follow the slide.
    void slideToScreen(TableScreen target);
    void arriveOnBetScreen();

    double bankroll = 0;
    double baseBet = 0;
    double bet2 = 0;
    PerHand handBets;
    PerHand doubleBets;
    IdTable<bool, PLAYER_HANDS> isDoubled;
    std::vector<BetToken> betTokens;  // the chips lying in the boxes
    int selectedBox = 1;              // 1 the bet box, 2 the side-bet box
    bool hasPayoutStacks = false;
    bool hasInsuranceTokens = false;
    bool doAnimateInsuranceWon = false;
    std::string dealCaption;  // DEAL or NEXT

    // ==== achievements, statistics and shop coins ====
    // The only way the table changes a statistic: ignored in practice visits, at custom
    // casinos and in a challenge.
    void setStatistic(int id, double value);
    void addStatistic(int id, double amount);
    bool statisticsCount() const;
    // Progress by increment, or set to value when no increment is given.
    void achievementProcess(int id, std::optional<double> increment, double value = 0);
    // The achievement can still progress: outside a challenge and the custom casinos,
    // neither unlocked nor hidden.
    bool achievementOpen(int id) const;
    void unlockAchievement(int id);
    void showAchievement(int id);
    void unShowAchievement();
    // Records the deal's timed decision.
    void thinkEnd();
    void achWinStreak();
    void achPlayHands();
    void achBankrollTo();
    void achDD();
    void achHandSum21();
    void achSplit();
    void achWinAmmount1Hand(double net);
    void achCasinoHands();
    void achCasinoProfits();
    // The career casinos other than the chosen one that reach each casino achievement's
    // threshold (initVisit).
    void countOtherCareerCasinos();
    const CasinoListEntry* chosenCareerCasino() const;
    void achThinking();
    void achSurrender();
    void achHandsConsecutiveDays();
    void achNoBust();
    void achCharlie();
    void shopCoinEarn(int coins);

    int popupLines = 0;
    std::vector<std::string> popupTexts;

private:
    void progressAchievement(int id, std::optional<double> increment, double value);

public:
    // ==== basic strategy and the tutor ====
    // basic0 and b for the visit's final rule copy; the last step of initTableRules.
    void createBasicStrategy();
    // A decision of the current hand is due (fncEnableHit): surrenderAdvised and the hint.
    void tutorBefore();
    // A decision taken (H, S, D, P or SR), before it changes the hand: the judgement.
    void tutorAfter(int actionCode);
    void tutor(int actionCode, bool afterMark);
    // The chart code of the current hand.
    int currentChartCode();
    bool shouldSurrender();
    // The share of right decisions in percent; none before any decision was judged.
    std::optional<double> basicStrategyPlay() const;
    void showTutorHint(int code);
    void playWrongPlay();
    // The best total of the side's hand at currentHand.
    int handSum(int side) const;

    StrategyChart basic0;
    StrategyChart b;
    int labelHint = -1;  // the right play of the latest advice, -1 when the play was right
    bool surrenderAdvised = false;
    bool wrongPlaySound = true;

    // ==== card counting ====
    // Every shuffle: the start values, shown at once.
    void initCount();
    // A card that became visible, by its value 2..14.
    void countCard(int cardValue);
    // After a reshuffle during a round: the face-up cards lying on the table.
    void initCountOnTable();
    // The chosen system's counts into the counter panel (also after a system switch).
    void printCounts();
    // tutorSettings' counting system; 1 when the store holds none of the fifteen.
    int countingSystem() const;

    // The running and true counts of system 1..15.
    int countRun(int system) const { return counts_.running(system); }
    int countTrue(int system) const { return counts_.trueCount(system); }

protected:
    Ports ports_;

private:
    // Shuffles the shoe (the cards on the table stay out) and restarts the counts.
    void shuffleShoe(int mode);
    int cardsOnTable() const;
    void shuffleVibration();
    void coinRefill();
    void animateDealCard(int side, int cardId, bool sideways, int index, bool faceUp,
                         Step onLanded);
    Counts counts_;
    struct {
        int hands = 0;
        int winnings = 0;
        AchievementCounts profits{};
    } otherCasinos_;
    int decks_ = 1;
    int penetrationOption_ = 0;
    bool noTens_ = false;
    bool usesCsm_ = false;
    int freshShoeCards_ = 0;
    int pileCards_ = 0;  // positions of cardPile the current shoe fills
    std::array<unsigned, 6> workGeneration_{};
    int nextTokenId_ = 1;
};

inline int RoundEngine::dealerUpCard() const {
    const HandRecord& dealer = tableHands[SIDE_DEALER][1];
    return dealer.cardNumber.empty() ? -1 : dealer.cardNumber.front();
}

inline bool RoundEngine::isAce(int cardId) const {
    return card.contains(cardId) && card[cardId].value == 11;
}

// The gates of statistics, achievements and the casino's counters: asked at every step of a
// settlement, so kept where the callers see them.

inline bool RoundEngine::isPracticeMode() const {
    return tutorSettings[TUTOR_SURRENDING] == 1 || tutorSettings[TUTOR_BASIC_STRATEGY] == 2;
}

inline bool RoundEngine::countsCasino() const { return !isChallange && !isPracticeMode(); }

inline bool RoundEngine::statisticsCount() const {
    return !isPracticeMode() && Global.chosenCasino < FIRST_CUSTOM_CASINO && !isChallange;
}

inline void RoundEngine::setStatistic(int id, double value) {
    if (statisticsCount()) statistics[id].value = value;
}

inline void RoundEngine::addStatistic(int id, double amount) {
    setStatistic(id, statistics[id].value + amount);
}

inline bool RoundEngine::achievementOpen(int id) const {
    if (isChallange || Global.chosenCasino >= FIRST_CUSTOM_CASINO) return false;
    return !isUnlocked(achievements[id]) && !isHidden(achievements, id);
}

inline void RoundEngine::achievementProcess(int id, std::optional<double> increment, double value) {
    // Set to the value it holds already, an open achievement stays as it is.
    if (achievementOpen(id) && (increment || achievements[id].value != value))
        progressAchievement(id, increment, value);
}

}  // namespace bj
