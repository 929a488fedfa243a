#pragma once
// The round engine's state under the design's names: the visit, the rules, the round, the
// bets and the tutor. The engine alone writes it; the table's view and the screens read it
// through the engine's state view.

#include <string>
#include <vector>

#include "app/ids.h"
#include "table/csm.h"
#include "table/hand.h"
#include "table/ports.h"
#include "table/rules.h"
#include "table/strategy.h"

namespace bj {

// The player's hands 1..4.
inline constexpr int PLAYER_HANDS = 4;
using PerHand = IdTable<double, PLAYER_HANDS>;

struct RoundState {
    explicit RoundState(RandomSource& random) : csm(random) {}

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
};

}  // namespace bj
