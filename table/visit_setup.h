#pragma once
// What one visit to the table is handed: the table's rules, the bet limits, the shoe plan and
// the dealer's pace, and how the table looks. The table scene builds it from the stored casino, a
// challenge from the lobby's shoe and casino 1's rules; the round engine reads nothing else for
// them.

#include <optional>
#include <string>
#include <vector>

#include "table/rules.h"

namespace bj {

// The shoe of the visit: `decks` decks shuffled here, or a given shoe dealt as it stands.
struct ShoePlan {
    int decks = 6;  // 1..8
    // The casino's penetration option (PENETRATION_ ids; PENETRATION_CSM the machine).
    int penetrationOption = 0;
    // No tens in the shoe: a Spanish shoe, or any Double Attack table.
    bool noTens = false;
    // makeDeck's ace mode: 1 aces count only 11, 0 they count 1 or 11.
    int aceOnly11 = 0;
    // Shuffles draw a fetched true-random order (the dealer's TRG setting).
    bool trueRandom = false;
    // The given shoe (a challenge's): card ids in dealing order, dealt as far as they are
    // real card ids. None: the shoe is shuffled here.
    std::optional<std::vector<int>> given;
};

// How fast the dealer plays and what he says, as the player set it.
struct DealerPace {
    int delayOnMove = 600;   // ms between the initial deal's cards
    int nextDeal = 1;        // above 1: the seconds of the countdown to the next deal
    bool sayAction = false;  // the dealer asks for bets aloud
};

// How the casino's table looks: its felt, its card back, its cut card and its name.
struct TableLook {
    int tableColor = 1;    // a deskColor index
    int cardBack = 0;      // 1..11; any other value draws a random back each visit
    int cutCardColor = 0;  // an option of the cut-card colour list
    std::string name;      // a player's casino's name, written under the custom logo
};

struct VisitSetup {
    // The casino of the visit: its statistics, achievements and counters (casino 1 in a
    // challenge, which counts none of them).
    int casinoId = 1;
    bool isChallange = false;
    // The casino's rules and the player's table settings, as the rule copy takes them.
    RuleInputs rules;
    // The caption of the casino's extra payment on a dealer blackjack
    // (rules.playerPaysOnDealerBlackjack's option), "" without one.
    std::string playerPaysCaption;
    int minBet = 0;
    int maxBet = 0;
    ShoePlan shoe;
    DealerPace pace;
    TableLook look;
};

}  // namespace bj
