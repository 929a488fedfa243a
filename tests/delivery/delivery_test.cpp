#include <gtest/gtest.h>

#include "app/names.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "app/settings.h"
#include "app/texts.h"
#include "common/delivery.h"
#include "common/msg_box.h"
#include "common/overlays.h"
#include "common/utils.h"
#include "engine/native.h"
#include "engine/network.h"
#include "engine/scene.h"
#include "store/db.h"
#include "store/pending.h"
#include "support/harness.h"
#include "support/servers.h"
#include "support/shown.h"

namespace bj {
namespace {

using test::GameServer;
using test::Reply;
using test::waitFor;

using test::Shown;

// The real app parts headless on the manual clock: the engine's alerts, the message box, the
// loading layer, a store in a fresh documents folder, and the loopback game server. Empty
// scenes stand for the main menu, the table and the challenge lobby.
class Delivery : public ::testing::Test {
protected:
    void SetUp() override {
        for (const auto& id : {SCENE_MAIN_MENU, SCENE_GAME, SCENE_CHALLENGE_MODE})
            engine::scene::registerScene(id, engine::SceneFunctions{});
        ASSERT_TRUE(openDB(h.documentsDir(), BJ_RESOURCE_DIR));
        ASSERT_EQ(offlineGameExists(), 0);
        server.useForApp();
        engine::forceNetworkStatus(true);
        engine::setDefaultRequestTimeout(300);
        me = MeRecord{};
        resetDelivery();
    }
    void TearDown() override {
        engine::cancelAllRequests();
        resetDelivery();
        me = MeRecord{};
        closeDB();
        engine::forceNetworkStatus(std::nullopt);
        engine::setDefaultRequestTimeout(0);
        reloadSettings();
    }

    // Every request sent so far has had its reply handled, and the screens have caught up.
    void repliesHandled() {
        ASSERT_TRUE(waitFor([] { return engine::pendingRequests() == 0; }));
        h.advance(600);
    }
    void storeFinished(const std::string& gameID, double bankroll, double hands) {
        ASSERT_TRUE(insertOfflineGame(gameID, "p42", bankroll, hands, 1, CHALLENGE_FINISHED));
    }
    void storeStarted(const std::string& gameID) {
        ASSERT_TRUE(insertOfflineGame(gameID, "p42", 0, 0, 0, CHALLENGE_IN_PROGRESS));
    }
    // Player p42 is playing challenge gameID, whose row says it is under way.
    void playingChallenge(const std::string& gameID) {
        storeStarted(gameID);
        me.id = "p42";
        me.gameID = gameID;
        me.status = P_PLAYING;
    }
    std::size_t sent() const {
        return server.count(PHP_URL_SCORE_GAME) + server.count(PHP_URL_DISCO_GAME);
    }
    void showScene(engine::SceneId id) {
        engine::scene::gotoScene(id);
        h.advance(10);
        ASSERT_EQ(engine::scene::currentScene(), id);
    }

    std::vector<Shown> alerts() { return test::takeAlerts(h); }
    std::vector<Shown> messages() { return test::takeMessage(h); }

