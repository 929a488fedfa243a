#pragma once
// The fixture of whole rounds: a plain table, a visit entered with its shoe, and helpers that
// stack the next cards, deal, answer questions and act, each run until the round waits.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/records.h"
#include "app/setting_ids.h"
#include "common/deck.h"
#include "support/round_fakes.h"

namespace bj::testkit {

inline constexpr int ACE = 11, JACK = 12, QUEEN = 13, KING = 14;

// A card of the eight-deck list by value, suit and deck.
inline int c(int value, int suit = 1, int deck = 1) { return cardIdOf(value, suit, deck); }

// A plain six-deck hole-card table: S17, peek under an ace, 3:2, doubling on any two cards
// and after splits, four hands, no surrender, no bonus and no side bet.
inline void plainTable() {
    setRules({{CASINO_NUMBER_DECKS, 6},
              {CASINO_PENETRATION, 6},
              {CASINO_BLACKJACK_PAYS, 4},
              {CASINO_BLACKJACK_OPTIONS, 1},
              {CASINO_DEALER_HITS_ON_SOFT17, 0},
              {CASINO_NO_HOLE_CARD, 1},
              {CASINO_DEALER_PEAKS_ON, 1},
              {CASINO_SURRENDER_OPTIONS, 1},
              {CASINO_DOUBLEDOWN_ON, 5},
              {CASINO_DOUBLEDOWN_AFTER_SPLIT, 1},
              {CASINO_DOUBLEDOWN_ON_ANY_NUMBER_OF_CARDS, 0},
              {CASINO_DOUBLEDOWN_RESCUE, 0},
              {CASINO_DOUBLEDOWN_N_TIMES, 1},
              {CASINO_HIT_SPLIT_ACES, 0},
              {CASINO_SPLIT_HANDS_ALLOWED, 3},
              {CASINO_DEALER_ASK_INSURANCE, 1},
              {CASINO_ACE_1_IN_PREDOUBLE, 0},
              {CASINO_BURN_CARDS, 0},
              {CASINO_SPANISH_DECK, 0},
              {CASINO_777_678, 0},
              {CASINO_SUPER_BONUS, 0},
              {CASINO_CHARLIE, 0},
              {CASINO_5_CARD_21_PAYS, 0},
              {CASINO_6_CARD_21_PAYS, 0},
              {CASINO_7_CARD_21_PAYS, 0},
              {CASINO_DEALER_WINS_TIES, 0},
              {CASINO_SHOW_BURN_CARDS, 0},
              {CASINO_BUST_PUSH_ON, 1},
              {CASINO_DEALER_FIRST_CARDS_FACE_UP, 0},
              {CASINO_6_CARDS_TOTALING_20_PAYS, 0},
              {CASINO_ACE_ONLY_11, 0},
              {CASINO_2_ACES_BLACKJACK, 0},
              {CASINO_PLAYER_PAYS_ON_DEALER_BLACKJACK, 0},
              {CASINO_MIN_BET, 10},
              {CASINO_MAX_BET, 500},
              {CASINO_SIDE_BET, 1},
              {CASINO_PLAYERS_21_ALWAYS_WINS, 0},
              {CASINO_CHARLIE_PAYS, 0},
              {CASINO_HAND_PLAYED, 0},
              {CASINO_BANKROLL, 0}});
}

// The player's settings the round tests play with: a quick dealer who asks about insurance
// and deals on at once, the local shuffle, the first tutor mode, the automatic rebet.
inline void roundTestSettings() {
    dealerSettings[DEALER_DELAY_ON_MOVE] = 100;
    dealerSettings[DEALER_ASK_INSURANCE] = 1;
    dealerSettings[DEALER_NEXT_DEAL] = 1;
    dealerSettings[DEALER_TRG] = 0;
    tutorSettings[TUTOR_BASIC_STRATEGY] = 1;
    tutorSettings[TUTOR_SURRENDING] = 0;
    interfaceSettings[INTERFACE_AUTOMATIC_BET] = 1;
}

class TableRound : public ::testing::Test {
protected:
    void SetUp() override {
        resetAppState();
        plainTable();
        roundTestSettings();
        info[INFO_BANKROLL] = 1000;
        Global.chosenCasino = 1;
        for (int id = 1; id <= 7; ++id) casinoList[id] = CasinoListEntry{"casino", id, 0, 0};
    }

    // The visit at the rules set so far; challenge visits take casino 1's limits.
    void enter(bool challenge = false) {
        rig = std::make_unique<RoundRig<>>();
        if (challenge) makeDeckForChallenge();
        round().initVisit(challenge);
        round().initTableRules();
        if (challenge) round().bankroll = 1000;
        round().fillFirstShoe();
    }
    void makeDeckForChallenge() {
        makeDeck(0);
        cardPile.clear();
        for (int id = 1; id <= 208; ++id) cardPile.add(id);
    }

    testkit::TestRound& round() { return *rig->round; }
    HandRecord& playerHand(int h) { return round().tableHands[SIDE_PLAYER][h]; }

    // The next cards of the shoe, in dealing order.
    void stack(const std::vector<int>& ids) {
        int position = round().topPileCardIndex;
        for (int id : ids) {
            IdList<int>& pile = round().cardPile;
            for (int i = position; i <= pile.count(); ++i)
                if (pile[i] == id) {
                    std::swap(pile[i], pile[position]);
                    break;
                }
            ++position;
        }
    }

    // Places the bet and deals, then runs until the round waits for the player.
    void deal(double bet, double sideBet = 0) {
        round().resetBet();
        round().selectBet(1);
        round().doBet(bet);
        if (sideBet > 0) {
            round().selectBet(2);
            round().doBet(sideBet);
            round().selectBet(1);
        }
        round().currentScreen = TableScreen::table;
        round().initialDeal1();
        idle();
    }
    void idle() { rig->loop.runUntilIdle(60000); }
    void answer(int a) {
        ASSERT_TRUE(rig->dialogs.isOpen());
        rig->dialogs.answer(a);
        idle();
    }
    // The player's actions and DEAL/NEXT, each run until the round waits again.
    void hit() { round().ac_hit(), idle(); }
    void stand() { round().ac_stand(), idle(); }
    void doubleDown() { round().ac_doubledown(), idle(); }
    void split() { round().ac_split(), idle(); }
    void surrender() { round().ac_surrender(), idle(); }
    void next() { round().deal(), idle(); }
    // Deals the player cards[0] and cards[1] against a dealer 10 and 7 at a bet of 10, then
    // hits the rest of cards, each from the second deck.
    void playHand(const std::vector<int>& cards) {
        std::vector<int> shoe{c(cards[0], 1), c(10, 2), c(cards[1], 2), c(7, 3)};
        for (size_t i = 2; i < cards.size(); ++i) shoe.push_back(c(cards[i], 1 + i % 4, 2));
        stack(shoe);
        deal(10);
        for (size_t i = 2; i < cards.size(); ++i) hit();
    }
    double stat(int id) { return statistics[id].value; }
    double progress(int id) { return achievements[id].value; }
    bool unlocked(int id) { return achievements[id].value >= achievements[id].destination; }

    std::unique_ptr<RoundRig<>> rig;
};

}  // namespace bj::testkit
