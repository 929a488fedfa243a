#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/network.h"
#include "engine/runtime.h"
#include "engine/scene_lifetime.h"
#include "support/servers.h"

namespace {

using bj::test::LoopbackServer;
using bj::test::Reply;
using bj::test::waitFor;

// Collects the one completion of a request.
struct Outcome {
    std::optional<engine::HttpResponse> response;
    int calls = 0;
    engine::ResponseHandler handler() {
        return [this](const engine::HttpResponse& r) {
            response = r;
            ++calls;
        };
    }
    bool done() const { return calls > 0; }
};

engine::RequestOptions shortTimeout() { return {300}; }

class Network : public ::testing::Test {
protected:
    void TearDown() override { engine::cancelAllRequests(); }
    LoopbackServer server;
};

// Values that break a hand-built body arrive at the server exactly as they were sent.
TEST_F(Network, FormValuesArriveWhole) {
    server.answer("/echo", Reply::text("OK"));
    const std::vector<std::string> values = {
        "Tom & Jerry",    "a=b", "1+1",         "100%",       "two  spaced words",
        "Zoë Ñandú 東京", "",    "line\nbreak", "[12,7,208]", "%41%"};
    engine::Form form;
    for (std::size_t i = 0; i < values.size(); ++i)
        form.emplace_back("k" + std::to_string(i), values[i]);
    form.emplace_back("key with &=", "v");

    Outcome out;
    engine::httpPostForm(server.url("/echo"), form, out.handler());
    ASSERT_TRUE(waitFor([&] { return out.done(); }));
    ASSERT_FALSE(out.response->isError) << out.response->errorMessage;

    auto got = server.received("/echo");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    ASSERT_EQ(got[0].fields.size(), form.size());
    for (std::size_t i = 0; i < form.size(); ++i) {
        EXPECT_EQ(got[0].fields[i].first, form[i].first);
        EXPECT_EQ(got[0].fields[i].second, form[i].second);
    }
    // A raw "&" or "=" inside a value would have split it; a raw "+" would read as a blank.
    EXPECT_EQ(got[0].body.find('+'), std::string::npos);
}

// Whatever the HTTP status, a reply that arrives is delivered as text, not as a failure.
TEST_F(Network, RepliesOfAnyStatusAreDeliveredAsText) {
    struct Case {
        Reply reply;
        long status;
        std::string body;
    };
    const std::vector<Case> cases = {
        {Reply::text(" OK\n"), 200, " OK\n"},
        {Reply::text("e1", 500), 500, "e1"},
        {Reply::text("<html>garbage", 404), 404, "<html>garbage"},
    };
    for (const auto& c : cases) {
        server.answer("/r", c.reply);
        Outcome out;
        engine::httpGet(server.url("/r"), out.handler());
        ASSERT_TRUE(waitFor([&] { return out.done(); }));
        EXPECT_FALSE(out.response->isError);
        EXPECT_EQ(out.response->status, c.status);
        EXPECT_EQ(out.response->body, c.body);
    }
}

// No reply within the timeout, a reply that never comes, or no server at all: a transport error.
TEST_F(Network, MissingRepliesAreTransportErrors) {
    server.answer("/slow", Reply::slow("OK", 3000));
    server.answer("/silent", Reply::nothing());
    std::string refused;
    {
        LoopbackServer gone;
        refused = gone.url("/x");
    }
    for (const std::string& url : {server.url("/slow"), server.url("/silent"), refused}) {
        Outcome out;
        engine::httpPostForm(url, {{"id", "1"}}, out.handler(), shortTimeout());
        ASSERT_TRUE(waitFor([&] { return out.done(); })) << url;
        EXPECT_TRUE(out.response->isError) << url;
        EXPECT_FALSE(out.response->errorMessage.empty());
        EXPECT_EQ(out.calls, 1);
    }
}

// Completions arrive only from the pump, one handler call each, never inside the request call.
TEST_F(Network, CompletionsArriveThroughThePump) {
    server.answer("/r", Reply::text("OK"));
    Outcome out;
    engine::httpGet(server.url("/r"), out.handler());
    EXPECT_FALSE(out.done());
    EXPECT_EQ(engine::pendingRequests(), 1u);
    ASSERT_TRUE(waitFor([&] { return out.done(); }));
    engine::pumpNetwork();
    EXPECT_EQ(out.calls, 1);
    EXPECT_EQ(engine::pendingRequests(), 0u);
}

// The event loop alone delivers completions, also after the loop was started afresh.
TEST_F(Network, EventLoopPumpsTheTransfers) {
    server.answer("/r", Reply::text("OK"));
    for (int run = 0; run < 2; ++run) {
        engine::runtime::resetRuntime(true);
        Outcome out;
        engine::httpGet(server.url("/r"), out.handler());
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!out.done() && std::chrono::steady_clock::now() < deadline) {
            engine::waitNetwork(5);
            engine::runtime::settle();
        }
        EXPECT_EQ(out.calls, 1) << "run " << run;
    }
    engine::runtime::resetRuntime(false);
}

