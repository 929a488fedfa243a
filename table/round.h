#pragma once
// The table's round engine: one object holding the round state and the rule copy as
// plain members, with the round's steps as methods. It never waits: a step that goes
// on "when X has landed / been answered / expired" hands a port a continuation, and
// every continuation is guarded by its work list, so one whose list was cancelled
// (every settlement cancels the round's lists) never runs.
//
// The scene drives it through its public side: the life cycle of a visit, the player's
// actions, DEAL/NEXT and the bet screen; it reads the round's state and the queries to draw.
// The steps in between are private (the tests reach them as friends).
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
#include "app/setting_ids.h"
#include "table/achievements_table.h"
#include "table/counting.h"
#include "table/csm.h"
#include "table/hand.h"
#include "table/ports.h"
#include "table/rules.h"
#include "table/side_bets.h"
#include "table/strategy.h"

namespace bj {

namespace testkit {
class TestRound;
}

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

    // ==== the scene's side ====

    // The visit: its parameters from the current casino's rules (the scene's creation), the
    // rule copy and the round state (its entry), then the first shoe: the card records, the
    // shuffle, the lamp, the shuffling machine; nothing in a challenge.
    void initVisit(bool challenge);
    void initTableRules();
    void fillFirstShoe();
    // Leaving the table: every open hand is lost, with the money in play; a stake no card was
    // dealt for goes back to the bankroll instead.
    void processUndeclaredHands();
    int numUndeclaredHands() const { return handsUndeclared(); }
    // The lists of running work (the scene's exit cancels them all).
    void cancelTableTransitions() { cancelWork(WorkList::tableTransitions); }
    void cancelCardFlights() { cancelWork(WorkList::cardFlights); }
    void cancelHintTransitions() { cancelWork(WorkList::hintTransitions); }
    void cancelMenuTransitions() { cancelWork(WorkList::menuTransitions); }
    void cancelRoundTimers() { cancelWork(WorkList::roundTimers); }
    void removeClockTimer() { cancelWork(WorkList::clockTimers); }

    // The player's actions (buttons, the in-game menu, strokes, taps, shake): each acts only
    // while actionState allows it.
    void ac_hit();
    void ac_stand(bool autoStand = false, bool silent = false);
    void ac_doubledown();
    void ac_split();
    void ac_surrender();
    // The answer to the surrender question a gesture asks first: 1 surrenders.
    void afterSurrenderMsgBox(int answer);
    // DEAL/NEXT, and BET (the return to the bet screen).
    void deal();
    void goBet();
    // The bet screen: the box chips go to, a touch on a tray chip (slot 1..6) and on a placed
    // chip (by its token id), the strip's slides between the screens.
    void selectBet(int box);
    void onTrayChipTouch(int slot);
    void onBetChipTouch(int tokenId);
    // The chips of a box back to the tray, their money back unless keepMoney (shaken off).
    void removeAllBetTokens(int box, bool keepMoney);
    void slideToScreen(TableScreen target);
    // Without a caller (0) the automatic out-of-money window; 1 the rack or the paper.
    void showRefillBankrollWindow(int caller = 0);
    // The displays a fresh table fills: the bet box and the bankroll; the chosen system's
    // counts in the counter panel (also after a system switch).
    void printBet();
    void printBankroll();
    void printCounts();
    // The achievement popup slides away.
    void unShowAchievement();

    // ==== what the scene reads ====