    harness::Harness h;
    GameServer server;
};

// A stored result of bankroll 700 after 12 hands is sent as score 760, keys in order.
TEST_F(Delivery, StoredScoreCarriesTheHandsBonus) {
    storeFinished("g7", 700, 12);
    checkOfflineGames();
    repliesHandled();
    auto got = server.received(PHP_URL_SCORE_GAME);
    ASSERT_EQ(got.size(), 1u);
    using Fields = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(got[0].fields,
              (Fields{{"id", "g7"}, {"score", "760"}, {"hands", "12"}, {"playerID", "p42"}}));
    EXPECT_EQ(offlineGameExists(), 0);
    EXPECT_TRUE(alerts().empty());
}

// Each reply form of the score endpoint, sent loud and quiet: only "OK" (trimmed) deletes the
// row; a loud sender alerts the rest, a quiet one shows nothing.
TEST_F(Delivery, ScoreRepliesLoudAndQuiet) {
    struct Case {
        const char* what;
        Reply reply;
        bool deleted;
        std::string loudAlert;  // "" for none
    };
    const std::vector<Case> cases = {
        {"OK", Reply::text("OK"), true, ""},
        {"OK with blanks and a line end", Reply::text(" OK\n"), true, ""},
        {"an error code", Reply::text("e3"), false, "e3"},
        {"an error code with status 500", Reply::text("e1", 500), false, "e1"},
        {"garbage", Reply::text("<html>Fatal error</html>"), false, SERVER_DOWN},
        {"a redirect", Reply::text("", 302), false, SERVER_DOWN},
        {"a reply after the timeout", Reply::slow("OK", 2000), false, NETWORK_ERROR},
        {"no reply", Reply::nothing(), false, NETWORK_ERROR},
    };
    for (bool quiet : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (quiet ? ", quiet" : ", loud"));
            storeFinished("g1", 900, 10);
            server.queue(PHP_URL_SCORE_GAME, {c.reply});
            showLoading("SENDING SCORE...");
            scoreGame("g1", 900, 10, "p42", quiet);
            // The layer stays until the reply comes (checked before the loop can pump one in).
            EXPECT_TRUE(isLoadingShown());
            h.advance(600);
            repliesHandled();
            EXPECT_FALSE(isLoadingShown());
            EXPECT_EQ(offlineGameExists(), c.deleted ? 0 : 1);
            if (quiet || c.loudAlert.empty()) {
                EXPECT_TRUE(alerts().empty());
            } else {
                EXPECT_EQ(alerts(), (std::vector<Shown>{{PLAY_CHALLENGE, c.loudAlert}}));
            }
            deleteOfflineGame("g1");
        }
    }
}

// Each reply form of the disconnect endpoint; a loud sender says "Challenge lost!" at once, and
// a server error is titled with the reply's status.
TEST_F(Delivery, DisconnectRepliesLoudAndQuiet) {
    struct Case {
        const char* what;
        Reply reply;
        bool deleted;
        Shown loudAlert;  // empty title for none
    };
    const std::vector<Case> cases = {
        {"OK", Reply::text("OK"), true, {}},
        {"OK with a line end", Reply::text(" OK\n"), true, {}},
        {"an error code", Reply::text("e2"), false, {PLAY_CHALLENGE + "200", "e2"}},
        {"garbage with status 500",
         Reply::text("oops", 500),
         false,
         {PLAY_CHALLENGE + "500", SERVER_DOWN}},
        {"a redirect", Reply::text("", 302), false, {PLAY_CHALLENGE + "302", SERVER_DOWN}},
        {"no reply", Reply::nothing(), false, {PLAY_CHALLENGE, NETWORK_ERROR}},
    };
    for (bool quiet : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (quiet ? ", quiet" : ", loud"));
            storeStarted("g2");
            server.queue(PHP_URL_DISCO_GAME, {c.reply});
            declareDisconnect("p42", "g2", quiet);
            if (!quiet) {
                EXPECT_EQ(messages(), (std::vector<Shown>{{PLAY_CHALLENGE, "Challenge lost!"}}));
            }
            repliesHandled();
            auto got = server.received(PHP_URL_DISCO_GAME);
            ASSERT_FALSE(got.empty());
            EXPECT_EQ(got.back().keys(), (std::vector<std::string>{"player", "id"}));
            EXPECT_EQ(got.back().field("player"), "p42");
            EXPECT_EQ(offlineGameExists(), c.deleted ? 0 : 1);
            if (quiet || c.loudAlert.title.empty()) {
                EXPECT_TRUE(alerts().empty());
            } else {
                EXPECT_EQ(alerts(), std::vector<Shown>{c.loudAlert});
            }
            if (quiet) {
                EXPECT_TRUE(messages().empty());
            }
            deleteOfflineGame("g2");
        }
    }
}

// A reply that is no error code never reaches the screen as it came, from either endpoint: a
// 100 KB page and one full of control characters (a terminal's colour codes, line ends) both
// show as the server being down; a code among blanks and line ends shows as the code.
TEST_F(Delivery, OnlyErrorCodesOfTheServerAreShown) {
    std::string huge;
    while (huge.size() < 100 * 1024) huge += "Fatal error in line " + std::to_string(huge.size());
    struct Case {
        const char* what;
        std::string body;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"100 KB", huge, SERVER_DOWN},
        {"controls", "\x1b[31me5\r\n\tnot\x07 saved\x1b[0m\n", SERVER_DOWN},
        {"a code among blanks", " e5\r\n", "e5"},
    };
    for (bool score : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (score ? ", score" : ", disconnect"));
            server.queue(score ? PHP_URL_SCORE_GAME : PHP_URL_DISCO_GAME, {Reply::text(c.body)});
            if (score) {
                scoreGame("g30", 900, 10, "p42");
            } else {
                declareDisconnect("p42", "g30");
                messages();
            }
            repliesHandled();
            std::vector<Shown> shown = alerts();
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, c.shown);
        }
    }
}

