// The life cycle driven by the engine's system events on the headless harness: start, suspend,
// resume and exit in their order, the server parameters, and the pause rule of a challenge.

#include <gtest/gtest.h>

#include <chrono>

#include <functional>
#include <memory>

#include "app/names.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "app/settings.h"
#include "app/texts.h"
#include "common/delivery.h"
#include "common/msg_box.h"
#include "common/utils.h"
#include "engine/display.h"
#include "engine/files.h"
#include "engine/native.h"
#include "engine/network.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "start/entry.h"
#include "start/lifecycle.h"
#include "store/db.h"
#include "store/pending.h"
#include "store/stored_tables.h"
#include "support/harness.h"
#include "support/servers.h"

namespace bj {
namespace {

using engine::scene::currentScene;

// The app as main() starts it, with the store opened and the life cycle listening.
void startWithLifecycle() {
    start();
    openDB();
    readStoredTables();
    registerLifecycleHandlers();
}

// A stored value, read from the working file itself.
double storedInfo(int id) {
    sql::Statement select(db, "SELECT Value FROM INFO WHERE ID = ?1");
    select.bind(1, id);
    return select.step() ? select.number(0) : -1;
}

// Every text under an object, joined.
std::string textsIn(const engine::ObjectPtr& object) {
    std::string text;
    std::function<void(const engine::ObjectPtr&)> walk = [&](const engine::ObjectPtr& o) {
        if (auto t = std::dynamic_pointer_cast<engine::Text>(o)) text += t->text() + "|";
        if (auto g = std::dynamic_pointer_cast<engine::Group>(o))
            for (const auto& child : g->children()) walk(child);
    };
    if (object) walk(object);
    return text;
}
std::string alertText(const harness::Harness& h) {
    return textsIn(h.find(engine::native::ALERT_NAME));
}

class LifecycleTest : public ::testing::Test {
protected:
    explicit LifecycleTest(std::string profile = "linux") : profile_(std::move(profile)) {}

    void SetUp() override {
        game.useForApp();
        probe.useForApp();
        lifecyclePieces() = LifecyclePieces{};
        lifecyclePieces().tableChallengeFlag = [this] { return tableFlag; };
        resetDelivery();
        challengePaused = 0;
        h = std::make_unique<harness::Harness>(
            harness::HarnessOptions{.profile = profile_, .start = startWithLifecycle});
        engine::scene::registerScene(SCENE_GAME, engine::SceneFunctions{});
    }
    void TearDown() override {
        h.reset();
        closeDB();
        lifecyclePieces() = LifecyclePieces{};
    }

    // Turns the loop and the network, waiting for loopback replies, until condition holds.
    bool waitFor(const std::function<bool()>& condition) {
        return test::waitFor([&] {
            h->advance(16);
            return condition();
        });
    }
    // Every request made so far has been answered and handled.
    bool quiet() { return engine::pendingRequests() == 0; }

    // Player 77 sits at the table in challenge 5120, whose row says it is under way.
    void playChallengeAtTable() {
        me.id = "77";
        me.gameID = "5120";
        me.status = P_PLAYING;
        ASSERT_TRUE(insertOfflineGame("5120", "77", 0, 0, 1, CHALLENGE_IN_PROGRESS));
        openTable(true);
    }
    void openTable(std::optional<bool> challenge) {
        tableFlag = challenge;
        engine::scene::gotoScene(SCENE_GAME);
        ASSERT_TRUE(waitFor([] { return currentScene() == SCENE_GAME; }));
    }

    test::GameServer game;
    test::ReachabilityPage probe;
    std::optional<bool> tableFlag;
    std::unique_ptr<harness::Harness> h;

private:
    std::string profile_;
};

TEST_F(LifecycleTest, StartCountsTheEnterProbesAndOpensTheMainMenu) {
    ASSERT_TRUE(waitFor([&] { return currentScene() == SCENE_MAIN_MENU && quiet(); }));
    EXPECT_EQ(info[INFO_ENTER], 1);
    EXPECT_EQ(storedInfo(INFO_ENTER), 1);
    EXPECT_TRUE(Global.isNetAvailable);
    EXPECT_EQ(probe.count("/"), 1u);
    auto asked = game.received(PHP_URL_GET_PARAMS);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].method, "POST");
    EXPECT_EQ(asked[0].body, "type=2");
    EXPECT_FALSE(engine::native::isAlertShown()) << "no pause rule before any screen";
}