    int handsLeft() const;
    // Player hands holding cards and not yet settled.
    int handsUndeclared() const;
    // No other player hand holds cards without being done.
    bool isLastHand() const;
    const HandRecord& hand(int side, int index) const { return tableHands[side][index]; }
    // The dealer's up card (the first card dealt to the dealer); -1 when none.
    int dealerUpCard() const;
    // The card is an ace: counts 1 or 11, or (aces counting only 11) its count is 11.
    bool isAce(int cardId) const;
    bool isPlayerBust() const;
    bool isHandValue(int side, int n) const;
    // The best total of the side's hand at currentHand.
    int handSum(int side) const;
    bool playerHasAce(int side, int hand) const;
    bool canDoubledown(bool checkMoney) const;
    bool canSplit() const;
    bool canSurrender() const;
    // The dealer peeks now: an ace up (peek rule 1), an ace or a ten (rule 2); never
    // without a hole card.
    bool willPeek() const;
    bool checkDealerStop() const;
    // The next hand to settle after the dealer's play, in the order 4, 2, 3, 1.
    int calcNextCh() const;
    bool isCharlieF() const;
    // The visit's shoe, from the casino's rules at initVisit. The shoe has no tens: a
    // Spanish shoe, or any Double Attack table.
    bool noTens() const { return noTens_; }
    int decks() const { return decks_; }
    int penetrationOption() const { return penetrationOption_; }
    // Undealt cards of a fresh shoe: shoeSize less the tens discount.
    int freshShoeCards() const { return freshShoeCards_; }
    // The continuous shuffling machine: outside a challenge at penetration option 11.
    bool usesCsm() const { return usesCsm_; }
    // The insurance's stake and what a dealer blackjack returns for it.
    double insuranceAmount() const;
    // A taken insurance that nothing has decided yet.
    bool insuranceOpen() const;
    SideBetKind sideBetKind() const;
    int numBetTokens() const;
    double inBet() const;
    // The deal's stakes not settled yet: the hands' stakes and an open side bet.
    double openStake() const;
    // The open stake while no card of the deal lies on the table (the chips of the bet screen,
    // the automatic rebet's): leaving gives it back. 0 once a card is out.
    double undealtStake() const;
    // The open stake once the deal's cards are out: leaving loses it.
    double stakeInPlay() const;
    // Practice visits (the tutor's "before play" mode or the surrendering tutor) and
    // challenges leave the casino's counters alone; statistics are ignored in practice
    // visits, at custom casinos and in a challenge.
    bool isPracticeMode() const;
    bool countsCasino() const;
    bool statisticsCount() const;
    // The achievement can still progress: outside a challenge and the custom casinos,
    // neither unlocked nor hidden.
    bool achievementOpen(int id) const;
    // The chart code of the current hand.
    int currentChartCode() const;
    // The share of right decisions in percent; none before any decision was judged.
    std::optional<double> basicStrategyPlay() const;
    // tutorSettings' counting system; 1 when the store holds none of the fifteen.
    int countingSystem() const;
    // The running and true counts of system 1..15.
    int countRun(int system) const { return counts_.running(system); }
    int countTrue(int system) const { return counts_.trueCount(system); }

    // ==== the round's state ====

    // The visit.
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

    // The rules and the round.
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
    // Insurance counted in the statistics once, when the dealer's blackjack decides it.
    bool insuranceDecided = false;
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
    int winsThisVisit = 0;
    int handsThisVisit = 0;
    // The hand being settled lost the moment it bust, before the dealer played.
    bool bustSettlement = false;
    // The dealer voice skips its next total after a dealer blackjack.
    bool skipNextHandValue = false;
    // bet2's stake has left the bankroll and is not settled yet: every charge of the side
    // bet sets it, and the deal's first settlement clears it, so the side bet is settled
    // once per deal. Leaving the table loses it only while it is set.
    bool sideBetOpen = false;

    // The shoe and the shuffling machine.
    double lastBet = 0;
    Csm csm;

    // Betting, chips and bankroll.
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

    // The achievement popup.
    int popupLines = 0;
    std::vector<std::string> popupTexts;

    // Basic strategy and the tutor.
    StrategyChart basic0;
    StrategyChart b;
    int labelHint = -1;  // the right play of the latest advice, -1 when the play was right
    bool surrenderAdvised = false;
    bool wrongPlaySound = true;

private:
    friend class testkit::TestRound;

    // ==== work lists ====
    // fn, void once `list` has been cancelled after this call.
    template <class F>
    Continuation guard(WorkList list, const F& fn) {
        Continuation c(fn);
        c.guardedBy(&workGeneration_[static_cast<size_t>(list)]);
        return c;
    }
    template <class F>
    Answer guardAnswer(WorkList list, const F& fn) {
        Answer a(fn);
        a.guardedBy(&workGeneration_[static_cast<size_t>(list)]);
        return a;
    }
    // A timer of `list`, guarded.
    template <class F>
    void after(WorkList list, int ms, F fn) {
        ports_.scheduler.after(list, ms, guard(list, fn));
    }
    void cancelWork(WorkList list);

    // ==== table rules and round state ====
    void initHand();
    void handValue(int side, int hand);
    HandRecord& hand(int side, int index) { return tableHands[side][index]; }

    // ==== shoe, dealing and reshuffle ====
    // The one road of every card. faceMode FACE_DOWN, FACE_UP or FACE_BY_RULES.
    void dealCard(int side, bool sideways = false, Step onLanded = nullptr, int faceMode = -1);
    void animateDealCard(int side, int cardId, bool sideways, int index, bool faceUp,
                         Step onLanded);
    void initialDeal1();
    void initialDeal1X();
    void initialDeal1Y();
    void afterDoubleAttack(int answer);
    void burnCards();
    void animateRemoveBurnCards();
    void reShuffle(int delayMs = 0);
    void reShuffleBeforeEnd();
    // Shuffles the shoe (the cards on the table stay out) and restarts the counts.
    void shuffleShoe(int mode);
    int cardsOnTable() const;
    void shuffleVibration();

