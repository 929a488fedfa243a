#include "engine/network.h"

#include "engine/files.h"
#include "engine/runtime.h"

#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>

namespace engine {
namespace {

struct Transfer {
    RequestId id = 0;
    CURL* easy = nullptr;
    ResponseHandler onDone;
    std::string postBody;  // curl reads the body from here while the transfer runs
    std::string body;
    std::unique_ptr<AtomicFile> file;  // downloads: the bytes land here until the reply is whole
    std::size_t received = 0;          // body bytes so far
    std::size_t bodyLimit = 0;
    bool overLimit = false;
    std::map<std::string, std::string> replyHeaders;
    std::size_t headerBytes = 0;
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

struct Finished {
    RequestId id;
    ResponseHandler onDone;
    HttpResponse response;
};

class Network {
public:
    static Network& get() {
        static Network network;
        return network;
    }

    RequestId start(std::unique_ptr<Transfer> transfer) {
        joinLoop();
        RequestId id = transfer->id = ++lastId_;
        curl_easy_setopt(transfer->easy, CURLOPT_PRIVATE, transfer.get());
        if (curl_multi_add_handle(multi_, transfer->easy) != CURLM_OK) {
            finished_.push_back({id, std::move(transfer->onDone),
                                 transportError("the request could not be started")});
            return id;
        }
        active_.emplace(id, std::move(transfer));
        return id;
    }

    // A request that fails before it starts is still reported on a later turn of the loop,
    // never from inside the call that made it.
    RequestId fail(ResponseHandler onDone, const std::string& message) {
        joinLoop();
        RequestId id = ++lastId_;
        finished_.push_back({id, std::move(onDone), transportError(message)});
        return id;
    }

    void cancel(RequestId id) {
        auto it = active_.find(id);
        if (it != active_.end()) {
            discard(*it->second);
            active_.erase(it);
        }
        std::erase_if(finished_, [id](const Finished& f) { return f.id == id; });
    }

    void cancelAll() {
        for (auto& [id, transfer] : active_) discard(*transfer);
        active_.clear();
        finished_.clear();
    }

    std::size_t pending() const { return active_.size() + finished_.size(); }
    bool isPending(RequestId id) const {
        return active_.contains(id) || std::any_of(finished_.begin(), finished_.end(),
                                                   [id](const Finished& f) { return f.id == id; });
    }

    void pump() {
        if (!active_.empty()) {
            // The loop sleeps when idle; transfers in flight are polled every frame.
            runtime::wakeWithin(1000 / FRAMES_PER_SECOND);
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                Transfer* raw = nullptr;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
                complete(raw, msg->data.result);
            }
        }
        // Handlers run after the bookkeeping, one at a time; each is taken off the queue before
        // it runs, so a handler that throws (the loop's guard catches it) leaves the rest queued.
        while (!finished_.empty()) {
            Finished next = std::move(finished_.front());
            finished_.pop_front();
            if (next.onDone) next.onDone(next.response);
        }
    }

    void wait(int maxMs) {
        if (active_.empty() || !finished_.empty()) return;
        curl_multi_poll(multi_, nullptr, 0, maxMs, nullptr);
    }

private:
    Network() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
    }
    ~Network() {
        cancelAll();
        curl_multi_cleanup(multi_);
        curl_global_cleanup();
    }

    void discard(Transfer& transfer) {
        curl_multi_remove_handle(multi_, transfer.easy);
        transfer.file.reset();
    }

    void complete(Transfer* raw, CURLcode result) {
        auto it = active_.find(raw->id);
        if (it == active_.end()) return;
        std::unique_ptr<Transfer> transfer = std::move(it->second);
        active_.erase(it);
        curl_multi_remove_handle(multi_, transfer->easy);

        HttpResponse response;
        if (transfer->overLimit || result == CURLE_FILESIZE_EXCEEDED) {
            response.isError = true;
            response.errorMessage =
                "the reply passed the limit of " + std::to_string(transfer->bodyLimit) + " bytes";
        } else if (result != CURLE_OK) {
            response.isError = true;
            response.errorMessage =
                transfer->errorBuffer[0] ? transfer->errorBuffer : curl_easy_strerror(result);
        } else {
            curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.status);
            response.body = std::move(transfer->body);
            response.headers = std::move(transfer->replyHeaders);
        }
        if (transfer->file) keepDownload(*transfer, response);
        finished_.push_back({transfer->id, std::move(transfer->onDone), std::move(response)});
    }

