// Every registered scene of the app, one after another: built, entered, left and destroyed, it
// leaves no timer, transition, listener or open request behind and no error was caught on the
// way. A picture of each lands in captures/scenes/.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio.h"
#include "engine/network.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/timer.h"
#include "engine/transition.h"
#include "start/entry.h"
#include "support/harness.h"
#include "support/servers.h"

using namespace engine;

namespace {
constexpr SceneId BLANK{"blankBetweenScenes"};

struct Counts {
    std::size_t timers, transitions, listeners, requests;
    int errors;
    friend bool operator==(const Counts&, const Counts&) = default;
};

// A music fade a screen started as it left runs on over the next one: its listener is the
// audio's, not the screen's.
Counts now() {
    return {timer::pendingCount(), transition::activeCount(),
            runtime::listenerCount() - (audio::isFading() ? 1 : 0), pendingRequests(),
            runtime::caughtErrors()};
}

void PrintTo(const Counts& c, std::ostream* os) {
    *os << c.timers << " timers, " << c.transitions << " transitions, " << c.listeners
        << " listeners, " << c.requests << " requests, " << c.errors << " errors";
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
