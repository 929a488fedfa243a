// The loopback game server under load: 10 clients at once ask for their game lists, 1,000
// requests in all, over HTTP on 127.0.0.1 with kept-alive connections. Each player has 30 games
// in the server's SQLite file. Prints the rate and the slowest reply; asserts nothing.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "server/game_server.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int CLIENTS = 10;
constexpr int REQUESTS = 1000;
constexpr int GAMES_PER_PLAYER = 30;

std::string shoe(std::mt19937& random) {
    std::vector<int> cards(208);
    std::iota(cards.begin(), cards.end(), 1);
    std::shuffle(cards.begin(), cards.end(), random);
    return nlohmann::json(cards).dump();
}

// CLIENTS players, each hosting and joining games against the next until each has its share.
void seed(bj::server::GameServer& server) {
    std::mt19937 random(7);
    auto call = [&](const char* path, bj::server::Fields fields) {
        return *server.answer(path, fields);
    };
    for (int p = 0; p < CLIENTS; ++p)
        call("/createUser.php", {{"id", std::to_string(1000 + p)},
                                 {"player1", "Player " + std::to_string(p)},
                                 {"country", std::to_string(p + 1)},
                                 {"fbID", "NULL"},
                                 {"pwd", "digest"}});
    for (int round = 0; round < GAMES_PER_PLAYER / 2; ++round) {
        for (int p = 0; p < CLIENTS; ++p) {
            std::string host = std::to_string(1000 + p);
            std::string joiner = std::to_string(1000 + (p + 1) % CLIENTS);
            auto opened = nlohmann::json::parse(call(
                "/insertGame.php", {{"player", host}, {"deck", shoe(random)}, {"oppNot", ""}}));
            call("/insertGame.php", {{"player", joiner}, {"deck", shoe(random)}, {"oppNot", ""}});
            std::string game = std::to_string(opened[1].get<long long>());
            call("/scoreGame.php",
                 {{"id", game}, {"score", "1100"}, {"hands", "12"}, {"playerID", host}});
            call("/scoreGame.php",
                 {{"id", game}, {"score", "950"}, {"hands", "10"}, {"playerID", joiner}});
        }
    }
}

}  // namespace

int main() {
    fs::path database =
        fs::temp_directory_path() / ("bj_bench_game_server_" + std::to_string(::getpid()) + ".db");
    double seconds = 0, slowestMs = 0, medianMs = 0;
    std::atomic<int> failures = 0;
    {
        bj::server::GameServer server(database.string());
        seed(server);
        if (server.bind(0) <= 0) {
            std::fprintf(stderr, "no free port\n");
            return 1;
        }
        server.start();

        std::vector<std::vector<double>> latencies(CLIENTS);
        std::vector<std::thread> clients;
        Clock::time_point start = Clock::now();
        for (int c = 0; c < CLIENTS; ++c) {
            clients.emplace_back([&, c] {
                httplib::Client client("127.0.0.1", server.port());
                client.set_keep_alive(true);
                client.set_tcp_nodelay(true);
                std::string body = "player=" + std::to_string(1000 + c);
                for (int i = 0; i < REQUESTS / CLIENTS; ++i) {
                    Clock::time_point sent = Clock::now();
                    auto reply =
                        client.Post("/selectGame.php", body, "application/x-www-form-urlencoded");
                    if (!reply || reply->status != 200 || reply->body.size() < 100) ++failures;
                    latencies[c].push_back(
                        std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                }
            });
        }
        for (std::thread& t : clients) t.join();
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::vector<double> all;
        for (const auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
        std::sort(all.begin(), all.end());
        slowestMs = all.back();
        medianMs = all[all.size() / 2];
        server.stop();
    }
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(database.string() + suffix);

    std::printf("game list: %d requests from %d clients at once, %d games each\n", REQUESTS,
                CLIENTS, GAMES_PER_PLAYER);
    std::printf("  %.0f requests/s, median %.2f ms, slowest %.2f ms, %d failed\n",
                REQUESTS / seconds, medianMs, slowestMs, failures.load());
    return failures == 0 ? 0 : 1;
}