// A cancelled request never reaches its handler, also when another handler cancels it while its
// reply is on the way.
TEST_F(Network, CancelledRequestsAreNeverDelivered) {
    server.answer("/fast", Reply::text("OK"));
    server.answer("/slow", Reply::slow("OK", 200));
    Outcome first, second;
    engine::RequestId secondId = 0;
    engine::httpGet(server.url("/fast"), [&](const engine::HttpResponse& r) {
        first.handler()(r);
        engine::cancelRequest(secondId);
    });
    secondId = engine::httpGet(server.url("/slow"), second.handler());
    ASSERT_TRUE(waitFor([&] { return first.done(); }));
    waitFor([] { return false; }, std::chrono::milliseconds(400));  // the slow reply comes
    EXPECT_EQ(server.count("/slow"), 1u);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 0);
    EXPECT_EQ(engine::pendingRequests(), 0u);

    Outcome dropped;
    engine::cancelRequest(engine::httpGet(server.url("/fast"), dropped.handler()));
    EXPECT_EQ(engine::pendingRequests(), 0u);
    waitFor([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(dropped.calls, 0);
}

// A screen's lifetime owns the requests made through it: one still in flight when it ends is
// cancelled (its handler never runs, its drop action does once), one answered before runs as
// usual, and the lifetime's guards and watches see the end.
TEST_F(Network, ALifetimeCancelsItsOpenRequestsWhenItEnds) {
    server.answer("/fast", Reply::text("OK"));
    server.answer("/slow", Reply::slow("OK", 300));
    engine::Lifetime life;
    Outcome answered, open;
    int dropped = 0, guarded = 0;
    life.request(engine::httpGet(server.url("/fast"), answered.handler()), [&] { ++dropped; });
    ASSERT_TRUE(waitFor([&] { return answered.done(); }));
    life.request(engine::httpGet(server.url("/slow"), open.handler()), [&] { ++dropped; });
    EXPECT_EQ(life.liveCount(), 1u) << "the answered one is no longer live";
    auto guard = life.guard([&] { ++guarded; });
    engine::Lifetime::Watch watch = life.watch();
    guard();
    EXPECT_TRUE(watch);

    life.end();
    EXPECT_EQ(engine::pendingRequests(), 0u);
    EXPECT_EQ(life.liveCount(), 0u);
    EXPECT_EQ(dropped, 1) << "only the open request was dropped";
    guard();
    EXPECT_EQ(guarded, 1) << "a guard does nothing once its lifetime has ended";
    EXPECT_FALSE(watch);
    EXPECT_TRUE(life.watch()) << "what the lifetime starts next is live again";
    waitFor([] { return false; }, std::chrono::milliseconds(500));
    EXPECT_EQ(answered.calls, 1);
    EXPECT_EQ(open.calls, 0);
}

// Whether the server's streams come to rest within a few seconds: nothing more is sent for a
// while, so the client has hung up (an endless stream read on would go on to the timeout).
bool streamStopped(const LoopbackServer& server) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (std::size_t before = server.streamedBytes();
         std::chrono::steady_clock::now() < deadline;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::size_t now = server.streamedBytes();
        if (now == before) return true;
        before = now;
    }
    return false;
}

// A reply past the request's body limit is a transport error as soon as it passes the limit,
// however long the server would go on: the transfer stops and none of the body is kept.
TEST_F(Network, RepliesPastTheBodyLimitFailAtOnce) {
    const std::string big(1500 * 1000, 'b');
    server.answer("/endless", Reply::stream("0123456789\n"));
    server.answer("/big", Reply::text(big));
    struct Case {
        const char* what;
        std::string path;
        bool post;
        std::size_t limit;
        bool fails;
    };
    const std::vector<Case> cases = {
        {"endless GET", "/endless", false, 0, true},
        {"endless POST", "/endless", true, 0, true},
        {"endless with a larger limit", "/endless", false, 4 << 20, true},
        {"1.5 MB announced", "/big", false, 0, true},
        {"1.5 MB asked for", "/big", false, 2 << 20, false},
    };
    for (const auto& c : cases) {
        Outcome out;
        engine::RequestOptions options{.timeoutMs = 60000, .bodyLimit = c.limit};
        if (c.post)
            engine::httpPostForm(server.url(c.path), {{"id", "1"}}, out.handler(), options);
        else
            engine::httpGet(server.url(c.path), out.handler(), options);
        ASSERT_TRUE(waitFor([&] { return out.done(); })) << c.what << ": still reading";
        EXPECT_EQ(out.response->isError, c.fails) << c.what;
        if (c.fails) {
            EXPECT_TRUE(out.response->body.empty()) << c.what;
            EXPECT_NE(out.response->errorMessage.find("limit"), std::string::npos)
                << c.what << ": " << out.response->errorMessage;
        } else {
            EXPECT_EQ(out.response->body, big) << c.what;
        }
    }
    EXPECT_TRUE(streamStopped(server));
    EXPECT_LT(server.streamedBytes(), std::size_t(3 * (8 << 20))) << "each stream ended early";
}

