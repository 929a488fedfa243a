// Chips: the three ways an amount is laid out, the bet limits and their messages.
#include <gtest/gtest.h>

#include "table/chips.h"

namespace bj {
namespace {

using Chips = std::vector<int>;

// The layings differ at the upper edges. A rest of exactly 500 gives a 500 chip in a payout but
// 100 in a rebet or an insurance, which take 500 from 501 on. Only a payout uses the 1000 chip.
TEST(ChipLaying, ChipChosenByTheRestForEachLaying) {
    struct Case {
        double rest;
        int rebet, payout, insurance;
    };
    const Case cases[] = {{1, 1, 1, 1},          {4.5, 1, 1, 1},       {5, 5, 5, 5},
                          {24, 5, 5, 5},         {25, 25, 25, 25},     {99, 25, 25, 25},
                          {100, 100, 100, 100},  {499, 100, 100, 100}, {500, 100, 500, 100},
                          {501, 500, 500, 500},  {999, 500, 500, 500}, {1000, 500, 1000, 500},
                          {5000, 500, 1000, 500}};
    for (const auto& c : cases) {
        EXPECT_EQ(chipFor(ChipLaying::rebet, c.rest), c.rebet) << c.rest;
        EXPECT_EQ(chipFor(ChipLaying::payout, c.rest), c.payout) << c.rest;
        EXPECT_EQ(chipFor(ChipLaying::insurance, c.rest), c.insurance) << c.rest;
    }
}

TEST(ChipLaying, AmountsLaidOut) {
    struct Case {
        ChipLaying laying;
        double amount;
        Chips chips;
    };
    const Case cases[] = {
        {ChipLaying::payout, 37.5, {25, 5, 5, 1, 1}},  // nothing for the 0.5
        {ChipLaying::payout, 500, {500}},
        {ChipLaying::rebet, 500, {100, 100, 100, 100, 100}},
        {ChipLaying::payout, 0.5, {}},
        {ChipLaying::payout, 1500, {1000, 500}},
        {ChipLaying::rebet, 1500, {500, 500, 500}},
        {ChipLaying::insurance, 7, {5, 1, 1}},
        {ChipLaying::insurance, 0, {}},
        {ChipLaying::rebet, 10, {5, 5}},
        {ChipLaying::rebet, 0, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(chipsFor(c.laying, c.amount), c.chips) << c.amount;
}

// Slots count from 1, hence the slot - 1. The array must hold a value for each of the CHIP_SLOTS
// slots, or the loop reads past its end.
TEST(ChipTray, SlotValues) {
    const int values[] = {1, 5, 25, 100, 500, 1000};
    for (int slot = 1; slot <= CHIP_SLOTS; ++slot) {
        EXPECT_EQ(chipValue(slot), values[slot - 1]);
        EXPECT_EQ(chipSlot(values[slot - 1]), slot);
    }
    // Zero is the answer for a slot outside 1 to 6 and for a value that no chip has.
    EXPECT_EQ(chipValue(0), 0);
    EXPECT_EQ(chipValue(7), 0);
    EXPECT_EQ(chipSlot(2), 0);
}

TEST(BetLimits, MessagesInTheOrderTheyAreTested) {
    struct Case {
        double bet, sideBet;
        std::string message;
    };
    // The row with 0 and 60 breaks several limits but gets only the minimum message. The last
    // three rows sit on the edges: a side bet of 50, a side bet equal to the main bet, and a main
    // bet of 500 all pass.
    const Case cases[] = {
        {0, 0, "MINIMUM BET IS 10!"},
        {0, 60, "MINIMUM BET IS 10!"},  // the main bet is tested first
        {600, 0, "MAXIMUM BET IS 500!"},
        {20, 30, "SIDEBET CANNOT BE GREATER THAN BET!"},
        {100, 60, "SIDEBET CANNOT BE GREATER THAN 50!"},
        {100, 50, ""},
        {10, 10, ""},
        {500, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(betLimitMessage(c.bet, c.bet, c.sideBet, 10, 500), c.message)
            << c.bet << " + " << c.sideBet;
}

TEST(AmountText, OneDecimalOnlyWhenThereIsOne) {
    EXPECT_EQ(amountText(10), "10");
    EXPECT_EQ(amountText(37.5), "37.5");
    // Rounding comes before the choice of format: 9.96 becomes 10.0 and so shows no decimal.
    EXPECT_EQ(amountText(9.96), "10");
    EXPECT_EQ(amountText(24.55), "24.6");
    EXPECT_EQ(amountText(-7.5), "-7.5");
}

}  // namespace
}  // namespace bj
