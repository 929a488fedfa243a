#pragma once
// Online play in the real app, headless on the manual clock, against the loopback game server
// over real HTTP. The app's player logs in with a custom account; other players are played by
// the test straight through the server's protocol handler (the code behind its HTTP side).
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/records.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "common/delivery.h"
#include "common/overlays.h"
#include "common/utils.h"
#include "engine/bitmap_text.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "online/challenge_screens.h"
#include "online/online_fixture.h"
#include "online/online_rows.h"
#include "server/game_server.h"
#include "start/entry.h"
#include "store/pending.h"
#include "store/stored_tables.h"

namespace bj::testkit {

// A player of the loopback server whom the test plays by hand.
struct RemotePlayer {
    server::GameServer* srv = nullptr;
    std::string id, name;

    std::string call(const std::string& path, const server::Fields& fields) const {
        std::unique_ptr<std::string> reply = srv->answer(path, fields);
        return reply ? *reply : "";
    }
    // Creates the account as the server's HTTP side would; the session proof it issues.
    std::string create(const std::string& country = "197") const {
        std::unique_ptr<server::Answer> reply =
            srv->respond("/createUser.php",
                         {{"id", id},
                          {"player1", name},
                          {"country", country},
                          {"fbID", "NULL"},
                          {"pwd", "0123456789abcdef0123456789abcdef"}},
                         "");
        EXPECT_TRUE(reply && reply->body == "OK");
        return reply ? reply->session : "";
    }
    // [isHost, gameID(, deck)] of a game start with this shoe.
    nlohmann::json insertGame(const std::vector<int>& shoe) const {
        return nlohmann::json::parse(call("/insertGame.php", {{"player", id},
                                                              {"playerName", name},
                                                              {"deck", nlohmann::json(shoe).dump()},
                                                              {"oppNot", ""}}));
    }
    std::string score(const std::string& game, int bankroll, int hands) const {
        return call("/scoreGame.php", {{"id", game},
                                       {"score", std::to_string(bankroll + 5 * hands)},
                                       {"hands", std::to_string(hands)},
                                       {"playerID", id}});
    }
    std::string disconnect(const std::string& game) const {
        return call("/discoGame.php", {{"player", id}, {"id", game}});
    }
    nlohmann::json games() const {
        return nlohmann::json::parse(call("/selectGame.php", {{"player", id}}));
    }
};

// The numbers 1..208 in a fixed order of the test's own.
inline std::vector<int> reversedShoe() {
    std::vector<int> shoe(CHALLENGE_SHOE_CARDS);
    std::iota(shoe.rbegin(), shoe.rend(), 1);
    return shoe;
}

inline std::vector<int> pileOf() {
    std::vector<int> pile;
    for (int c : cardPile) pile.push_back(c);
    return pile;
}

class OnlinePlay : public OnlineTest {
protected:
    OnlinePlay() : OnlineTest({.start = startApp}) {}
    void SetUp() override {
        OnlineTest::SetUp();
        ASSERT_TRUE(h.updateUntil(200, [] { return !engine::scene::isChanging(); }));
        resetDelivery();
    }
    RemotePlayer remote(const std::string& id, const std::string& name) {
        return RemotePlayer{&server.server(), id, name};
    }
    // The app's player, with a custom account on the server.
    void logIn(const std::string& id = "100000000000001", const std::string& name = "Ann",
               const std::string& country = "5") {
        RemotePlayer self = remote(id, name);
        std::string session = self.create(country);
        me = MeRecord{};
        me.session = session;
        me.id = id;
        me.username = name;
        me.country = country;
        me.loginMethod = LOGIN_METHOD_CUSTOM;
    }
    // Moves to a screen and waits for its move and its replies.
    void open(engine::SceneId id) {
        engine::scene::gotoScene(id);
        settle();
    }
    void settle() {
        ASSERT_TRUE(settleUntil(
            h, [] { return !engine::scene::isChanging() && engine::pendingRequests() == 0; }));
        h.advance(700);
    }
    std::string textOf(const std::string& name) {
        engine::ObjectPtr o = h.find(name);
        return o ? charsetLineText(o) : "<none>";
    }
    // Taps a lobby button and waits for what it starts.
    void press(const std::string& name) {
        ASSERT_TRUE(h.tap(name));
        settle();
    }
    // Runs the countdown out: 2500 ms, three numbers and one more second.
    void countdown() { h.advance(7000); }

    // The table's 180-second clock runs out without a bet: it stores the result and returns to
    // the main menu, which sends the score (bankroll 1000, no hands) and opens the lobby.
    void playOutTheTable() {
        ASSERT_EQ(engine::scene::currentScene(), SCENE_GAME);
        h.advance(181000);
        settle();
    }
};

}  // namespace bj::testkit