// Offline nothing is sent and nothing alerted; the row waits and goes out quietly later.
TEST_F(Delivery, OfflineResultsWaitForTheNetwork) {
    storeFinished("g3", 1000, 10);
    engine::forceNetworkStatus(false);
    showLoading("SENDING SCORE...");
    scoreGame("g3", 1000, 10, "p42");
    h.advance(600);
    EXPECT_FALSE(isLoadingShown());
    declareDisconnect("p42", "g4");
    EXPECT_EQ(messages(), (std::vector<Shown>{{PLAY_CHALLENGE, "Challenge lost!"}}));
    checkOfflineGames();
    repliesHandled();
    EXPECT_EQ(sent(), 0u);
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(offlineGameExists(), 1);

    engine::forceNetworkStatus(true);
    checkOfflineGames();
    repliesHandled();
    EXPECT_EQ(server.count(PHP_URL_SCORE_GAME), 1u);
    EXPECT_EQ(offlineGameExists(), 0);
    EXPECT_TRUE(alerts().empty());
}

// An unfinished challenge left in the store is reported as a disconnect; no row, no request.
TEST_F(Delivery, UnfinishedRowIsReportedAsDisconnect) {
    checkOfflineGames();
    repliesHandled();
    EXPECT_EQ(sent(), 0u);

    storeStarted("g5");
    checkOfflineGames();
    repliesHandled();
    auto got = server.received(PHP_URL_DISCO_GAME);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].field("id"), "g5");
    EXPECT_EQ(offlineGameExists(), 0);
    EXPECT_TRUE(messages().empty());
}

// A result in flight is not sent again before its reply; a loud call then gets the alert.
TEST_F(Delivery, ResultInFlightIsNotSentTwice) {
    storeFinished("g6", 800, 4);
    server.queue(PHP_URL_SCORE_GAME, {Reply::slow("e1", 100)});
    checkOfflineGames();                    // a resume: quiet
    checkOfflineGames();                    // a menu touch right after
    scoreGame("g6", 800, 4, "p42", false);  // the main menu's own, loud
    repliesHandled();
    EXPECT_EQ(server.count(PHP_URL_SCORE_GAME), 1u);
    EXPECT_EQ(alerts(), (std::vector<Shown>{{PLAY_CHALLENGE, "e1"}}));
    EXPECT_EQ(offlineGameExists(), 1);

    checkOfflineGames();  // answered: it may go again
    repliesHandled();
    EXPECT_EQ(server.count(PHP_URL_SCORE_GAME), 2u);
    EXPECT_EQ(offlineGameExists(), 0);
}

// An "OK" deletes only the row of the game it answers: a challenge started meanwhile keeps its.
TEST_F(Delivery, OkDeletesOnlyItsOwnGame) {
    storeFinished("g8", 950, 9);
    server.queue(PHP_URL_SCORE_GAME, {Reply::slow("OK", 100)});
    checkOfflineGames();
    storeStarted("g9");
    repliesHandled();
    ASSERT_EQ(offlineGameExists(), 1);
    EXPECT_EQ(getOfflineGame()->gameID, "g9");
}

// A resume during a running challenge reports nothing to the server; after a crash the same
// row is reported.
TEST_F(Delivery, RunningChallengeIsNotReported) {
    ASSERT_NO_FATAL_FAILURE(playingChallenge("g10"));
    checkOfflineGames();
    repliesHandled();
    EXPECT_EQ(sent(), 0u);
    EXPECT_EQ(offlineGameExists(), 1);

    me = MeRecord{};  // a new run after a crash: no challenge is running
    checkOfflineGames();
    repliesHandled();
    EXPECT_EQ(server.count(PHP_URL_DISCO_GAME), 1u);
    EXPECT_EQ(offlineGameExists(), 0);
}

