// The shoe through the round engine with a stacked shoe: the initial deal's order and
// pace, burn cards, the cut card, the short and the exhausted shoe, the shuffling machine.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/texts.h"
#include "common/deck.h"
#include "table_deal/six_deck_visit.h"

namespace bj {
namespace {

using testkit::cardIdOf;
using testkit::stackShoe;

// Each test sets up a visit with its own rules, usually puts known cards on top of the shoe,
// starts a round and then moves the loop's clock. The presenter's log of card flights shows which
// card went to which side, face up or down, and when. Tests needing an unusual shoe write the
// round's card counters directly.
class Dealing : public SixDeckVisit {
protected:
    void SetUp() override { reset({}); }
    // Starts the visit over with the changed rules. SetUp has already begun one, and its recorded
    // calls do not carry over into the new one.
    void reset(RuleChanges rules) { startVisit({}, rules); }
    // The log holds burn cards as well as dealt ones, so with burn cards the round's own cards
    // start at a later index.
    const std::vector<testkit::RecordingPresenter::Flight>& flights() {
        return rig->presenter.flights;
    }
    // A bet of 10 in the main box, then the round starts.
    void startRound() {
        // The bet comes first because initialDeal1 works on a bet already placed: it is what
        // becomes lastBet.
        round().doBet(10);
        round().initialDeal1();
    }
};

TEST_F(Dealing, PlayerDealerPlayerHoleCardAtTheDealersPace) {
    const int p1 = cardIdOf(10), up = cardIdOf(9), p2 = cardIdOf(8), hole = cardIdOf(7);
    // The ids are dealt in the order listed, so the dealer's up card is second and the hole card
    // last.
    stackShoe(round(), {p1, up, p2, hole});
    startRound();
    rig->loop.runUntilIdle();
    ASSERT_EQ(flights().size(), 4u);
    const struct {
        int side, cardId;
        bool faceUp;
        long long at;
    } expected[] = {{SIDE_PLAYER, p1, true, 0},
                    {SIDE_DEALER, up, true, D},
                    {SIDE_PLAYER, p2, true, 2 * D},
                    {SIDE_DEALER, hole, false, 3 * D}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(flights()[i].side, expected[i].side) << i;
        EXPECT_EQ(flights()[i].cardId, expected[i].cardId) << i;
        EXPECT_EQ(flights()[i].faceUp, expected[i].faceUp) << i;
        EXPECT_EQ(flights()[i].atMs, expected[i].at) << i;
    }
    // The hole card is already in the dealer's hand and marked as his; this flag alone tells that
    // it still lies face down.
    EXPECT_TRUE(round().showFacedown);
    EXPECT_EQ(round().hand(SIDE_PLAYER, 1).value[1], 18);
    EXPECT_EQ(round().hand(SIDE_DEALER, 1).cardNumber, (std::vector<int>{up, hole}));
    EXPECT_EQ(card[hole].player, SIDE_DEALER);
    EXPECT_EQ(round().cardsDealt, 4);
    // Six decks hold 312 cards, and 312 - 4 = 308.
    EXPECT_EQ(round().cardsLeft, 308);
    EXPECT_EQ(round().lastBet, 10);
}

TEST_F(Dealing, TheInitialDealEndsWithItsLastCard) {
    startRound();
    EXPECT_TRUE(round().isInitDeal);
    // One millisecond before the fourth card is due at 3 * D, so the initial deal must still be
    // running.
    rig->loop.advance(3 * D - 1);
    EXPECT_TRUE(round().isInitDeal);
    rig->loop.runUntilIdle();
    EXPECT_FALSE(round().isInitDeal);
}

TEST_F(Dealing, WithoutAHoleCardThreeCardsAllFaceUp) {
    // With this rule the dealer has just the up card after the initial deal, so nothing lies face
    // down and showFacedown stays false.
    reset({{CASINO_NO_HOLE_CARD, 2}});
    // No blackjack and no ace: nothing but the three cards comes out.
    stackShoe(round(), {cardIdOf(10), cardIdOf(9), cardIdOf(8)});
    startRound();
    rig->loop.runUntilIdle();
    ASSERT_EQ(flights().size(), 3u);
    const long long at[] = {0, D, 2 * D};
    const int side[] = {SIDE_PLAYER, SIDE_DEALER, SIDE_PLAYER};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(flights()[i].atMs, at[i]);
        EXPECT_EQ(flights()[i].side, side[i]);
        EXPECT_TRUE(flights()[i].faceUp);
    }
    EXPECT_FALSE(round().showFacedown);
}

TEST_F(Dealing, FaceUpDealerCardsShowTheSecondCardAtOnce) {
    reset({{CASINO_DEALER_FIRST_CARDS_FACE_UP, 1}});
    const int hole = cardIdOf(5);
    stackShoe(round(), {cardIdOf(10), cardIdOf(9), cardIdOf(8), hole});
    startRound();
    rig->loop.advance(3 * D - 1);
    // Read after three cards and just before the fourth, so the difference below comes from the
    // hole card alone.
    const int before = round().countRun(1);
    rig->loop.runUntilIdle();
    ASSERT_EQ(flights().size(), 4u);
    EXPECT_TRUE(flights()[3].faceUp);
    EXPECT_FALSE(round().showFacedown);
    // The 5 is counted the moment it is dealt.
    EXPECT_EQ(round().countRun(1), before + 1);
}

TEST_F(Dealing, DoubleAttackDealsTheUpCardThenAsksToDoubleTheBet) {
    reset({{CASINO_SIDE_BET, 2}});
    // The answer must be ready before the round starts, because the question comes with the very
    // first card.
    rig->dialogs.script(1);
    startRound();
    // Runs only what is due at time 0: the up card and the question, not the cards that follow.
    rig->loop.runDue();
    ASSERT_EQ(flights().size(), 1u);
    EXPECT_EQ(flights()[0].side, SIDE_DEALER);
    EXPECT_TRUE(flights()[0].faceUp);
    ASSERT_EQ(rig->dialogs.asked.size(), 1u);
    EXPECT_EQ(rig->dialogs.asked[0].text, "Double the bet ?");
    EXPECT_EQ(rig->presenter.audioCount("sayCardValue"), 1);
    // Yes: the bet is charged again and doubled; the last bet keeps the undoubled amount.
    EXPECT_EQ(round().baseBet, 20);
    EXPECT_EQ(round().handBets[1], 20);
    // 1000 less the bet of 10 and less the same again for doubling leaves 980.
    EXPECT_EQ(round().bankroll, 980);
    EXPECT_EQ(round().lastBet, 10);
    rig->loop.runUntilIdle();
    ASSERT_EQ(flights().size(), 4u);
    // The up card has gone out first, so the order is dealer, player, dealer, player and the hole
    // card comes third. The question does not shift the pace: the second card still leaves at D.
    const int side[] = {SIDE_DEALER, SIDE_PLAYER, SIDE_DEALER, SIDE_PLAYER};
    const bool up[] = {true, true, false, true};
    const long long at[] = {0, D, 2 * D, 3 * D};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(flights()[i].side, side[i]) << i;
        EXPECT_EQ(flights()[i].faceUp, up[i]) << i;
        EXPECT_EQ(flights()[i].atMs, at[i]) << i;
    }
}

