/*
 * Runs HTTP servers on the loopback interface for tests, in the test's own process. A request is
 * logged, answered from its path's queued replies or else by the path's responder, and then held
 * back, streamed or sent as the reply asks. Handlers run on the server's worker threads while the
 * test scripts and reads from its own, so log, queues, responders and stop flag share one mutex.
 * Derived servers register their replies on construction, and useForApp() then points the app's
 * settings at them. Another wrapper runs the real game server on a database file, and waitFor()
 * drives the client's network meanwhile.
 */
#include "support/servers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <random>
#include <stdexcept>

#include "app/names.h"
#include "app/settings.h"
#include "engine/network.h"
#include "server/game_server.h"
#include "wire/operations.h"

// Last: the system headers it pulls in define macros (TRY_AGAIN) that clash with our texts.
#include <httplib.h>

namespace bj::test {
namespace {

// Gives 0 to 15, or -1 for anything but a hex digit, which decode() takes to mean that the "%" is
// no escape.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Form decoding as a server does it: "+" is a blank, "%XX" a byte.
std::string decode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A "%" without two hex digits behind it stays as it is: "100%" and "%zz" come out
        // unchanged.
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
                   hexDigit(text[i + 2]) >= 0) {
            // "%2B" gives 2 * 16 + 11 = 43, a plus sign. It stays one, since decoded output is not
            // scanned again.
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// Splits before decoding, so an escaped "&" or "=" stays inside its name or value. "a=1&b" gives
// ("a", "1") and ("b", "").
std::vector<std::pair<std::string, std::string>> decodeFields(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> fields;
    if (text.empty()) return fields;
    std::size_t start = 0;
    // start may equal the size: a trailing "&" yields one last field with empty name and value.
    while (start <= text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string::npos) end = text.size();
        std::string piece = text.substr(start, end - start);
        std::size_t eq = piece.find('=');
        fields.emplace_back(decode(piece.substr(0, eq)),
                            eq == std::string::npos ? "" : decode(piece.substr(eq + 1)));
        start = end + 1;
    }
    return fields;
}

}  // namespace

// The first field of that name wins. A missing field and an empty one both give an empty string.
std::string Received::field(const std::string& key) const {
    for (const auto& [k, v] : fields)
        if (k == key) return v;
    return {};
}

