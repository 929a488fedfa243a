#pragma once
// The table's round engine: one object holding the round state and the rule copy as
// plain members, with the round's steps as methods. It never waits: a step that goes
// on "when X has landed / been answered / expired" hands a port a continuation, and
// every continuation is guarded by its work list, so one whose list was cancelled
// (every settlement cancels the round's lists) never runs.
//
// Ownership: round1 owns this file and the sections marked round1. round2 and tutor
// add their state and declarations only inside their own sections (small edits);
// method bodies live in each engineer's own .cpp files.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "table/csm.h"
#include "table/hand.h"
#include "table/ports.h"
#include "table/rules.h"

namespace bj {

// The player's hands 1..4; slot 0 unused.
inline constexpr int PLAYER_HANDS = 4;
using PerHand = std::array<double, PLAYER_HANDS + 1>;

class RoundEngine {
 public:
  explicit RoundEngine(const Ports& ports);
  RoundEngine(const RoundEngine&) = delete;
  RoundEngine& operator=(const RoundEngine&) = delete;

  // ==== work lists (round1) ====
  // fn wrapped so that it does nothing once `list` has been cancelled after this call.
  Continuation guard(WorkList list, Continuation fn);
  // A timer of `list`, guarded.
  void after(WorkList list, int ms, Continuation fn);
  void cancelWork(WorkList list);
  void cancelTableTransitions() { cancelWork(WorkList::tableTransitions); }
  void cancelCardFlights() { cancelWork(WorkList::cardFlights); }
  void cancelHintTransitions() { cancelWork(WorkList::hintTransitions); }
  void cancelMenuTransitions() { cancelWork(WorkList::menuTransitions); }
  void cancelRoundTimers() { cancelWork(WorkList::roundTimers); }
  void removeClockTimer() { cancelWork(WorkList::clockTimers); }

  // ==== the visit (round1) ====
  // The visit's parameters from the current casino's rules (the scene's creation).
  void initVisit(bool challenge);
  // The visit's first shoe (the scene's entry, after initTableRules): the card records,
  // the shuffle, the lamp, the shuffling machine; nothing in a challenge.
  void fillFirstShoe();

  bool isChallange = false;
  bool leavingTable = false;
  int minBet = 0;
  int maxBet = 0;
  int shoeSize = 0;
  int shuffleMode = 0;
  int penetrationPct = 0;
  int penetrationBorder = 0;
  TableScreen currentScreen = TableScreen::dealer;
  TableScreen previousScreen = TableScreen::none;

  // ==== table rules and round state (round1) ====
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
  // [SIDE_DEALER][1] the dealer's hand, [SIDE_PLAYER][1..4] the player's; slot 0 unused.
  std::array<std::array<HandRecord, PLAYER_HANDS + 1>, 3> tableHands{};
  int currentHand = 1;
  int activeSide = SIDE_DEALER;
  int cardsDealt = 0;
  int cardsUsed = 0;
  int cardsLeft = 0;
  int topPileCardIndex = 1;
  int splitsDone = 0;
  int lastHand = 1;
  struct { bool dealer = false; bool player = false; } blackjackFlags;
  bool insuranceTaken = false;
  bool insurancePaid = false;
  bool showFacedown = false;
  bool didPeek = false;
  bool didSurrender = false;
  bool isInitDeal = false;
  bool noInitDeal = false;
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

  // ==== shoe, dealing and reshuffle (round1) ====
  // The one road of every card. faceMode FACE_DOWN, FACE_UP or FACE_BY_RULES.
  void dealCard(int side, bool sideways = false, Continuation onLanded = nullptr,
                int faceMode = -1);
  void initialDeal1();
  void initialDeal1X();
  void initialDeal1Y();
  void afterDoubleAttack(int answer);
  void burnCards();
  void animateRemoveBurnCards();
  void reShuffle(int delayMs = 0);
  void reShuffleBeforeEnd();
  // The shoe has no tens: a Spanish shoe, or any Double Attack table.
  bool noTens() const;
  int decks() const;
  int penetrationOption() const;
  // Undealt cards of a fresh shoe: shoeSize less the tens discount.
  int freshShoeCards() const;

  int lastBet = 0;

  // ==== continuous shuffling machine (round1) ====
  // Outside a challenge at penetration option 11.
  bool usesCsm() const;
  Csm csm;

  // ==== insurance and the peek (round2) ====

  // ==== player decisions and split sequencing (round2) ====

  // ==== dealer play and the end of a round (round2) ====

  // ==== settlement and bonus payouts (round2) ====

  // ==== side bets (round2) ====

  // ==== betting, chips and bankroll (round1) ====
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
  void printBet(const std::string& text = "");
  void printBankroll();
  double inBet() const;
  void score(double amount);
  void scoreToken(double amount);
  void insuranceToken(double amount);
  void animateRemoveTokens();
  void destroyTokens();
  void animateRemoveInsuranceTokens(int side);
  bool isMinMaxBetOK();
  void deal();
  void newDealButtons();
  // Without a caller (0) the automatic out-of-money window; 1 the rack or the paper.
  void showRefillBankrollWindow(int caller = 0);
  void goBet();
  // The strip slides to a screen; the arrival actions follow the slide.
  void slideToScreen(TableScreen target);
  void arriveOnBetScreen();

  double bankroll = 0;
  double baseBet = 0;
  double bet2 = 0;
  PerHand handBets{};
  PerHand doubleBets{};
  std::array<bool, PLAYER_HANDS + 1> isDoubled{};
  std::vector<BetToken> betTokens;  // the chips lying in the boxes
  int selectedBox = 1;              // 1 the bet box, 2 the side-bet box
  bool hasPayoutStacks = false;
  bool hasInsuranceTokens = false;
  bool doAnimateInsuranceWon = false;
  std::string dealCaption;          // DEAL or NEXT

  // ==== achievements, statistics and shop coins (round2) ====

  // ==== basic strategy and the tutor (tutor) ====

  // ==== card counting (tutor) ====

 protected:
  Ports ports_;

 private:
  void shuffleShoe();
  void shuffleVibration();
  void reShuffleLampAndFetch(int result);
  std::array<unsigned, 6> workGeneration_{};
  int nextTokenId_ = 1;
};

}  // namespace bj
