#pragma once
// A fresh visit at a six-deck casino with a cut card at option 6, the dealer's delay at D and
// the running count of system 1, through the round engine's fakes.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

#include "app/records.h"
#include "app/setting_ids.h"
#include "support/round_fakes.h"

namespace bj {

using RuleChanges = std::initializer_list<std::pair<int, double>>;

class SixDeckVisit : public ::testing::Test {
protected:
    static constexpr int D = 400;  // the dealer's delay between the cards of the initial deal

    // The table above with the suite's casino changes, then the test's own.
    void startVisit(RuleChanges casino, RuleChanges changes) {
        resetAppState();
        testkit::setRules({{CASINO_NUMBER_DECKS, 6},
                           {CASINO_PENETRATION, 6},
                           {CASINO_MIN_BET, 10},
                           {CASINO_MAX_BET, 500},
                           {CASINO_NO_HOLE_CARD, 1},
                           {CASINO_DEALER_PEAKS_ON, 1},
                           {CASINO_SURRENDER_OPTIONS, 1},
                           {CASINO_SIDE_BET, 0},
                           {CASINO_BURN_CARDS, 0},
                           {CASINO_BLACKJACK_PAYS, 4},
                           {CASINO_DOUBLEDOWN_ON, 5},
                           {CASINO_SPLIT_HANDS_ALLOWED, 3}});
        testkit::setRules(casino);
        testkit::setRules(changes);
        dealerSettings[DEALER_DELAY_ON_MOVE] = D;
        tutorSettings[TUTOR_COUNTING_SYSTEM] = 1;
        info[INFO_BANKROLL] = 1000;
        settings();
        rig = std::make_unique<testkit::RoundRig<>>();
        round().initVisit(false);
        round().initTableRules();
        round().fillFirstShoe();
    }
    // Settings a suite adds before each visit.
    virtual void settings() {}

    testkit::TestRound& round() { return *rig->round; }
    std::unique_ptr<testkit::RoundRig<>> rig;
};

}  // namespace bj
