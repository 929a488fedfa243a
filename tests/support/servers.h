#pragma once
// Loopback HTTP servers for the tests (cpp-httplib): each binds a free port on 127.0.0.1 when it
// is built and stops when it is destroyed. Every endpoint answers from a table that a test can
// change at any time: a text with a status, after a delay (a slow reply), or nothing at all (the
// request is held until the client gives up or the server stops).

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Response;
}  // namespace httplib
namespace bj::server {
class GameServer;
}

namespace bj::test {

struct Reply {
    std::string body = "OK";
    int status = 200;
    int delayMs = 0;      // answer only after this long
    bool silent = false;  // never answer
    // A streamed reply (chunked, no length announced): body over and over, streamBytes in all,
    // or without end when 0. It stops when the client hangs up. A paced stream sends 4 KB every
    // paceMs, so what the server sent shows how soon the client hung up.
    bool streamed = false;
    std::size_t streamBytes = 0;
    int paceMs = 0;
    std::string session;  // sent as the X-Session header when not empty

    static Reply text(std::string body, int status = 200) { return {std::move(body), status}; }
    static Reply slow(std::string body, int delayMs) { return {std::move(body), 200, delayMs}; }
    static Reply nothing() { return {"", 200, 0, true}; }
    static Reply stream(std::string piece, std::size_t bytes = 0, int paceMs = 0) {
        return {std::move(piece), 200, 0, false, true, bytes, paceMs};
    }
};

// One request as the server saw it; form and query fields decoded, in the order sent.
struct Received {
    std::string method;
    std::string path;
    std::string body;  // raw, as it arrived
    std::vector<std::pair<std::string, std::string>> fields;
    std::string session;  // the X-Session header, empty when none came

    // The decoded value of a field, empty when absent.
    std::string field(const std::string& key) const;
    std::vector<std::string> keys() const;
};

class LoopbackServer {
public:
    // Computes a reply from the request (for replies that depend on it, such as the sequence).
    using Responder = std::function<Reply(const Received&)>;

    LoopbackServer();
    virtual ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path = "") const;

    // Every request to path is answered by the responder (GET and POST alike).
    void on(const std::string& path, Responder responder);
    // The same reply to every request.
    void answer(const std::string& path, Reply reply);
    // The next requests to path take these replies in turn, then the endpoint's usual answer.
    void queue(const std::string& path, std::vector<Reply> replies);

    std::vector<Received> received(const std::string& path) const;
    std::size_t count(const std::string& path) const;
    void clearReceived();
    // Bytes of streamed replies handed to the connection so far.
    std::size_t streamedBytes() const { return streamed_; }

private:
    Reply respond(const Received& request);
    // Waits out a slow or silent reply; stopping the server ends the wait.
    void hold(const Reply& reply);
    void stream(const Reply& reply, httplib::Response& res);
    bool stopped() const;

    std::unique_ptr<httplib::Server> server_;
    std::thread listener_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;
    std::map<std::string, Responder> endpoints_;
    std::map<std::string, std::deque<Reply>> queued_;
    std::vector<Received> log_;
    std::atomic<std::size_t> streamed_{0};
};

// The game server: one endpoint per wire operation, listed in gameEndpoints() with its usual
// answer.
struct GameEndpoint {
    std::string name;   // the settings key of its address (a PHP_URL_ key)
    std::string path;   // "/" and the operation's path
    const char* usual;  // what it answers unless a test says otherwise
};
const std::vector<GameEndpoint>& gameEndpoints();

class GameServer : public LoopbackServer {
public:
    GameServer();
    // Path of the endpoint whose address is the setting name; fails the test on an unknown name.
    static std::string path(const std::string& name);
    void answer(const std::string& name, Reply reply) { LoopbackServer::answer(path(name), reply); }
    void queue(const std::string& name, std::vector<Reply> replies) {
        LoopbackServer::queue(path(name), std::move(replies));
    }
    std::vector<Received> received(const std::string& name) const {
        return LoopbackServer::received(path(name));
    }
    std::size_t count(const std::string& name) const { return LoopbackServer::count(path(name)); }
    // Points the app's game-server addresses at this server (settings override, in process).
    void useForApp() const;
};

// The loopback game server program's own code, in process: it speaks the whole protocol from a
// database file of its own (removed at the end unless one is given) on a free port of 127.0.0.1.
// The tests' real counterpart for accounts and games; GameServer above scripts odd replies.
class LocalGameServer {
public:
    explicit LocalGameServer(std::string databaseFile = "");
    ~LocalGameServer();
    LocalGameServer(const LocalGameServer&) = delete;
    LocalGameServer& operator=(const LocalGameServer&) = delete;

    int port() const;
    std::string url(const std::string& path = "") const;
    const std::string& databaseFile() const { return file_; }
    server::GameServer& server() { return *server_; }
    // Points every game-server address of the app at this server (settings override).
    void useForApp() const;

private:
    std::string file_;
    bool ownsFile_ = false;
    std::unique_ptr<server::GameServer> server_;
};

// The public random-sequence service: GET /sequences/?min=1&max=n&col=1&format=plain&rnd=new
// answers the numbers 1..n in random order, one per line, each ended by a line feed.
class SequenceService : public LoopbackServer {
public:
    SequenceService();
    static constexpr const char* PATH = "/sequences/";
    static std::string sequence(const std::vector<int>& numbers);  // the reply text of a list
    void useForApp() const;
};

// A page that answers 200 to any GET: stands in for the public page of the reachability probe.
class ReachabilityPage : public LoopbackServer {
public:
    ReachabilityPage();
    void useForApp() const;
};

// Pumps the network (and the event loop when it runs) until done() holds or the real-time
// limit passes; true when done() held.
bool waitFor(const std::function<bool()>& done,
             std::chrono::milliseconds limit = std::chrono::seconds(10));

}  // namespace bj::test
