// The loopback game server under load, over HTTP on 127.0.0.1 with kept-alive connections:
// - game lists: 10 clients at once ask for their game lists, 1,000 requests in all; each player
//   has 30 games in the server's SQLite file;
// - boards: 64 clients at once fetch board pages for 5 s, with 10,000 players on the boards:
//   the world Top 20 of the challenge board alone, then half of them players' own places on the
//   bankroll board.
// Prints the rates and the latencies; asserts nothing.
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
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "server/game_server.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Each client sends REQUESTS / CLIENTS = 100 requests. Keep the division exact, or the printed
// total and rate no longer match what was sent.
constexpr int CLIENTS = 10;
constexpr int REQUESTS = 1000;
// Keep this even: seed() plays half as many rounds, and each round gives a player two games, one
// hosted and one joined.
constexpr int GAMES_PER_PLAYER = 30;
constexpr int BOARD_PLAYERS = 10000;
constexpr int BOARD_CLIENTS = 64;
constexpr double BOARD_SECONDS = 5;

// A JSON array with the numbers 1 to 208 in random order, four packs of 52. The generator comes by
// reference, so each call continues its sequence and gives another order.
std::string shoe(std::mt19937& random) {
    std::vector<int> cards(208);
    std::iota(cards.begin(), cards.end(), 1);
    std::shuffle(cards.begin(), cards.end(), random);
    return nlohmann::json(cards).dump();
}

// CLIENTS players, each hosting and joining games against the next until each has its share;
// the session proof each account was given.
std::vector<std::string> seed(bj::server::GameServer& server) {
    std::vector<std::string> sessions;
    // A fixed seed, so a rebuilt bench deals the same shoes on every run.
    std::mt19937 random(7);
    auto call = [&](const char* path, bj::server::Fields fields) {
        return *server.answer(path, fields);
    };
    // Sessions are stored in player order: sessions[c] belongs to the player with id 1000 + c,
    // which the clients in main() rely on.
    for (int p = 0; p < CLIENTS; ++p)
        sessions.push_back(server
                               .respond("/createUser.php",
                                        {{"id", std::to_string(1000 + p)},
                                         {"player1", "Player " + std::to_string(p)},
                                         {"country", std::to_string(p + 1)},
                                         {"fbID", "NULL"},
                                         {"pwd", "digest"}},
                                        "")
                               ->session);
    for (int round = 0; round < GAMES_PER_PLAYER / 2; ++round) {
        for (int p = 0; p < CLIENTS; ++p) {
            std::string host = std::to_string(1000 + p);
            // The players form a ring: 1000 hosts for 1001, and 1009 hosts for 1000 again. Over 15
            // rounds each one hosts 15 games and joins 15.
            std::string joiner = std::to_string(1000 + (p + 1) % CLIENTS);
            auto opened = nlohmann::json::parse(call(
                "/insertGame.php", {{"player", host}, {"deck", shoe(random)}, {"oppNot", ""}}));
            call("/insertGame.php", {{"player", joiner}, {"deck", shoe(random)}, {"oppNot", ""}});
            // The game's id is the second element of the host's reply. The joiner's reply is not
            // read, so both scores go out under this id and the two inserts must stay in this
            // order, host first.
            std::string game = std::to_string(opened[1].get<long long>());
            call("/scoreGame.php",
                 {{"id", game}, {"score", "1100"}, {"hands", "12"}, {"playerID", host}});
            call("/scoreGame.php",
                 {{"id", game}, {"score", "950"}, {"hands", "10"}, {"playerID", joiner}});
        }
    }
    return sessions;
}