TEST_F(LifecycleTest, ScreenStaysAwakeWhileRunningWhenTheSettingSaysSo) {
    ASSERT_TRUE(waitFor([&] { return quiet(); }));
    EXPECT_FALSE(engine::idleTimer());
    h->suspend();
    EXPECT_TRUE(engine::idleTimer());
    interfaceSettings[INTERFACE_KEEP_SCREEN_ON] = 0;
    h->resume();
    EXPECT_TRUE(engine::idleTimer());
    ASSERT_TRUE(waitFor([&] { return quiet(); }));
}

TEST_F(LifecycleTest, EveryResumeCountsAsAnEnter) {
    ASSERT_TRUE(waitFor([&] { return quiet(); }));
    for (int n = 2; n <= 3; ++n) {
        h->suspend();
        h->resume();
        // The count is written on the frame after the resume, whenever its replies come.
        waitFor([&] { return quiet() && storedInfo(INFO_ENTER) == n; });
        EXPECT_TRUE(quiet());
        EXPECT_EQ(storedInfo(INFO_ENTER), n);
    }
    EXPECT_EQ(probe.count("/"), 3u);
    EXPECT_EQ(game.count(PHP_URL_GET_PARAMS), 3u);
}

TEST_F(LifecycleTest, UnreachableNetworkLeavesTheFlagFalse) {
    ASSERT_TRUE(waitFor([&] { return quiet(); }));
    for (auto [reply, reachable] : {std::pair{test::Reply::text("gone", 503), false},
                                    std::pair{test::Reply::text("ok", 200), true}}) {
        probe.answer("/", reply);
        h->suspend();
        h->resume();
        ASSERT_TRUE(waitFor([&] { return quiet(); }));
        EXPECT_EQ(Global.isNetAvailable, reachable) << reply.status;
    }
}

