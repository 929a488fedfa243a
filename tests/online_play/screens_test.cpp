// The lobby's list in every status, the result screen's presentations and its coins, and the
// profile, from scripted replies (odd rows the real server never sends among them).
#include "online_play/play_fixture.h"

#include "support/coins_store.h"
#include "support/shown.h"

namespace bj::testkit {
namespace {

const std::string L = "challengeMode.";
const std::string W = "declareWinner.";

// A game-list row: id, opponent, status, host, date, saw, ELO, my score, hands, ELO, the
// opponent's score, hands, ELO, meWon, isHost, country, social id, opponent id.
nlohmann::json gameRow(int id, const std::string& opponent, int status, int saw, int meWon,
                       const std::string& opponentID = "8") {
    return nlohmann::json::array({id, opponent, status, "1", "2024-06-01 10:00:00", saw, 12, 1100,
                                  10, 1500, 900, 9, 1510, meWon, 1, 12, "NULL",
                                  status == 0 ? nlohmann::json() : nlohmann::json(opponentID)});
}

std::string gameList(const std::vector<nlohmann::json>& rows) {
    nlohmann::json list = rows;
    list.push_back(nlohmann::json::array({rows.size()}));
    return list.dump();
}

class Screens : public OnlinePlay {
protected:
    void SetUp() override {
        OnlinePlay::SetUp();
        logIn();
    }
};

// Every status word with its opponent column, the scroll hint for six games, malformed rows
// skipped and a name of 40 letters cut.
TEST_F(Screens, TheLobbyListsEveryStatus) {
    const std::string longName(40, 'x');
    scriptReply(PHP_URL_SELECT_GAME, test::Reply::text(gameList({
                                         gameRow(6, "Ned", 9, 0, 2),
                                         gameRow(5, "", 0, 0, 0),
                                         gameRow(4, "Dee", 2, 1, 1),
                                         nlohmann::json::array({"broken"}),
                                         gameRow(3, "Drew", 9, 1, 3),
                                         nlohmann::json("not a row"),
                                         gameRow(2, longName, 9, 1, 1),
                                         gameRow(1, "Lou", 9, 1, 2),
                                     })));
    open(SCENE_CHALLENGE_MODE);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"NEW!", "Ned"},
        {"WAITING", "???"},
        {"DISC.", DISCONNECTED_OPPONENT},
        {"DRAW", "Drew"},
        {"WON", std::string(23, 'x')},
        {"LOST", "Lou"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::string row = L + "row" + std::to_string(i + 1);
        EXPECT_EQ(textOf(row + ".status"), expected[i].first) << row;
        EXPECT_EQ(h.findAs<engine::Text>(row + ".opponent")->text(), expected[i].second) << row;
    }
    EXPECT_FALSE(h.find(L + "row7.status"));
    EXPECT_FALSE(h.capture("online_play/lobby-every-status.png").empty());
}

// A hostile list of 10,000 games: the lobby keeps its newest GAME_LIST_ROWS, builds only the rows
// near the view, and a row scrolled to acts on a touch at once.
TEST_F(Screens, TheLobbyKeepsItsPageOfAHugeList) {
    std::vector<nlohmann::json> rows;
    for (int k = 10000; k >= 1; --k) rows.push_back(gameRow(k, "G" + std::to_string(k), 9, 1, 1));
    scriptReply(PHP_URL_SELECT_GAME, test::Reply::text(gameList(rows)));
    open(SCENE_CHALLENGE_MODE);
    auto built = [&] {
        std::vector<int> found;
        for (int i = 1; i <= 10000; ++i)
            if (h.find(L + "row" + std::to_string(i) + ".eye")) found.push_back(i);
        return found;
    };
    EXPECT_EQ(h.findAs<engine::Text>(L + "row1.opponent")->text(), "G10000");
    EXPECT_LE(built().size(), 20u);
    auto list = h.findAs<engine::ScrollView>(L + "list");
    EXPECT_EQ(list->contentHeight(), 60.0 * GAME_LIST_ROWS - 10);
    list->scrollToY(-1e9, 300);
    h.advance(400);
    ASSERT_FALSE(built().empty());
    EXPECT_EQ(built().back(), int(GAME_LIST_ROWS));
    EXPECT_FALSE(h.find(L + "row1.eye"));
    EXPECT_FALSE(h.capture("online_play/lobby-huge-list-end.png").empty());
    ASSERT_TRUE(h.tap(L + "row100.eye"));
    settle();
    EXPECT_EQ(engine::scene::currentScene(), SCENE_DECLARE_WINNER);
    EXPECT_EQ(tempResult[1].gameID, "9901");
}

// A list reply that cannot be read leaves the buttons off; "[]" and one element show the empty
// text.
TEST_F(Screens, TheLobbyListFailures) {
    struct Case {
        std::optional<test::Reply> reply;
        std::string alertTitle;  // empty: none, the empty-list text
    };
    const std::vector<Case> cases = {
        {std::nullopt, ERROR},
        {test::Reply::text("e2"), ERROR + " (e2)"},
        {test::Reply::text("<html>down</html>"), ERROR},
        {test::Reply::text("[]"), ""},
        {test::Reply::text("[[0]]"), ""},
    };
    for (const Case& c : cases) {
        scriptReply(PHP_URL_SELECT_GAME, c.reply);
        open(SCENE_CHALLENGE_MODE);
        std::vector<test::Shown> shown = alerts();
        if (c.alertTitle.empty()) {
            EXPECT_TRUE(shown.empty());
            EXPECT_EQ(textOf(L + "empty"), upper(NO_GAMES_YET));
            EXPECT_EQ(h.find(L + "start")->alpha, 1);
        } else {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].title, c.alertTitle);
            EXPECT_EQ(h.find(L + "start")->alpha, 0.5);
        }
        open(SCENE_MAIN_MENU);
    }
}

