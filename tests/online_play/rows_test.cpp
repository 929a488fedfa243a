// What the online screens derive from the server's rows: the opponent to avoid, status words,
// the result handed to the result screen, the win coins, board places, the own row, the ELO
// class and the picture ids.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/records.h"
#include "app/setting_ids.h"
#include "app/texts.h"
#include "engine/files.h"
#include "online/online_rows.h"
#include "support/harness.h"

namespace bj {
namespace {

ChallengeGameRow game(std::optional<std::string> opponentID) {
    ChallengeGameRow g;
    g.gameID = "1";
    g.opponentID = std::move(opponentID);
    return g;
}

TEST(OnlineRows, PickOppNotTakesTheOpponentOfMostRecentGames) {
    struct Case {
        std::vector<std::optional<std::string>> opponents;
        std::string avoided;
    };
    const std::vector<Case> cases = {
        {{"A", "A", "A", "B"}, "A"},
        {{"A", "B", "A", "C", "A"}, "A"},  // 3 of 5
        {{"A", "B", "A", "B"}, ""},        // 2 of 4 is not more than half
        {{"A", "B"}, ""},                  // fewer than 3
        {{std::nullopt, "A", std::nullopt, "A", "A"}, "A"},
        // Only the first 15 games with an opponent count.
        {{"B", "C", "D", "E", "F", "G", "H", "A", "A", "A", "A", "A", "A", "A", "I", "A", "A"}, ""},
    };
    for (const Case& c : cases) {
        std::vector<ChallengeGameRow> games;
        for (const auto& o : c.opponents) games.push_back(game(o));
        EXPECT_EQ(pickOppNot(games), c.avoided);
    }
}

TEST(OnlineRows, StatusWordsFollowTheirOrder) {
    struct Case {
        int status, saw, meWon;
        std::string word;
    };
    const std::vector<Case> cases = {
        {9, 0, 2, STATUS_NEW},  {9, 0, 1, STATUS_NEW},  {0, 0, 0, STATUS_WAITING},
        {2, 0, 1, STATUS_DISC}, {9, 1, 3, STATUS_DRAW}, {9, 1, 1, STATUS_WON},
        {9, 1, 2, STATUS_LOST},
    };
    for (const Case& c : cases) {
        ChallengeGameRow g = game(std::nullopt);
        g.status = c.status, g.saw = c.saw, g.meWon = c.meWon;
        EXPECT_EQ(statusWord(g).word, c.word) << c.status << " " << c.saw << " " << c.meWon;
    }
    ChallengeGameRow waiting = game(std::nullopt);
    waiting.opponent = "Bob";
    EXPECT_EQ(opponentColumn(waiting), UNKNOWN_OPPONENT);
    waiting.status = 1;
    EXPECT_EQ(opponentColumn(waiting), DISCONNECTED_OPPONENT);
}

// With the row's ELO field 12: a host sees -12 and its opponent +12, a joiner the other way
// round; the player who left a game loses 20, the one who stayed nothing.
TEST(OnlineRows, TheResultSeesTheRatingFromTheSeat) {
    ChallengeGameRow g = game("7");
    g.status = 9, g.ELO = 12, g.myELO = 1500, g.opponentELO = 1600;
    g.opponent = "Bob", g.myHands = 10, g.myScore = 1100, g.opponentHands = 9;
    g.isHost = 1;
    TempResultRecord host = resultOf(g, "Ann");
    EXPECT_EQ(host[1].gameELO, "-12");
    EXPECT_EQ(host[1].ELO, "1488");
    EXPECT_EQ(host[2].gameELO, "12");
    EXPECT_EQ(host[2].ELO, "1612");
    EXPECT_EQ(host[2].name, "Bob");
    g.isHost = 0;
    TempResultRecord joiner = resultOf(g, "Ann");
    EXPECT_EQ(joiner[1].gameELO, "12");
    EXPECT_EQ(joiner[2].gameELO, "-12");

    struct Case {
        int status, isHost;
        std::string change;
    };
    for (const Case& c : std::vector<Case>{{1, 1, "-20"},
                                           {1, 0, "0"},
                                           {2, 0, "-20"},
                                           {2, 1, "0"},
                                           {3, 1, "-20"},
                                           {3, 0, "-20"}}) {
        g.status = c.status, g.isHost = c.isHost;
        TempResultRecord r = resultOf(g, "Ann");
        EXPECT_EQ(r[1].gameELO, c.change) << c.status << " " << c.isHost;
        EXPECT_EQ(r[2].hands, "-");
        EXPECT_EQ(r[2].name, "");
    }
    g.status = 0;
    EXPECT_FALSE(resultOf(g, "Ann").hasOpponent);
}

// The win coins of a game are paid once, however often its result is shown as new.
TEST(OnlineRows, WinCoinsArePaidOncePerGame) {
    harness::Harness h;
    resetAppState();
    info[INFO_COINS] = 10;
    EXPECT_TRUE(payChallengeWin("41"));
    EXPECT_FALSE(payChallengeWin("41"));
    EXPECT_TRUE(payChallengeWin("42"));
    EXPECT_EQ(info[INFO_COINS], 10 + 2 * CHALLENGE_WIN_COINS);
    EXPECT_TRUE(challengeWinPaid("41"));
    EXPECT_FALSE(payChallengeWin(""));
    resetAppState();
}

BoardRow row(std::string value, std::optional<double> no = 1, std::string id = "9") {
    BoardRow r;
    r.no = no, r.value = std::move(value), r.id = std::move(id);
    return r;
}

TEST(OnlineRows, TopTwentySharesPlacesBetweenEqualValues) {
    EXPECT_EQ(boardPlaces({row("900"), row("850"), row("850"), row("800")}, BOARD_TOP20),
              (std::vector<int>{1, 2, 2, 4}));
    EXPECT_EQ(boardPlaces({row("7"), row("7"), row("7"), row("7"), row("6")}, BOARD_TOP20),
              (std::vector<int>{1, 1, 1, 1, 5}));
    EXPECT_EQ(boardPlaces({row("9", 57), row("9", 58)}, BOARD_MY_POSITION),
              (std::vector<int>{57, 58}));
    EXPECT_EQ(boardPlaces({row("9", std::nullopt), row("9")}, BOARD_TOP20),
              (std::vector<int>{0, 2}));
}

TEST(OnlineRows, TheOwnRowIsTheLastWithThePlayersId) {
    std::vector<BoardRow> rows{row("1", 1, "5"), row("1", 2, "123"), row("1", 3, "123")};
    EXPECT_EQ(ownRowIndex(rows, "123"), 3);
    EXPECT_EQ(ownRowIndex(rows, "12"), 0);
    EXPECT_EQ(ownRowIndex(rows, ""), 0);
    EXPECT_EQ(rowScroll(10), 1280);
    EXPECT_EQ(rowScroll(7), 800);
    EXPECT_EQ(rowScroll(2), 0);
    EXPECT_EQ(placeText(2), "2. place");
}

TEST(OnlineRows, EloClasses) {
    const std::vector<std::pair<double, std::string>> cases = {{1199, "NOVICE"},
                                                               {1200, "CLASS D"},
                                                               {1500, "CLASS C"},
                                                               {2299, "CANDIDATE MASTER"},
                                                               {2300, "INTERNATIONAL MASTER"},
                                                               {2400, "GRANDMASTER"}};
    for (const auto& [elo, title] : cases) EXPECT_EQ(eloClass(elo), title) << elo;
}

// A social id goes into a picture address only when it is plain id characters.
TEST(OnlineRows, OnlyPlainSocialIdsMakePictureAddresses) {
    EXPECT_EQ(plainSocialId(std::string("1000123_ab-C")), "1000123_ab-C");
    for (const std::string bad : {"NULL", "", "../etc", "1/2", "1?a=b", "a b", "x%2F", "1#"})
        EXPECT_EQ(plainSocialId(bad), std::nullopt) << bad;
    EXPECT_EQ(plainSocialId(std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace bj
