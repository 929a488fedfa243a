// Shoe arithmetic: penetration, the cut card's position, faces of dealt cards.
#include <gtest/gtest.h>

#include "table/shoe.h"

namespace bj {
namespace {

// Checks the shoe's free functions directly, with no table or round, against results written out
// by hand. An option number is turned into a percentage, and the percentage with the shoe's size
// into the cards left at the cut card. The other tests cover Spanish decks, which way a dealt card
// faces and the size of the drawn shoe. They share no state.
TEST(Penetration, PercentPerOption) {
    // Index 0 is a filler, so an option is its own index. Options 1 and 11 give 0 percent.
    const int expected[] = {0, 0, 50, 55, 60, 65, 70, 75, 80, 85, 90, 0};
    for (int option = 1; option <= 11; ++option)
        EXPECT_EQ(penetrationPctOf(option), expected[option]) << option;
}

TEST(Penetration, CutCardPositionForEveryOptionAndDeckCount) {
    // Cards left when the cut card comes out, options 2..10, for 1, 2, 4, 6 and 8 decks.
    const int decks[] = {1, 2, 4, 6, 8};
    // Rows are option - 2. Fractions are dropped: six decks at 55 percent leave 312 x 0.45 =
    // 140.4, so 140.
    const int border[9][5] = {
        {26, 52, 104, 156, 208}, {23, 46, 93, 140, 187}, {20, 41, 83, 124, 166},
        {18, 36, 72, 109, 145},  {15, 31, 62, 93, 124},  {13, 26, 52, 78, 104},
        {10, 20, 41, 62, 83},    {7, 15, 31, 46, 62},    {5, 10, 20, 31, 41},
    };
    for (int option = 2; option <= 10; ++option)
        for (int d = 0; d < 5; ++d)
            EXPECT_EQ(penetrationBorderOf(shoeSizeOf(decks[d]), penetrationPctOf(option)),
                      border[option - 2][d])
                << "option " << option << ", " << decks[d] << " decks";
}

TEST(Penetration, SixDecksOptionSixCutsAtNinetyThreeLeft) {
    EXPECT_EQ(penetrationBorderOf(312, penetrationPctOf(6)), 93);
}

// A Spanish deck is four cards short: 52 - 4 = 48, and 312 - 24 = 288 for six.
TEST(Shoe, SpanishShoeOfOneDeckHoldsFortyEightAndCutsAtFiveLeft) {
    EXPECT_EQ(shoeCardsOf(shoeSizeOf(1), 1, true), 48);
    // The border is counted on 52-card decks: 43 cards are dealt before it.
    EXPECT_EQ(penetrationBorderOf(shoeSizeOf(1), penetrationPctOf(10)), 5);
    EXPECT_EQ(shoeCardsOf(shoeSizeOf(6), 6, true), 288);
    EXPECT_EQ(shoeCardsOf(shoeSizeOf(6), 6, false), 312);
}

TEST(DealtFace, TheFourthCardIsTheHoleCard) {
    // cardsDealt counts the cards out before this one, so 3 means the fourth. The forced modes
    // override the position.
    struct Case {
        const char* name;
        int faceMode, noHole;
        bool doubleAttack;
        int cardsDealt;
        bool up;
    };
    const Case cases[] = {
        {"player's first", FACE_BY_RULES, 1, false, 0, true},
        {"dealer's up card", FACE_BY_RULES, 1, false, 1, true},
        {"player's second", FACE_BY_RULES, 1, false, 2, true},
        {"hole card", FACE_BY_RULES, 1, false, 3, false},
        {"a hit", FACE_BY_RULES, 1, false, 4, true},
        {"no hole card: fourth card up", FACE_BY_RULES, 2, false, 3, true},
        {"Double Attack: third card down", FACE_BY_RULES, 1, true, 2, false},
        {"Double Attack: player's second stays up", FACE_BY_RULES, 1, true, 3, true},
        {"forced up", FACE_UP, 1, false, 3, true},
        {"forced down", FACE_DOWN, 2, false, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dealsFaceUp(c.faceMode, c.noHole, c.doubleAttack, c.cardsDealt), c.up) << c.name;
}

TEST(ShoeDisplay, BandAndCutLine) {
    EXPECT_DOUBLE_EQ(shoeBandHeight(428), 0);
    // 116 cards are gone from 428, and 116 x 0.62 = 71.92.
    EXPECT_NEAR(shoeBandHeight(312), 71.92, 1e-9);
    EXPECT_EQ(cutLineOffset(312, 70), 58);  // 0.3 x 312 x 0.62 = 58.03
}

}  // namespace
}  // namespace bj