// A result shown as new twice (its seen mark lost on the way) pays its 5 coins once; a loss
// and a draw pay nothing; a waiting game sends no seen mark.
TEST_F(Screens, TheResultScreensPresentationsAndCoins) {
    scriptReply(PHP_URL_UPDATE_GAME_SEEN, test::Reply::text("OK"));
    auto show = [&](int meWon, int saw, int status, const std::string& id) {
        ChallengeGameRow g =
            *readChallengeGameRow(gameRow(std::stoi(id), "Bob", status, saw, meWon));
        tempResult = resultOf(g, me.username);
        open(SCENE_DECLARE_WINNER);
        h.advance(15000);
    };
    const double coins = info[INFO_COINS];
    show(CHALLENGE_WON, 0, 9, "31");
    show(CHALLENGE_WON, 0, 9, "31");
    EXPECT_EQ(info[INFO_COINS], coins + CHALLENGE_WIN_COINS);
    EXPECT_NEAR(h.find(W + "medal")->x, engine::display::contentCenterX() - 140, 0.5);
    EXPECT_NEAR(h.find(W + "medal")->y, 150, 0.5);
    show(2, 0, 9, "32");
    EXPECT_NEAR(h.find(W + "medal")->x, engine::display::contentCenterX() + 140, 0.5);
    show(CHALLENGE_DRAW, 0, 9, "33");
    EXPECT_NEAR(h.find(W + "medal")->x, engine::display::contentCenterX(), 0.5);
    EXPECT_EQ(info[INFO_COINS], coins + CHALLENGE_WIN_COINS);
    EXPECT_EQ(scripted.count(PHP_URL_UPDATE_GAME_SEEN), 4u);

    show(CHALLENGE_WON, 1, 9, "34");  // seen: no arrow, the medal falls to the winner
    EXPECT_FALSE(h.find(W + "arrow"));
    EXPECT_NEAR(h.find(W + "medal")->x, engine::display::contentCenterX() - 140, 0.5);
    EXPECT_EQ(info[INFO_COINS], coins + CHALLENGE_WIN_COINS);
    EXPECT_FALSE(h.capture("online_play/result-seen.png").empty());

    show(0, 0, 0, "35");  // waiting
    EXPECT_EQ(scripted.count(PHP_URL_UPDATE_GAME_SEEN), 5u);
    EXPECT_FALSE(h.find(W + "medal"));
    EXPECT_EQ(h.findAs<engine::Text>(W + "name2")->text(), NO_NAME);
    EXPECT_EQ(textOf(W + "bankroll2"), "?");
    EXPECT_FALSE(h.capture("online_play/result-waiting.png").empty());
    std::vector<test::Received> seen = scripted.received(PHP_URL_UPDATE_GAME_SEEN);
    EXPECT_EQ(seen[0].field("playerID"), me.id);
    EXPECT_EQ(seen[0].field("id"), "31");
}

// Hands 9 against 12 colour the 9; an opponent id that is no plain id fetches no picture.
TEST_F(Screens, TheResultMarksTooFewHands) {
    nlohmann::json row = gameRow(40, "Bob", 9, 1, 2);
    row[16] = "../../x";
    ChallengeGameRow g = *readChallengeGameRow(row);
    g.myHands = 9, g.opponentHands = 12;
    tempResult = resultOf(g, me.username);
    open(SCENE_DECLARE_WINNER);
    h.advance(6000);
    EXPECT_EQ(textOf(W + "hands1"), "9");
    EXPECT_EQ(engine::pendingRequests(), 0u);
}