std::vector<std::string> Received::keys() const {
    std::vector<std::string> out;
    for (const auto& f : fields) out.push_back(f.first);
    return out;
}

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {
    auto handle = [this](const httplib::Request& req, httplib::Response& res) {
        Received request;
        request.method = req.method;
        request.path = req.path;
        request.body = req.body;
        request.session = req.get_header_value("X-Session");
        // Decoded from the raw text so the fields keep the order they were sent in.
        std::size_t q = req.target.find('?');
        request.fields = req.method == "GET"
                             ? decodeFields(q == std::string::npos ? "" : req.target.substr(q + 1))
                             : decodeFields(req.body);
        // The request is logged before its reply is held, so a test can see it arrive while the
        // client still waits.
        Reply reply = respond(request);
        hold(reply);
        if (reply.silent) {
            res.status = 500;  // the client gave up long ago; this only frees the worker
            return;
        }
        res.status = reply.status;
        if (!reply.session.empty()) res.set_header("X-Session", reply.session);
        if (reply.streamed) {
            stream(reply, res);
            return;
        }
        res.set_content(reply.body, "text/plain");
    };
    server_->Get(".*", handle);
    server_->Post(".*", handle);
    // One request per connection, so no worker stays on an idle connection waiting for the next.
    server_->set_keep_alive_max_count(1);
    // Binding comes before the listener thread starts, so port_ is settled by the time url() can
    // be called.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("no free port on 127.0.0.1");
    listener_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop() that comes before the listener runs would be lost and leave the thread hanging.
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
    {
        // Set under the mutex, so a handler about to wait cannot miss the change between its check
        // and its sleep.
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    // Wakes the held replies before the join: the listener ends only once its workers have, and a
    // silent reply would otherwise keep one for up to a minute.
    stopping_.notify_all();
    server_->stop();
    listener_.join();
}

// Waiting releases the mutex, so other requests are served meanwhile. A silent reply ignores
// delayMs, and a stop ends either wait early.
void LoopbackServer::hold(const Reply& reply) {
    std::unique_lock lock(mutex_);
    auto wait =
        reply.silent ? std::chrono::milliseconds(60000) : std::chrono::milliseconds(reply.delayMs);
    if (wait.count() > 0) stopping_.wait_for(lock, wait, [this] { return stopped_; });
}

// Sends the body over and over until streamBytes are out, or without end when that is 0. With a
// pace, 10000 bytes go as 4096, 4096 and 1808.
void LoopbackServer::stream(const Reply& reply, httplib::Response& res) {
    const std::size_t chunkSize = reply.paceMs > 0 ? 4096 : 65536;
    std::string chunk;
    while (chunk.size() < chunkSize) chunk += reply.body.empty() ? std::string("x") : reply.body;
    // Whole copies overshoot: a body of 3 bytes reaches 4098 in a paced chunk and is cut to 4096.
    // An empty body is replaced by "x", or the filling loop would never end.
    chunk.resize(chunkSize);
    const std::size_t total = reply.streamBytes;
    const auto pace = std::chrono::milliseconds(reply.paceMs);
    // The library calls this after the handler has returned and its reply is gone, hence the
    // copies. sent lives in the closure and counts this response alone, while streamed_ adds up
    // all of them.
    auto provide = [this, chunk, total, pace, sent = std::size_t(0)](
                       std::size_t, httplib::DataSink& sink) mutable {
        if (sent > 0 && pace.count() > 0) {
            // The lock ends with this block, before stopped() takes the same mutex.
            std::unique_lock lock(mutex_);
            stopping_.wait_for(lock, pace, [this] { return stopped_; });
        }
        if (stopped()) return false;
        std::size_t n = total == 0 ? chunk.size() : std::min(chunk.size(), total - sent);
        if (n == 0) {
            sink.done();
            return true;
        }
        // A failed write means the client has gone. Returning false ends the response, which is
        // how an endless stream stops.
        if (!sink.write(chunk.data(), n)) return false;
        sent += n;
        streamed_ += n;
        return true;
    };
    res.set_chunked_content_provider("text/plain", std::move(provide));
}

bool LoopbackServer::stopped() const {
    std::lock_guard lock(mutex_);
    return stopped_;
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// Replaces the path's earlier responder, also while the server is running.
void LoopbackServer::on(const std::string& path, Responder responder) {
    std::lock_guard lock(mutex_);
    endpoints_[path] = std::move(responder);
}

void LoopbackServer::answer(const std::string& path, Reply reply) {
    on(path, [reply](const Received&) { return reply; });
}

// Adds to the replies still waiting. Each serves one request, and once they are used up the path's
// responder answers again.
void LoopbackServer::queue(const std::string& path, std::vector<Reply> replies) {
    std::lock_guard lock(mutex_);
    auto& q = queued_[path];
    q.insert(q.end(), replies.begin(), replies.end());
}

Reply LoopbackServer::respond(const Received& request) {
    Responder responder;
    {
        std::lock_guard lock(mutex_);
        // Logged before the lookup, so requests to unknown paths, answered with 404, are recorded
        // too.
        log_.push_back(request);
        auto q = queued_.find(request.path);
        if (q != queued_.end() && !q->second.empty()) {
            Reply next = q->second.front();
            q->second.pop_front();
            return next;
        }
        auto it = endpoints_.find(request.path);
        if (it == endpoints_.end()) return Reply::text("not found", 404);
        responder = it->second;
    }
    // Called on a copy and without the mutex, so a responder may itself use on(), queue() or
    // received(), and a slow one holds up no other request.
    return responder(request);
}

// Returns copies, so the test can walk them while workers go on logging.
std::vector<Received> LoopbackServer::received(const std::string& path) const {
    std::lock_guard lock(mutex_);
    std::vector<Received> out;
    for (const auto& r : log_)
        if (r.path == path) out.push_back(r);
    return out;
}

std::size_t LoopbackServer::count(const std::string& path) const { return received(path).size(); }

// Empties only the log; responders and queued replies stay.
void LoopbackServer::clearReceived() {
    std::lock_guard lock(mutex_);
    log_.clear();
}

namespace {
template <class Op>
GameEndpoint endpointOf(const char* usual) {
    return {std::string(Op::endpoint.addressKey), "/" + std::string(Op::endpoint.path), usual};
}
}  // namespace

const std::vector<GameEndpoint>& gameEndpoints() {
    // Each row ties an operation's settings key and path to its usual reply. Servers and
    // useForApp() all walk this table, so an operation without a row is neither answered nor
    // redirected.
    static const std::vector<GameEndpoint> table = {
        endpointOf<wire::ScoreGame>("OK"),
        endpointOf<wire::DiscoGame>("OK"),
        endpointOf<wire::GetParams>("[[1,3],[2,1],[3,2]]"),
        endpointOf<wire::CheckUser>("e1"),
        endpointOf<wire::CreateUser>("OK"),
        endpointOf<wire::LoginUser>("[]"),
        endpointOf<wire::UpdateCountry>("OK"),
        endpointOf<wire::SelectGame>("[[0]]"),
        endpointOf<wire::InsertGame>("e1"),
        endpointOf<wire::UpdateGameSeen>("OK"),
        endpointOf<wire::SelectLeaderboard>("[]"),
        endpointOf<wire::SelectLeaderboardCountry>("[]"),
        endpointOf<wire::Elo>("[]"),
        endpointOf<wire::UpdateCoins>("OK"),
    };
    return table;
}

GameServer::GameServer() {
    // The base constructor has already started the listener; a path is answered with 404 until its
    // turn here.
    for (const auto& e : gameEndpoints()) LoopbackServer::answer(e.path, Reply::text(e.usual));
}

std::string GameServer::path(const std::string& name) {
    for (const auto& e : gameEndpoints())
        if (name == e.name) return e.path;
    // Marks the test as failed but lets it run on, with a path that this constructor gives no
    // reply.
    ADD_FAILURE() << "no game-server endpoint " << name;
    return "/unknown";
}

void GameServer::useForApp() const {
    overrideSetting(GAME_SERVER_URL, url("/"));
    for (const auto& e : gameEndpoints()) overrideSetting(e.name, url(e.path));
}

LocalGameServer::LocalGameServer(std::string databaseFile) : file_(std::move(databaseFile)) {
    if (file_.empty()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "bj-game-server-XXXXXX").string();
        // mkstemp creates the file and writes its unique name over the X's in pattern. Only the
        // name is needed, so the descriptor is closed.
        int fd = mkstemp(pattern.data());
        if (fd < 0) throw std::runtime_error("no database file for the game server");
        close(fd);
        file_ = pattern;
        // A file named by the caller is left in place by the destructor; only this temporary one
        // is removed.
        ownsFile_ = true;
    }
    server_ = std::make_unique<server::GameServer>(file_, false);
    // Port 0 lets the system pick a free one, which port() then reports.
    if (server_->bind(0) <= 0) throw std::runtime_error("no free port on 127.0.0.1");
    server_->start();
}

LocalGameServer::~LocalGameServer() {
    // The server goes first, so that it no longer uses the database when the file and SQLite's
    // "-wal" and "-shm" companions are removed. A companion that does not exist is no error.
    server_.reset();
    if (!ownsFile_) return;
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(file_ + suffix, ignored);
}

int LocalGameServer::port() const { return server_->port(); }

std::string LocalGameServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port()) + path;
}

