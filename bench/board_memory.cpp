// What a hostile game server can make the app hold: the whole app headless at 1138 x 640 opens
// the country board, a player board, the challenge lobby and a board of profile pictures, each
// first from a stand-in server on 127.0.0.1 that answers an empty list and then from one that
// answers 10,000 rows (or twenty 4096 x 4096 pictures), and goes back to the main menu after
// each. Printed: the resident memory with the screen shown and after leaving it (as the system
// sees it, and once the allocator has trimmed its free pages), and the real time from the
// request until a tap on the back button has been acted on. Figures only; nothing is asserted.

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/names.h"
#include "app/records.h"
#include "app/scene_ids.h"
#include "app/setting_ids.h"
#include "app/settings.h"
#include "common/sharing.h"
#include "common/utils.h"
#include "engine/display.h"
#include "engine/network.h"
#include "engine/scene.h"
#include "start/entry.h"
#include "support/harness.h"
#include "support/servers.h"

namespace {

using Clock = std::chrono::steady_clock;

double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void settle(harness::Harness& h, int ms = 1500) {
    bj::test::waitFor(
        [&] {
            h.advance(16);
            return !engine::scene::isChanging() && engine::pendingRequests() == 0;
        },
        std::chrono::seconds(120));
    h.advance(ms);
    engine::display::render();
}

std::string countryRows(int n) {
    nlohmann::json rows = nlohmann::json::array();
    for (int k = 0; k < n; ++k) rows.push_back({k % 196 + 1, std::to_string(3000 - k / 10)});
    return rows.dump();
}

std::string playerRows(int n, bool pictures) {
    nlohmann::json rows = nlohmann::json::array();
    for (int k = 1; k <= n; ++k)
        rows.push_back({k, "Player " + std::to_string(k), std::to_string(100000000 - k),
                        std::to_string(500000 + k),
                        pictures ? "pic" + std::to_string(k) : std::string("NULL"), k % 196 + 1});
    return rows.dump();
}

// Games of the lobby's list, and the count the list ends with.
std::string gameRows(int n) {
    nlohmann::json rows = nlohmann::json::array();
    for (int k = 1; k <= n; ++k)
        rows.push_back({k, "Opponent " + std::to_string(k), 9, "1", "2024-06-01 10:00:00", k % 2,
                        12, 1100, 10, 1500, 900, 9, 1510, 1 + k % 3, 1, k % 196 + 1, "NULL",
                        std::to_string(700000 + k % 50)});
    rows.push_back({n});
    return rows.dump();
}

// A 4096 x 4096 PNG of one colour, as a hostile picture service would send it.
std::string hugePicture(harness::Harness& h) {
    std::string name = harness::writePicture("huge.png", 4096, 4096, {200, 40, 40});
    std::ifstream in(h.documentsDir() + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Step {
    std::string label;
    double mb;
};

// The figure as the system sees it, and once the allocator has handed its free pages back (what
// the app itself still holds).
void report(const Step& s, double base) {
    malloc_trim(0);
    const double trimmed = residentMb();
    std::printf("  %-40s %8.1f MB (%+8.1f), trimmed %8.1f MB (%+8.1f)\n", s.label.c_str(), s.mb,
                s.mb - base, trimmed, trimmed - base);
}

// Opens the screen with the reply, goes back to the menu; prints the memory with the board
// shown and after leaving, and how long until the back tap was acted on.
void visit(harness::Harness& h, bj::test::GameServer& server, const std::string& endpoint,
           const std::string& reply, const std::function<void()>& open, const std::string& label,
           double base) {
    server.answer(endpoint, bj::test::Reply::text(reply));
    Clock::time_point asked = Clock::now();
    open();
    bj::test::waitFor(
        [&] {
            h.advance(16);
            return !engine::scene::isChanging() && engine::pendingRequests() == 0;
        },
        std::chrono::seconds(120));
    h.advance(600);  // the loading layer fades out
    // The back button's middle, at the top left corner of the screen.
    h.tap(50 - bj::Global.visakX, 50 - bj::Global.visakY);
    bool left = h.updateUntil(
        100000, [] { return engine::scene::currentScene() == bj::SCENE_MAIN_MENU; }, 16);
    double tapMs = std::chrono::duration<double, std::milli>(Clock::now() - asked).count();
    // Shown once more, for the memory figure.
    open();
    settle(h);
    report({label + ", shown", residentMb()}, base);
    engine::scene::gotoScene(bj::SCENE_MAIN_MENU);
    settle(h);
    report({label + ", left", residentMb()}, base);
    std::printf("  %-40s %8.0f ms%s\n", (label + ", back tap acted on after").c_str(), tapMs,
                left ? "" : " (never)");
}

}  // namespace

int main() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    harness::Harness h({.width = 1138, .height = 640, .start = bj::startApp});
    bj::interfaceSettings[bj::INTERFACE_SKIP_INTRO] = 1;
    bj::test::GameServer server;
    server.useForApp();
    bj::test::LoopbackServer pictures;
    bj::overrideSetting(bj::SOCIAL_PICTURE_URL, pictures.url("/"));
    engine::forceNetworkStatus(true);
    h.advance(3000);
    settle(h);
    malloc_trim(0);
    const double base = residentMb();
    std::printf("resident memory, main menu: %.1f MB\n", base);

    auto country = [] { engine::scene::gotoScene(bj::SCENE_LEADERBOARD_COUNTRY); };
    auto players = [] {
        bj::type_current = bj::BOARD_TOP20;
        bj::world = true;
        bj::openLeaderboard(bj::BOARD_CHALLENGE);
    };
    const std::string countryKey(bj::PHP_URL_SELECT_LEADERBOARD_COUNTRY);
    const std::string playerKey(bj::PHP_URL_SELECT_LEADERBOARD);
    std::printf("country board\n");
    visit(h, server, countryKey, "[]", country, "empty", base);
    visit(h, server, countryKey, countryRows(10000), country, "10,000 rows", base);
    std::printf("player board\n");
    visit(h, server, playerKey, "[]", players, "empty", base);
    visit(h, server, playerKey, playerRows(10000, false), players, "10,000 rows", base);
    std::printf("challenge lobby\n");
    bj::me.id = "100000000000001";
    bj::me.username = "Ann";
    bj::me.loginMethod = bj::LOGIN_METHOD_CUSTOM;
    auto lobby = [] { engine::scene::gotoScene(bj::SCENE_CHALLENGE_MODE); };
    const std::string gamesKey(bj::PHP_URL_SELECT_GAME);
    visit(h, server, gamesKey, gameRows(0), lobby, "empty", base);
    visit(h, server, gamesKey, gameRows(10000), lobby, "10,000 games", base);
    std::printf("profile pictures\n");
    const std::string picture = hugePicture(h);
    for (int k = 1; k <= 20; ++k)
        pictures.answer("/pic" + std::to_string(k) + "/picture", bj::test::Reply::text(picture));
    visit(h, server, playerKey, playerRows(20, true), players, "20 rows, 4096 x 4096 pictures",
          base);
    return 0;
}
