// The dealer's stop rule, the comparison after the dealer's play and the dealer-blackjack rules.
#include <gtest/gtest.h>

#include "table/dealer_rules.h"
#include "table/rules.h"

namespace bj {
namespace {

// Runs the dealer's rules as tables of hands with their expected results: when the dealer stops
// drawing, who wins once both hands stand, and what a dealer blackjack does to the player's hand.
// This helper builds the totals that the tests pass in, with the hard total in slot 1, the soft
// total in slot 2 and the rest zero. Each table row carries a text that is printed when its check
// fails, so a broken rule can be traced to one hand.
HandTotals totals(int hard, int soft) {
    HandTotals t{};
    t[1] = hard;
    t[2] = soft;
    return t;
}
// For a hand without an ace both slots hold the same number, so code that reads the soft slot
// still finds a valid total.
HandTotals totals(int hard) { return totals(hard, hard); }

struct StopCase {
    const char* hand;
    HandTotals dealer;
    bool hasAce;
    int cards;
    // The same hand has two expected answers, one for a dealer who stands on soft 17 and one for a
    // dealer who hits it.
    bool standsS17;
    bool standsH17;
};

TEST(DealerStop, DrawsToSixteenStandsOnSeventeenAndSoft17ByTheRule) {
    // The rows sit on the edges of the rule. A-6 is 7 or 17 and is the kind of hand on which the
    // two answers differ. 10-6-A is 17 or 27, so its 17 is hard and it stands under both. A-A-10
    // is 12 or 22: the soft total is over 21, the hand counts 12 and the dealer draws.
    const StopCase cases[] = {
        {"10-6", totals(16), false, 2, false, false},
        {"10-7", totals(17), false, 2, true, true},
        {"A-5", totals(6, 16), true, 2, false, false},
        {"A-6", totals(7, 17), true, 2, true, false},
        {"5-A-A", totals(7, 17), true, 3, true, false},
        {"A-6-A", totals(8, 18), true, 3, true, true},
        {"10-6-A", totals(17, 27), true, 3, true, true},
        {"A-A-10", totals(12, 22), true, 3, false, false},
        {"9-A-A-6", totals(17, 27), true, 4, true, true},
        {"10-10-2", totals(22), false, 3, true, true},
    };
    for (const StopCase& c : cases) {
        DealerStopInput in{c.dealer, c.hasAce, c.cards, false, false};
        EXPECT_EQ(checkDealerStop(in), c.standsS17) << c.hand << " S17";
        // Nothing but this flag changes between the two checks, so a difference in the result
        // comes from the soft 17 rule.
        in.hitSoft17 = true;
        EXPECT_EQ(checkDealerStop(in), c.standsH17) << c.hand << " H17";
    }
}

TEST(DealerStop, AgainstAPlayerBlackjackStopsAtTwoCards) {
    // A dealer total of 12 would normally draw. The last flag, for a player blackjack, ends the
    // play because further cards cannot change the result.
    EXPECT_TRUE(checkDealerStop({totals(12), false, 2, false, true}));
    // Here hitting soft 17 is on as well, and the player's blackjack still takes precedence over
    // it.
    EXPECT_TRUE(checkDealerStop({totals(7, 17), true, 2, true, true}));
    // With one card (no hole card) the dealer still takes the second.
    EXPECT_FALSE(checkDealerStop({totals(10), false, 1, false, true}));
}

struct CompareCase {
    const char* what;
    HandTotals player;
    HandTotals dealer;
    // Decides what happens when the player is over 21. Under option 1 the player loses even to a
    // dealer bust, and under option 2 two busts push. Under option 3 a 22 pushes against 23 but a
    // 25 loses to it.
    int bustPush;
    // Breaks a tie at 21 in the player's favour, whether the 21 is hard or soft. A tie at 20 stays
    // a push.
    bool player21AlwaysWins;
    int outcome;
};

TEST(CompareHands, HigherBestTotalWinsAndTheBustPushOptionsDecideBusts) {
    // The best total is the soft one unless it is over 21: 8 or 18 ties with 18, while 12 or 22
    // counts as 12 and loses to 13. No bust option saves a player's 22 from a dealer who stands on
    // 20.
    const CompareCase cases[] = {
        {"20 against 19", totals(20), totals(19), 1, false, SIDE_PLAYER},
        {"18 against 19", totals(18), totals(19), 1, false, SIDE_DEALER},
        {"soft 18 against 18", totals(8, 18), totals(18), 1, false, WINNER_PUSH},
        {"soft 12 over 21 counts hard", totals(12, 22), totals(13), 1, false, SIDE_DEALER},
        {"dealer bust", totals(12), totals(22), 1, false, SIDE_PLAYER},
        {"22 against 23, option 1", totals(22), totals(23), 1, false, SIDE_DEALER},
        {"22 against 23, option 2", totals(22), totals(23), 2, false, WINNER_PUSH},
        {"22 against 23, option 3", totals(22), totals(23), 3, false, WINNER_PUSH},
        {"25 against 23, option 2", totals(25), totals(23), 2, false, WINNER_PUSH},
        {"25 against 23, option 3", totals(25), totals(23), 3, false, SIDE_DEALER},
        {"22 against 20, option 2", totals(22), totals(20), 2, false, SIDE_DEALER},
        {"three-card 21s", totals(21), totals(21), 1, false, WINNER_PUSH},
        {"three-card 21s, 21 always wins", totals(21), totals(21), 1, true, SIDE_PLAYER},
        {"soft 21 ties, 21 always wins", totals(11, 21), totals(21), 1, true, SIDE_PLAYER},
        {"20s tie, 21 always wins", totals(20), totals(20), 1, true, WINNER_PUSH},
    };
    for (const CompareCase& c : cases) {
        EXPECT_EQ(compareHands(c.player, c.dealer, c.bustPush, c.player21AlwaysWins), c.outcome)
            << c.what;
    }
}

struct BlackjackCase {
    const char* what;
    int bjWin;
    // A player blackjack is also a 21, so the rows that set playerBlackjack set this flag too.
    bool handIs21;
    bool playerBlackjack;
    bool player21AlwaysWins;
    int outcome;
};

// The blackjack option against a dealer blackjack: 3, it beats every hand; 2, a player
// blackjack beats it and another 21 pushes it; any other value, a 21 pushes it. A 21 that
// always wins wins except under 3; a hand that is not 21 loses.
TEST(DealerBlackjack, TheBlackjackOptionsAgainst21AndBlackjack) {
    // Options 0 and 1 appear side by side to show that they share the general case. The rows that
    // join option 3 with the rule that 21 always wins fix which of the two is stronger: the dealer
    // takes the hand.
    const BlackjackCase cases[] = {
        {"three-card 21, option 1", 1, true, false, false, WINNER_PUSH},
        {"three-card 21, option 0", 0, true, false, false, WINNER_PUSH},
        {"three-card 21, option 2", 2, true, false, false, WINNER_PUSH},
        {"three-card 21, option 3", 3, true, false, false, SIDE_DEALER},
        {"three-card 21, 21 always wins", 1, true, false, true, SIDE_PLAYER},
        {"three-card 21, 21 always wins, option 2", 2, true, false, true, SIDE_PLAYER},
        {"three-card 21, 21 always wins, option 3", 3, true, false, true, SIDE_DEALER},
        {"player blackjack, option 1", 1, true, true, false, WINNER_PUSH},
        {"player blackjack, option 0", 0, true, true, false, WINNER_PUSH},
        {"player blackjack, option 2", 2, true, true, false, SIDE_PLAYER},
        {"player blackjack, option 3", 3, true, true, false, SIDE_DEALER},
        {"player blackjack, 21 always wins", 1, true, true, true, SIDE_PLAYER},
        {"player blackjack, 21 always wins, option 3", 3, true, true, true, SIDE_DEALER},
        {"20, option 2", 2, false, false, false, SIDE_DEALER},
        {"20, 21 always wins", 1, false, false, true, SIDE_DEALER},
    };
    for (const BlackjackCase& c : cases) {
        EXPECT_EQ(
            dealerBlackjackOutcome(c.bjWin, c.handIs21, c.playerBlackjack, c.player21AlwaysWins),
            c.outcome)
            << c.what;
    }
}

TEST(DealerBlackjack, TwoCard21OrAPairOfAcesUnderTheRule) {
    EXPECT_TRUE(isBlackjack(2, totals(11, 21), false, false));
    // The total of 21 is not enough, since a third card makes it an ordinary 21.
    EXPECT_FALSE(isBlackjack(3, totals(21), false, false));
    // Two aces total 2 or 12, so the total alone cannot make them a blackjack. Turning on the
    // third argument as well, in the next check, is what changes the answer.
    EXPECT_FALSE(isBlackjack(2, totals(2, 12), false, true));
    EXPECT_TRUE(isBlackjack(2, totals(2, 12), true, true));
}

}  // namespace
}  // namespace bj
