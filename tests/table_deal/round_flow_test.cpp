// Whole rounds through DEAL with a stacked shoe: the slide to the table starts the deal,
// the cut card ends the shoe after the round, option 1 reshuffles every round, the
// shuffling machine takes collected cards back.
#include <gtest/gtest.h>

#include "app/texts.h"
#include "table_deal/six_deck_visit.h"

namespace bj {
namespace {

using testkit::cardIdOf;
using testkit::stackShoe;

class RoundFlow : public SixDeckVisit {
protected:
    void SetUp() override { reset({}); }

    void reset(RuleChanges rules) {
        startVisit({{CASINO_DEALER_ASK_INSURANCE, 0}}, rules);
        round().slideToScreen(TableScreen::bet);
        rig->loop.runDue();
    }
    void settings() override {
        interfaceSettings[INTERFACE_AUTOMATIC_BET] = 1;
        interfaceSettings[INTERFACE_INPUT_METHOD] = 1;
    }
    size_t dealt() const { return rig->presenter.flights.size(); }
    // Player 10-10 against a dealer 10-7, from the next position of the shoe.
    void stackTwentyAgainstSeventeen() {
        stackShoe(round(), {cardIdOf(10), cardIdOf(10, 2), cardIdOf(10, 3), cardIdOf(7)},
                  round().topPileCardIndex);
    }
    // The player stands and the round is settled.
    void standAndSettle() {
        ASSERT_TRUE(round().actionState.canStand);
        round().ac_stand();
        rig->loop.runUntilIdle();
        ASSERT_TRUE(round().actionState.canDeal);
    }
};

TEST_F(RoundFlow, TheFirstArrivalOnTheBetScreenLaysTheMinimumBet) {
    EXPECT_EQ(round().baseBet, 10);
    EXPECT_EQ(round().bankroll, 990);
    EXPECT_EQ(round().numBetTokens(), 2);  // two 5 chips
    EXPECT_TRUE(rig->presenter.dealShown);
    EXPECT_EQ(rig->presenter.audioCount("phrase " + std::to_string(DEALER_SOUNDS_PLACE_YOUR_BET)),
              1);
    // Going to the dealer and back takes nothing more.
    round().slideToScreen(TableScreen::dealer);
    round().slideToScreen(TableScreen::bet);
    rig->loop.runDue();
    EXPECT_EQ(round().bankroll, 990);
}

TEST_F(RoundFlow, BackOnTheBetScreenAStandingSideBetIsNeverChargedTwice) {
    // The arrival rebets when no main bet is in play; a side bet placed since has left the
    // bankroll already, and the main bet always gets its own chips.
    struct Case {
        const char* name;
        bool mainChipsTakenBack;
    };
    const Case cases[] = {{"main bet standing", false}, {"main chips taken back", true}};
    for (const auto& c : cases) {
        reset({{CASINO_SIDE_BET, 3}});
        if (c.mainChipsTakenBack)
            while (round().numBetTokens() > 0) round().onBetChipTouch(round().betTokens[0].id);
        round().selectBet(2);
        round().onTrayChipTouch(2);  // a side bet of 5
        rig->loop.runDue();
        round().slideToScreen(TableScreen::dealer);
        round().slideToScreen(TableScreen::bet);
        rig->loop.runDue();
        EXPECT_EQ(round().baseBet, 10) << c.name;
        EXPECT_EQ(round().bet2, 5) << c.name;
        EXPECT_EQ(round().bankroll, 985) << c.name;
        int mainChips = 0;
        for (const BetToken& t : round().betTokens)
            if (!t.isSidebet) mainChips += t.value;
        EXPECT_EQ(mainChips, 10) << c.name;
    }
}

TEST_F(RoundFlow, DealChecksTheLimitsOnTheBetScreen) {
    round().removeAllBetTokens(1, false);
    round().deal();
    EXPECT_EQ(rig->presenter.messages.back(), "MINIMUM BET IS 10!");
    EXPECT_EQ(round().currentScreen, TableScreen::bet);
    EXPECT_EQ(dealt(), 0u);
}

TEST_F(RoundFlow, DealSlidesToTheTableAndTheArrivalStartsTheRound) {
    stackTwentyAgainstSeventeen();
    round().deal();
    EXPECT_EQ(round().currentScreen, TableScreen::table);
    rig->loop.runDue();
    EXPECT_EQ(dealt(), 1u);
    rig->loop.runUntilIdle();
    EXPECT_EQ(dealt(), 4u);
    EXPECT_EQ(round().lastBet, 10);
    standAndSettle();
    EXPECT_EQ(round().bankroll, 1010);
    EXPECT_EQ(rig->presenter.dealCaption, DEAL);
    EXPECT_TRUE(rig->presenter.betShown);
}

TEST_F(RoundFlow, TheCutCardEndsTheShoeAfterTheRound) {
    // 217 cards were dealt and collected before; the round's second card, the 219th of the
    // shoe, brings the cut card out at 93 left.
    round().topPileCardIndex = 218;
    stackTwentyAgainstSeventeen();
    for (int i = 1; i <= 217; ++i) round().cardPile[i] = -1;
    round().cardsUsed = 217;
    round().cardsLeft = 95;
    round().deal();
    rig->loop.runUntilIdle();
    EXPECT_TRUE(round().cutCardOut);
    standAndSettle();
    const size_t before = dealt();
    // DEAL collects the round, the shoe is shuffled at once and the next deal is 2000 ms later.
    round().deal();
    rig->loop.runDue();
    EXPECT_FALSE(round().cutCardOut);
    EXPECT_EQ(round().cardsLeft, 312);
    EXPECT_EQ(rig->presenter.messages.back(), SHUFFLING);
    EXPECT_EQ(round().baseBet, 10);  // the automatic rebet
    EXPECT_EQ(round().bankroll, 1000);
    const long long shuffledAt = rig->loop.nowMs();
    rig->loop.advance(1999);
    EXPECT_EQ(dealt(), before);
    rig->loop.advance(1);
    EXPECT_EQ(dealt(), before + 1);
    EXPECT_EQ(rig->presenter.flights.back().atMs, shuffledAt + 2000);
}

TEST_F(RoundFlow, WithoutTheCutCardTheNextRoundFollows400MsAfterTheCollection) {
    stackTwentyAgainstSeventeen();
    round().deal();
    rig->loop.runUntilIdle();
    standAndSettle();
    const size_t before = dealt();
    round().deal();
    rig->loop.runDue();
    const long long collectedAt = rig->loop.nowMs();
    rig->loop.advance(399);
    EXPECT_EQ(dealt(), before);
    rig->loop.advance(1);
    EXPECT_EQ(dealt(), before + 1);
    EXPECT_EQ(rig->presenter.flights.back().atMs, collectedAt + 400);
    EXPECT_EQ(round().cardsLeft, 312 - 5);
}

TEST_F(RoundFlow, ACutCardFromTheBetScreenReshufflesBeforeTheDealOnce) {
    round().cutCardOut = true;
    round().cardsUsed = 220;
    round().deal();
    rig->loop.runDue();  // the arrival must not deal as well
    EXPECT_EQ(dealt(), 0u);
    EXPECT_TRUE(round().noInitDeal);
    rig->loop.advance(2000);
    EXPECT_EQ(dealt(), 1u);
    rig->loop.runUntilIdle();
    EXPECT_EQ(dealt(), 4u);
}

TEST_F(RoundFlow, AtOptionOneEveryRoundStartsFromAFreshShoe) {
    reset({{CASINO_PENETRATION, 1}});
    stackTwentyAgainstSeventeen();
    round().deal();
    rig->loop.runUntilIdle();
    standAndSettle();
    EXPECT_FALSE(round().cutCardOut);
    EXPECT_EQ(rig->presenter.cutCardsShown, 0);
    // From the bet screen the reshuffle waits for the slide: the deal comes 800 ms later.
    round().goBet();
    rig->loop.runDue();
    EXPECT_EQ(round().currentScreen, TableScreen::bet);
    const size_t before = dealt();
    round().deal();
    EXPECT_EQ(round().cardsUsed, 0);
    EXPECT_EQ(round().cardsLeft, 312);
    rig->loop.advance(799);
    EXPECT_EQ(dealt(), before);
    rig->loop.advance(1);
    EXPECT_EQ(dealt(), before + 1);
}

TEST_F(RoundFlow, NotEnoughMoneyForTheNextDealGoesBackToTheBetScreen) {
    stackTwentyAgainstSeventeen();
    round().deal();
    rig->loop.runUntilIdle();
    standAndSettle();
    round().bankroll = 5;
    round().deal();
    rig->loop.runDue();
    EXPECT_EQ(rig->presenter.messages.back(), "NOT ENOUGH MONEY - LOWER YOUR BET!");
    EXPECT_EQ(round().currentScreen, TableScreen::bet);
    // The boxes are emptied without a refund and no rebet follows.
    EXPECT_EQ(round().lastBet, 0);
    EXPECT_EQ(round().baseBet, 0);
    EXPECT_EQ(round().numBetTokens(), 0);
    EXPECT_EQ(round().bankroll, 5);
}

TEST_F(RoundFlow, WithoutTheAutomaticBetDealGoesBackToTheBetScreenToBet) {
    interfaceSettings[INTERFACE_AUTOMATIC_BET] = 0;
    round().initTableRules();
    round().doBet(10);
    stackTwentyAgainstSeventeen();
    round().deal();
    rig->loop.runUntilIdle();
    standAndSettle();
    EXPECT_FALSE(rig->presenter.dealShown);  // only BET is offered
    EXPECT_TRUE(rig->presenter.betShown);
    round().deal();
    rig->loop.runDue();
    EXPECT_EQ(round().currentScreen, TableScreen::bet);
    EXPECT_EQ(round().numBetTokens(), 0);
    EXPECT_EQ(round().baseBet, 0);
}

TEST_F(RoundFlow, BackFromTheDealerTheCountdownPressesDeal) {
    round().setup().pace.nextDeal = 3;
    stackTwentyAgainstSeventeen();
    round().deal();
    rig->loop.advance(3 * D);
    round().ac_stand();
    rig->loop.advance(100);  // settled; the settlement's own countdown of 3 s is running
    ASSERT_TRUE(round().actionState.canDeal);
    ASSERT_TRUE(rig->presenter.countdownRunning);
    round().slideToScreen(TableScreen::dealer);
    rig->loop.runDue();
    EXPECT_FALSE(rig->presenter.countdownRunning);
    const size_t before = dealt();
    round().slideToScreen(TableScreen::table);
    EXPECT_EQ(rig->presenter.log.back(), "slideToScreen 2");
    EXPECT_EQ(rig->presenter.count("startNextActionCountdown 2"), 1);
    rig->loop.advance(1999);
    EXPECT_EQ(dealt(), before);
    rig->loop.advance(1);  // DEAL pressed: the round is collected, the next deal 400 ms later
    rig->loop.advance(400);
    EXPECT_EQ(dealt(), before + 1);
}

TEST_F(RoundFlow, InsuranceOnABetOfOneGoesOnToThePlayersTurn) {
    // Insurance on a bet of 1 costs floor(1 / 2) = 0 and lays no chip; the round must not
    // wait for a chip that never lands.
    reset({{CASINO_MIN_BET, 1}, {CASINO_DEALER_ASK_INSURANCE, 1}});
    dealerSettings[DEALER_ASK_INSURANCE] = 1;
    round().initTableRules();
    round().doBet(1);
    stackShoe(round(), {cardIdOf(10), cardIdOf(11), cardIdOf(9), cardIdOf(5)},
              round().topPileCardIndex);
    rig->dialogs.script(1);
    round().deal();
    rig->loop.runUntilIdle();
    ASSERT_EQ(rig->dialogs.asked.size(), 1u);
    EXPECT_EQ(rig->dialogs.asked[0].text, "Take insurance ?");
    EXPECT_TRUE(round().insuranceTaken);
    EXPECT_TRUE(rig->presenter.insuranceChips.empty());
    EXPECT_TRUE(round().actionState.canStand);
}

TEST_F(RoundFlow, AnAceCountingOnlyElevenIsStillAnAceUpForInsurance) {
    reset({{CASINO_ACE_ONLY_11, 1}, {CASINO_DEALER_ASK_INSURANCE, 1}});
    dealerSettings[DEALER_ASK_INSURANCE] = 1;
    round().initTableRules();
    round().doBet(10);
    EXPECT_EQ(card[cardIdOf(11)].gameValues, 1);  // the deck counts aces only 11
    stackShoe(round(), {cardIdOf(10), cardIdOf(11), cardIdOf(9), cardIdOf(5)},
              round().topPileCardIndex);
    rig->dialogs.script(2);
    round().deal();
    rig->loop.runUntilIdle();
    ASSERT_EQ(rig->dialogs.asked.size(), 1u);
    EXPECT_EQ(rig->dialogs.asked[0].text, "Take insurance ?");
    EXPECT_TRUE(round().didPeek);
}

TEST_F(RoundFlow, TheShufflingMachineTakesCollectedCardsBack) {
    reset({{CASINO_PENETRATION, 11}, {CASINO_NUMBER_DECKS, 1}});
    round().deal();
    rig->loop.runUntilIdle();
    const std::vector<int> player = round().hand(SIDE_PLAYER, 1).cardNumber;
    EXPECT_EQ(round().cardsUsed, static_cast<int>(dealt()));
    auto inMachine = [&](int id) {
        for (const auto& c : round().csm.compartments)
            if (std::find(c.begin(), c.end(), id) != c.end()) return true;
        return false;
    };
    for (int id : player) EXPECT_FALSE(inMachine(id));
    round().animateRemoveCards(1, 0);
    rig->loop.runUntilIdle();
    for (int id : player) EXPECT_TRUE(inMachine(id)) << id;
    EXPECT_EQ(round().cardsUsed, static_cast<int>(dealt() - player.size()));
}

// With the after-play tutor at a career casino, where the statistics count.
class RoundFlowWithTutor : public RoundFlow {
protected:
    void settings() override {
        RoundFlow::settings();
        Global.chosenCasino = 1;
        tutorSettings[TUTOR_BASIC_STRATEGY] = 3;
        tutorSettings[TUTOR_BS] = 1;
    }
};

// Surrender advice belongs to its deal: a blackjack dealt after a lost 16 against a ten,
// where surrender was advised, adds nothing to the surrendering savings.
TEST_F(RoundFlowWithTutor, SurrenderAdviceEndsWithItsDeal) {
    reset({{CASINO_SURRENDER_OPTIONS, 4}});
    stackShoe(round(), {cardIdOf(10), cardIdOf(10, 2), cardIdOf(6), cardIdOf(7)},
              round().topPileCardIndex);
    round().deal();
    rig->loop.runUntilIdle();
    ASSERT_TRUE(round().surrenderAdvised);
    standAndSettle();
    // Lost 10 where surrendering would have lost 5.
    EXPECT_EQ(statistics[STATISTICS_SURRENDERING_SAVINGS].value, -5);

    stackShoe(round(), {cardIdOf(11), cardIdOf(9), cardIdOf(13), cardIdOf(7, 2)},
              round().topPileCardIndex);
    round().deal();
    rig->loop.runUntilIdle();
    ASSERT_TRUE(round().blackjackFlags.player);
    EXPECT_FALSE(round().surrenderAdvised);
    EXPECT_EQ(statistics[STATISTICS_SURRENDERING_SAVINGS].value, -5);
}

}  // namespace
}  // namespace bj