// A challenge left early is reported at once, and a failed report goes out at the next resume.
TEST_F(Delivery, ChallengeLeftEarlyIsRetriedQuietly) {
    ASSERT_NO_FATAL_FAILURE(playingChallenge("g11"));
    server.queue(PHP_URL_DISCO_GAME, {Reply::nothing()});
    declareDisconnect(me.id, me.gameID);  // the table's exit
    repliesHandled();
    EXPECT_EQ(alerts(), (std::vector<Shown>{{PLAY_CHALLENGE, NETWORK_ERROR}}));
    ASSERT_EQ(offlineGameExists(), 1);

    checkOfflineGames();  // the next resume
    repliesHandled();
    EXPECT_EQ(server.count(PHP_URL_DISCO_GAME), 2u);
    EXPECT_EQ(offlineGameExists(), 0);
}

// Desktop: the suspend reports the running challenge lost; the resume sees the flag, and the
// table's exit that follows repeats neither the message nor a report in flight.
TEST_F(Delivery, DesktopSuspendReportsTheChallengeOnce) {
    ASSERT_NO_FATAL_FAILURE(playingChallenge("g12"));
    EXPECT_FALSE(runningChallengeReportedLost());
    server.queue(PHP_URL_DISCO_GAME, {Reply::slow("OK", 100)});
    declareDisconnect(me.id, me.gameID);  // the suspend
    EXPECT_TRUE(runningChallengeReportedLost());
    checkOfflineGames();                  // the resume, before the reply
    declareDisconnect(me.id, me.gameID);  // leaving the table at that resume
    repliesHandled();
    EXPECT_EQ(server.count(PHP_URL_DISCO_GAME), 1u);
    EXPECT_EQ(messages(), (std::vector<Shown>{{PLAY_CHALLENGE, "Challenge lost!"}}));
    EXPECT_EQ(offlineGameExists(), 0);

    me.status = P_GAME_OVER;
    EXPECT_FALSE(runningChallengeReportedLost());
}

// The row survives a restart until its own "OK" arrives.
TEST_F(Delivery, ResultSurvivesARestart) {
    storeFinished("g13", 1200, 15);
    server.queue(PHP_URL_SCORE_GAME, {Reply::text("e4")});
    checkOfflineGames();
    repliesHandled();
    EXPECT_EQ(offlineGameExists(), 1);

    closeDB();  // the app is killed and started again
    resetDelivery();
    ASSERT_TRUE(openDB(h.documentsDir(), BJ_RESOURCE_DIR));
    ASSERT_EQ(offlineGameExists(), 1);
    checkOfflineGames();
    repliesHandled();
    auto got = server.received(PHP_URL_SCORE_GAME);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].field("score"), "1275");
    EXPECT_EQ(offlineGameExists(), 0);
}

// The server's "OK" to the score sent from the main menu opens the challenge lobby.
TEST_F(Delivery, ConfirmedScoreOpensTheLobbyFromTheMainMenu) {
    storeFinished("g20", 1000, 10);
    showScene(SCENE_MAIN_MENU);
    scoreGame("g20", 1000, 10, "p42");
    repliesHandled();
    EXPECT_EQ(engine::scene::currentScene(), SCENE_CHALLENGE_MODE);
    EXPECT_EQ(offlineGameExists(), 0);
}

// Once the player has left the main menu, the "OK" deletes the row and the screen stays.
TEST_F(Delivery, ConfirmedScoreLeavesAnotherScreenAlone) {
    storeFinished("g21", 1000, 10);
    showScene(SCENE_MAIN_MENU);
    server.queue(PHP_URL_SCORE_GAME, {Reply::slow("OK", 100)});
    scoreGame("g21", 1000, 10, "p42");
    showScene(SCENE_GAME);
    repliesHandled();
    EXPECT_EQ(engine::scene::currentScene(), SCENE_GAME);
    EXPECT_EQ(offlineGameExists(), 0);
}

// Quiet sending never changes screens.
TEST_F(Delivery, QuietOkStaysOnTheMainMenu) {
    storeFinished("g22", 1000, 10);
    showScene(SCENE_MAIN_MENU);
    checkOfflineGames();
    repliesHandled();
    EXPECT_EQ(engine::scene::currentScene(), SCENE_MAIN_MENU);
    EXPECT_EQ(offlineGameExists(), 0);
}

}  // namespace
}  // namespace bj