TEST_F(Dealing, DoubleAttackSkipsTheQuestionWhenTheBankrollCannotDouble) {
    reset({{CASINO_SIDE_BET, 2}});
    // No ace anywhere, so no insurance question can come up either.
    stackShoe(round(), {cardIdOf(5), cardIdOf(6), cardIdOf(7), cardIdOf(8), cardIdOf(9)});
    round().bankroll = 15;
    startRound();  // bankroll 5 left, less than the bet
    rig->loop.runUntilIdle();
    EXPECT_TRUE(rig->dialogs.asked.empty());
    EXPECT_EQ(round().baseBet, 10);
    EXPECT_EQ(flights().size(), 4u);
}

TEST_F(Dealing, DoubleAttackShoeHasNoPipTens) {
    reset({{CASINO_SIDE_BET, 2}, {CASINO_SPANISH_DECK, 0}});
    // Six decks without their 24 tens: 312 - 24 = 288. The Spanish deck rule is off, so the side
    // bet alone removes them.
    EXPECT_EQ(round().cardsLeft, 288);
    // cardPile counts from 1. Face cards have values above 10 and stay in the shoe, so only the
    // pip tens must be absent.
    for (int i = 1; i <= 288; ++i) EXPECT_NE(card[round().cardPile[i]].value, 10) << i;
    // Every later shoe of the visit too, between rounds and during one.
    round().reShuffle();
    EXPECT_EQ(round().cardsLeft, 288);
    for (int i = 1; i <= 288; ++i) EXPECT_NE(card[round().cardPile[i]].value, 10) << i;
    round().reShuffleBeforeEnd();
    EXPECT_EQ(round().cardsLeft, 288);
    for (int i = 1; i <= 288; ++i) EXPECT_NE(card[round().cardPile[i]].value, 10) << i;
}

