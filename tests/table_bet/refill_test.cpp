// The bankroll refill window: its texts per platform and caller, what each button gives,
// the coin refill, and where no refill is offered.
#include <gtest/gtest.h>

#include "app/records.h"
#include "app/setting_ids.h"
#include "support/round_fakes.h"

namespace bj {
namespace {

using testkit::RoundRig;
using testkit::setRules;

// Each test opens the window on a fresh table holding a bankroll of 5, presses a button and
// compares the bankroll, the coins and the notes with what that button should give. open() reads
// the coins member, so a test sets it first. press() answers the window and lets the loop run dry
// before the results are read. window() and round() look into the current rig, which the next
// open() replaces.
class Refill : public ::testing::Test {
protected:
    // Caller 0 is the window that comes up by itself, caller 1 the one opened from the rack. Rules
    // and records are written after resetAppState, which would otherwise wipe them, and before
    // initVisit starts the visit.
    void open(TablePlatform platform, int caller, bool challenge = false) {
        resetAppState();
        setRules({{CASINO_NUMBER_DECKS, 6},
                  {CASINO_PENETRATION, 6},
                  {CASINO_MIN_BET, 10},
                  {CASINO_MAX_BET, 500}});
        info[INFO_BANKROLL] = 5;
        info[INFO_COINS] = coins;
        // A new rig for every call, so the recorded windows, notes and saves start empty and index
        // 0 is the window of this call.
        rig = std::make_unique<RoundRig<>>(platform);
        round().initVisit(challenge);
        round().initTableRules();
        round().showRefillBankrollWindow(caller);
    }
    testkit::TestRound& round() { return *rig->round; }
    // at(0) throws when no window was shown, so a missing window fails the test instead of reading
    // past the end.
    const RefillWindow& window() { return rig->dialogs.windows.at(0); }
    void press(int button) {
        rig->dialogs.answer(button);
        rig->loop.runUntilIdle();
    }
    double coins = 0;
    std::unique_ptr<RoundRig<>> rig;
};

// The first flag is set for the desktop alone, the second for Android alone; a phone with neither
// is the third case.
const TablePlatform PHONE{false, false};
const TablePlatform ANDROID{false, true};
const TablePlatform DESKTOP{true, false};

// Only the first button depends on the platform. The Android text names its price of 150 coins
// even here, where the player has none.
TEST_F(Refill, TheAutomaticWindowPerPlatform) {
    struct Case {
        TablePlatform platform;
        std::string first;
    };
    const Case cases[] = {{PHONE, "Buy 10000"},
                          {ANDROID, "Buy 10000 for 150 shop coins"},
                          {DESKTOP, "Get 500 for Free"}};
    for (const auto& c : cases) {
        open(c.platform, 0);
        EXPECT_EQ(window().title, "Out of money!");
        EXPECT_EQ(window().caption, "Choose how to continue...");
        EXPECT_EQ(window().firstButton, c.first);
        EXPECT_EQ(window().secondButton, "Get 1000 for Free");
        EXPECT_EQ(rig->dialogs.closed, 1);  // an open message box closes first
    }
}

// Button 2 refuses in the rack window, while in the automatic one it gives 1000. That is why
// pressing it here must leave the bankroll at 5.
TEST_F(Refill, TheRackWindowShowsTheBankrollAndOnAndroidTheCoins) {
    coins = 40;
    open(ANDROID, 1);
    EXPECT_EQ(window().title, "Bankroll");
    EXPECT_EQ(window().caption, "Refill your bankroll ?\ncurrent bankroll: 5\nshop coins: 40");
    EXPECT_EQ(window().secondButton, "Not now...");
    press(2);
    EXPECT_EQ(round().bankroll, 5);
}

TEST_F(Refill, WhatEachButtonGives) {
    struct Case {
        const char* name;
        TablePlatform platform;
        int caller, button;
        double coinsBefore;
        double bankroll, coinsAfter;
        std::string note;
    };
    // Every sum starts from the bankroll of 5. With 150 coins on Android the first button gives 5
    // + 1000 + 10000 = 11005 and uses up the coins; with 149 the 1000 still comes, but the coins
    // stay and a note says why.
    const Case cases[] = {
        {"free 1000", PHONE, 0, 2, 0, 1005, 0, ""},
        {"desktop 500", DESKTOP, 0, 1, 200, 505, 200, ""},
        {"1000 then the coin refill", ANDROID, 0, 1, 150, 11005, 0,
         "You have now 10000 more on your bankroll."},
        {"1000, too few coins", ANDROID, 0, 1, 149, 1005, 149, "You don't have enough shop coins!"},
        {"rack: the coin refill only", PHONE, 1, 1, 300, 10005, 150,
         "You have now 10000 more on your bankroll."},
        {"rack on a desktop: 500", DESKTOP, 1, 1, 0, 505, 0, ""},
    };
    for (const auto& c : cases) {
        coins = c.coinsBefore;
        open(c.platform, c.caller);
        press(c.button);
        EXPECT_EQ(round().bankroll, c.bankroll) << c.name;
        EXPECT_EQ(info[INFO_COINS], c.coinsAfter) << c.name;
        // The amount on screen has to follow the round's own bankroll, not just the stored figure.
        EXPECT_DOUBLE_EQ(rig->presenter.bankrollShown, c.bankroll) << c.name;
        if (c.note.empty())
            EXPECT_TRUE(rig->dialogs.notes.empty()) << c.name;
        else
            EXPECT_EQ(rig->dialogs.notes, std::vector<std::string>{c.note}) << c.name;
    }
}

TEST_F(Refill, ACoinRefillSavesTheBankrollWithTheCoins) {
    coins = 150;
    open(PHONE, 1);
    press(1);
    // Two records change, coins and bankroll, yet exactly one save is expected for the pair.
    EXPECT_EQ(rig->store.infoSaves, 1);
    EXPECT_EQ(info[INFO_COINS], 0);
    EXPECT_EQ(info[INFO_BANKROLL], 10005);
}

// The automatic call just shows no window; the rack call, which the player asked for, must also
// explain itself with a note.
TEST_F(Refill, NoRefillInAChallenge) {
    open(PHONE, 0, true);
    EXPECT_TRUE(rig->dialogs.windows.empty());
    open(PHONE, 1, true);
    EXPECT_TRUE(rig->dialogs.windows.empty());
    EXPECT_EQ(
        rig->dialogs.notes,
        std::vector<std::string>{"You can't refill the bankroll while playing a challenge game!"});
}

TEST_F(Refill, PracticeVisitsOfferOnlyTheFreeRefill) {
    for (auto [id, value] : {std::pair{TUTOR_BASIC_STRATEGY, 2}, std::pair{TUTOR_SURRENDING, 1}}) {
        resetAppState();
        coins = 1000;
        // The tutor setting has to be written between the reset and initVisit, so this test builds
        // its rig by hand instead of calling open().
        tutorSettings[id] = value;
        rig = std::make_unique<RoundRig<>>(ANDROID);
        round().initVisit(false);
        round().bankroll = 5;
        round().showRefillBankrollWindow(0);
        ASSERT_EQ(rig->dialogs.windows.size(), 1u);
        EXPECT_TRUE(window().firstButton.empty());
        EXPECT_EQ(window().secondButton, "Get 1000 for Free");
        press(2);
        EXPECT_EQ(round().bankroll, 1005);
        // The rack refuses and says why.
        round().showRefillBankrollWindow(1);
        EXPECT_EQ(rig->dialogs.windows.size(), 1u);
        ASSERT_EQ(rig->dialogs.notes.size(), 1u);
        // rfind with position 0 matches only at the start, so this checks the beginning of the
        // note and leaves its ending open.
        EXPECT_EQ(rig->dialogs.notes[0].rfind("You can't refill the bankroll because the tutor", 0),
                  0u);
    }
}

TEST_F(Refill, AnAnswerAfterLeavingTheTableChangesNothing) {
    open(PHONE, 0);
    // Set while the window is still open: button 2 would otherwise add 1000 to the 5.
    round().leavingTable = true;
    press(2);
    EXPECT_EQ(round().bankroll, 5);
}

}  // namespace
}  // namespace bj
