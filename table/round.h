#pragma once
// The table's round engine: one object holding the round state and the rule copy
// (RoundState, private to it), with the round's steps as methods. It never waits: a step that goes
// on "when X has landed / been answered / expired" hands a port a continuation, and
// every continuation is guarded by its work list, so one whose list was cancelled
// (every settlement cancels the round's lists) never runs.
//
// The scene drives it through its input interface (RoundInput): the life cycle of a visit,
// the player's actions, DEAL/NEXT and the bet screen; it reads the state view (state()) and
// the queries to draw.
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
#include <utility>
#include <vector>

#include "app/ids.h"
#include "app/records.h"
#include "app/setting_ids.h"
#include "table/achievements_table.h"
#include "table/counting.h"
#include "table/csm.h"
#include "table/dealer_rules.h"
#include "table/hand.h"
#include "table/ports.h"
#include "table/round_input.h"
#include "table/round_state.h"
#include "table/rules.h"
#include "table/side_bets.h"
#include "table/strategy.h"
#include "table/visit_setup.h"

namespace bj {

namespace testkit {
class TestRound;
struct RoundAccess;
}  // namespace testkit

// One of the engine's own steps handed on to a later one (a card's landing, a turned card):
// the engine and nothing more, so that a port's Continuation can carry it on.
using Step = Callback<void(), sizeof(void*)>;

class RoundEngine : public RoundInput, private RoundState {
public:
    explicit RoundEngine(const Ports& ports);
    ~RoundEngine() override = default;
    RoundEngine(const RoundEngine&) = delete;
    RoundEngine& operator=(const RoundEngine&) = delete;

    // ==== the scene's side: the input interface ====

    // The visit: its parameters from the setup it is handed (the scene's creation); then
    // initTableRules and fillFirstShoe (a given shoe is dealt as it stands).
    void initVisit(const VisitSetup& setup);
    // Not final: the tests' engine takes the rules as they stand before the copy.
    void initTableRules() override;
    void fillFirstShoe() final;
    void processUndeclaredHands() final;
    void leaveTable() final { leavingTable = true; }
    void setBankroll(double amount) final { bankroll = amount; }
    void refuseNewDeals() final { noTimeForAnotherHand = true; }
    void cancelTableTransitions() final { cancelWork(WorkList::tableTransitions); }
    void cancelCardFlights() final { cancelWork(WorkList::cardFlights); }
    void cancelHintTransitions() final { cancelWork(WorkList::hintTransitions); }
    void cancelMenuTransitions() final { cancelWork(WorkList::menuTransitions); }
    void cancelRoundTimers() final { cancelWork(WorkList::roundTimers); }
    void removeClockTimer() final { cancelWork(WorkList::clockTimers); }
    void ac_hit() final;
    void ac_stand(bool autoStand = false, bool silent = false) final;
    void ac_doubledown() final;
    void ac_split() final;
    void ac_surrender() final;
    void afterSurrenderMsgBox(int answer) final;
    void deal() final;
    void goBet() final;
    void selectBet(int box) final;
    void onTrayChipTouch(int slot) final;
    void onBetChipTouch(int tokenId) final;
    void removeAllBetTokens(int box, bool keepMoney) final;
    void slideToScreen(TableScreen target) final;
    void showRefillBankrollWindow(int caller = 0) final;
    void printBet() final;
    void printBankroll() final;
    void printCounts() final;
    void unShowAchievement() final;
    // The dealer's voice skips its next total after a dealer blackjack: true once, then false.
    bool takeSkipNextHandValue() { return std::exchange(skipNextHandValue, false); }

    // ==== the state view ====

    const RoundState& state() const { return *this; }
    // What the visit was handed: the rules, the limits, the shoe plan, the dealer's pace.
    const VisitSetup& visitSetup() const { return setup_; }
    using ActionState = RoundState::ActionState;
    int numUndeclaredHands() const { return handsUndeclared(); }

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
    // The hand is a blackjack under the table's rules: two cards of 21, or two aces under the
    // two-aces rule.
    bool isBlackjackHand(const HandRecord& h) const;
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
    // The casino offers a side bet: the bet screen has its second box.
    bool hasSideBetBox() const { return setup_.rules.sideBet > 1; }
    // The visit's shoe, from the setup's shoe plan at initVisit. The shoe has no tens: a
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

private:
    friend class testkit::TestRound;
    friend struct testkit::RoundAccess;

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
    void playerBlackjack();  // flagged, announced and counted
    void insuranceOrPeek();
    void insuranceOrPeek2();
    void askInsurance();
    void askSurrender();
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
    // What canDoubledown, canSplit and canSurrender tell: inline in round_player.cpp, where
    // every card to the player offers the actions.
    bool doubleOpen(bool checkMoney) const;
    bool splitOpen() const;
    bool surrenderOpen() const;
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
    void settleDealerBlackjack();
    // The bonus hands of the current hand, in the order they are paid: true when one settled
    // the hand.
    bool checkBonusHands();
    bool checkLongHand(int cards);
    bool check20_6_cards();
    bool check21_n_cards(int n);
    bool checkCharlie();
    bool check777_678();
    bool checkSevensHand(const HandRecord& h, bool sixesToEights);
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
    void lowerTheBet();
    void newDealButtons();
    void setDealCaption(bool next);  // NEXT when true, else DEAL
    void changeDealCaption(bool next);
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
    void achHandSum21(const HandRecord& settled);
    void achSplit();
    void achWinAmmount1Hand(double net);
    void achCasinoHands();
    void achCasinoProfits();
    // The career casinos other than the chosen one that reach each casino achievement's
    // threshold (initVisit).
    void countOtherCareerCasinos();
    const CasinoListEntry* chosenCareerCasino() const;
    void achThinking();
    void achThinkingAverage();
    void achSurrender();
    void achHandsConsecutiveDays();
    void achNoBust();
    void achCharlie();
    void achCharlieLength(double cards);
    void shopCoinEarn(int coins);