TEST_F(Dealing, BurnCardsGoOneEvery500MsAndTheDeal700MsAfter) {
    reset({{CASINO_BURN_CARDS, 3}});
    const int p1 = cardIdOf(13);
    // Fives are used because the first counting system tags them +1: three of them counted by
    // mistake would show up as +3.
    stackShoe(round(), {cardIdOf(5), cardIdOf(5, 2), cardIdOf(5, 3), p1});
    const int fresh = round().countRun(1);
    startRound();
    // The third burn card leaves at 1000 and the first player card at 1700, so at 1699 only burn
    // cards are out.
    rig->loop.advance(1699);
    // Face-down burn cards are not counted.
    EXPECT_EQ(round().countRun(1), fresh);
    rig->loop.runUntilIdle();
    ASSERT_EQ(flights().size(), 7u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(flights()[i].side, SIDE_DEALER);
        EXPECT_FALSE(flights()[i].faceUp);  // CASINO_SHOW_BURN_CARDS 0
        EXPECT_EQ(flights()[i].atMs, 500 * i);
    }
    EXPECT_EQ(rig->presenter.messages.front(), "BURNING CARDS...");
    // The burn cards are cleared from the dealer's place once, before the round proper.
    EXPECT_EQ(rig->presenter.count("collectDealerCards"), 1);
    // The round's first card, 700 ms after the last burn card.
    EXPECT_EQ(flights()[3].cardId, p1);
    EXPECT_EQ(flights()[3].atMs, 1000 + 700);
    EXPECT_EQ(flights()[4].atMs, 1700 + D);
    // cardsDealt covers the round's four cards only, while the shoe has lost the three burnt ones
    // too, seven in all.
    EXPECT_EQ(round().cardsDealt, 4);
    EXPECT_EQ(round().cardsLeft, 312 - 7);
}

TEST_F(Dealing, BurnCardsFaceUpAreCounted) {
    reset({{CASINO_BURN_CARDS, 3}, {CASINO_SHOW_BURN_CARDS, 1}});
    stackShoe(round(), {cardIdOf(5), cardIdOf(5, 2), cardIdOf(5, 3)});
    const int fresh = round().countRun(1);
    round().doBet(10);
    round().initialDeal1();
    // The third burn card leaves at 1000 and the deal waits until 1700, so the count holds the
    // burn cards and nothing else.
    rig->loop.advance(1000);
    ASSERT_EQ(flights().size(), 3u);
    EXPECT_TRUE(flights()[2].faceUp);
    EXPECT_EQ(round().countRun(1), fresh + 3);  // three 5s
}

TEST_F(Dealing, BurnCardsOnlyAtTheStartOfAFreshShoe) {
    reset({{CASINO_BURN_CARDS, 2}});
    startRound();
    rig->loop.runUntilIdle();
    const size_t first = flights().size();
    // Two burn cards and the four of the initial deal.
    EXPECT_EQ(first, 6u);
    // The next round of the same shoe starts with its own cards.
    round().initialDeal1();
    rig->loop.runUntilIdle();
    // Four more flights and no further clearing of the dealer's place: the shoe is no longer
    // fresh, so nothing is burnt.
    EXPECT_EQ(flights().size(), first + 4);
    EXPECT_EQ(rig->presenter.count("collectDealerCards"), 1);
}

