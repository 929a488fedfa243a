// The boards against the loopback game server holding 60 players: places, the own row found by
// id and scrolled to, the country scope, the country board and a country's top five, the view
// state across visits and runs, and malformed rows.
#include "online_play/play_fixture.h"

#include <fstream>

#include "app/settings.h"
#include "common/utils.h"
#include "support/shown.h"

namespace bj::testkit {
namespace {

const std::string B = "leaderboard.";
constexpr int PLAYERS = 60;

class Boards : public OnlinePlay {
protected:
    void SetUp() override {
        OnlinePlay::SetUp();
        type_current.reset();
        world.reset();
        // Players 1..60 in countries 5 and 12 by turns; bankrolls fall two by two, so each
        // value is held by two players.
        for (int k = 1; k <= PLAYERS; ++k) {
            RemotePlayer p = remote(std::to_string(300000000000000 + k), "P" + std::to_string(k));
            p.create(k % 2 ? "5" : "12");
            p.call("/selectLeaderboard.php",
                   {{"player", p.id},
                    {"type", "1"},
                    {"leaderboardID", "2"},
                    {"score", std::to_string(100000 - 100 * ((k + 1) / 2))},
                    {"playerName", p.name},
                    {"world", "1"}});
            players.push_back(p);
        }
        // Ten rated games: odd players beat even ones.
        for (int k = 1; k <= 20; k += 2) {
            const RemotePlayer& a = players[k - 1];
            const RemotePlayer& b = players[k];
            std::string game = std::to_string(a.insertGame(reversedShoe())[1].get<long long>());
            b.insertGame(reversedShoe());
            a.score(game, 1500, 10);
            b.score(game, 900, 10);
        }
        logIn("400000000000001", "Ann", "5");
    }
    std::shared_ptr<engine::ScrollView> list(const std::string& prefix = B) {
        return h.findAs<engine::ScrollView>(prefix + "list");
    }
    std::string text(const std::string& name) {
        auto t = h.findAs<engine::Text>(name);
        return t ? t->text() : "<none>";
    }
    void openBoard(int board, std::optional<double> score = std::nullopt) {
        openLeaderboard(board, score);
        settle();
    }
    std::vector<RemotePlayer> players;
};

// Top 20 of the bankroll board: equal values share a place, the next value resumes at its
// index, medals on the first three rows; the list stays at the top.
TEST_F(Boards, TopTwentySharesPlaces) {
    type_current = BOARD_TOP20;
    world = true;
    openBoard(BOARD_BANKROLL, 1);
    const std::vector<std::string> places = {"1. place", "1. place", "3. place", "3. place",
                                             "5. place"};
    for (std::size_t i = 0; i < places.size(); ++i)
        EXPECT_EQ(text(B + "list.row" + std::to_string(i + 1) + ".place"), places[i]);
    EXPECT_TRUE(h.find(B + "list.row2.medal1"));
    EXPECT_TRUE(h.find(B + "list.row3.medal3"));
    EXPECT_TRUE(h.find(B + "list.row4.medal3"));  // a shared third place
    EXPECT_FALSE(h.find(B + "list.row5.medal3"));
    EXPECT_EQ(text(B + "list.row1.value"), CAPTION_MAX_BANKROLL + "99900");
    EXPECT_EQ(list()->contentY(), 0);
    EXPECT_FALSE(h.capture("online_play/board-top20.png").empty());
    // Twenty rows; the last ones are built once they come near the view.
    list()->scrollToY(-1e9, 300);
    h.advance(400);
    EXPECT_TRUE(h.find(B + "list.row20.place"));
    EXPECT_FALSE(h.find(B + "list.row21.place"));
}

// A first visit of a logged-in player opens "My position": the server's places, the own row
// (found by id, its name yellow, its tile opaque) scrolled near the top.
TEST_F(Boards, MyPositionScrollsToTheOwnRow) {
    openBoard(BOARD_BANKROLL, 100000 - 100 * 20 - 50);  // between places 40 and 41
    EXPECT_EQ(type_current, BOARD_MY_POSITION);
    EXPECT_EQ(world, true);
    EXPECT_EQ(text(B + "list.row10.name"), "Ann");
    EXPECT_EQ(text(B + "list.row10.place"), "41. place");
    auto name = h.findAs<engine::Text>(B + "list.row10.name");
    EXPECT_NEAR(name->fill.g, 215 / 255.0, 0.01);
    EXPECT_EQ(h.find(B + "list.row10.tile")->alpha, 1);
    EXPECT_NEAR(h.find(B + "list.row9.tile")->alpha, 0.9, 1e-9);
    EXPECT_NEAR(list()->contentY(), -1280, 1);
    EXPECT_FALSE(h.capture("online_play/board-my-position.png").empty());
    // The first row, built again once it comes back near the view.
    list()->scrollToY(0, 300);
    h.advance(400);
    EXPECT_EQ(text(B + "list.row1.place"), "32. place");
    EXPECT_FALSE(h.find(B + "list.row1.medal1"));

    // My country keeps the player's country only; the choice is kept for the next visit and the
    // next run.
    ASSERT_TRUE(h.tap(B + "myCountry"));
    settle();
    EXPECT_EQ(world, false);
    for (int i = 1; i <= 20; ++i) {
        auto flag = h.findAs<engine::Image>(B + "list.row" + std::to_string(i) + ".flag");
        if (!flag) break;
        EXPECT_NE(flag->path().find("/5.jpg"), std::string::npos) << i;
    }
    open(SCENE_MAIN_MENU);
    openBoard(BOARD_CHALLENGE);
    EXPECT_EQ(type_current, BOARD_MY_POSITION);
    EXPECT_EQ(world, false);
    saveData();
    type_current.reset();
    world.reset();
    loadData();
    EXPECT_EQ(type_current, BOARD_MY_POSITION);
    EXPECT_EQ(world, false);
}

// The country board ranks the countries by their best players; "My country" scrolls to the
// player's, a flag opens that country's top five, which counts places by order.
TEST_F(Boards, TheCountryBoardAndATopFive) {
    open(SCENE_LEADERBOARD_COUNTRY);
    EXPECT_EQ(type_current, BOARD_TOP20);
    EXPECT_EQ(text("leaderboardCountry.list.row1.name"), countryTitle(5));  // the winners' country
    EXPECT_EQ(text("leaderboardCountry.list.row2.name"), countryTitle(12));
    EXPECT_EQ(text("leaderboardCountry.list.row2.place"), "2. place");
    EXPECT_TRUE(h.find("leaderboardCountry.list.row1.medal1"));
    EXPECT_FALSE(h.capture("online_play/board-countries.png").empty());
    ASSERT_TRUE(h.tap("leaderboardCountry.myCountry"));
    h.advance(1100);
    EXPECT_EQ(type_current, BOARD_MY_POSITION);
    EXPECT_EQ(h.findAs<engine::ScrollView>("leaderboardCountry.list")->contentY(), 0);  // index 1

    ASSERT_TRUE(h.tap("leaderboardCountry.list.row2.flag"));
    settle();
    EXPECT_EQ(engine::scene::currentScene(), SCENE_TOP5_COUNTRY);
    EXPECT_EQ(countryChosen, 12);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(text("top5Country.list.row" + std::to_string(i) + ".place"),
                  placeText(i));  // equal ratings do not share a place here
    EXPECT_FALSE(h.find("top5Country.list.row6.place"));
    EXPECT_FALSE(h.capture("online_play/board-top5.png").empty());
    h.pressBack();
    settle();
    EXPECT_EQ(engine::scene::currentScene(), SCENE_LEADERBOARD_COUNTRY);
}

// Malformed rows are skipped without a crash; the good ones are drawn in their slots.
TEST_F(Boards, MalformedRowsAreSkipped) {
    const std::vector<std::pair<const char*, std::string>> rows = {
        {"not an array", "\"x\""},
        {"too short", "[1, \"A\"]"},
        {"a place that is text", "[\"first\", \"A\", \"10\", \"1\"]"},
        {"a name that is a number", "[1, 5, \"10\", \"1\"]"},
        {"no id", "[1, \"A\", \"10\", null]"},
        {"a country beyond the table", "[2, \"Good\", \"9\", \"7\", \"NULL\", 500]"},
        {"a social id with a path", "[3, \"Path\", \"8\", \"8\", \"../../etc\", 5]"},
        {"a name of 40 bytes", "[4, \"" + std::string(40, 'n') + "\", \"7\", \"9\", \"0\", 5]"},
        {"no place", "[null, \"Flag only\", \"6\", \"10\", null, 12]"},
    };
    std::string reply = "[";
    for (std::size_t i = 0; i < rows.size(); ++i) reply += (i ? "," : "") + rows[i].second;
    reply += "]";
    scriptReply(PHP_URL_SELECT_LEADERBOARD, test::Reply::text(reply));
    type_current = BOARD_TOP20;
    openBoard(BOARD_CHALLENGE);
    EXPECT_EQ(text(B + "list.row1.name"), "Good");
    EXPECT_NE(h.findAs<engine::Image>(B + "list.row1.flag")->path().find("/197.jpg"),
              std::string::npos);
    EXPECT_EQ(text(B + "list.row2.name"), "Path");
    EXPECT_EQ(text(B + "list.row3.name"), std::string(30, 'n'));
    EXPECT_FALSE(h.find(B + "list.row4.name"));  // no place: only the flag
    EXPECT_TRUE(h.find(B + "list.row4.flag"));
    EXPECT_FALSE(h.find(B + "list.row5.flag"));
    // Only the custom account's picture (its id) is asked for; the path never is.
    EXPECT_EQ(engine::pendingRequests(), 0u);

    for (const char* odd : {"e2", "{}", "garbage"}) {
        scriptReply(PHP_URL_SELECT_LEADERBOARD, test::Reply::text(odd));
        ASSERT_TRUE(h.tap(B + "top20"));
        settle();
        EXPECT_EQ(text(B + "list.row1.name"), "Good") << odd;  // the list stays as it was
    }
    std::vector<test::Shown> shown = alerts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, ERROR + " (e2)");
}

}  // namespace
}  // namespace bj::testkit