// The profile: rating, class and record from the server, the flag of no country with its hint,
// and the promo coins collected once although the button was pressed twice.
TEST_F(Screens, TheProfileShowsTheRecordAndPaysPromoCoinsOnce) {
    me.country = "";
    scriptReply(PHP_URL_ELO, test::Reply::text("[[1650, 3, 2, 1, 4, 10, 25]]"));
    scriptReply(PHP_URL_UPDATE_COINS, test::Reply::text("OK"));
    open(SCENE_ONLINE_ME);
    EXPECT_EQ(textOf("onlineMe.class"), "CLASS B");
    EXPECT_EQ(textOf("onlineMe.elo"), "ELO: 1650");
    EXPECT_EQ(textOf("onlineMe.record"), "WIN: 3  LOSS: 2  TIE: 1  DISC: 4");
    EXPECT_TRUE(h.isShown("onlineMe.chooseCountry"));
    EXPECT_FALSE(h.find("onlineMe.picture"));
    // The promo button stands along the left edge, turned a quarter.
    auto promo = h.find("onlineMe.promo");
    ASSERT_NE(promo, nullptr);
    EXPECT_EQ(promo->rotation, 90);
    EXPECT_EQ(promo->x, -Global.visakX + 50);
    EXPECT_FALSE(h.capture("online_play/profile.png").empty());
    const double coins = info[INFO_COINS];
    ASSERT_TRUE(h.tap("onlineMe.promo"));
    ASSERT_TRUE(h.tap("onlineMe.promo"));
    settle();
    EXPECT_EQ(info[INFO_COINS], coins + 25);
    std::vector<test::Shown> shown = alerts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "You got 25 coins.");
    EXPECT_EQ(scripted.count(PHP_URL_UPDATE_COINS), 2u);

    scriptReply(PHP_URL_ELO, test::Reply::text("[]"));
    open(SCENE_ONLINE_ME);
    EXPECT_EQ(textOf("onlineMe.class"), "CLASS C");
    EXPECT_EQ(textOf("onlineMe.record"), "WIN: 0  LOSS: 0  TIE: 0  DISC: 0");
}

// Coins the server has marked collected are the player's even when the profile was left before
// its "OK" arrived: credited and stored on the screen shown by then.
TEST_F(Screens, PromoCoinsAreCreditedAfterTheProfileWasLeft) {
    setCoins(40, 0);
    Global.actionAfterLogin = AFTER_LOGIN_CHALLENGE;
    scriptReply(PHP_URL_ELO, test::Reply::text("[[1650, 3, 2, 1, 4, 10, 25]]"));
    scriptReply(PHP_URL_UPDATE_COINS, test::Reply::slow("OK", 400));
    scriptReply(PHP_URL_SELECT_GAME, test::Reply::text("[]"));
    open(SCENE_ONLINE_ME);
    ASSERT_TRUE(h.tap("onlineMe.promo"));
    h.pressBack();
    ASSERT_TRUE(settleUntil(h, [] {
        return engine::scene::currentScene() == SCENE_CHALLENGE_MODE && info[INFO_COINS] != 40;
    }));
    settle();
    EXPECT_EQ(info[INFO_COINS], 65);
    EXPECT_EQ(storedCoins().first, 65);
    std::vector<test::Shown> shown = alerts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "You got 25 coins.");
}

// Numbers out of range in a rating reply: promo coins beyond any grant are none (no button, no
// coins), a rating or a count out of range leaves the texts empty.
TEST_F(Screens, TheProfileRefusesNumbersOutOfRange) {
    struct Case {
        const char* reply;
        const char* elo;  // the ELO line shown
        bool promo;
    };
    const Case cases[] = {
        {"[[1650, 3, 2, 1, 4, 10, 1e308]]", "ELO: 1650", false},
        {"[[1650, 3, 2, 1, 4, 10, -5]]", "ELO: 1650", false},
        {"[[1650, 3, 2, 1, 4, 10, 2.5]]", "ELO: 1650", false},
        {"[[1650, 3, 2, 1, 4, 10, 100000]]", "ELO: 1650", true},
        {"[[1e308, 3, 2, 1, 4, 10, 0]]", "", false},
        {"[[1650, 12147483647, 2, 1, 4, 10, 0]]", "", false},
        {"[[1650, -1, 2, 1, 4, 10, 0]]", "", false},
    };
    for (const Case& c : cases) {
        scriptReply(PHP_URL_ELO, test::Reply::text(c.reply));
        open(SCENE_ONLINE_ME);
        EXPECT_EQ(textOf("onlineMe.elo"), c.elo) << c.reply;
        EXPECT_EQ(bool(h.find("onlineMe.promo")), c.promo) << c.reply;
        open(SCENE_MAIN_MENU);
    }
}

}  // namespace
}  // namespace bj::testkit
