// Every registered scene of the app, one after another: built, entered, left and destroyed, it
// leaves no timer, transition, listener or open request behind and no error was caught on the
// way. A picture of each lands in captures/scenes/. Then ten visits to the table and back, which
// leave the main menu running no more than it ran before them.

#include <gtest/gtest.h>

#include <string>

#include "app/records.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "common/msg_box.h"
#include "engine/audio.h"
#include "engine/display.h"
#include "engine/network.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/timer.h"
#include "engine/transition.h"
#include "screens/game.h"
#include "start/entry.h"
#include "support/harness.h"
#include "support/servers.h"
#include "table/table_view.h"

using namespace engine;

namespace {
constexpr SceneId BLANK{"blankBetweenScenes"};

struct Counts {
    std::size_t timers, transitions, listeners, requests;
    int errors;
    std::size_t objects = 0;  // on the whole stage; counted only where a test sets it
    friend bool operator==(const Counts&, const Counts&) = default;
};

// A music fade a screen started as it left runs on over the next one: its listener is the
// audio's, not the screen's.
Counts now() {
    return {timer::pendingCount(), transition::activeCount(),
            runtime::listenerCount() - (audio::isFading() ? 1 : 0), pendingRequests(),
            runtime::caughtErrors()};
}

std::size_t objectsUnder(const Group& g) {
    std::size_t n = 0;
    for (const ObjectPtr& c : g.children()) {
        ++n;
        if (auto* k = dynamic_cast<const Group*>(c.get())) n += objectsUnder(*k);
    }
    return n;
}

Counts nowWithObjects() {
    Counts c = now();
    c.objects = objectsUnder(*display::stage());
    return c;
}

void PrintTo(const Counts& c, std::ostream* os) {
    *os << c.timers << " timers, " << c.transitions << " transitions, " << c.listeners
        << " listeners, " << c.requests << " requests, " << c.errors << " errors, " << c.objects
        << " objects";
}
}  // namespace

class EveryScene : public ::testing::TestWithParam<const char*> {};

TEST_P(EveryScene, BuildsEntersLeavesAndLeavesNothingBehind) {
    harness::Harness h({.profile = GetParam(), .start = bj::startApp});
    // A game server that never answers: a request a screen leaves open stays open.
    bj::test::GameServer silent;
    for (const bj::test::GameEndpoint& e : bj::test::gameEndpoints())
        silent.LoopbackServer::answer(e.path, bj::test::Reply::nothing());
    silent.useForApp();
    scene::registerScene(BLANK, SceneFunctions{});
    ASSERT_TRUE(h.updateUntil(200, [] { return !scene::isChanging(); }));
    for (SceneId id : scene::registeredScenes()) {
        if (id == BLANK) continue;
        SCOPED_TRACE(id.str());
        scene::gotoScene(BLANK);
        h.advance(100);
        Counts before = now();
        scene::gotoScene(id);
        h.advance(1500);
        EXPECT_EQ(scene::currentScene(), id);
        EXPECT_FALSE(
            h.capture("scenes/" + std::string(GetParam()) + "-" + id.str() + ".png").empty());
        scene::gotoScene(BLANK);
        // A scene may leave a volume fade running for a while (the table's music, 3 s).
        h.advance(3100);
        EXPECT_EQ(scene::currentScene(), BLANK);
        EXPECT_EQ(scene::sceneView(id), nullptr) << "destroyed";
        EXPECT_EQ(now(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, EveryScene, ::testing::Values("linux", "android-phone", "ipad"),
                         [](const auto& info) {
                             std::string n = info.param;
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

// Ten visits from the main menu to the table and back, a round played at each: every visit
// leaves the idle menu with the timers, transitions, listeners and display objects it had
// before the first one, so nothing a visit started piles up from one visit to the next.
TEST(TableVisits, LeaveNothingBehindTenVisitsInARow) {
    harness::Harness h({.start = bj::startApp});
    ASSERT_TRUE(h.updateUntil(300, [] { return scene::currentScene() == bj::SCENE_MAIN_MENU; }));
    bj::info[bj::INFO_ENTER_CASINO] = 1;
    bj::info[bj::INFO_BANKROLL] = 1000;
    bj::interfaceSettings[bj::INTERFACE_AUTOMATIC_BET] = 0;
    bj::dealerSettings[bj::DEALER_NEXT_DEAL] = 1;
    // The first show's intro, the level flying in and the links a few seconds later.
    h.advance(20000);
    const Counts idle = nowWithObjects();
    for (int visit = 1; visit <= 10; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        scene::gotoScene(bj::SCENE_GAME);
        ASSERT_TRUE(h.updateUntil(200, [] { return bj::Game::current() != nullptr; }));
        h.advance(2000);
        bj::Game* game = bj::Game::current();
        ASSERT_NE(game, nullptr);
        bj::TableView& table = game->tableView();
        // A visit's prompt (gestures, a tip) is answered with its only button.
        if (bj::isMsgBoxOpen() && h.find("msgBox.button1") && !h.find("msgBox.button2")) {
            h.tap("msgBox.button1");
            h.advance(600);
        }
        if (table.buttonShown("play")) {
            h.tap("game.play");
            h.advance(1200);
        }
        if (table.buttonShown("bet")) {
            h.tap("game.bet");
            h.advance(1500);
        }
        ASSERT_TRUE(h.tap("game.chip.25"));
        h.advance(600);
        ASSERT_TRUE(h.tap("game.deal"));
        h.advance(1500);
        // Stands on every decision and says no to every question until the round is over.
        bool over = h.updateUntil(
            1500,
            [&] {
                if (bj::isMsgBoxOpen() && h.find("msgBox.button2")) {
                    h.tap("msgBox.button2");
                    h.advance(50);
                }
                if (table.buttonShown("stand")) {
                    h.tap("game.stand");
                    h.advance(600);
                }
                return table.buttonShown("deal") || table.buttonShown("bet");
            },
            16);
        ASSERT_TRUE(over);
        h.advance(3000);  // the result shows and wobbles
        // The back key opens the table's menu, a second one leaves (a question answered yes).
        h.pressBack();
        h.advance(700);
        h.pressBack();
        h.advance(300);
        if (bj::isMsgBoxOpen() && h.find("msgBox.button1")) h.tap("msgBox.button1");
        ASSERT_TRUE(
            h.updateUntil(300, [] { return scene::currentScene() == bj::SCENE_MAIN_MENU; }));
        h.advance(12000);
        EXPECT_EQ(bj::Game::current(), nullptr);
        EXPECT_EQ(nowWithObjects(), idle);
    }
}