namespace bj::testkit {
namespace {

// Boards from a hostile stand-in server: far more rows than a board shows, numbers no game can
// give and pictures far larger than their place.
class HostileBoards : public OnlinePlay {
protected:
    void SetUp() override {
        OnlinePlay::SetUp();
        logIn();
        useScriptedServer();
        overrideSetting(SOCIAL_PICTURE_URL, pictures.url("/"));
        type_current = BOARD_TOP20;
        world = true;
    }
    // The rows of the list that have objects now.
    std::vector<int> builtRows(const std::string& prefix, int upTo) {
        std::vector<int> built;
        for (int i = 1; i <= upTo; ++i)
            if (h.find(prefix + ".row" + std::to_string(i) + ".flag")) built.push_back(i);
        return built;
    }
    void scrollToEnd(const std::string& list) {
        h.findAs<engine::ScrollView>(list)->scrollToY(-1e9, 300);
        h.advance(400);
    }
    std::string text(const std::string& name) {
        auto t = h.findAs<engine::Text>(name);
        return t ? t->text() : "<none>";
    }
    test::LoopbackServer pictures;
};

std::string countryRows(int n) {
    nlohmann::json rows = nlohmann::json::array();
    for (int k = 0; k < n; ++k) rows.push_back({k % 196 + 1, std::to_string(3000 - k / 10)});
    return rows.dump();
}

std::string playerRows(int n, const std::string& fbID = "NULL") {
    nlohmann::json rows = nlohmann::json::array();
    for (int k = 1; k <= n; ++k)
        rows.push_back({k, "P" + std::to_string(k), std::to_string(2000 - k % 500),
                        std::to_string(500000 + k), fbID, 5});
    return rows.dump();
}

// A country board of 10,000 rows keeps one row per country of the table and builds only the
// rows near the view; scrolled to its end, the last row is built and a tap on it acts at once.
TEST_F(HostileBoards, ACountryBoardOfTenThousandRows) {
    const std::string L = "leaderboardCountry.list";
    scripted.answer(PHP_URL_SELECT_LEADERBOARD_COUNTRY, test::Reply::text(countryRows(10000)));
    open(SCENE_LEADERBOARD_COUNTRY);
    EXPECT_EQ(text(L + ".row1.name"), countryTitle(1));
    std::vector<int> built = builtRows(L, 10000);
    ASSERT_FALSE(built.empty());
    EXPECT_EQ(built.front(), 1);
    EXPECT_LE(built.size(), 8u);
    auto list = h.findAs<engine::ScrollView>(L);
    EXPECT_EQ(list->contentHeight(), 120 + 160 * COUNTRY_BOARD_ROWS);
    EXPECT_FALSE(h.capture("online_play/board-countries-hostile.png").empty());

    scrollToEnd(L);
    built = builtRows(L, 10000);
    ASSERT_FALSE(built.empty());
    EXPECT_EQ(built.back(), int(COUNTRY_BOARD_ROWS));
    EXPECT_LE(built.size(), 8u);
    EXPECT_FALSE(h.find(L + ".row1.flag"));  // scrolled far away: its objects went
    EXPECT_FALSE(h.capture("online_play/board-countries-hostile-end.png").empty());
    scripted.answer(PHP_URL_SELECT_LEADERBOARD_COUNTRY, test::Reply::text("[]"));
    ASSERT_TRUE(h.tap(L + ".row197.flag"));
    settle();
    EXPECT_EQ(engine::scene::currentScene(), SCENE_TOP5_COUNTRY);
    EXPECT_EQ(countryChosen, 1);  // row 197 of the reply: 196 % 196 + 1
}

// A player board of 10,000 rows keeps its page of 20; rows with places or values no board can
// hold are skipped, and a tap acts at once.
TEST_F(HostileBoards, APlayerBoardOfTenThousandRowsAndOddNumbers) {
    const std::string L = "leaderboard.list";
    scripted.answer(PHP_URL_SELECT_LEADERBOARD, test::Reply::text(playerRows(10000)));
    openLeaderboard(BOARD_CHALLENGE);
    settle();
    EXPECT_EQ(text(L + ".row1.name"), "P1");
    EXPECT_LE(builtRows(L, 10000).size(), 8u);
    EXPECT_EQ(h.findAs<engine::ScrollView>(L)->contentHeight(), 120 + 160 * BOARD_PAGE_ROWS);
    scrollToEnd(L);
    EXPECT_EQ(builtRows(L, 10000).back(), int(BOARD_PAGE_ROWS));
    EXPECT_EQ(text(L + ".row20.name"), "P20");

    nlohmann::json odd = nlohmann::json::parse(R"([
        [12147483647, "Far", "1500", "1", "NULL", 5],
        [0, "Zero", "1500", "2", "NULL", 5],
        [1.5, "Half", "1500", "3", "NULL", 5],
        [1, "Huge", 1e308, "4", "NULL", 5],
        [1, "Long", "1500.00000000000000000000001", "5", "NULL", 5],
        [1, "Negative", "-3", "6", "NULL", 5],
        [2, "Good", "1600", "7", "NULL", 5]])");
    scripted.answer(PHP_URL_SELECT_LEADERBOARD, test::Reply::text(odd.dump()));
    ASSERT_TRUE(h.tap("leaderboard.top20"));
    settle();
    EXPECT_EQ(text(L + ".row1.name"), "Good");
    EXPECT_EQ(text(L + ".row1.place"), "1. place");
    EXPECT_FALSE(h.find(L + ".row2.flag"));
    h.pressBack();
    settle();
    EXPECT_EQ(engine::scene::currentScene(), SCENE_MAIN_MENU);
}

// Profile pictures: one far larger than its place is refused (the placeholder stays), one of the
// size asked for is shown.
TEST_F(HostileBoards, AHugePictureIsRefused) {
    std::string huge = harness::writePicture("huge.png", 4096, 4096, {200, 30, 30});
    std::string fit = harness::writePicture("fit.png", 150, 150, {30, 200, 30});
    auto bytes = [&](const std::string& name) {
        std::ifstream in(h.documentsDir() + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    pictures.answer("/huge/picture", test::Reply::text(bytes(huge)));
    pictures.answer("/fit/picture", test::Reply::text(bytes(fit)));
    nlohmann::json rows = nlohmann::json::parse(R"([
        [1, "Huge", "1700", "1", "huge", 5],
        [2, "Fit", "1600", "2", "fit", 5]])");
    scripted.answer(PHP_URL_SELECT_LEADERBOARD, test::Reply::text(rows.dump()));
    openLeaderboard(BOARD_CHALLENGE);
    settle();
    auto photo = [&](int row) {
        return h.findAs<engine::Image>("leaderboard.list.row" + std::to_string(row) + ".photo");
    };
    ASSERT_TRUE(photo(1));
    EXPECT_FALSE(photo(1)->isLoaded());
    EXPECT_TRUE(h.logContains("refused picture"));
    ASSERT_TRUE(photo(2));
    EXPECT_TRUE(photo(2)->isLoaded());
    EXPECT_FALSE(h.capture("online_play/board-pictures.png").empty());
}

class BoardOverlay : public OnlinePlay {};

// The achievements board over another screen: the player's points go with the first request
// only, the back key closes the overlay and gives the touches back.
TEST_F(BoardOverlay, OpensOverTheScreenAndClosesWithBack) {
    logIn();
    scriptReply(PHP_URL_SELECT_LEADERBOARD, test::Reply::text("[]"));
    type_current = BOARD_TOP20;
    world = true;
    for (AchievementEntry& a : achievements) a = AchievementEntry{};
    achievements[1] = {.destination = 2, .value = 1, .achValue = 10};
    openLeaderboard(BOARD_ACHIEVEMENTS, std::nullopt, true);
    settle();
    EXPECT_EQ(engine::scene::topOverlay(), SCENE_LEADERBOARD);
    EXPECT_EQ(Global.overlayOn, 1);
    ASSERT_TRUE(h.tap("leaderboard.myPosition"));
    settle();
    std::vector<test::Received> asked = scripted.received(PHP_URL_SELECT_LEADERBOARD);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].keys(), (std::vector<std::string>{"player", "type", "leaderboardID", "score",
                                                         "playerName", "world"}));
    EXPECT_EQ(asked[0].field("score"), "5");
    EXPECT_EQ(asked[0].field("leaderboardID"), "3");
    EXPECT_EQ(asked[0].field("type"), "1");
    EXPECT_EQ(asked[1].field("type"), "2");
    EXPECT_EQ(asked[1].keys().size(), 5u);  // no score after the first
    h.pressBack();
    settle();
    EXPECT_EQ(engine::scene::topOverlay(), engine::SceneId{});
    EXPECT_EQ(Global.overlayOn, 0);
    EXPECT_EQ(Global.overlayName, engine::SceneId{});
}

// The player's own value goes on the wire as a decimal integer, rounded as the bankroll is.
TEST_F(BoardOverlay, TheOwnValueIsSentAsAWholeNumber) {
    logIn();
    const std::pair<double, std::string> cases[] = {
        {1012.5, "1013"}, {1012.4, "1012"}, {1000, "1000"}, {0, "0"}, {99999999, "99999999"}};
    for (const auto& [value, sent] : cases) {
        scripted.clearReceived();
        scriptReply(PHP_URL_SELECT_LEADERBOARD, test::Reply::text("[]"));
        openLeaderboard(BOARD_BANKROLL, value, true);
        settle();
        std::vector<test::Received> asked = scripted.received(PHP_URL_SELECT_LEADERBOARD);
        ASSERT_EQ(asked.size(), 1u) << value;
        EXPECT_EQ(asked[0].field("score"), sent) << value;
        h.pressBack();
        settle();
    }
}

}  // namespace
}  // namespace bj::testkit
