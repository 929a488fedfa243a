#include "common/random_list.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "app/settings.h"
#include "engine/network.h"
#include "engine/timer.h"

namespace bj {

std::optional<std::string> strRNG;

namespace {

constexpr int TRIES = 3;
constexpr int RETRY_DELAY_MS = 10000;

engine::Timer timRNG;
int failures = 0;  // failed requests in a row, shared by all calls

// The order parseRNG accepted last, with the shoe size it was fetched for; valid while strRNG
// is set.
int acceptedSize = 0;
std::vector<int> acceptedOrder;

std::string sequenceUrl(int n) {
    std::string base = setting(RANDOM_SEQUENCE_URL);
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/sequences/?min=1&max=" + std::to_string(n) + "&col=1&format=plain&rnd=new";
}

void fail(int n) {
    strRNG.reset();
    // One retry at a time: a second request that fails while the first one's retry waits
    // replaces that retry, so leaving the table still stops them all.
    if (timRNG) engine::timer::cancel(timRNG);
    timRNG = {};
    if (++failures < TRIES) {
        timRNG = engine::timer::performWithDelay(RETRY_DELAY_MS, [n] {
            timRNG = {};
            getRandomListAsync(n);
        });
    } else {
        failures = 0;
    }
}

// The length of every valid reply for n: the ids 1..n once each, each ended by a line feed.
std::size_t sequenceBytes(int n) {
    std::size_t bytes = 0;
    for (long first = 1, digits = 1; first <= n; first *= 10, ++digits)
        bytes += static_cast<std::size_t>((std::min<long>(n, first * 10 - 1) - first + 1) *
                                          (digits + 1));
    return bytes;
}

// A decimal integer and nothing else: no sign, blank or carriage return.
std::optional<int> readId(std::string_view piece, int n) {
    int value = 0;
    const char* end = piece.data() + piece.size();
    auto [at, error] = std::from_chars(piece.data(), end, value);
    if (piece.empty() || error != std::errc() || at != end || value < 1 || value > n)
        return std::nullopt;
    return value;
}

}  // namespace

std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    if (separator.empty()) return {text};
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos;) {
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

bool parseRNG(int n) {
    if (!strRNG || n < 1) return false;
    const std::string_view text = *strRNG;
    // Every permutation of 1..n has the same length: a reply of another length is refused
    // unread, however large.
    if (text.size() != sequenceBytes(n)) return false;
    // Only a permutation of 1..n may become a shoe: the count alone lets through repeated or
    // foreign numbers. The first bad line ends the reading.
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(n));
    std::vector<bool> seen(static_cast<std::size_t>(n) + 1, false);
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos || static_cast<int>(order.size()) == n) return false;
        std::optional<int> id = readId(text.substr(start, end - start), n);
        if (!id || seen[static_cast<std::size_t>(*id)]) return false;
        seen[static_cast<std::size_t>(*id)] = true;
        order.push_back(*id);
        start = end + 1;
    }
    if (static_cast<int>(order.size()) != n) return false;
    acceptedSize = n;
    acceptedOrder = std::move(order);
    return true;
}

void getRandomListAsync(int n) {
    if (timRNG) {
        engine::timer::cancel(timRNG);
        timRNG = {};
    }
    // Requests are never cancelled: each reply is judged against the n it was asked for. A reply
    // longer than a sequence of n ends its transfer the moment it passes that length.
    engine::httpGet(sequenceUrl(n),
                    [n](const engine::HttpResponse& response) {
                        // An error page is a failed try whatever it holds.
                        if (response.isError || response.status != 200) return fail(n);
                        strRNG = response.body;
                        if (!parseRNG(n)) return fail(n);
                        failures = 0;
                    },
                    {.bodyLimit = sequenceBytes(n)});
}

std::optional<std::vector<int>> takeRandomList(int n) {
    if (!strRNG || acceptedSize != n) return std::nullopt;
    strRNG.reset();
    return std::move(acceptedOrder);
}

void stopRandomList() {
    if (timRNG) engine::timer::cancel(timRNG);
    timRNG = {};
    strRNG.reset();
}

void resetRandomList() {
    stopRandomList();
    failures = 0;
}

}  // namespace bj