    // The event loop pumps the transfers. A restart of the engine clears its pumps, so every
    // request renews the registration (listener ids are never reused, so the old one is ours).
    void joinLoop() {
        runtime::removeListener(pumpId_);
        pumpId_ = runtime::addPump(pumpNetwork);
        runtime::wakeWithin(0);  // a request made after this turn's pumps starts at once
    }

    static HttpResponse transportError(const std::string& message) {
        HttpResponse response;
        response.isError = true;
        response.errorMessage = message;
        return response;
    }

    static void keepDownload(Transfer& transfer, HttpResponse& response) {
        std::unique_ptr<AtomicFile> file = std::move(transfer.file);
        if (response.isError || response.status < 200 || response.status >= 300) return;
        // A download can be fetched again: no flush to the disk stalls the loop.
        if (file->commit(false)) {
            response.path = file->target();
            return;
        }
        response.isError = true;
        response.errorMessage = "the downloaded file could not be saved";
    }

    CURLM* multi_ = nullptr;
    RequestId lastId_ = 0;
    ListenerId pumpId_ = 0;
    std::map<RequestId, std::unique_ptr<Transfer>> active_;
    std::deque<Finished> finished_;
};

int defaultTimeoutMs = DEFAULT_REQUEST_TIMEOUT_MS;

// Takes the next piece of a body unless it would pass the limit. A short count makes curl end the
// transfer at once with a write error.
std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (n > transfer.bodyLimit - transfer.received) {
        transfer.overLimit = true;
        return 0;
    }
    transfer.received += n;
    if (!transfer.file) {
        transfer.body.append(data, n);
        return n;
    }
    return transfer.file->write(data, n) ? n : 0;
}

// The most bytes of header fields a reply keeps; the rest are dropped.
constexpr std::size_t HEADER_BYTES_KEPT = 16 * 1024;

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// One header line of a reply. A status line starts the fields afresh, so only the final reply's
// (after redirects or an interim 100) remain.
std::size_t readHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    std::string line(data, n);
    if (line.rfind("HTTP/", 0) == 0) {
        transfer.replyHeaders.clear();
        transfer.headerBytes = 0;
        return n;
    }
    std::size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0) return n;
    transfer.headerBytes += n;
    if (transfer.headerBytes > HEADER_BYTES_KEPT) return n;
    transfer.replyHeaders[lowerCase(trimmed(line.substr(0, colon)))] =
        trimmed(line.substr(colon + 1));
    return n;
}

bool headerSafe(const std::string& name, const std::string& value) {
    auto breaks = [](const std::string& text) {
        return text.find_first_of("\r\n") != std::string::npos;
    };
    return !name.empty() && name.find(':') == std::string::npos && !breaks(name) && !breaks(value);
}

// The request's own header fields, after the ones the transfer already has.
void addHeaders(Transfer& transfer, const RequestOptions& options) {
    for (const auto& [name, value] : options.headers) {
        if (!headerSafe(name, value)) continue;
        transfer.headers = curl_slist_append(transfer.headers, (name + ": " + value).c_str());
    }
    if (transfer.headers) curl_easy_setopt(transfer.easy, CURLOPT_HTTPHEADER, transfer.headers);
}

std::unique_ptr<Transfer> makeTransfer(const std::string& url, ResponseHandler onDone,
                                       const RequestOptions& options) {
    Network::get();  // curl's global state comes first
    auto transfer = std::make_unique<Transfer>();
    transfer->onDone = std::move(onDone);
    CURL* easy = transfer->easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    long timeout = options.timeoutMs > 0 ? options.timeoutMs : defaultTimeoutMs;
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeout);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeout);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, readHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    return transfer;
}

