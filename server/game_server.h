#pragma once
// The loopback game server: the app's own web service for trying online play on one machine and
// for the tests. It answers every request of the game-server protocol (accounts, country, games
// with their shared shoes, scores, disconnects, boards, ratings, promo coins, server parameters)
// over HTTP on 127.0.0.1 only, and keeps its state in one SQLite file. Its rules where the
// protocol leaves the server's side open are written at the top of game_server.cpp.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "wire/operations.h"

namespace httplib {
class Server;
}

namespace bj::server {

// The decoded fields of one request, by key (the first of a repeated key counts).
using Fields = wire::Fields;

// The header that carries a player's session proof, both ways.
inline constexpr const char* SESSION_HEADER = "X-Session";

// What the server answers a request over HTTP: the body, and the session secret issued by a
// successful login, account creation or social-network check (empty when none is issued).
struct Answer {
    std::string body;
    std::string session;
};

// Seconds since the epoch; the server reads its time through one of these.
using ServerClock = std::function<std::int64_t()>;

class HttpServer;

class GameServer {
public:
    // Opens the database file, creating it and its tables when missing. Throws sql::Error when
    // the file cannot be opened. Without keepAlive every connection closes after its reply, so
    // stop() never waits for an idle client (tests stop their server often).
    explicit GameServer(const std::string& databaseFile, bool keepAlive = true);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Binds 127.0.0.1:port (0: any free port); the port bound, or -1 when it is taken.
    int bind(int port);
    // Serves until stop(); blocks.
    void run();
    // Serves on a thread of its own until stop() or destruction.
    void start();
    void stop();
    int port() const { return port_; }

    // The reply to a request over HTTP for path with these fields and the session proof it
    // carried (empty: none); an unknown path answers nothing (null).
    std::unique_ptr<Answer> respond(const std::string& path, const Fields& fields,
                                    const std::string& proof);
    // The operator's own call in process (seeding, tests playing other devices): the same
    // handler without a proof asked and without a session issued.
    std::unique_ptr<std::string> answer(const std::string& path, const Fields& fields);

    // The clock the game time-outs are judged by (the system clock unless replaced).
    void setClock(ServerClock clock);

    // Grants promo coins that the player collects from the profile; false for an unknown id or
    // a grant outside 1..10^9.
    bool grantCoins(const std::string& playerId, std::int64_t coins);

private:
    struct Store;
    struct Routes;
    // proof null: the operator's own call.
    std::unique_ptr<Answer> handle(const std::string& path, const Fields& fields,
                                   const std::string* proof);
    // Read-only connections for the requests that only read, kept for the next ones.
    std::unique_ptr<Store> takeReader();
    void giveBack(std::unique_ptr<Store> reader);

    std::string file_;
    std::unique_ptr<Store> store_;
    std::mutex mutex_;  // one writing request at a time touches the database
    std::mutex readersMutex_;
    std::vector<std::unique_ptr<Store>> readers_;
    std::unique_ptr<HttpServer> http_;
    std::thread thread_;
    int port_ = -1;
    ServerClock clock_;
};

}  // namespace bj::server
