// The house rules as the round engine plays them: surrender offers, the double-down rescue,
// the dealer-blackjack payment, bonus hands, side bets, shop coins, the achievement popup
// and the end of a visit.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "app/records.h"
#include "app/setting_ids.h"
#include "round_fixture.h"
#include "store/casinos.h"
#include "store/db.h"
#include "table/achievements_table.h"

namespace bj {
namespace {

using testkit::ACE;
using testkit::c;
using testkit::KING;
using testkit::QUEEN;
using testkit::setRules;
using testkit::TableRound;

TEST_F(TableRound, EarlySurrenderIsOfferedBeforeInsurance) {
    setRules({{CASINO_SURRENDER_OPTIONS, 3}});
    enter();
    stack({c(10, 1), c(ACE, 2), c(6, 1), c(7, 3)});
    deal(10);
    ASSERT_EQ(rig->dialogs.asked.back().text, "Surrender ?");
    answer(2);
    EXPECT_EQ(rig->dialogs.asked.back().text, "Take insurance ?");
}

TEST_F(TableRound, AnEarlySurrenderReturnsHalfTheBetAndTurnsTheHoleCard) {
    setRules({{CASINO_SURRENDER_OPTIONS, 2}});
    enter();
    stack({c(10, 1), c(KING, 2), c(6, 1), c(7, 3)});
    deal(10);
    answer(1);
    EXPECT_DOUBLE_EQ(round().bankroll, 995);
    EXPECT_EQ(stat(STATISTICS_SURRENDERS), 1);
    EXPECT_EQ(stat(STATISTICS_PROFIT), -5);
    EXPECT_EQ(rig->presenter.flips, 1);
    EXPECT_TRUE(round().actionState.canDeal);
}

TEST_F(TableRound, RuleTwoOffersNoEarlySurrenderAgainstAnAce) {
    setRules({{CASINO_SURRENDER_OPTIONS, 2}});
    enter();
    stack({c(10, 1), c(ACE, 2), c(6, 1), c(7, 3)});
    deal(10);
    EXPECT_EQ(rig->dialogs.asked.back().text, "Take insurance ?");
    answer(2);
    EXPECT_FALSE(round().actionState.canSurrender);
}

TEST_F(TableRound, TheDoubleDownRescueReturnsHalfTheWholeStake) {
    setRules({{CASINO_DOUBLEDOWN_RESCUE, 1}});
    enter();
    stack({c(5, 1), c(10, 2), c(6, 1), c(7, 3), c(4, 1)});
    deal(10);
    doubleDown();
    ASSERT_EQ(rig->dialogs.asked.back().text, "Surrender ?");
    answer(1);
    EXPECT_DOUBLE_EQ(round().bankroll, 1000 - 20 + 10);
    EXPECT_TRUE(playerHand(1).isDeclared);
}

// Without a hole card the dealer's blackjack comes only after the player has played, so it
// meets 21s of every kind. The blackjack option decides: 3, the dealer's blackjack beats every
// hand; 2, a player blackjack beats it and another 21 pushes it; any other value (career
// casino 2 plays with 0), a 21 pushes it. A 21 that always wins wins except under 3.
TEST_F(TableRound, ADealerBlackjackAfterPlayAgainstThePlayers21) {
    struct Case {
        const char* what;
        int blackjackOption;
        int player21AlwaysWins;
        std::vector<int> player;  // the player's cards after the up card and the first card
        double net;               // the bankroll's change from the bet of 10
    };
    const Case cases[] = {
        {"21 of three cards, option 1", 1, 0, {5, 6, 10}, 0},
        {"21 of three cards, option 0", 0, 0, {5, 6, 10}, 0},
        {"21 of three cards, option 2", 2, 0, {5, 6, 10}, 0},
        {"21 of three cards, option 3", 3, 0, {5, 6, 10}, -10},
        {"21 of four cards, option 1", 1, 0, {5, 2, 4, 10}, 0},
        {"21 of three cards that always wins, option 1", 1, 1, {5, 6, 10}, 10},
        {"21 of three cards that always wins, option 2", 2, 1, {5, 6, 10}, 10},
        {"21 of three cards that always wins, option 3", 3, 1, {5, 6, 10}, -10},
        {"a blackjack, option 1", 1, 0, {ACE, KING}, 0},
        {"a blackjack, option 0", 0, 0, {ACE, KING}, 0},
        {"a blackjack, option 2", 2, 0, {ACE, KING}, 15},
        {"a blackjack, option 3", 3, 0, {ACE, KING}, -10},
        {"a blackjack that always wins, option 1", 1, 1, {ACE, KING}, 15},
        {"a blackjack that always wins, option 3", 3, 1, {ACE, KING}, -10},
        {"22 of three cards, option 1", 1, 0, {5, 7, 10}, -10},
    };
    for (const Case& k : cases) {
        SetUp();
        setRules({{CASINO_NO_HOLE_CARD, 2},
                  {CASINO_BLACKJACK_OPTIONS, static_cast<double>(k.blackjackOption)},
                  {CASINO_PLAYERS_21_ALWAYS_WINS, static_cast<double>(k.player21AlwaysWins)}});
        enter();
        // Player, dealer's ace, player, then the player's draws and the dealer's queen.
        std::vector<int> shoe{c(k.player[0], 1), c(ACE, 2), c(k.player[1], 1)};
        for (size_t i = 2; i < k.player.size(); ++i) shoe.push_back(c(k.player[i], 3));
        shoe.push_back(c(QUEEN, 4));
        stack(shoe);
        deal(10);
        answer(2);  // no insurance
        for (size_t i = 2; i < k.player.size(); ++i) hit();
        EXPECT_TRUE(playerHand(1).isDeclared) << k.what;
        EXPECT_DOUBLE_EQ(round().bankroll - 1000, k.net) << k.what;
    }
}

// Career casino 2 deals without a hole card and keeps the blackjack option at 0: a player 21
// of three cards pushes the dealer's later blackjack.
TEST_F(TableRound, CareerCasino2PushesAThreeCard21AgainstADealerBlackjack) {
    const auto documents =
        std::filesystem::temp_directory_path() / ("bj_rules_in_play_" + std::to_string(::getpid()));
    std::filesystem::remove_all(documents);
    std::filesystem::create_directories(documents);
    ASSERT_TRUE(openDB(documents.string(), BJ_RESOURCE_DIR));
    readCasinoList();
    readCasinoSettings(2);
    closeDB();
    std::filesystem::remove_all(documents);
    Global.chosenCasino = 2;
    ASSERT_EQ(casinoSettings[CASINO_BLACKJACK_OPTIONS].value, 0);
    ASSERT_EQ(casinoSettings[CASINO_NO_HOLE_CARD].value, 2);
    enter();
    const double before = round().bankroll;
    // The fresh shoe's burn cards, then player, dealer's ace, player, the draw, the queen.
    std::vector<int> shoe;
    for (int i = 0; i < round().rules.numBurnCards; ++i) shoe.push_back(c(2, 1 + i % 4, 2));
    for (int id : {c(5, 1), c(ACE, 2), c(6, 1), c(10, 3), c(QUEEN, 4)}) shoe.push_back(id);
    stack(shoe);
    deal(10);
    while (rig->dialogs.isOpen()) answer(2);  // no insurance, no surrender
    hit();
    EXPECT_TRUE(playerHand(1).isDeclared);
    EXPECT_EQ(round().hand(SIDE_DEALER, 1).cardNumber.size(), 2u);
    EXPECT_DOUBLE_EQ(round().bankroll, before);
    EXPECT_EQ(stat(STATISTICS_TIES), 1);
}

TEST_F(TableRound, ADealerBlackjackMakesThePlayerPayExtraWhereTheCasinoSaysSo) {
    setRules({{CASINO_DEALER_PEAKS_ON, 2}, {CASINO_PLAYER_PAYS_ON_DEALER_BLACKJACK, 5}});
    enter();
    stack({c(10, 1), c(KING, 2), c(9, 1), c(ACE, 3)});
    deal(10);
    // The hand's 10, and twice the bet more; the payment is no part of the hand's result.
    EXPECT_DOUBLE_EQ(round().bankroll, 970);
    EXPECT_EQ(stat(STATISTICS_PROFIT), -10);
    EXPECT_EQ(rig->presenter.lines[TextLine::upper].rfind("BLACKJACK - YOU PAY ", 0), 0u);
}

TEST_F(TableRound, ASixCardCharlieWinsAtOnceWhateverItsTotal) {
    setRules({{CASINO_CHARLIE, 2}, {CASINO_CHARLIE_PAYS, 4}});
    enter();
    stack({c(2, 1), c(10, 2), c(2, 2), c(7, 3), c(2, 3), c(3, 1), c(3, 2), c(7, 1)});
    deal(10);
    for (int i = 0; i < 4; ++i) hit();
    EXPECT_TRUE(playerHand(1).isDeclared);
    EXPECT_DOUBLE_EQ(round().bankroll, 1015);
    EXPECT_EQ(round().tableHands[SIDE_DEALER][1].cardNumber.size(), 2u);  // the dealer never drew
    EXPECT_EQ(rig->presenter.flips, 1);
}

TEST_F(TableRound, ACardCountBonusPaysOnlyUnderItsOwnRuleAndForItsOwnNumberOfCards) {
    // Against a dealer 10 and 7, on a bet of 10: a bonus hand is settled at once, with the bonus
    // on top of the stake (option 5 pays twice the bet, option 4 one and a half times); a hand
    // of 21 that is no bonus stands and beats the dealer's 17; one of 20 stands too.
    struct Case {
        const char* name;
        std::pair<int, double> rule;  // none when its id is 0
        std::vector<int> cards;       // the first two, then the hits
        double bankroll;
    };
    const Case cases[] = {
        {"five-card 21, its rule", {CASINO_5_CARD_21_PAYS, 5}, {2, 3, 4, 5, 7}, 1020},
        {"five-card 21, the six-card rule", {CASINO_6_CARD_21_PAYS, 5}, {2, 3, 4, 5, 7}, 1010},
        {"six-card 21, its rule", {CASINO_6_CARD_21_PAYS, 4}, {2, 2, 3, 3, 4, 7}, 1015},
        {"six-card 21, the five-card rule", {CASINO_5_CARD_21_PAYS, 5}, {2, 2, 3, 3, 4, 7}, 1010},
        {"seven-card 21, its rule", {CASINO_7_CARD_21_PAYS, 6}, {2, 2, 2, 3, 3, 4, 5}, 1030},
        {"six-card 20, its rule", {CASINO_6_CARDS_TOTALING_20_PAYS, 4}, {2, 2, 3, 3, 4, 6}, 1015},
        {"six-card 20, no rule", {0, 0}, {2, 2, 3, 3, 4, 6}, 1010},
        {"five-card 20, the six-card-20 rule",
         {CASINO_6_CARDS_TOTALING_20_PAYS, 4},
         {2, 3, 4, 5, 6},
         1010},
    };
    for (const Case& t : cases) {
        SetUp();
        if (t.rule.first != 0) setRules({t.rule});
        enter();
        playHand(t.cards);
        // A 21 stands by itself; a 20 that is no bonus is stood on.
        if (!playerHand(1).isDone) stand();
        EXPECT_TRUE(playerHand(1).isDeclared) << t.name;
        EXPECT_DOUBLE_EQ(round().bankroll, t.bankroll) << t.name;
    }
}

TEST_F(TableRound, ThreeSevensAndLongHandsAdvanceTheirAchievementsWhereNoBonusPays) {
    // A plain table pays neither sevens nor a Charlie: the hand plays on, and its first three
    // cards and its length still count. The dealer holds 10 and 7.
    struct Case {
        const char* name;
        std::vector<int> cards;  // the first two, then the hits
        bool threeSevens;
        int fiveCards, sixCards;  // the progress of the five- and six-card achievements
    };
    const Case cases[] = {
        {"7-7-7", {7, 7, 7}, true, 0, 0},
        {"6-7-8", {6, 7, 8}, false, 0, 0},
        {"7-7-2-2-2: five cards", {7, 7, 2, 2, 2}, false, 1, 0},
        {"2-2-3-3-4-5: five, then six cards", {2, 2, 3, 3, 4, 5}, false, 1, 1},
        {"2-2-3-3: four cards", {2, 2, 3, 3}, false, 0, 0},
    };
    for (const Case& t : cases) {
        SetUp();
        enter();
        playHand(t.cards);
        EXPECT_EQ(unlocked(ACH_THREE_SEVENS), t.threeSevens) << t.name;
        EXPECT_EQ(achievements[ACH_CHARLIE_LENGTH[0].id].value, t.fiveCards) << t.name;
        EXPECT_EQ(achievements[ACH_CHARLIE_LENGTH[1].id].value, t.sixCards) << t.name;
        EXPECT_LE(round().bankroll, 1010) << t.name;  // no bonus: at most the hand's own win
    }
}

TEST_F(TableRound, TheSuperBonusPaysAFixedAmountByTheBet) {
    // 7-7-7 of spades against a dealer 7, no split, no double: 1000 on 24, 5000 on 25.
    for (const auto& [bet, pays] : {std::pair{24, 1000}, std::pair{25, 5000}}) {
        SetUp();
        setRules({{CASINO_777_678, 1}, {CASINO_SUPER_BONUS, 1}});
        enter();
        stack({c(7, 1, 1), c(7, 2, 1), c(7, 1, 2), c(9, 3), c(7, 1, 3)});
        deal(bet);
        hit();
        EXPECT_TRUE(playerHand(1).isDeclared);
        EXPECT_DOUBLE_EQ(round().bankroll, 1000 + pays) << bet;
        EXPECT_TRUE(unlocked(ACH_THREE_SEVENS));
    }
}

TEST_F(TableRound, SevensAndSixSevenEightPayByTheirSuitsAndNoOtherThreeCardsDo) {
    // The first three cards against a dealer 9 and a ten, on a bet of 10.
    struct Case {
        const char* name;
        std::vector<int> cards;  // first, second and the hit
        bool pays;
        double bankroll;
    };
    const Case cases[] = {
        {"6-7-8 of mixed suits pays 3:2", {c(6, 1), c(7, 2), c(8, 3)}, true, 1015},
        {"6-7-8 of one suit pays 2:1", {c(8, 2), c(6, 2), c(7, 2)}, true, 1020},
        {"7-7-7 of suit 2 pays 2:1", {c(7, 2, 1), c(7, 2, 2), c(7, 2, 3)}, true, 1020},
        {"6-7-5 is no bonus", {c(6, 1), c(7, 2), c(5, 3)}, false, 990},
        {"8-7-5 is no bonus", {c(8, 1), c(7, 2), c(5, 3)}, false, 990},
    };
    for (const Case& t : cases) {
        SetUp();
        setRules({{CASINO_777_678, 1}});
        enter();
        stack({t.cards[0], c(9, 3), t.cards[1], c(10, 4), t.cards[2]});
        deal(10);
        hit();
        EXPECT_EQ(playerHand(1).isDeclared, t.pays) << t.name;
        EXPECT_DOUBLE_EQ(round().bankroll, t.bankroll) << t.name;
    }
}

TEST_F(TableRound, SplitAcesTakeOneCardEachAndTheDealerPlays) {
    enter();
    stack({c(ACE, 1), c(6, 2), c(ACE, 2), c(10, 3), c(9, 1), c(KING, 1), c(5, 1)});
    deal(10);
    const int offers = rig->presenter.decisionsOffered();
    split();
    EXPECT_EQ(rig->presenter.decisionsOffered(), offers);  // no decision on either ace
    EXPECT_EQ(playerHand(1).cardNumber.size(), 2u);
    EXPECT_EQ(playerHand(2).cardNumber.size(), 2u);
    // The dealer drew to 21 and the hand played last (A,K: 21, no blackjack) pushes.
    EXPECT_EQ(round().tableHands[SIDE_DEALER][1].cardNumber.size(), 3u);
    EXPECT_TRUE(playerHand(2).isDeclared);
    EXPECT_EQ(stat(STATISTICS_PLAYER_BJ), 0);
    EXPECT_EQ(stat(STATISTICS_TIES), 1);
}

TEST_F(TableRound, BustItPaysOnAThreeCardDealerBust) {
    setRules({{CASINO_SIDE_BET, 2}});
    enter();
    // Double Attack: the up card first, the offer to double (declined), then the rest.
    stack({c(KING, 2), c(KING, 1), c(6, 3), c(9, 1), c(8, 4)});
    deal(10, 5);
    ASSERT_EQ(rig->dialogs.asked.back().text, "Double the bet ?");
    answer(2);
    stand();
    EXPECT_EQ(stat(STATISTICS_DEALER_BUSTS), 1);
    // 1000 - 10 - 5, the win of 20, and the side bet's 5 with 8 times 5.
    EXPECT_DOUBLE_EQ(round().bankroll, 1050);
    EXPECT_EQ(rig->presenter.lines[TextLine::lower], "BUST BONUS X 8");
}

TEST_F(TableRound, TwoQueensOfHeartsAgainstADealerBlackjackPay1000Times) {
    setRules({{CASINO_SIDE_BET, 3}});
    enter();
    stack({c(QUEEN, 2, 1), c(ACE, 1), c(QUEEN, 2, 2), c(KING, 3)});
    deal(10, 5);
    EXPECT_EQ(round().intLL, 125);
    answer(2);  // no insurance; the peek finds the blackjack
    EXPECT_EQ(round().intLL, 1000);
    EXPECT_DOUBLE_EQ(round().bankroll, 1000 - 15 + 5 * 1001);
}

TEST_F(TableRound, TheLadiesTopPrizeDoesNotRiseOnceTheSideBetIsPaid) {
    // No hole card: two queens of hearts hit and bust, and the side bet is paid with the hand;
    // the dealer's blackjack found afterwards for the insurance raises nothing.
    setRules({{CASINO_SIDE_BET, 3}, {CASINO_NO_HOLE_CARD, 2}});
    enter();
    stack({c(QUEEN, 2, 1), c(ACE, 1), c(QUEEN, 2, 2), c(5, 1), c(KING, 3)});
    deal(10, 5);
    answer(1);
    hit();
    ASSERT_TRUE(playerHand(1).isDeclared);
    next();
    EXPECT_TRUE(round().insurancePaid);
    EXPECT_EQ(round().intLL, 125);
    EXPECT_NE(rig->presenter.lines[TextLine::lower], "LUCKY LADIES BONUS X 1000!");
    // 1000 - 10 - 5 - 5 insurance, the side bet's 5 x 126, the insurance's 15.
    EXPECT_DOUBLE_EQ(round().bankroll, 980 + 630 + 15);
}

TEST_F(TableRound, TheBlackjackSideBetPaysEvenWhenTheDealerBlackjackBeatsTheHand) {
    setRules({{CASINO_SIDE_BET, 5}, {CASINO_BLACKJACK_OPTIONS, 3}});
    enter();
    stack({c(ACE, 1), c(ACE, 2), c(KING, 1), c(KING, 3)});
    deal(10, 5);
    EXPECT_EQ(rig->presenter.lines[TextLine::lower], "BLACKJACK BONUS X 19!");
    answer(2);
    EXPECT_EQ(stat(STATISTICS_LOSES), 1);
    EXPECT_DOUBLE_EQ(round().bankroll, 1000 - 15 + 5 * 20);
}

TEST_F(TableRound, ABlackjackThatIsTheFifthWinEarnsThreeCoins) {
    enter();
    round().winsThisVisit = 4;
    stack({c(ACE, 2), c(6, 2), c(KING, 1), c(10, 3)});
    deal(10);
    EXPECT_EQ(rig->store.coins, (std::vector<int>{1, 2}));
}

TEST_F(TableRound, ABankrollRoundedUpToTheMinimumOpensNoRefill) {
    enter();
    stack({c(10, 1), c(9, 2), c(QUEEN, 1), c(8, 3)});
    deal(10);
    round().bankroll = -10.04;  // the win of 20 leaves 9.96
    stand();
    EXPECT_DOUBLE_EQ(round().bankroll, 10);
    EXPECT_TRUE(rig->dialogs.windows.empty());
}

TEST_F(TableRound, ASettlementWhileLeavingChangesNothing) {
    enter();
    stack({c(10, 1), c(9, 2), c(QUEEN, 1), c(8, 3)});
    deal(10);
    round().leavingTable = true;
    stand();
    EXPECT_DOUBLE_EQ(round().bankroll, 990);
    EXPECT_EQ(stat(STATISTICS_WINS), 0);
    round().processUndeclaredHands();
    EXPECT_EQ(stat(STATISTICS_LOSES), 1);
    EXPECT_EQ(stat(STATISTICS_PROFIT), -10);
}

TEST_F(TableRound, AFourthUnlockWhileThreeLinesShowGetsNoLine) {
    enter();
    for (int id : {1, 4, 13, 16}) round().achievementProcess(id, 1);
    for (int id : {1, 4, 13, 16}) EXPECT_TRUE(unlocked(id)) << id;
    EXPECT_EQ(round().popupLines, 3);
    EXPECT_EQ(rig->presenter.popups.back().size(), 3u);
    EXPECT_EQ(rig->presenter.count("popup 3 achievements unlocked!"), 1);
    round().unShowAchievement();
    idle();
    EXPECT_EQ(round().popupLines, 0);
}

TEST_F(TableRound, AHiddenAchievementDoesNotProgress) {
    enter();
    round().achievementProcess(35, 1);  // hidden behind 18
    EXPECT_EQ(progress(35), 0);
    round().achievementProcess(18, 1);
    round().achievementProcess(35, 1);
    EXPECT_TRUE(unlocked(35));
    // Unlocking pays the achievement's coins.
    EXPECT_EQ(rig->store.coinsEarned(), achievements[18].coins + achievements[35].coins);
}

}  // namespace
}  // namespace bj