// A reply that announces a length past the limit is refused before its body is read.
void limitBody(Transfer& transfer, std::size_t requested, std::size_t usual) {
    transfer.bodyLimit = requested > 0 ? requested : usual;
    curl_easy_setopt(transfer.easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(transfer.bodyLimit));
}

void followRedirects(CURL* easy) {
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
}

std::optional<bool> statusFromEnvironment() {
    const char* value = std::getenv("BJ_NETWORK");
    if (!value) return std::nullopt;
    std::string v = value;
    if (v == "on") return true;
    if (v == "off") return false;
    return std::nullopt;
}

std::optional<bool>& forcedStatus() {
    static std::optional<bool> status = statusFromEnvironment();
    return status;
}

bool platformReportsConnection() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool connected = false;
    for (ifaddrs* a = list; a && !connected; a = a->ifa_next) {
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
        bool up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
        int family = a->ifa_addr->sa_family;
        connected = up && (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(list);
    return connected;
}

}  // namespace

std::string HttpResponse::header(const std::string& name) const {
    auto it = headers.find(lowerCase(name));
    return it == headers.end() ? std::string() : it->second;
}

std::string percentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string encodeForm(const Form& form) {
    std::string body;
    for (const auto& [key, value] : form) {
        if (!body.empty()) body += '&';
        body += percentEncode(key);
        body += '=';
        body += percentEncode(value);
    }
    return body;
}

RequestId httpGet(const std::string& url, ResponseHandler onDone, RequestOptions options) {
    auto transfer = makeTransfer(url, std::move(onDone), options);
    limitBody(*transfer, options.bodyLimit, DEFAULT_BODY_LIMIT);
    followRedirects(transfer->easy);
    addHeaders(*transfer, options);
    return Network::get().start(std::move(transfer));
}

RequestId httpPostForm(const std::string& url, const Form& form, ResponseHandler onDone,
                       RequestOptions options) {
    auto transfer = makeTransfer(url, std::move(onDone), options);
    limitBody(*transfer, options.bodyLimit, DEFAULT_BODY_LIMIT);
    transfer->postBody = encodeForm(form);
    CURL* easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->postBody.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(transfer->postBody.size()));
    // No "Expect: 100-continue" round: a server that ignores it would cost a second per post.
    transfer->headers = curl_slist_append(nullptr, "Expect:");
    addHeaders(*transfer, options);
    return Network::get().start(std::move(transfer));
}

RequestId httpDownload(const std::string& url, const std::string& path, ResponseHandler onDone,
                       RequestOptions options) {
    auto transfer = makeTransfer(url, std::move(onDone), options);
    limitBody(*transfer, options.bodyLimit, DEFAULT_DOWNLOAD_LIMIT);
    followRedirects(transfer->easy);
    addHeaders(*transfer, options);
    // Each download has a side file of its own: two downloads to one file (a list refreshed
    // while its pictures arrive) never write into the same bytes.
    transfer->file = std::make_unique<AtomicFile>(path);
    if (!transfer->file->good()) {
        return Network::get().fail(std::move(transfer->onDone), "the file could not be created");
    }
    return Network::get().start(std::move(transfer));
}

void setDefaultRequestTimeout(int ms) {
    defaultTimeoutMs = ms > 0 ? ms : DEFAULT_REQUEST_TIMEOUT_MS;
}

void cancelRequest(RequestId id) { Network::get().cancel(id); }
void cancelAllRequests() { Network::get().cancelAll(); }
std::size_t pendingRequests() { return Network::get().pending(); }
bool isRequestPending(RequestId id) { return Network::get().isPending(id); }
void pumpNetwork() { Network::get().pump(); }
void waitNetwork(int maxMs) { Network::get().wait(maxMs); }

bool isNetworkOn() {
    if (forcedStatus()) return *forcedStatus();
    return platformReportsConnection();
}

void forceNetworkStatus(std::optional<bool> status) { forcedStatus() = status; }

}  // namespace engine
