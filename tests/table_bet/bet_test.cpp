// Betting through the round engine: chips into and out of the boxes, the bankroll, the
// automatic rebet, payout and insurance chips.
#include <gtest/gtest.h>

#include "app/records.h"
#include "app/setting_ids.h"
#include "support/round_fakes.h"

namespace bj {
namespace {

using testkit::RoundRig;
using testkit::setRules;

class Betting : public ::testing::Test {
protected:
    void SetUp() override {
        resetAppState();
        setRules({{CASINO_NUMBER_DECKS, 6},
                  {CASINO_PENETRATION, 6},
                  {CASINO_MIN_BET, 10},
                  {CASINO_MAX_BET, 500},
                  {CASINO_SIDE_BET, 3},
                  {CASINO_BLACKJACK_PAYS, 4}});
        info[INFO_BANKROLL] = 1000;
        rig = std::make_unique<RoundRig<>>();
        round().initVisit(false);
    }
    testkit::TestRound& round() { return *rig->round; }
    // Places chips of these tray slots into the selected box and lets them land.
    void place(std::initializer_list<int> slots) {
        for (int slot : slots) round().onTrayChipTouch(slot);
        rig->loop.runDue();
    }
    std::unique_ptr<RoundRig<>> rig;
};

TEST_F(Betting, AChipTheBankrollCannotCoverIsRefused) {
    // A bankroll of 3 refuses a 5 chip and accepts three 1 chips.
    round().bankroll = 3;
    place({2});
    EXPECT_EQ(rig->presenter.messages, std::vector<std::string>{"NOT ENOUGH MONEY!"});
    EXPECT_EQ(round().baseBet, 0);
    place({1, 1, 1});
    EXPECT_EQ(round().baseBet, 3);
    EXPECT_EQ(round().handBets[1], 3);
    EXPECT_EQ(round().bankroll, 0);
    place({1});
    EXPECT_EQ(rig->presenter.messages.size(), 2u);
    EXPECT_EQ(round().numBetTokens(), 3);
}

TEST_F(Betting, ChipsGoIntoTheSelectedBoxAndShowInTheBetText) {
    round().bankroll = 1000;
    place({3, 2});  // 25 + 5 in the main box
    round().selectBet(2);
    place({2});  // 5 on the side
    EXPECT_EQ(round().baseBet, 30);
    EXPECT_EQ(round().bet2, 5);
    EXPECT_EQ(round().bankroll, 965);
    EXPECT_EQ(rig->presenter.betText, "30+5");
    EXPECT_DOUBLE_EQ(rig->presenter.bankrollShown, 965);
}

TEST_F(Betting, TouchingAChipOfTheOtherBoxOnlySelectsThatBox) {
    round().bankroll = 100;
    place({2});
    round().selectBet(2);
    ASSERT_EQ(round().betTokens.size(), 1u);
    const int mainChip = round().betTokens[0].id;
    round().onBetChipTouch(mainChip);
    EXPECT_EQ(round().selectedBox, 1);
    EXPECT_EQ(round().baseBet, 5);
    // A second touch takes the chip back and refunds it.
    round().onBetChipTouch(mainChip);
    EXPECT_EQ(round().baseBet, 0);
    EXPECT_EQ(round().bankroll, 100);
    EXPECT_EQ(round().numBetTokens(), 0);
}

TEST_F(Betting, AChipStillFlyingCannotBeTakenBack) {
    round().bankroll = 100;
    round().onTrayChipTouch(2);
    round().onBetChipTouch(round().betTokens[0].id);
    EXPECT_EQ(round().baseBet, 5);
    rig->loop.runDue();
    round().onBetChipTouch(round().betTokens[0].id);
    EXPECT_EQ(round().baseBet, 0);
}

TEST_F(Betting, ACasinoWithoutASideBetHasNoSideBoxToSelect) {
    setRules({{CASINO_SIDE_BET, 1}});
    round().initVisit(false);
    round().selectBet(2);
    EXPECT_EQ(round().selectedBox, 1);
}

TEST_F(Betting, EmptyingABoxRefundsOnlyWhenAsked) {
    round().bankroll = 100;
    place({2, 2});
    round().removeAllBetTokens(1, false);
    EXPECT_EQ(round().bankroll, 100);
    EXPECT_EQ(round().baseBet, 0);
    place({3});
    round().removeAllBetTokens(1, true);
    EXPECT_EQ(round().bankroll, 75);
    EXPECT_EQ(round().numBetTokens(), 0);
}

TEST_F(Betting, RebetLaysChipsForTheLastBetIntoTheMainBox) {
    // The first automatic rebet of a visit lays chips for the last bet and charges it,
    // into the main box even while the side box is selected.
    round().bankroll = 1000;
    round().lastBet = 500;
    round().selectBet(2);
    round().rebet();
    rig->loop.runDue();
    EXPECT_EQ(round().baseBet, 500);
    EXPECT_EQ(round().handBets[1], 500);
    EXPECT_EQ(round().bet2, 0);
    EXPECT_EQ(round().bankroll, 500);
    ASSERT_EQ(round().numBetTokens(), 5);
    for (const BetToken& t : round().betTokens) {
        EXPECT_EQ(t.value, 100);
        EXPECT_FALSE(t.isSidebet);
    }
}

TEST_F(Betting, RebetChargesAStandingSideBetOnlyWhenTheBankrollCoversBoth) {
    struct Case {
        double bankroll;
        double bankrollAfter, baseBet, bet2;
    };
    const Case cases[] = {
        {100, 80, 10, 10},  // both charged
        {19, 9, 10, 0},     // the main bet only; the side bet is taken off
        {5, 5, 0, 0},       // nothing: neither stands uncharged
    };
    for (const auto& c : cases) {
        SetUp();
        round().bankroll = 1000;
        place({2, 2});
        round().selectBet(2);
        place({2, 2});
        round().sideBetOpen = false;  // the last deal settled the side bet
        round().lastBet = 10;
        round().bankroll = c.bankroll;
        round().rebet();
        EXPECT_EQ(round().bankroll, c.bankrollAfter) << c.bankroll;
        EXPECT_EQ(round().baseBet, c.baseBet) << c.bankroll;
        EXPECT_EQ(round().bet2, c.bet2) << c.bankroll;
        int sideChips = 0;
        for (const BetToken& t : round().betTokens) sideChips += t.isSidebet;
        EXPECT_EQ(sideChips, c.bet2 > 0 ? 2 : 0) << c.bankroll;
    }
}

TEST_F(Betting, PayoutChipsShowWholeUnitsOnly) {
    round().score(37.5);
    EXPECT_EQ(rig->presenter.payoutChips, (std::vector<int>{25, 5, 5, 1, 1}));
    EXPECT_EQ(rig->presenter.floatingAmounts, std::vector<double>{37.5});
    round().score(-10);
    EXPECT_EQ(rig->presenter.payoutChips.size(), 5u);  // a loss floats without chips
    round().score(0);
    EXPECT_EQ(rig->presenter.floatingAmounts.size(), 2u);
}

TEST_F(Betting, InsuranceChipsContinueTheRoundWhenTheLastHasLanded) {
    int continued = 0;
    round().insuranceToken(7, [&] { ++continued; });
    EXPECT_EQ(rig->presenter.insuranceChips, (std::vector<int>{5, 1, 1}));
    EXPECT_EQ(continued, 0);
    rig->loop.runDue();
    EXPECT_EQ(continued, 1);
}

TEST_F(Betting, AnInsuranceOfNothingContinuesAtOnce) {
    // A bet of 1 insures floor(1 / 2) = 0: no chip, and the round must not stall.
    int continued = 0;
    round().insuranceToken(0, [&] { ++continued; });
    EXPECT_TRUE(rig->presenter.insuranceChips.empty());
    EXPECT_EQ(continued, 1);
}

TEST_F(Betting, LimitsAreCheckedBeforeTheDeal) {
    round().bankroll = 1000;
    EXPECT_FALSE(round().isMinMaxBetOK());
    EXPECT_EQ(rig->presenter.messages.back(), "MINIMUM BET IS 10!");
    place({4});
    round().selectBet(2);
    place({2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2});  // 55 on the side
    EXPECT_FALSE(round().isMinMaxBetOK());
    EXPECT_EQ(rig->presenter.messages.back(), "SIDEBET CANNOT BE GREATER THAN 50!");
}

}  // namespace
}  // namespace bj
