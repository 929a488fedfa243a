#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>
#include <set>

#include "app/records.h"
#include "app/setting_ids.h"
#include "common/deck.h"
#include "common/random_list.h"
#include "engine/random.h"

namespace bj {
namespace {

std::vector<int> pileFront(int k) {
    std::vector<int> out;
    for (int i = 1; i <= k; ++i) out.push_back(cardPile[i]);
    return out;
}

bool isPermutationOf(std::vector<int> ids, int n) { return isShoePermutation(ids, n); }

class Deck : public ::testing::Test {
protected:
    void SetUp() override {
        cardPile.clear();
        stopRandomList();
        makeDeck(0);
    }
    void TearDown() override { stopRandomList(); }
};

// Card ids run deck by deck, suit 1 to 4, value 2 to 14 (the ace is 11).
TEST_F(Deck, CardIdsFollowDeckSuitValue) {
    struct Case {
        int id, suit, value, deck;
    };
    const std::vector<Case> cases = {
        {1, 1, 2, 1},  {10, 1, 11, 1},  {13, 1, 14, 1},  {14, 2, 2, 1},
        {53, 1, 2, 2}, {208, 4, 14, 4}, {416, 4, 14, 8},
    };
    ASSERT_EQ(card.count(), CARDS_COUNT);
    for (const auto& c : cases) {
        EXPECT_EQ(card[c.id].suit, c.suit) << c.id;
        EXPECT_EQ(card[c.id].value, c.value) << c.id;
        EXPECT_EQ(cardId(c.deck, c.suit, c.value), c.id);
    }
    for (const auto& c : card) EXPECT_EQ(c.player, 0);
}

// Counting values: pips their own, tens and faces 10, the ace 1 or 11, or only 11 in ace mode 1.
TEST_F(Deck, CountingValuesInBothAceModes) {
    const CardRecord& ace = card[10];
    EXPECT_EQ(ace.gameValues, 2);
    EXPECT_EQ(ace.gameValue1, 1);
    EXPECT_EQ(ace.gameValue2, 11);
    EXPECT_EQ(card[9].gameValue1, 10);   // the ten
    EXPECT_EQ(card[13].gameValue1, 10);  // the king
    EXPECT_EQ(card[8].gameValue1, 9);
    EXPECT_EQ(card[8].gameValue2, 0);

    auto before = card;
    makeDeck(1);
    int aces = 0;
    for (int id = 1; id <= card.count(); ++id) {
        if (card[id].value == 11) {
            ++aces;
            EXPECT_EQ(card[id].gameValues, 1);
            EXPECT_EQ(card[id].gameValue1, 11);
            EXPECT_EQ(card[id].gameValue2, 0);
        } else {
            EXPECT_EQ(card[id].gameValue1, before[id].gameValue1);
            EXPECT_EQ(card[id].gameValues, 1);
        }
    }
    EXPECT_EQ(aces, 32);
}

// A local shuffle of the challenge shoe fills 1..208 with a permutation and says LOCAL.
TEST_F(Deck, LocalShuffleFillsAPermutation) {
    EXPECT_EQ(shuffle(false, SHUFFLE_INIT_PRNG, 208), SHUFFLE_RESULT_LOCAL);
    ASSERT_EQ(cardPile.count(), 208);
    EXPECT_TRUE(isPermutationOf(pileFront(208), 208));

    auto first = pileFront(208);
    EXPECT_EQ(shuffle(false, SHUFFLE_INIT_NONE, 208), SHUFFLE_RESULT_LOCAL);
    EXPECT_TRUE(isPermutationOf(pileFront(208), 208));
    EXPECT_NE(pileFront(208), first);
}

// Without tens a six-deck shoe has 288 cards, every face card among them; the rest of the
// pile is left as it was.
TEST_F(Deck, NoTensShoeLeavesOutOnlyPipTens) {
    cardPile.resize(312);
    for (int i = 1; i <= 312; ++i) cardPile[i] = -7;
    shuffle(true, SHUFFLE_INIT_PRNG, 312);
    auto front = pileFront(288);
    std::set<int> ids(front.begin(), front.end());
    EXPECT_EQ(ids.size(), 288u);
    for (int id : ids) EXPECT_NE(card[id].value, 10);
    int faces = 0;
    for (int id : ids) faces += card[id].value >= 12;
    EXPECT_EQ(faces, 6 * 12);
    for (int i = 289; i <= 312; ++i) EXPECT_EQ(cardPile[i], -7);
}

// Cards lying in hands stay out of a re-shuffle.
TEST_F(Deck, HeldCardsStayOutOfTheNewShoe) {
    shuffle(false, SHUFFLE_INIT_PRNG, 312);
    std::vector<int> held = {cardPile[1], cardPile[2], cardPile[3], cardPile[4], cardPile[5]};
    for (int i = 0; i < 5; ++i) card[held[i]].player = i % 2 ? 1 : 2;
    shuffle(false, SHUFFLE_INIT_NONE, 312);
    auto front = pileFront(307);
    EXPECT_EQ(std::set<int>(front.begin(), front.end()).size(), 307u);
    for (int id : held) EXPECT_EQ(std::count(front.begin(), front.end(), id), 0) << id;
}

// A re-shuffle deals the order it draws, less the cards held in hands and, in a shoe without
// tens, the pip tens, in the drawn order; the rest of the pile is left as it was.
TEST_F(Deck, AReshuffleDealsItsDrawnOrderLessTheHeldCardsAndTheTens) {
    for (bool noTens : {false, true}) {
        std::vector<int> order(312);
        std::iota(order.begin(), order.end(), 1);
        {
            engine::ScopedRandomSource source(std::make_shared<engine::MultiplyWithCarry>(99));
            for (int pass = 0; pass < 2; ++pass)
                for (int k = 312; k >= 2; --k)
                    std::swap(order[k - 1], order[engine::random(k) - 1]);
        }
        engine::ScopedRandomSource source(std::make_shared<engine::MultiplyWithCarry>(99));
        shuffle(noTens, SHUFFLE_INIT_PRNG, 312);
        const std::set<int> held = {order[0], 9, 150, order[311]};  // 9: a pip ten
        for (int id : held) card[id].player = 1;
        for (int i = 1; i <= cardPile.count(); ++i) cardPile[i] = -7;
        shuffle(noTens, SHUFFLE_INIT_NONE, 312);

        std::vector<int> expected;
        for (int id : order)
            if (!held.count(id) && !(noTens && card[id].value == 10)) expected.push_back(id);
        const int k = static_cast<int>(expected.size());
        EXPECT_EQ(pileFront(k), expected) << "no tens " << noTens;
        for (int i = k + 1; i <= cardPile.count(); ++i) EXPECT_EQ(cardPile[i], -7) << i;
        for (int id : held) card[id].player = 0;
    }
}

// A fetched order is used exactly, once; without one the local generator stands in.
TEST_F(Deck, TrueRandomModeUsesTheFetchedOrderOnce) {
    EXPECT_EQ(shuffle(false, SHUFFLE_INIT_RNG, 52), SHUFFLE_RESULT_FALLBACK);
    EXPECT_TRUE(isPermutationOf(pileFront(52), 52));

    std::vector<int> order(52);
    std::iota(order.rbegin(), order.rend(), 1);  // 52, 51, ..., 1
    std::string reply;
    for (int id : order) reply += std::to_string(id) + "\n";
    strRNG = reply;
    ASSERT_TRUE(parseRNG(52));
    EXPECT_EQ(shuffle(false, SHUFFLE_INIT_RNG, 52), SHUFFLE_RESULT_RNG);
    EXPECT_EQ(pileFront(52), order);
    EXPECT_FALSE(strRNG);
    EXPECT_EQ(shuffle(false, SHUFFLE_INIT_RNG, 52), SHUFFLE_RESULT_FALLBACK);
}

// An order fetched for one shoe size never makes up a shoe of another size.
TEST_F(Deck, OrderOfAnotherSizeIsNotUsed) {
    std::vector<int> order(52);
    std::iota(order.begin(), order.end(), 1);
    std::string reply;
    for (int id : order) reply += std::to_string(id) + "\n";
    strRNG = reply;
    ASSERT_TRUE(parseRNG(52));
    EXPECT_EQ(shuffle(false, SHUFFLE_INIT_RNG, 104), SHUFFLE_RESULT_FALLBACK);
    EXPECT_TRUE(isPermutationOf(pileFront(104), 104));
    EXPECT_EQ(shuffle(false, SHUFFLE_INIT_RNG, 52), SHUFFLE_RESULT_RNG);
    EXPECT_EQ(pileFront(52), order);
}

// A re-shuffle asked for before any order of this size exists still deals only ids 1..n.
TEST_F(Deck, ReshuffleOfAnotherSizeStartsAFreshOrder) {
    shuffle(false, SHUFFLE_INIT_PRNG, 52);
    EXPECT_EQ(shuffle(false, SHUFFLE_INIT_NONE, 208), SHUFFLE_RESULT_LOCAL);
    EXPECT_TRUE(isPermutationOf(pileFront(208), 208));
}

// The draws follow the app's generator: the same source gives the same shoe.
TEST_F(Deck, ShuffleDrawsFromTheAppGenerator) {
    std::vector<int> shoes[2];
    for (auto& shoe : shoes) {
        engine::ScopedRandomSource source(std::make_shared<engine::MultiplyWithCarry>(12345));
        shuffle(false, SHUFFLE_INIT_PRNG, 416);
        shoe = pileFront(416);
    }
    EXPECT_EQ(shoes[0], shoes[1]);
}

// The shuffle is Fisher-Yates over engine::random(k) for k from n down to 2, whatever the source:
// the app's own generator and another source of the same numbers give the same shoe, also again
// from the order the last shuffle left.
TEST_F(Deck, ShuffleIsFisherYatesOverTheAppRandom) {
    class SameNumbers : public engine::RandomSource {
    public:
        std::uint32_t next() override { return generator_.next(); }

    private:
        engine::MultiplyWithCarry generator_{777};
    };
    std::vector<int> order(416);
    std::iota(order.begin(), order.end(), 1);
    std::vector<int> expected[2];
    {
        engine::ScopedRandomSource source(std::make_shared<engine::MultiplyWithCarry>(777));
        for (std::vector<int>& shoe : expected) {
            for (int k = 416; k >= 2; --k) std::swap(order[k - 1], order[engine::random(k) - 1]);
            shoe = order;
        }
    }
    const std::shared_ptr<engine::RandomSource> sources[] = {
        std::make_shared<engine::MultiplyWithCarry>(777), std::make_shared<SameNumbers>()};
    for (const auto& generator : sources) {
        engine::ScopedRandomSource source(generator);
        shuffle(false, SHUFFLE_INIT_PRNG, 416);
        EXPECT_EQ(pileFront(416), expected[0]);
        shuffle(false, SHUFFLE_INIT_NONE, 416);
        EXPECT_EQ(pileFront(416), expected[1]);
    }
}

// A shoe from outside is accepted only as a permutation of 1..n.
TEST(ShoeCheck, AcceptsOnlyPermutations) {
    std::vector<int> good(208);
    std::iota(good.begin(), good.end(), 1);
    std::reverse(good.begin(), good.end());
    EXPECT_TRUE(isShoePermutation(good, 208));

    auto duplicate = good;
    duplicate[5] = duplicate[6];
    auto outside = good;
    outside[0] = 209;
    auto zero = good;
    zero[0] = 0;
    auto shorter = good;
    shorter.pop_back();
    for (const auto& bad : {duplicate, outside, zero, shorter})
        EXPECT_FALSE(isShoePermutation(bad, 208));
}

// The unbalanced counts show no true count.
TEST(CountingSystems, OnlyTwoNineAndThirteenAreUnbalanced) {
    const std::vector<std::pair<int, bool>> cases = {{1, true},  {2, false},  {3, true},
                                                     {9, false}, {13, false}, {15, true}};
    for (const auto& [system, balanced] : cases) EXPECT_EQ(isBalanced(system), balanced) << system;
}

}  // namespace
}  // namespace bj
