// The rule copy and the hand totals: the meaning of every option the round reads.
#include <gtest/gtest.h>

#include "table/hand.h"
#include "table/rules.h"

namespace bj {
namespace {

// The first number is how many ways the card counts, the second its lowest value: an ace is 1 or
// 11.
constexpr CardCount ACE{2, 1};
constexpr CardCount ACE11{1, 11};  // an ace when aces count only 11
// One way of counting, so the card adds the same to the hard and the soft total.
CardCount pip(int v) { return {1, v}; }

// A preDouble of 0 switches the rule off. Otherwise it is the number of cards held when doubling,
// and an ace among those counts only 1.
struct TotalsCase {
    const char* name;
    std::vector<CardCount> cards;
    int preDouble;
    int hard, soft;
};

// The soft total is the hard one plus 10 for a single ace, however many there are: two aces give 2
// and 12, not 22. It isn't capped at 21, so ten, six, ace gives 17 and 27; choosing between them
// is left to bestTotal.
TEST(HandTotals, CountAcesOnceAsElevenAndRespectThePredoubleRule) {
    const TotalsCase cases[] = {
        {"empty hand", {}, 0, 0, 0},
        {"two aces", {ACE, ACE}, 0, 2, 12},
        {"three aces", {ACE, ACE, ACE}, 0, 3, 13},
        {"ace six", {ACE, pip(6)}, 0, 7, 17},
        {"ten six ace is hard 17", {pip(10), pip(6), ACE}, 0, 17, 27},
        {"five ace ace is soft 17", {pip(5), ACE, ACE}, 0, 7, 17},
        {"A-6 doubled under the rule, drawing 4", {ACE, pip(6), pip(4)}, 2, 11, 11},
        {"A-6 doubled without the rule, drawing 4", {ACE, pip(6), pip(4)}, 0, 11, 21},
        {"an ace drawn after the double still counts 11", {pip(5), pip(4), ACE}, 2, 10, 20},
        {"aces counting only 11", {ACE11, ACE11}, 0, 22, 22},
        {"bust", {pip(10), pip(10), pip(5)}, 0, 25, 25},
    };
    for (const auto& c : cases) {
        const HandTotals t = handTotals(c.cards, c.preDouble);
        // Index 1 is the hard total and index 2 the soft one.
        EXPECT_EQ(t[1], c.hard) << c.name;
        EXPECT_EQ(t[2], c.soft) << c.name;
        // Card by card, as the deal adds them, the totals come out the same.
        HandTotals added{};
        // Positions passed to addCard start at 1, since they are measured against preDouble. In 5,
        // 4, ace with a preDouble of 2, the ace is card 3, past the double, and still counts 11:
        // 10 and 20.
        for (size_t i = 0; i < c.cards.size(); ++i)
            addCard(added, c.cards[i], static_cast<int>(i + 1), c.preDouble);
        EXPECT_EQ(added, t) << c.name << ", card by card";
    }
}

// The higher total wins unless it passes 21, so 17 and 27 play as 17. A hand is bust only when
// both totals are over.
TEST(HandTotals, BestTotalAndBust) {
    EXPECT_EQ(bestTotal({7, 17}), 17);
    EXPECT_EQ(bestTotal({17, 27}), 17);
    EXPECT_FALSE(isBustTotals({17, 27}));
    EXPECT_TRUE(isBustTotals({22, 22}));
}

// Options start at 1 and the array at 0, so option 4 reads expected[3], which is 1.5. Numbers
// outside 1 to 6 pay 0.
TEST(PayoutMultipliers, MapOptionsOneToSix) {
    const double expected[] = {0, 1, 1.2, 1.5, 2, 3};
    for (int option = 1; option <= 6; ++option)
        EXPECT_DOUBLE_EQ(payoutMultipliers(option), expected[option - 1]) << option;
    EXPECT_EQ(payoutMultipliers(0), 0);
    EXPECT_EQ(payoutMultipliers(7), 0);
}

// A plain C++ conversion would take 2 as true; here any option but 1 must read as off.
TEST(ToBoolean, OnlyOneIsOn) {
    EXPECT_TRUE(toBoolean(1));
    EXPECT_FALSE(toBoolean(0));
    EXPECT_FALSE(toBoolean(2));
}

// The default of 70 per cent means a shoe with a cut card, which burning needs. The text is the
// opening to which the insurance odds are added.
TableRules copy(RuleInputs in, int penetrationPct = 70) {
    return tableRulesFrom(in, penetrationPct, "INSURANCE PAYS");
}

// The field stays an option number, not a multiplier. On the payoutMultipliers scale option 1
// would pay 0, so it is raised to 2, which pays 1.
TEST(TableRules, BlackjackPaysOptionOneIsEvenMoney) {
    RuleInputs in;
    in.blackjackPays = 1;
    EXPECT_EQ(copy(in).blackJackPay, 2);
    in.blackjackPays = 4;
    EXPECT_EQ(copy(in).blackJackPay, 4);
}

// The casino asks for both a peek and insurance here, and the face-up rule overrides both.
TEST(TableRules, FaceUpDealerCardsMeanNoInsuranceAndNoPeek) {
    RuleInputs in;
    in.dealerFirstCardsFaceUp = 1;
    in.dealerPeeksOn = 1;
    in.dealerAskInsurance = 1;
    const TableRules r = copy(in);
    EXPECT_EQ(r.peekRule, 3);
    EXPECT_FALSE(r.offerInsurance);
}

// The casino's offer alone isn't enough: with its rule at 1, the player's 0 still turns insurance
// off.
TEST(TableRules, PlayerSettingSwitchesInsuranceOffEverywhere) {
    RuleInputs in;
    in.dealerAskInsurance = 1;
    in.askInsuranceSetting = 0;
    EXPECT_FALSE(copy(in).offerInsurance);
    in.askInsuranceSetting = 1;
    EXPECT_TRUE(copy(in).offerInsurance);
}

// A second double is made on three cards or more, so a limit of two cards would make it
// impossible.
TEST(TableRules, SeveralDoublesAllowDoublingOnAnyNumberOfCards) {
    RuleInputs in;
    in.doubledownOnAnyNumberOfCards = 0;
    in.doubledownNTimes = 2;
    EXPECT_TRUE(copy(in).dDownAnyNumCards);
    in.doubledownNTimes = 1;
    EXPECT_FALSE(copy(in).dDownAnyNumCards);
}

// A penetration of 0 per cent means no cut card, and the casino's burn count is then dropped.
TEST(TableRules, BurnCardsOnlyWithACutCard) {
    RuleInputs in;
    in.burnCards = 3;
    EXPECT_EQ(copy(in, 70).numBurnCards, 3);
    EXPECT_EQ(copy(in, 0).numBurnCards, 0);  // penetration options 1 and 11
}

// Options 0 and 1 both mean no side bet. All four flags are checked on each row, so an option that
// sets a second flag fails too.
TEST(TableRules, SideBetOptionsSetOneFlag) {
    struct Case {
        int option;
        bool da, ll, s7, bj;
    };
    const Case cases[] = {{0, false, false, false, false}, {1, false, false, false, false},
                          {2, true, false, false, false},  {3, false, true, false, false},
                          {4, false, false, true, false},  {5, false, false, false, true}};
    for (const auto& c : cases) {
        RuleInputs in;
        in.sideBet = c.option;
        const TableRules r = copy(in);
        EXPECT_EQ(r.doubleAttack, c.da) << c.option;
        EXPECT_EQ(r.sbLuckyL, c.ll) << c.option;
        EXPECT_EQ(r.sbSuper7, c.s7) << c.option;
        EXPECT_EQ(r.sbBlackjack, c.bj) << c.option;
    }
}

// Each input differs from the value expected for it, so a rule passed through unchanged fails.
// Face-up cards alone would give peek rule 3; the 2 expected here shows that Double Attack has the
// last word.
TEST(TableRules, DoubleAttackOverridesTheCasinosOwnRules) {
    RuleInputs in;
    in.sideBet = 2;
    in.noHoleCard = 3;
    in.dealerPeeksOn = 3;
    in.dealerHitsOnSoft17 = 1;
    in.surrenderOptions = 1;
    in.charlie = 2;
    in.doubledownOn = 1;
    in.doubledownAfterSplit = 0;
    in.hitSplitAces = 1;
    in.splitHandsAllowed = 1;
    in.dealerFirstCardsFaceUp = 1;
    in.blackjackPays = 4;
    const TableRules r = copy(in);
    EXPECT_TRUE(r.doubleAttack);
    EXPECT_EQ(r.noHole, 1);
    EXPECT_EQ(r.peekRule, 2);
    // The multiplier and the printed odds must agree: 5:2 is 2.5.
    EXPECT_DOUBLE_EQ(r.insurancePays, 2.5);
    EXPECT_EQ(r.insuranceText, "INSURANCE PAYS 5:2");
    EXPECT_FALSE(r.h17);
    EXPECT_EQ(r.surrenderRule, 5);
    EXPECT_EQ(r.charlie, 1);
    EXPECT_EQ(r.dDown, 5);
    EXPECT_TRUE(r.dDownSplit);
    EXPECT_FALSE(r.hsa);
    EXPECT_EQ(r.splitHandsAllowed, 3);
    EXPECT_EQ(r.dealerCardsUp, 0);
    EXPECT_EQ(r.blackJackPay, 2);
}

// Default inputs choose no Double Attack, so the usual odds apply to both the number and the text.
TEST(TableRules, InsurancePaysTwoToOneOffDoubleAttack) {
    const TableRules r = copy(RuleInputs{});
    EXPECT_DOUBLE_EQ(r.insurancePays, 2);
    EXPECT_EQ(r.insuranceText, "INSURANCE PAYS 2:1");
}

// The scale runs backwards: the highest sensitivity gives the lowest threshold, so a lighter shake
// is enough.
TEST(TableRules, ShakeThresholdFollowsSensitivity) {
    RuleInputs in;
    in.shakeSensitivity = 100;
    EXPECT_DOUBLE_EQ(copy(in).shakeThreshold, 0.8);
    in.shakeSensitivity = 0;
    EXPECT_DOUBLE_EQ(copy(in).shakeThreshold, 3.3);
}

}  // namespace
}  // namespace bj