void LocalGameServer::useForApp() const {
    overrideSetting(GAME_SERVER_URL, url("/"));
    for (const auto& e : gameEndpoints()) overrideSetting(e.name, url(e.path));
}

SequenceService::SequenceService() {
    on(PATH, [](const Received& request) {
        // atoi gives 0 for a missing or non-numeric max, which the range check turns away.
        int max = std::atoi(request.field("max").c_str());
        if (request.field("min") != "1" || max < 1 || max > 10000)
            return Reply::text("Error: bad request", 503);
        std::vector<int> numbers(max);
        std::iota(numbers.begin(), numbers.end(), 1);
        // Seeded anew for each request, so the order differs; a test that needs a fixed one can
        // queue a reply built with sequence().
        std::shuffle(numbers.begin(), numbers.end(), std::mt19937(std::random_device{}()));
        return Reply::text(sequence(numbers));
    });
}

// One number per line, the last line ended too: {3, 1} gives "3\n1\n".
std::string SequenceService::sequence(const std::vector<int>& numbers) {
    std::string text;
    for (int n : numbers) text += std::to_string(n) + "\n";
    return text;
}

void SequenceService::useForApp() const { overrideSetting(RANDOM_SEQUENCE_URL, url()); }

ReachabilityPage::ReachabilityPage() { answer("/", Reply::text("<html>up</html>")); }

void ReachabilityPage::useForApp() const { overrideSetting(REACHABILITY_URL, url("/")); }

// Pumps the network on the calling thread, so replies can arrive while it waits. done() is checked
// before the deadline, so a condition that already holds succeeds even with a limit of 0.
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // With no request to wait for, this keeps the loop from spinning while done() depends on
        // something else.
        if (engine::pendingRequests() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine::waitNetwork(5);
        engine::pumpNetwork();
    }
    return true;
}

}  // namespace bj::test
