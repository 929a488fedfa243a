// Online challenges at the table, headless on the manual clock against the loopback game server:
// the clock and the hands counter, the result stored and sent at the clock's end, leaving early
// reported as lost, and the chosen casino's own rules on the next visit.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/names.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "app/texts.h"
#include "common/deck.h"
#include "common/delivery.h"
#include "common/msg_box.h"
#include "engine/bitmap_text.h"
#include "engine/image.h"
#include "engine/network.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "engine/widget.h"
#include "screens/game.h"
#include "server/game_server.h"
#include "start/entry.h"
#include "store/casinos.h"
#include "store/db.h"
#include "store/pending.h"
#include "support/harness.h"
#include "support/round_fakes.h"
#include "support/servers.h"
#include "table/challenge.h"
#include "table/round.h"
#include "table/table_view.h"

using namespace bj;
using namespace engine;
using harness::Harness;

namespace {

std::string textOf(Harness& h, const std::string& name) {
    if (auto t = std::dynamic_pointer_cast<Text>(h.find(name))) return t->text();
    return {};
}

class Challenge : public ::testing::Test {
protected:
    void SetUp() override {
        server.useForApp();
        engine::forceNetworkStatus(true);
        ASSERT_TRUE(h.updateUntil(300, [] { return scene::currentScene() == SCENE_MAIN_MENU; }));
        info[INFO_ENTER_CASINO] = 1;
        info[INFO_BANKROLL] = 5;  // too little for any table: a challenge plays from 1000
        interfaceSettings[INTERFACE_AUTOMATIC_BET] = 0;
        dealerSettings[DEALER_NEXT_DEAL] = 1;
        // The player chose casino 3; its own rules are in memory.
        Global.chosenCasino = 3;
        readCasinoSettings(3);
        ownMin = casinoSettings[CASINO_MIN_BET].value;
        ownDecks = casinoSettings[CASINO_NUMBER_DECKS].value;
        // The lobby: a game on the server with this player as host, its shoe in cardPile.
        // The account as the app's login made it: the player's session proof kept in `me`.
        auto created = server.server().respond(
            "/createUser.php",
            {{"id", "111"}, {"player1", "Ann"}, {"pwd", "x"}, {"country", "NULL"}}, "");
        ASSERT_TRUE(created && created->body == "OK");
        nlohmann::json shoe = nlohmann::json::array();
        for (int i = 1; i <= 208; ++i) shoe.push_back(i);
        auto opened = nlohmann::json::parse(
            answer("/insertGame.php", {{"player", "111"}, {"deck", shoe.dump()}}));
        me.id = "111";
        me.session = created->session;
        me.gameID = std::to_string(opened[1].template get<long long>());
        me.isHost = 1;
        me.status = P_PLAYING;
        makeDeck(0);
        shuffle(false, SHUFFLE_INIT_PRNG, 208);
    }
    void TearDown() override {
        engine::cancelAllRequests();
        engine::forceNetworkStatus(std::nullopt);
    }
    std::string answer(const std::string& path, const server::Fields& fields) {
        auto reply = server.server().answer(path, fields);
        return reply ? *reply : "";
    }
    void enter(bool challenge) {
        scene::gotoScene(
            SCENE_GAME, ANIM_FADE, 0,
            challenge ? toParams(GameParams{.isChallange = true, .handLimit = 10}) : Params{});
        ASSERT_TRUE(h.updateUntil(200, [] { return Game::current() != nullptr; }));
        game = Game::current();
    }
    RoundEngine& round() { return game->round(); }
    RoundState& roundState() { return testkit::RoundAccess::state(game->round()); }
    bool atMainMenu() {
        return scene::currentScene() == SCENE_MAIN_MENU && Game::current() == nullptr;
    }
    // Waits on the loop and the loopback server.
    bool waitFor(const std::function<bool()>& done) {
        return test::waitFor([&] {
            h.advance(16);
            return done();
        });
    }
    // One hand of 10: two 5 chips, DEAL, stand on every decision.
    void playHand() {
        if (roundState().currentScreen != TableScreen::bet) {
            if (roundState().currentScreen == TableScreen::dealer)
                ASSERT_TRUE(h.tap("game.play"));
            else
                ASSERT_TRUE(h.tap("game.bet"));
            h.advance(1500);
        }
        ASSERT_EQ(roundState().currentScreen, TableScreen::bet);
        ASSERT_TRUE(h.tap("game.chip.5"));
        h.advance(500);
        ASSERT_TRUE(h.tap("game.chip.5"));
        h.advance(500);
        const int before = roundState().hands2;
        ASSERT_TRUE(h.tap("game.deal"));
        ASSERT_TRUE(h.updateUntil(2000, [&] {
            if (isMsgBoxOpen() && h.find("msgBox.button2")) h.tap("msgBox.button2");
            if (game->tableView().buttonShown("stand")) h.tap("game.stand");
            return roundState().hands2 > before;
        }));
        ASSERT_TRUE(h.updateUntil(600, [&] {
            return game->tableView().buttonShown("bet") || game->tableView().buttonShown("deal");
        }));
        h.advance(1500);
    }