TEST_F(LifecycleTest, ServerParametersReplaceTheDefaultsOnlyWhenWellFormed) {
    struct Case {
        const char* reply;
        std::vector<std::pair<double, double>> rows;  // empty: the defaults
        double analyticsLevel;
    };
    const std::vector<std::pair<double, double>> defaults = {{1, 3}, {2, 1}, {3, 2}};
    const Case cases[] = {
        {"[[1,3],[2,1],[3,5]]", {{1, 3}, {2, 1}, {3, 5}}, 5},
        {"[[3,7],[1,1],[2,9]]", {{3, 7}, {1, 1}, {2, 9}}, 9},  // the third row, whatever its id
        {"[[\"1\",\"4\"],[\"2\",\"1\"],[\"3\",\"1\"]]", {{1, 4}, {2, 1}, {3, 1}}, 1},
        {"[[1,4],[2,8]]", {{1, 4}, {2, 8}}, 2},  // no third row: the level stays
        {"e1", {}, 2},
        {" e1\n", {}, 2},
        {"<html>error</html>", {}, 2},
        {"{\"1\":3}", {}, 2},
        {"[1,2,3]", {}, 2},
        {"[[1,2,3],[2,1],[3,4]]", {}, 2},
        {"[[1,3],[2,\"x\"],[3,4]]", {}, 2},
        {"[[1,3],[2,null],[3,4]]", {}, 2},
        {"[[1,3],[2,1],[3,\"\"]]", {}, 2},
    };
    ASSERT_TRUE(waitFor([&] { return quiet(); }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        game.answer(PHP_URL_GET_PARAMS, test::Reply::text(c.reply));
        h->suspend();
        h->resume();
        ASSERT_TRUE(waitFor([&] { return quiet(); }));
        std::vector<std::pair<double, double>> got;
        for (const ServerParameter& p : parameters) got.emplace_back(p.id, p.value);
        EXPECT_EQ(got, c.rows.empty() ? defaults : c.rows);
        EXPECT_EQ(info[INFO_FLURRY], c.analyticsLevel);
    }
}

TEST_F(LifecycleTest, UnansweredParametersKeepTheDefaults) {
    ASSERT_TRUE(waitFor([&] { return quiet(); }));
    game.answer(PHP_URL_GET_PARAMS, test::Reply::text("[[1,3],[2,1],[3,9]]"));
    h->suspend();
    h->resume();
    ASSERT_TRUE(waitFor([&] { return quiet(); }));
    ASSERT_EQ(info[INFO_FLURRY], 9);
    // A server that is not there: the transport fails.
    overrideSetting(PHP_URL_GET_PARAMS, "http://127.0.0.1:1/getParams.php");
    h->suspend();
    h->resume();
    ASSERT_TRUE(waitFor([&] { return quiet(); }));
    EXPECT_EQ(info[INFO_FLURRY], 2);
    EXPECT_EQ(parameters.size(), 3u);
    EXPECT_EQ(parameters[2].value, 2);
}

// A challenge survives three pauses; the resume after the fourth leaves the table.
TEST_F(LifecycleTest, PauseRuleAllowsThreePausesAndTheFourthEndsTheChallenge) {
    ASSERT_TRUE(waitFor([&] { return currentScene() == SCENE_MAIN_MENU && quiet(); }));
    openTable(true);
    for (int pause = 1; pause <= 3; ++pause) {
        SCOPED_TRACE(pause);
        h->suspend();
        EXPECT_EQ(challengePaused, pause);
        h->resume();
        h->settle();
        ASSERT_TRUE(engine::native::isAlertShown());
        EXPECT_NE(alertText(*h).find("Number of pauses left: " + std::to_string(3 - pause)),
                  std::string::npos)
            << alertText(*h);
        EXPECT_NE(alertText(*h).find(PLAY_CHALLENGE), std::string::npos);
        engine::native::cancelAlert();
        h->settle();
        EXPECT_EQ(currentScene(), SCENE_GAME);
    }
    h->suspend();
    EXPECT_EQ(challengePaused, 4);
    h->resume();
    h->settle();
    EXPECT_FALSE(engine::native::isAlertShown());
    ASSERT_TRUE(waitFor([] { return currentScene() == SCENE_MAIN_MENU; }));
}

TEST_F(LifecycleTest, PausesAreCountedOnlyAtAChallengeTable) {
    ASSERT_TRUE(waitFor([&] { return currentScene() == SCENE_MAIN_MENU && quiet(); }));
    tableFlag = true;  // the last table visit was a challenge, but the menu is shown
    h->suspend();
    h->resume();
    h->settle();
    openTable(false);
    h->suspend();
    h->resume();
    h->settle();
    EXPECT_EQ(challengePaused, 0);
    EXPECT_FALSE(engine::native::isAlertShown());
}

TEST_F(LifecycleTest, SuspendSavesAchievementsAndStatisticsOnlyAfterANormalTable) {
    ASSERT_TRUE(waitFor([&] { return quiet(); }));
    auto storedAchievement = [] {
        sql::Statement s(db, "SELECT Value FROM ACHIEVEMENTS WHERE ID = 2");
        return s.step() ? s.number(0) : -1;
    };
    auto storedWins = [] {
        sql::Statement s(db, "SELECT F4 FROM STATISTICS");
        return s.step() ? s.number(0) : -1;
    };
    achievements[2].value = 1;
    statistics[STATISTICS_WINS].value = 3;
    info[INFO_BANKROLL] = 1500;

    h->suspend();  // the table was never opened in this run
    EXPECT_EQ(storedAchievement(), 0);
    EXPECT_EQ(storedWins(), 0);
    h->resume();
    ASSERT_TRUE(waitFor([&] { return quiet(); }));

    openTable(true);  // a challenge: nothing of its play is kept
    h->suspend();
    EXPECT_EQ(storedAchievement(), 0);
    h->resume();
    ASSERT_TRUE(waitFor([&] { return quiet(); }));
    engine::native::cancelAlert();

    tableFlag = false;  // a normal game
    info[INFO_BANKROLL] = 1500;
    double storedBankroll = storedInfo(INFO_BANKROLL);
    h->suspend();
    EXPECT_EQ(storedAchievement(), 1);
    EXPECT_EQ(storedWins(), 3);
    EXPECT_EQ(storedInfo(INFO_BANKROLL), storedBankroll) << "the table writes it when left";
}

// A desktop suspend reports the running challenge lost at once; the next resume ends it locally.
TEST_F(LifecycleTest, DesktopSuspendReportsTheChallengeLostAtOnce) {
    ASSERT_TRUE(waitFor([&] { return currentScene() == SCENE_MAIN_MENU && quiet(); }));
    ASSERT_NO_FATAL_FAILURE(playChallengeAtTable());
    h->suspend();
    ASSERT_TRUE(waitFor([&] { return quiet(); }));
    ASSERT_EQ(game.count(PHP_URL_DISCO_GAME), 1u);
    auto sent = game.received(PHP_URL_DISCO_GAME)[0];
    EXPECT_EQ(sent.field("player"), "77");
    EXPECT_EQ(sent.field("id"), "5120");
    EXPECT_TRUE(isMsgBoxOpen());
    EXPECT_NE(textsIn(engine::display::stage()).find("Challenge lost!"), std::string::npos);
    EXPECT_EQ(offlineGameExists(), 0) << "the server's OK removed the report";
    // The server counts it lost, so the resume ends it here too: the main menu, no score sent.
    closeConfirm();
    h->resume();
    ASSERT_TRUE(waitFor([&] { return currentScene() == SCENE_MAIN_MENU && quiet(); }));
    EXPECT_FALSE(engine::native::isAlertShown()) << "no pauses-left alert for a lost challenge";
    EXPECT_EQ(game.count(PHP_URL_SCORE_GAME), 0u);
}

TEST_F(LifecycleTest, ExitSavesThenClosesTheStore) {
    ASSERT_TRUE(waitFor([&] { return quiet(); }));
    openTable(false);
    statistics[STATISTICS_WINS].value = 8;
    h->closeWindow();
    h->settle();
    EXPECT_FALSE(db.isOpen());
    ASSERT_TRUE(openDB());
    readStatistics();
    EXPECT_EQ(statistics[STATISTICS_WINS].value, 8);
}

// Closing the window during a challenge: the disconnect reaches the server before the app ends
// and the server's "OK" removes the report; a server that does not answer holds the exit up
// for about a second at most, and the report stays for the next start.
TEST_F(LifecycleTest, ClosingTheWindowDeliversTheDisconnectFirst) {
    for (bool answers : {true, false}) {
        SCOPED_TRACE(answers ? "the server answers" : "the server is silent");
        if (!answers) {
            // A fresh app.
            h.reset();
            resetDelivery();
            h = std::make_unique<harness::Harness>(
                harness::HarnessOptions{.profile = "linux", .start = startWithLifecycle});
            engine::scene::registerScene(SCENE_GAME, engine::SceneFunctions{});
            game.clearReceived();
            game.answer(PHP_URL_DISCO_GAME, test::Reply::nothing());
        }
        ASSERT_TRUE(waitFor([&] { return currentScene() == SCENE_MAIN_MENU && quiet(); }));
        ASSERT_NO_FATAL_FAILURE(playChallengeAtTable());
        auto closed = std::chrono::steady_clock::now();
        h->closeWindow();
        h->settle();
        EXPECT_LT(std::chrono::steady_clock::now() - closed, std::chrono::milliseconds(2500));
        EXPECT_EQ(game.count(PHP_URL_DISCO_GAME), 1u);
        EXPECT_FALSE(db.isOpen());
        ASSERT_TRUE(openDB());
        EXPECT_EQ(offlineGameExists(), answers ? 0 : 1);
        deleteOfflineGame("5120");
        closeDB();
    }
}

// On a phone the suspend during a challenge only counts the pause: the report waits.
class PhoneLifecycleTest : public LifecycleTest {
protected:
    PhoneLifecycleTest() : LifecycleTest("android-phone") {}
};

TEST_F(PhoneLifecycleTest, SuspendDuringAChallengeSendsNothing) {
    ASSERT_TRUE(waitFor([&] { return currentScene() == SCENE_MAIN_MENU && quiet(); }));
    ASSERT_NO_FATAL_FAILURE(playChallengeAtTable());
    h->suspend();
    ASSERT_TRUE(waitFor([&] { return quiet(); }));
    EXPECT_EQ(challengePaused, 1);
    EXPECT_EQ(game.count(PHP_URL_DISCO_GAME), 0u);
    EXPECT_FALSE(isMsgBoxOpen());
    EXPECT_EQ(offlineGameExists(), 1);
}

// Android's back key reaches the app until the exit removes its listener.
TEST_F(PhoneLifecycleTest, ExitRemovesTheBackKeyListener) {
    ASSERT_TRUE(waitFor([&] { return currentScene() == SCENE_MAIN_MENU && quiet(); }));
    int backs = 0;
    androidKeyInit([&] { ++backs; });
    isCreateScene = false;
    h->pressBack();
    h->settle();
    ASSERT_EQ(backs, 1);
    engine::runtime::dispatchSystemEvent(engine::SystemEventType::Exit);
    h->pressBack();
    h->settle();
    EXPECT_EQ(backs, 1);
}

}  // namespace
}  // namespace bj