TEST_F(Dealing, EachRoundStartsWithThePlayerBadgesInTheirNormalTint) {
    reset({{CASINO_BURN_CARDS, 2}});
    const auto lightened = [&] { return rig->presenter.count("valBoxLightenAll"); };
    EXPECT_EQ(lightened(), 1);  // the entry's reset of the hands
    startRound();
    // The burn cards leave at 0 and 500 and the deal follows 700 ms later, at 1200. This stops at
    // 1199, and the next millisecond brings both the reset and the first card.
    rig->loop.advance(500 + 699);
    // The burn cards come before the round's reset.
    EXPECT_EQ(flights().size(), 2u);
    EXPECT_EQ(lightened(), 1);
    rig->loop.advance(1);
    EXPECT_EQ(lightened(), 2);
    EXPECT_EQ(flights().size(), 3u);
    rig->loop.runUntilIdle();
    round().initialDeal1();
    // Without burn cards in front, the reset happens inside the call itself, before the loop runs
    // again.
    EXPECT_EQ(lightened(), 3);
}

TEST_F(Dealing, NoBurnCardsWithoutACutCard) {
    // Options 1 and 11 both play without a cut card, 11 being the shuffling machine. The burn rule
    // of 3 must then have no effect: four flights and no message.
    for (int option : {1, 11}) {
        reset({{CASINO_BURN_CARDS, 3}, {CASINO_PENETRATION, static_cast<double>(option)}});
        startRound();
        rig->loop.runUntilIdle();
        EXPECT_EQ(flights().size(), 4u) << option;
        EXPECT_TRUE(rig->presenter.messages.empty()) << option;
    }
}

TEST_F(Dealing, SixDecksAtOptionSixBringTheCutCardOutAt93Left) {
    // After 218 cards 312 - 218 = 94 are left and the cut card is still in; the next card brings
    // it out at 93. The loop need not run, as dealCard updates these counters within the call.
    for (int dealt = 1; dealt <= 218; ++dealt) {
        round().dealCard(SIDE_PLAYER);
        ASSERT_FALSE(round().cutCardOut) << dealt;
    }
    round().dealCard(SIDE_PLAYER);
    EXPECT_TRUE(round().cutCardOut);
    EXPECT_EQ(round().cardsLeft, 93);
    EXPECT_EQ(rig->presenter.cutCardsShown, 1);
    round().dealCard(SIDE_PLAYER);
    // A further card past the cut must not show the cut card a second time.
    EXPECT_EQ(rig->presenter.cutCardsShown, 1);
}

TEST_F(Dealing, TheSpanishShoeOfOneDeckStartsAt48AndCutsAfter43Cards) {
    reset({{CASINO_NUMBER_DECKS, 1}, {CASINO_PENETRATION, 10}, {CASINO_SPANISH_DECK, 1}});
    // One deck without its four tens: 52 - 4 = 48. The 43rd card leaves 5 and brings out the cut
    // card, while after 42 it is still in.
    EXPECT_EQ(round().cardsLeft, 48);
    for (int i = 0; i < 42; ++i) round().dealCard(SIDE_PLAYER);
    EXPECT_FALSE(round().cutCardOut);
    round().dealCard(SIDE_PLAYER);
    EXPECT_TRUE(round().cutCardOut);
    EXPECT_EQ(round().cardsLeft, 5);
}

TEST_F(Dealing, AReshuffleAfterTheCutCardStartsTheNextRoundIn2000Ms) {
    reset({{CASINO_BURN_CARDS, 1}});
    // The end of a used shoe, set by hand: 250 used and 62 left make up the 312.
    round().cutCardOut = true;
    round().cardsUsed = 250;
    round().cardsLeft = 62;
    round().doBet(10);
    // No initialDeal1 follows here, since reShuffle itself starts the next round once its pause is
    // over. The counters, however, are those of the full shoe at once.
    round().reShuffle();
    EXPECT_FALSE(round().cutCardOut);
    EXPECT_EQ(round().cardsLeft, 312);
    EXPECT_EQ(round().cardsUsed, 0);
    EXPECT_EQ(rig->presenter.count("shakeShoe"), 1);
    EXPECT_EQ(rig->presenter.count("removeCutCard"), 1);
    EXPECT_EQ(rig->presenter.messages.back(), SHUFFLING);
    EXPECT_EQ(rig->presenter.audioCount("shuffleSound"), 1);
    rig->loop.advance(1999);
    EXPECT_TRUE(flights().empty());
    // All four vibrations fall within the pause, before the first card of the new shoe.
    EXPECT_EQ(rig->presenter.vibrations, std::vector<int>(4, VIBR_SHUFFLE));
    rig->loop.advance(1);
    // A fresh shoe with burn cards burns first.
    ASSERT_EQ(flights().size(), 1u);
    EXPECT_EQ(flights()[0].side, SIDE_DEALER);
    EXPECT_EQ(rig->presenter.messages.back(), "BURNING CARDS...");
}