    // ==== basic strategy and the tutor ====
    // basic0 and b for the visit's final rule copy; the last step of initTableRules.
    void createBasicStrategy();
    // A decision of the current hand is due (fncEnableHit): surrenderAdvised and the hint.
    void tutorBefore();
    // A decision taken (H, S, D, P or SR), before it changes the hand: the judgement.
    void tutorAfter(int actionCode);
    // The hint before a decision: XX the chart's play, XR surrender only.
    void tutor(int actionCode);
    // The play the chart asks for now, -1 when it is actionCode: labelHint's value. Inline in
    // round_tutor.cpp, for the tutor's steps.
    int rightPlay(int actionCode) const;
    bool shouldSurrender() const;
    void showTutorHint(int code);
    void playWrongPlay();

    // ==== card counting ====
    // Every shuffle: the start values, shown at once.
    void initCount();
    // A card that became visible, by its value 2..14.
    void countCard(int cardValue);
    // The counter panel shows a count: one of the two settings on, outside a challenge.
    bool countsShown() const;
    // After a reshuffle during a round: the face-up cards lying on the table.
    void initCountOnTable();

    Ports ports_;
    VisitSetup setup_;
    // The visit's shoe: card numbers in dealing order; -1 once dealt.
    IdList<int> cardPile;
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
    bool nextCaption_ = false;  // dealCaption reads NEXT
};

inline int RoundEngine::dealerUpCard() const {
    const HandRecord& dealer = tableHands[SIDE_DEALER][1];
    return dealer.cardNumber.empty() ? -1 : dealer.cardNumber.front();
}

inline int RoundEngine::handSum(int side) const {
    return bestTotal(tableHands[side][currentHand].value);
}

inline bool RoundEngine::isAce(int cardId) const {
    return card.contains(cardId) && card[cardId].value == 11;
}

// Inline: asked of the player's first hand after every deal and of the dealer's before every
// card the dealer draws.
inline bool RoundEngine::isBlackjackHand(const HandRecord& h) const {
    const int cards = static_cast<int>(h.cardNumber.size());
    // The first two cards are looked at only under the two-aces rule, the one that asks them.
    const bool firstTwoAces =
        rules.aceAceBJ && cards >= 2 && isAce(h.cardNumber[0]) && isAce(h.cardNumber[1]);
    return isBlackjack(cards, h.value, rules.aceAceBJ, firstTwoAces);
}

// Asked by the insurance, the peek and every offer of surrender.
inline bool RoundEngine::willPeek() const {
    if (rules.peekRule == 3 || rules.noHole > 1) return false;
    const int up = dealerUpCard();
    if (up <= 0) return false;
    const bool aceUp = isAce(up);
    const bool tenUp = card[up].gameValue1 == 10;
    return (rules.peekRule == 1 && aceUp) || (rules.peekRule == 2 && (aceUp || tenUp));
}

// Inline: every card dealt face up is counted, and the panel is seldom on.
inline void RoundEngine::countCard(int cardValue) {
    counts_.add(cardValue, cardsUsed);
    if (countsShown()) printCounts();
}

inline bool RoundEngine::countsShown() const {
    // The panel is seldom on, so its settings are asked first.
    return (tutorSettings[TUTOR_TRUE_COUNT] == 1 || tutorSettings[TUTOR_RUNNING_COUNT] == 1) &&
           !isChallange;
}

// The gates of statistics, achievements and the casino's counters: asked at every step of a
// settlement, so kept where the callers see them.

inline bool RoundEngine::isPracticeMode() const {
    return tutorSettings[TUTOR_SURRENDING] == 1 || tutorSettings[TUTOR_BASIC_STRATEGY] == 2;
}

inline bool RoundEngine::countsCasino() const { return !isChallange && !isPracticeMode(); }

inline bool RoundEngine::statisticsCount() const {
    return !isPracticeMode() && setup_.casinoId < FIRST_CUSTOM_CASINO && !isChallange;
}

inline void RoundEngine::setStatistic(int id, double value) {
    if (statisticsCount()) statistics[id].value = value;
}

inline void RoundEngine::addStatistic(int id, double amount) {
    setStatistic(id, statistics[id].value + amount);
}

inline bool RoundEngine::achievementOpen(int id) const {
    // Unlocked is asked first: once a player has played a while, most achievements are.
    if (isUnlocked(achievements[id])) return false;
    if (isChallange || setup_.casinoId >= FIRST_CUSTOM_CASINO) return false;
    return !isHidden(achievements, id);
}

inline void RoundEngine::achievementProcess(int id, std::optional<double> increment, double value) {
    // Set to the value it holds already, an open achievement stays as it is; that is the
    // cheaper test, so it comes first.
    if ((increment || achievements[id].value != value) && achievementOpen(id))
        progressAchievement(id, increment, value);
}

}  // namespace bj
