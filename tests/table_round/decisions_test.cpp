// The player's turn and the dealer's play on stacked shoes: what the bet box shows while
// the hands are played, and rounds whose dealer cards or pairs of aces take unusual roads.
#include <gtest/gtest.h>

#include <vector>

#include "app/records.h"
#include "app/strings.h"
#include "round_fixture.h"

namespace bj {
namespace {

using testing::c;
using testing::ACE;
using testing::KING;
using testing::QUEEN;
using testing::TableRound;
using testing::setRules;

TEST_F(TableRound, WhileSplitHandsArePlayedTheBetBoxShowsTheBaseBet) {
  enter();
  stack({c(8, 1), c(6, 1), c(8, 2), c(10, 1),  // the deal: 8,8 against 6 and a hole 10
         c(3, 1), c(10, 2),                    // hand 1: 8,3 doubles and draws a 10
         c(9, 1),                              // hand 2: 8,9 stands
         c(KING, 1)});                         // the dealer: 16 draws a king and busts
  deal(10);
  EXPECT_EQ(rig->presenter.betText, "10");
  split();
  EXPECT_EQ(rig->presenter.betText, "10");
  EXPECT_DOUBLE_EQ(round().inBet(), 20);
  doubleDown();
  EXPECT_EQ(rig->presenter.betText, "10");
  EXPECT_DOUBLE_EQ(round().inBet(), 30);
  stand();
  // Hand 2 is settled first: the box then shows what is still in play, hand 1's 20.
  ASSERT_TRUE(playerHand(2).isDeclared);
  EXPECT_EQ(rig->presenter.betText, "20");
}

}  // namespace
}  // namespace bj
