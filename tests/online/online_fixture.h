#pragma once
// The account paths headless on the manual clock: the engine's alerts and the loading layer, the
// country table, empty scenes for the screens a login moves to, and two servers on 127.0.0.1:
// the real game server (its own SQLite file) and a scripted one for odd replies. Each test
// points the app at the one it needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/records.h"
#include "app/settings.h"
#include "app/strings.h"
#include "common/overlays.h"
#include "engine/native.h"
#include "engine/network.h"
#include "engine/scene.h"
#include "engine/sdk.h"
#include "online/my_new_facebook.h"
#include "online/my_parse.h"
#include "online/protocol.h"
#include "support/harness.h"
#include "support/servers.h"
#include "support/shown.h"

namespace bj::testkit {

// The params each stand-in scene was last opened with.
inline std::map<engine::SceneId, engine::Params>& openedWith() {
    static std::map<engine::SceneId, engine::Params> params;
    return params;
}

// The screens a login continues to, as empty scenes that note their params (the ones built
// already are left as they are).
inline void registerLoginDestinations() {
    openedWith().clear();
    for (const auto& id : {SCENE_MAIN_MENU, SCENE_CHOOSE_COUNTRY, SCENE_CHALLENGE_MODE,
                           SCENE_LEADERBOARD, SCENE_LEADERBOARD_COUNTRY, SCENE_LOGIN_MENU,
                           SCENE_LOGIN_CUSTOM, SCENE_LOGIN, SCENE_CREATE_ACCOUNT})
        if (!engine::scene::isRegistered(id))
            engine::scene::registerScene(
                id, engine::SceneFunctions{.createScene = [id](engine::SceneEvent& event) {
                    openedWith()[id] = event.params;
                }});
}

// Runs the app's clock and the network together until done() holds (a reply and the moves it
// starts); false after ten seconds of real time.
inline bool settleUntil(harness::Harness& h, const std::function<bool()>& done) {
    return test::waitFor([&] {
        h.advance(16);
        return done();
    });
}

// What a step was called with.
struct Outcome {
    int ok = 0;
    std::optional<std::string> failed;  // the message of the fail step
    int then = 0;
    LoginStep okStep() {
        return [this] { ++ok; };
    }
    FailStep failStep() {
        return [this](const std::string& message) { failed = message; };
    }
    LoginStep thenStep() {
        return [this] { ++then; };
    }
};

class OnlineTest : public ::testing::Test {
protected:
    // A harness that boots the app keeps the state its start-up built.
    explicit OnlineTest(harness::HarnessOptions options = {})
        : booted_(options.start != nullptr), h(std::move(options)) {}

    void SetUp() override {
        if (!booted_) {
            resetAppState();
            loadStrings();
        }
        registerLoginDestinations();
        useRealServer();
        engine::forceNetworkStatus(true);
        engine::setDefaultRequestTimeout(3000);
        resetMyParse();
        myNewFacebook::reset();
    }
    void TearDown() override {
        engine::cancelAllRequests();
        engine::sdk::uninstallAll();
        engine::forceNetworkStatus(std::nullopt);
        engine::setDefaultRequestTimeout(0);
        resetMyParse();
        myNewFacebook::reset();
        reloadSettings();
        resetAppState();
    }

    void useRealServer() { server.useForApp(); }
    void useScriptedServer() { scripted.useForApp(); }
    // The operation's address leads nowhere: its request fails on the way.
    static void unreachable(const std::string& addressKey) {
        overrideSetting(addressKey, "http://127.0.0.1:1/unreachable.php");
    }

    // The scripted server answers the operation with reply; none: its request fails on the way.
    void scriptReply(const std::string& addressKey, const std::optional<test::Reply>& reply) {
        useScriptedServer();
        if (reply) {
            scripted.answer(addressKey, *reply);
        } else {
            unreachable(addressKey);
        }
    }

    // Every request sent so far has had its reply handled, and the loading layer has faded.
    void replies() {
        ASSERT_TRUE(test::waitFor([] { return engine::pendingRequests() == 0; }));
        h.advance(600);
    }
    std::vector<test::Shown> alerts() { return test::takeAlerts(h); }
    void goTo(engine::SceneId scene) {
        engine::scene::gotoScene(scene);
        h.advance(10);
    }
    engine::SceneId scene() const { return engine::scene::currentScene(); }

    std::filesystem::path sessionFile() const {
        return std::filesystem::path(h.documentsDir()) / SESSION_FILE;
    }
    nlohmann::json savedSession() const {
        std::ifstream in(sessionFile());
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str(), nullptr, false);
    }

    bool booted_;
    harness::Harness h;
    test::LocalGameServer server;
    test::GameServer scripted;
};

}  // namespace bj::testkit
