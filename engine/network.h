#pragma once
// Asynchronous HTTP over libcurl's multi interface. Requests never block: the event loop pumps
// the transfers, and each completion is delivered as one call of its handler on the loop thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpResponse {
    bool isError = false;  // transport error: no connection, no reply, timed out
    std::string errorMessage;
    long status = 0;   // HTTP status of a reply that arrived
    std::string body;  // the reply read whole (empty for downloads)
    std::string path;  // downloads: the file written, empty when nothing was kept
    // The reply's header fields by lower-case name (the last of a repeated one counts); only
    // those of the final reply when redirects were followed.
    std::map<std::string, std::string> headers;

    // A header field's value by name in any letter case; empty when absent.
    std::string header(const std::string& name) const;
};

using ResponseHandler = std::function<void(const HttpResponse&)>;
using RequestId = std::uint64_t;  // 0 is never a request

// Form fields in the order they are sent.
using Form = std::vector<std::pair<std::string, std::string>>;

constexpr int DEFAULT_REQUEST_TIMEOUT_MS = 30000;
// The most bytes of a reply body a request takes unless it asks for another limit; a reply past
// its limit fails as a transport error the moment it passes it, and its transfer stops.
constexpr std::size_t DEFAULT_BODY_LIMIT = std::size_t(1) << 20;
constexpr std::size_t DEFAULT_DOWNLOAD_LIMIT = std::size_t(32) << 20;  // downloads to a file

struct RequestOptions {
    int timeoutMs = 0;          // the whole request, connection included; 0: the default timeout
    std::size_t bodyLimit = 0;  // 0: DEFAULT_BODY_LIMIT (downloads: DEFAULT_DOWNLOAD_LIMIT)
    // Header fields sent with the request; a name or value holding a line break or a colon in
    // the name is left out.
    std::vector<std::pair<std::string, std::string>> headers;
};

// The timeout of requests that name none (DEFAULT_REQUEST_TIMEOUT_MS until changed; tests
// shorten it to see a missing reply fail quickly). Values below 1 restore the default.
void setDefaultRequestTimeout(int ms);

// key=value pairs joined by "&", every key and value percent-encoded (RFC 3986 unreserved kept).
std::string encodeForm(const Form& form);
std::string percentEncode(const std::string& text);

RequestId httpGet(const std::string& url, ResponseHandler onDone, RequestOptions options = {});
// POST with an application/x-www-form-urlencoded body built by encodeForm.
RequestId httpPostForm(const std::string& url, const Form& form, ResponseHandler onDone,
                       RequestOptions options = {});
// GET into a file. The file appears only when a 2xx reply arrived whole; otherwise nothing is
// left behind. Each transfer writes a side file of its own first, so of two downloads to one
// file the last to finish stays, whole.
RequestId httpDownload(const std::string& url, const std::string& path, ResponseHandler onDone,
                       RequestOptions options = {});

// Drops a request: its handler is never called. Unknown or finished ids are ignored.
void cancelRequest(RequestId id);
void cancelAllRequests();
std::size_t pendingRequests();
// Whether the request is still to be answered (in flight, or its handler not yet called).
bool isRequestPending(RequestId id);

// Drives the transfers and delivers finished ones. Every request registers it with the event
// loop, which calls it every turn; a loop that is not running can call it directly.
void pumpNetwork();
// Sleeps until a transfer has something to do or maxMs pass (for loops that have nothing else
// to do, such as tests and benchmarks waiting on a reply).
void waitNetwork(int maxMs);

// Whether the platform reports a network connection now: an interface other than loopback is
// up and has an address. Forcing a value (tests, the harness, BJ_NETWORK=on|off) overrides it.
bool isNetworkOn();
void forceNetworkStatus(std::optional<bool> status);

}  // namespace engine
