#include "support/servers.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <random>
#include <stdexcept>

#include "app/settings.h"
#include "app/strings.h"
#include "engine/network.h"

namespace bj::test {
namespace {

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
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
                   hexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> decodeFields(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> fields;
    if (text.empty()) return fields;
    std::size_t start = 0;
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

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool sendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

const char* reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

}  // namespace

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

LoopbackServer::LoopbackServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // the system picks a free port
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 64) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listener_ >= 0) ::close(listener_);
        throw std::runtime_error("no free port on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    stopping_.notify_all();
    ::shutdown(listener_, SHUT_RDWR);
    acceptor_.join();
    ::close(listener_);
    for (auto& c : connections_) c.thread.join();
}

void LoopbackServer::acceptLoop() {
    for (;;) {
        int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) {
            std::lock_guard lock(mutex_);
            if (stopped_) return;
            continue;
        }
        timeval limit{5, 0};  // a client that sends nothing does not hold the server
        ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        // Finished connections are joined as new ones come, so a long benchmark keeps few.
        std::erase_if(connections_, [](Connection& c) {
            if (!*c.done) return false;
            c.thread.join();
            return true;
        });
        auto done = std::make_shared<std::atomic<bool>>(false);
        connections_.push_back({std::thread([this, connection, done] {
                                    serve(connection);
                                    *done = true;
                                }),
                                done});
    }
}

void LoopbackServer::serve(int connection) {
    std::string data;
    char buffer[4096];
    std::size_t headerEnd;
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
        ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) {
            ::close(connection);
            return;
        }
        data.append(buffer, static_cast<std::size_t>(n));
    }
    Received request;
    std::string head = data.substr(0, headerEnd);
    std::size_t lineEnd = head.find("\r\n");
    std::string requestLine = head.substr(0, lineEnd);
    std::size_t sp1 = requestLine.find(' ');
    std::size_t sp2 = requestLine.find(' ', sp1 + 1);
    request.method = requestLine.substr(0, sp1);
    std::string target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
    std::size_t q = target.find('?');
    request.path = target.substr(0, q);

    std::size_t contentLength = 0;
    bool expectContinue = false;
    for (std::size_t at = lineEnd; at != std::string::npos && at < head.size();) {
        std::size_t next = head.find("\r\n", at + 2);
        std::string line = head.substr(at + 2, next == std::string::npos ? std::string::npos
                                                                         : next - at - 2);
        std::size_t colon = line.find(':');
        if (colon != std::string::npos) {
            std::string name = lower(line.substr(0, colon));
            std::string value = line.substr(colon + 1);
            if (name == "content-length") contentLength = std::strtoul(value.c_str(), nullptr, 10);
            if (name == "expect" && lower(value).find("100-continue") != std::string::npos)
                expectContinue = true;
        }
        at = next;
    }
    if (expectContinue) sendAll(connection, "HTTP/1.1 100 Continue\r\n\r\n");
    request.body = data.substr(headerEnd + 4);
    while (request.body.size() < contentLength) {
        ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.body.append(buffer, static_cast<std::size_t>(n));
    }
    request.fields = request.method == "GET"
                         ? decodeFields(q == std::string::npos ? "" : target.substr(q + 1))
                         : decodeFields(request.body);

    Reply reply = respond(request);
    {
        std::unique_lock lock(mutex_);
        if (reply.silent) {
            // Held until the client has long given up; stopping the server releases it.
            stopping_.wait_for(lock, std::chrono::seconds(60), [this] { return stopped_; });
        } else if (reply.delayMs > 0) {
            stopping_.wait_for(lock, std::chrono::milliseconds(reply.delayMs),
                               [this] { return stopped_; });
        }
    }
    if (!reply.silent) {
        sendAll(connection, "HTTP/1.1 " + std::to_string(reply.status) + " " +
                                reason(reply.status) +
                                "\r\nContent-Type: text/plain\r\nContent-Length: " +
                                std::to_string(reply.body.size()) +
                                "\r\nConnection: close\r\n\r\n" + reply.body);
    }
    ::close(connection);
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::on(const std::string& path, Responder responder) {
    std::lock_guard lock(mutex_);
    endpoints_[path] = std::move(responder);
}

void LoopbackServer::answer(const std::string& path, Reply reply) {
    on(path, [reply](const Received&) { return reply; });
}

void LoopbackServer::queue(const std::string& path, std::vector<Reply> replies) {
    std::lock_guard lock(mutex_);
    auto& q = queued_[path];
    q.insert(q.end(), replies.begin(), replies.end());
}

Reply LoopbackServer::respond(const Received& request) {
    Responder responder;
    {
        std::lock_guard lock(mutex_);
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
    return responder(request);
}

std::vector<Received> LoopbackServer::received(const std::string& path) const {
    std::lock_guard lock(mutex_);
    std::vector<Received> out;
    for (const auto& r : log_)
        if (r.path == path) out.push_back(r);
    return out;
}

std::size_t LoopbackServer::count(const std::string& path) const {
    return received(path).size();
}

void LoopbackServer::clearReceived() {
    std::lock_guard lock(mutex_);
    log_.clear();
}

const std::vector<GameEndpoint>& gameEndpoints() {
    static const std::vector<GameEndpoint> table = {
        {PHP_URL_SCORE_GAME.c_str(), "/scoreGame.php", "OK"},
        {PHP_URL_DISCO_GAME.c_str(), "/discoGame.php", "OK"},
        {PHP_URL_GET_PARAMS.c_str(), "/getParams.php", "[[1,3],[2,1],[3,2]]"},
    };
    return table;
}

GameServer::GameServer() {
    for (const auto& e : gameEndpoints()) LoopbackServer::answer(e.path, Reply::text(e.usual));
}

std::string GameServer::path(const std::string& name) {
    for (const auto& e : gameEndpoints())
        if (name == e.name) return e.path;
    ADD_FAILURE() << "no game-server endpoint " << name;
    return "/unknown";
}

void GameServer::useForApp() const {
    overrideSetting(GAME_SERVER_URL, url("/"));
    for (const auto& e : gameEndpoints()) overrideSetting(e.name, url(e.path));
}

SequenceService::SequenceService() {
    on(PATH, [](const Received& request) {
        int max = std::atoi(request.field("max").c_str());
        if (request.field("min") != "1" || max < 1 || max > 10000)
            return Reply::text("Error: bad request", 503);
        std::vector<int> numbers(max);
        std::iota(numbers.begin(), numbers.end(), 1);
        std::shuffle(numbers.begin(), numbers.end(), std::mt19937(std::random_device{}()));
        return Reply::text(sequence(numbers));
    });
}

std::string SequenceService::sequence(const std::vector<int>& numbers) {
    std::string text;
    for (int n : numbers) text += std::to_string(n) + "\n";
    return text;
}

void SequenceService::useForApp() const { overrideSetting(RANDOM_SEQUENCE_URL, url()); }

ReachabilityPage::ReachabilityPage() { answer("/", Reply::text("<html>up</html>")); }

void ReachabilityPage::useForApp() const { overrideSetting(REACHABILITY_URL, url("/")); }

bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        if (engine::pendingRequests() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine::waitNetwork(5);
        engine::pumpNetwork();
    }
    return true;
}

}  // namespace bj::test