    // ==== insurance and the peek ====
    // The initial deal's last card has landed: blackjack, side bets, early surrender,
    // insurance and the peek, then the player's turn.
    void initDealEnd();
    void checkPlayerBlackjack();
    void insuranceOrPeek();
    void insuranceOrPeek2();
    void afterInsurance(int answer);
    void afterSurrender(int answer);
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
    // Before the round is collected: an insurance still open is decided by the dealer's
    // second card (dealt now without a hole card, else the hole card turned); then goBet,
    // or DEAL's ending (payInsuranceAndStop). False when none was open.
    bool settleOpenInsurance(bool thenGoBet);

    // ==== player decisions and split sequencing ====
    // After every card to the current hand: bonuses, 21, the hint and the actions allowed.
    void fncEnableHit();
    void fncDisableHit();
    void surrenderDo(bool forced = false);
    void surrenderDo2();
    bool checkBust(int side);
    // Moves play to the next hand of the play order 1, 3, 2, 4; true when the caller deals
    // the new hand its card itself.
    bool calcNextHand();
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

    // ==== dealer play and the end of a round ====
    void endPlayerMove();
    // Turns the face-down dealer card, then onDone; nothing at all when none lies face down.
    void dealerShowFacedown(Step onDone = nullptr);
    void dealerMove();
    void calcWinner();
    void endHand();
    void clearTable();
    // Collects a player hand's cards; then, or the mode's continuation: 1 the next round,
    // 2 the next split hand in play, 3 the next hand to settle, 4 the dealer's turn.
    void animateRemoveCards(int hand, int mode, Step then = nullptr);
    void animateRemoveCardsDealer(Step then = nullptr);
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
    void announcePlayerBlackjack();
    void animateBestBankroll();
    void addCasinoHand();
    void addCasinoWinnings(double amount);

    // ==== side bets ====
    void checkLuckyLadies();
    void checkSuper7();
    void calcBustIt();

    // ==== betting, chips and bankroll ====
    void doBet(double amount);
    void setBet(int slot, bool takeMoney);
    void initBet(double amount);
    void resetBet(bool keepBase = false);
    // The bet box with the money on the player's hands; the side bet follows after a "+"
    // while there is any.
    void printBetInPlay();
    void score(double amount);
    void scoreToken(double amount);
    // Insurance chips for amount; then runs when the last has landed, at once when the
    // amount lays no chip (a bet of 1).
    void insuranceToken(double amount, Step then);
    void animateRemoveTokens();
    void animateRemoveInsuranceTokens(int side);
    bool isMinMaxBetOK();
    void newDealButtons();
    // The automatic rebet: the last bet into the main box, and a standing side bet again
    // only when the bankroll covers both (else the side bet is taken off).
    void rebet();
    void arriveOnBetScreen();
    void coinRefill();

    // ==== achievements, statistics and shop coins ====
    // The only way the table changes a statistic.
    void setStatistic(int id, double value);
    void addStatistic(int id, double amount);
    // Progress by increment, or set to value when no increment is given.
    void achievementProcess(int id, std::optional<double> increment, double value = 0);
    void progressAchievement(int id, std::optional<double> increment, double value);
    void unlockAchievement(int id);
    void showAchievement(int id);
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

    // ==== basic strategy and the tutor ====
    // basic0 and b for the visit's final rule copy; the last step of initTableRules.
    void createBasicStrategy();
    // A decision of the current hand is due (fncEnableHit): surrenderAdvised and the hint.
    void tutorBefore();
    // A decision taken (H, S, D, P or SR), before it changes the hand: the judgement.
    void tutorAfter(int actionCode);
    void tutor(int actionCode, bool afterMark);
    bool shouldSurrender() const;
    void showTutorHint(int code);
    void playWrongPlay();

    // ==== card counting ====
    // Every shuffle: the start values, shown at once.
    void initCount();
    // A card that became visible, by its value 2..14.
    void countCard(int cardValue);
    // After a reshuffle during a round: the face-up cards lying on the table.
    void initCountOnTable();

    Ports ports_;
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
    std::array<unsigned, WORK_LISTS> workGeneration_{};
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