class Download : public Network {
protected:
    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() / ("bj_download_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        target = (dir / "file.png").string();
    }
    void TearDown() override {
        Network::TearDown();
        std::filesystem::remove_all(dir);
    }
    std::size_t filesInDir() const {
        return std::distance(std::filesystem::directory_iterator(dir), {});
    }
    std::filesystem::path dir;
    std::string target;
};

// A whole 2xx reply becomes the file; an error page or a lost transfer leaves no file at all.
TEST_F(Download, KeepsOnlyWholeReplies) {
    server.answer("/ok", Reply::text("picture bytes"));
    Outcome ok;
    engine::httpDownload(server.url("/ok"), target, ok.handler());
    ASSERT_TRUE(waitFor([&] { return ok.done(); }));
    ASSERT_FALSE(ok.response->isError);
    EXPECT_EQ(ok.response->path, target);
    std::ifstream in(target);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, "picture bytes");
    std::filesystem::remove(target);

    server.answer("/missing", Reply::text("no such page", 404));
    server.answer("/silent", Reply::nothing());
    for (const char* path : {"/missing", "/silent"}) {
        Outcome out;
        engine::httpDownload(server.url(path), target, out.handler(), shortTimeout());
        ASSERT_TRUE(waitFor([&] { return out.done(); }));
        EXPECT_TRUE(out.response->path.empty()) << path;
        EXPECT_EQ(filesInDir(), 0u) << path;
    }
}

// Two downloads to the same file, the later one finishing first: each one lands whole and the
// last to finish is what stays.
TEST_F(Download, DownloadsToTheSameFileNeverMix) {
    server.answer("/slow", Reply::slow("AA", 300));
    server.answer("/fast", Reply::text("BBBBBBBB"));
    Outcome slow, fast;
    engine::httpDownload(server.url("/slow"), target, slow.handler());
    engine::httpDownload(server.url("/fast"), target, fast.handler());
    ASSERT_TRUE(waitFor([&] { return slow.done() && fast.done(); }));
    for (const Outcome* out : {&fast, &slow}) {
        EXPECT_FALSE(out->response->isError) << out->response->errorMessage;
        EXPECT_EQ(out->response->path, target);
    }
    std::ifstream in(target);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, "AA");
    EXPECT_EQ(filesInDir(), 1u);
}

// A download may be larger than a reply read into memory, but it is bounded too: an endless one
// fails without leaving a file.
TEST_F(Download, DownloadsAreBoundedToo) {
    const std::size_t picture = 3 << 20;
    server.answer("/picture", Reply::stream("P", picture));
    server.answer("/endless", Reply::stream("P"));
    Outcome ok;
    engine::httpDownload(server.url("/picture"), target, ok.handler());
    ASSERT_TRUE(waitFor([&] { return ok.done(); }));
    ASSERT_FALSE(ok.response->isError) << ok.response->errorMessage;
    EXPECT_EQ(std::filesystem::file_size(target), picture);
    std::filesystem::remove(target);

    for (std::size_t limit : {std::size_t(0), std::size_t(1 << 20)}) {
        Outcome out;
        engine::httpDownload(server.url("/endless"), target, out.handler(),
                             {.timeoutMs = 60000, .bodyLimit = limit});
        ASSERT_TRUE(waitFor([&] { return out.done(); }, std::chrono::seconds(30)))
            << "still reading with limit " << limit;
        EXPECT_TRUE(out.response->isError);
        EXPECT_TRUE(out.response->path.empty());
        EXPECT_EQ(filesInDir(), 0u);
    }
    EXPECT_TRUE(streamStopped(server));
}

// A file that cannot be created fails like a transport error, on a later turn of the loop.
TEST_F(Download, UnwritableTargetFails) {
    Outcome out;
    engine::httpDownload(server.url("/ok"), (dir / "no" / "such" / "dir.png").string(),
                         out.handler());
    EXPECT_FALSE(out.done());
    ASSERT_TRUE(waitFor([&] { return out.done(); }));
    EXPECT_TRUE(out.response->isError);
}

// The connection status can be forced either way and then released to the platform's answer.
TEST(NetworkStatus, CanBeForced) {
    engine::forceNetworkStatus(false);
    EXPECT_FALSE(engine::isNetworkOn());
    engine::forceNetworkStatus(true);
    EXPECT_TRUE(engine::isNetworkOn());
    engine::forceNetworkStatus(std::nullopt);
}

}  // namespace