// BOARD_PLAYERS players with a rating, games, a country and a best bankroll, written straight
// into the server's file (the protocol would take a game per rating).
void seedBoards(const std::string& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // Waits up to 5 s for a lock held by another connection instead of failing at once.
    sqlite3_busy_timeout(db, 5000);
    // One transaction around all the rows; without it SQLite would commit each of the 10,000
    // inserts on its own, which is far slower.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO players (id, name, pwd, country, elo, wins, games, "
                       "best_bankroll) VALUES (?1, ?2, 'x', ?3, ?4, ?5, ?5, ?6)",
                       -1, &insert, nullptr);
    std::mt19937 random(11);
    for (int p = 0; p < BOARD_PLAYERS; ++p) {
        std::string id = std::to_string(500000 + p), name = "Board player " + std::to_string(p);
        // SQLITE_TRANSIENT makes SQLite take its own copy, as id and name are gone at the end of
        // each pass while the statement lives on.
        sqlite3_bind_text(insert, 1, id.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        // Countries run from 1 to 196 and start over: p = 195 gives 196, p = 196 gives 1.
        sqlite3_bind_int(insert, 3, 1 + p % 196);
        // Ratings lie between 1200 and 1899, so 10,000 players share 700 values and the board has
        // many ties.
        sqlite3_bind_int(insert, 4, 1200 + static_cast<int>(random() % 700));
        // Bound once but used twice in the statement: wins and games get the same number, 1 to 40.
        sqlite3_bind_int(insert, 5, 1 + static_cast<int>(random() % 40));
        sqlite3_bind_double(insert, 6, 1000 + static_cast<double>(random() % 90000));
        sqlite3_step(insert);
        // A statement must be reset before it can be bound again. The old bindings survive a
        // reset, but all six are overwritten in the next pass.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Times are in milliseconds and the rate is per second. Failed requests are counted in requests
// and in the times as well.
struct Figures {
    double rate = 0, medianMs = 0, p99Ms = 0, slowestMs = 0;
    int requests = 0, failures = 0;
};

// ownPlaces: every other request asks for a player's own place instead of the Top 20.
Figures benchBoards(bj::server::GameServer& server, bool ownPlaces) {
    // Each client appends only to its own inner vector and the outer one never grows, so no lock
    // is needed; the shared failure count is atomic.
    std::vector<std::vector<double>> latencies(BOARD_CLIENTS);
    std::atomic<int> failures = 0;
    std::vector<std::thread> clients;
    Clock::time_point start = Clock::now();
    Clock::time_point end = start + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(BOARD_SECONDS));
    for (int c = 0; c < BOARD_CLIENTS; ++c) {
        // c is captured by value because the loop goes on changing it. The rest is captured by
        // reference, which holds because every thread is joined before the function returns.
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", server.port());
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            std::mt19937 random(c);
            // The time is checked before a request, not during one, so the last replies can arrive
            // after the end. The rate therefore divides by the time measured after the joins, not
            // by BOARD_SECONDS.
            for (int i = 0; Clock::now() < end; ++i) {
                // With ownPlaces, even i asks for the Top 20 and odd i for a random id from 500000
                // to 509999, the range seedBoards() wrote.
                std::string body =
                    !ownPlaces || i % 2 == 0
                        ? "player=0&type=1&leaderboardID=1&playerName=&world=1"
                        : "player=" + std::to_string(500000 + random() % BOARD_PLAYERS) +
                              "&type=2&leaderboardID=2&playerName=&world=1";
                Clock::time_point sent = Clock::now();
                auto reply = client.Post("/selectLeaderboard.php", body,
                                         "application/x-www-form-urlencoded");
                // A missing reply is tested first, as the other tests read through it. A body
                // under 100 bytes counts as failed too, so an empty board cannot pass for a quick
                // answer.
                if (!reply || reply->status != 200 || reply->body.size() < 100) ++failures;
                latencies[c].push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
            }
        });
    }
    for (std::thread& t : clients) t.join();
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    for (const auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    Figures f;
    f.requests = static_cast<int>(all.size());
    f.failures = failures;
    f.rate = all.size() / seconds;
    if (!all.empty()) {
        f.medianMs = all[all.size() / 2];
        // With 1,000 sorted times the median is index 500 and the p99 index 990. The division
        // rounds down, so the index stays below the size for any list that is not empty.
        f.p99Ms = all[all.size() * 99 / 100];
        f.slowestMs = all.back();
    }
    return f;
}

}  // namespace

int main() {
    fs::path database =
        fs::temp_directory_path() / ("bj_bench_game_server_" + std::to_string(::getpid()) + ".db");
    double seconds = 0, slowestMs = 0, medianMs = 0;
    std::atomic<int> failures = 0;
    {
        // The inner block ends the server's life before its database files are removed below.
        bj::server::GameServer server(database.string());
        // Seeding calls the server object directly, before it listens, so none of it is in the
        // measured time.
        std::vector<std::string> sessions = seed(server);
        // Port 0 lets the system pick a free one; the clients read it back through server.port().
        if (server.bind(0) <= 0) {
            std::fprintf(stderr, "no free port\n");
            return 1;
        }
        server.start();

        std::vector<std::vector<double>> latencies(CLIENTS);
        std::vector<std::thread> clients;
        // Taken before the threads exist, so starting them and opening the connections count
        // towards the rate.
        Clock::time_point start = Clock::now();
        for (int c = 0; c < CLIENTS; ++c) {
            clients.emplace_back([&, c] {
                httplib::Client client("127.0.0.1", server.port());
                client.set_keep_alive(true);
                client.set_tcp_nodelay(true);
                // An older server issues no session and asks for none.
                if (!sessions[c].empty())
                    client.set_default_headers({{bj::server::SESSION_HEADER, sessions[c]}});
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
        // Failed requests leave a time as well, so the list holds all 1,000 entries and back() has
        // an element to return.
        slowestMs = all.back();
        medianMs = all[all.size() / 2];
        server.stop();
    }
    // With write-ahead logging SQLite keeps -wal and -shm files beside the database. Removing a
    // file that is not there is no error, and the boards then start from an empty database.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(database.string() + suffix);

    Figures top, mixed;
    {
        { bj::server::GameServer schema(database.string()); }
        // seedBoards() inserts into the players table without creating it, so a server has to have
        // opened the file first.
        seedBoards(database.string());
        bj::server::GameServer server(database.string());
        if (server.bind(0) <= 0) {
            std::fprintf(stderr, "no free port\n");
            return 1;
        }
        server.start();
        top = benchBoards(server, false);
        // Runs on the same server after the first load, so its caches may already be warm;
        // swapping the two runs could shift both figures.
        mixed = benchBoards(server, true);
        server.stop();
    }
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(database.string() + suffix);

    std::printf("game list: %d requests from %d clients at once, %d games each\n", REQUESTS,
                CLIENTS, GAMES_PER_PLAYER);
    std::printf("  %.0f requests/s, median %.2f ms, slowest %.2f ms, %d failed\n",
                REQUESTS / seconds, medianMs, slowestMs, failures.load());
    std::printf("boards: %d clients at once for %.0f s each, %d players on the boards\n",
                BOARD_CLIENTS, BOARD_SECONDS, BOARD_PLAYERS);
    auto print = [](const char* what, const Figures& f) {
        std::printf(
            "  %s: %.0f requests/s (%d), median %.2f ms, p99 %.2f ms, slowest %.2f ms, "
            "%d failed\n",
            what, f.rate, f.requests, f.medianMs, f.p99Ms, f.slowestMs, f.failures);
    };
    print("world Top 20", top);
    print("Top 20 and own places, half each", mixed);
    // One failed request in any of the three loads makes the exit status 1, after the figures are
    // printed.
    return failures == 0 && top.failures == 0 && mixed.failures == 0 ? 0 : 1;
}