TEST_F(Dealing, WithoutACutCardTheReshuffleIsQuietAndMayWait) {
    reset({{CASINO_PENETRATION, 1}});
    round().doBet(10);
    // The argument is the wait before the next round, here 800 ms in place of the 2000 of a
    // visible shuffle.
    round().reShuffle(800);
    EXPECT_EQ(rig->presenter.count("shakeShoe"), 0);
    EXPECT_TRUE(rig->presenter.messages.empty());
    rig->loop.advance(799);
    EXPECT_TRUE(flights().empty());
    rig->loop.advance(1);
    EXPECT_EQ(flights().size(), 1u);
}

TEST_F(Dealing, AShortShoeIsReshuffledBeforeTheRoundAnd2000MsLater) {
    // Three cards cannot cover an initial deal of four, so initialDeal1 shuffles before any card
    // leaves and the round goes on by itself 2000 ms later.
    round().cardsLeft = 3;
    round().cardsUsed = 309;
    startRound();
    EXPECT_TRUE(flights().empty());
    EXPECT_EQ(round().cardsLeft, 312);
    EXPECT_EQ(rig->presenter.messages.back(), SHUFFLING);
    rig->loop.advance(1999);
    EXPECT_TRUE(flights().empty());
    rig->loop.advance(1);
    EXPECT_EQ(flights().size(), 1u);
    EXPECT_EQ(flights()[0].atMs, 2000);
}

TEST_F(Dealing, AnExhaustedShoeReshufflesTheCardsNotOnTheTable) {
    reset({{CASINO_NUMBER_DECKS, 1}, {CASINO_PENETRATION, 10}});
    startRound();
    rig->loop.runUntilIdle();
    // A copy of the four ids on the table, to compare with the new shoe below.
    std::vector<int> onTable = round().hand(SIDE_PLAYER, 1).cardNumber;
    for (int id : round().hand(SIDE_DEALER, 1).cardNumber) onTable.push_back(id);
    // The rest of the shoe went in earlier rounds and was collected.
    for (int i = 5; i <= 52; ++i) round().cardPile[i] = -1;
    // One past the last of the 52 places, so the next draw finds no card.
    round().topPileCardIndex = 53;
    round().cardsUsed = 52;
    round().dealCard(SIDE_PLAYER);
    // The card asked for is put off, not dropped: no fifth flight yet, while the shoe already
    // holds the 52 - 4 = 48 cards that are off the table.
    EXPECT_EQ(flights().size(), 4u);
    EXPECT_EQ(round().cardsLeft, 48);
    EXPECT_EQ(round().cardsUsed, 4);
    for (int i = 1; i <= 48; ++i)
        EXPECT_EQ(std::count(onTable.begin(), onTable.end(), round().cardPile[i]), 0) << i;
    // Noted before the clock moves, since this card leaves the pile when the delayed deal goes on.
    const int first = round().cardPile[1];
    rig->loop.advance(2000);
    // The same card, dealt from the new order.
    ASSERT_EQ(flights().size(), 5u);
    EXPECT_EQ(flights()[4].side, SIDE_PLAYER);
    EXPECT_EQ(flights()[4].cardId, first);
    EXPECT_EQ(round().cardsLeft, 47);
}

