// The continuous shuffling machine: its sizes, first fill, draw and refill order.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "support/round_fakes.h"
#include "table/csm.h"

namespace bj {
namespace {

using testkit::ScriptedRandom;

// Ids 1 to the given number in rising order, so a test can tell from an id where the card stood in
// the shoe.
std::vector<int> shoeOf(int cards) {
    std::vector<int> ids(cards);
    std::iota(ids.begin(), ids.end(), 1);
    return ids;
}

// Counts the output stack and the compartments together. A total that differs from the cards put
// in means one was lost or doubled.
int cardsIn(const Csm& m) {
    int n = static_cast<int>(m.second_receiver.size());
    for (const auto& c : m.compartments) n += static_cast<int>(c.size());
    return n;
}

TEST(Csm, SizesPerDeckCount) {
    struct Case {
        int decks, compartments, room, refillMinimum;
    };
    // Room is the compartment count times the capacity of 14, so one deck gets 6 * 14 = 84 places
    // for 52 cards. The refill minimum rises from 4 to 7 at five decks.
    const Case cases[] = {{1, 6, 84, 4},   {2, 10, 140, 4}, {3, 14, 196, 4}, {4, 17, 238, 4},
                          {5, 19, 266, 7}, {6, 25, 350, 7}, {7, 28, 392, 7}, {8, 32, 448, 7}};
    for (const auto& c : cases) {
        const int cards = 52 * c.decks;
        EXPECT_EQ(Csm::compartmentCountFor(cards), c.compartments) << c.decks;
        EXPECT_EQ(Csm::compartmentCountFor(cards) * Csm::CAPACITY, c.room) << c.decks;
        EXPECT_EQ(Csm::refillMinimumFor(cards), c.refillMinimum) << c.decks;
        // The closest fit is five decks, with 266 places for 260 cards.
        EXPECT_GE(c.room, cards);
    }
}

TEST(Csm, FirstFillLeavesTwentyInTheOutputStackAndKeepsEveryCard) {
    for (int decks = 1; decks <= 8; ++decks) {
        ScriptedRandom random(decks);
        Csm machine(random);
        machine.CSM_initCompartments(52 * decks, shoeOf(52 * decks));
        EXPECT_EQ(machine.second_receiver.size(), 20u) << decks;
        EXPECT_EQ(cardsIn(machine), 52 * decks) << decks;
        // 14 is the capacity of a compartment, which the first fill may reach but not pass.
        for (const auto& c : machine.compartments) EXPECT_LE(c.size(), 14u);
    }
}

TEST(Csm, FirstFillEmptiesACompartmentAtTenCardsInItsOrder) {
    ScriptedRandom random;
    // Every card drawn into the first compartment: at ten it empties onto the stack.
    random.script(std::vector<int>(12, 1));
    Csm machine(random);
    // The first argument sizes the machine as for one deck, while only twelve cards go in. Cards 1
    // to 10 fill the first compartment and move to the stack in that order; 11 and 12 then start
    // it afresh.
    machine.CSM_initCompartments(52, shoeOf(12));
    EXPECT_EQ(machine.second_receiver, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(machine.compartments[0], (std::vector<int>{11, 12}));
}

TEST(Csm, TenDrawsComeStraightFromTheStackThenTheEleventhRefills) {
    ScriptedRandom random(7);
    Csm machine(random);
    machine.CSM_initCompartments(312, shoeOf(312));
    // A copy, because the draws below shorten the stack itself.
    const std::vector<int> stack = machine.second_receiver;
    // Cards leave from the back of the vector: stack[19] first, stack[10] tenth, which leaves ten.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(machine.CSM_dealCardOrRefill(), stack[19 - i]);
    ASSERT_EQ(machine.second_receiver.size(), 10u);
    const std::vector<int> left = machine.second_receiver;
    // The eleventh draw refills first; the cards that were left are drawn before the
    // compartment's cards.
    EXPECT_EQ(machine.CSM_dealCardOrRefill(), left.back());
    ASSERT_GT(machine.second_receiver.size(), 9u);
    // The eleventh draw took the last of the ten old cards. The other nine must still be at the
    // back, so that they are dealt before the compartment's cards placed in front of them.
    EXPECT_TRUE(std::equal(left.begin(), left.end() - 1, machine.second_receiver.end() - 9));
}

TEST(Csm, RefillTakesACompartmentHoldingAtLeastTheMinimum) {
    ScriptedRandom random;
    Csm machine(random);
    // An empty shoe still sets up the machine for 52 cards, with a refill minimum of 4; the
    // contents are then laid out by hand.
    machine.CSM_initCompartments(52, {});
    machine.compartments = {{1, 2, 3}, {4, 5, 6, 7}, {8}, {}, {9, 10, 11, 12, 13}, {}};
    machine.second_receiver = {20};
    random.script({2});  // second of the two that qualify: compartment 5
    EXPECT_EQ(machine.CSM_dealCardOrRefill(), 20);
    EXPECT_EQ(machine.second_receiver, (std::vector<int>{9, 10, 11, 12, 13}));
    EXPECT_TRUE(machine.compartments[4].empty());
    // The random draw runs over the two compartments that qualify, not over all six.
    EXPECT_EQ(random.lastRange, std::make_pair(1, 2));
}

TEST(Csm, RefillWithNoCompartmentAtTheMinimumTakesTheFullest) {
    ScriptedRandom random;
    Csm machine(random);
    machine.CSM_initCompartments(52, {});
    // The largest compartment holds three cards, one below the minimum of 4, so the refill falls
    // back to it. Its last card, 4, is dealt and 2 and 3 stay on the stack.
    machine.compartments = {{1}, {2, 3, 4}, {}, {5, 6}, {}, {}};
    EXPECT_EQ(machine.CSM_dealCardOrRefill(), 4);
    EXPECT_EQ(machine.second_receiver, (std::vector<int>{2, 3}));
    EXPECT_TRUE(machine.compartments[1].empty());
}

TEST(Csm, AnEmptyMachineDealsNothing) {
    ScriptedRandom random;
    Csm machine(random);
    machine.CSM_initCompartments(52, {});
    // -1 stands for no card and cannot be mistaken for one here, as the ids start at 1.
    EXPECT_EQ(machine.CSM_dealCardOrRefill(), -1);
}

TEST(Csm, AReturnedCardGoesOnlyIntoACompartmentWithRoom) {
    ScriptedRandom random;
    Csm machine(random);
    machine.CSM_initCompartments(52, {});
    const std::vector<int> full(14, 99);
    // Four compartments are at the capacity of 14, so the draw is between the second and the
    // fourth, and the card is added behind the 2 already there.
    machine.compartments = {full, {1}, full, {2}, full, full};
    random.script({2});  // the second of the two with room: compartment 4
    machine.putCardInCompartment(7);
    EXPECT_EQ(machine.compartments[3], (std::vector<int>{2, 7}));
    EXPECT_EQ(random.lastRange, std::make_pair(1, 2));
}

TEST(Csm, ACollectedCardCanBeDealtAgainInTheNextRound) {
    ScriptedRandom random(3);
    Csm machine(random);
    machine.CSM_initCompartments(52, shoeOf(52));
    std::vector<int> dealt;
    for (int i = 0; i < 6; ++i) dealt.push_back(machine.CSM_dealCardOrRefill());
    for (int id : dealt) machine.putCardInCompartment(id);
    EXPECT_EQ(cardsIn(machine), 52);
    // A long visit keeps dealing: every card eventually comes round again.
    std::vector<int> seen(53, 0);
    // 400 rounds of five cards make 2000 draws, about 38 for each of the 52 cards.
    for (int round = 0; round < 400; ++round) {
        std::vector<int> table;
        for (int i = 0; i < 5; ++i) table.push_back(machine.CSM_dealCardOrRefill());
        // The cards go back only after all five are drawn, so none can come twice in one round.
        for (int id : table) {
            // Stops the test before a -1 from an empty machine is used as an index into seen.
            ASSERT_GE(id, 1);
            ++seen[id];
            machine.putCardInCompartment(id);
        }
    }
    for (int id = 1; id <= 52; ++id) EXPECT_GT(seen[id], 0) << id;
    EXPECT_GT(seen[dealt[0]], 0);
}

}  // namespace
}  // namespace bj