    test::LocalGameServer server;
    Harness h{{.width = 1138, .height = 640, .start = startApp}};
    Game* game = nullptr;
    double ownMin = 0, ownDecks = 0;
};

TEST_F(Challenge, TenHandsAndTheClockEndStoreAndSendTheResult) {
    enter(true);
    // Created: the running row, casino 1's rules and limits, a bankroll of 1000 shown.
    ASSERT_EQ(offlineGameExists(), 1);
    EXPECT_EQ(getOfflineGame()->status, CHALLENGE_IN_PROGRESS);
    EXPECT_EQ(getOfflineGame()->score, 0);
    EXPECT_EQ(roundState().minBet, 10);
    EXPECT_EQ(roundState().maxBet, 20);
    EXPECT_EQ(Global.chosenCasino, 3);
    h.advance(1000);
    EXPECT_EQ(roundState().bankroll, 1000);
    EXPECT_EQ(textOf(h, "game.bankroll"), "1000");
    EXPECT_FALSE(isMsgBoxOpen()) << "no refill window of any kind in a challenge";
    EXPECT_EQ(textOf(h, "game.clock"), "179") << "the seconds left";
    EXPECT_EQ(textOf(h, "game.hands"), "10");
    h.advance(1000);
    for (int n = 0; n < 10; ++n) ASSERT_NO_FATAL_FAILURE(playHand()) << n;
    EXPECT_EQ(roundState().hands2, 10);
    EXPECT_FALSE(h.isShown("game.hands"));
    h.capture("table/challenge-1138x640.png");
    EXPECT_TRUE(h.isShown("game.clock"));
    ASSERT_GT(game->challenge()->secondsLeft(), 10);
    const double bankroll = roundState().bankroll;
    // The last seconds: no new deal from 7 on, then the end.
    h.advance((game->challenge()->secondsLeft() - 7) * 1000);
    EXPECT_TRUE(roundState().noTimeForAnotherHand);
    EXPECT_EQ(textOf(h, "game.clock"), "7");
    ASSERT_TRUE(h.updateUntil(800, [&] { return atMainMenu(); }));
    // The finished row replaced the running one; the main menu sends the score.
    EXPECT_EQ(me.status, P_GAME_OVER);
    EXPECT_EQ(me.hands, 10);
    EXPECT_EQ(me.bankroll, std::round(bankroll));
    ASSERT_TRUE(waitFor([] { return offlineGameExists() == 0; })) << "the server's OK";
    const std::string games = answer("/selectGame.php", {{"player", "111"}});
    EXPECT_NE(games.find(std::to_string(static_cast<long long>(me.bankroll) + 50)),
              std::string::npos)
        << games;
}

// What a challenge leaves off the table, and the refusal of a deal in its last seconds.
TEST_F(Challenge, TheTableHidesTheShoeCountsAndRefusesLateDealsBelowTheMiddle) {
    tutorSettings[TUTOR_CARDS_LEFT] = 1;
    dealerSettings[DEALER_TRG] = 1;
    enter(true);
    h.advance(1500);
    EXPECT_EQ(h.find("game.cardsLeft"), nullptr);
    EXPECT_EQ(h.find("game.shuffleLamp"), nullptr);
    auto logo = h.findAs<Image>("game.logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_NE(logo->path().find("logoCasino1.png"), std::string::npos) << logo->path();
    h.capture("table/challenge-dealer-1138x640.png");
    ASSERT_TRUE(h.tap("game.play"));
    h.advance(1500);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(h.tap("game.chip.5"));
        h.advance(500);
    }
    h.advance((game->challenge()->secondsLeft() - 5) * 1000);
    ASSERT_TRUE(roundState().noTimeForAnotherHand);
    ASSERT_TRUE(h.tap("game.deal"));
    h.advance(1500);
    auto message = h.findAs<BitmapText>("game.message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), NO_TIME_FOR_ANOTHER_HAND);
    EXPECT_NEAR(message->y, display::contentCenterY() + 115, 1);
    EXPECT_EQ(roundState().tableHands[SIDE_PLAYER][1].cardNumber.size(), 0u) << "nothing dealt";
    h.advance(3000);  // 4000 ms shown after its fall
    EXPECT_NE(h.find("game.message"), nullptr);
    h.advance(1000 + 50 * 24 + 500);
    EXPECT_EQ(h.find("game.message"), nullptr);
}

TEST_F(Challenge, LeavingEarlyIsReportedLostAndTheNextVisitPlaysTheOwnRules) {
    enter(true);
    h.advance(3000);
    EXPECT_EQ(casinoSettings[CASINO_NUMBER_DECKS].value, 4);
    // What a challenge refuses, and the question of leaving it, come in boxes of their heights.
    const double screenH = Global.screenHeight + 2 * Global.visakY;
    auto boxHeight = [&] {
        auto box = h.findAs<Window>(MSGBOX);
        return box ? box->windowHeight() / screenH : 0.0;
    };
    ASSERT_TRUE(h.tap("game.rack"));
    h.advance(300);
    EXPECT_NEAR(boxHeight(), 0.65, 0.01) << "the refill refused";
    closeConfirm();
    h.advance(600);
    ASSERT_TRUE(h.tap("game.menu"));
    h.advance(700);
    ASSERT_TRUE(h.tap("game.menu.5"));
    h.advance(300);
    EXPECT_NEAR(boxHeight(), 0.65, 0.01) << "the counting state refused";
    closeConfirm();
    h.advance(600);
    ASSERT_TRUE(h.tap("game.menu.1"));
    h.advance(300);
    ASSERT_TRUE(isMsgBoxOpen());
    EXPECT_NEAR(boxHeight(), 0.74, 0.01) << "leaving the challenge";
    ASSERT_TRUE(h.tap("msgBox.button1"));
    ASSERT_TRUE(h.updateUntil(200, [&] { return atMainMenu(); }));
    EXPECT_TRUE(isMsgBoxOpen()) << "Challenge lost!";
    ASSERT_TRUE(waitFor([] { return offlineGameExists() == 0; })) << "the disconnect's OK";
    EXPECT_EQ(info[INFO_BANKROLL], 5) << "nothing stored";
    closeConfirm();
    h.advance(600);
    // A normal visit now: casino 3's own rules and limits.
    enter(false);
    h.advance(2000);
    EXPECT_EQ(casinoSettings[CASINO_NUMBER_DECKS].value, ownDecks);
    EXPECT_EQ(roundState().minBet, ownMin);
    EXPECT_FALSE(roundState().isChallange);
}

// The challenge loads casino 1's rules as the store holds them: one that no editor would allow is
// played as the seed's value.
TEST_F(Challenge, ACasinoOneRuleOutsideItsRangeIsPlayedAsTheSeedsValue) {
    sql::Statement(db,
                   "UPDATE CASINOSETTINGS SET Value = 100000000 WHERE CasinoID = 1 AND RuleID = ?1")
        .bind(1, CASINO_BURN_CARDS)
        .run();
    h.clearLog();
    enter(true);
    h.advance(3000);
    EXPECT_EQ(casinoSettings[CASINO_BURN_CARDS].value, 2);
    EXPECT_TRUE(h.logContains("casino 1 rule " + std::to_string(CASINO_BURN_CARDS) +
                              " (Burn cards) holds 100000000"));
    for (int n = 1; n <= 2; ++n) {
        playHand();
        if (HasFatalFailure()) return;
        EXPECT_EQ(roundState().hands2, n);
    }
}

}  // namespace