TEST_F(Dealing, AReshuffleLeavesOutOnlyTheCardsLyingOnTheTable) {
    // Cards of the round that were already collected go back into the new shoe; at a
    // round's start none lie on the table, whatever the last round dealt, so the shoe is a
    // fresh one and burns its cards first.
    struct Case {
        const char* name;
        bool splitHandCollected;  // a settled split hand was collected during the round
        bool roundCollected;      // the last round is collected and the next one starts
        int onTable;
        int burns;  // "BURNING CARDS..." seen, the visit's first shoe included
    };
    // In the first two cases the four initial cards remain on the table, so 48 go into the new
    // shoe; the burnt cards and the collected split hand are among them. In the third nothing
    // remains, so all 52 go in and the fresh shoe burns its cards a second time.
    const Case cases[] = {
        {"an exhausted shoe during the initial cards", false, false, 4, 1},
        {"an exhausted shoe after a split hand went", true, false, 4, 1},
        {"a short shoe at the round's start", false, true, 0, 2},
    };
    for (const auto& c : cases) {
        reset({{CASINO_NUMBER_DECKS, 1}, {CASINO_PENETRATION, 10}, {CASINO_BURN_CARDS, 2}});
        startRound();
        rig->loop.runUntilIdle();
        if (c.splitHandCollected) {
            // Stands in for a split: with the second hand current, the two cards go there and can
            // be collected apart from the first hand.
            round().currentHand = 2;
            round().dealCard(SIDE_PLAYER);
            round().dealCard(SIDE_PLAYER);
            rig->loop.runUntilIdle();
            round().animateRemoveCards(2, 0);
            // Back to the first hand, so the card that exhausts the shoe is dealt to it.
            round().currentHand = 1;
        }
        if (c.roundCollected) {
            round().animateRemoveCardsDealer();
            round().animateRemoveCards(1, 0);
        }
        // Let the collecting finish before the shoe is emptied by hand.
        rig->loop.runUntilIdle();
        // The rest of the shoe went in earlier rounds and was collected.
        for (int i = round().topPileCardIndex; i <= 52; ++i) round().cardPile[i] = -1;
        round().topPileCardIndex = 53;
        round().cardsUsed = 52;
        round().cardsLeft = 0;
        // A collected round meets the empty shoe through the next initial deal, a running one
        // through a single card.
        if (c.roundCollected)
            round().initialDeal1();
        else
            round().dealCard(SIDE_PLAYER);
        EXPECT_EQ(round().cardsLeft, 52 - c.onTable) << c.name;
        EXPECT_EQ(round().cardsUsed, c.onTable) << c.name;
        // Covers the shuffle's pause, after which a fresh shoe shows its burn message.
        rig->loop.advance(2000);
        const auto& shown = rig->presenter.messages;
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "BURNING CARDS..."), c.burns) << c.name;
    }
}

TEST_F(Dealing, TheShufflingMachineDealsAndNeverReshuffles) {
    reset({{CASINO_PENETRATION, 11}, {CASINO_NUMBER_DECKS, 1}});
    EXPECT_EQ(round().csm.compartments.size(), 6u);
    EXPECT_EQ(round().csm.second_receiver.size(), 20u);
    // The machine deals from the back of its stack, so this is the round's first card.
    const int next = round().csm.second_receiver.back();
    round().cardsLeft = 2;  // would be a short shoe anywhere else
    startRound();
    rig->loop.runUntilIdle();
    ASSERT_EQ(flights().size(), 4u);
    EXPECT_EQ(flights()[0].cardId, next);
    EXPECT_EQ(round().cardsUsed, 4);
    // 52 - 4 = 48. The 2 written above is replaced by the machine's own number.
    EXPECT_EQ(round().cardsLeft, 48);  // the cards in the machine
    EXPECT_EQ(rig->presenter.count("shakeShoe"), 0);
    EXPECT_FALSE(round().cutCardOut);
}

TEST_F(Dealing, ACancelledRoundDealsNoMoreCards) {
    startRound();
    // The cards due at 0 and at D have left by now; two more are still to come.
    rig->loop.advance(D);
    ASSERT_EQ(flights().size(), 2u);
    // A settlement cancels the round's timers and flights.
    round().cancelRoundTimers();
    round().cancelCardFlights();
    rig->loop.runUntilIdle();
    EXPECT_EQ(flights().size(), 2u);
}

TEST_F(Dealing, ALandingCancelledInFlightNeverContinues) {
    int landed = 0;
    // The last argument is called when the card lands. Cancelling the flight must drop that call
    // too, or the game would go on from a card that was taken back.
    round().dealCard(SIDE_PLAYER, false, [&] { ++landed; });
    round().cancelCardFlights();
    rig->loop.runUntilIdle();
    EXPECT_EQ(landed, 0);
    // Cancelling affects only the flight under way: a card dealt afterwards lands as usual. A
    // result of 2 would mean that the cancelled call had come through late.
    round().dealCard(SIDE_PLAYER, false, [&] { ++landed; });
    rig->loop.runUntilIdle();
    EXPECT_EQ(landed, 1);
}

}  // namespace
}  // namespace bj
