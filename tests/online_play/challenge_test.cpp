// One challenge end to end between the app and a second player on the loopback server: the
// lobby's list, START GAME as host and as joiner on one 208-card shoe, the countdown into the
// table, the score through the main menu, the result screen and its coins.
#include "engine/bitmap_text.h"
#include "online_play/play_fixture.h"

namespace bj::testkit {
namespace {

const std::string L = "challengeMode.";

class Challenge : public OnlinePlay {};

// The app hosts, Bob joins on the app's shoe; both score, the app wins; the lobby shows "New!",
// the result screen both sides, the medal on the player's side, +5 coins once, and "Won" after.
TEST_F(Challenge, TheAppHostsAndWins) {
    logIn();
    RemotePlayer bob = remote("200000000000002", "Bob");
    bob.create("12");
    open(SCENE_CHALLENGE_MODE);
    EXPECT_EQ(textOf(L + "empty"), upper(NO_GAMES_YET));
    press(L + "start");
    EXPECT_EQ(me.isHost, 1);
    ASSERT_FALSE(me.gameID.empty());
    const std::vector<int> shoe = pileOf();
    ASSERT_EQ(shoe.size(), 208u);
    countdown();
    settle();
    EXPECT_EQ(engine::scene::currentScene(), SCENE_GAME);
    EXPECT_EQ(me.status, P_PLAYING);
    EXPECT_EQ(pileOf(), shoe);  // the table deals the posted shoe, unshuffled

    nlohmann::json joined = bob.insertGame(reversedShoe());
    ASSERT_EQ(joined[0], 0);
    EXPECT_EQ(std::to_string(joined[1].get<long long>()), me.gameID);
    EXPECT_EQ(readChallengeShoe(joined[2].get<std::string>()), shoe);  // the host's shoe
    EXPECT_EQ(bob.score(me.gameID, 900, 12), "OK");

    playOutTheTable();
    EXPECT_EQ(engine::scene::currentScene(), SCENE_CHALLENGE_MODE);  // after the score's "OK"
    EXPECT_EQ(offlineGameExists(), 0);
    EXPECT_EQ(textOf(L + "row1.status"), "NEW!");
    EXPECT_EQ(h.findAs<engine::Text>(L + "row1.opponent")->text(), "Bob");

    const double coins = info[INFO_COINS];
    press(L + "row1.eye");
    EXPECT_EQ(engine::scene::currentScene(), SCENE_DECLARE_WINNER);
    EXPECT_EQ(info[INFO_COINS], coins + CHALLENGE_WIN_COINS);  // at entry, before the arrow
    h.advance(9000);
    auto medal = h.find("declareWinner.medal");
    ASSERT_TRUE(medal);
    EXPECT_LT(medal->x, engine::display::contentCenterX());  // the player's side
    EXPECT_EQ(h.findAs<engine::Text>("declareWinner.name1")->text(), "Ann");
    EXPECT_EQ(h.findAs<engine::Text>("declareWinner.name2")->text(), "Bob");
    EXPECT_EQ(textOf("declareWinner.bankroll1"), "1000");
    EXPECT_EQ(textOf("declareWinner.hands1"), "0");
    EXPECT_EQ(textOf("declareWinner.bankroll2"), "960");
    EXPECT_EQ(textOf("declareWinner.hands2"), "12");
    EXPECT_EQ(textOf("declareWinner.change1"), "+16");  // equal ratings, K = 32
    EXPECT_EQ(textOf("declareWinner.change2"), "-16");
    EXPECT_EQ(textOf("declareWinner.entry1"), "1500");
    h.advance(4000);  // the last characters have landed
    EXPECT_FALSE(h.capture("online_play/result-new-won.png").empty());

    h.pressBack();
    settle();
    EXPECT_EQ(engine::scene::currentScene(), SCENE_CHALLENGE_MODE);
    EXPECT_EQ(textOf(L + "row1.status"), "WON");  // the seen mark arrived
    EXPECT_EQ(info[INFO_COINS], coins + CHALLENGE_WIN_COINS);
}

// Bob hosts with his shoe; the app joins and deals from it, scores, and Bob leaves: his
// disconnect and the app's score reach the server and the lobby shows "Disc.".
TEST_F(Challenge, TheAppJoinsOnTheHostsShoe) {
    logIn();
    RemotePlayer bob = remote("200000000000002", "Bob");
    bob.create();
    nlohmann::json hosted = bob.insertGame(reversedShoe());
    ASSERT_EQ(hosted[0], 1);
    const std::string game = std::to_string(hosted[1].get<long long>());

    open(SCENE_CHALLENGE_MODE);
    EXPECT_EQ(textOf(L + "empty"), upper(NO_GAMES_YET));  // Bob's open game is not the app's
    press(L + "start");
    EXPECT_EQ(me.isHost, 0);
    EXPECT_EQ(me.gameID, game);
    EXPECT_EQ(pileOf(), reversedShoe());
    countdown();
    settle();
    EXPECT_EQ(engine::scene::currentScene(), SCENE_GAME);

    EXPECT_EQ(bob.disconnect(game), "OK");
    playOutTheTable();
    EXPECT_EQ(engine::scene::currentScene(), SCENE_CHALLENGE_MODE);
    EXPECT_EQ(textOf(L + "row1.status"), upper(STATUS_DISC));
    EXPECT_EQ(h.findAs<engine::Text>(L + "row1.opponent")->text(), DISCONNECTED_OPPONENT);
    nlohmann::json bobs = bob.games();
    EXPECT_EQ(bobs[0][2], 1);      // the host left
    EXPECT_EQ(bobs[0][10], 1000);  // the app's score, seen from Bob's side

    press(L + "row1.eye");
    h.advance(4000);
    EXPECT_TRUE(h.isShown("declareWinner.disconnected"));
    // The banner's letters stand in a zigzag: each one on the other side of the line.
    auto banner = h.findAs<engine::BitmapText>("declareWinner.disconnected");
    ASSERT_TRUE(banner && banner->charCount() > 2);
    for (std::size_t i = 0; i + 1 < banner->charCount(); ++i)
        EXPECT_NE(banner->charSlot(i)->y, banner->charSlot(i + 1)->y) << i;
    EXPECT_EQ(banner->charSlot(0)->y, banner->charSlot(2)->y);
    EXPECT_EQ(textOf("declareWinner.hands1"), "-");
    EXPECT_EQ(textOf("declareWinner.entry1"), "1500");
    EXPECT_FALSE(h.find("declareWinner.change1"));  // Bob left, not the app: no -20 here
    EXPECT_FALSE(h.capture("online_play/result-disconnected.png").empty());
}

// Leaving the table before its clock ends reaches the server as the joiner's disconnect; the
// lobby shows the game as "Disc." and its result -20 for the player.
TEST_F(Challenge, LeavingTheTableIsADisconnect) {
    logIn();
    RemotePlayer bob = remote("200000000000002", "Bob");
    bob.create();
    const std::string game = std::to_string(bob.insertGame(reversedShoe())[1].get<long long>());
    open(SCENE_CHALLENGE_MODE);
    press(L + "start");
    countdown();
    settle();
    ASSERT_EQ(engine::scene::currentScene(), SCENE_GAME);
    h.advance(3000);
    ASSERT_TRUE(h.tap("game.menu"));
    h.advance(700);
    ASSERT_TRUE(h.tap("game.menu.1"));
    h.advance(300);
    ASSERT_TRUE(h.tap("msgBox.button1"));
    settle();
    EXPECT_EQ(offlineGameExists(), 0);
    EXPECT_EQ(bob.games()[0][2], 2);  // the joiner left
    test::takeMessage(h);
    open(SCENE_CHALLENGE_MODE);
    EXPECT_EQ(textOf(L + "row1.status"), upper(STATUS_DISC));
    press(L + "row1.eye");
    h.advance(4000);
    EXPECT_EQ(textOf("declareWinner.change1"), "-20");
    EXPECT_EQ(textOf("declareWinner.entry1"), "1500");
    EXPECT_EQ(bob.score(game, 1000, 10), "OK");  // the host still plays his side out
}

// Leaving the lobby with the back key during the countdown reports the accepted game lost, and
// a game-start reply that comes after the lobby was left is reported lost too.
TEST_F(Challenge, AGameLeftBeforeTheTableIsReportedLost) {
    logIn();
    RemotePlayer bob = remote("200000000000002", "Bob");
    bob.create();
    open(SCENE_CHALLENGE_MODE);
    press(L + "start");
    h.advance(1000);
    const std::string first = me.gameID;
    h.tap(30, 30);  // the back button is off during the countdown
    h.advance(100);
    EXPECT_EQ(engine::scene::currentScene(), SCENE_CHALLENGE_MODE);
    h.pressBack();
    settle();
    EXPECT_EQ(engine::scene::currentScene(), SCENE_MAIN_MENU);
    EXPECT_EQ(me.status, 0);
    EXPECT_EQ(offlineGameExists(), 0);  // the server said OK to the disconnect
    std::vector<test::Shown> message = test::takeMessage(h);
    ASSERT_EQ(message.size(), 1u);
    EXPECT_EQ(message[0].text, "Challenge lost!");
    nlohmann::json joined = bob.insertGame(reversedShoe());
    EXPECT_EQ(joined[0], 1);  // nobody waits in the app's game: Bob opens his own

    // The loading layer tapped away, the lobby left, and then the server's acceptance arrives.
    scriptReply(PHP_URL_SELECT_GAME, test::Reply::text("[[0]]"));
    scriptReply(PHP_URL_INSERT_GAME, test::Reply::slow("[1, 77]", 400));
    open(SCENE_CHALLENGE_MODE);
    ASSERT_TRUE(h.tap(L + "start"));
    h.advance(50);
    engine::scene::gotoScene(SCENE_MAIN_MENU);
    settle();
    EXPECT_EQ(scripted.count(PHP_URL_INSERT_GAME), 1u);
    std::vector<test::Received> disco = scripted.received(PHP_URL_DISCO_GAME);
    ASSERT_EQ(disco.size(), 1u);
    EXPECT_EQ(disco[0].field("player"), me.id);
    EXPECT_EQ(disco[0].field("id"), "77");
    EXPECT_EQ(me.status, 0);
    EXPECT_EQ(offlineGameExists(), 0);
}

// A shoe that is not 208 distinct cards 1..208, or a game id that is no whole number, is not
// dealt from: "ERROR (e0)" and START GAME works again.
TEST_F(Challenge, AnUnusableGameStartIsRefused) {
    logIn();
    struct Case {
        const char* what;
        std::string reply;
    };
    std::vector<int> repeated = reversedShoe();
    repeated[5] = repeated[6];
    std::vector<int> outside = reversedShoe();
    outside[0] = 209;
    const std::vector<Case> cases = {
        {"a repeated card",
         "[0, 7, " + nlohmann::json(nlohmann::json(repeated).dump()).dump() + "]"},
        {"a card beyond 208",
         "[0, 7, " + nlohmann::json(nlohmann::json(outside).dump()).dump() + "]"},
        {"a short shoe", "[0, 7, \"[1,2,3]\"]"},
        {"a fractional game id", "[1, 7.5]"},
        {"a text game id", "[1, \"7; DROP\"]"},
        {"no array", "{\"isHost\": 1}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scriptReply(PHP_URL_SELECT_GAME, test::Reply::text("[[0]]"));
        scriptReply(PHP_URL_INSERT_GAME, test::Reply::text(c.reply));
        me.gameID.clear();
        open(SCENE_CHALLENGE_MODE);
        press(L + "start");
        std::vector<test::Shown> shown = alerts();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, ERROR + " (e0)");
        EXPECT_EQ(me.gameID, "");
        EXPECT_EQ(engine::scene::currentScene(), SCENE_CHALLENGE_MODE);
        EXPECT_EQ(h.find(L + "start")->alpha, 1);  // enabled again
        open(SCENE_MAIN_MENU);
    }
}

}  // namespace
}  // namespace bj::testkit
