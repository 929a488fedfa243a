// A stored challenge result sent to the game server on loopback and confirmed: the store read,
// the form post, the reply and the deletion of the row.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/settings.h"
#include "common/delivery.h"
#include "engine/network.h"
#include "store/db.h"
#include "store/pending.h"
#include "support/servers.h"

namespace {

namespace fs = std::filesystem;

void BM_DeliveryRoundTrip(benchmark::State& state) {
    // The process id in the folder name keeps two runs at the same time out of each other's
    // database.
    fs::path documents =
        fs::temp_directory_path() / ("bj_bench_delivery_" + std::to_string(::getpid()));
    fs::create_directories(documents);
    if (!bj::openDB(documents.string(), BJ_RESOURCE_DIR)) {
        state.SkipWithError("no database");
        return;
    }
    bj::test::GameServer server;
    server.useForApp();
    engine::forceNetworkStatus(true);
    for (auto _ : state) {
        bj::insertOfflineGame("g1", "p1", 1000, 10, 1, bj::CHALLENGE_FINISHED);
        bj::checkOfflineGames();
        // The row is checked only once no request is pending; earlier, the reply could still be on
        // its way.
        bj::test::waitFor([] { return engine::pendingRequests() == 0; });
        // A row still stored ends the run as an error, so a failed delivery is never reported as a
        // round trip. SkipWithError does not leave the loop, hence the break.
        if (bj::offlineGameExists() != 0) {
            state.SkipWithError("the result was not confirmed");
            break;
        }
    }
    bj::closeDB();
    fs::remove_all(documents);
    bj::reloadSettings();
}
BENCHMARK(BM_DeliveryRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_FormEncoding(benchmark::State& state) {
    std::string shoe = "[";
    // Builds "[1,2,...,208]": the last number gets the closing bracket in place of a comma.
    for (int i = 1; i <= 208; ++i) shoe += std::to_string(i) + (i < 208 ? "," : "]");
    engine::Form form = {
        {"player", "12345"}, {"playerName", "Zoë & Co = 100%"}, {"deck", shoe}, {"oppNot", ""}};
    for (auto _ : state) benchmark::DoNotOptimize(engine::encodeForm(form));
}
BENCHMARK(BM_FormEncoding);

}  // namespace

BENCHMARK_MAIN();
